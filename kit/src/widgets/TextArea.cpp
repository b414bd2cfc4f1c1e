/*
 * Measures and draws one typed text with up to two wildcards filled in. Measuring, drawing and
 * describing all read the text through textIterator, so they see the same characters. With
 * Rotate270 the lines run along the widget's height, so width and height trade places in the
 * resize methods and in draw.
 */
#include "kit/widgets/TextArea.h"

namespace kit {

TextIterator TextArea::textIterator() const { return TextIterator(typedText_.getText(), wildcard(0), wildcard(1)); }

int16_t TextArea::getTextWidth() const {
    const FontData* font = typedText_.getFont();
    return font ? int16_t(measureText(*font, textIterator()).width) : 0;
}

int16_t TextArea::getTextHeight() const {
    const FontData* font = typedText_.getFont();
    return font ? int16_t(measureText(*font, textIterator()).height) : 0;
}

void TextArea::resizeToCurrentText() {
    const FontData* font = typedText_.getFont();
    // Measures without a wrap width even when wrapping_ is set; a missing font makes the widget 0
    // by 0.
    const TextExtent e = font ? measureText(*font, textIterator()) : TextExtent{};
    if (rotation_ == TextRotation::Rotate270) {
        setWidth(int16_t(e.height));
        setHeight(int16_t(e.width));
    } else {
        setWidth(int16_t(e.width));
        setHeight(int16_t(e.height));
    }
}

void TextArea::resizeHeightToCurrentText() {
    const FontData* font = typedText_.getFont();
    // Without a font the size stays as it was, unlike in resizeToCurrentText.
    if (!font) return;
    const bool rotated = rotation_ == TextRotation::Rotate270;
    const int layoutWidth = rotated ? getHeight() : getWidth();
    // The side along the lines is an input here, so it must be set before this call.
    const TextExtent e = measureText(*font, textIterator(), wrapping_ ? layoutWidth : 0);
    if (rotated) setWidth(int16_t(e.height));
    else setHeight(int16_t(e.height));
}

void TextArea::draw(const Graphics& g, const Rect&) const {
    const FontData* font = typedText_.getFont();
    if (!font) return;
    TextLayoutOptions opt;
    opt.alignment = typedText_.getAlignment();
    opt.rotation = rotation_;
    const int layoutWidth = rotation_ == TextRotation::Rotate270 ? getHeight() : getWidth();
    opt.wrapWidth = wrapping_ ? layoutWidth : 0;
    drawText(g, Rect(0, 0, getWidth(), getHeight()), *font, textIterator(), opt, color_, getAlpha());
}

void TextArea::describe(WidgetInfo& info) const {
    info.setColor(color_);
    if (typedText_.getId() != TYPED_TEXT_INVALID) info.setTextId(typedText_.getId());
    info.hasText = true;
    flattenText(textIterator(), info.text, WidgetInfo::MAX_TEXT);
    if (rotation_ == TextRotation::Rotate270) info.addExtra("rotation", 270L);
}

}  // namespace kit
