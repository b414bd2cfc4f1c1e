#pragma once
// The standby screen.
#include "screens/standby/standbyViewBase.h"

class standbyView : public standbyViewBase {
};
