/*
 * Turns contamination codes into a bar chart or a curve made of child widgets. showCodes picks the
 * scale, points, colours and labels for the reporting format, and rebuild then empties the
 * container and adds the children again, ending with the bars or the curve. The widgets, painters
 * and label buffers are reused from one call to the next, so the scale, point count and mode must
 * be set before rebuild reads them. Small helpers map values and sizes to pixels, and q5 bounds
 * these before they become line and circle coordinates.
 */
#include "widgets/Graph.h"

#include <algorithm>
#include <cmath>

#include "codes/ClassNames.h"
#include "codes/ReportingFormat.h"
#include "kit/Unicode.h"
#include "ui/reporting_format.h"
#include "texts/TextIds.h"

namespace {

constexpr kit::Color white = kit::Color::rgb(255, 255, 255);


// Sizes of the eight channels, µm(c).
constexpr float channel_sizes[8] = {4, 6, 14, 21, 25, 38, 50, 70};
// The channels of the six cumulative size classes A..F.
constexpr int size_class_channels[6] = {0, 1, 2, 3, 5, 7};

// Plotted value of a purity class without value: just above the top class.
constexpr float purity_no_class_value = 18.0f;

void set_label(kit::Unicode* buffer, const char* text)
{
    kit::unicode::fromLatin1(buffer, Graph::label_buffer_size, text);
}

}  // namespace

// Sets only what stays the same between charts; positions, end points and most texts come with
// showCodes. The graph stays hidden until then.
Graph::Graph()
{
    setWidth(graph_width);
    setHeight(graph_height);
    tickPainter.setColor(white);
    curvePainter.setColor(white);
    majorGridPainter.setColor(majorGridColour);
    minorGridPainter.setColor(minorGridColour);
    axisPainter.setColor(white);
    for (auto& m : markers) {
        m.setCircle(0, 0, 0);
        m.setArc(0, 360);
        m.setLineWidth(0);
        m.setName("marker");
    }
    for (auto& s : segments) s.setName("segment");
    for (auto& t : ticks) t.setName("tick");
    for (auto& g : gridLines) g.setName("gridLine");
    xAxis.setName("xAxis");
    yAxis.setName("yAxis");
    for (int i = 0; i < max_points; ++i) {
        xLabels[i].setTypedText(kit::TypedText(TextId::graph_label));
        xLabels[i].setColor(white);
        // Each label is tied to its own buffer, so a new chart only rewrites the buffer and
        // resizes the label.
        xLabels[i].setWildcard(xLabelBuffers[i]);
        xLabels[i].setWrapping(false);
        xLabels[i].setName("xLabel");
    }
    for (int i = 0; i < max_grid_lines; ++i) {
        yLabels[i].setTypedText(kit::TypedText(TextId::graph_label));
        yLabels[i].setColor(white);
        yLabels[i].setWildcard(yLabelBuffers[i]);
        yLabels[i].setWrapping(false);
        yLabels[i].setName("yLabel");
    }
    title.setColor(white);
    title.setWrapping(false);
    title.setName("title");
    xAxisTitle.setColor(white);
    xAxisTitle.setWrapping(false);
    xAxisTitle.setName("xAxisTitle");
    yAxisTitle.setColor(white);
    yAxisTitle.setWrapping(false);
    yAxisTitle.setRotation(kit::TextRotation::Rotate270);
    yAxisTitle.setName("yAxisTitle");
    setVisible(false);
}

kit::Q5 Graph::q5(float pixels)
{
    // Far outside the widget is as good as anywhere outside it.
    constexpr float limit = 8192.0f;
    // A comparison with NaN is false, so the negated test catches it; a plain "pixels < -limit"
    // would let NaN through to the conversion.
    if (!(pixels > -limit)) pixels = -limit;  // also NaN
    if (pixels > limit) pixels = limit;
    return kit::toQ5(pixels);
}

// Linear from bottom at yMin to top at yMax; y grows downwards, so top - bottom is negative. On a
// scale of 0 to 25, the value 10 lies 40 % of the way up. Values off the scale are not clamped
// here, and yMin must differ from yMax.
float Graph::valueY(float value) const { return bottom + (top - bottom) * (value - yMin) / (yMax - yMin); }

