#pragma once
// How one screen gives way to the next.

namespace kit {

class Transition {
public:
    virtual ~Transition() = default;
    // Before the old screen is torn down.
    virtual void tearDown() {}
    // When the new screen is set up: starts the transition.
    virtual void init() {}
    virtual void handleTickEvent() {}
    virtual bool isDone() const { return true; }
};

}  // namespace kit
