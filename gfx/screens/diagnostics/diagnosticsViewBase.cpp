#include "screens/diagnostics/diagnosticsViewBase.h"

#include "kit/TypedText.h"
#include "screens/ScreenParts.h"

namespace {

constexpr kit::Color white = kit::Color::rgb(255, 255, 255);
constexpr kit::Color black = kit::Color::rgb(0, 0, 0);
constexpr kit::Color start_green = kit::Color::rgb(0, 255, 26);
constexpr kit::Color box_fill = kit::Color::rgb(16, 24, 40);
constexpr kit::Color box_border = kit::Color::rgb(120, 140, 170);

constexpr kit::BitmapId button_bitmap = 17;  // 230 x 60
constexpr kit::BitmapId button_pressed_bitmap = 18;
constexpr kit::BitmapId toggle_on_bitmap = 19;  // 44 x 44
constexpr kit::BitmapId toggle_off_bitmap = 20;

constexpr int16_t line_height = 15;   // the readouts' font
constexpr int16_t title_height = 29;  // the box titles' font

void place_text(kit::Container& parent, kit::TextArea& t, int16_t x, int16_t y, int16_t w, int16_t h,
                kit::TypedTextId id, const char* name)
{
    t.setTypedText(kit::TypedText(id));
    t.setColor(white);
    t.setPosition(x, y, w, h);
    t.setWrapping(false);
    t.setName(name);
    parent.add(t);
}

void place_value(kit::Container& parent, kit::TextAreaWithOneWildcard& t, int16_t x, int16_t y, int16_t w,
                 kit::TypedTextId id, const char* name)
{
    place_text(parent, t, x, y, w, line_height, id, name);
}

void place_box(kit::Container& box, kit::BoxWithBorder& frame, int16_t x, int16_t y, int16_t w, int16_t h,
               const char* name, const char* frame_name)
{
    box.setPosition(x, y, w, h);
    box.setName(name);
    frame.setPosition(0, 0, w, h);
    frame.setColor(box_fill);
    frame.setBorderColor(box_border);
    frame.setBorderSize(2);
    frame.setName(frame_name);
    box.add(frame);
}

void place_clear_button(kit::Container& parent, kit::FlexButton& b, int16_t x, int16_t y, kit::TypedTextId id,
                        kit::GenericCallback<const kit::FlexButton&>& action, const char* name)
{
    b.setPosition(x, y, 176, 60);
    b.setBorderSize(3);
    b.setBoxWithBorderColors(kit::Color::rgb(0, 102, 153), kit::Color::rgb(0, 153, 204), kit::Color::rgb(0, 51, 102),
                             kit::Color::rgb(51, 102, 153));
    b.setText(kit::TypedText(id));
    b.setTextPosition(10, 15, 160, 2 * line_height);
    b.setTextColors(white, black);
    b.setAction(action);
    b.setName(name);
    parent.add(b);
}

void place_option(kit::Screen& screen, diagnostics_option& o, int16_t y, kit::TypedTextId id,
                  kit::GenericCallback<const kit::AbstractButton&>& action, const char* row_name,
                  const char* toggle_name, const char* text_name)
{
    o.row.setPosition(568, y, 376, 60);
    o.row.setName(row_name);
    o.toggle.setXY(6, 8);
    o.toggle.setBitmaps(toggle_off_bitmap, toggle_on_bitmap);
    o.toggle.setAction(action);
    o.toggle.setName(toggle_name);
    o.row.add(o.toggle);
    place_text(o.row, o.text, 68, 15, 300, title_height, id, text_name);
    screen.add(o.row);
}

} // namespace

