#pragma once
// A text from the text database, read at draw time (so a language switch or a
// changed wildcard buffer shows at the next redraw), drawn with the text's
// font and alignment in the widget's colour and alpha. Lines longer than the
// widget's width are wrapped (setWrapping(false) turns that off). Rotated by
// 270 degrees the text reads upwards; resizeToCurrentText() then swaps width
// and height.
#include "kit/Color.h"
#include "kit/Drawable.h"
#include "kit/TextLayout.h"
#include "kit/TypedText.h"

namespace kit {

class TextArea : public Drawable {
public:
    void setTypedText(TypedText t) { typedText_ = t; }
    TypedText getTypedText() const { return typedText_; }
    void setColor(Color c) { color_ = c; }
    Color getColor() const { return color_; }
    void setRotation(TextRotation r) { rotation_ = r; }
    TextRotation getRotation() const { return rotation_; }
    void setWrapping(bool wrap) { wrapping_ = wrap; }
    bool getWrapping() const { return wrapping_; }

    // The text's natural size (unwrapped, unrotated).
    int16_t getTextWidth() const;
    int16_t getTextHeight() const;
    // Sets the widget's size to the text's (width and height swapped when rotated).
    void resizeToCurrentText();
    // Keeps the width and sets the height to the wrapped text's.
    void resizeHeightToCurrentText();

    // The text with its wildcards, as drawn.
    TextIterator textIterator() const;

    const char* kind() const override { return "TextArea"; }
    void describe(WidgetInfo& info) const override;
    void draw(const Graphics& g, const Rect& area) const override;

protected:
    // The wildcard buffers of the derived kinds.
    virtual const Unicode* wildcard(int) const { return nullptr; }

private:
    TypedText typedText_;
    Color color_;
    TextRotation rotation_ = TextRotation::None;
    bool wrapping_ = true;
};

// A text area whose text's first wildcard shows `buffer`.
class TextAreaWithOneWildcard : public TextArea {
public:
    // The buffer is not copied; it is read at every draw and may change.
    void setWildcard(const Unicode* buffer) { wildcard_ = buffer; }
    const Unicode* getWildcard() const { return wildcard_; }
    const char* kind() const override { return "TextAreaWithOneWildcard"; }

protected:
    const Unicode* wildcard(int i) const override { return i == 0 ? wildcard_ : nullptr; }

private:
    const Unicode* wildcard_ = nullptr;
};

// A text area whose text's first and second wildcards show two buffers.
class TextAreaWithTwoWildcards : public TextArea {
public:
    void setWildcard1(const Unicode* buffer) { wildcards_[0] = buffer; }
    void setWildcard2(const Unicode* buffer) { wildcards_[1] = buffer; }
    const Unicode* getWildcard1() const { return wildcards_[0]; }
    const Unicode* getWildcard2() const { return wildcards_[1]; }
    const char* kind() const override { return "TextAreaWithTwoWildcards"; }

protected:
    const Unicode* wildcard(int i) const override { return (i == 0 || i == 1) ? wildcards_[i] : nullptr; }

private:
    const Unicode* wildcards_[2] = {nullptr, nullptr};
};

}  // namespace kit
