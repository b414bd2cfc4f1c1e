/*
 * Picks the controls for a quantity, formats slider values as text and writes the whole table as
 * JSON. The JSON writer runs quantity_controls on each table entry, so the rules for choosing a
 * control stand in one place. Ranges go out as raw integers; only slider_value_text places a
 * decimal point. No state is kept between calls.
 */
#include "panel/ControlTable.h"

#include <cstdio>
#include <cstdlib>

QuantityControls quantity_controls(const QuantityInfo& q)
{
    QuantityControls c;
    // A toggle excludes the other controls: the early return leaves slider and chooser false, even
    // for a 0 to 1 number.
    if (q.choices.size() == 2 && (!q.has_number || (q.min == 0 && q.max == 1))) {
        c.toggle = true;
        return c;
    }
    // Tested before has_number, so a date takes the fixed day range whatever its own min and max.
    if (q.form == QuantityForm::date) {
        c.slider = true;
        c.min = due_days_min;
        c.max = due_days_max;
    } else if (q.has_number) {
        c.slider = true;
        c.min = q.min;
        c.max = q.max;
    }
    // Not an else branch: a number with named choices gets both slider and chooser.
    c.chooser = !q.choices.empty();
    return c;
}

std::string slider_value_text(const QuantityInfo& q, int32_t value)
{
    char text[32];
    if (q.form == QuantityForm::date) {
        std::snprintf(text, sizeof text, "%+d", value);
    } else if (q.scale == 1) {
        std::snprintf(text, sizeof text, "%d", value);
    } else {
        const int digits = q.scale == 10 ? 1 : 2;
        // The sign is written apart because integer division drops it: -5 at scale 10 gives 0 and
        // 5, shown as "-0.5". Zero padding turns 105 at scale 100 into "1.05".
        std::snprintf(text, sizeof text, "%s%d.%0*d", value < 0 ? "-" : "", std::abs(value) / q.scale, digits,
                      std::abs(value) % q.scale);
    }
    return text;
}

std::string control_table_json()
{
    // Names, units and choices of the table are plain ASCII words: no escaping
    // needed; the meanings are sentences, escaped. Appended piece by piece (MinGW GCC 12's -Wrestrict trips on
    // chains of string additions).
    std::string out = "[";
    for (const QuantityInfo& q : instrument_quantities()) {
        const QuantityControls c = quantity_controls(q);
        if (out.size() > 1) out += ",";
        out += "{\"name\":\"";
        out += q.name;
        out += "\",\"unit\":\"";
        out += q.unit;
        out += "\",\"scale\":";
        out += std::to_string(q.scale);
        out += ",\"slider\":";
        if (c.slider) {
            out += "[";
            out += std::to_string(c.min);
            out += ",";
            out += std::to_string(c.max);
            out += "]";
        } else {
            out += "null";
        }
        out += ",\"toggle\":";
        out += c.toggle ? "true" : "false";
        out += ",\"choices\":[";
        if (c.toggle || c.chooser) {
            for (size_t i = 0; i < q.choices.size(); ++i) {
                if (i) out += ",";
                out += "\"";
                out += q.choices[i];
                out += "\"";
            }
        }
        out += "],\"form\":\"";
        out += q.form == QuantityForm::date ? "date" : q.form == QuantityForm::time ? "time" : "number";
        out += "\",\"meaning\":\"";
        // Only quotes and backslashes are escaped, so a meaning must hold no control characters
        // such as line breaks.
        for (const char* c = q.meaning; *c; ++c) {
            if (*c == '"' || *c == '\\') out += '\\';
            out += *c;
        }
        out += "\"}";
    }
    out += "]";
    return out;
}
