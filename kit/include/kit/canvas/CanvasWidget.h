#pragma once
// The base of the vector shapes (lines, circles): a drawable whose rectangle
// (set by its owner) is the area the shape is drawn in and clipped to. Shape
// coordinates are relative to that rectangle and given in 1/32 pixel; a
// coordinate c stands for the point c / 32, where pixel column i spans [i, i + 1).
// The shape is anti-aliased from the distance of each pixel centre to its
// outline, and blended with its painter's colour at
// coverage x painter alpha x widget alpha.
#include <cstdint>

#include "kit/Drawable.h"
#include "kit/canvas/PainterRGB565.h"

namespace kit {

// Fixed point with 5 fraction bits: 1/32 pixel.
using Q5 = int32_t;
constexpr Q5 toQ5(int pixels) { return Q5(pixels) * 32; }
// Rounds to the nearest 1/32 pixel.
constexpr Q5 toQ5(float pixels) { return Q5(pixels * 32.0f + (pixels < 0 ? -0.5f : 0.5f)); }
constexpr float fromQ5(Q5 v) { return float(v) / 32.0f; }

class CanvasWidget : public Drawable {
public:
    void setPainter(PainterRGB565& painter) { painter_ = &painter; }
    PainterRGB565* getPainter() const { return painter_; }

    void draw(const Graphics& g, const Rect& area) const override;
    void describe(WidgetInfo& info) const override;

    // The smallest rectangle (relative) holding every pixel the shape touches.
    virtual Rect getShapeBounds() const = 0;
    // Redraws only the part of the widget the shape covers.
    void invalidateContent() const { invalidateRect(getShapeBounds()); }

protected:
    // Coverage (0 = outside, 1 = fully inside) of the pixel whose centre is (px, py).
    virtual float coverage(float px, float py) const = 0;
    // The columns [from, to) of a row that a shape may cover.
    struct RowSpan {
        int from;
        int to;
    };
    // The coverage of `n` pixels of row `y` from column `x0` on: writes
    // exactly coverage() of each pixel of the returned span (indices into
    // `out`, 0..n) to `out`; the pixels outside it are not covered. Shapes
    // override it with a loop that the compiler can vectorise and a span
    // that leaves out the columns they cannot reach.
    virtual RowSpan coverageRow(int y, int x0, int n, float* out) const;

private:
    PainterRGB565* painter_ = nullptr;
};

}  // namespace kit
