/*
 * Shows the HAL's frame buffer in an SDL window, optionally inside a skin picture, and feeds mouse
 * and keyboard back as touches, keys and text. initialize loads the skin before it creates the
 * window, because the skin's opening decides the layout. In each frame, pollInput queues the
 * events and hands them to the recorder under the current tick, present uploads the changed areas
 * and redraws the window only when there is a reason, and waitForVSync sleeps to the frame's end.
 * Other methods ask present for work through flags and paths they leave set.
 */
#include "kit/hal/HALSDL2.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include <unistd.h>

#include "AreaFlasher.h"
#include "InputRecorder.h"
#include "PerfOverlay.h"
#include "kit/Unicode.h"
#include "ShotNames.h"
#include "WindowKeys.h"
#include "WindowLayout.h"

namespace kit {

// Owns the SDL objects, so replacing or deleting it releases everything. A fresh Impl is the state
// before initialize, with null pointers and nothing started.
struct HALSDL2::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* display = nullptr;
    SDL_Texture* skin = nullptr;
    WindowLayout layout;
    AreaFlasher flasher;
    PerfOverlay perf;
    bool perfShown = false;  // F6
    InputRecorder recorder;  // F4: the input as a replayable script
    // Chosen when a recording starts and used again when it stops, because the script itself names
    // the file in its replay command.
    std::string recordingPath;
    bool uploadAll = true;   // the display texture must be filled from the whole frame buffer
    bool redraw = true;      // the window must be drawn again though the display did not change
    int backlight = 100;     // the backlight the display texture is dimmed to
    bool mouseTouch = false; // the left button pressed inside the display
    // The performance counter value at which the current frame should end; 0 until the first wait.
    Uint64 nextVSync = 0;
    // These two flags record what initialize really started, so the destructor shuts down only
    // that.
    bool sdlStarted = false;
    bool imageStarted = false;

    ~Impl()
    {
        // Textures go before their renderer and the renderer before its window; the libraries are
        // shut down last.
        if (skin) SDL_DestroyTexture(skin);
        if (display) SDL_DestroyTexture(display);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (imageStarted) IMG_Quit();
        if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

std::string programName()
{
    char path[4096];
    // readlink adds no terminating zero, so one byte of the buffer is held back for it.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        return "kit";
    }
    path[n] = 0;
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The executable's path for a command line: the name alone when unknown.
std::string programPath()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        return programName();
    }
    path[n] = 0;
    return path;
}

// The skin picture as ARGB8888, or null when there is none (a picture that
// exists but cannot be read is reported).
SDL_Surface* loadSkinPicture(const std::string& path)
{
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        return nullptr;
    }
    // The 1 makes SDL_image close the file, whether or not the picture loads.
    SDL_Surface* loaded = IMG_Load_RW(file, 1);
    if (!loaded) {
        std::fprintf(stderr, "kit: cannot load the skin picture %s (%s); showing the bare display\n", path.c_str(),
                     IMG_GetError());
        return nullptr;
    }
    // Converted to one known format so that screenOpening can take the alpha from the top byte of
    // each 32-bit pixel.
    SDL_Surface* skin = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return skin;
}

// The skin's screen opening: its largest fully transparent rectangle.
Rect screenOpening(SDL_Surface* skin)
{
    std::vector<uint8_t> alpha(size_t(skin->w) * skin->h);
    SDL_LockSurface(skin);
    for (int y = 0; y < skin->h; ++y) {
        // pitch counts bytes and may exceed the width times four, so rows are found through a byte
        // pointer.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(skin->pixels) + y * skin->pitch);
        for (int x = 0; x < skin->w; ++x) {
            alpha[size_t(y) * skin->w + x] = uint8_t(row[x] >> 24);
        }
    }
    SDL_UnlockSurface(skin);
    return largestTransparentRect(alpha, skin->w, skin->h);
}

