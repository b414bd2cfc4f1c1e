#pragma once
// The layout of the test type chooser: the three test types in TestType
// order (0..2), the close button on the overlay below the list.
#include <cstdint>

#include "widgets/RadioChooserBase.h"

class TestTypeChooserBase : public RadioChooserBase<3> {
public:
    static constexpr int16_t type_count = 3;

    TestTypeChooserBase();
    const char* kind() const override { return "TestTypeChooser"; }
};