diagnosticsViewBase::diagnosticsViewBase()
    : buttonCallback(this, &diagnosticsViewBase::buttonClicked)
    , flexButtonCallback(this, &diagnosticsViewBase::flexButtonClicked)
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);
    sideMenu.setName("sideMenu");
    add(sideMenu);
    screen_parts::add_header(*this, header, title, 100);  // "SYSTEM DIAGNOSTICS PAGE A"
    firmwareText.setTypedText(kit::TypedText(184));      // "FIRMWARE <>"
    firmwareText.setColor(white);
    firmwareText.setPosition(596, 0, 348, 17);
    firmwareText.setWildcard(firmwareBuffer);
    firmwareText.setName("firmwareText");
    add(firmwareText);

    place_box(powerBox, powerFrame, 14, 66, 534, 108, "powerBox", "powerFrame");
    place_text(powerBox, powerTitle, 9, 2, 340, title_height, 94, "powerTitle");  // "POWER"
    place_text(powerBox, systemTitle, 9, 33, 190, line_height, 166, "systemTitle");
    place_text(powerBox, batteryTitle, 208, 33, 140, line_height, 165, "batteryTitle");
    place_value(powerBox, adapterCurrentText, 21, 48, 185, 99, "adapterCurrentText");
    place_value(powerBox, systemPowerText, 21, 63, 185, 96, "systemPowerText");
    // The battery column ends at the clear button; the last row is below it.
    place_value(powerBox, voltageText, 214, 48, 142, 95, "voltageText");
    place_value(powerBox, chargeText, 214, 63, 142, 87, "chargeText");
    place_value(powerBox, capacityText, 214, 78, 142, 86, "capacityText");
    place_value(powerBox, batteryCurrentText, 214, 93, 316, 97, "batteryCurrentText");
    place_clear_button(powerBox, clearBatteryButton, 358, 29, 300, flexButtonCallback, "clearBatteryButton");
    add(powerBox);

    place_box(pumpBox, pumpFrame, 14, 215, 534, 122, "pumpBox", "pumpFrame");
    place_text(pumpBox, pumpTitle, 9, 2, 170, title_height, 93, "pumpTitle");  // "PUMP"
    // The first two rows end at the pump button, the others at the clear button.
    place_value(pumpBox, pumpCurrentText, 21, 32, 165, 92, "pumpCurrentText");
    place_value(pumpBox, flowText, 21, 47, 165, 90, "flowText");
    place_value(pumpBox, volumePumpedText, 21, 62, 335, 89, "volumePumpedText");
    place_value(pumpBox, pumpStatusText, 21, 77, 335, 88, "pumpStatusText");
    place_value(pumpBox, pressureSwitchText, 21, 92, 335, 164, "pressureSwitchText");
    place_value(pumpBox, cycleCountText, 21, 107, 335, 211, "cycleCountText");
    cycleCountText.setWildcard(cycleCountBuffer);
    pumpButton.setXY(188, 0);
    pumpButton.setBitmaps(button_bitmap, button_pressed_bitmap);
    pumpButton.setLabelText(kit::TypedText(125));  // "Start"
    pumpButton.setLabelColor(start_green);
    pumpButton.setLabelColorPressed(black);
    pumpButton.setAction(buttonCallback);
    pumpButton.setName("pumpButton");
    pumpBox.add(pumpButton);
    place_clear_button(pumpBox, clearCycleButton, 358, 62, 301, flexButtonCallback, "clearCycleButton");
    add(pumpBox);

    place_box(signalBox, signalFrame, 14, 364, 269, 154, "signalBox", "signalFrame");
    place_text(signalBox, adcTitle, 8, 34, 250, line_height, 73, "adcTitle");        // "R2 ADC:"
    place_value(signalBox, signalValueText, 22, 49, 240, 83, "signalValueText");
    place_value(signalBox, baselineText, 22, 64, 240, 81, "baselineText");
    place_value(signalBox, signalMaxText, 22, 79, 240, 79, "signalMaxText");
    place_value(signalBox, signalMinText, 22, 94, 240, 77, "signalMinText");
    place_value(signalBox, noiseText, 22, 109, 240, 75, "noiseText");
    place_value(signalBox, maxDeviationText, 21, 124, 241, 72, "maxDeviationText");
    place_value(signalBox, ledLevelText, 21, 139, 241, 71, "ledLevelText");
    add(signalBox);
    // The title stands inside the box, 4 px from its left edge, so that the
    // longest wording ("SIGNAL PROCESSING") has the box's whole width.
    signalTitle.setTypedText(kit::TypedText(84));  // "SIGNAL PROCESSING"
    signalTitle.setColor(white);
    signalTitle.setPosition(18, 366, 14 + 269 - 18, title_height);
    signalTitle.setWrapping(false);
    signalTitle.setName("signalTitle");
    add(signalTitle);

    rhSensorText.setTypedText(kit::TypedText(186));  // "RH SENSOR <>"
    rhSensorText.setColor(white);
    rhSensorText.setPosition(22, 527, 261, 15);
    rhSensorText.setWrapping(false);
    rhSensorText.setWildcard(rhSensorBuffer);
    rhSensorText.setName("rhSensorText");
    add(rhSensorText);

    place_option(*this, pressureSwitchOption, 54, 228, buttonCallback, "pressureSwitchOption", "pressureSwitchToggle",
                 "pressureSwitchOptionText");
    place_option(*this, rhSensorOption, 114, 304, buttonCallback, "rhSensorOption", "rhSensorToggle",
                 "rhSensorOptionText");
    place_option(*this, diagnosticsModeOption, 174, 361, buttonCallback, "diagnosticsModeOption",
                 "diagnosticsModeToggle", "diagnosticsModeOptionText");

    yesNoDialog.setVisible(false);
    yesNoDialog.setName("yesNoDialog");
    add(yesNoDialog);
}

void diagnosticsViewBase::setupScreen()
{
    sideMenu.initialize();
}

void diagnosticsViewBase::buttonClicked(const kit::AbstractButton& source)
{
    if (&source == &pumpButton) {
        pumpButtonClicked();
    } else if (&source == &pressureSwitchOption.toggle) {
        pressureSwitchToggleClicked();
    } else if (&source == &rhSensorOption.toggle) {
        rhSensorToggleClicked();
    } else if (&source == &diagnosticsModeOption.toggle) {
        diagnosticsModeToggleClicked();
    }
}

void diagnosticsViewBase::flexButtonClicked(const kit::FlexButton& source)
{
    if (&source == &clearBatteryButton) {
        clearBatteryClicked();
    } else if (&source == &clearCycleButton) {
        clearCycleClicked();
    }
}
