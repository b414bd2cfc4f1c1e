#pragma once
// The layout of the reporting format chooser: the ten formats in format
// order (ReportingFormat 0..9), the close button in the list.
#include <cstdint>

#include "widgets/RadioChooserBase.h"

class ReportingFormatChooserBase : public RadioChooserBase<10> {
public:
    static constexpr int16_t format_count = 10;

    ReportingFormatChooserBase();
    const char* kind() const override { return "ReportingFormatChooser"; }
};
