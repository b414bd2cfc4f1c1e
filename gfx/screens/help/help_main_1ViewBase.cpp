#include "screens/help/help_main_1ViewBase.h"

#include "screens/ScreenParts.h"

help_main_1ViewBase::help_main_1ViewBase()
{
    screen_parts::add_black_background(*this, background, "background");
    screen_parts::add_black_background(*this, background2, "background2");
    screen_parts::add_header(*this, header, title, 106);  // "HELP - QUICK START GUIDE"
}
