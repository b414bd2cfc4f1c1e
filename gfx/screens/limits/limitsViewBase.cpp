#include "screens/limits/limitsViewBase.h"

#include "screens/ScreenParts.h"

limitsViewBase::limitsViewBase()
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);
    screen_parts::add_header(*this, header, title, 246);  // "LIMITS"
}
