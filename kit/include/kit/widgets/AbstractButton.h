#pragma once
// The behaviour of every button: the pressed look shows from the press; the
// action runs on a release inside the button. A cancel (a drag took the touch
// over) or a release outside ends the press without the action.
#include "kit/Callback.h"
#include "kit/Drawable.h"

namespace kit {

class AbstractButton : public Drawable {
public:
    AbstractButton() { setTouchable(true); }

    void setAction(GenericCallback<const AbstractButton&>& callback) { action_ = &callback; }
    bool getPressedState() const { return pressed_; }

    void handleClickEvent(const ClickEvent& event) override;

protected:
    // Runs the action (a toggle button first flips its state).
    virtual void executeAction();

    GenericCallback<const AbstractButton&>* action_ = nullptr;
    bool pressed_ = false;
};

}  // namespace kit
