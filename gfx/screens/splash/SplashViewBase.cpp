#include "screens/splash/SplashViewBase.h"

#include "kit/Font.h"
#include "kit/TypedText.h"
#include "screens/ScreenParts.h"

namespace {

constexpr kit::Color title_color = kit::Color::rgb(249, 176, 0);
constexpr kit::Color red = kit::Color::rgb(255, 0, 0);
constexpr int16_t notice_width = 1024 - 45;
constexpr int16_t notice_height = 484 - 318;

void place_title(kit::TextArea& title, kit::TypedTextId text, const char* name)
{
    title.setXY(45, 36);
    title.setTypedText(kit::TypedText(text));
    title.setColor(title_color);
    title.resizeToCurrentText();
    // The product words' font lets the tail of the Q hang below its line: give
    // it room, or "QRT9" reads "ORT9".
    if (const kit::FontData* font = title.getTypedText().getFont())
        title.setHeight(int16_t(title.getHeight() + kit::depthBelowLine(*font)));
    title.setName(name);
}

void place_text(kit::TextArea& area, int16_t x, int16_t y, kit::TypedTextId text, kit::Color color, const char* name)
{
    area.setXY(x, y);
    area.setTypedText(kit::TypedText(text));
    area.setColor(color);
    area.resizeToCurrentText();
    area.setName(name);
}

} // namespace

SplashViewBase::SplashViewBase() : buttonCallback(this, &SplashViewBase::buttonClicked)
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);

    band.setPosition(0, 191, 1024, 87);
    band.setColor(kit::colors::WHITE);
    band.setName("band");
    add(band);

    continueButton.setXY(772, 484);
    continueButton.setBitmaps(17, 18);
    continueButton.setIconBitmaps(24, 24);  // a right-pointing chevron
    continueButton.setIconXY(101, 6);
    continueButton.setAction(buttonCallback);
    continueButton.setName("continueButton");
    add(continueButton);

    logo.setXY(51, 215);
    logo.setBitmap(50);
    logo.setName("logo");
    add(logo);

    place_title(variantTitleWrd6, 70, "variantTitleWrd6");  // "WRD6"
    add(variantTitleWrd6);
    place_title(variantTitleQrt9, 69, "variantTitleQrt9");  // "QRT9"
    add(variantTitleQrt9);

    place_text(addressLine, 45, 122, 63, title_color, "addressLine");
    add(addressLine);

    dueText.setPosition(198, 217, 814, 34);
    dueText.setTypedText(kit::TypedText(67));  // "CALIBRATION DUE <> DAYS REMAINING"
    dueText.setColor(kit::Color::rgb(0, 255, 0));
    dueText.setWildcard(dueTextBuffer);
    dueText.setWrapping(false);
    dueText.setName("dueText");
    add(dueText);

    place_text(uncalibratedText, 415, 217, 64, red, "uncalibratedText");  // "UNCALIBRATED"
    add(uncalibratedText);

    place_text(outOfCalibrationText, 406, 220, 68, red, "outOfCalibrationText");  // "OUT OF CALIBRATION"
    outOfCalibrationText.setVisible(false);
    add(outOfCalibrationText);

    // The notices wrap inside the room above the continue button.
    place_text(dueSoonNotice, 45, 318, 65, red, "dueSoonNotice");
    dueSoonNotice.setPosition(45, 318, notice_width, notice_height);
    dueSoonNotice.setVisible(false);
    add(dueSoonNotice);
    place_text(expiredNotice, 45, 318, 66, red, "expiredNotice");
    expiredNotice.setPosition(45, 318, notice_width, notice_height);
    add(expiredNotice);

    batteryReminder.setPosition(0, 559, 1002, 41);
    batteryReminder.setTypedText(kit::TypedText(360));  // "Please ensure battery is fully charged before use"
    batteryReminder.setColor(kit::colors::WHITE);
    batteryReminder.setName("batteryReminder");
    add(batteryReminder);
}
