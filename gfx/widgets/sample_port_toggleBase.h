#pragma once
// The layout of the sample-port pictogram (320 x 300): a tube with three
// ports — waste at the top, the low-pressure bottle port in the middle, the
// high-pressure online port at the bottom — each a coloured ring with a
// label, an arrow and an icon, and the title "ONLINE" or "OFFLINE". It starts
// in the online picture (lower port in use). The children are public: the
// screen that shows the pictogram sets their colours and visibility directly.
#include "kit/Container.h"
#include "kit/canvas/Circle.h"
#include "kit/canvas/Line.h"
#include "kit/canvas/PainterRGB565.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"

class sample_port_toggleBase : public kit::Container {
public:
    sample_port_toggleBase();

    // Measures the arrows again (their size follows the installed texts).
    void initialize() override;

    const char* kind() const override { return "sample_port_toggle"; }

    // The painters of the lines and rings; a ring's colour is its painter's.
    kit::PainterRGB565 tubeOuterPainter;
    kit::PainterRGB565 tubeInnerPainter;
    kit::PainterRGB565 lowerPortRingPainter;
    kit::PainterRGB565 middlePortRingPainter;
    kit::PainterRGB565 topPortRingPainter;

    kit::Line tubeOuter;
    kit::Line tubeInner;
    kit::Circle lowerPortRing;
    kit::Image lowerPortIcon;
    kit::TextArea lowerPortLabel;
    kit::Circle middlePortRing;
    kit::TextArea middleArrow;
    kit::Image middlePortIcon;
    kit::TextArea middlePortLabel;
    kit::Circle topPortRing;
    kit::Image topPortIcon;
    kit::TextArea topPortLabel;
    kit::TextArea onlineTitle;
    kit::TextArea offlineTitle;
    kit::TextArea lowerArrow;
    kit::TextArea topArrow;
};
