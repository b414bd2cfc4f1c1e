#pragma once
// What a platform gives the simulator's window (WindowHAL): a window or
// canvas that shows the skin and the display, its input events, drawing the
// window's picture, a steady clock and sleeping. Everything else of the
// window (keys, touch, zoom, recording, overlays, screenshots, pacing) is
// the front end's, written once for every platform.
//
// A back end that sits in a loop of its own (a browser's animation frames)
// says so with pacesItself(): the front end then never sleeps, and the
// back end runs one frame (Simulator::stepFrame) per callback.
#include <cstdint>
#include <string>

#include "kit/Rect.h"
#include "kit/Types.h"
#include "kit/hal/WindowKeys.h"

namespace kit {

class FrameBuffer;
struct Picture;

// One input event of the window. Mouse positions are in window pixels (the
// zoomed window, without a high-density factor); only the left button is
// reported.
struct WindowEvent {
    enum Kind { Close, Exposed, MouseDown, MouseMove, MouseUp, Key, Text } kind = Exposed;
    int x = 0;
    int y = 0;
    WindowKey key = WindowKey::Other;
    bool shift = false;
    bool repeat = false;  // a key held down
    Unicode unit = 0;     // Text: one typed UTF-16 unit
};

// A colour with alpha for the window's overlays.
struct OverlayColor {
    uint8_t r, g, b, a;
};

class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    // Opens a window of width x height window pixels titled `title` (UTF-8)
    // that shows `skin` (null: none) scaled to it, and a display of
    // displayWidth x displayHeight. On failure false with a one-line reason.
    virtual bool open(int width, int height, const std::string& title, const Picture* skin, int displayWidth,
                      int displayHeight, std::string& error) = 0;
    virtual bool isOpen() const = 0;
    virtual void setTitle(const std::string& title) = 0;
    // New size in window pixels (the zoom changed).
    virtual void resize(int width, int height) = 0;
    // The usable area of the screen the window is on; false when unknown.
    virtual bool usableScreenArea(int& width, int& height) const = 0;
    // Where the window is, its frame (title bar and borders) included, and
    // the usable area of the screen it is on, both in screen pixels; false
    // when the platform cannot tell (a browser's canvas).
    virtual bool windowPlacement(Rect& frame, Rect& usable) const
    {
        (void)frame;
        (void)usable;
        return false;
    }
    // Moves the window so that its frame's top-left corner is at (x, y).
    virtual void moveWindow(int x, int y)
    {
        (void)x;
        (void)y;
    }
    // Output pixels per window pixel (2 on high-density screens).
    virtual int pixelDensity() const { return 1; }

    // The next input event; false when there is none.
    virtual bool pollEvent(WindowEvent& event) = 0;

    // Copies `area` of the display's frame buffer into the window's copy.
    virtual void updateDisplay(const FrameBuffer& fb, const Rect& area) = 0;
    // Draws the window's picture anew, in output pixels: black, the skin
    // scaled to the window, the display's copy into `display`.
    virtual void drawWindow(const Rect& display) = 0;
    // The same for `area` (output pixels) only: the rest of the picture, its
    // overlays included, stays as it was drawn last.
    virtual void drawWindowArea(const Rect& display, const Rect& area) = 0;
    // Copies the whole of `surface` (a side panel) into `area` of the picture, in output pixels.
    virtual void drawSurface(const FrameBuffer& surface, const Rect& area)
    {
        (void)surface;
        (void)area;
    }
    // Blends a filled rectangle or a one-pixel outline over the picture.
    virtual void fillRect(const Rect& area, OverlayColor color) = 0;
    virtual void outlineRect(const Rect& area, OverlayColor color) = 0;
    // The picture drawn so far (before show()); false when it cannot be read.
    virtual bool readWindow(Picture& picture, std::string& error) = 0;
    // Shows the picture drawn (a back end may send only the areas drawn
    // since the last show to the screen).
    virtual void show() = 0;

    // A steady clock and its ticks per second.
    virtual uint64_t clockTicks() const = 0;
    virtual uint64_t clockFrequency() const = 0;
    // Sleeps about `ms` milliseconds.
    virtual void sleepMs(uint32_t ms) = 0;
    // True when the platform calls each frame itself (no sleeping here).
    virtual bool pacesItself() const { return false; }
    // The program's folder (with a trailing separator) and its full path,
    // for the skin picture and for the replay line of recordings.
    virtual std::string programFolder() const = 0;
    virtual std::string programPath() const = 0;
};

}  // namespace kit
