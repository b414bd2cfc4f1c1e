#pragma once
// The system diagnostics screen.
#include "screens/diagnostics/diagnosticsViewBase.h"

class diagnosticsView : public diagnosticsViewBase {
};
