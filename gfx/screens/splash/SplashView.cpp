#include "screens/splash/SplashView.h"

#include <cstdint>

#include "ui/navigation.h"
#include "codes/TimeText.h"
#include "codes/Utf16Writer.h"
#include "model/DeviceSettings.h"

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
} // namespace

void SplashView::show_variant_title(bool wrd6)
{
    variantTitleQrt9.setVisible(!wrd6);
    variantTitleWrd6.setVisible(wrd6);
    variantTitleQrt9.invalidate();
    variantTitleWrd6.invalidate();
}

void SplashView::update_calibration(int32_t due, int32_t now, int32_t utc_offset)
{
    kit::TextArea* const status[] = {&dueText, &uncalibratedText, &outOfCalibrationText, &dueSoonNotice,
                                     &expiredNotice};
    for (kit::TextArea* t : status) {
        t->invalidate();
        t->setVisible(false);
    }
    if (due == no_date) {
        uncalibratedText.setVisible(true);
        return;
    }
    const CalendarTime date = split_time(due, utc_offset);
    if (countdown_ > INT32_MIN) --countdown_;
    const int32_t n = countdown_;

    Utf16Writer out(dueTextBuffer, due_text_size);
    // "%4d-%02d-%02d : %d"
    for (int width = 1000; width > 1 && date.year < width; width /= 10) out.put(u' ');
    out.number(date.year).put(u'-');
    two_digits(out, date.month);
    out.put(u'-');
    two_digits(out, date.day);
    out.text(" : ").number(n);

    const kit::Color color = n <= 40 ? due_red : (n <= 50 ? due_orange : due_green);
    expired_ = n < 0;
    dueSoon_ = n >= 0 && n < 25;
    const bool notice = n >= 0 && n <= 40;
    const bool odd_second = (now & 1) != 0;

    if (expired_) {
        outOfCalibrationText.setVisible(odd_second);
        expiredNotice.setVisible(true);
        dueSoonNotice.setVisible(false);
    } else {
        dueText.setColor(color);
        dueText.setVisible(dueSoon_ ? odd_second : true);
        dueSoonNotice.setVisible(notice);
    }
}

void SplashView::continueClicked()
{
    if (Navigation* nav = navigation()) nav->goto_home_screen();
}
