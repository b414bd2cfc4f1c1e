#pragma once
// A surface of the program that the window shows beside the display (a
// control panel, say): the program draws it into a frame buffer of its own,
// the window shows that to the right of the display and hands it the mouse
// presses made on it. It is never part of the display's frame buffer, its
// screenshots or its tree dump.
#include <cstdint>

namespace kit {

class FrameBuffer;

class SidePanel {
public:
    virtual ~SidePanel() = default;
    // The panel's pixels; its size stays the same while it is shown.
    virtual const FrameBuffer& surface() const = 0;
    // A press, a move while pressed and the release, in the surface's pixels.
    virtual void touchDown(int16_t x, int16_t y) = 0;
    virtual void touchMove(int16_t x, int16_t y) = 0;
    virtual void touchUp(int16_t x, int16_t y) = 0;
    // Once a frame while shown: brings the surface up to date; true when it changed.
    virtual bool refresh() = 0;
};

}  // namespace kit
