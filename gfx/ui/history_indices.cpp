/*
 * Lists stored results newest first and looks one up again, rechecking the entry against the
 * history size given at that moment.
 */
#include "ui/history_indices.h"

#include <algorithm>

int32_t fill_history_indices(std::span<int32_t> indices, std::size_t history_size)
{
    const std::size_t n = std::min(indices.size(), history_size);
    // With 5 results and room for 3 this writes 4, 3, 2.
    for (std::size_t i = 0; i < n; ++i) {
        indices[i] = int32_t(history_size - 1 - i);
    }
    return int32_t(n);
}

int32_t history_entry(std::span<const int32_t> indices, int32_t count, int32_t position, std::size_t history_size)
{
    // Bounds `count` by the span, so the read below stays inside it.
    const int32_t valid = std::clamp<int32_t>(count, 0, int32_t(std::min<std::size_t>(indices.size(), INT32_MAX)));
    if (position < 0 || position >= valid) return -1;
    const int32_t h = indices[std::size_t(position)];
    if (h < 0 || std::size_t(h) >= history_size) return -1;
    return h;
}
