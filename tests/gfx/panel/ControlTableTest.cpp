// The controls of each quantity can only produce values that the quantity
// table accepts: both ends of every slider and every choice parse.
#include <gtest/gtest.h>

#include <string>

#include "panel/ControlTable.h"

namespace {

TEST(ControlTable, EveryValueAControlCanProduceIsAccepted)
{
    for (const QuantityInfo& q : instrument_quantities()) {
        const QuantityControls c = quantity_controls(q);
        // Only a quantity of the time form may go without a control, as the clock does.
        EXPECT_TRUE(c.slider || c.toggle || c.chooser || q.form == QuantityForm::time) << q.name;
        QuantitySetting setting;
        std::string error;
        if (c.slider) {
            // Besides both ends, one value just past the middle is tried: for -4000..15000 that is
            // 5501, which has non-zero hundredths at scale 100.
            for (int32_t v : {c.min, c.max, (c.min + c.max) / 2 + 1}) {
                EXPECT_TRUE(parse_quantity(q.name, slider_value_text(q, v), setting, error)) << error;
            }
        }
        // Runs whether or not there is a slider, since a quantity such as calibration_due has both
        // a slider and choices.
        for (const char* choice : q.choices) {
            EXPECT_TRUE(parse_quantity(q.name, choice, setting, error)) << error;
        }
    }
}

TEST(ControlTable, SliderTextsAndTheExportedTable)
{
    const QuantityInfo* temperature = find_quantity("temperature");
    const QuantityInfo* due = find_quantity("calibration_due");
    // Stops the test here on a failed lookup, because both pointers are dereferenced below.
    ASSERT_TRUE(temperature && due);
    EXPECT_EQ(slider_value_text(*temperature, -4000), "-40.00");
    // -5 / 100 truncates to 0, which has no sign, so the minus must come from the whole value.
    EXPECT_EQ(slider_value_text(*temperature, -5), "-0.05");
    EXPECT_EQ(slider_value_text(*temperature, 15000), "150.00");
    // A date's slider counts days from the clock, and its text carries a sign even at zero.
    EXPECT_EQ(slider_value_text(*due, 0), "+0");
    EXPECT_EQ(slider_value_text(*due, -3), "-3");

    const std::string json = control_table_json();
    // Slider limits are exported in scaled units, so -4000 at scale 100 means -40 C; the match
    // stops before the meaning's wording.
    EXPECT_NE(json.find("{\"name\":\"temperature\",\"unit\":\"C\",\"scale\":100,\"slider\":[-4000,15000],"
                        "\"toggle\":false,\"choices\":[],\"form\":\"number\",\"meaning\":\""),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("{\"name\":\"charging\",\"unit\":\"\",\"scale\":1,\"slider\":null,\"toggle\":true,"
                        "\"choices\":[\"off\",\"on\"],\"form\":\"number\",\"meaning\":\"charger plugged in\"}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("{\"name\":\"clock\",\"unit\":\"\",\"scale\":1,\"slider\":null,\"toggle\":false,"
                        "\"choices\":[],\"form\":\"time\","),
              std::string::npos)
        << json;
    EXPECT_EQ(json.front(), '[');
    EXPECT_EQ(json.back(), ']');
}

}  // namespace
