#pragma once
// The window back end on SDL2 (Linux): a window whose picture is composed in
// memory (WindowPicture: the skin composed once, the display's changed areas
// copied in) and sent to the window's surface, only the areas drawn since the
// last frame; SDL's events as window events.
#include <string>

#include <SDL2/SDL_keycode.h>

#include "kit/hal/PictureBackend.h"

struct SDL_Window;
struct SDL_Surface;

namespace kit {

// The front end's name of an SDL key (digits of the main row and the
// keypad alike, Enter and keypad Enter alike); Other for keys it does not know.
WindowKey windowKeyOf(SDL_Keycode key);

class SDL2Backend : public PictureBackend {
public:
    SDL2Backend();
    ~SDL2Backend() override;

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

private:
    static constexpr int TEXT_SIZE = 32;
    void close();
    bool nextTextUnit(WindowEvent& out);
    // The picture as an SDL surface over its pixels (made anew when its size changes).
    bool wrapPicture();

    SDL_Window* window_ = nullptr;
    SDL_Surface* pictureSurface_ = nullptr;
    bool videoStarted_ = false;
    Unicode text_[TEXT_SIZE] = {};  // units of a typed text not yet handed over
    int textCount_ = 0;
    int textNext_ = 0;
};

}  // namespace kit
