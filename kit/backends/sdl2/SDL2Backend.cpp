#include "kit/hal/SDL2Backend.h"

#include <SDL2/SDL.h>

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
    // A variable that is set but empty counts as no choice.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested && *requested;
}

// Whether the environment names a window system to connect to.
bool windowSystemNamed()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

SDL_Rect sdlRect(const Rect& r) { return SDL_Rect{r.x, r.y, r.width, r.height}; }

}  // namespace

WindowKey windowKeyOf(SDL_Keycode key)
{
    // The ranges rely on consecutive codes on both sides: SDLK_KP_3 is 2 above SDLK_KP_1 and so
    // becomes Digit1 + 2. SDL places keypad 0 after keypad 9, which is why it has its own case in
    // the switch.
    if (key >= SDLK_0 && key <= SDLK_9) return WindowKey(int(WindowKey::Digit0) + int(key - SDLK_0));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return WindowKey(int(WindowKey::Digit1) + int(key - SDLK_KP_1));
    if (key >= SDLK_F1 && key <= SDLK_F12) return WindowKey(int(WindowKey::F1) + int(key - SDLK_F1));
    switch (key) {
    case SDLK_KP_0: return WindowKey::Digit0;
    case SDLK_PRINTSCREEN: return WindowKey::PrintScreen;
    case SDLK_BACKSPACE: return WindowKey::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return WindowKey::Enter;
    case SDLK_ESCAPE: return WindowKey::Escape;
    default: return WindowKey::Other;
    }
}

SDL2Backend::SDL2Backend() = default;

SDL2Backend::~SDL2Backend() { close(); }

// Each member is reset after its release, so a second call, such as the destructor's after a
// failed open(), does nothing. The surface and the window go before the video subsystem they
// depend on.
void SDL2Backend::close()
{
    if (pictureSurface_) SDL_FreeSurface(pictureSurface_);
    pictureSurface_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
}

bool SDL2Backend::open(int width, int height, const std::string& title, const Picture* skin, int displayWidth,
                       int displayHeight, std::string& error)
{
    // With no window system named there is nothing to open: said at once,
    // before SDL probes its drivers (whose Wayland probe would print a line
    // of its own about XDG_RUNTIME_DIR).
    if (!videoDriverRequested() && !windowSystemNamed()) {
        error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return false;
    }
    // Without a window system SDL falls back to a driver that shows nothing;
    // a window there would run unseen and never end. Only a user who asked for
    // such a driver by name gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && showsNothing(driver) && !videoDriverRequested()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = std::string("no display available (SDL's \"") + driver + "\" video driver shows nothing)";
        return false;
    }
    videoStarted_ = true;
    // Under X11 the window's surface comes straight from the window system
    // (shared memory), not through a renderer's texture: a frame that
    // changed a few small areas sends only those. Drivers without such a
    // surface keep SDL's texture.
    if (driver && std::strcmp(driver, "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    picture_.setUp(width, height, skin, displayWidth, displayHeight);
    if (!window_ || !SDL_GetWindowSurface(window_) || !wrapPicture()) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        close();
        return false;
    }
    return true;
}

bool SDL2Backend::wrapPicture()
{
    if (pictureSurface_) SDL_FreeSurface(pictureSurface_);
    // SDL neither copies nor owns these pixels: freeing the surface leaves them to picture_. Each
    // pixel is 32 bits with an unused top byte, and a row takes width * 4 bytes.
    pictureSurface_ =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture_.pixels()), picture_.width(),
                                           picture_.height(), 32, picture_.width() * 4, SDL_PIXELFORMAT_RGB888);
    return pictureSurface_ != nullptr;
}

void SDL2Backend::setTitle(const std::string& title)
{
    if (window_) SDL_SetWindowTitle(window_, title.c_str());
}

void SDL2Backend::resize(int width, int height)
{
    // The picture changes first, since its pixels and size are what wrapPicture() reads. Should
    // the wrap fail, pictureSurface_ is null and show() draws nothing.
    picture_.resize(width, height);
    wrapPicture();
    if (window_) SDL_SetWindowSize(window_, width, height);
}