float Graph::sizeX(float size_um) const
{
    // Logarithmic axis: equal ratios get equal distances, so 25 to 50 is as wide as 4 to 8. The
    // size and xMin must be above 0.
    if (linearX == 0) {
        return left + (std::log(size_um) - std::log(xMin)) * (right - left) / (std::log(xMax) - std::log(xMin));
    }
    return left + (size_um - xMin) * (right - left) / (xMax - xMin);
}

// Centre of slot `index` when the plot width is split into pointCount_ equal slots: with 5 points,
// index 0 stands at 10 % of the width and index 4 at 90 %. pointCount_ must not be 0.
float Graph::categoryX(int index) const { return left + (right - left) / float(pointCount_) * (float(index) + 0.5f); }

void Graph::setXAxisTitle(kit::TypedTextId id)
{
    xAxisTitle.setTypedText(kit::TypedText(id));
    // Resized before centring, because the position below is computed from the new text's width.
    xAxisTitle.resizeToCurrentText();
    xAxisTitle.setXY(int16_t((left + right) / 2 - xAxisTitle.getWidth() / 2.0f), int16_t(bottom + 30));
}

void Graph::setTitle(kit::TypedTextId id)
{
    title.setTypedText(kit::TypedText(id));
    title.resizeToCurrentText();
    title.setXY(int16_t((left + right) / 2 - title.getWidth() / 2.0f), int16_t(top - 30));
    title.invalidate();
}

void Graph::setYAxisTitle(kit::TypedTextId id)
{
    yAxisTitle.setTypedText(kit::TypedText(id));
    yAxisTitle.resizeToCurrentText();
    yAxisTitle.setXY(int16_t(left - 55), int16_t((top + bottom) / 2 - yAxisTitle.getHeight() / 2.0f));
    yAxisTitle.invalidate();
}

void Graph::showCodes(const ContaminationCodes& codes, int32_t format, bool curve,
                      const std::array<kit::Color, 8>& colours)
{
    invalidate();
    const int32_t f = reporting_format_from_record(format);
    const CodeFamily family = code_family(uint32_t(f));
    // Only the scale-number formats have a value for every channel, and only
    // their sizes are plotted on the logarithmic axis.
    const bool drawCurve = curve && family == CodeFamily::scale_numbers;

    setXAxisTitle(f == format_nas1638 || f == format_gost17216 ? TextId::graph_size_range_title
                                                               : TextId::graph_particle_size);

    if (family == CodeFamily::scale_numbers) {
        setYAxisTitle(TextId::graph_scale_number);
        yMin = 0.0f;
        yMax = 25.0f;
        gridDivisions = 25;
        majorStep = 5;
        // The curve takes all eight channels at their sizes, the bars only the first three codes.
        // The x stored for bars is just the index; they are placed by categoryX instead.
        pointCount_ = drawCurve ? 8 : 3;
        for (int i = 0; i < pointCount_; ++i) {
            points[i] = {drawCurve ? channel_sizes[i] : float(i), float(codes[i])};
            pointPainters[i].setColor(colours[i]);
            set_label(xLabelBuffers[i], range_label(f, i));
        }
    } else if (family == CodeFamily::differential_classes) {
        setYAxisTitle(TextId::graph_class_title);
        yMin = 0.0f;
        yMax = 15.0f;
        gridDivisions = 15;
        // Also the spacing of the value labels: major lines fall on 0 and 12, as the next
        // multiple, 24, is beyond the scale of 15.
        majorStep = 12;
        pointCount_ = 5;
        for (int i = 0; i < pointCount_; ++i) {
            // The points start at code 2, and the colour is taken at the same offset, so a bar
            // keeps the colour that belongs to its code.
            points[i] = {float(i), float(codes[i + 2])};
            pointPainters[i].setColor(colours[i + 2]);
            set_label(xLabelBuffers[i], range_label(f, i));
        }
    } else if (family == CodeFamily::cumulative_size_classes) {
        setYAxisTitle(TextId::graph_class_title);
        yMin = 0.0f;
        yMax = 15.0f;
        gridDivisions = 15;
        majorStep = 12;
        pointCount_ = 6;
        for (int i = 0; i < pointCount_; ++i) {
            // Classes skip some channels: i = 4 reads channel 5, so code 6 is labelled with the 38
            // µm size.
            const int channel = size_class_channels[i];
            points[i] = {channel_sizes[channel], float(codes[i + 2])};
            pointPainters[i].setColor(colours[i + 2]);
            set_label(xLabelBuffers[i], size_labels[channel]);
        }
    } else {  // GOST 17216
        setYAxisTitle(TextId::graph_purity_title);
        yMin = 0.0f;
        yMax = 17.0f;
        gridDivisions = 17;
        majorStep = 17;
        pointCount_ = 7;
        for (int i = 0; i < pointCount_; ++i) {
            const int32_t c = codes[i + 1];
            points[i] = {float(i), c == no_code ? purity_no_class_value : float(c)};
            pointPainters[i].setColor(colours[i + 1]);
            set_label(xLabelBuffers[i], range_label(f, i));
        }
    }

    // Both modes must be set before rebuild, which decides by barMode whether to add ticks and
    // whether to draw bars or a curve.
    barMode = drawCurve ? 0 : 1;
    linearX = drawCurve ? 0 : 2;
    setTitle(drawCurve ? TextId::graph_cumulative_count : TextId::graph_contamination_title);

    rebuild();
    setVisible(true);
    invalidate();
}

