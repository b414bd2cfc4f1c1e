/*
 * Shows the application's frame buffer in a desktop window and turns the window's events into
 * touches, keys and text for the application. initialize chooses the skin, lays out the window and
 * opens it through the back end; then pollInput takes in events, present uploads and draws what
 * changed, and waitForVSync keeps the pace. Handlers mostly just set the redraw flag, and the next
 * present acts on it. Lengths come in three scales: layout pixels, window pixels (times the zoom)
 * and drawing pixels (times the zoom and the pixel density).
 */
#include "kit/hal/WindowHAL.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "kit/FileOpen.h"
#include "kit/PngFile.h"
#include "kit/ResourceFolder.h"
#include "kit/hal/AreaFlasher.h"
#include "kit/hal/InputRecorder.h"
#include "kit/hal/PerfOverlay.h"
#include "kit/hal/ShotNames.h"
#include "kit/hal/WindowLayout.h"

namespace kit {

// State that lasts from one call to the next. redraw and uploadAll are separate requests: one
// draws the window again, the other refills the back end's copy of the display.
struct WindowHAL::Impl {
    WindowLayout layout;
    AreaFlasher flasher;
    PerfOverlay perf;
    bool perfShown = false;  // F6
    InputRecorder recorder;  // F4: the input as a replayable script
    // Chosen when the recording starts, but written only when it stops.
    std::string recordingPath;
    bool uploadAll = true;    // the window's copy of the display must be filled from the whole frame buffer
    bool redraw = true;       // the window must be drawn again though the display did not change
    int backlight = 100;      // the backlight the window's display was last drawn with
    bool mouseTouch = false;  // the left button pressed inside the display
    // Clock tick at which the next frame is due; 0 until the first wait.
    uint64_t nextVSync = 0;
    bool panelOverlaid = false;  // the side panel lies over the window: no room beside it
    // screenRoom subtracts this size from the window's frame to learn how much the title bar and
    // borders take.
    int clientWidth = 0;         // the size last given to the back end, in window pixels
    int clientHeight = 0;
};

namespace {

// The file name of a path, '/' or '\' separated.
std::string baseName(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The skin's screen opening: its largest fully transparent rectangle.
Rect screenOpening(const Picture& skin)
{
    std::vector<uint8_t> alpha(skin.argb.size());
    // The top byte of an ARGB value is its alpha, the only part the search needs.
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = uint8_t(skin.argb[i] >> 24);
    return largestTransparentRect(alpha, skin.width, skin.height);
}

// The skin picture, or false when there is none (a picture that exists but
// cannot be read is reported).
bool loadSkinPicture(const std::string& path, Picture& skin)
{
    // The trial opening tells a missing picture, which is passed over in silence, from an
    // unreadable one, which is reported.
    std::FILE* probe = openFile(path, "rb");
    if (!probe) return false;
    std::fclose(probe);
    std::string error;
    if (!readPng(path, skin, error)) {
        std::fprintf(stderr, "kit: cannot load the skin picture %s (%s); showing the bare display\n", path.c_str(),
                     error.c_str());
        return false;
    }
    return true;
}

}  // namespace

WindowHAL::WindowHAL(int16_t width, int16_t height, std::unique_ptr<WindowBackend> backend)
    : HAL(width, height), backend_(std::move(backend)), impl_(new Impl)
{
    title_ = baseName(backend_->programPath());
    std::string extension = ".exe";
    // "demo.exe" becomes "demo". The length test keeps a name that is nothing but the extension,
    // which would leave an empty title.
    if (title_.size() > extension.size() &&
        title_.compare(title_.size() - extension.size(), extension.size(), extension) == 0) {
        title_.resize(title_.size() - extension.size());
    }
    // A layout for the bare display, so displayPlacement has an answer before the window is open.
    impl_->layout = layoutWindow(width, height, 0, 0, Rect());
}

WindowHAL::~WindowHAL()
{
    if (impl_->recorder.isRecording()) {
        toggleRecording();  // a recording running at the end is saved
    }
}

bool WindowHAL::hasSkin() const { return impl_->layout.skin; }

Rect WindowHAL::displayPlacement() const { return impl_->layout.display; }

double WindowHAL::nowMs() const
{
    // The lower bound of 1 avoids a division by zero if the clock reports no frequency.
    return double(backend_->clockTicks()) * 1000.0 / double(std::max<uint64_t>(backend_->clockFrequency(), 1));
}

// Opens the window, or returns true at once if it is open already. The order matters: the skin
// decides the layout, the layout the window's size, and only an open window can tell how much room
// its frame takes.
bool WindowHAL::initialize(std::string& error)
{
    if (backend_->isOpen()) {
        return true;
    }
    // The skin picture and its screen opening decide the window's size.
    std::string skinPath = skinPath_;
    std::string missing;  // told once the window is open
    // The resource folders are searched only when no skin path was set.
    if (skinPath.empty()) {
        std::vector<std::string> lookedIn;
        const std::string folder =
            findResourceFolder(backend_->programFolder(), resourceFolders_, "landscape.png", lookedIn);
        for (const std::string& f : lookedIn) missing += (missing.empty() ? "" : ", ") + f;
        if (!folder.empty()) {
            skinPath = folder + "landscape.png";
            // The folder was found, so there is nothing to report about the places searched.
            missing.clear();
        }
    }
    Picture skin;
    const bool skinLoaded = !skinPath.empty() && loadSkinPicture(skinPath, skin);
    const Rect opening = skinLoaded ? screenOpening(skin) : Rect();
    // Sizes of 0 ask for a layout without a skin. layoutWindow may also turn down a loaded skin,
    // which shows in layout.skin.
    impl_->layout = layoutWindow(getDisplayWidth(), getDisplayHeight(), skinLoaded ? skin.width : 0,
                                 skinLoaded ? skin.height : 0, opening);
    if (skinLoaded && !impl_->layout.skin) {
        std::fprintf(stderr, "kit: the skin picture %s is smaller than the display; showing the bare display\n",
                     skinPath.c_str());
    }
    const Picture* shownSkin = skinLoaded && impl_->layout.skin ? &skin : nullptr;
    impl_->clientWidth = windowWidth() * zoom_;
    impl_->clientHeight = windowHeight() * zoom_;
    if (!backend_->open(impl_->clientWidth, impl_->clientHeight, title_, shownSkin, getDisplayWidth(),
                        getDisplayHeight(), error)) {
        // Back to the bare layout, so hasSkin does not report a skin for a window that never
        // opened.
        impl_->layout = layoutWindow(getDisplayWidth(), getDisplayHeight(), 0, 0, Rect());
        return false;
    }
    if (!missing.empty()) {
        std::fprintf(stderr,
                     "%s: no resource folder with the skin picture landscape.png (looked in %s); "
                     "showing the bare display\n",
                     title_.c_str(), missing.c_str());
    }
    // The new window has no picture yet, so the first present must upload the whole frame buffer,
    // not just the areas drawn.
    impl_->uploadAll = true;
    impl_->redraw = true;
    // A zoom set before the window was open was only clamped to the allowed range, so it is
    // checked against the screen here.
    if (refuseUnfittingZoom("")) applyZoom();
    keepWindowOnScreen();
    updateTitle();
    return true;
}

void WindowHAL::setTitle(const std::string& title)
{
    title_ = title;
    updateTitle();
}

// Composes the title from the name and the current state, for example "demo [paused] [x2]  -  F1
// help". Whoever changes the pause, the zoom or the help has to call it again.
void WindowHAL::updateTitle()
{
    if (!backend_->isOpen()) {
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
    backend_->setTitle(text);
}

void WindowHAL::setZoom(int zoom)
{
    zoom_ = std::clamp(zoom, 1, MAX_ZOOM);
    // Lowers zoom_ if needed before applyZoom sizes the window with it.
    if (backend_->isOpen()) refuseUnfittingZoom("");
    applyZoom();
}

// Largest zoom at which the window, side panel included, fits the screen. The optional results
// receive the usable screen size for messages, not the room left inside the frame, and are 0 when
// the screen is unknown.
int WindowHAL::fittingZoom(int* usableWidth, int* usableHeight) const
{
    int width = 0, height = 0, usableW = 0, usableH = 0;
    const bool known = screenRoom(width, height, usableW, usableH);
    if (usableWidth) *usableWidth = usableW;
    if (usableHeight) *usableHeight = usableH;
    if (!known) return 2;                // the screen's size is unknown: x1 and x2 only
    WindowLayout shown = impl_->layout;  // with the side panel, if any
    shown.width = windowWidth();
    shown.height = windowHeight();
    return largestFittingZoom(shown, width, height, MAX_ZOOM);
}

// Gives two sizes: width and height are what the window's content may take, usableWidth and
// usableHeight the whole usable screen for messages. With 1920 usable pixels, a frame 816 wide and
// content 800 wide, the borders take 16 and the width is 1904.
bool WindowHAL::screenRoom(int& width, int& height, int& usableWidth, int& usableHeight) const
{
    Rect frame, usable;
    if (backend_->isOpen() && backend_->windowPlacement(frame, usable)) {
        // The frame's title bar and borders take their room at every zoom.
        width = usable.width - std::max(0, frame.width - impl_->clientWidth);
        height = usable.height - std::max(0, frame.height - impl_->clientHeight);
        usableWidth = usable.width;
        usableHeight = usable.height;
        return true;
    }
    // Without a window to measure, the whole usable area counts as room and nothing is taken off
    // for a frame.
    if (backend_->usableScreenArea(width, height)) {
        usableWidth = width;
        usableHeight = height;
        return true;
    }
    usableWidth = usableHeight = 0;
    return false;
}

// Lowers zoom_ to what fits and tells the user; true means that it was changed. It does not resize
// the window, so the caller must follow with applyZoom.
bool WindowHAL::refuseUnfittingZoom(const char* why)
{
    int width = 0, height = 0, usableW = 0, usableH = 0;
    if (!screenRoom(width, height, usableW, usableH)) return false;  // the screen is unknown: nothing to refuse
    // Overwrites width and height with the usable screen size, which is what the notice quotes.
    const int fitting = fittingZoom(&width, &height);
    if (zoom_ <= fitting) return false;
    showNotice("zoom x" + std::to_string(zoom_) + why + " does not fit the screen (" + std::to_string(width) + " x " +
               std::to_string(height) + "): x" + std::to_string(fitting));
    zoom_ = fitting;
    return true;
}

void WindowHAL::keepWindowOnScreen()
{
    Rect frame, usable;
    if (!backend_->isOpen() || !backend_->windowPlacement(frame, usable)) return;
    const Rect placed = keepOnScreen(frame, usable);
    // A window already in place is not moved.
    if (placed.x != frame.x || placed.y != frame.y) backend_->moveWindow(placed.x, placed.y);
}

// Brings the window in line with zoom_, the layout and the side panel. The client size must be
// stored along with each resize, or screenRoom would work out a wrong frame size.
void WindowHAL::applyZoom()
{
    if (!backend_->isOpen()) {
        return;
    }
    impl_->clientWidth = windowWidth() * zoom_;
    impl_->clientHeight = windowHeight() * zoom_;
    backend_->resize(impl_->clientWidth, impl_->clientHeight);
    // A larger window may now reach past the screen's edge, so its place is checked after the
    // resize.
    keepWindowOnScreen();
    impl_->redraw = true;
    updateTitle();
}

void WindowHAL::showNotice(const std::string& text)
{
    std::fprintf(stderr, "kit: %s\n", text.c_str());
    notice_.setText(text.c_str());
    // Shown for five seconds; present clears it at the first frame after that.
    noticeUntilMs_ = nowMs() + 5000;
    impl_->redraw = true;
}

// Text for the help overlay and the console, built anew each time because it quotes the current
// backlight level.
std::string WindowHAL::keyList() const
{
    std::string list = windowHelpText();
    list += programKeys_;
    // The window shows the light that the backlight gives off: gamma-encoded
    // colours scaled by the level to the power 1/2.2.
    const int level = getBacklight();
    // Level 50 gives 0.5 to the power 1/2.2, about 0.73, so the text says 73 %.
    const long shown = std::lround(100.0 * std::pow(std::clamp(level, 0, 100) / 100.0, 1.0 / 2.2));
    list += "  backlight   the display shows as the backlight lights it: level " + std::to_string(level) +
            " % dims it to about " + std::to_string(shown) + " %\n";
    return list;
}

int WindowHAL::windowWidth() const
{
    // In layout pixels, before the zoom. A panel lying over the display adds no width.
    return impl_->layout.width + (sidePanel_ && !impl_->panelOverlaid ? sidePanel_->surface().width() : 0);
}

int WindowHAL::windowHeight() const
{
    // A panel taller than the display or skin makes the whole window taller.
    return std::max<int>(impl_->layout.height, sidePanel_ ? sidePanel_->surface().height() : 0);
}

// Where the panel lies in window pixels, the scale of the mouse events; empty without a panel.
// drawWholeWindow applies the pixel density itself.
Rect WindowHAL::panelPlacement() const
{
    if (!sidePanel_) return Rect();
    const FrameBuffer& s = sidePanel_->surface();
    // An overlaid panel is aligned with the right edge: a layout 480 wide and a panel 200 wide
    // give x 280. A panel wider than the layout starts at 0.
    const int x = impl_->panelOverlaid ? std::max(0, impl_->layout.width - s.width()) : impl_->layout.width;
    return Rect(int16_t(x * zoom_), 0, int16_t(s.width() * zoom_), int16_t(s.height() * zoom_));
}

bool WindowHAL::isSidePanelOverlaid() const { return sidePanel_ && impl_->panelOverlaid; }

void WindowHAL::setSidePanel(SidePanel* panel)
{
    if (panel == sidePanel_) return;
    // A touch still held on the old panel is ended first, so that panel does not keep waiting for
    // a release.
    if (sidePanel_ && panelTouch_) sidePanel_->touchUp(0, 0);
    panelTouch_ = false;
    sidePanel_ = panel;
    // Must be reset before the measurement below, because windowWidth leaves out an overlaid
    // panel.
    impl_->panelOverlaid = false;
    int width = 0, height = 0, usableW = 0, usableH = 0;
    // windowWidth is unscaled, so this asks whether display and panel fit side by side at zoom 1.
    if (backend_->isOpen() && sidePanel_ && screenRoom(width, height, usableW, usableH) && windowWidth() > width) {
        // No room beside the display even at x1: the panel lies over the
        // window's right side (F7 again takes it away).
        impl_->panelOverlaid = true;
        showNotice("the screen (" + std::to_string(usableW) + " x " + std::to_string(usableH) +
                   ") has no room beside the display: the panel lies over it");
    }
    if (backend_->isOpen() && sidePanel_) refuseUnfittingZoom(" with the side panel");
    applyZoom();
}

void WindowHAL::setFlashRedrawnAreas(bool on)
{
    flashing_ = on;
    // Areas still fading from an earlier run are dropped, so switching on starts with none.
    impl_->flasher.clear();
    impl_->redraw = true;
}

// Starts a new series of frame pictures under a fresh name, replacing a series still running.
// present does the saving; 0 or less ends it.
void WindowHAL::saveNextFrames(int frames)
{
    framesLeftToSave_ = std::max(frames, 0);
    savedFrameNumber_ = 0;
    frameStem_ = timestampedName("frame", std::time(nullptr));
    if (framesLeftToSave_ > 0) {
        std::printf("saving the next %d frames as %s-NNNN.png\n", framesLeftToSave_, frameStem_.c_str());
        std::fflush(stdout);
    }
}

// Saves the frame buffer alone, without skin, zoom or backlight. Returns the path, or an empty
// string on failure.
std::string WindowHAL::takeScreenshot()
{
    const std::string path = unusedPath(timestampedName("screenshot", std::time(nullptr)), ".png");
    std::string error;
    if (!saveScreenshot(frameBuffer(), path, error)) {
        std::fprintf(stderr, "kit: screenshot failed: %s\n", error.c_str());
        return "";
    }
    std::printf("screenshot: %s\n", path.c_str());
    std::fflush(stdout);
    return path;
}

// The first call starts a recording of the input, the next one stops it and writes the script. The
// destructor uses this too, so a running recording is not lost at the end.
void WindowHAL::toggleRecording()
{
    InputRecorder& recorder = impl_->recorder;
    std::string& path = impl_->recordingPath;
    if (!recorder.isRecording()) {
        path = unusedPath(timestampedName("recording", std::time(nullptr)), ".txt");
        // The script gets the command line for its own replay, and its starting tick is the one
        // from which the recording runs.
        recorder.start(tickCount(), replayCommandLine(backend_->programPath(), replayOptions(), path));
        std::printf("recording the input: %s (F4 stops)\n", path.c_str());
        std::fflush(stdout);
        return;
    }
    const std::string script = recorder.stop(tickCount());
    if (!writeWholeFile(path, script)) {
        std::fprintf(stderr, "kit: cannot write the recording %s\n", path.c_str());
        return;
    }
    std::printf("recording saved: %s\n", path.c_str());
    std::fflush(stdout);
}

bool WindowHAL::isRecording() const { return impl_->recorder.isRecording(); }

// Offers a key in turn to text editing, the window's own actions, the application's key codes and
// at last the program's handler. The first that takes it ends the search, so the order decides who
// wins a shared key.
void WindowHAL::handleKey(const WindowEvent& e)
{
    // Editing keys go to typed text; a held Backspace repeats, a held Enter
    // or Escape acts once.
    EditKey edit;
    if (editKeyOf(e.key, edit)) {
        if (!e.repeat || edit == EditKey::Backspace) {
            queueEditKey(edit);
            impl_->recorder.editKey(tickCount(), edit);
        }
        return;
    }
    const WindowAction action = windowActionOf(e.key, e.shift);
    // Of the window's actions only Step repeats, so holding its key runs on frame by frame.
    // Repeats of other keys end here and do not reach the application or the handler either.
    if (e.repeat && action != WindowAction::Step) {
        return;
    }
    switch (action) {
    case WindowAction::Help:
        showHelp_ = !showHelp_;
        if (showHelp_) {
            const std::string list = keyList();
            help_.setText(list.c_str());
            std::fputs(list.c_str(), stdout);
            std::fflush(stdout);
        } else {
            help_.clear();
        }
        impl_->redraw = true;
        updateTitle();
        return;
    case WindowAction::FlashAreas: setFlashRedrawnAreas(!flashing_); return;
    case WindowAction::Zoom: {
        int width = 0, height = 0;
        // Also fetches the screen size for the notice. On a screen of unknown size the answer is
        // 2, so the key still switches.
        const int fitting = fittingZoom(&width, &height);
        if (fitting == 1 && zoom_ == 1) {
            // Say so rather than doing nothing.
            showNotice("zoom x2 does not fit the screen (" + std::to_string(width) + " x " + std::to_string(height) +
                       "): x1");
            return;
        }
        setZoom(nextZoom(zoom_, fitting));
        return;
    }
    case WindowAction::Record: toggleRecording(); return;
    case WindowAction::RecordVideo:
        // Without a video toggle the key falls back to saving single frames.
        if (videoToggle_) {
            videoToggle_();
        } else {
            saveNextFrames(framesPerSave_);
        }
        return;
    case WindowAction::SaveFrames: saveNextFrames(framesPerSave_); return;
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
        // Stepping has a meaning only while paused; otherwise the key is used up without effect.
        if (isPaused()) {
            stepOnce();
        }
        return;
    case WindowAction::Screenshot: takeScreenshot(); return;
    case WindowAction::WindowShot:
        // Only notes the path. The next present sees it, draws even an unchanged window and saves
        // the picture.
        windowShotPath_ = unusedPath(timestampedName("window", std::time(nullptr)), ".png");
        return;
    case WindowAction::None: break;
    }
    const int code = applicationKeyCode(e.key);
    if (code >= 0) {
        queueKey(uint8_t(code));
        impl_->recorder.key(tickCount(), uint8_t(code));
        return;
    }
    // A true result from the handler means that it used the key, and the window is drawn again to
    // show any effect.
    if (keyHandler_ && e.key != WindowKey::Other && keyHandler_(e.key, e.shift)) {
        impl_->redraw = true;
    }
}

// Handles the waiting events and returns false as soon as the window is asked to close; events
// behind that one stay unread. What goes to the application is also passed to the input recorder
// with the current tick.
bool WindowHAL::pollInput()
{
    WindowEvent e;
    while (backend_->pollEvent(e)) {
        switch (e.kind) {
        case WindowEvent::Close: return false;
        case WindowEvent::Exposed:
            // Shown again, uncovered, resized: the window's picture must be drawn anew.
            impl_->redraw = true;
            break;
        case WindowEvent::Key: handleKey(e); break;
        case WindowEvent::Text:
            queueText(e.unit);
            impl_->recorder.text(tickCount(), e.unit);
            break;
        case WindowEvent::MouseDown: {
            int16_t x, y;
            const Rect panel = panelPlacement();
            // The panel is tested before the display, because an overlaid panel covers part of it
            // and must get the press.
            if (!panel.isEmpty() && e.x >= panel.x && e.x < panel.x + panel.width && e.y < panel.height) {
                panelTouch_ = true;
                // From window pixels to panel pixels: at zoom 2 with the panel at x 640, a press
                // at 700 lands at 30.
                sidePanel_->touchDown(int16_t((e.x - panel.x) / zoom_), int16_t(e.y / zoom_));
                break;
            }
            // A press outside the display starts no touch, so the moves and the release that
            // follow are ignored as well.
            if (windowToDisplay(impl_->layout, zoom_, e.x, e.y, x, y)) {
                impl_->mouseTouch = true;
                queueTouchDown(x, y);
                impl_->recorder.touchDown(tickCount(), x, y);
            }
            break;
        }
        case WindowEvent::MouseMove:
            // The touch stays with the panel where it began, even when the pointer leaves it; the
            // position may then lie outside the panel.
            if (panelTouch_) {
                sidePanel_->touchMove(int16_t((e.x - panelPlacement().x) / zoom_), int16_t(e.y / zoom_));
            } else if (impl_->mouseTouch) {
                int16_t x, y;
                windowToDisplay(impl_->layout, zoom_, e.x, e.y, x, y);  // clamped to the display
                queueTouchMove(x, y);
                impl_->recorder.touchMove(tickCount(), x, y);
            }
            break;
        case WindowEvent::MouseUp:
            if (panelTouch_) {
                panelTouch_ = false;
                sidePanel_->touchUp(int16_t((e.x - panelPlacement().x) / zoom_), int16_t(e.y / zoom_));
            } else if (impl_->mouseTouch) {
                impl_->mouseTouch = false;
                queueTouchUp();
                impl_->recorder.touchUp(tickCount());
            }
            break;
        }
    }
    return true;
}

// Brings the window up to date with the areas just drawn, at the least cost: nothing, the changed
// areas only, or the whole window. Each way through it ends with saveFrameIfAsked, so a series of
// saved frames also counts unchanged ones.
void WindowHAL::present(const InvalidatedRegion& drawn)
{
    Impl& w = *impl_;
    if (!backend_->isOpen()) {
        saveFrameIfAsked();
        return;
    }
    const FrameBuffer& fb = frameBuffer();
    if (w.uploadAll) {
        // One upload of everything covers the drawn areas too.
        backend_->updateDisplay(fb, fb.bounds());
        w.uploadAll = false;
    } else {
        for (const Rect& r : drawn) {
            // Clipped, so the back end is not asked for pixels outside the frame buffer.
            const Rect area = r & fb.bounds();
            if (!area.isEmpty()) backend_->updateDisplay(fb, area);
        }
    }

    // An unchanged frame leaves the window as it is; the performance
    // overlay shows new figures now and then.
    const double now = nowMs();
    if (w.perfShown) {
        w.perf.frame(now, lastRenderMs(), drawn.area(), int32_t(fb.width()) * fb.height());
    }
    // A changed level alters every pixel shown though nothing was drawn, so the whole window is
    // due.
    if (getBacklight() != w.backlight) {
        w.backlight = getBacklight();
        w.redraw = true;
    }
    const bool perfDue = w.perfShown && (!drawn.isEmpty() || w.perf.refreshDue(now));
    if (!notice_.isEmpty() && now >= noticeUntilMs_) {
        notice_.clear();
        w.redraw = true;
    }
    // Text and a panel over the window stay on top of the display's changes.
    const bool textShown = !help_.isEmpty() || !notice_.isEmpty() || isSidePanelOverlaid();
    // Drawing only the changed areas would paint over the text or the panel.
    if (textShown && !drawn.isEmpty()) w.redraw = true;
    if (sidePanel_ && sidePanel_->refresh()) w.redraw = true;
    // Holds on while areas are still fading, so flashes die away even when nothing new is drawn.
    const bool overlay = flashing_ && (w.flasher.count() > 0 || !drawn.isEmpty());
    // A waiting window shot also prevents the early return, as it needs a freshly drawn picture.
    if (drawn.isEmpty() && !w.redraw && !overlay && !perfDue && windowShotPath_.empty()) {
        saveFrameIfAsked();
        return;
    }
    // Only the display changed: only its changed areas are drawn again (the
    // side panel and the rest of the picture stay as they are). Anything
    // else draws the whole window.
    const bool wholeWindow = w.redraw || overlay || perfDue;
    w.redraw = false;

    // Drawing uses the window's real pixels: zoom 2 at a density of 2 makes 4 of them for each
    // display pixel.
    const int scale = zoom_ * std::max(1, backend_->pixelDensity());
    const Rect& d = w.layout.display;
    const Rect shown(int16_t(d.x * scale), int16_t(d.y * scale), int16_t(d.width * scale), int16_t(d.height * scale));
    // The backlight dims the display as the window shows it, never the frame
    // buffer: the light given off falls with the level, so the gamma-encoded
    // colours are scaled by the level to the power 1/2.2 (black laid over
    // them at the rest).
    const double light = std::pow(w.backlight / 100.0, 1.0 / 2.2);
    // At level 50 the light is about 0.73, so black is laid on with an alpha of 69. At level 100
    // the alpha is 0 and the fill is left out.
    const OverlayColor dimming{0, 0, 0, uint8_t(std::lround(255.0 * (1.0 - light)))};
    if (!wholeWindow) {
        for (const Rect& r : drawn) {
            const Rect area = r & fb.bounds();
            if (area.isEmpty()) continue;
            const Rect box(int16_t(shown.x + area.x * scale), int16_t(shown.y + area.y * scale),
                           int16_t(area.width * scale), int16_t(area.height * scale));
            backend_->drawWindowArea(shown, box);
            // The area was just drawn at full brightness, so it is dimmed again, and only there; a
            // second layer elsewhere would darken the picture further.
            if (w.backlight < 100) backend_->fillRect(box, dimming);
        }
    } else {
        drawWholeWindow(drawn, shown, scale, dimming, now);
    }
    if (!windowShotPath_.empty()) {
        // Read after all drawing, overlays included, but before show hands the picture on.
        saveWindowShot();
    }
    backend_->show();

    saveFrameIfAsked();
}

// Draws the window from back to front: display and skin, backlight, side panel, flashes,
// performance figures, help and notice. The order decides what covers what; the panel comes after
// the dimming and so keeps its brightness.
void WindowHAL::drawWholeWindow(const InvalidatedRegion& drawn, const Rect& shown, int scale, OverlayColor dimming,
                                double now)
{
    Impl& w = *impl_;
    const Rect& d = w.layout.display;
    backend_->drawWindow(shown);
    if (w.backlight < 100) backend_->fillRect(shown, dimming);
    if (sidePanel_) {
        const Rect p = panelPlacement();
        const int density = std::max(1, backend_->pixelDensity());
        // panelPlacement already contains the zoom, so only the density is applied here.
        backend_->drawSurface(sidePanel_->surface(), Rect(int16_t(p.x * density), int16_t(p.y * density),
                                                          int16_t(p.width * density), int16_t(p.height * density)));
    }
    if (flashing_) {
        // Moves the fading on by one step and takes in the new areas, so it should run once per
        // frame drawn.
        w.flasher.nextFrame(drawn);
        for (int i = 0; i < w.flasher.count(); ++i) {
            const Rect& r = w.flasher.area(i);
            const Rect box(int16_t((d.x + r.x) * scale), int16_t((d.y + r.y) * scale), int16_t(r.width * scale),
                           int16_t(r.height * scale));
            // The filling has half the outline's strength, so the redrawn content stays visible
            // beneath it.
            backend_->fillRect(box, OverlayColor{255, 0, 255, uint8_t(w.flasher.alpha(i) / 2)});
            backend_->outlineRect(box, OverlayColor{255, 0, 255, w.flasher.alpha(i)});
        }
    }
    if (w.perfShown) {
        // A translucent box and white text, font pixels of two window pixels at zoom 1.
        Rect rects[PerfOverlay::MAX_RECTS];
        const int n = w.perf.layout(4 * scale, 4 * scale, 2 * scale, rects, PerfOverlay::MAX_RECTS);
        // The first rectangle is the background box and the others are the text's pixels, so the
        // box has to be filled first.
        if (n > 0) backend_->fillRect(rects[0], OverlayColor{0, 0, 0, 192});
        for (int i = 1; i < n; ++i) backend_->fillRect(rects[i], OverlayColor{255, 255, 255, 255});
        w.perf.shown(now);
    }
    // The key list at the window's left, below the performance overlay; a
    // notice at the foot of the display. Font pixels of two window pixels at zoom 1.
    const int font = 2 * scale;
    help_.draw(*backend_, 8 * scale, (d.y + 40) * scale, font, OverlayColor{0, 0, 0, 216},
               OverlayColor{255, 255, 255, 255});
    if (!notice_.isEmpty()) {
        const Rect box = notice_.box(0, 0, font);
        // Centred on the display: at x 0, 320 wide, scale 2 and a box of 200, x is 320 - 100 =
        // 220. The lower bound keeps a wide box from starting left of the window.
        const int x = std::max(0, (d.x + d.width / 2) * scale - box.width / 2);
        const int y = std::max(0, (d.y + d.height - 16) * scale - box.height);
        notice_.draw(*backend_, x, y, font, OverlayColor{120, 0, 0, 224}, OverlayColor{255, 255, 255, 255});
    }
}

// Saves one frame of a running series and does nothing otherwise.
void WindowHAL::saveFrameIfAsked()
{
    if (framesLeftToSave_ <= 0) {
        return;
    }
    char number[16];
    // Counted up first, so the series starts at 0001. Numbers beyond 9999 just grow longer and
    // still fit the buffer.
    std::snprintf(number, sizeof number, "-%04d", ++savedFrameNumber_);
    const std::string path = frameStem_ + number + ".png";
    std::string error;
    if (!saveScreenshot(frameBuffer(), path, error)) {
        std::fprintf(stderr, "kit: saving frames stopped: %s\n", error.c_str());
        // One failure ends the series, so the same message does not come again with each frame.
        framesLeftToSave_ = 0;
    } else if (--framesLeftToSave_ == 0) {
        std::printf("saved %d frames: %s-0001.png .. %s\n", savedFrameNumber_, frameStem_.c_str(), path.c_str());
        std::fflush(stdout);
    }
}

void WindowHAL::saveWindowShot()
{
    const std::string path = windowShotPath_;
    // Cleared before the attempt, so a failure is not repeated on each frame and present can skip
    // unchanged frames again.
    windowShotPath_.clear();
    Picture shot;
    std::string error;
    if (!backend_->readWindow(shot, error) || !writePng(path, shot, error)) {
        std::fprintf(stderr, "kit: window screenshot %s failed: %s\n", path.c_str(), error.c_str());
        return;
    }
    std::printf("window screenshot: %s\n", path.c_str());
    std::fflush(stdout);
}

// Sleeps until the next frame is due, unless the back end keeps the pace itself.
void WindowHAL::waitForVSync()
{
    if (backend_->pacesItself()) {
        return;
    }
    Impl& w = *impl_;
    const uint64_t frequency = backend_->clockFrequency();
    // The interval is in milliseconds: 16 ms on a clock of 1,000,000 ticks a second makes 16000
    // ticks.
    const uint64_t period = uint64_t(double(getVSyncInterval()) * double(frequency) / 1000.0);
    const uint64_t now = backend_->clockTicks();
    if (w.nextVSync == 0 || now > w.nextVSync + period) {
        // First frame, or far behind (a breakpoint, a slow frame): start afresh
        // rather than racing to catch up.
        w.nextVSync = now + period;
    } else {
        // Counted from the last due time and not from now, so a slightly late frame does not shift
        // the later ones. With a period of 16, due at 100 and now at 105, the next is due at 116,
        // after a wait of 11.
        w.nextVSync += period;
    }
    // One sleep to the frame (rounded up to the millisecond), never a busy wait.
    const uint32_t leftMs = millisecondsUntil(backend_->clockTicks(), w.nextVSync, frequency);
    if (leftMs > 0) {
        backend_->sleepMs(leftMs);
    }
}

}  // namespace kit
