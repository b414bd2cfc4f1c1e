#pragma once
// The table of particle counts per size range of one result, laid out for
// its reporting format, each count in the colour of its alarm state:
//   ISO 4406, GBT 14039 (and any format outside 0..9): eight channels >4 .. >70 µm(c)
//   AS 4059 Table 2, GJB 420 B: the same eight channels; the >25 and >50 rows,
//     which no size class judges, stay white
//   NAS 1638 ("5-15" .. ">100" µm) and the other differential formats
//     ("6-14" .. ">70" µm(c)): five differential ranges
//   GOST 17216: seven interpolated ranges "1-2" .. "100-200" µm
//
// Use: setFormat(format) when the format changes; per refresh write `counts`,
// setColours(alarm colours of the eight code positions) and updateCounts().
#include <array>
#include <cstdint>

#include "kit/Color.h"
#include "widgets/detailed_countsBase.h"

class detailed_counts : public detailed_countsBase {
public:
    detailed_counts();

    // Cumulative counts per 100 ml of the eight channels (>4 .. >70 µm(c)),
    // written by the owner before updateCounts().
    std::array<int32_t, 8> counts{};

    // Lays the table out for `format`: headers, labels, visible rows and the
    // bottom line; then recomputes the counts.
    void setFormat(int32_t format);
    int32_t getFormat() const { return format_; }
    // The alarm colours of the eight code positions of the format.
    void setColours(const std::array<kit::Color, 8>& colours);
    const std::array<kit::Color, 8>& getColours() const { return colours_; }
    // Recomputes every count text from `counts`, the colours and the format.
    void updateCounts();

    // The widgets of row 0..7, for inspection by the owner and tests.
    const kit::TextAreaWithOneWildcard& countText(int row) const { return countTexts[row]; }
    const kit::TextArea& sizeLabel(int row) const { return sizeLabels[row]; }
    const kit::TextArea& sizeHeaderText() const { return sizeHeader; }
    const kit::Box& bottomLineBox() const { return bottomLine; }

    // The colour that row 0..7 shows for the current format.
    kit::Color rowColour(int row) const;

private:
    void updateHeaders();

    std::array<kit::Color, 8> colours_{};
    int32_t format_ = 0;
};