void Graph::rebuild()
{
    // The same member widgets are added again below, so they have to leave the container first.
    // This also drops leftovers, such as the markers of an eight-point curve when three bars
    // follow.
    removeAll();
    setWidth(graph_width);
    setHeight(graph_height);
    const kit::Rect whole(0, 0, graph_width, graph_height);

    // Only the curve has ticks on the size axis. They are added here, beneath the grid, but get
    // their end points later in drawCurve.
    if (barMode == 0) {
        for (int i = 0; i < pointCount_; ++i) {
            kit::Line& t = ticks[i];
            t.setPosition(whole.x, whole.y, whole.width, whole.height);
            t.setLineWidth(kit::toQ5(2));
            t.setLineEndingStyle(kit::Line::BUTT_CAP_ENDING);
            t.setPainter(tickPainter);
            add(t);
        }
    }

    // One line more than there are divisions, since both ends are drawn: 25 divisions need 26
    // lines. The second test keeps the index within the array.
    for (int i = 0; i <= gridDivisions && i < max_grid_lines; ++i) {
        kit::Line& g = gridLines[i];
        // showCodes sets yMax equal to gridDivisions and yMin to 0 in each format, so line i
        // stands at value i. A format that breaks this would put the grid and the value labels out
        // of step with the data.
        const float y = bottom - (bottom - top) / float(gridDivisions) * float(i);
        g.setPosition(whole.x, whole.y, whole.width, whole.height);
        g.setLineWidth(kit::toQ5(1.5f));
        g.setLineEndingStyle(kit::Line::BUTT_CAP_ENDING);
        g.setPainter(i % majorStep == 0 ? majorGridPainter : minorGridPainter);
        g.setLine(q5(left), q5(y), q5(right), q5(y));
        add(g);
    }

    drawAxes();

    add(title);
    add(xAxisTitle);
    yAxisTitle.resizeToCurrentText();
    add(yAxisTitle);

    placeLabels();
}

void Graph::drawAxes()
{
    const kit::Rect whole(0, 0, graph_width, graph_height);
    for (kit::Line* axis : {&xAxis, &yAxis}) {
        // Like the other lines, an axis covers the whole widget, so its end points can be given in
        // the graph's own coordinates.
        axis->setPosition(whole.x, whole.y, whole.width, whole.height);
        axis->setLineWidth(kit::toQ5(2));
        axis->setLineEndingStyle(kit::Line::ROUND_CAP_ENDING);
        axis->setPainter(axisPainter);
    }
    xAxis.setLine(q5(left), q5(bottom), q5(right), q5(bottom));
    yAxis.setLine(q5(left), q5(bottom), q5(left), q5(top));
    add(xAxis);
    add(yAxis);
    // Added before their value texts and positions are set in placeLabels, which also adds the
    // bars or curve afterwards and so on top of them.
    for (int i = 0; i < yLabelCount; ++i) add(yLabels[i]);
    for (int i = 0; i < pointCount_; ++i) add(xLabels[i]);
}

