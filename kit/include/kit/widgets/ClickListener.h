#pragma once
// Gives any drawable a click action: ClickListener<TextArea>, ClickListener<Container> ...
// The action receives every click event (pressed, released, cancel); the
// handler picks the kinds it wants. The wrapped drawable is made touchable.
#include "kit/Callback.h"
#include "kit/Events.h"

namespace kit {

template <class T>
class ClickListener : public T {
public:
    ClickListener() { T::setTouchable(true); }

    void setClickAction(GenericCallback<const T&, const ClickEvent&>& callback) { action_ = &callback; }

    void handleClickEvent(const ClickEvent& event) override {
        T::handleClickEvent(event);
        if (action_ && action_->isValid()) action_->execute(*this, event);
    }

private:
    GenericCallback<const T&, const ClickEvent&>* action_ = nullptr;
};

}  // namespace kit
