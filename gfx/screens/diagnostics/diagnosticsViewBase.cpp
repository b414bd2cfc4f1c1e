#include "screens/diagnostics/diagnosticsViewBase.h"

#include "screens/ScreenParts.h"

diagnosticsViewBase::diagnosticsViewBase()
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);
    screen_parts::add_header(*this, header, title, 100);  // "SYSTEM DIAGNOSTICS PAGE A"
}
