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
