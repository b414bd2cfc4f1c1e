#pragma once
// The progress bar drawn over a start button.
#include <cstdint>

// The bar's width for a button `button_width` wide at `permille` of the test:
// (button_width - 6) * permille / 1000, with permille limited to 0..1000
// first, so the bar never grows past the button's inner width nor below 0.
int16_t progress_bar_width(int16_t button_width, int32_t permille);
