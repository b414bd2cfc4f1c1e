/*
 * Scales the inner button width by the progress: 106 wide at 250 gives 25.
 */
#include "ui/progress_bar.h"

#include <algorithm>

int16_t progress_bar_width(int16_t button_width, int32_t permille)
{
    const int32_t inner = std::max<int32_t>(0, int32_t(button_width) - 6);
    const int32_t p = std::clamp<int32_t>(permille, 0, 1000);
    return int16_t(inner * p / 1000);
}
