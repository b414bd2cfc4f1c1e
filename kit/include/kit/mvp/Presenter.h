#pragma once
// The logic half of a screen.

namespace kit {

class Presenter {
public:
    virtual ~Presenter() = default;
    // Called after the view's setup, when the screen becomes active.
    virtual void activate() {}
    // Called after the view's tear-down, before both are destroyed.
    virtual void deactivate() {}
};

}  // namespace kit
