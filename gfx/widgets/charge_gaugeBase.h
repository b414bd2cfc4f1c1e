#pragma once
// The standby screen's charge bar (429 x 133): a grey body with its terminal
// and the coloured bar, whose width and colour the owner sets.
#include "kit/Container.h"
#include "kit/widgets/Box.h"

class charge_gaugeBase : public kit::Container {
public:
    static constexpr int16_t full_width = 400;

    charge_gaugeBase();
    const char* kind() const override { return "charge_gauge"; }

    kit::Box& bar() { return fill; }
    const kit::Box& bar() const { return fill; }

protected:
    kit::Box body;
    kit::Box terminal;
    kit::Box fill;
};
