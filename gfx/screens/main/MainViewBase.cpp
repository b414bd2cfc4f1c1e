#include "screens/main/MainViewBase.h"

#include "screens/ScreenParts.h"

MainViewBase::MainViewBase()
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);
}
