// Every character that the instrument shows in a font is in that font: the
// texts of all eight languages, the values the screens format into
// wildcards, and what the keyboard types and labels its keys with. A
// character a font lacks is drawn as its "?".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/Font.h"
#include "kit/FrameBuffer.h"
#include "kit/Graphics.h"
#include "kit/TextLayout.h"
#include "resources/fonts/ApplicationFontProvider.h"
#include "resources/fonts/InstrumentFonts.h"
#include "codes/ClassNames.h"
#include "codes/ReportingFormat.h"
#include "codes/TimeText.h"
#include "texts/TextData.h"
#include "texts/Texts.h"
#include "texts/TextIds.h"

namespace {

std::string code(char16_t c)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    return buf;
}

// The characters of the laid-out text (wildcards filled) that the font lacks.
std::string missing(const kit::FontData& font, const char16_t* text, const char16_t* w1 = u"", const char16_t* w2 = u"")
{
    std::string out;
    kit::TextIterator it(text, w1, w2);
    for (char16_t c = it.next(); c != 0; c = it.next()) {
        if (c != u'\n' && kit::findGlyph(font, c) == nullptr) {
            out += " " + code(c);
        }
    }
    return out;
}

const kit::FontData& fontOfText(uint16_t id) { return *qrt9::font_of_index(texts::get_font(id)); }

// What the keyboard types: its letters, numbers and signs lists.
const char16_t* const kKeyboardLists[] = {
    u"1234567890qwertyuiop#-asdfghjklzxcvbnm,./ ",
    u"1234567890QWERTYUIOP#-ASDFGHJKLZXCVBNM,./ ",
    u"1234567890@#$%&*-+()!\"':;/?,. ",
    u"~\u00B1\u00D7\u00F7\u2022\u00BA`\u00B4{}\u00A9\u00A3\u20AC^\u00AE\u00A5_=[]<>\u00A1\u00A2|\\\u00BF,. ",
};

class FontCoverage : public ::testing::Test {
protected:
    void TearDown() override { texts::set_language(0); }
};

}  // namespace

TEST_F(FontCoverage, EveryTextOfEveryLanguageNeedsNoFallback)
{
    std::vector<std::string> faults;
    for (int language = 0; language < texts::language_count; ++language) {
        texts::set_language(language);
        for (uint16_t id = 0; id < texts::text_count; ++id) {
            const std::string lacks = missing(fontOfText(id), texts::get_text(id));
            if (!lacks.empty()) {
                faults.push_back("text " + std::to_string(id) + " language " + std::to_string(language) + " (font " +
                                 std::to_string(texts::get_font(id)) + "):" + lacks);
            }
        }
    }
    for (const std::string& f : faults) {
        ADD_FAILURE() << f;
    }
}

// Values as the screens format them into the wildcards of each text.
TEST_F(FontCoverage, FormattedWildcardValuesNeedNoFallback)
{
    struct Sample {
        uint16_t text;
        const char16_t* value1;
        const char16_t* value2;
    };
    const Sample samples[] = {
        {TextId::humidity_value, u"45", u""},     // humidity
        {TextId::celsius_value, u"-12", u""},     // temperature
        {TextId::main_pressure, u"<2 Bar", u""},  // pressure
        {TextId::main_pressure, u"<30 psi", u""},
        {TextId::wrd6_flush_sample_volumes, u"0ml", u"100ml x2"},  // flush and sample of a bottle test
        {TextId::settings_volume_ml, u"500", u""},                 // bottle size
        {TextId::settings_wait_value, u"10m", u""},                // wait time
        {TextId::settings_repeat_value, u"3x", u""},               // repeat count
        {TextId::datetime_year_value, u"2026", u""},               // date and time setter
        {TextId::datetime_zone_value, u"UTC -3.5h", u""},
        {TextId::wifi_ip_address, u"192.168.8.164", u""},  // Wi-Fi info lines
        {TextId::wifi_mac_address, u"24:0A:C4:11:22:33", u""},
        {TextId::wifi_network, u"GL-MT300N-V2-284", u""},
        {TextId::class_segment, u"21/19/18", u""},  // code text segments
        {TextId::class_segment, u"cpc Class 12 A-F", u""},
        {TextId::class_segment, u"-/-/-", u""},
        {TextId::fluid_required, u"150", u""},                     // fluid required
        {TextId::flush_sample_volumes, u"60s", u"50ml x \u221E"},  // volumes, main screen
        {TextId::diag_battery_current, u"-250 mA DRAIN", u""},     // diagnostics
        {TextId::diag_battery_current, u"1200 mA CHARGE", u""},
        {TextId::diag_rh_sensor, u" 45.33%  21.50 'C", u""},
        {TextId::firmware_and_serial, u"4.21", u"123456"},
        {TextId::graph_label, u"100-200", u""},  // graph axis labels
        {TextId::graph_label, u">14", u""},
        {TextId::code_segment, u"Class 000", u""},  // WRD6 code text
        {TextId::code_segment, u"21/19/18", u""},
        {TextId::main_flush_sample_volumes, u"60s", u"50ml x \u221E"},  // volumes, WRD6 screen
        {TextId::history_code_segment, u"[7/6/5/4/3/_]", u""},          // history code texts
        {TextId::history_code_segment, u"( 8  7 10  5  *)", u""},
        {TextId::history_code_segment, u"7A/6B/5C/4D/3E/2F", u""},
        {TextId::gauge_value, u"~75%", u""},  // battery time left
        {TextId::gauge_value, u"4h30", u""},
        {TextId::history_header_date, u"2018-12-11 15:45:12", u""},  // history date
        {TextId::fault_detail, u"main.c:123 assert(x > 0) failed", u""},
        {TextId::small_value, u"2018-12-11 15:45:12", u""},  // history row
        {TextId::history_humidity, u"45", u""},
        {TextId::history_celsius, u"-12", u""},
        {TextId::counts_value, u"-1234567890", u""},               // particle counts
        {TextId::network_signal, u"-56", u""},                     // network signal
        {TextId::network_name, u"GL-MT300N-V2-284", u""},          // network name
        {TextId::calibration_due_days, u"2027-01-31 : 365", u""},  // calibration due
        {TextId::bottle_hoses_question, u"150", u""},              // fluid for an online test
    };
    for (int language = 0; language < texts::language_count; ++language) {
        texts::set_language(language);
        for (const Sample& s : samples) {
            EXPECT_EQ(missing(fontOfText(s.text), texts::get_text(s.text), s.value1, s.value2), "")
                << "text " << s.text << " language " << language;
        }
    }
}