// Milliseconds of SDL's steady clock.
double steadyMs()
{
    return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

// The performance overlay over the window's top-left corner: a translucent
// box and white text, font pixels of two window pixels at zoom 1.
void drawPerfOverlay(SDL_Renderer* renderer, const PerfOverlay& perf, int scale)
{
    Rect rects[PerfOverlay::MAX_RECTS];
    // The first rectangle is the background box and the rest are pixels of the text, hence the two
    // separate fills below. scale is the number of output pixels per display pixel, so the overlay
    // grows with the zoom.
    const int n = perf.layout(4 * scale, 4 * scale, 2 * scale, rects, PerfOverlay::MAX_RECTS);
    SDL_Rect boxes[PerfOverlay::MAX_RECTS];
    for (int i = 0; i < n; ++i) boxes[i] = SDL_Rect{rects[i].x, rects[i].y, rects[i].width, rects[i].height};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 192);
    SDL_RenderFillRect(renderer, &boxes[0]);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    SDL_RenderFillRects(renderer, boxes + 1, n - 1);
}

// SDL's video drivers that open no window anyone can see.
bool showsNothing(const char* driver)
{
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// Whether the user chose the video driver through SDL_VIDEODRIVER.
bool videoDriverRequested()
{
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // An empty variable counts as not set.
    return requested && *requested;
}

} // namespace

HALSDL2::HALSDL2(int16_t width, int16_t height)
    : HAL(width, height), impl_(new Impl), title_(programName()), skinPath_(defaultResourceFolder() + "landscape.png")
{
    // A layout without a skin, so that displayPlacement and the zoom functions have one to work
    // with before initialize.
    impl_->layout = layoutWindow(width, height, 0, 0, Rect());
}

HALSDL2::~HALSDL2()
{
    if (impl_->recorder.isRecording()) {
        // Has to happen here, while impl_ with its recorder and path still exists.
        toggleRecording();  // a recording running at the end is saved
    }
}

// SDL's base path already ends in a separator and must be freed with SDL_free. When SDL gives
// none, the result is "resources/" relative to the working directory.
std::string HALSDL2::defaultResourceFolder()
{
    std::string folder;
    if (char* base = SDL_GetBasePath()) {
        folder = base;
        SDL_free(base);
    }
    return folder + "resources/";
}

bool HALSDL2::hasSkin() const { return impl_->layout.skin; }

Rect HALSDL2::displayPlacement() const { return impl_->layout.display; }

// Does nothing when the window already exists. On failure it fills error and leaves the object
// without a window, in which state present still serves frame saving.
bool HALSDL2::initialize(std::string& error)
{
    if (impl_->window) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return false;
    }
    // Without a window system SDL falls back to a driver that shows nothing;
    // a window there would run unseen and never end. Only a user who asked for
    // such a driver by name gets it.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && showsNothing(driver) && !videoDriverRequested()) {
        // sdlStarted is not set yet, so the destructor would not undo the start; it is undone
        // here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = std::string("no display available (SDL's \"") + driver + "\" video driver shows nothing)";
        return false;
    }
    impl_->sdlStarted = true;
    impl_->imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

    // The skin picture and its screen opening decide the window's size.
    SDL_Surface* skin = impl_->imageStarted ? loadSkinPicture(skinPath_) : nullptr;
    const int skinWidth = skin ? skin->w : 0;
    const int skinHeight = skin ? skin->h : 0;
    const Rect opening = skin ? screenOpening(skin) : Rect();
    impl_->layout = layoutWindow(getDisplayWidth(), getDisplayHeight(), skinWidth, skinHeight, opening);
    // The layout may turn down a skin that did load; the window then shows the bare display and
    // the picture is only freed.
    if (skin && !impl_->layout.skin) {
        std::fprintf(stderr, "kit: the skin picture %s is smaller than the display; showing the bare display\n",
                     skinPath_.c_str());
    }

    // Set before any texture is created, since SDL reads this hint at creation. Nearest scaling
    // keeps the display's pixels sharp when zoomed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    impl_->window = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     impl_->layout.width * zoom_, impl_->layout.height * zoom_,
                                     SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl_->window) {
        // Any renderer SDL offers is tried first, then the software one by name.
        impl_->renderer = SDL_CreateRenderer(impl_->window, -1, 0);
        if (!impl_->renderer) {
            impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (impl_->renderer) {
        impl_->display = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                           getDisplayWidth(), getDisplayHeight());
    }
    // One test for all three steps: without a window there is no renderer, and without a renderer
    // no texture. The message is built before the clean-up, which could change SDL's error text.
    if (!impl_->display) {
        error = std::string("cannot open a window (") + SDL_GetError() + ")";
        if (skin) SDL_FreeSurface(skin);
        // The old Impl's destructor destroys whatever was created and shuts SDL down; the bare
        // layout is then put back.
        impl_.reset(new Impl);
        impl_->layout = layoutWindow(getDisplayWidth(), getDisplayHeight(), 0, 0, Rect());
        return false;
    }
    SDL_SetTextureScaleMode(impl_->display, SDL_ScaleModeNearest);
    if (skin && impl_->layout.skin) {
        impl_->skin = SDL_CreateTextureFromSurface(impl_->renderer, skin);
        if (impl_->skin) {
            SDL_SetTextureScaleMode(impl_->skin, SDL_ScaleModeNearest);
            SDL_SetTextureBlendMode(impl_->skin, SDL_BLENDMODE_BLEND);
        }
    }
    // The texture holds its own copy of the picture, so the surface can go.
    if (skin) SDL_FreeSurface(skin);
    impl_->uploadAll = true;
    updateTitle();
    return true;
}

