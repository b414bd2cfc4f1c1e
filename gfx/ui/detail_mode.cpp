/*
 * Cycles the detail mode, skipping the curve for formats that have none.
 */
#include "ui/detail_mode.h"

namespace {
bool has_curve(int32_t format) { return format == 0 || format == 7; }
}  // namespace

int32_t next_detail_mode(int32_t mode, int32_t format)
{
    if (mode == detail_counts) return detail_bars;
    if (mode == detail_bars) return has_curve(format) ? detail_curve : detail_counts;
    return detail_counts;
}

// A mode left at detail_curve draws nothing once the format has no curve.
bool detail_shows_curve(int32_t mode, int32_t format) { return mode == detail_curve && has_curve(format); }
