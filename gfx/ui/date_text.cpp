/*
 * Splits a time stamp into calendar fields and writes them in order through one writer, each
 * padded to its width.
 */
#include "ui/date_text.h"

#include "codes/TimeText.h"
#include "codes/Utf16Writer.h"

namespace {
// "%0<digits>d" of a value that is not negative.
void padded(Utf16Writer& out, int value, int digits, char16_t pad)
{
    // Adds one pad for each missing digit: 987 in four digits passes 10 and 100 and is padded
    // once, at 1000.
    for (int limit = 10; digits > 1; --digits, limit *= 10) {
        if (value < limit) out.put(pad);
    }
    out.number(value);
}
}  // namespace

void format_date_time(char16_t* text, std::size_t size, int32_t time, int32_t utc_offset_s)
{
    const CalendarTime t = split_time(time, utc_offset_s);
    Utf16Writer out(text, size);
    padded(out, t.year, 4, u' ');
    out.put(u'-');
    padded(out, t.month, 2, u'0');
    out.put(u'-');
    padded(out, t.day, 2, u'0');
    out.put(u' ');
    padded(out, t.hour, 2, u'0');
    out.put(u':');
    padded(out, t.minute, 2, u'0');
    out.put(u':');
    padded(out, t.second, 2, u'0');
}
