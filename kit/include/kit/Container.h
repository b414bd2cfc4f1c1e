#pragma once
// A drawable holding children in drawing order: a later child is drawn over an
// earlier one. Children are clipped to the container's rectangle. What the
// solid part of a later child hides is not drawn. The children are linked in
// place; nothing is allocated.
#include "kit/Drawable.h"

namespace kit {

class Container : public Drawable {
public:
    ~Container() override;

    // Appends `d` on top of the existing children. A drawable already in a
    // container is first removed from it.
    virtual void add(Drawable& d);
    virtual void remove(Drawable& d);
    virtual void removeAll();
    bool contains(const Drawable& d) const;
    Drawable* getFirstChild() const { return first_; }
    const Drawable* firstChildForWalk() const override { return first_; }
    int childCount() const;

    // Owners call this after building their children (generated layouts do it in setup).
    virtual void initialize() {}

    const char* kind() const override { return "Container"; }
    void draw(const Graphics& g, const Rect& area) const override;
    // The largest solid part of a visible child (clipped to the child and to
    // the container), as the container's own.
    Rect getSolidRect() const override;
    Drawable* findTouchTarget(int16_t x, int16_t y) override;

protected:
    // Draws the children that meet `area` (relative), back to front, each
    // less the largest solid part of the later children.
    void drawChildren(const Graphics& g, const Rect& area) const;
    // The topmost visible child containing the point that yields a touch target.
    Drawable* findChildTouchTarget(int16_t x, int16_t y);

private:
    friend class Drawable;
    // Takes `d` out of the children without any virtual call (used while destroying).
    void unlink(Drawable& d);

    Drawable* first_ = nullptr;
};

}  // namespace kit
