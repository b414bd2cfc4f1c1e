#include "screens/settings/SettingsViewBase.h"

#include "screens/ScreenParts.h"

SettingsViewBase::SettingsViewBase()
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);
}
