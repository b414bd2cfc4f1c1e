#pragma once
// The click-absorbing shade of a dialog-like overlay: black at alpha 204 over
// the whole display, touchable so that no touch reaches the screen behind.
// The opaque panel of the overlay covers part of it: that part (the hole) is
// not blended, since the panel paints over it anyway.
#include "kit/Rect.h"
#include "kit/widgets/Box.h"

class Dialog_Shade : public kit::Box {
public:
    // The part, relative to the shade, that an opaque panel covers.
    void setHole(const kit::Rect& hole) { hole_ = hole; }
    const kit::Rect& getHole() const { return hole_; }

    const char* kind() const override { return "Box"; }
    void draw(const kit::Graphics& g, const kit::Rect& area) const override;

private:
    kit::Rect hole_;
};
