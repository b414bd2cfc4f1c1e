#pragma once
// The contamination limits screen.
#include "screens/limits/limitsViewBase.h"

class limitsView : public limitsViewBase {
};
