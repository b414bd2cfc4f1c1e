#include "codes/CodeStandards.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "codes/ReportingFormat.h"

namespace {

// Upper limits (inclusive) of the scale numbers 0..24.
constexpr int32_t scale_limits[25] = {1,      2,      4,       8,       16,      32,      64,      130,   250,
                                      500,    1000,   2000,    4000,    8000,    16000,   32000,   64000, 130000,
                                      250000, 500000, 1000000, 2000000, 4000000, 8000000, 16000000};

// Upper limits of the differential classes 00, 0, 1 .. 12 per range.
constexpr int32_t differential_limits[5][14] = {
    {125, 250, 500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 512000, 1024000},
    {22, 44, 89, 178, 356, 712, 1425, 2850, 5700, 11400, 22800, 45600, 91200, 182400},
    {4, 8, 16, 32, 63, 126, 253, 506, 1012, 2025, 4050, 8100, 16200, 32400},
    {1, 2, 3, 6, 11, 22, 45, 90, 180, 360, 720, 1440, 2880, 5760},
    {0, 0, 1, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024},
};

// Upper limits of the cumulative size classes 000, 00, 0, 1 .. 12 per size A..F.
constexpr int32_t cumulative_limits[6][15] = {
    {195, 390, 780, 1560, 3120, 6250, 12500, 25000, 50000, 100000, 200000, 400000, 800000, 1600000, 3200000},
    {76, 152, 304, 609, 1217, 2432, 4864, 9731, 19462, 38924, 77849, 155698, 311396, 622792, 1245584},
    {14, 27, 54, 109, 217, 432, 864, 1731, 3462, 6924, 13849, 27698, 55396, 110792, 221584},
    {3, 5, 10, 20, 39, 76, 152, 306, 612, 1224, 2449, 4898, 9796, 19592, 39184},
    {1, 1, 2, 4, 7, 13, 26, 53, 106, 212, 424, 848, 1696, 3392, 6784},
    {0, 0, 0, 1, 1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024},
};
// The channel of each size A..F.
constexpr int cumulative_channels[6] = {0, 1, 2, 3, 5, 7};

// Upper limits of the purity classes per range; a row ends at the first -1.
constexpr int purity_full_row = 18;
constexpr int32_t purity_limits[7][purity_full_row] = {
    {800, 1600, -1},
    {63, 125, 250, -1},
    {16, 32, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000, 31500, 63000, -1},
    {8, 16, 32, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000, 31500, 63000, 125000, -1},
    {2, 3, 4, 8, 12, 25, 50, 100, 200, 400, 800, 1600, 3150, 6300, 12500, 25000, 50000, -1},
    {0, 0, 1, 2, 3, 4, 6, 12, 25, 50, 100, 200, 400, 800, 1600, 3150, 6300, 12500},
    {0, 0, 0, 0, 0, 1, 2, 4, 6, 12, 25, 50, 100, 200, 400, 800, 1600, 3150},
};

// Bounds of the purity ranges in µm(c); range i lies between bounds i and i+1,
// range 6 is everything above the last bound.
constexpr double purity_bounds[7] = {4.2, 4.6, 6.4, 9.8, 21.0, 38.0, 70.0};

constexpr double channel_sizes[8] = {4, 6, 14, 21, 25, 38, 50, 70};

// The interpolation points of one set of counts: x = ln(size + 1), y = ln(count + 1).
struct CurvePoints {
    double x[8];
    double y[8];
};

const double* channel_log_sizes()
{
    static const auto xs = [] {
        std::array<double, 8> a{};
        for (int k = 0; k < 8; ++k) {
            a[k] = std::log(channel_sizes[k] + 1.0);
        }
        return a;
    }();
    return xs.data();
}

CurvePoints curve_points(std::span<const int32_t, 8> counts)
{
    CurvePoints p;
    const double* xs = channel_log_sizes();
    for (int k = 0; k < 8; ++k) {
        p.x[k] = xs[k];
        p.y[k] = std::log(static_cast<double>(counts[k]) + 1.0);
    }
    return p;
}

// Neville's scheme for the polynomial through n points, starting from the
// point nearest to x and adding the corrections along the tableau.
double neville(const double* xa, const double* ya, int n, double x)
{
    double c[3];
    double d[3];
    int ns = 0;
    double dif = std::fabs(x - xa[0]);
    for (int i = 0; i < n; ++i) {
        const double dift = std::fabs(x - xa[i]);
        if (dift < dif) {
            ns = i;
            dif = dift;
        }
        c[i] = ya[i];
        d[i] = ya[i];
    }
    double y = ya[ns--];
    for (int m = 1; m < n; ++m) {
        for (int i = 0; i < n - m; ++i) {
            const double ho = xa[i] - x;
            const double hp = xa[i + m] - x;
            const double w = c[i + 1] - d[i];
            const double den = w / (ho - hp);  // the sizes are distinct, ho - hp != 0
            d[i] = hp * den;
            c[i] = ho * den;
        }
        y += (2 * (ns + 1) < (n - m)) ? c[ns + 1] : d[ns--];
    }
    return y;
}

double interpolate(const CurvePoints& p, double size)
{
    const double x = std::log(size + 1.0);
    // Bisection for the lower point b of the interval holding x:
    // x[b] <= x < x[b+1], b = -1 below the first point, 7 from the last on.
    int lo = -1;
    int hi = 8;
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        if (x >= p.x[mid]) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    const int w = std::clamp(lo, 0, 5);
    return std::exp(neville(p.x + w, p.y + w, 3, x)) - 1.0;
}

// Truncation toward zero that stays defined for any double: values beyond the
// 32-bit range saturate, and NaN (negative counts) gives the no-value pattern.
int32_t truncate_count(double v)
{
    if (std::isnan(v)) {
        return std::numeric_limits<int32_t>::min();
    }
    if (v >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (v <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(v);
}

int32_t range_count(const CurvePoints& p, int range)
{
    if (range < 0 || range > 6) {
        return std::numeric_limits<int32_t>::min();
    }
    if (range == 6) {
        return truncate_count(interpolate(p, purity_bounds[6]));
    }
    return truncate_count(interpolate(p, purity_bounds[range]) - interpolate(p, purity_bounds[range + 1]));
}

void scale_numbers(ContaminationCodes& out, std::span<const int32_t, 8> counts)
{
    for (int i = 0; i < 8; ++i) {
        int j = 0;
        while (j < 25 && counts[i] > scale_limits[j]) {
            ++j;
        }
        out[i] = j;
    }
}

void differential_classes(ContaminationCodes& out, std::span<const int32_t, 8> counts)
{
    // Differences in 64 bits: a count below its neighbour gives a negative
    // difference, which exceeds no limit.
    const int64_t d[5] = {int64_t{counts[1]} - counts[2], int64_t{counts[2]} - counts[3],
                          int64_t{counts[3]} - counts[5], int64_t{counts[5]} - counts[7], int64_t{counts[7]}};
    for (int k = 0; k < 5; ++k) {
        int cls = -1;
        // The highest limit exceeded decides; exceeding the class-12 limit means above 12.
        for (int j = 13; j >= 0; --j) {
            if (d[k] > differential_limits[k][j]) {
                cls = (j == 13) ? 15 : j;
                break;
            }
        }
        out[2 + k] = cls;
    }
    out[1] = no_code;
    out[7] = no_code;
    int32_t overall = -1;
    for (int k = 2; k <= 6; ++k) {
        overall = std::max(overall, out[k]);
    }
    out[0] = overall;
}

void cumulative_size_classes(ContaminationCodes& out, std::span<const int32_t, 8> counts, bool exclude_size_a)
{
    int32_t overall = -2;
    for (int s = 0; s < 6; ++s) {
        const int32_t* row = cumulative_limits[s];
        const int32_t count = counts[cumulative_channels[s]];
        int k = 0;
        while (k < 15 && count > row[k]) {
            ++k;
        }
        // A count meeting several equal limits takes the highest of those classes.
        while (k < 14 && row[k + 1] == row[k]) {
            ++k;
        }
        int32_t cls = k - 2;
        if (cls >= 13) {
            cls = 15;
        }
        out[2 + s] = cls;
        if (s > 0 || !exclude_size_a) {
            overall = std::max(overall, cls);
        }
    }
    out[0] = overall;
    out[1] = no_code;
}

void purity_classes(ContaminationCodes& out, std::span<const int32_t, 8> counts)
{
    const CurvePoints p = curve_points(counts);
    // The interpolated cumulative count at each bound, computed once.
    double at_bound[7];
    for (int b = 0; b < 7; ++b) {
        at_bound[b] = interpolate(p, purity_bounds[b]);
    }
    for (int i = 0; i < 7; ++i) {
        const int32_t v = (i == 6) ? truncate_count(at_bound[6]) : truncate_count(at_bound[i] - at_bound[i + 1]);
        const int32_t* row = purity_limits[i];
        int length = 0;
        while (length < purity_full_row && row[length] != -1) {
            ++length;
        }
        int32_t cls = no_code;
        if (length > 0) {
            int c = 0;
            while (c < length && v > row[c]) {
                ++c;
            }
            if (c < length) {
                cls = c;
            } else if (length == purity_full_row) {
                cls = purity_full_row;
            }
        }
        out[1 + i] = cls;
    }
    // Range 6 (above 70 µm(c)) takes no part in the overall class.
    int32_t overall = no_code;
    for (int i = 1; i <= 6; ++i) {
        if (out[i] != no_code && (overall == no_code || out[i] > overall)) {
            overall = out[i];
        }
    }
    out[0] = overall;
}

}  // namespace

void compute_codes(ContaminationCodes& out, std::span<const int32_t, 8> counts, uint32_t format, bool exclude_size_a)
{
    switch (code_family(format)) {
    case CodeFamily::scale_numbers: scale_numbers(out, counts); break;
    case CodeFamily::differential_classes: differential_classes(out, counts); break;
    case CodeFamily::cumulative_size_classes: cumulative_size_classes(out, counts, exclude_size_a); break;
    case CodeFamily::purity_classes: purity_classes(out, counts); break;
    }
}

int32_t gost_range_count(std::span<const int32_t, 8> counts, int range)
{
    if (range < 0 || range > 6) {
        return std::numeric_limits<int32_t>::min();
    }
    return range_count(curve_points(counts), range);
}

double interpolate_cumulative(std::span<const int32_t, 8> counts, double size)
{
    return interpolate(curve_points(counts), size);
}
