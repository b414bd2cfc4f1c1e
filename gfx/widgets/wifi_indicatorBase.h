#pragma once
// The layout of the Wi-Fi indicator (60 x 60): the network symbol as an icon
// button, the off and on badges and a question mark.
#include "kit/Container.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"

class wifi_indicatorBase : public kit::Container {
public:
    wifi_indicatorBase();
    const char* kind() const override { return "wifi_indicator"; }

    // The symbol's action: owners may bind one (the indicator itself does nothing on a press).
    kit::ButtonWithIcon& symbolButton() { return symbol; }

protected:
    kit::Image offIcon;
    kit::Image onIcon;
    kit::ButtonWithIcon symbol;
    kit::TextArea questionMark;
};
