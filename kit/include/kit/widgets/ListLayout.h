#pragma once
// A container that places its children one after the other from left to right
// and takes the size of the row (total width, tallest child).
#include "kit/Container.h"

namespace kit {

class ListLayout : public Container {
public:
    void add(Drawable& d) override;
    void remove(Drawable& d) override;
    void removeAll() override;
    // Places the children again (after one changed its width).
    void relayout();

    const char* kind() const override { return "ListLayout"; }
};

}  // namespace kit
