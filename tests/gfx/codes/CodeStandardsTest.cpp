/*
 * Checks the conversion of eight cumulative particle counts into eight codes. The reporting format
 * picks a family, and the family decides how counts become codes and what each entry of the result
 * holds. Most tests send counts through codes_of and compare single entries at the edges of a
 * limit, or the whole result for a few sample count sets. The range counts and the interpolation
 * between channel sizes are also checked directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "codes/CodeStandards.h"
#include "codes/ReportingFormat.h"

namespace {

constexpr int32_t N = no_code;

// exclude_size_a concerns the cumulative size classes: it keeps size A out of the overall class at
// entry 0, while size A's own class at entry 2 is still given.
ContaminationCodes codes_of(const ChannelCounts& counts, uint32_t format, bool exclude_size_a = false)
{
    // Entries a family does not define stay as they were: start from a marker.
    ContaminationCodes out;
    out.c.fill(-99);
    compute_codes(out, counts, format, exclude_size_a);
    return out;
}

// Cumulative counts whose differential ranges are d0..d4 (>6-14, >14-21,
// >21-38, >38-70, >70); channels 0, 4 and 6 follow their neighbours.
ChannelCounts from_differences(int32_t d0, int32_t d1, int32_t d2, int32_t d3, int32_t d4)
{
    ChannelCounts c{};
    // Filled from the largest size down, because each cumulative count includes everything larger.
    // from_differences(0, 0, 0, 3, 0) leaves channels 6 and 7 at 0 and gives 3 in channels 0 to 5,
    // so only the range >38-70 holds particles.
    c[7] = d4;
    c[6] = c[7];
    c[5] = c[7] + d3;
    c[4] = c[5];
    c[3] = c[5] + d2;
    c[2] = c[3] + d1;
    c[1] = c[2] + d0;
    c[0] = c[1];
    return c;
}

// Powers of two from 2^22 down to 2^8, each count a quarter of the one before.
const ChannelCounts powers = {4194304, 1048576, 262144, 65536, 16384, 4096, 1024, 256};
const ChannelCounts moderate = {20000, 8000, 1500, 400, 200, 60, 20, 5};
const ChannelCounts dirtiest = {33334500, 10235000, 3120456, 1245600, 456700, 56700, 30000, 5000};
const ChannelCounts zeros{};

TEST(CodeFamilyTest, FormatsFallIntoTheirFamilies)
{
    using F = CodeFamily;
    const F expected[] = {F::scale_numbers,        F::differential_classes, F::cumulative_size_classes,
                          F::differential_classes, F::differential_classes, F::cumulative_size_classes,
                          F::differential_classes, F::scale_numbers,        F::cumulative_size_classes,
                          F::purity_classes};
    for (uint32_t f = 0; f < 10; ++f) {
        EXPECT_EQ(code_family(f), expected[f]) << "format " << f;
    }
    // Numbers past the last format still get a family, up to the largest 32-bit value, which is
    // what -1 becomes when converted to unsigned.
    EXPECT_EQ(code_family(10), F::purity_classes);
    EXPECT_EQ(code_family(0xFFFFFFFFu), F::purity_classes);
    EXPECT_STREQ(reporting_format_name(2), "AS 4059E Table 2");
    EXPECT_STREQ(reporting_format_name(9), "GOST 17216");
    EXPECT_STREQ(reporting_format_name(10), "");
}

TEST(Iso4406ScaleNumberTest, CountsAtTheLimits)
{
    struct Case {
        int32_t count;
        int32_t code;
    };
    // A limit belongs to the lower code: 64 gives 6 and 65 gives 7. Zero and negative counts give
    // 0, and everything above 16000000 stays at 25.
    const Case cases[] = {
        {-5, 0}, {0, 0},   {1, 0},   {2, 1},         {3, 2},         {64, 6},
        {65, 7}, {130, 7}, {131, 8}, {16000000, 24}, {16000001, 25}, {std::numeric_limits<int32_t>::max(), 25},
    };
    for (uint32_t format : {0u, 7u}) {
        for (const Case& c : cases) {
            ChannelCounts counts{};
            // The same count in all channels shows that every channel uses the same scale.
            counts.fill(c.count);
            const ContaminationCodes out = codes_of(counts, format);
            for (int i = 0; i < 8; ++i) {
                EXPECT_EQ(out[i], c.code) << "format " << format << " count " << c.count << " channel " << i;
            }
        }
    }
}

TEST(Iso4406ScaleNumberTest, MeasuredSamples)
{
    // Each count is a quarter of its neighbour, so each code is two lower than the one before.
    EXPECT_EQ(codes_of(powers, 0), (ContaminationCodes{{23, 21, 19, 17, 15, 13, 11, 9}}));
    EXPECT_EQ(codes_of(moderate, 7), (ContaminationCodes{{15, 13, 11, 9, 8, 6, 5, 3}}));
}

TEST(DifferentialClassTest, RangesAtTheLimits)
{
    struct Case {
        ChannelCounts counts;
        int range;
        int32_t cls;
    };
    // Class -1 means that not even the first limit is exceeded: 125 gives -1 and 126 gives 0. Past
    // the last limit the class jumps from 12 to 15. In the last row the difference is 10 - 500 =
    // -490, which must also end as -1.
    const Case cases[] = {
        {from_differences(125, 0, 0, 0, 0), 0, -1},
        {from_differences(126, 0, 0, 0, 0), 0, 0},
        {from_differences(1024000, 0, 0, 0, 0), 0, 12},
        {from_differences(1024001, 0, 0, 0, 0), 0, 15},
        {from_differences(0, 22, 0, 0, 0), 1, -1},
        {from_differences(0, 23, 0, 0, 0), 1, 0},
        {from_differences(0, 0, 32401, 0, 0), 2, 15},
        {from_differences(0, 0, 0, 3, 0), 3, 1},
        {from_differences(0, 0, 0, 4, 0), 3, 2},
        // The first two limits above 70 µm(c) are both 0: one particle exceeds both.
        {from_differences(0, 0, 0, 0, 0), 4, -1},
        {from_differences(0, 0, 0, 0, 1), 4, 1},
        {from_differences(0, 0, 0, 0, 2), 4, 3},
        // A count below its larger-size neighbour exceeds no limit.
        {{0, 10, 500, 0, 0, 0, 0, 0}, 0, -1},
    };
    for (uint32_t format : {1u, 3u, 4u, 6u}) {
        for (const Case& c : cases) {
            const ContaminationCodes out = codes_of(c.counts, format);
            // Entry 0 is the overall class and entries 2 to 6 are the five ranges; 1 and 7 have no
            // meaning in this family and hold no_code.
            EXPECT_EQ(out[2 + c.range], c.cls) << "format " << format << " range " << c.range;
            EXPECT_EQ(out[1], N);
            EXPECT_EQ(out[7], N);
        }
    }
}

TEST(DifferentialClassTest, OverallIsTheWorstRange)
{
    // The first range is 8000 - 1500 = 6500 particles, class 5. The overall 6 is the highest of 5,
    // 5, 6, 6 and 5.
    EXPECT_EQ(codes_of(moderate, 1), (ContaminationCodes{{6, N, 5, 5, 6, 6, 5, N}}));
    EXPECT_EQ(codes_of(powers, 4), (ContaminationCodes{{15, N, 12, 15, 15, 12, 10, N}}));
    EXPECT_EQ(codes_of(zeros, 6), (ContaminationCodes{{-1, N, -1, -1, -1, -1, -1, N}}));
}

TEST(CumulativeSizeClassTest, SizesAtTheLimits)
{
    struct Case {
        int channel;
        int32_t count;
        int32_t cls;
    };
    // Counts are compared as they are, without differences, and the lowest class is -2. For
    // channel 5, counts 0 and 1 both give -1 and 2 gives 0; for channel 7 even a count of 0 gives
    // class 0.
    const Case cases[] = {
        {0, 0, -2},
        {0, 195, -2},
        {0, 196, -1},
        {0, 1600000, 11},
        {0, 1600001, 12},
        {0, 3200000, 12},
        {0, 3200001, 15},
        {1, 1245585, 15},
        {2, 15, -1},
        {3, 3, -2},
        // Equal limits: the count takes the highest of the classes they bound.
        {5, 0, -1},
        {5, 1, -1},
        {5, 2, 0},
        {7, 0, 0},
        {7, 1, 2},
        {7, 2, 3},
    };
    // Maps a channel to its size entry, counted from entry 2 of the result. Channels 4 and 6 have
    // none, so a case must not use them: -1 would point at entry 1.
    const int size_of_channel[8] = {0, 1, 2, 3, -1, 4, -1, 5};
    for (uint32_t format : {2u, 5u, 8u}) {
        for (const Case& c : cases) {
            ChannelCounts counts{};
            counts[c.channel] = c.count;
            const ContaminationCodes out = codes_of(counts, format);
            EXPECT_EQ(out[2 + size_of_channel[c.channel]], c.cls)
                << "format " << format << " channel " << c.channel << " count " << c.count;
            EXPECT_EQ(out[1], N);
        }
    }
}

TEST(CumulativeSizeClassTest, OverallWithAndWithoutSizeA)
{
    // With no particles the overall class is still 0, because the largest size starts at 0 and the
    // highest class wins. Leaving size A out changes nothing here.
    EXPECT_EQ(codes_of(zeros, 2), (ContaminationCodes{{0, N, -2, -2, -2, -2, -1, 0}}));
    EXPECT_EQ(codes_of(zeros, 2, true), (ContaminationCodes{{0, N, -2, -2, -2, -2, -1, 0}}));
    const ChannelCounts only_a = {3200001, 0, 0, 0, 0, 0, 0, 0};
    // Only size A is above its limits, so the overall class is 15 with it and falls back to 0
    // without it.
    EXPECT_EQ(codes_of(only_a, 8), (ContaminationCodes{{15, N, 15, -2, -2, -2, -1, 0}}));
    EXPECT_EQ(codes_of(only_a, 8, true), (ContaminationCodes{{0, N, 15, -2, -2, -2, -1, 0}}));
    // Channels 4 (>25) and 6 (>50) take no part.
    EXPECT_EQ(codes_of(moderate, 5), (ContaminationCodes{{6, N, 5, 5, 5, 6, 6, 5}}));
    const ChannelCounts unused_channels = {0, 0, 0, 0, 999999, 0, 999999, 0};
    EXPECT_EQ(codes_of(unused_channels, 5), codes_of(zeros, 5));
}

// Expected values computed independently (quadratic through the window's
// three points in Lagrange form).
TEST(PurityClassTest, MeasuredSamples)
{
    struct Case {
        const char* name;
        ChannelCounts counts;
        ContaminationCodes expected;
    };
    // Entry 0 is the overall class and entries 1 to 7 are ranges 0 to 6. Ranges without a class
    // are skipped in the overall value: moderate gives 10 from 8, 9, 9 and 10. Range 0 gives class
    // 0 at 800, 1 from 801 to 1600, and no_code from 1601, unlike the full rows.
    const Case cases[] = {
        {"zeros", zeros, {{0, 0, 0, 0, 0, 0, 0, 0}}},
        {"moderate", moderate, {{10, N, N, 8, 9, 9, 10, 8}}},
        {"powers", powers, {{16, N, N, N, N, N, 16, 14}}},
        // Full rows (ranges 5 and 6) beyond their last limit give 18.
        {"dirtiest", dirtiest, {{18, N, N, N, N, N, 18, 18}}},
        // The range above 70 µm(c) takes no part in the overall class.
        {"range 6 worst", {1000, 900, 800, 700, 600, 500, 400, 300}, {{11, 0, 0, 2, 5, 8, 11, 14}}},
        // Range 0 (two limits, 800 and 1600) around its limits.
        {"range 0 at 800", {7163, 4000, 1000, 400, 200, 60, 20, 5}, {{10, 0, N, 7, 8, 9, 10, 8}}},
        {"range 0 at 801", {7166, 4000, 1000, 400, 200, 60, 20, 5}, {{10, 1, N, 7, 8, 9, 10, 8}}},
        {"range 0 at 1600", {9674, 4000, 1000, 400, 200, 60, 20, 5}, {{10, 1, N, 7, 8, 9, 10, 8}}},
        {"range 0 at 1601", {9677, 4000, 1000, 400, 200, 60, 20, 5}, {{10, N, N, 7, 8, 9, 10, 8}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codes_of(c.counts, 9), c.expected) << c.name;
        // Any format beyond the list is computed the same way.
        EXPECT_EQ(codes_of(c.counts, 10), c.expected) << c.name;
        EXPECT_EQ(codes_of(c.counts, 0xFFFFFFFFu), c.expected) << c.name;
    }
}

TEST(PurityClassTest, RangeCounts)
{
    struct Case {
        ChannelCounts counts;
        int range;
        int32_t count;
    };
    // The counts 7163 and 9677 in channel 0 are chosen so that range 0 comes out at exactly 800
    // and 1601, the edges used in the class test above.
    const Case cases[] = {
        {moderate, 0, 3361},
        {moderate, 1, 7120},
        {moderate, 2, 3784},
        {moderate, 3, 3206},
        {{7163, 4000, 1000, 400, 200, 60, 20, 5}, 0, 800},
        {{9677, 4000, 1000, 400, 200, 60, 20, 5}, 0, 1601},
        {dirtiest, 1, 11752841},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gost_range_count(c.counts, c.range), c.count) << "range " << c.range;
    }
    // Ranges that meet channel sizes at both ends are plain differences
    // (give or take the rounding of the logarithms).
    EXPECT_NEAR(gost_range_count(powers, 4), 65536 - 4096, 1);
    // The last range is open at the top, so its count is simply that of channel 7.
    EXPECT_NEAR(gost_range_count(powers, 6), 256, 1);
    for (int range : {-1, 7, 100}) {
        // Valid ranges are 0 to 6; others give the lowest 32-bit value, which cannot be mistaken
        // for a particle count.
        EXPECT_EQ(gost_range_count(powers, range), std::numeric_limits<int32_t>::min());
    }
}

TEST(InterpolationTest, PassesThroughTheChannelsAndBetween)
{
    const double sizes[8] = {4, 6, 14, 21, 25, 38, 50, 70};
    for (const ChannelCounts& counts : {powers, moderate, dirtiest}) {
        for (int k = 0; k < 8; ++k) {
            // The tolerance grows with the count, about 33 for 33334500 particles, and the added 1
            // keeps it above zero for an empty channel.
            EXPECT_NEAR(interpolate_cumulative(counts, sizes[k]), counts[k], 1e-6 * (counts[k] + 1)) << k;
        }
    }
    // Between channels: the window starts at the interval's lower point.
    EXPECT_NEAR(interpolate_cumulative(moderate, 10.0), 3455.4514963645465, 1e-6);
    // Size 30 lies between 25 and 38, so the window is 25, 38 and 50 with counts 200, 60 and 20.
    EXPECT_NEAR(interpolate_cumulative(moderate, 30.0), 126.48619969317504, 1e-6);
    EXPECT_NEAR(interpolate_cumulative(powers, 10.0), 574491.8052877361, 1e-4);
}

}  // namespace
