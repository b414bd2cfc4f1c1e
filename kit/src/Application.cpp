/*
 * Routes input, ticks and redraw requests to the current screen. A press picks the touched
 * drawable and its nearest ancestor that accepts drags; the later drag, gesture and release events
 * go to those two. Invalidated areas collect between frames, and render() draws those alone. The
 * drawables are referenced, not owned, so Container::unlink() and the Drawable destructor call
 * forgetDrawable() to clear the press, drag and timer entries.
 */
#include "kit/Application.h"

#include "kit/Graphics.h"

namespace kit {

namespace {
Application* g_instance = nullptr;
int16_t g_displayWidth = 1024;
int16_t g_displayHeight = 600;
}  // namespace

Application::Application() { g_instance = this; }

Application::~Application() {
    // A later Application may have taken the slot, and destroying this one must not clear it.
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() { return g_instance; }
int16_t Application::getDisplayWidth() { return g_displayWidth; }
int16_t Application::getDisplayHeight() { return g_displayHeight; }
void Application::setDisplaySize(int16_t width, int16_t height) {
    g_displayWidth = width;
    g_displayHeight = height;
}

// A drawable counts as inside itself, so forgetDrawable() covers d and its descendants with one
// test.
bool Application::isInside(const Drawable& d, const Drawable& ancestor) {
    for (const Drawable* p = &d; p; p = p->getParent()) {
        if (p == &ancestor) return true;
    }
    return false;
}

bool Application::isAttached(const Drawable& d) const {
    const Drawable* top = &d;
    while (top->getParent()) top = top->getParent();
    return isActiveRoot(*top);
}

bool Application::isActiveRoot(const Drawable& root) const {
    return currentScreen_ && &currentScreen_->getRootContainer() == &root;
}

// The press, drag and text targets are dropped without a cancel event, while timer registrations
// stay.
void Application::setCurrentScreen(Screen* screen) {
    currentScreen_ = screen;
    pressed_ = nullptr;
    dragTarget_ = nullptr;
    textInput_ = nullptr;
    invalidate();
}

void Application::forgetDrawable(const Drawable& d) {
    if (pressed_ && isInside(*pressed_, d)) pressed_ = nullptr;
    if (dragTarget_ && isInside(*dragTarget_, d)) dragTarget_ = nullptr;
    // The index advances only when nothing was removed, since unregistering moves the next entry
    // into slot i.
    for (int i = 0; i < timerCount_;) {
        if (isInside(*timerWidgets_[i], d)) unregisterTimerWidget(*timerWidgets_[i]);
        else ++i;
    }
}

void Application::handleClickEvent(const ClickEvent& event) {
    if (event.getType() == ClickEvent::PRESSED) {
        pressed_ = nullptr;
        dragTarget_ = nullptr;
        if (!currentScreen_) return;
        Container& root = currentScreen_->getRootContainer();
        Drawable* target =
            root.findTouchTarget(int16_t(event.getX() - root.getX()), int16_t(event.getY() - root.getY()));
        if (!target) return;
        pressed_ = target;
        // The search starts at the target itself, so one drawable can be both pressed and the drag
        // target.
        for (Drawable* d = target; d; d = d->getParent()) {
            if (d->acceptsDrag()) {
                dragTarget_ = d;
                break;
            }
        }
        const Rect abs = target->getAbsoluteRect();
        // Handlers get their own coordinates: a touch at (110, 70) on a target at (100, 50)
        // arrives as (10, 20).
        target->handleClickEvent(event.translated(-abs.x, -abs.y));
        return;
    }
    // Released or cancelled: to the drawable that got the press, if it is still shown.
    Drawable* target = pressed_;
    // Cleared before the dispatch, so the press is already over when the handler runs.
    pressed_ = nullptr;
    dragTarget_ = nullptr;
    if (target && isAttached(*target) && target->isShown()) {
        const Rect abs = target->getAbsoluteRect();
        target->handleClickEvent(event.translated(-abs.x, -abs.y));
    }
}

void Application::handleDragEvent(const DragEvent& event) {
    if (!dragTarget_ || !isAttached(*dragTarget_) || !dragTarget_->isShown()) return;
    // This happens once per press: with pressed_ null, later drags go straight to dragTarget_ and
    // the release reaches nobody. A drawable that is both pressed and dragged is not cancelled and
    // still gets its release.
    if (pressed_ && pressed_ != dragTarget_) {
        // The dragging drawable takes the touch over: the pressed one is cancelled.
        Drawable* cancelled = pressed_;
        pressed_ = nullptr;
        const Rect abs = cancelled->getAbsoluteRect();
        cancelled->handleClickEvent(
            ClickEvent(ClickEvent::CANCEL, int16_t(event.getNewX() - abs.x), int16_t(event.getNewY() - abs.y)));
        if (!dragTarget_) return;  // the cancel handler may have removed it
    }
    const Rect abs = dragTarget_->getAbsoluteRect();
    dragTarget_->handleDragEvent(event.translated(-abs.x, -abs.y));
}

void Application::handleGestureEvent(const GestureEvent& event) {
    if (!dragTarget_ || !isAttached(*dragTarget_) || !dragTarget_->isShown()) return;
    const Rect abs = dragTarget_->getAbsoluteRect();
    dragTarget_->handleGestureEvent(event.translated(-abs.x, -abs.y));
}

void Application::handleKeyEvent(uint8_t keyCode) {
    if (currentScreen_) currentScreen_->handleKeyEvent(keyCode);
}

void Application::handleTextInput(Unicode unit) {
    if (textInput_) textInput_->handleTextInput(unit);
}

void Application::handleEditKey(EditKey key) {
    if (textInput_) textInput_->handleEditKey(key);
}

void Application::handleTickEvent() {
    if (currentScreen_) currentScreen_->handleTickEvent();
    // A widget's tick may unregister itself or others; walk by index and
    // step back when the current entry left.
    for (int i = 0; i < timerCount_; ++i) {
        Drawable* w = timerWidgets_[i];
        w->handleTickEvent();
        // With A, B, C registered and B removing itself at index 1, C moves to index 1; i drops to
        // 0, the loop raises it to 1 again, and C still gets its tick.
        if (i < timerCount_ && timerWidgets_[i] != w) --i;
    }
}

// Registering twice keeps one entry and succeeds; a full table returns false and leaves the widget
// without ticks.
bool Application::registerTimerWidget(Drawable& d) {
    for (int i = 0; i < timerCount_; ++i) {
        if (timerWidgets_[i] == &d) return true;
    }
    if (timerCount_ == MAX_TIMER_WIDGETS) return false;
    timerWidgets_[timerCount_++] = &d;
    return true;
}

void Application::unregisterTimerWidget(const Drawable& d) {
    for (int i = 0; i < timerCount_; ++i) {
        if (timerWidgets_[i] == &d) {
            // Shifting, rather than swapping in the last entry, keeps the order that the step back
            // in handleTickEvent() relies on.
            for (int j = i + 1; j < timerCount_; ++j) timerWidgets_[j - 1] = timerWidgets_[j];
            --timerCount_;
            return;
        }
    }
}

void Application::clearAllTimerWidgets() { timerCount_ = 0; }

void Application::invalidate() { invalidateArea(Rect(0, 0, g_displayWidth, g_displayHeight)); }

void Application::invalidateArea(const Rect& area) {
    // An area wholly off the display becomes empty here, and add() ignores it.
    invalidated_.add(area & Rect(0, 0, g_displayWidth, g_displayHeight));
}

void Application::render(FrameBuffer& fb, InvalidatedRegion& drawn) {
    // The list is taken and cleared before drawing, so an area invalidated during drawing waits
    // for the next frame. The caller receives the drawn areas in display coordinates.
    drawn = invalidated_;
    invalidated_.clear();
    for (const Rect& r : drawn) {
        const Rect area = r & fb.bounds();
        if (area.isEmpty()) continue;
        if (!currentScreen_) {
            fb.fill(area, 0);
            continue;
        }
        const Container& root = currentScreen_->getRootContainer();
        // Black under what the screen does not cover with solid pixels.
        const Rect solid = root.isVisible() ? root.getSolidRect().translated(root.getX(), root.getY()) : Rect();
        Rect uncovered[4];
        const int n = subtractRect(area, solid, uncovered);
        for (int i = 0; i < n; ++i) fb.fill(uncovered[i], 0);
        if (!root.isVisible()) continue;
        // draw() expects the area in the root's own coordinates, while the Graphics below takes
        // its clip in frame buffer coordinates.
        const Rect local = area.translated(-root.getX(), -root.getY()) & Rect(0, 0, root.getWidth(), root.getHeight());
        if (local.isEmpty()) continue;
        Graphics g(fb, root.getX(), root.getY(), area);
        root.draw(g, local);
    }
}

}  // namespace kit
