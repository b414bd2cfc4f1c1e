#include "panel/ControlTable.h"

#include <cstdio>
#include <cstdlib>

QuantityControls quantity_controls(const QuantityInfo& q)
{
    QuantityControls c;
    if (q.choices.size() == 2 && (!q.has_number || (q.min == 0 && q.max == 1))) {
        c.toggle = true;
        return c;
    }
    if (q.form == QuantityForm::date) {
        c.slider = true;
        c.min = due_days_min;
        c.max = due_days_max;
    } else if (q.has_number) {
        c.slider = true;
        c.min = q.min;
        c.max = q.max;
    }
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
        std::snprintf(text, sizeof text, "%s%d.%0*d", value < 0 ? "-" : "", std::abs(value) / q.scale, digits,
                      std::abs(value) % q.scale);
    }
    return text;
}

std::string control_table_json()
{
    // Names, units and choices of the table are plain ASCII words: no escaping needed.
    std::string out = "[";
    for (const QuantityInfo& q : instrument_quantities()) {
        const QuantityControls c = quantity_controls(q);
        if (out.size() > 1) out += ",";
        out += std::string("{\"name\":\"") + q.name + "\",\"unit\":\"" + q.unit + "\",\"scale\":" +
               std::to_string(q.scale) + ",\"slider\":";
        out += c.slider ? "[" + std::to_string(c.min) + "," + std::to_string(c.max) + "]" : "null";
        out += std::string(",\"toggle\":") + (c.toggle ? "true" : "false") + ",\"choices\":[";
        if (c.toggle || c.chooser) {
            for (size_t i = 0; i < q.choices.size(); ++i) {
                out += std::string(i ? "," : "") + "\"" + q.choices[i] + "\"";
            }
        }
        out += "]}";
    }
    return out + "]";
}
