#include "kit/Container.h"

#include "kit/Application.h"

namespace kit {

Container::~Container() {
    // Children still linked outlive this container: detach them.
    for (Drawable* d = first_; d;) {
        Drawable* next = d->next_;
        d->parent_ = nullptr;
        d->next_ = nullptr;
        d = next;
    }
    first_ = nullptr;
}

void Container::add(Drawable& d) {
    if (&d == this) return;
    // This also covers a child that is already here: it moves to the end of the list and so on top
    // of its siblings.
    if (d.parent_) d.parent_->unlink(d);
    d.parent_ = this;
    d.next_ = nullptr;
    if (!first_) {
        first_ = &d;
        return;
    }
    Drawable* last = first_;
    while (last->next_) last = last->next_;
    last->next_ = &d;
}

void Container::unlink(Drawable& d) {
    if (d.parent_ != this) return;
    // Drops press, drag and timer references to d and to everything below it before d leaves the
    // tree.
    if (Application* app = Application::getInstance()) app->forgetDrawable(d);
    if (first_ == &d) {
        first_ = d.next_;
    } else {
        for (Drawable* p = first_; p; p = p->next_) {
            if (p->next_ == &d) {
                p->next_ = d.next_;
                break;
            }
        }
    }
    d.parent_ = nullptr;
    d.next_ = nullptr;
}

void Container::remove(Drawable& d) { unlink(d); }

void Container::removeAll() {
    while (first_) unlink(*first_);
}

bool Container::contains(const Drawable& d) const {
    for (const Drawable* p = first_; p; p = p->next_) {
        if (p == &d) return true;
    }
    return false;
}

int Container::childCount() const {
    int n = 0;
    for (const Drawable* p = first_; p; p = p->next_) ++n;
    return n;
}

void Container::draw(const Graphics& g, const Rect& area) const { drawChildren(g, area); }

namespace {

// The solid part of a visible child in its parent's coordinates, clipped to the child.
Rect solidPartOf(const Drawable& c) {
    const Rect& cr = c.getRect();
    return (c.getSolidRect() & Rect(0, 0, cr.width, cr.height)).translated(cr.x, cr.y);
}

// Children whose solid parts are weighed when drawing; later ones hide nothing.
constexpr int MAX_OCCLUDERS = 64;

}  // namespace

Rect Container::getSolidRect() const {
    const Rect bounds(0, 0, getWidth(), getHeight());
    Rect best;
    for (const Drawable* c = first_; c; c = c->next_) {
        // A child no larger than the best so far cannot beat it: its solid
        // part (of a container, a search of its own children) is not asked.
        if (!c->isVisible() || (c->getRect() & bounds).area() <= best.area()) continue;
        const Rect s = solidPartOf(*c) & bounds;
        if (s.area() > best.area()) best = s;
    }
    return best;
}

void Container::drawChildren(const Graphics& g, const Rect& area) const {
    // hidden[i]: the largest solid part, inside `area`, of the visible children
    // after child i. Worked out from the last child back, so that a child whose
    // part inside `area` is no larger than the largest after it is not asked
    // for its solid part (of a container, a search of its own children).
    const Drawable* children[MAX_OCCLUDERS];
    int count = 0;
    for (const Drawable* c = first_; c && count < MAX_OCCLUDERS; c = c->next_) children[count++] = c;
    Rect hidden[MAX_OCCLUDERS];
    Rect later;
    for (int i = count - 1; i >= 0; --i) {
        hidden[i] = later;
        const Drawable& c = *children[i];
        if (!c.isVisible() || (c.getRect() & area).area() <= later.area()) continue;
        const Rect own = solidPartOf(c) & area;
        if (own.area() > later.area()) later = own;
    }
    int i = 0;
    for (const Drawable* c = first_; c; c = c->next_, ++i) {
        if (!c->isVisible()) continue;
        const Rect& cr = c->getRect();
        const Rect part = cr & area;
        if (part.isEmpty()) continue;
        Rect pieces[4] = {part};
        const int n = i < count ? subtractRect(part, hidden[i], pieces) : 1;
        for (int k = 0; k < n; ++k) c->draw(g.child(cr.x, cr.y, pieces[k]), pieces[k].translated(-cr.x, -cr.y));
    }
}

Drawable* Container::findChildTouchTarget(int16_t x, int16_t y) {
    Drawable* found = nullptr;
    for (Drawable* c = first_; c; c = c->next_) {
        if (!c->isVisible() || !c->getRect().contains(x, y)) continue;
        // There is no early exit, because a later sibling on top replaces an earlier hit. A child
        // that returns null leaves the touch to the one beneath.
        if (Drawable* t = c->findTouchTarget(int16_t(x - c->getX()), int16_t(y - c->getY()))) found = t;
    }
    return found;
}

Drawable* Container::findTouchTarget(int16_t x, int16_t y) {
    if (!isVisible() || !Rect(0, 0, getWidth(), getHeight()).contains(x, y)) return nullptr;
    if (Drawable* t = findChildTouchTarget(x, y)) return t;
    return isTouchable() ? this : nullptr;
}

}  // namespace kit
