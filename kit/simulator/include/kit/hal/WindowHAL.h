#pragma once
// The simulator's window, over a platform back end (WindowBackend): the
// display inside the skin picture "landscape.png" from the resource folder
// next to the executable (without it, the bare display), paced by a
// simulated vertical sync, the mouse as the touch screen and the digit keys
// as key events. Function keys give the simulator conveniences: help (F1),
// flashing redrawn areas (F2), zoom (F3), recording the input as a script
// (F4), a video recording (F5, the program's toggle), saving the next frames
// (Shift+F5; F5 too without a toggle), the performance overlay (F6), pause and
// single step (F9, F10), screenshots (F12; Shift+F12 for the whole window).
// Keys it does not use go to an optional handler of the program.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/Rect.h"
#include "kit/hal/HAL.h"
#include "kit/hal/SidePanel.h"
#include "kit/hal/WindowBackend.h"
#include "kit/hal/WindowKeys.h"

namespace kit {

class WindowHAL : public HAL {
public:
    static constexpr int MAX_ZOOM = 4;

    WindowHAL(int16_t width, int16_t height, std::unique_ptr<WindowBackend> backend);
    ~WindowHAL() override;

    const char* name() const override { return "window"; }

    // Opens the window. Without a display: false, with the reason in `error`.
    bool initialize(std::string& error) override;

    WindowBackend& backend() { return *backend_; }

    // The window's title; the help line follows it.
    void setTitle(const std::string& title);
    // The skin picture; by default <folder of the executable>/resources/landscape.png.
    void setSkinPath(const std::string& path) { skinPath_ = path; }
    const std::string& skinPath() const { return skinPath_; }
    bool hasSkin() const;

    // Where the display sits in the (unzoomed) window; known once the window is open.
    Rect displayPlacement() const;

    // Integer scale of the window, 1 .. MAX_ZOOM (nearest neighbour).
    void setZoom(int zoom);
    int getZoom() const { return zoom_; }

    void setFlashRedrawnAreas(bool on);
    bool isFlashingRedrawnAreas() const { return flashing_; }

    // Saves the display of each of the next `frames` frames as a PNG file in
    // the current folder, named with the date and time and the frame number.
    void saveNextFrames(int frames);
    void setFramesToSave(int frames) { framesPerSave_ = frames; }

    // Saves the display as a PNG named with the date and time in the current
    // folder and prints its path. Returns the path, empty on failure.
    std::string takeScreenshot();
    // Saves the whole window (skin, zoom, overlays) after the next frame is drawn.
    void requestWindowShot(const std::string& path) { windowShotPath_ = path; }

    // F4: starts recording the input into a script named with the date and
    // time in the current folder, or stops and saves it; prints the path.
    void toggleRecording();
    bool isRecording() const;

    // F5: starts or stops a video recording (the program's; without one F5
    // saves the next frames as Shift+F5 does).
    void setVideoToggle(std::function<void()> toggle) { videoToggle_ = std::move(toggle); }

    // A key that the window does not use itself (not a convenience key, not
    // a digit, not an editing key) goes to `handler`; it returns true when
    // it used the key. Key repeats are not handed over.
    void setKeyHandler(std::function<bool(WindowKey key, bool shift)> handler) { keyHandler_ = std::move(handler); }

    // Shows `panel` to the right of the display, the window widened by its
    // width (null hides it). The panel stays the program's; the window only
    // shows its surface and hands it the mouse presses made on it.
    void setSidePanel(SidePanel* panel);
    SidePanel* sidePanel() const { return sidePanel_; }

    // The steady clock of the back end, in milliseconds.
    double nowMs() const;

protected:
    bool pollInput() override;
    void present(const InvalidatedRegion& drawn) override;
    void waitForVSync() override;

private:
    struct Impl;
    void handleKey(const WindowEvent& e);
    void updateTitle();
    void applyZoom();
    // The largest zoom at which the window fits the screen it is on.
    int fittingZoom() const;
    // The window's width and height, unzoomed, with the side panel.
    int windowWidth() const;
    int windowHeight() const;
    // The side panel's place in window pixels (zoomed); empty when hidden.
    Rect panelPlacement() const;
    // The skin, the display at `shown` (output pixels, `scale` per display
    // pixel) dimmed by the backlight, the side panel and the overlays.
    void drawWholeWindow(const InvalidatedRegion& drawn, const Rect& shown, int scale, OverlayColor dimming,
                         double now);
    void saveWindowShot();
    void saveFrameIfAsked();

    std::unique_ptr<WindowBackend> backend_;
    std::unique_ptr<Impl> impl_;
    std::string title_;
    std::string skinPath_;
    int zoom_ = 1;
    bool flashing_ = false;
    bool showHelp_ = false;
    int framesPerSave_ = 60;
    int framesLeftToSave_ = 0;
    int savedFrameNumber_ = 0;
    std::string frameStem_;
    std::string windowShotPath_;
    std::function<bool(WindowKey, bool)> keyHandler_;
    std::function<void()> videoToggle_;
    SidePanel* sidePanel_ = nullptr;
    bool panelTouch_ = false;  // the left button pressed on the side panel
};

}  // namespace kit
