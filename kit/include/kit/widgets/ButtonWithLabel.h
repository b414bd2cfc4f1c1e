#pragma once
// A button with a text label centred on it (one or more lines), in one colour
// when released and another while pressed.
#include "kit/Color.h"
#include "kit/TypedText.h"
#include "kit/widgets/Button.h"

namespace kit {

class ButtonWithLabel : public Button {
public:
    void setLabelText(TypedText t) { label_ = t; }
    TypedText getLabelText() const { return label_; }
    // The released colour; the pressed colour stays.
    void setLabelColor(Color c) { color_ = c; }
    Color getLabelColor() const { return color_; }
    void setLabelColorPressed(Color c) { colorPressed_ = c; }
    Color getLabelColorPressed() const { return colorPressed_; }
    void setLabelRotation(TextRotation r) { rotation_ = r; }
    TextRotation getLabelRotation() const { return rotation_; }

    const char* kind() const override { return "ButtonWithLabel"; }
    void describe(WidgetInfo& info) const override;
    void draw(const Graphics& g, const Rect& area) const override;

private:
    TypedText label_;
    Color color_;
    Color colorPressed_;
    TextRotation rotation_ = TextRotation::None;
};

}  // namespace kit
