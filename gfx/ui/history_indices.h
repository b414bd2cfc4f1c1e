#pragma once
// The history list's positions: the newest stored results first.
#include <cstddef>
#include <cstdint>
#include <span>

// Writes the indices history_size - 1, history_size - 2, ... 0 into `indices`
// (as many as fit) and returns how many were written.
int32_t fill_history_indices(std::span<int32_t> indices, std::size_t history_size);

// The stored result at list position `position`, or -1 when the position is
// outside the first `count` entries of `indices` or its entry is not an index
// below `history_size`.
int32_t history_entry(std::span<const int32_t> indices, int32_t count, int32_t position, std::size_t history_size);
