#pragma once
// The layout of the WRD6 screen's battery gauge (85 x 22): a fill inside a
// frame of four bars with a terminal on the right, and the value text.
#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TextArea.h"

class MediumBatteryGaugeBase : public kit::Container {
public:
    static constexpr int text_size = 10;

    MediumBatteryGaugeBase();
    const char* kind() const override { return "MediumBatteryGauge"; }

protected:
    kit::Box fill;
    kit::Box terminal;
    kit::Box frameTop;
    kit::Box frameBottom;
    kit::Box frameLeft;
    kit::Box frameRight;
    kit::TextAreaWithOneWildcard valueText;
    char16_t valueTextBuffer[text_size] = {};
};
