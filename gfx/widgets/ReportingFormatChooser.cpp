/*
 * Selects the given format's button without reporting it, and shows or hides the chooser.
 */
#include "widgets/ReportingFormatChooser.h"

void ReportingFormatChooser::show(int32_t format)
{
    for (int i = 0; i < format_count; ++i) radios[i].forceSelected(i == format);
    setVisible(true);
    invalidate();
}

void ReportingFormatChooser::hide()
{
    invalidate();
    setVisible(false);
}
