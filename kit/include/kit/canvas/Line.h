#pragma once
// A straight line of a given width between two points, with flat, round
// (semicircular) or square ends. Points and width are in 1/32 pixel,
// relative to the widget's rectangle.
#include "kit/canvas/CanvasWidget.h"

namespace kit {

class Line : public CanvasWidget {
public:
    enum LineEndingStyle : uint8_t {
        BUTT_CAP_ENDING,    // flat, ends exactly at the end points
        ROUND_CAP_ENDING,   // a half disc of the line's width beyond each end point
        SQUARE_CAP_ENDING,  // flat, half the width beyond each end point
    };

    void setStart(Q5 x, Q5 y) {
        x1_ = x;
        y1_ = y;
        updateGeometry();
    }
    void setEnd(Q5 x, Q5 y) {
        x2_ = x;
        y2_ = y;
        updateGeometry();
    }
    void setLine(Q5 x1, Q5 y1, Q5 x2, Q5 y2) {
        setStart(x1, y1);
        setEnd(x2, y2);
    }
    // Negative widths count as 0 (nothing is drawn).
    void setLineWidth(Q5 width) {
        width_ = width < 0 ? 0 : width;
        updateGeometry();
    }
    void setLineEndingStyle(LineEndingStyle style) { ending_ = style; }

    Q5 getStartX() const { return x1_; }
    Q5 getStartY() const { return y1_; }
    Q5 getEndX() const { return x2_; }
    Q5 getEndY() const { return y2_; }
    Q5 getLineWidth() const { return width_; }
    LineEndingStyle getLineEndingStyle() const { return ending_; }

    const char* kind() const override { return "Line"; }
    void describe(WidgetInfo& info) const override;
    Rect getShapeBounds() const override;
    // A level or upright line drawn opaque (painter and widget) paints its
    // body, a pixel and more inside its edges and its ends, with full
    // coverage: those whole pixels.
    Rect getSolidRect() const override;

protected:
    float coverage(float px, float py) const override;
    RowSpan coverageRow(int y, int x0, int n, float* out) const override;

private:
    // The values every pixel's coverage needs, worked out once per change.
    void updateGeometry();

    Q5 x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    Q5 width_ = 0;
    float half_ = 0, ax_ = 0, ay_ = 0, len_ = 0, ux_ = 0, uy_ = 0;
    LineEndingStyle ending_ = BUTT_CAP_ENDING;
};

}  // namespace kit
