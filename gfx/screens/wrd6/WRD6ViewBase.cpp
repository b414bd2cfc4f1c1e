#include "screens/wrd6/WRD6ViewBase.h"

#include "screens/ScreenParts.h"

WRD6ViewBase::WRD6ViewBase()
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);
}
