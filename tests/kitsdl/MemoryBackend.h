#pragma once
// A window back end in memory for the window's tests: the picture composed
// as the SDL and Win32 windows compose it, input events queued by the test,
// no clock and no sleeping. It keeps the window's size, where each side
// panel picture went, and the areas that show() would have sent.
#include <deque>
#include <string>
#include <vector>

#include "kit/hal/PictureBackend.h"

struct MemoryBackend : kit::PictureBackend {
    std::deque<kit::WindowEvent> events;
    int width = 0, height = 0;
    std::vector<kit::Rect> surfaces;  // where each drawSurface went
    std::vector<kit::Rect> sent;      // the areas of the last show()
    bool opened = false;

    bool open(int w, int h, const std::string&, const kit::Picture* skin, int displayWidth, int displayHeight,
              std::string&) override
    {
        picture_.setUp(w, h, skin, displayWidth, displayHeight);
        width = w;
        height = h;
        opened = true;
        return true;
    }
    bool isOpen() const override { return opened; }
    void setTitle(const std::string&) override {}
    void resize(int w, int h) override
    {
        picture_.resize(w, h);
        width = w;
        height = h;
    }
    // A screen of its own when the test gives it one: the window at x, y.
    kit::Rect screen;
    int x = 0, y = 0;
    bool usableScreenArea(int& w, int& h) const override
    {
        w = screen.width;
        h = screen.height;
        return screen.width > 0;
    }
    bool windowPlacement(kit::Rect& frame, kit::Rect& usable) const override
    {
        if (screen.width <= 0) return false;
        frame = kit::Rect(x, y, width, height);
        usable = screen;
        return true;
    }
    void moveWindow(int toX, int toY) override
    {
        x = toX;
        y = toY;
    }
    bool pollEvent(kit::WindowEvent& e) override
    {
        if (events.empty()) return false;
        e = events.front();
        events.pop_front();
        return true;
    }
    void drawSurface(const kit::FrameBuffer& surface, const kit::Rect& area) override
    {
        surfaces.push_back(area);
        kit::PictureBackend::drawSurface(surface, area);
    }
    void show() override
    {
        sent.assign(picture_.changes().begin(), picture_.changes().end());
        picture_.clearChanges();
    }
    uint64_t clockTicks() const override { return 0; }
    uint64_t clockFrequency() const override { return 1000; }
    void sleepMs(uint32_t) override {}
    bool pacesItself() const override { return true; }
    std::string programFolder() const override { return "/nonexistent/"; }
    std::string programPath() const override { return "/nonexistent/demo"; }
};