TEST_F(FontCoverage, KeyboardCharactersAreInTheKeyFontAndWhereTypedTextShows)
{
    // Key labels are drawn in font number 13; the entered text (TextId::keyboard_entered_text) and the
    // result labels (132 results screen, 120 WRD6 screen, 220 history rows)
    // show what was typed.
    const kit::FontData* keyFont = qrt9::application_font_provider().getFont(13);
    ASSERT_NE(keyFont, nullptr);
    for (const char16_t* list : kKeyboardLists) {
        EXPECT_EQ(missing(*keyFont, list), "") << "key labels";
        for (uint16_t text : {129, 132, 120, 220}) {
            EXPECT_EQ(missing(fontOfText(text), u"\u0002", list), "") << "typed into text " << text;
        }
    }
}

// A label typed on a computer keyboard in a Latin, Greek or Cyrillic
// script shows in every place a result label is shown, as it shows where
// it was typed (the history rows keep it as UTF-8).
TEST_F(FontCoverage, LabelsInOtherScriptsShowWhereverALabelIsShown)
{
    const char16_t* const labels[] = {
        u"Бак 7 ЁЖЩЪЭЮЯ ёжщъэюя",
        u"Ölbehälter ß Łódź Čech ÅØÆ ñ ç",
        u"ΔΕΞΠΣΩ αβγλμπσω",
    };
    for (const char16_t* label : labels) {
        for (uint16_t text : {129, 132, 120, 220}) {
            EXPECT_EQ(missing(fontOfText(text), u"\u0002", label), "") << "label in text " << text;
        }
    }
}

// A missing character takes the place and the picture of the font's "?".
TEST(FontFallback, MissingCharacterIsDrawnAsQuestionMark)
{
    for (int index : {0, 3, 9, 11, 13}) {
        SCOPED_TRACE("font " + std::to_string(index));
        const kit::FontData& font = *qrt9::font_of_index(index);
        const char16_t snowman = 0x2603;
        ASSERT_EQ(kit::findGlyph(font, snowman), nullptr);
        auto draw = [&](const char16_t* text) {
            kit::FrameBuffer fb(240, 80);
            fb.fill(fb.bounds(), 0);
            kit::Graphics g(fb, 0, 0, fb.bounds());
            kit::drawText(g, kit::Rect(0, 0, 240, 80), font, kit::TextIterator(text), kit::TextLayoutOptions(),
                          kit::Color::rgb(255, 255, 255));
            return std::vector<uint16_t>(fb.pixels(), fb.pixels() + 240 * 80);
        };
        const std::vector<uint16_t> withMissing = draw(u"\u2603");
        EXPECT_EQ(withMissing, draw(u"?"));
        EXPECT_NE(withMissing, draw(u""));
    }
}

// The values the screens write into wildcards at run time, as their own
// formatters make them: every class name and range label in the fonts of the
// code and axis texts, every time zone, and the representative values of the
// run-time value table (negative, largest, dates) in their texts' fonts.
TEST_F(FontCoverage, RunTimeValuesNeedNoFallback)
{
    auto widen = [](const char* text) {
        std::u16string out;
        for (; *text; ++text) {
            out += char16_t(static_cast<unsigned char>(*text));
        }
        return out;
    };
    std::vector<std::u16string> classes;
    for (int32_t v = -4; v <= 20; ++v) {
        classes.push_back(widen(cumulative_class_name(v)));
        classes.push_back(widen(class_name(v)));
        classes.push_back(widen(purity_class_name(v)));
    }
    for (const std::u16string& c : classes) {
        for (uint16_t text : {291, 175, 292}) {  // code text segments: results, WRD6, history rows
            EXPECT_EQ(missing(fontOfText(text), texts::get_text(text), c.c_str()), "") << "text " << text;
        }
    }
    for (int32_t format = 0; format <= 9; ++format) {
        for (int position = 0; position < 8; ++position) {
            const std::u16string label = widen(range_label(format, position));
            EXPECT_EQ(missing(fontOfText(204), texts::get_text(204), label.c_str()), "") << "axis label";
        }
    }
    for (int32_t offset = -12 * 3600; offset <= 14 * 3600; offset += 1800) {
        char16_t zone[16];
        format_utc_offset(zone, 16, offset);
        EXPECT_EQ(missing(fontOfText(329), texts::get_text(329), zone), "") << "time zone " << offset;
    }
    for (int language = 0; language < texts::language_count; ++language) {
        texts::set_language(language);
        for (int i = 0; i < texts::data::wildcard_value_count; ++i) {
            const texts::data::WildcardValue& v = texts::data::wildcard_values[i];
            EXPECT_EQ(missing(fontOfText(v.id), texts::get_text(v.id), v.value1, v.value2), "")
                << "text " << v.id << " language " << language << " (" << v.what << ")";
        }
    }
}
