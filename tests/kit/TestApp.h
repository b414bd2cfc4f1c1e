#pragma once
// An application with a screen that the test sets directly, on a small headless display.
#include "kit/Application.h"
#include "kit/Screen.h"
#include "kit/hal/HALHeadless.h"

namespace kittest {

struct TestApp : kit::Application {
    void show(kit::Screen& s) { setCurrentScreen(&s); }
};

// A headless display of `w` x `h` driving a TestApp with one screen.
struct Scene {
    kit::HALHeadless hal;
    TestApp app;
    kit::Screen screen;
    Scene(int16_t w, int16_t h) : hal(w, h) {
        screen.getRootContainer().setPosition(0, 0, w, h);
        hal.setApplication(app);
        app.show(screen);
    }
    uint16_t px(int x, int y) const { return hal.pixel(x, y); }
};

}  // namespace kittest
