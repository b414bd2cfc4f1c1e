#pragma once
// The quick-start help screen.
#include "screens/help/help_main_1ViewBase.h"

class help_main_1View : public help_main_1ViewBase {
public:
    // The help screen keeps the layout as built and runs no setup of its own.
    void setupScreen() override {}
};
