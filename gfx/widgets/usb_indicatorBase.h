#pragma once
// The layout of the USB indicator (80 x 80): the plug, the link and two state
// pictures.
#include "kit/Container.h"
#include "kit/widgets/Image.h"

class usb_indicatorBase : public kit::Container {
public:
    usb_indicatorBase();
    const char* kind() const override { return "usb_indicator"; }

protected:
    kit::Image plugIcon;
    kit::Image linkIcon;
    kit::Image stateIcon3;
    kit::Image stateIcon4;
};