bool SDL2Backend::usableScreenArea(int& width, int& height) const
{
    SDL_Rect usable{0, 0, 0, 0};
    // Without a window, or when SDL cannot tell the window's display, display 0 is measured. On
    // failure `width` and `height` stay as they were.
    const int displayIndex = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDisplayUsableBounds(displayIndex < 0 ? 0 : displayIndex, &usable) != 0) return false;
    width = usable.w;
    height = usable.h;
    return true;
}

bool SDL2Backend::windowPlacement(Rect& frame, Rect& usable) const
{
    if (!window_) return false;
    const int displayIndex = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(displayIndex < 0 ? 0 : displayIndex, &area) != 0) return false;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    // The window manager's title bar and borders (none without one).
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    frame = Rect(x - left, y - top, w + left + right, h + top + bottom);
    usable = Rect(area.x, area.y, area.w, area.h);
    return true;
}

void SDL2Backend::moveWindow(int x, int y)
{
    if (!window_) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) top = left = 0;
    SDL_SetWindowPosition(window_, x + left, y + top);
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
    // Waiting text goes out before SDL is asked for more, which keeps typed units ahead of later
    // events. A text of three units takes three calls: the first one reads the SDL event, the next
    // two are answered here.
    if (nextTextUnit(out)) return true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Starts afresh for each SDL event, so that nothing from a skipped one shows up in the
        // next.
        out = WindowEvent{};
        switch (e.type) {
        case SDL_QUIT: out.kind = WindowEvent::Close; return true;
        case SDL_WINDOWEVENT:
            // Every window event other than a close request is reported as Exposed, moves and
            // focus changes included.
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
            // A text that yields no unit produces no event; the break leaves only the switch, and
            // polling goes on.
            if (nextTextUnit(out)) return true;
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Buttons other than the left one are skipped in the same way.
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
        default: break;
        }
    }
    return false;
}

void SDL2Backend::show()
{
    const InvalidatedRegion& changes = picture_.changes();
    SDL_Surface* screen = window_ && pictureSurface_ ? SDL_GetWindowSurface(window_) : nullptr;
    // Returning here keeps the recorded changes, so they are still there for a later call when the
    // window has no surface now.
    if (!screen || changes.isEmpty()) return;
    if (screen->w != picture_.width() || screen->h != picture_.height()) {
        // The window system has not given the window its new size yet (or
        // gives it more pixels than asked for): the whole picture, scaled.
        SDL_BlitScaled(pictureSurface_, nullptr, screen, nullptr);
        SDL_UpdateWindowSurface(window_);
    } else {
        SDL_Rect areas[InvalidatedRegion::CAPACITY];
        int count = 0;
        for (const Rect& r : changes) {
            // SDL_BlitSurface writes the clipped rectangle back into `to`, so the update list
            // takes a fresh copy of `r`.
            SDL_Rect from = sdlRect(r), to = sdlRect(r);
            SDL_BlitSurface(pictureSurface_, &from, screen, &to);
            areas[count++] = sdlRect(r);
        }
        SDL_UpdateWindowSurfaceRects(window_, areas, count);
    }
    picture_.clearChanges();
}

uint64_t SDL2Backend::clockTicks() const { return SDL_GetPerformanceCounter(); }

uint64_t SDL2Backend::clockFrequency() const { return SDL_GetPerformanceFrequency(); }

void SDL2Backend::sleepMs(uint32_t ms) { SDL_Delay(ms); }

std::string SDL2Backend::programFolder() const
{
    std::string folder;
    // SDL allocates this string and the caller must free it. When SDL has no path, the result is
    // an empty string.
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return folder;
}

std::string SDL2Backend::programPath() const
{
    char path[4096];
    // readlink() adds no terminating zero; the byte held back leaves room for the one written
    // below. A path longer than 4095 bytes is cut.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "kit";
    path[n] = 0;
    return path;
}

}  // namespace kit
