/*
 * Turns a result's codes into short pieces of text and passes them in reading order to the
 * caller's sink, each with an alarm state. The format picks both the layout and the name function.
 * code_text gives the headline value from the first positions of the codes; class_text gives the
 * values per size or range, which start at position 2. Nothing is stored between calls, and number
 * texts are temporaries, so a sink that keeps text must copy it.
 */
#include "codes/CodeText.h"

#include <charconv>
#include <cstring>

#include "codes/ClassNames.h"
#include "codes/ReportingFormat.h"

namespace {

// One segment's text: at most 19 characters and the terminator.
struct SegmentText {
    char text[20];

    // std::to_chars writes no terminator, so one byte is held back for it. The longest int32_t,
    // "-2147483648", takes 11 characters, so the conversion cannot run out of room.
    explicit SegmentText(int32_t value)
    {
        const auto r = std::to_chars(text, text + sizeof text - 1, value);
        *r.ptr = '\0';
    }
};

bool has_letter(const char* letters, char letter)
{
    return letters != nullptr && std::strchr(letters, letter) != nullptr;
}

}  // namespace

void code_text(int32_t format, std::span<const uint8_t, 64> limits, const ContaminationCodes& codes, bool valid,
               SegmentSink sink)
{
    const auto state = [&](int p) { return code_alarm_state(format, limits, codes, p); };
    const code::alarmstate plain = code::no_limit;
    switch (format) {
    case format_iso4406:
    case format_gbt14039:
        if (!valid) {
            sink("-/-/-", plain);
            return;
        }
        // Codes 21, 19, 18 go out as five segments: "21", "/", "19", "/", "18". The value 25,
        // which means above 24, is printed as a plain "25".
        for (int p = 0; p < 3; ++p) {
            if (p > 0) {
                sink("/", plain);
            }
            sink(SegmentText(codes[p]).text, state(p));
        }
        return;
    case format_nas1638:
    case format_as4059e_table1:
    case format_iso11218:
    case format_as4059f_table1:
        sink("Class ", plain);
        sink(valid ? class_name(codes[0]) : "--", state(0));
        return;
    case format_as4059e_table2:
    case format_gjb420b:
        sink("Class ", plain);
        sink(valid ? cumulative_class_name(codes[0]) : "--", state(0));
        sink(" A-F", plain);
        return;
    case format_as4059f_table2:
        sink("cpc ", plain);
        sink("Class ", plain);
        sink(valid ? cumulative_class_name(codes[0]) : "--", state(0));
        return;
    case format_gost17216:
        sink("Class ", plain);
        sink(valid ? purity_class_name(codes[0]) : "--", state(0));
        return;
    default: return;
    }
}

void class_text(std::span<const uint8_t, 64> limits, int32_t format, const ContaminationCodes& codes, bool valid,
                const char* letters, SegmentSink sink)
{
    const auto state = [&](int p) { return code_alarm_state(format, limits, codes, p); };
    const code::alarmstate plain = code::no_limit;
    if (!valid) {
        sink("", plain);
        return;
    }
    switch (format) {
    case format_as4059e_table2:
    case format_gjb420b: {
        // Sizes A..F that `letters` names (all of them for an empty set),
        // separated by "/".
        const bool all = letters == nullptr || letters[0] == '\0';
        bool first = true;
        for (int i = 0; i < 6; ++i) {
            const char letter = static_cast<char>('A' + i);
            if (!all && !has_letter(letters, letter)) {
                continue;
            }
            // The separator depends on what was already shown, not on the index: with "BCDEF" the
            // first shown size is i = 1, and it must not start with "/".
            if (!first) {
                sink("/", plain);
            }
            first = false;
            // Class and letter are two segments with one shared state, so that "7" and "A" appear
            // in the same colour.
            const code::alarmstate s = state(2 + i);
            const char letter_text[2] = {letter, '\0'};
            sink(cumulative_class_name(codes[2 + i]), s);
            sink(letter_text, s);
        }
        return;
    }
    case format_as4059f_table2:
        sink("[", plain);
        // A size that is not in the letters keeps its place as "_", so "BCDEF" gives a text
        // starting with "[_/". Null or empty letters blank all six places here, whereas the case
        // above then shows all sizes.
        for (int i = 0; i < 6; ++i) {
            const char letter = static_cast<char>('A' + i);
            sink(has_letter(letters, letter) ? class_name(codes[2 + i]) : "_", state(2 + i));
            if (i < 5) {
                sink("/", plain);
            }
        }
        sink("]", plain);
        return;
    case format_nas1638:
    case format_as4059e_table1:
    case format_iso11218:
    case format_as4059f_table1:
        sink("(", plain);
        for (int i = 0; i < 5; ++i) {
            // Class names right-aligned to two characters.
            const char* name = class_name(codes[2 + i]);
            // Starts as one space, so the name "8" becomes " 8", while "10" overwrites the space
            // and brings its own terminator. The buffer has room for names of up to three
            // characters.
            char text[4] = {' ', '\0', '\0', '\0'};
            if (std::strlen(name) >= 2) {
                std::memcpy(text, name, std::strlen(name) + 1);
            } else {
                text[1] = name[0];
            }
            sink(text, state(2 + i));
            if (i < 4) {
                sink(" ", plain);
            }
        }
        sink(")", plain);
        return;
    default: sink("", plain); return;
    }
}
