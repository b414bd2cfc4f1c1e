#include "screens/limits/LimitHeaders.h"

namespace limits {

namespace {

constexpr PositionHeader id(kit::TypedTextId text) { return PositionHeader{text, nullptr}; }
constexpr PositionHeader literal(const char16_t* text) { return PositionHeader{no_header_text, text}; }
constexpr PositionHeader none{no_header_text, nullptr};

constexpr PositionHeader basic_class = id(257);  // "Basic\nClass"

// Scale numbers: one header per size channel.
constexpr FormatHeaders scale_numbers{
    {id(277), id(278), id(279), id(280), literal(u"\n>25"), id(281), literal(u"\n>50"), id(282)},
    0x00, true};

// NAS 1638: the ranges in µm.
constexpr FormatHeaders nas{
    {basic_class, id(264), id(259), id(260), id(261), id(262), id(263), none}, 0x82, false};

// AS 4059 Table 1 and ISO 11218: the ranges in µm and µm(c).
constexpr FormatHeaders differential{
    {basic_class, id(265), id(266), id(267), id(268), id(269), id(270), none}, 0x82, false};

// AS 4059E Table 2 and GJB 420 B: the size letters.
constexpr FormatHeaders size_letters{
    {basic_class, none, id(271), id(272), id(273), id(274), id(275), id(276)}, 0x02, false};

// AS 4059F Table 2: the sizes in µm(c).
constexpr FormatHeaders sizes_f{
    {basic_class, id(250), id(277), id(278), id(279), id(280), id(281), id(282)}, 0x02, false};

// GOST 17216: the seven purity ranges in µm.
constexpr FormatHeaders purity{
    {basic_class, id(38), id(37), id(40), id(39), id(47), literal(u"50-\n100"), literal(u"100-\n200")},
    0x00, false};

} // namespace

const FormatHeaders& format_headers(int32_t format)
{
    switch (format) {
    case 1: return nas;
    case 3: case 4: case 6: return differential;
    case 2: case 8: return size_letters;
    case 5: return sizes_f;
    case 9: return purity;
    default: return scale_numbers;
    }
}

kit::TypedTextId format_name_text(int32_t format)
{
    return static_cast<kit::TypedTextId>(152 + (format >= 0 && format <= 9 ? format : 0));
}

} // namespace limits
