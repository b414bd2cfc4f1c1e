#pragma once
// The display saved for a look when a check fails.
#include <string>

#include "kit/hal/HALHeadless.h"

// Writes the display to the test artifacts folder (QRT9_TEST_ARTIFACTS, or
// test-artifacts when it is not set) as NAME.png.
void save_display(const kit::HALHeadless& hal, const std::string& name);
