// One row of the history list: a stored result's date, label, code text,
// humidity and temperature in the colours of its limits.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ResultsScene.h"
#include "model/DeviceRecords.h"
#include "model/Model.h"
#include "model/SimulatedDevice.h"
#include "widgets/history_element.h"
#include "texts/TextIds.h"

namespace {

using results_test::ResultsScene;
using results_test::utf8;

// Checks what a history row shows for a stored result, and when it shows nothing or stays as it
// was. A row is given only a list position; it looks up the result through the model's index list
// and the global result_history, and takes the time offset and the temperature unit from the
// global settings. The fixture therefore resets these globals for each test, and store() fills
// history and index list together before update() is called. Expectations are read from the row's
// texts and, in places, from drawn pixels.
constexpr int16_t none = -32768;
constexpr kit::Color white{255, 255, 255};
constexpr kit::Color light_red{255, 96, 96};
constexpr kit::Color light_green{96, 255, 96};
constexpr kit::Color light_yellow{255, 255, 96};
constexpr kit::Color grey{128, 128, 128};

// Builds a result whose counts give 17/15/13. Status 1 makes it a valid result; with 0 the row
// shows dashes for the code. Readings and limits are in hundredths, so 4599 is 45.99 %RH.
MeasurementResult stored(int32_t rh_x100, int32_t temperature_x100, std::array<int16_t, 4> env_limits,
                         uint32_t status = 1)
{
    MeasurementResult r = empty_measurement_result();
    r.timestamp = 1605055360;  // 2020-11-11 00:42:40 UTC
    std::strcpy(r.device_name.data(), "TANK 7");
    r.counts = {130000, 20000, 5000, 900, 400, 100, 30, 5};  // ISO 4406: 17/15/13
    r.code_limits.fill(10);                                  // limits of the result do not colour the row's code text
    r.env_limits = env_limits;
    r.reporting_format = 0;
    r.rh_x100 = rh_x100;
    r.temperature_x100 = temperature_x100;
    r.status = status;
    return r;
}

// Owns the scene, the model and one row, and sets them up anew for each test.
class HistoryElementTest : public ::testing::Test {
protected:
    // The globals are reset before the model is built, so it starts from default state and
    // settings. The row joins the screen before initialize().
    void SetUp() override
    {
        state = DeviceState{};
        settings = DeviceSettings{};
        model_ = std::make_unique<Model>();
        result_history.clear();
        scene_.screen.add(row_);
        row_.initialize();
    }
    // The row leaves the screen first: as the last member it is destroyed before the scene, which
    // must not keep a link to it.
    void TearDown() override
    {
        scene_.screen.remove(row_);
        model_.reset();
        result_history.clear();
    }
    // The history holds `results`, listed newest first.
    void store(const std::vector<MeasurementResult>& results)
    {
        result_history = results;
        const int32_t n = int32_t(results.size());
        // Position 0 gets the last result. With two results the list is 1, 0.
        for (int32_t i = 0; i < n; ++i) model_->history_indices()[std::size_t(i)] = n - 1 - i;
        // The count bounds the valid positions, so it has to match the entries just written.
        model_->set_history_index_count(n);
    }
    // The row's code text piece by piece: numbers and slashes are separate segments, so 17/15/13
    // gives five strings.
    std::vector<std::string> codeSegments() const
    {
        std::vector<std::string> s;
        for (int i = 0; i < row_.code().segmentCount(); ++i) s.push_back(utf8(row_.code().segment(i).getWildcard()));
        return s;
    }

