#pragma once
// The results screen of the QRT9 variant.
#include "screens/main/MainViewBase.h"

class MainView : public MainViewBase {
};
