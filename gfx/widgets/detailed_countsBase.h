#pragma once
// The layout of the count table: a 240 x 300 container with a header row
// ("µm" | "/100ml"), eight count rows from >4 µm(c) (row 0, y = 34) down to
// >70 µm(c) (row 7, y = 265), each a size label and a count, and three
// white lines (top, under the header, bottom).
#include "kit/Container.h"
#include "kit/Types.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/TextArea.h"

class detailed_countsBase : public kit::Container {
public:
    static constexpr int row_count = 8;
    static constexpr int count_buffer_size = 12;
    static constexpr int16_t row_height = 33;
    static constexpr int16_t line_width = 234;

    detailed_countsBase();

    const char* kind() const override { return "detailed_counts"; }

protected:
    kit::Box bottomLine;
    kit::Container countRows[row_count];  // index = row, 0 = >4 µm(c)
    kit::TextArea sizeLabels[row_count];
    kit::TextAreaWithOneWildcard countTexts[row_count];
    kit::Unicode countBuffers[row_count][count_buffer_size] = {};
    kit::Container headerRow;
    kit::TextArea unitHeader;
    kit::TextArea sizeHeader;
    kit::Box topLine;
    kit::Box headerLine;
};
