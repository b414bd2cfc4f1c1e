#pragma once
// The window back end on Win32 (Windows): a plain window whose picture is
// composed in memory (skin, display, overlays) and copied to the screen,
// the mouse captured while its button is held, virtual keys and UTF-16
// characters as window events, the performance counter and Sleep for pacing.
#include <cstdint>
#include <deque>
#include <string>

#include "kit/PngFile.h"
#include "kit/hal/PictureBackend.h"

namespace kit {

// The front end's name of a virtual key (digits of the main row and of the
// number pad alike); Other for keys it does not know.
WindowKey windowKeyOfVirtualKey(unsigned virtualKey);

class Win32Backend : public PictureBackend {
public:
    Win32Backend();
    ~Win32Backend() override;

    bool open(int width, int height, const std::string& title, const Picture* skin, int displayWidth, int displayHeight,
              std::string& error) override;
    bool isOpen() const override { return window_ != nullptr; }
    void setTitle(const std::string& title) override;
    void resize(int width, int height) override;
    bool usableScreenArea(int& width, int& height) const override;
    bool windowPlacement(Rect& frame, Rect& usable) const override;
    void moveWindow(int x, int y) override;
    bool pollEvent(WindowEvent& event) override;
    void show() override;
    uint64_t clockTicks() const override;
    uint64_t clockFrequency() const override;
    void sleepMs(uint32_t ms) override;
    std::string programFolder() const override;
    std::string programPath() const override;

    // The window procedure's work (public for the procedure only).
    intptr_t handleMessage(void* window, unsigned message, uintptr_t wParam, intptr_t lParam);

private:
    void blit(void* deviceContext) const;

    void* window_ = nullptr;  // HWND
    std::deque<WindowEvent> events_;
    bool mouseDown_ = false;
    bool timerPeriodSet_ = false;
};

}  // namespace kit