void Graph::placeLabels()
{
    if (barMode != 0) {
        drawBars();
    } else {
        drawCurve();
    }

    for (int i = 0; i < pointCount_; ++i) {
        kit::TextAreaWithOneWildcard& l = xLabels[i];
        l.resizeToCurrentText();
        // Uses the same mapping as the data, so a label stays centred under its bar or marker.
        const float p = barMode != 0 ? categoryX(i) : sizeX(points[i].x);
        l.setXY(int16_t(p - l.getWidth() / 2.0f), int16_t(bottom + 5));
    }

    for (int i = 0; i < yLabelCount; ++i) {
        kit::TextAreaWithOneWildcard& l = yLabels[i];
        // A step of 5 gives 0, 5, 10 and so on; a step of 12 gives 0, 12 and 24, of which 24 is
        // hidden below on a scale of 15.
        const int32_t value = i * majorStep;
        kit::unicode::snprintf(yLabelBuffers[i], label_buffer_size, "%d", int(value));
        l.resizeToCurrentText();
        const float y = bottom - float(value) * (bottom - top) / float(gridDivisions) - l.getHeight() / 2.0f;
        l.setXY(int16_t(left - l.getWidth() - 5), int16_t(y));
        // A label above the scale would only stand outside the widget.
        l.setVisible(float(value) <= yMax);
    }
}

void Graph::drawCurve()
{
    const kit::Rect whole(0, 0, graph_width, graph_height);
    for (int j = 0; j < pointCount_; ++j) {
        // The bars use the same painters at alpha 192, so full opacity has to be restored here.
        pointPainters[j].setAlpha(255);
    }
    // Joins neighbouring points, so eight points give seven segments; with fewer than two points
    // there are none.
    for (int j = 0; j + 1 < pointCount_; ++j) {
        kit::Line& s = segments[j];
        s.setPosition(whole.x, whole.y, whole.width, whole.height);
        s.setLineWidth(kit::toQ5(1));
        s.setLineEndingStyle(kit::Line::ROUND_CAP_ENDING);
        s.setPainter(curvePainter);
        s.setLine(q5(sizeX(points[j].x)), q5(valueY(points[j].y)), q5(sizeX(points[j + 1].x)),
                  q5(valueY(points[j + 1].y)));
        add(s);
    }
    // A separate pass after the segments, so that the markers lie over the line ends.
    for (int j = 0; j < pointCount_; ++j) {
        kit::Circle& m = markers[j];
        m.setPosition(whole.x, whole.y, whole.width, whole.height);
        m.setRadius(kit::toQ5(5));
        m.setLineWidth(kit::toQ5(3));
        m.setArc(0, 360);
        m.setPainter(pointPainters[j]);
        m.setCenter(q5(sizeX(points[j].x)), q5(valueY(points[j].y)));
        add(m);
        const float x = sizeX(points[j].x);
        // Runs from the axis 3 pixels up into the plot, at the marker's x; rebuild has already
        // added the tick.
        ticks[j].setLine(q5(x), q5(bottom), q5(x), q5(bottom - 3));
    }
}

void Graph::drawBars()
{
    const kit::Rect whole(0, 0, graph_width, graph_height);
    for (int i = 0; i < pointCount_; ++i) {
        // Bars reuse the curve's segment lines, one per point. This works because rebuild adds
        // only one of the two kinds.
        kit::Line& b = segments[i];
        // Partly transparent, so the grid lines behind a bar still show through.
        pointPainters[i].setAlpha(192);
        b.setPosition(whole.x, whole.y, whole.width, whole.height);
        b.setLineWidth(kit::toQ5(50));
        b.setLineEndingStyle(kit::Line::BUTT_CAP_ENDING);
        b.setPainter(pointPainters[i]);
        // A bar stays inside the plot: never below the bottom line, never
        // above the top line (a GOST class without a value stands at 18 on
        // a scale of 17).
        const float top_y = std::clamp(valueY(points[i].y), top, bottom);
        const float x = categoryX(i);
        b.setLine(q5(x), q5(bottom), q5(x), q5(top_y));
        add(b);
    }
}
