#include "widgets/wifi_indicatorBase.h"

#include "kit/TypedText.h"

namespace {
constexpr kit::BitmapId invisible_bitmap = 6;
}

wifi_indicatorBase::wifi_indicatorBase()
{
    setWidth(60);
    setHeight(60);
    offIcon.setXY(38, 30);
    offIcon.setBitmap(14);
    offIcon.setName("offIcon");
    add(offIcon);
    onIcon.setXY(38, 30);
    onIcon.setBitmap(61);
    onIcon.setName("onIcon");
    add(onIcon);
    // A touch area the indicator's size with the network picture on it.
    symbol.setBitmaps(invisible_bitmap, invisible_bitmap);
    symbol.setPosition(0, 0, 60, 60);
    symbol.setIconBitmaps(45, 45);
    symbol.setIconXY(10, 5);
    symbol.setName("symbol");
    add(symbol);
    questionMark.setXY(42, 23);
    questionMark.setTypedText(kit::TypedText(119));  // "?"
    questionMark.setColor(kit::colors::WHITE);
    questionMark.setAlpha(200);
    questionMark.resizeToCurrentText();
    questionMark.setName("questionMark");
    add(questionMark);
}
