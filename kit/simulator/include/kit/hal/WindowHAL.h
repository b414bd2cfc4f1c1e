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
// Keys it does not use go to an optional handler of the program. The window
// keeps itself on its screen: a zoom or a side panel that would not fit is
// refused with a notice in the window, and a window that grows is moved
// back onto the screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/Rect.h"
#include "kit/hal/HAL.h"
#include "kit/hal/SidePanel.h"
#include "kit/hal/TextOverlay.h"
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
    // The skin picture "landscape.png", looked for in the resource folders
    // (relative to the executable's folder, the first that holds it wins;
    // by default only "resources"). When none holds it, one line names the
    // folders looked in and the window shows the bare display.
    void setResourceFolders(std::vector<std::string> relativeFolders) { resourceFolders_ = std::move(relativeFolders); }
    // The skin picture at a path of its own instead.
    void setSkinPath(const std::string& path) { skinPath_ = path; }
    const std::string& skinPath() const { return skinPath_; }
    bool hasSkin() const;

    // Where the display sits in the (unzoomed) window; known once the window is open.
    Rect displayPlacement() const;

    // Integer scale of the window, 1 .. MAX_ZOOM (nearest neighbour). Once
    // the window is open, a zoom at which it would not fit its screen is
    // refused with a notice: the largest that fits is used.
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
    // width and moved back onto its screen (null hides it). The panel stays the program's; the window only
    // shows its surface and hands it the mouse presses made on it.
    // Where the screen has no room for the wider window even at x1, the
    // panel lies over the window's right side instead, with a notice.
    void setSidePanel(SidePanel* panel);
    SidePanel* sidePanel() const { return sidePanel_; }
    bool isSidePanelOverlaid() const;

    // The program's own keys, as lines of the key list ("  F7          ..."):
    // F1 shows them after the window's.
    void setProgramKeys(const std::string& lines) { programKeys_ = lines; }
    // The key list that F1 shows in the window and prints: the window's
    // keys, the program's, and how the backlight dims the display.
    std::string keyList() const;
    // F1's key list and the notice now shown over the window (empty: none).
    const TextOverlay& helpOverlay() const { return help_; }
    const TextOverlay& noticeOverlay() const { return notice_; }
    // Shows `text` (one line) over the window for a few seconds and prints it.
    void showNotice(const std::string& text);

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
    // The largest zoom at which the window (its frame included) fits the
    // screen it is on; the usable area in `usableWidth` x `usableHeight`
    // (0 when unknown).
    int fittingZoom(int* usableWidth = nullptr, int* usableHeight = nullptr) const;
    // A zoom larger than fits is brought down to what fits, with a notice
    // saying `why`; true when it was.
    bool refuseUnfittingZoom(const char* why);
    // The room for the window's inside on its screen (the usable area less
    // the frame) and the usable area; false when the platform cannot tell.
    bool screenRoom(int& width, int& height, int& usableWidth, int& usableHeight) const;
    // Moves the window back onto its screen where it reaches beyond it.
    void keepWindowOnScreen();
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
    std::string skinPath_;  // empty: looked for in resourceFolders_
    std::vector<std::string> resourceFolders_{"resources"};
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
    std::string programKeys_;
    TextOverlay help_;    // F1's key list, while shown
    TextOverlay notice_;  // a short notice, until noticeUntilMs_
    double noticeUntilMs_ = 0;
};

}  // namespace kit
