/*
 * Lines up its children from left to right in child order and shrinks or grows to fit their total
 * width and tallest height. Adding or removing a child repeats the whole layout.
 */
#include "kit/widgets/ListLayout.h"

#include <algorithm>

namespace kit {

void ListLayout::add(Drawable& d) {
    Container::add(d);
    relayout();
}

void ListLayout::remove(Drawable& d) {
    Container::remove(d);
    relayout();
}

void ListLayout::removeAll() {
    Container::removeAll();
    relayout();
}

void ListLayout::relayout() {
    int x = 0, h = 0;
    for (Drawable* c = getFirstChild(); c; c = c->getNextSibling()) {
        c->setXY(int16_t(x), 0);
        x += c->getWidth();
        h = std::max<int>(h, c->getHeight());
    }
    setWidth(int16_t(x));
    setHeight(int16_t(h));
}

}  // namespace kit
