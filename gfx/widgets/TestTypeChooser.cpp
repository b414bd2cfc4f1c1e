/*
 * Turns a selection into a stored type, a hidden chooser and a report; closing reports the stored
 * type again.
 */
#include "widgets/TestTypeChooser.h"

void TestTypeChooser::select_type(int32_t type)
{
    if (type < 0 || type >= type_count) return;
    group.setSelected(int16_t(type));
}

void TestTypeChooser::show(int32_t type)
{
    // Selected while still hidden: the selection reports the same type again.
    select_type(type);
    chosen_ = type;
    // Must follow the selection, because optionSelected hides the chooser.
    setVisible(true);
    invalidate();
}

void TestTypeChooser::hide()
{
    invalidate();
    setVisible(false);
}

void TestTypeChooser::optionSelected(int32_t type)
{
    chosen_ = type;
    hide();
    report_choice(type);
}

void TestTypeChooser::closeButtonClicked()
{
    hide();
    // A negative type means nothing to report.
    if (chosen_ >= 0) report_choice(chosen_);
}