void HALSDL2::setTitle(const std::string& title)
{
    title_ = title;
    updateTitle();
}

// Builds the title from the current state, for example "demo [paused] [x2]  -  F1 help". Without a
// window it does nothing, and initialize calls it once the window exists, so a title set earlier
// is not lost.
void HALSDL2::updateTitle()
{
    if (!impl_->window) {
        return;
    }
    std::string text = title_;
    if (isPaused()) {
        text += " [paused]";
    }
    if (zoom_ > 1) {
        text += " [x" + std::to_string(zoom_) + "]";
    }
    text += showHelp_ ? std::string("  -  ") + windowHelpLine() : "  -  F1 help";
    SDL_SetWindowTitle(impl_->window, text.c_str());
}

void HALSDL2::setZoom(int zoom)
{
    zoom_ = std::clamp(zoom, 1, MAX_ZOOM);
    // Before initialize only the number is kept, and the window is then created at that zoom.
    applyZoom();
}

int HALSDL2::fittingZoom() const
{
    SDL_Rect usable{0, 0, 0, 0};
    // SDL reports a negative index on failure; the first screen is used then, as it is when no
    // window exists yet.
    const int displayIndex = impl_->window ? SDL_GetWindowDisplayIndex(impl_->window) : 0;
    if (SDL_GetDisplayUsableBounds(displayIndex < 0 ? 0 : displayIndex, &usable) != 0) {
        return 2; // the screen's size is unknown: x1 and x2 only
    }
    return largestFittingZoom(impl_->layout, usable.w, usable.h, MAX_ZOOM);
}

void HALSDL2::applyZoom()
{
    if (!impl_->window) {
        return;
    }
    SDL_SetWindowSize(impl_->window, impl_->layout.width * zoom_, impl_->layout.height * zoom_);
    impl_->redraw = true;
    updateTitle();
}

void HALSDL2::setFlashRedrawnAreas(bool on)
{
    flashing_ = on;
    // Old flashes are dropped and a redraw is forced, so boxes still on the window vanish when
    // flashing is switched off.
    impl_->flasher.clear();
    impl_->redraw = true;
}

// Starts a new series, replacing one still running; 0 or less stops saving. All files of a series
// share one time-stamped stem, and present saves one file per frame through saveFrameIfAsked.
void HALSDL2::saveNextFrames(int frames)
{
    framesLeftToSave_ = std::max(frames, 0);
    savedFrameNumber_ = 0;
    frameStem_ = timestampedName("frame", std::time(nullptr));
    if (framesLeftToSave_ > 0) {
        std::printf("saving the next %d frames as %s-NNNN.png\n", framesLeftToSave_, frameStem_.c_str());
        std::fflush(stdout);
    }
}

// Returns the path written, or an empty string on failure.
std::string HALSDL2::takeScreenshot()
{
    const std::string path = unusedPath(timestampedName("screenshot", std::time(nullptr)), ".png");
    std::string error;
    if (!saveScreenshot(path, error)) {
        std::fprintf(stderr, "kit: screenshot failed: %s\n", error.c_str());
        return "";
    }
    std::printf("screenshot: %s\n", path.c_str());
    std::fflush(stdout);
    return path;
}

