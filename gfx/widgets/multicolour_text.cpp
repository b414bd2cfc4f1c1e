/*
 * Keeps a fixed pool of segments, the first count_ of them in use: add fills the next slot and
 * appends it to the layout, and clear empties the layout so that filling restarts at slot 0.
 */
#include "widgets/multicolour_text.h"

#include "kit/TextLayout.h"
#include "kit/WidgetInfo.h"

multicolour_text::multicolour_text()
{
    setWidth(default_width);
    setHeight(default_height);
    layout_.setName("segments");
    Container::add(layout_);
    for (auto& s : segments_) {
        s.setName("segment");
        s.setWrapping(false);
    }
}

void multicolour_text::add(const char* text, kit::Color colour)
{
    if (count_ >= max_segments) {
        return;
    }
    kit::Unicode* buffer = buffers_[count_];
    int n = 0;
    if (text != nullptr) {
        for (; n < max_segment_length && text[n] != '\0'; ++n) {
            // Without the cast, 0xE9 would turn negative where char is signed and not give
            // character 0xE9.
            buffer[n] = kit::Unicode(static_cast<unsigned char>(text[n]));
        }
    }
    buffer[n] = 0;
    kit::TextAreaWithOneWildcard& s = segments_[count_];
    // The text id is read here, so a later setSegmentText leaves segments already added unchanged.
    s.setTypedText(kit::TypedText(segmentText_));
    s.setColor(colour);
    s.setAlpha(segmentAlpha_);
    s.setWildcard(buffer);
    s.resizeToCurrentText();
    layout_.add(s);
    ++count_;
    s.invalidate();
}

void multicolour_text::clear()
{
    invalidate();
    layout_.removeAll();
    count_ = 0;
}

void multicolour_text::setSegmentAlpha(uint8_t alpha)
{
    segmentAlpha_ = alpha;
    for (int i = 0; i < count_; ++i) {
        segments_[i].setAlpha(alpha);
        segments_[i].invalidate();
    }
}

void multicolour_text::describe(kit::WidgetInfo& info) const
{
    info.hasText = true;
    int length = 0;
    // Each segment is written where the last one ended, with only the remaining room offered; the
    // last place stays for the terminator.
    for (int i = 0; i < count_ && length < kit::WidgetInfo::MAX_TEXT - 1; ++i) {
        length += kit::flattenText(segments_[i].textIterator(), info.text + length, kit::WidgetInfo::MAX_TEXT - length);
    }
    info.text[length] = 0;
    if (count_ > 0) info.setColor(segments_[0].getColor());
}
