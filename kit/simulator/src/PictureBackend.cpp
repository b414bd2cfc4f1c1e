/*
 * Passes each drawing call straight on to picture_, which holds the window's content as a picture.
 * readWindow() has picture_ fill the caller's Picture and returns true each time, so its error
 * text is never set.
 */
#include "kit/hal/PictureBackend.h"

namespace kit {

void PictureBackend::updateDisplay(const FrameBuffer& fb, const Rect& area) { picture_.updateDisplay(fb, area); }

void PictureBackend::drawWindow(const Rect& display) { picture_.draw(display); }

void PictureBackend::drawWindowArea(const Rect& display, const Rect& area) { picture_.drawArea(display, area); }

void PictureBackend::drawSurface(const FrameBuffer& surface, const Rect& area) { picture_.drawSurface(surface, area); }

void PictureBackend::fillRect(const Rect& area, OverlayColor color) { picture_.fillRect(area, color); }

void PictureBackend::outlineRect(const Rect& area, OverlayColor color) { picture_.outlineRect(area, color); }

bool PictureBackend::readWindow(Picture& picture, std::string&)
{
    picture_.read(picture);
    return true;
}

}  // namespace kit
