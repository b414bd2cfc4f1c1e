/*
 * Builds the splash screen once, in the constructor, at fixed pixel positions: each widget is
 * configured and then added. What depends on the variant or the calibration is left for SplashView
 * to set through the protected members.
 */
#include "screens/splash/SplashViewBase.h"

#include "kit/Font.h"
#include "kit/TypedText.h"
#include "screens/ScreenParts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

constexpr kit::Color title_color = kit::Color::rgb(249, 176, 0);
constexpr kit::Color red = kit::Color::rgb(255, 0, 0);
// The notices run from x 45 to the right edge at 1024, so 979 pixels, and from y 318 down to the
// top of the continue button at 484, so 166 pixels.
constexpr int16_t notice_width = 1024 - 45;
constexpr int16_t notice_height = 484 - 318;

void place_title(kit::TextArea& title, kit::TypedTextId text, const char* name)
{
    title.setXY(45, 36);
    title.setTypedText(kit::TypedText(text));
    title.setColor(title_color);
    // Sizes the area to its text, so the text must be set before; the extra height below must come
    // after, or this call would overwrite it.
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

}  // namespace

// The callback is bound to buttonClicked, which forwards to the virtual continueClicked, so a
// click reaches the override in the derived view.
SplashViewBase::SplashViewBase() : buttonCallback(this, &SplashViewBase::buttonClicked)
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);

    // Spans y 191 to 278; the logo, the due text and the two status texts are all placed within
    // it.
    band.setPosition(0, 191, 1024, 87);
    band.setColor(kit::colors::WHITE);
    band.setName("band");
    add(band);

    continueButton.setXY(772, 484);
    continueButton.setBitmaps(BitmapId::button_wide, BitmapId::button_wide_pressed);
    continueButton.setIconBitmaps(BitmapId::chevron_right, BitmapId::chevron_right);  // a right-pointing chevron
    continueButton.setIconXY(101, 6);
    continueButton.setAction(buttonCallback);
    continueButton.setName("continueButton");
    add(continueButton);

    logo.setXY(51, 215);
    logo.setBitmap(BitmapId::logo);
    logo.setName("logo");
    add(logo);

    place_title(variantTitleWrd6, TextId::product_wrd6, "variantTitleWrd6");
    add(variantTitleWrd6);
    place_title(variantTitleQrt9, TextId::product_qrt9, "variantTitleQrt9");
    add(variantTitleQrt9);

    place_text(addressLine, 45, 122, TextId::calibration_web_address, title_color, "addressLine");
    add(addressLine);

    dueText.setPosition(198, 217, 814, 34);
    dueText.setTypedText(kit::TypedText(TextId::calibration_due_days));
    // Differs from the three colours that update_calibration uses, so the first update always
    // finds a change and sets both text and colour.
    dueText.setColor(kit::Color::rgb(0, 255, 0));
    // The widget shows the member buffer that update_calibration fills later; it is empty until
    // then.
    dueText.setWildcard(dueTextBuffer);
    dueText.setWrapping(false);
    dueText.setName("dueText");
    add(dueText);

    place_text(uncalibratedText, 415, 217, TextId::uncalibrated, red, "uncalibratedText");
    add(uncalibratedText);

    place_text(outOfCalibrationText, 406, 220, TextId::out_of_calibration, red, "outOfCalibrationText");
    outOfCalibrationText.setVisible(false);
    add(outOfCalibrationText);

    // The notices wrap inside the room above the continue button.
    place_text(dueSoonNotice, 45, 318, TextId::calibration_due_soon_notice, red, "dueSoonNotice");
    // Replaces the size that place_text took from the text, so it has to follow that call. The
    // same holds for the expired notice.
    dueSoonNotice.setPosition(45, 318, notice_width, notice_height);
    dueSoonNotice.setVisible(false);
    add(dueSoonNotice);
    place_text(expiredNotice, 45, 318, TextId::calibration_expired_notice, red, "expiredNotice");
    expiredNotice.setPosition(45, 318, notice_width, notice_height);
    add(expiredNotice);

    batteryReminder.setPosition(0, 559, 1002, 41);
    batteryReminder.setTypedText(kit::TypedText(TextId::splash_battery_reminder));
    batteryReminder.setColor(kit::colors::WHITE);
    batteryReminder.setName("batteryReminder");
    add(batteryReminder);
}
