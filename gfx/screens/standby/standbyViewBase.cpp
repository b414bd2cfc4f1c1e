#include "screens/standby/standbyViewBase.h"

#include "screens/ScreenParts.h"

standbyViewBase::standbyViewBase()
{
    screen_parts::add_black_background(*this, background, "background");
    screen_parts::add_black_background(*this, background2, "background2");
}
