#pragma once
// A headless display with the application's texts, fonts and bitmaps, an
// application and one screen that the test fills with widgets.
#include <cstdint>
#include <string>

#include "kit/Application.h"
#include "kit/Color.h"
#include "kit/Container.h"
#include "kit/Screen.h"
#include "kit/hal/HALHeadless.h"

namespace results_test {

class TestApplication : public kit::Application {
public:
    using kit::Application::setCurrentScreen;
};

struct ResultsScene {
    // Registers the resources and switches to English.
    explicit ResultsScene(int16_t width = 1024, int16_t height = 600);
    ~ResultsScene();

    // Redraws the whole display and returns the pixel as a 24-bit colour.
    kit::Color at(int x, int y) const { return kit::colorFrom565(hal.pixel(x, y)); }
    void redraw();
    // Saves the display as PNG under `folder` (default: the test-artifacts folder).
    bool save(const std::string& name, const std::string& folder = "") const;

    kit::HALHeadless hal;
    TestApplication app;
    kit::Screen screen;
};

// The colour as the display holds it (RGB565 expanded back to 24 bits).
constexpr kit::Color shown(kit::Color c) { return kit::colorFrom565(c.to565()); }

// The wildcard text of a text area as UTF-8.
std::string utf8(const char16_t* text);

}  // namespace results_test