// Starts a recording or ends and writes the running one. Nothing is written until the stop: the
// recorder holds the events in the meantime, and only the path is settled at the start.
void HALSDL2::toggleRecording()
{
    InputRecorder& recorder = impl_->recorder;
    std::string& path = impl_->recordingPath;
    if (!recorder.isRecording()) {
        path = unusedPath(timestampedName("recording", std::time(nullptr)), ".txt");
        recorder.start(tickCount(), replayCommandLine(programPath(), replayOptions(), path));
        std::printf("recording the input: %s (F4 stops)\n", path.c_str());
        std::fflush(stdout);
        return;
    }
    const std::string script = recorder.stop(tickCount());
    FILE* file = std::fopen(path.c_str(), "wb");
    const bool written = file && std::fwrite(script.data(), 1, script.size(), file) == script.size();
    // fclose runs even after a short write, so the file is closed either way, and its result
    // counts because buffered data may fail only at that point.
    if (!file || std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "kit: cannot write the recording %s\n", path.c_str());
        return;
    }
    std::printf("recording saved: %s\n", path.c_str());
    std::fflush(stdout);
}

bool HALSDL2::isRecording() const { return impl_->recorder.isRecording(); }

// Window actions are looked up first, and a key that has one never reaches the application. Key
// repeat is ignored except for Step, so holding that key moves on frame by frame while paused.
void HALSDL2::handleKey(int key, int modifiers, bool repeat)
{
    const WindowAction action = windowActionOf(SDL_Keycode(key), Uint16(modifiers));
    if (repeat && action != WindowAction::Step) {
        return;
    }
    switch (action) {
    case WindowAction::Help:
        showHelp_ = !showHelp_;
        if (showHelp_) {
            std::fputs(windowHelpText(), stdout);
            std::fflush(stdout);
        }
        updateTitle();
        return;
    case WindowAction::FlashAreas:
        setFlashRedrawnAreas(!flashing_);
        return;
    case WindowAction::Zoom:
        setZoom(nextZoom(zoom_, fittingZoom()));
        return;
    case WindowAction::Record:
        toggleRecording();
        return;
    case WindowAction::SaveFrames:
        saveNextFrames(framesPerSave_);
        return;
    case WindowAction::PerfOverlay:
        impl_->perfShown = !impl_->perfShown;
        impl_->perf.clear();
        impl_->redraw = true;
        return;
    case WindowAction::Pause:
        setPaused(!isPaused());
        updateTitle();
        return;
    case WindowAction::Step:
        if (isPaused()) {
            stepOnce();
        }
        return;
    case WindowAction::Screenshot:
        takeScreenshot();
        return;
    case WindowAction::WindowShot:
        // Only the path is noted here; present takes the picture once it has drawn the window, and
        // a set path makes it draw even when nothing changed.
        windowShotPath_ = unusedPath(timestampedName("window", std::time(nullptr)), ".png");
        return;
    case WindowAction::None:
        break;
    }
    const int code = applicationKeyCode(SDL_Keycode(key));
    // A negative code means that the application has no use for the key.
    if (code >= 0 && !repeat) {
        queueKey(uint8_t(code));
        impl_->recorder.key(tickCount(), uint8_t(code));
    }
}

