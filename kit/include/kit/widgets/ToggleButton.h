#pragma once
// A button with an on and an off state. A click (release inside) flips the
// state and then runs the action; forceState() sets it without the action.
// While pressed it shows the state that a release would give.
#include "kit/widgets/Button.h"

namespace kit {

class ToggleButton : public Button {
public:
    // off: the bitmap of the off state; on: of the on state.
    void setBitmaps(BitmapId off, BitmapId on) override { Button::setBitmaps(off, on); }
    void forceState(bool on) { on_ = on; }
    bool getState() const { return on_; }

    const char* kind() const override { return "ToggleButton"; }
    void describe(WidgetInfo& info) const override;

protected:
    void executeAction() override;
    BitmapId currentBitmap() const override { return (on_ != pressed_) ? pressedBitmap_ : released_; }

private:
    bool on_ = false;
};

}  // namespace kit
