#pragma once
// One screen of the user interface: a root container the size of the display
// and the handlers the application calls while the screen is active.
#include <cstdint>

#include "kit/Container.h"

namespace kit {

class Screen {
public:
    Screen();
    virtual ~Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Builds and places the widgets; called once after construction and binding.
    virtual void setupScreen() {}
    // Called before the screen is destroyed.
    virtual void tearDownScreen() {}
    virtual void handleTickEvent() {}
    virtual void handleKeyEvent(uint8_t) {}

    // Adds a drawable to the root container (on top of the ones already there).
    void add(Drawable& d) { root_.add(d); }
    void remove(Drawable& d) { root_.remove(d); }
    Container& getRootContainer() { return root_; }
    const Container& getRootContainer() const { return root_; }

private:
    class Root : public Container {
    public:
        const char* kind() const override { return "Screen"; }
    };
    Root root_;
};

}  // namespace kit
