#pragma once
// A one-line text made of up to 20 short segments, each in its own colour:
// the code and class texts of the result screens and the code text of a
// history row. The owner picks the text id every segment is shown with
// (a "<>" text whose font suits the place) before adding segments; segments
// added before that take up their place but show nothing.
//
// Use: setSegmentText(id) once; then per refresh clear(), add(text, colour)
// for each segment, and the widget redraws itself.
#include <cstdint>

#include "kit/Color.h"
#include "kit/Container.h"
#include "kit/Types.h"
#include "kit/widgets/ListLayout.h"
#include "kit/widgets/TextArea.h"

class multicolour_text : public kit::Container {
public:
    static constexpr int max_segments = 20;
    static constexpr int max_segment_length = 7;  // characters of one segment
    static constexpr int16_t default_width = 388;
    static constexpr int16_t default_height = 50;

    multicolour_text();

    // The text id (a text of one wildcard) that every segment is shown with.
    void setSegmentText(kit::TypedTextId id) { segmentText_ = id; }
    kit::TypedTextId getSegmentText() const { return segmentText_; }

    // The container's own add stays visible beside the segments' add.
    using kit::Container::add;
    // Appends a segment: the first 7 characters of the 8-bit text `text` in
    // `colour`, placed right of the previous one. A 21st segment is dropped.
    void add(const char* text, kit::Color colour);
    // Removes every segment and redraws.
    void clear();

    int segmentCount() const { return count_; }
    // Segment i (0 .. segmentCount() - 1); the owner may change its alpha.
    kit::TextAreaWithOneWildcard& segment(int i) { return segments_[i]; }
    const kit::TextAreaWithOneWildcard& segment(int i) const { return segments_[i]; }
    // Sets the alpha of every segment in use (and of those added later).
    void setSegmentAlpha(uint8_t alpha);

    const char* kind() const override { return "multicolour_text"; }
    // Its text is the segments' texts joined, its colour the first segment's.
    void describe(kit::WidgetInfo& info) const override;

private:
    kit::ListLayout layout_;
    kit::TextAreaWithOneWildcard segments_[max_segments];
    kit::Unicode buffers_[max_segments][max_segment_length + 1] = {};
    int count_ = 0;
    kit::TypedTextId segmentText_ = kit::TYPED_TEXT_INVALID;
    uint8_t segmentAlpha_ = 255;
};
