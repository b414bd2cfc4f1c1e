#pragma once
// The chart of a result's codes against the particle-size channels of its
// reporting format, 640 x 376 (the main screen shows it clipped to 572 wide;
// everything it draws lies left of x = 572). Two forms:
//   bars  (every format): one 50-px bar per channel or range of the format,
//         in the alarm colour of its code at alpha 192, over a grid with the
//         format's scale (codes 0-25, classes 0-15 or purity classes 0-17);
//   curve (ISO 4406 and GBT 14039 only): the scale numbers of all eight
//         channels as points joined by lines over a logarithmic size axis
//         from 4 to 70 µm(c); a curve asked for another format is drawn as bars.
//
// Every drawable is a preallocated member; showCodes() rebuilds the child
// list from them and allocates nothing. The graph starts hidden; showCodes()
// shows it, the owner hides it when the count table takes its place.
#include <array>
#include <cstdint>

#include "codes/ContaminationCodes.h"
#include "kit/Color.h"
#include "kit/Container.h"
#include "kit/canvas/Circle.h"
#include "kit/canvas/Line.h"
#include "kit/canvas/PainterRGB565.h"
#include "kit/widgets/TextArea.h"

class Graph : public kit::Container {
public:
    static constexpr int max_points = 8;
    static constexpr int max_grid_lines = 26;
    static constexpr int label_buffer_size = 16;
    static constexpr int16_t graph_width = 640;
    static constexpr int16_t graph_height = 376;

    Graph();

    // Shows the codes of one result in the detail area of a result screen:
    // `codes` as computed for `format`, `colours` the alarm colours of the
    // eight code positions; `curve` asks for the cumulative curve. Sets the
    // titles, points and painters, rebuilds the tree, becomes visible and
    // redraws. A format outside 0..9 is drawn as ISO 4406.
    void showCodes(const ContaminationCodes& codes, int32_t format, bool curve,
                   const std::array<kit::Color, 8>& colours);

    // The chart title, centred over the plot 30 px above it.
    void setTitle(kit::TypedTextId id);
    // The rotated title left of the y axis, centred on the plot's height.
    void setYAxisTitle(kit::TypedTextId id);

    // Pixel positions inside the widget (y grows downwards).
    float valueY(float value) const;   // y of a code value
    float sizeX(float size_um) const;  // x of a particle size on the size axis
    float categoryX(int index) const;  // x of bar `index` of pointCount()

    bool isBarMode() const { return barMode != 0; }
    int pointCount() const { return pointCount_; }
    const kit::Line& bar(int i) const { return segments[i]; }
    const kit::Line& curveSegment(int i) const { return segments[i]; }
    const kit::Circle& marker(int i) const { return markers[i]; }
    const kit::Line& gridLine(int i) const { return gridLines[i]; }
    const kit::TextAreaWithOneWildcard& xLabel(int i) const { return xLabels[i]; }
    const kit::TextAreaWithOneWildcard& yLabel(int i) const { return yLabels[i]; }
    const kit::TextArea& titleText() const { return title; }
    const kit::TextArea& xAxisTitleText() const { return xAxisTitle; }
    const kit::TextArea& yAxisTitleText() const { return yAxisTitle; }

    const char* kind() const override { return "Graph"; }

private:
    void rebuild();
    void drawAxes();
    void placeLabels();
    void drawCurve();
    void drawBars();
    void setXAxisTitle(kit::TypedTextId id);
    // Shapes take pixel coordinates far outside the widget without overflow.
    static kit::Q5 q5(float pixels);

    kit::Color minorGridColour = kit::Color::rgb(83, 84, 105);
    kit::Color majorGridColour = kit::Color::rgb(137, 138, 173);
    int32_t barMode = 0;
    int32_t linearX = 2;
    int32_t pointCount_ = 8;
    int32_t gridDivisions = 25;
    int32_t majorStep = 5;
    int32_t yLabelCount = 6;
    kit::Line segments[max_points - 1];
    kit::PainterRGB565 tickPainter;
    kit::PainterRGB565 curvePainter;
    kit::PainterRGB565 majorGridPainter;
    kit::PainterRGB565 minorGridPainter;
    kit::PainterRGB565 axisPainter;
    kit::Circle markers[max_points];
    kit::Line ticks[max_points];
    kit::Line gridLines[max_grid_lines];
    kit::Line xAxis;
    kit::Line yAxis;
    struct Point {
        float x = 0.0f;  // size in µm(c), or category index
        float y = 0.0f;  // code value
    };
    Point points[max_points];
    kit::PainterRGB565 pointPainters[max_points];
    float xMin = 4.0f, yMin = 0.0f, xMax = 70.0f, yMax = 25.0f;
    float left = 58.0f, bottom = 300.0f, right = 558.0f, top = 50.0f;
    kit::TextAreaWithOneWildcard xLabels[max_points];
    kit::Unicode xLabelBuffers[max_points][label_buffer_size] = {};
    kit::TextAreaWithOneWildcard yLabels[max_grid_lines];
    kit::Unicode yLabelBuffers[max_grid_lines][label_buffer_size] = {};
    kit::TextArea title;
    kit::TextArea xAxisTitle;
    kit::TextArea yAxisTitle;
};
