#pragma once
// A fixed pool of drawables of one type for a scroll list. The list shows its
// items with these drawables and binds each to the item it shows through the
// owner's item-update callback; the pool never grows.
#include <cstdint>

#include "kit/Drawable.h"

namespace kit {

class DrawableListItemsInterface {
public:
    virtual ~DrawableListItemsInterface() = default;
    virtual Drawable* getDrawable(int16_t index) = 0;
    virtual int16_t getNumberOfDrawables() const = 0;
};

template <class T, int16_t N>
class DrawableListItems : public DrawableListItemsInterface {
    static_assert(N > 0, "a drawable list needs at least one drawable");

public:
    Drawable* getDrawable(int16_t index) override { return (index >= 0 && index < N) ? &items_[index] : nullptr; }
    int16_t getNumberOfDrawables() const override { return N; }

    T& operator[](int16_t index) { return items_[index]; }
    const T& operator[](int16_t index) const { return items_[index]; }

private:
    T items_[N];
};

}  // namespace kit