    ResultsScene scene_{320, 44};
    std::unique_ptr<Model> model_;
    history_element row_;
};

TEST_F(HistoryElementTest, ShowsAStoredResult)
{
    // Seconds east of UTC: one hour turns the stored 00:42:40 into 01:42:40.
    settings.utc_offset = 3600;
    store({stored(4599, 2549, {none, none, none, none})});
    row_.update(0);
    scene_.redraw();
    EXPECT_EQ(row_.shownIndex(), 0);
    EXPECT_EQ(utf8(row_.date().getWildcard()), "2020-11-11 01:42:40");
    EXPECT_EQ(utf8(row_.label().getWildcard()), "TANK 7");
    EXPECT_EQ(codeSegments(), (std::vector<std::string>{"17", "/", "15", "/", "13"}));
    // The codes 17, 15 and 13 all exceed the stored limits of 10, yet the segments stay white.
    for (int i = 0; i < row_.code().segmentCount(); ++i) EXPECT_EQ(row_.code().segment(i).getColor(), white);
    EXPECT_EQ(row_.code().segment(0).getTypedText().getId(), TextId::history_code_segment);
    EXPECT_TRUE(row_.humidity().isVisible());
    // The fraction is dropped, not rounded: 45.99 shows as 45.
    EXPECT_EQ(utf8(row_.humidity().getWildcard()), "45");
    EXPECT_TRUE(row_.temperature().isVisible());
    EXPECT_EQ(utf8(row_.temperature().getWildcard()), "25");
    EXPECT_EQ(row_.temperature().getTypedText().getId(), TextId::history_celsius);
}

// A label typed in another script is kept as UTF-8 and shown as typed.
TEST_F(HistoryElementTest, ShowsALabelInAnyScript)
{
    MeasurementResult r = stored(4599, 2549, {none, none, none, none});
    // Three two-byte letters, " 7 " and a three-byte character: 12 bytes for 7 characters, so a
    // byte-by-byte conversion would fail here.
    std::strcpy(r.device_name.data(), "\xD0\x91\xD0\xB0\xD0\xBA 7 \xE6\xB2\xB9");  // "Бак 7 油"
    store({r});
    row_.update(0);
    EXPECT_EQ(utf8(row_.label().getWildcard()), "\xD0\x91\xD0\xB0\xD0\xBA 7 \xE6\xB2\xB9");
}

TEST_F(HistoryElementTest, ReadingsTakeTheColoursOfTheirLimits)
{
    // Above the upper limit is red, else above the lower limit yellow, else green; a reading
    // without limits is white. Hundredths are compared, not the shown numbers: 25.49 is over 25.00
    // though both read 25. In the last case 40000 cut to 16 bits would be -25536 and come out
    // green.
    const struct {
        const char* what;
        int32_t rh_x100, temperature_x100;
        std::array<int16_t, 4> limits;  // humidity lower, temperature lower, humidity upper, temperature upper
        kit::Color humidity, temperature;
    } cases[] = {
        {"no limits", 4599, 2549, {none, none, none, none}, white, white},
        {"above the upper limits", 4599, 2549, {none, none, 4000, 2500}, light_red, light_red},
        {"between the limits", 4599, 2549, {4000, 2000, 5000, 3000}, light_yellow, light_yellow},
        {"at the lower limits", 4000, 2000, {4000, 2000, 5000, 3000}, light_green, light_green},
        {"only lower limits, above them", 4599, 2549, {4000, 2000, none, none}, light_yellow, light_yellow},
        {"only upper limits, below them", 3000, -500, {none, none, 4000, 2500}, light_green, light_green},
        {"humidity limits only", 4599, 2549, {none, none, 4000, none}, light_red, white},
        {"reading beyond 16 bits", 4599, 40000, {none, none, none, 30000}, white, light_red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store({stored(c.rh_x100, c.temperature_x100, c.limits)});
        row_.update(0);
        EXPECT_EQ(row_.humidity().getColor(), c.humidity);
        EXPECT_EQ(row_.temperature().getColor(), c.temperature);
    }
    // 45.99 %RH over an upper limit of 40 %RH: "45" drawn in light red.
    store({stored(4599, 2549, {none, none, 4000, none})});
    row_.update(0);
    scene_.redraw();
    EXPECT_EQ(utf8(row_.humidity().getWildcard()), "45");
    // Counts exact matches of the colour in the humidity's part of the row, so blended edge pixels
    // are left out.
    int red_pixels = 0;
    for (int y = 28; y < 44; ++y)
        for (int x = 233; x < 281; ++x) red_pixels += scene_.at(x, y) == results_test::shown(light_red);
    EXPECT_GT(red_pixels, 5);
}

TEST_F(HistoryElementTest, TemperaturesInCelsiusAndFahrenheit)
{
    // -17.50 °C is 0.5 °F and shows as 1, so the row rounds Fahrenheit and cuts Celsius. The unit
    // also picks the template, 219 or 223.
    const struct {
        int32_t x100;
        bool fahrenheit;
        const char* text;
        kit::TypedTextId templ;
    } cases[] = {
        {2549, false, "25", 219}, {2549, true, "78", 223},  {-350, false, "-3", 219},
        {-300, false, "-3", 219}, {-2000, true, "-4", 223}, {-1750, true, "1", 223},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x100);
        // 5 and 4 differ in the lowest bit alone, which selects Fahrenheit; the other bit set must
        // not matter.
        settings.display_flags = c.fahrenheit ? 5u : 4u;
        store({stored(4599, c.x100, {none, none, none, none})});
        row_.update(0);
        EXPECT_EQ(utf8(row_.temperature().getWildcard()), c.text);
        EXPECT_EQ(row_.temperature().getTypedText().getId(), c.templ);
    }
}

TEST_F(HistoryElementTest, MissingValuesShowNothing)
{
    // Not valid: date, label and dashes; neither humidity nor temperature.
    store({stored(4599, 2549, {none, none, none, none}, 0)});
    // Both readings are present in this result; status 0 is what hides them.
    row_.update(0);
    // The fresh settings have no offset, so this is the stored UTC time.
    EXPECT_EQ(utf8(row_.date().getWildcard()), "2020-11-11 00:42:40");
    EXPECT_EQ(utf8(row_.label().getWildcard()), "TANK 7");
    EXPECT_EQ(codeSegments(), (std::vector<std::string>{"-/-/-"}));
    EXPECT_FALSE(row_.humidity().isVisible());
    EXPECT_FALSE(row_.temperature().isVisible());

    // Valid without readings.
    store({stored(0x8000, 0x8000, {none, none, none, none})});
    // In these 32-bit fields 0x8000 is +32768, not the -32768 that marks a missing limit. It
    // stands for no reading, and the code text is still shown.
    row_.update(0);
    EXPECT_FALSE(row_.humidity().isVisible());
    EXPECT_FALSE(row_.temperature().isVisible());
    EXPECT_EQ(codeSegments().size(), 5u);

    // A class format without value shows "Class --"; a format outside 0..9 reads as ISO 4406.
    MeasurementResult nas = stored(4599, 2549, {none, none, none, none}, 0);
    nas.reporting_format = 1;
    MeasurementResult odd = stored(4599, 2549, {none, none, none, none});
    odd.reporting_format = 77;
    store({nas, odd});
    // Newest first: odd was stored last and is at position 0, so nas is at position 1.
    row_.update(1);
    EXPECT_EQ(codeSegments(), (std::vector<std::string>{"Class ", "--"}));
    row_.update(0);
    EXPECT_EQ(codeSegments(), (std::vector<std::string>{"17", "/", "15", "/", "13"}));
}

TEST_F(HistoryElementTest, PositionsOutsideTheListLeaveTheRowAsItWas)
{
    MeasurementResult first = stored(4599, 2549, {none, none, none, none});
    MeasurementResult second = stored(1200, 1000, {none, none, none, none});
    std::strcpy(second.device_name.data(), "SECOND");
    store({first, second});
    row_.update(0);  // newest first: the second result
    // shownIndex() is the index in the history, not the list position: position 0 shows result 1.
    ASSERT_EQ(row_.shownIndex(), 1);
    ASSERT_EQ(utf8(row_.label().getWildcard()), "SECOND");

    model_->history_indices()[2] = 5;  // an entry beyond the history
    model_->history_indices()[3] = -4;
    // Positions 2 and 3 now lie inside the list but lead to results 5 and -4, outside a history of
    // two. The loop also tries positions outside the list itself: negative ones, 4, which equals
    // the count, and 200.
    model_->set_history_index_count(4);
    for (int16_t index : {int16_t(-1), int16_t(2), int16_t(3), int16_t(4), int16_t(200), int16_t(-32768)}) {
        SCOPED_TRACE(index);
        row_.update(index);
        // Index, label and humidity are all checked, so a row that is only partly overwritten is
        // noticed.
        EXPECT_EQ(row_.shownIndex(), 1);
        EXPECT_EQ(utf8(row_.label().getWildcard()), "SECOND");
        EXPECT_EQ(utf8(row_.humidity().getWildcard()), "12");
    }
}

TEST_F(HistoryElementTest, AlphaMarksTheSelectedRow)
{
    store({stored(4599, 2549, {none, none, none, none})});
    row_.update(0);
    // Set after update(), when the code segments checked below exist.
    row_.setTextAlpha(128);
    // Pointers to the four texts and the five code segments. They stay usable because no further
    // update() rebuilds the code text.
    std::vector<const kit::Drawable*> texts = {&row_.date(), &row_.label(), &row_.humidity(), &row_.temperature()};
    for (int i = 0; i < row_.code().segmentCount(); ++i) texts.push_back(&row_.code().segment(i));
    for (const kit::Drawable* t : texts) EXPECT_EQ(t->getAlpha(), 128);
    row_.setTextAlpha(255);
    for (const kit::Drawable* t : texts) EXPECT_EQ(t->getAlpha(), 255);
}

}  // namespace
