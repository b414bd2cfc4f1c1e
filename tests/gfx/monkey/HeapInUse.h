#pragma once
// The bytes of heap memory the program holds at the moment: the sanitizer
// allocator's count in an AddressSanitizer build (which replaces malloc),
// the C library's count of allocated arena and mapped bytes otherwise.
#include <cstddef>

std::size_t heap_bytes_in_use();
