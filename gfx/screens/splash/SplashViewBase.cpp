#include "screens/splash/SplashViewBase.h"

#include "kit/Font.h"
#include "kit/TypedText.h"
#include "screens/ScreenParts.h"

namespace {

constexpr kit::Color title_color = kit::Color::rgb(249, 176, 0);

void place_title(kit::TextArea& title, kit::TypedTextId text, const char* name)
{
    title.setXY(45, 36);
    title.setTypedText(kit::TypedText(text));
    title.setColor(title_color);
    title.resizeToCurrentText();
    // The product words' font lets the tail of the Q hang below its line: give
    // it room, or "QRT9" reads "ORT9".
    if (const kit::FontData* font = title.getTypedText().getFont())
        title.setHeight(int16_t(title.getHeight() + kit::depthBelowLine(*font)));
    title.setName(name);
}

} // namespace

SplashViewBase::SplashViewBase()
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);
    place_title(variantTitleWrd6, 70, "variantTitleWrd6");  // "WRD6"
    add(variantTitleWrd6);
    place_title(variantTitleQrt9, 69, "variantTitleQrt9");  // "QRT9"
    add(variantTitleQrt9);
}
