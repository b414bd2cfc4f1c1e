#pragma once
// A window back end that shows a picture composed in memory (WindowPicture):
// the display's copy, the skin, the side panel and the overlays are drawn
// here, once for every such back end (SDL2, Win32). The platform opens the
// window and shows the picture (show()), sending only the areas drawn since
// the last show, picture().changes(), where it can.
#include <string>

#include "kit/hal/WindowBackend.h"
#include "kit/hal/WindowPicture.h"

namespace kit {

class PictureBackend : public WindowBackend {
public:
    void updateDisplay(const FrameBuffer& fb, const Rect& area) override;
    void drawWindow(const Rect& display) override;
    void drawWindowArea(const Rect& display, const Rect& area) override;
    void drawSurface(const FrameBuffer& surface, const Rect& area) override;
    void fillRect(const Rect& area, OverlayColor color) override;
    void outlineRect(const Rect& area, OverlayColor color) override;
    bool readWindow(Picture& picture, std::string& error) override;

    const WindowPicture& picture() const { return picture_; }

protected:
    WindowPicture picture_;
};

}  // namespace kit
