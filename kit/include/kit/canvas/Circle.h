#pragma once
// A disc, a ring, or an arc of either. Centre, radius and line width are in
// 1/32 pixel relative to the widget's rectangle; a line width of 0 fills the
// disc, otherwise a ring of that width is drawn centred on the radius.
// Arc angles are in degrees, 0 at the top (12 o'clock), growing clockwise;
// an arc of 360 degrees or more is the full circle. The ends of an arc are cut
// along the radius.
#include "kit/canvas/CanvasWidget.h"

namespace kit {

class Circle : public CanvasWidget {
public:
    void setCenter(Q5 x, Q5 y) {
        cx_ = x;
        cy_ = y;
    }
    void setRadius(Q5 r) { radius_ = r < 0 ? 0 : r; }
    void setLineWidth(Q5 width) { width_ = width < 0 ? 0 : width; }
    // The arc from `startDegrees` to `endDegrees`; the two may be given in either order.
    void setArc(int16_t startDegrees, int16_t endDegrees) {
        arcStart_ = startDegrees;
        arcEnd_ = endDegrees;
    }
    void setCircle(Q5 x, Q5 y, Q5 r) {
        setCenter(x, y);
        setRadius(r);
    }

    Q5 getCenterX() const { return cx_; }
    Q5 getCenterY() const { return cy_; }
    Q5 getRadius() const { return radius_; }
    Q5 getLineWidth() const { return width_; }
    int16_t getArcStart() const { return arcStart_; }
    int16_t getArcEnd() const { return arcEnd_; }

    const char* kind() const override { return "Circle"; }
    void describe(WidgetInfo& info) const override;
    Rect getShapeBounds() const override;

protected:
    float coverage(float px, float py) const override;
    RowSpan coverageRow(int y, int x0, int n, float* out) const override;

private:
    Q5 cx_ = 0, cy_ = 0;
    Q5 radius_ = 0;
    Q5 width_ = 0;
    int16_t arcStart_ = 0;
    int16_t arcEnd_ = 360;
};

}  // namespace kit
