/*
 * Turns the due time, the clock and the time-zone offset into what the splash screen shows. Each
 * update builds the complete due text in a local buffer, compares it with the buffer behind the
 * widget, and touches only the parts that differ, so a call with an unchanged result redraws
 * nothing.
 */
#include "screens/splash/SplashView.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "ui/navigation.h"
#include "codes/TimeText.h"
#include "codes/Utf16Writer.h"
#include "model/DeviceSettings.h"
#include "ui/calibration_days.h"

namespace {
constexpr kit::Color due_red = kit::Color::rgb(255, 0, 0);
constexpr kit::Color due_orange = kit::Color::rgb(255, 150, 0);
constexpr kit::Color due_green = kit::Color::rgb(0, 192, 0);

// "%02d"
void two_digits(Utf16Writer& out, int value)
{
    if (value >= 0 && value < 10) out.put(u'0');
    out.number(value);
}
}  // namespace

void SplashView::show_variant_title(bool wrd6)
{
    // Both titles are placed at the same spot, so exactly one may be visible.
    variantTitleQrt9.setVisible(!wrd6);
    variantTitleWrd6.setVisible(wrd6);
    variantTitleQrt9.invalidate();
    variantTitleWrd6.invalidate();
}

void SplashView::update_calibration(int32_t due, int32_t now, int32_t utc_offset)
{
    const SplashCalibration c = splash_calibration(due, now);
    // Stays all zeros, thus an empty text, when there is no calibration date.
    char16_t text[due_text_size] = {};
    if (!c.uncalibrated) {
        const CalendarTime date = split_time(due, utc_offset);
        Utf16Writer out(text, due_text_size);
        // "%4d-%02d-%02d : %d"
        for (int width = 1000; width > 1 && date.year < width; width /= 10) out.put(u' ');
        // By here the year is padded to four columns: 987 got one space at width 1000, and the
        // loop ended at 100.
        out.number(date.year).put(u'-');
        two_digits(out, date.month);
        out.put(u'-');
        two_digits(out, date.day);
        out.text(" : ").number(c.days);
    }
    const kit::Color colour = c.colour == CalibrationColour::red      ? due_red
                              : c.colour == CalibrationColour::orange ? due_orange
                                                                      : due_green;
    // Called once a second: only what changes is redrawn (usually nothing,
    // or the blinking text).
    if (std::u16string_view(text) != std::u16string_view(dueTextBuffer) || dueText.getColor() != colour) {
        dueText.invalidate();
        // The whole array is copied, trailing zeros included, so no tail of a longer earlier text
        // stays behind.
        std::copy(std::begin(text), std::end(text), dueTextBuffer);
        dueText.setColor(colour);
    }
    const struct {
        kit::TextArea& text;
        bool visible;
    } status[] = {
        {dueText, c.due_text_visible},
        {uncalibratedText, c.uncalibrated},
        {outOfCalibrationText, c.out_of_calibration_visible},
        {dueSoonNotice, c.due_soon_notice},
        {expiredNotice, c.expired_notice},
    };
    for (const auto& s : status) {
        if (s.text.isVisible() == s.visible) continue;
        // Invalidated on both sides of the switch: whichever way it goes, one of the two calls is
        // made while the part is visible.
        s.text.invalidate();
        s.text.setVisible(s.visible);
        s.text.invalidate();
    }
    shown_ = c;
}

void SplashView::continueClicked()
{
    if (Navigation* nav = navigation()) nav->goto_home_screen();
}
