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

void Container::drawChildren(const Graphics& g, const Rect& area) const {
    for (const Drawable* c = first_; c; c = c->next_) {
        if (!c->isVisible()) continue;
        const Rect& cr = c->getRect();
        const Rect part = cr & area;
        if (part.isEmpty()) continue;
        c->draw(g.child(cr.x, cr.y, part), part.translated(-cr.x, -cr.y));
    }
}

Drawable* Container::findChildTouchTarget(int16_t x, int16_t y) {
    Drawable* found = nullptr;
    for (Drawable* c = first_; c; c = c->next_) {
        if (!c->isVisible() || !c->getRect().contains(x, y)) continue;
        if (Drawable* t = c->findTouchTarget(int16_t(x - c->getX()), int16_t(y - c->getY()))) found = t;
    }
    return found;
}

Drawable* Container::findTouchTarget(int16_t x, int16_t y) {
    if (!isVisible() || !Rect(0, 0, getWidth(), getHeight()).contains(x, y)) return nullptr;
    if (Drawable* t = findChildTouchTarget(x, y)) return t;
    return isTouchable() ? this : nullptr;
}

} // namespace kit
