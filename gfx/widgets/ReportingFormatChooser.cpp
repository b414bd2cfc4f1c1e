#include "widgets/ReportingFormatChooser.h"

void ReportingFormatChooser::show_for(int32_t* value)
{
    value_ = value;
    // The buttons show the bound value without writing it back.
    const int32_t current = value ? *value : -1;
    for (int i = 0; i < format_count; ++i) radios[i].forceSelected(i == current);
    setVisible(true);
    invalidate();
}

void ReportingFormatChooser::hide()
{
    invalidate();
    setVisible(false);
}

void ReportingFormatChooser::optionSelected(int32_t value)
{
    if (value_ && value >= 0 && value < format_count) *value_ = value;
}
