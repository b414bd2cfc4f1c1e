/*
 * Handles a drawable's place in the tree. Since rect_ is relative to the parent, absolute
 * position, visibility and redraw areas are found by walking up the parents, and a redraw request
 * counts only if the walk ends at the active root.
 */
#include "kit/Drawable.h"

#include "kit/Application.h"
#include "kit/Container.h"

namespace kit {

Drawable::~Drawable() {
    if (parent_) parent_->unlink(*this);
    // Also needed without a parent, where unlink() has not told the Application.
    if (Application* app = Application::getInstance()) app->forgetDrawable(*this);
}

void Drawable::moveTo(int16_t x, int16_t y) {
    // The old place must be redrawn as well as the new one, so this precedes setXY().
    invalidate();
    setXY(x, y);
    invalidate();
}

Rect Drawable::getAbsoluteRect() const {
    Rect r = rect_;
    for (const Container* p = parent_; p; p = p->parent_) r = r.translated(p->rect_.x, p->rect_.y);
    return r;
}

bool Drawable::isShown() const {
    for (const Drawable* d = this; d; d = d->parent_) {
        if (!d->visible_) return false;
    }
    return true;
}

void Drawable::invalidate() const { invalidateRect(Rect(0, 0, rect_.width, rect_.height)); }

void Drawable::invalidateRect(const Rect& area) const {
    // Clip to this drawable and to each parent on the way up to the root.
    Rect r = area & Rect(0, 0, rect_.width, rect_.height);
    const Drawable* d = this;
    while (!r.isEmpty() && d->parent_) {
        // A 20 wide area landing at x = 90 in a 100 wide parent is cut to 10.
        r = r.translated(d->rect_.x, d->rect_.y) & Rect(0, 0, d->parent_->rect_.width, d->parent_->rect_.height);
        d = d->parent_;
    }
    if (r.isEmpty()) return;
    Application* app = Application::getInstance();
    if (app && app->isActiveRoot(*d)) app->invalidateArea(r.translated(d->rect_.x, d->rect_.y));
}

Drawable* Drawable::findTouchTarget(int16_t x, int16_t y) {
    if (visible_ && touchable_ && Rect(0, 0, rect_.width, rect_.height).contains(x, y)) return this;
    return nullptr;
}

}  // namespace kit
