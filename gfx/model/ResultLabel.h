#pragma once
// The label a result keeps of the settings' 16-bit result label: UTF-8 in
// its 32-byte field, so that a label in any script reads back as typed.
// Where the whole label does not fit in 31 bytes it is cut before the first
// character that does not fit whole; the field always ends in a zero.
#include <array>
#include <cstddef>

using ResultLabelBytes = std::array<char, 32>;

// Writes `name` (UTF-16, zero-terminated or filling its units) as UTF-8
// into `bytes` and zeroes the rest. A lone surrogate becomes U+FFFD.
void store_result_label(ResultLabelBytes& bytes, const char16_t* name, std::size_t name_size);

// Reads the UTF-8 label back into `out` (at most `out_size` - 1 units and a
// terminator); malformed bytes read as U+FFFD. Returns the units written.
std::size_t read_result_label(char16_t* out, std::size_t out_size, const ResultLabelBytes& bytes);
