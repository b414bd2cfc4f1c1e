#pragma once
// The eight code or class values of one measurement for one reporting format.
// Their meaning per position depends on the format's family (see CodeStandards.h).
#include <array>
#include <cstddef>
#include <cstdint>

// A code, class or limit that has no value.
inline constexpr int32_t no_code = 0x8000;

// Cumulative particle counts per 100 ml of the eight size channels
// (>4, >6, >14, >21, >25, >38, >50, >70 µm(c)).
using ChannelCounts = std::array<int32_t, 8>;

struct ContaminationCodes {
    std::array<int32_t, 8> c{};

    int32_t& operator[](std::size_t i) { return c[i]; }
    const int32_t& operator[](std::size_t i) const { return c[i]; }
    bool operator==(const ContaminationCodes&) const = default;
};