// Empties SDL's event queue and returns false once the window is to close, which makes runFrame
// quit. Input is both queued and given to the recorder with the tick count at that moment, so a
// recording follows what the application is sent.
bool HALSDL2::pollInput()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                return false;
            }
            // Shown again, uncovered, resized: the window's picture must be drawn anew.
            impl_->redraw = true;
            break;
        case SDL_KEYDOWN: {
            // Editing keys go to typed text; a held Backspace repeats, a held
            // Enter or Escape acts once.
            EditKey edit;
            if (editKeyOf(e.key.keysym.sym, edit)) {
                // An ignored repeat still ends here, so a held Enter is not handed on to handleKey
                // as an ordinary key.
                if (e.key.repeat == 0 || edit == EditKey::Backspace) {
                    queueEditKey(edit);
                    impl_->recorder.editKey(tickCount(), edit);
                }
                break;
            }
            handleKey(e.key.keysym.sym, e.key.keysym.mod, e.key.repeat != 0);
            break;
        }
        case SDL_TEXTINPUT: {
            // UTF-8 never takes fewer bytes than the code units it decodes to, so a buffer of the
            // event's own size is enough.
            Unicode units[SDL_TEXTINPUTEVENT_TEXT_SIZE];
            const size_t n = unicode::fromUtf8(units, SDL_TEXTINPUTEVENT_TEXT_SIZE, e.text.text);
            for (size_t i = 0; i < n; ++i) {
                queueText(units[i]);
                impl_->recorder.text(tickCount(), units[i]);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                int16_t x, y;
                // A press on the skin around the display is ignored; mouseTouch then stays false,
                // and the motion and release that follow are ignored as well.
                if (windowToDisplay(impl_->layout, zoom_, e.button.x, e.button.y, x, y)) {
                    impl_->mouseTouch = true;
                    queueTouchDown(x, y);
                    impl_->recorder.touchDown(tickCount(), x, y);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (impl_->mouseTouch) {
                int16_t x, y;
                windowToDisplay(impl_->layout, zoom_, e.motion.x, e.motion.y, x, y); // clamped to the display
                queueTouchMove(x, y);
                impl_->recorder.touchMove(tickCount(), x, y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // The position is not checked, so a touch that began on the display also ends when the
            // button is released outside it.
            if (e.button.button == SDL_BUTTON_LEFT && impl_->mouseTouch) {
                impl_->mouseTouch = false;
                queueTouchUp();
                impl_->recorder.touchUp(tickCount());
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// Brings the display texture up to date, then redraws the window in layers: skin, display,
// flashes, performance overlay. Every way out passes saveFrameIfAsked once, so a series of saved
// frames also contains the frames in which nothing changed.
void HALSDL2::present(const InvalidatedRegion& drawn)
{
    Impl& w = *impl_;
    if (!w.renderer) {
        saveFrameIfAsked();
        return;
    }
    const FrameBuffer& fb = frameBuffer();
    const int pitch = fb.stride() * int(sizeof(uint16_t));
    if (w.uploadAll) {
        SDL_UpdateTexture(w.display, nullptr, fb.pixels(), pitch);
        w.uploadAll = false;
    } else {
        for (const Rect& r : drawn) {
            // Clipped to the frame buffer, as the rectangle is used to address pixels. The source
            // pointer is the area's first pixel while pitch stays that of a whole row, so SDL
            // steps over the rest of each row.
            const Rect area = r & fb.bounds();
            if (area.isEmpty()) continue;
            const SDL_Rect dst{area.x, area.y, area.width, area.height};
            SDL_UpdateTexture(w.display, &dst, fb.row(area.y) + area.x, pitch);
        }
    }

    // The backlight dims what the window shows (the texture's colours),
    // never the frame buffer: the light given off falls with the level, so
    // the gamma-encoded colours are scaled by the level to the power 1/2.2.
    if (getBacklight() != w.backlight) {
        w.backlight = getBacklight();
        // At level 50 this is 255 * 0.5^(1/2.2), about 186 rather than 128; levels 100 and 0 give
        // 255 and 0.
        const Uint8 light = Uint8(std::lround(255.0 * std::pow(w.backlight / 100.0, 1.0 / 2.2)));
        SDL_SetTextureColorMod(w.display, light, light, light);
        w.redraw = true;
    }

    // An unchanged frame leaves the window as it is; the performance
    // overlay shows new figures now and then.
    const double nowMs = steadyMs();
    if (w.perfShown) {
        w.perf.frame(nowMs, lastRenderMs(), drawn.area(), int32_t(fb.width()) * fb.height());
    }
    const bool perfDue = w.perfShown && (!drawn.isEmpty() || w.perf.refreshDue(nowMs));
    // Flashes left from earlier frames need drawing too, so that they can fade while the display
    // itself stands still.
    const bool overlay = flashing_ && (w.flasher.count() > 0 || !drawn.isEmpty());
    if (drawn.isEmpty() && !w.redraw && !overlay && !perfDue && windowShotPath_.empty()) {
        saveFrameIfAsked();
        return;
    }
    w.redraw = false;

    // Output pixels per window pixel (2 on high-density screens).
    int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
    SDL_GetWindowSize(w.window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(w.renderer, &outputWidth, &outputHeight);
    // With zoom 3 and an 800 pixel wide window whose output is 1600 wide, scale is 6. The inner
    // max avoids a division by zero, the outer one a scale of zero.
    const int scale = zoom_ * std::max(1, outputWidth / std::max(1, windowWidth));
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    if (w.skin) {
        const SDL_Rect all{0, 0, w.layout.width * scale, w.layout.height * scale};
        SDL_RenderCopy(w.renderer, w.skin, nullptr, &all);
    }
    const Rect& d = w.layout.display;
    const SDL_Rect displayRect{d.x * scale, d.y * scale, d.width * scale, d.height * scale};
    SDL_RenderCopy(w.renderer, w.display, nullptr, &displayRect);

    if (flashing_) {
        // Called only in frames that are drawn; the overlay test above keeps them coming while the
        // flasher still holds areas.
        w.flasher.nextFrame(drawn);
        SDL_SetRenderDrawBlendMode(w.renderer, SDL_BLENDMODE_BLEND);
        for (int i = 0; i < w.flasher.count(); ++i) {
            const Rect& r = w.flasher.area(i);
            // Areas are in display pixels, so the display's place in the layout is added before
            // scaling.
            const SDL_Rect box{(d.x + r.x) * scale, (d.y + r.y) * scale, r.width * scale, r.height * scale};
            SDL_SetRenderDrawColor(w.renderer, 255, 0, 255, Uint8(w.flasher.alpha(i) / 2));
            SDL_RenderFillRect(w.renderer, &box);
            SDL_SetRenderDrawColor(w.renderer, 255, 0, 255, w.flasher.alpha(i));
            SDL_RenderDrawRect(w.renderer, &box);
        }
    }
    if (w.perfShown) {
        drawPerfOverlay(w.renderer, w.perf, scale);
        w.perf.shown(nowMs);
    }
    if (!windowShotPath_.empty()) {
        // Must come before SDL_RenderPresent, after which the renderer's contents are no longer
        // defined.
        saveWindowShot();
    }
    SDL_RenderPresent(w.renderer);

    saveFrameIfAsked();
}

// Numbers start at 0001, so a request for 3 frames gives files ending in -0001 to -0003. The first
// failure ends the series, so the same error is not printed for each remaining frame.
void HALSDL2::saveFrameIfAsked()
{
    if (framesLeftToSave_ <= 0) {
        return;
    }
    char number[16];
    std::snprintf(number, sizeof number, "-%04d", ++savedFrameNumber_);
    const std::string path = frameStem_ + number + ".png";
    std::string error;
    if (!saveScreenshot(path, error)) {
        std::fprintf(stderr, "kit: saving frames stopped: %s\n", error.c_str());
        framesLeftToSave_ = 0;
    } else if (--framesLeftToSave_ == 0) {
        std::printf("saved %d frames: %s-0001.png .. %s\n", savedFrameNumber_, frameStem_.c_str(), path.c_str());
        std::fflush(stdout);
    }
}

void HALSDL2::saveWindowShot()
{
    const std::string path = windowShotPath_;
    // Cleared before anything can fail, so a failed shot is reported once and not tried again
    // every frame.
    windowShotPath_.clear();
    int width = 0, height = 0;
    // The output size, not the window size, so a high-density screen is saved at full resolution.
    SDL_GetRendererOutputSize(impl_->renderer, &width, &height);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        std::fprintf(stderr, "kit: window screenshot failed: %s\n", SDL_GetError());
        return;
    }
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0 ||
        IMG_SavePNG(shot, path.c_str()) != 0) {
        std::fprintf(stderr, "kit: window screenshot %s failed: %s\n", path.c_str(), SDL_GetError());
    } else {
        std::printf("window screenshot: %s\n", path.c_str());
        std::fflush(stdout);
    }
    SDL_FreeSurface(shot);
}

// Keeps a steady pace by moving a deadline one period at a time, so the error of one sleep is not
// carried into the next frame. With a period of 16 ms and a deadline of 100, arriving at 110 sets
// the next one to 116, while arriving at 120 is more than a period late and sets it to 136.
void HALSDL2::waitForVSync()
{
    Impl& w = *impl_;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // The frame time converted from milliseconds to ticks of the performance counter.
    const Uint64 period = Uint64(double(getVSyncInterval()) * double(frequency) / 1000.0);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (w.nextVSync == 0 || now > w.nextVSync + period) {
        // First frame, or far behind (a breakpoint, a slow frame): start afresh
        // rather than racing to catch up.
        w.nextVSync = now + period;
    } else {
        w.nextVSync += period;
    }
    // One sleep to the frame (rounded up to the millisecond), never a busy wait.
    const Uint32 leftMs = millisecondsUntil(SDL_GetPerformanceCounter(), w.nextVSync, frequency);
    if (leftMs > 0) {
        SDL_Delay(leftMs);
    }
}

} // namespace kit
