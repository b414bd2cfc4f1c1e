#include "widgets/TestTypeChooser.h"

#include "model/DeviceRecords.h"

TestTypeChooser::TestTypeChooser() : chosen_(settings.test_type) {}

void TestTypeChooser::select_type(int32_t type)
{
    if (type < 0 || type >= type_count) return;
    group.setSelected(int16_t(type));
}

void TestTypeChooser::show()
{
    // Selected while still hidden: the selection writes the same type again.
    select_type(settings.test_type);
    chosen_ = settings.test_type;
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
    settings.test_type = type;
}

void TestTypeChooser::closeButtonClicked()
{
    hide();
    settings.test_type = chosen_;
}
