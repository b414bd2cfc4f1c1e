#pragma once
// What the limits screen shows above its cells for each reporting format:
// the header of every code position, which cells are hidden, and whether the
// "µm(c):" label stands before the headers.
#include <cstdint>

#include "kit/Types.h"

namespace limits {

// One position header: a text of the text database, a fixed wording that the
// database does not hold, or nothing (the header is hidden).
struct PositionHeader {
    kit::TypedTextId text;    // no_header_text when none
    const char16_t* literal;  // used when there is no text; null: no header
};

inline constexpr kit::TypedTextId no_header_text = 0xFFFF;

struct FormatHeaders {
    PositionHeader headers[8];
    uint8_t hidden_cells;  // bit p set: the cells of position p are hidden
    bool size_label;       // the "µm(c):" label is shown
};

// The headers of `format`; values outside 0..9 get those of ISO 4406.
const FormatHeaders& format_headers(int32_t format);

// The text id of the format's name ("ISO 4406" for values outside 0..9).
kit::TypedTextId format_name_text(int32_t format);

}  // namespace limits
