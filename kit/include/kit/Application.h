#pragma once
// The running application: the active screen, the routing of input events to
// the drawables, the timer widgets, and the area to redraw in the next frame.
// One instance at a time; getInstance() reaches it from anywhere in the kit.
#include <cstdint>

#include "kit/Events.h"
#include "kit/FrameBuffer.h"
#include "kit/InvalidatedRegion.h"
#include "kit/Screen.h"
#include "kit/TextInput.h"

namespace kit {

class Application {
public:
    static constexpr int MAX_TIMER_WIDGETS = 32;

    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* getInstance();

    // The display size, which the root container of every screen takes.
    static int16_t getDisplayWidth();
    static int16_t getDisplayHeight();
    static void setDisplaySize(int16_t width, int16_t height);

    // Events from the HAL, in absolute display coordinates.
    // A press goes to the topmost visible, touchable drawable under it; that
    // drawable gets the release, or a cancel when a dragging drawable takes the touch over.
    virtual void handleClickEvent(const ClickEvent& event);
    virtual void handleDragEvent(const DragEvent& event);
    virtual void handleGestureEvent(const GestureEvent& event);
    virtual void handleKeyEvent(uint8_t keyCode);
    // Typing on a physical keyboard: to the text input listener, if one is set.
    virtual void handleTextInput(Unicode unit);
    virtual void handleEditKey(EditKey key);
    // Once per frame. The base part ticks the active screen and every timer widget.
    virtual void handleTickEvent();
    // Between frames: performs a requested screen change, if any (see MVPApplication).
    virtual void handlePendingScreenTransition() {}
    // Called before the first frame when no screen exists and none is
    // requested: an application requests its first screen here.
    virtual void changeToStartScreen() {}

    // Drawables that want handleTickEvent() every frame. The list is cleared
    // at each screen change. Registering twice has no effect.
    bool registerTimerWidget(Drawable& d);
    void unregisterTimerWidget(const Drawable& d);
    void clearAllTimerWidgets();
    int timerWidgetCount() const { return timerCount_; }

    Screen* getCurrentScreen() const { return currentScreen_; }

    // The one listener that takes typed text (null: typing goes nowhere). An
    // input field sets itself while it is shown and clears itself (only when
    // it is still the listener) when it hides or goes; a screen change clears it.
    void setTextInputListener(TextInputListener* listener) { textInput_ = listener; }
    void releaseTextInput(const TextInputListener& listener) {
        if (textInput_ == &listener) textInput_ = nullptr;
    }
    TextInputListener* getTextInputListener() const { return textInput_; }

    // Redraw areas, absolute.
    void invalidate();
    void invalidateArea(const Rect& area);
    const InvalidatedRegion& getInvalidatedRegion() const { return invalidated_; }
    // True when `root` is the root container of the active screen.
    bool isActiveRoot(const Drawable& root) const;

    // Draws the invalidated areas into `fb` (cleared first, then the screen
    // back to front), and empties the invalidated region into `drawn`.
    void render(FrameBuffer& fb, InvalidatedRegion& drawn);

    // Forget a drawable that leaves the tree (no more events to it).
    void forgetDrawable(const Drawable& d);

protected:
    // Makes `screen` the active one (null: none); resets the touch state and
    // invalidates the whole display.
    void setCurrentScreen(Screen* screen);

private:
    static bool isInside(const Drawable& d, const Drawable& ancestor);
    bool isAttached(const Drawable& d) const;

    Screen* currentScreen_ = nullptr;
    Drawable* timerWidgets_[MAX_TIMER_WIDGETS] = {};
    int timerCount_ = 0;
    InvalidatedRegion invalidated_;
    Drawable* pressed_ = nullptr;     // gets the release
    Drawable* dragTarget_ = nullptr;  // gets the drags and gestures
    TextInputListener* textInput_ = nullptr;
};

}  // namespace kit
