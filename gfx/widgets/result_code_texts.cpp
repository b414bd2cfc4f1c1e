/*
 * Rebuilds the two texts of a result by clearing each one and letting the text generators call
 * back once per segment, with the alarm state mapped to a colour on the way.
 */
#include "widgets/result_code_texts.h"

#include "codes/CodeText.h"
#include "ui/alarm_colour.h"
#include "widgets/multicolour_text.h"

void fill_result_code_texts(multicolour_text& code, multicolour_text& cls, int32_t format,
                            std::span<const uint8_t, 64> limits, const ContaminationCodes& codes, bool shown,
                            bool letters)
{
    code.clear();
    code.invalidate();
    // Each callback appends one segment, so the order of the calls is the order on screen.
    code_text(format, limits, codes, shown,
              [&code](const char* text, code::alarmstate s) { code.add(text, code_state_colour(s)); });
    code.invalidate();

    cls.clear();
    cls.invalidate();
    class_text(limits, format, codes, shown, letters ? "BCDEF" : "ABCDEF",
               [&cls](const char* text, code::alarmstate s) { cls.add(text, code_state_colour(s)); });
    cls.invalidate();
}
