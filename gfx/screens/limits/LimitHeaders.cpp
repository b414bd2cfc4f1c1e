/*
 * Holds constant tables of column headers and picks one by format number. Each table has eight
 * positions, and a position is given by a text id, by a literal string or left empty. Formats with
 * the same columns share one table. Both lookups accept any number and fall back to a default for
 * one they do not know.
 */
#include "screens/limits/LimitHeaders.h"
#include "texts/TextIds.h"

namespace limits {

namespace {

// Exactly one member carries the header: here the id, with the literal null.
constexpr PositionHeader id(kit::TypedTextId text) { return PositionHeader{text, nullptr}; }
// The reverse of id(): no_header_text stands in the id. Only the pointer is kept, which suits
// string literals because they live as long as the program.
constexpr PositionHeader literal(const char16_t* text) { return PositionHeader{no_header_text, text}; }
// An empty position still takes its place: in size_letters it is the second, so the first size
// class stays third, like the first size in sizes_f.
constexpr PositionHeader none{no_header_text, nullptr};

// The first position of every table except scale_numbers.
constexpr PositionHeader basic_class = id(TextId::limits_basic_class);

// Scale numbers: one header per size channel.
constexpr FormatHeaders scale_numbers{{id(TextId::limits_size_over_4), id(TextId::limits_size_over_6),
                                       id(TextId::limits_size_over_14), id(TextId::limits_size_over_21),
                                       literal(u"\n>25"), id(TextId::limits_size_over_38), literal(u"\n>50"),
                                       id(TextId::limits_size_over_70)},
                                      0x00,
                                      true};

// NAS 1638: the ranges in µm.
constexpr FormatHeaders nas{{basic_class, id(TextId::limits_size_label_um), id(TextId::limits_size_5_15),
                             id(TextId::limits_size_15_25), id(TextId::limits_size_25_50),
                             id(TextId::limits_size_50_100), id(TextId::limits_size_over_100), none},
                            0x82,
                            false};

// AS 4059 Table 1 and ISO 11218: the ranges in µm and µm(c).
constexpr FormatHeaders differential{{basic_class, id(TextId::limits_size_labels_both), id(TextId::limits_sizes_5_15),
                                      id(TextId::limits_sizes_15_25), id(TextId::limits_sizes_25_50),
                                      id(TextId::limits_sizes_50_100), id(TextId::limits_sizes_over_100), none},
                                     0x82,
                                     false};

// AS 4059E Table 2 and GJB 420 B: the size letters.
constexpr FormatHeaders size_letters{{basic_class, none, id(TextId::limits_class_a), id(TextId::limits_class_b),
                                      id(TextId::limits_class_c), id(TextId::limits_class_d),
                                      id(TextId::limits_class_e), id(TextId::limits_class_f)},
                                     0x02,
                                     false};

// AS 4059F Table 2: the sizes in µm(c).
constexpr FormatHeaders sizes_f{{basic_class, id(TextId::limits_size_label_umc), id(TextId::limits_size_over_4),
                                 id(TextId::limits_size_over_6), id(TextId::limits_size_over_14),
                                 id(TextId::limits_size_over_21), id(TextId::limits_size_over_38),
                                 id(TextId::limits_size_over_70)},
                                0x02,
                                false};

// GOST 17216: the seven purity ranges in µm.
constexpr FormatHeaders purity{{basic_class, id(TextId::counts_size_1_2), id(TextId::counts_size_2_5),
                                id(TextId::counts_size_5_10), id(TextId::counts_size_10_25),
                                id(TextId::counts_size_25_50), literal(u"50-\n100"), literal(u"100-\n200")},
                               0x00,
                               false};

}  // namespace

// The reference is to a constant that lasts for the whole program, so a caller may keep it.
const FormatHeaders& format_headers(int32_t format)
{
    // Formats 0 and 7, and numbers outside 0 to 9, reach the default.
    switch (format) {
    case 1: return nas;
    case 3:
    case 4:
    case 6: return differential;
    case 2:
    case 8: return size_letters;
    case 5: return sizes_f;
    case 9: return purity;
    default: return scale_numbers;
    }
}

kit::TypedTextId format_name_text(int32_t format)
{
    // The ids of the ten names must follow one another in the order of the format numbers: 5 gives
    // the first id + 5, while -1 and 10 give the first id itself. Format 7 has its own name here,
    // although it shares its headers with format 0.
    return static_cast<kit::TypedTextId>(TextId::format_iso_4406 + (format >= 0 && format <= 9 ? format : 0));
}

}  // namespace limits
