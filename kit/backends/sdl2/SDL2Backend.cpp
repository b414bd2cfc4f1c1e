#include "kit/hal/SDL2Backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "kit/FrameBuffer.h"
#include "kit/PngFile.h"
#include "kit/Unicode.h"

namespace kit {

namespace {

// SDL's video drivers that open no window anyone can see.
bool showsNothing(const char* driver)
{
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Whether the user chose the video driver through SDL_VIDEODRIVER.
bool videoDriverRequested()
{
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested && *requested;
}

SDL_Rect sdlRect(const Rect& r) { return SDL_Rect{r.x, r.y, r.width, r.height}; }

} // namespace

WindowKey windowKeyOf(SDL_Keycode key)
{
    if (key >= SDLK_0 && key <= SDLK_9) return WindowKey(int(WindowKey::Digit0) + int(key - SDLK_0));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return WindowKey(int(WindowKey::Digit1) + int(key - SDLK_KP_1));
    if (key >= SDLK_F1 && key <= SDLK_F12) return WindowKey(int(WindowKey::F1) + int(key - SDLK_F1));
    switch (key) {
    case SDLK_KP_0:
        return WindowKey::Digit0;
    case SDLK_PRINTSCREEN:
        return WindowKey::PrintScreen;
    case SDLK_BACKSPACE:
        return WindowKey::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return WindowKey::Enter;
    case SDLK_ESCAPE:
        return WindowKey::Escape;
    default:
        return WindowKey::Other;
    }
}

SDL2Backend::SDL2Backend() = default;

SDL2Backend::~SDL2Backend() { close(); }

void SDL2Backend::close()
{
    if (skin_) SDL_DestroyTexture(skin_);
    if (display_) SDL_DestroyTexture(display_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    skin_ = display_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

bool SDL2Backend::open(int width, int height, const std::string& title, const Picture* skin, int displayWidth,
                       int displayHeight, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return false;
    }
    // Without a window system SDL falls back to a driver that shows nothing;
    // a window there would run unseen and never end. Only a user who asked for
    // such a driver by name gets it.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && showsNothing(driver) && !videoDriverRequested()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = std::string("no display available (SDL's \"") + driver + "\" video driver shows nothing)";
        return false;
    }
    videoStarted_ = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_) {
        display_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, displayWidth,
                                     displayHeight);
    }
    if (!display_) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        close();
        return false;
    }
    width_ = width;
    height_ = height;
    SDL_SetTextureScaleMode(display_, SDL_ScaleModeNearest);
    if (skin) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(skin->argb.data()), skin->width, skin->height, 32, skin->width * 4,
            SDL_PIXELFORMAT_ARGB8888);
        if (surface) {
            skin_ = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
        if (skin_) {
            SDL_SetTextureScaleMode(skin_, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(skin_, SDL_BLENDMODE_BLEND);
        }
    }
    return true;
}

void SDL2Backend::setTitle(const std::string& title)
{
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void SDL2Backend::resize(int width, int height)
{
    width_ = width;
    height_ = height;
    if (window_) SDL_SetWindowSize(window_, width, height);
}

bool SDL2Backend::usableScreenArea(int& width, int& height) const
{
    SDL_Rect usable{0, 0, 0, 0};
    const int displayIndex = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDisplayUsableBounds(displayIndex < 0 ? 0 : displayIndex, &usable) != 0) return false;
    width = usable.w;
    height = usable.h;
    return true;
}

int SDL2Backend::pixelDensity() const
{
    if (!window_ || !renderer_) return 1;
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    return std::max(1, outputWidth / std::max(1, windowWidth));
}

bool SDL2Backend::nextTextUnit(WindowEvent& out)
{
    if (textNext_ >= textCount_) return false;
    out = WindowEvent{};
    out.kind = WindowEvent::Text;
    out.unit = text_[textNext_++];
    return true;
}

bool SDL2Backend::pollEvent(WindowEvent& out)
{
    if (nextTextUnit(out)) return true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        out = WindowEvent{};
        switch (e.type) {
        case SDL_QUIT:
            out.kind = WindowEvent::Close;
            return true;
        case SDL_WINDOWEVENT:
            out.kind = e.window.event == SDL_WINDOWEVENT_CLOSE ? WindowEvent::Close : WindowEvent::Exposed;
            return true;
        case SDL_KEYDOWN:
            out.kind = WindowEvent::Key;
            out.key = windowKeyOf(e.key.keysym.sym);
            out.shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            out.repeat = e.key.repeat != 0;
            return true;
        case SDL_TEXTINPUT: {
            // One event per UTF-16 unit: the rest of the text waits here.
            textCount_ = int(unicode::fromUtf8(text_, TEXT_SIZE, e.text.text));
            textNext_ = 0;
            if (nextTextUnit(out)) return true;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            out.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::MouseDown : WindowEvent::MouseUp;
            out.x = e.button.x;
            out.y = e.button.y;
            return true;
        case SDL_MOUSEMOTION:
            out.kind = WindowEvent::MouseMove;
            out.x = e.motion.x;
            out.y = e.motion.y;
            return true;
        default:
            break;
        }
    }
    return false;
}

void SDL2Backend::updateDisplay(const FrameBuffer& fb, const Rect& area)
{
    if (!display_) return;
    const int pitch = fb.stride() * int(sizeof(uint16_t));
    const SDL_Rect dst = sdlRect(area);
    SDL_UpdateTexture(display_, &dst, fb.row(area.y) + area.x, pitch);
}

void SDL2Backend::drawWindow(const Rect& display)
{
    const int scale = pixelDensity();
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (skin_) {
        const SDL_Rect all{0, 0, width_ * scale, height_ * scale};
        SDL_RenderCopy(renderer_, skin_, nullptr, &all);
    }
    const SDL_Rect displayRect = sdlRect(display);
    SDL_RenderCopy(renderer_, display_, nullptr, &displayRect);
}

void SDL2Backend::fillRect(const Rect& area, OverlayColor color)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_Rect box = sdlRect(area);
    SDL_RenderFillRect(renderer_, &box);
}

void SDL2Backend::outlineRect(const Rect& area, OverlayColor color)
{
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_Rect box = sdlRect(area);
    SDL_RenderDrawRect(renderer_, &box);
}

bool SDL2Backend::readWindow(Picture& picture, std::string& error)
{
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    picture.width = width;
    picture.height = height;
    picture.argb.assign(size_t(width) * size_t(height), 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture.argb.data(), width * 4) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

void SDL2Backend::show() { SDL_RenderPresent(renderer_); }

uint64_t SDL2Backend::clockTicks() const { return SDL_GetPerformanceCounter(); }

uint64_t SDL2Backend::clockFrequency() const { return SDL_GetPerformanceFrequency(); }

void SDL2Backend::sleepMs(uint32_t ms) { SDL_Delay(ms); }

std::string SDL2Backend::programFolder() const
{
    std::string folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return folder;
}

std::string SDL2Backend::programPath() const
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "kit";
    path[n] = 0;
    return path;
}

} // namespace kit
