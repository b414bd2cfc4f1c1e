/*
 * Sizes the root container to the display at construction; later setDisplaySize() calls do not
 * resize it.
 */
#include "kit/Screen.h"

#include "kit/Application.h"

namespace kit {

Screen::Screen() { root_.setPosition(0, 0, Application::getDisplayWidth(), Application::getDisplayHeight()); }

}  // namespace kit
