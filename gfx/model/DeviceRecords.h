#pragma once
// The two records that the back end and the user interface share. Both live
// for the whole run; `settings` starts from its defaults, `state` as zeros.
#include "model/DeviceSettings.h"
#include "model/DeviceState.h"

extern DeviceState state;
extern DeviceSettings settings;
