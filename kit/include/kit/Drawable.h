#pragma once
// The base of everything on the display: a rectangle relative to its parent
// that can be drawn, hidden, made untouchable and blended with an alpha.
#include <cstdint>

#include "kit/Events.h"
#include "kit/Graphics.h"
#include "kit/Rect.h"
#include "kit/WidgetInfo.h"

namespace kit {

class Container;

class Drawable {
public:
    Drawable() = default;
    virtual ~Drawable();
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    // Geometry, relative to the parent. Negative positions are allowed.
    void setX(int16_t x) { rect_.x = x; }
    void setY(int16_t y) { rect_.y = y; }
    void setXY(int16_t x, int16_t y) {
        rect_.x = x;
        rect_.y = y;
    }
    virtual void setWidth(int16_t w) { rect_.width = w; }
    virtual void setHeight(int16_t h) { rect_.height = h; }
    void setPosition(int16_t x, int16_t y, int16_t w, int16_t h) {
        setXY(x, y);
        setWidth(w);
        setHeight(h);
    }
    // Moves the drawable and invalidates both its old and its new area.
    void moveTo(int16_t x, int16_t y);
    int16_t getX() const { return rect_.x; }
    int16_t getY() const { return rect_.y; }
    int16_t getWidth() const { return rect_.width; }
    int16_t getHeight() const { return rect_.height; }
    const Rect& getRect() const { return rect_; }
    // The rectangle on the display (ignores clipping by the parents).
    Rect getAbsoluteRect() const;

    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setTouchable(bool t) { touchable_ = t; }
    bool isTouchable() const { return touchable_; }
    virtual void setAlpha(uint8_t a) { alpha_ = a; }
    uint8_t getAlpha() const { return alpha_; }

    // A name for inspection (the tree dump); the string is not copied.
    void setName(const char* name) { name_ = name ? name : ""; }
    const char* getName() const { return name_; }
    // The class name shown by the inspection.
    virtual const char* kind() const { return "Drawable"; }
    // Fills the inspection record (colour, text, bitmaps, own keys).
    virtual void describe(WidgetInfo&) const {}
    // The first child for a walk over the tree (a container's), null for none.
    virtual const Drawable* firstChildForWalk() const { return nullptr; }

    Container* getParent() const { return parent_; }
    Drawable* getNextSibling() const { return next_; }

    // Marks the drawable's whole area for redrawing in the next frame.
    void invalidate() const;
    // Marks a part of it (relative coordinates) for redrawing.
    virtual void invalidateRect(const Rect& area) const;

    // Draws the part `area` (relative coordinates, inside the drawable) with `g`,
    // whose origin is the drawable's top-left corner.
    virtual void draw(const Graphics& g, const Rect& area) const = 0;

    // The part (relative coordinates) that the drawable always paints with
    // fully opaque pixels: what lies under it there is never seen, so its
    // container does not draw it. Empty by default.
    virtual Rect getSolidRect() const { return Rect(); }

    // The drawable that receives a touch at (x, y) (relative), or null. By
    // default the drawable itself when it is visible, touchable and contains the point.
    virtual Drawable* findTouchTarget(int16_t x, int16_t y);
    // True for drawables that take over drags inside them (lists, sliders).
    virtual bool acceptsDrag() const { return false; }

    virtual void handleClickEvent(const ClickEvent&) {}
    virtual void handleDragEvent(const DragEvent&) {}
    virtual void handleGestureEvent(const GestureEvent&) {}
    // Called each frame for drawables registered as timer widgets.
    virtual void handleTickEvent() {}

    // Visible and every parent visible.
    bool isShown() const;

private:
    friend class Container;

    Rect rect_;
    bool visible_ = true;
    bool touchable_ = false;
    uint8_t alpha_ = 255;
    const char* name_ = "";
    Container* parent_ = nullptr;
    Drawable* next_ = nullptr;
};

}  // namespace kit
