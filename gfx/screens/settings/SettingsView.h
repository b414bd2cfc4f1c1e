#pragma once
// The settings screen.
#include "screens/settings/SettingsViewBase.h"

class SettingsView : public SettingsViewBase {
};
