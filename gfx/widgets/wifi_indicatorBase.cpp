/*
 * Lays out the symbol, two badges and the question mark in a 60 x 60 container. The badges share
 * the position 38,30 and the question mark overlaps that corner, which works because
 * wifi_indicator::show_state makes at most one of the three visible for a given state.
 */
#include "widgets/wifi_indicatorBase.h"

#include "kit/TypedText.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {}

wifi_indicatorBase::wifi_indicatorBase()
{
    setWidth(60);
    setHeight(60);
    offIcon.setXY(38, 30);
    offIcon.setBitmap(BitmapId::wifi_off_badge);
    offIcon.setName("offIcon");
    add(offIcon);
    onIcon.setXY(38, 30);
    onIcon.setBitmap(BitmapId::wifi_on_badge);
    onIcon.setName("onIcon");
    add(onIcon);
    // A touch area the indicator's size with the network picture on it.
    symbol.setBitmaps(BitmapId::invisible, BitmapId::invisible);
    symbol.setPosition(0, 0, 60, 60);
    symbol.setIconBitmaps(BitmapId::network, BitmapId::network);
    symbol.setIconXY(10, 5);
    symbol.setName("symbol");
    add(symbol);
    questionMark.setXY(42, 23);
    questionMark.setTypedText(kit::TypedText(TextId::wifi_unknown_mark));
    questionMark.setColor(kit::colors::WHITE);
    questionMark.setAlpha(200);
    // The size comes from the text, so this has to follow setTypedText.
    questionMark.resizeToCurrentText();
    questionMark.setName("questionMark");
    add(questionMark);
}
