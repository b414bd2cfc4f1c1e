/*
 * Builds the diagnostics screen in the constructor and turns its clicks into virtual calls. The
 * helpers at the top set up one widget each and add it to its parent, with places inside a box or
 * row counted from that parent's corner. The pump button and the toggles report to
 * buttonClicked(), the two clear buttons to flexButtonClicked(); both find the member that was
 * pressed and call the hook that a derived class overrides. Three of the wildcard buffers are tied
 * to their texts here, the others by the derived class.
 */
#include "screens/diagnostics/diagnosticsViewBase.h"

#include "kit/TypedText.h"
#include "screens/ScreenParts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

constexpr kit::Color white = kit::Color::rgb(255, 255, 255);
constexpr kit::Color black = kit::Color::rgb(0, 0, 0);
constexpr kit::Color start_green = kit::Color::rgb(0, 255, 26);
constexpr kit::Color box_fill = kit::Color::rgb(16, 24, 40);
constexpr kit::Color box_border = kit::Color::rgb(120, 140, 170);


// The rows in the constructor step by this height, but their y values are written out, so a change
// here must be carried over to them by hand.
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

// A value row is a text exactly one line high. It gets no buffer here: setWildcard() is called
// separately, in the constructor below or in the derived class.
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
    // The frame is a child of the box, so it starts at 0, 0 and not at x, y. It is added before
    // the other contents, so that its fill is drawn beneath them.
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
    // Both clear buttons stand at x 358 in a box 534 wide, so this width takes them exactly to the
    // right edge: 358 + 176 = 534.
    b.setPosition(x, y, 176, 60);
    b.setBorderSize(3);
    b.setBoxWithBorderColors(kit::Color::rgb(0, 102, 153), kit::Color::rgb(0, 153, 204), kit::Color::rgb(0, 51, 102),
                             kit::Color::rgb(51, 102, 153));
    b.setText(kit::TypedText(id));
    // Room for two lines, centred in the height by the numbers: 15 + 2 * 15 + 15 = 60.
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
    // The constructor places the rows at y 54, 114 and 174, so with a height of 60 each begins
    // where the one before it ends. The right edge, 568 + 376 = 944, is also that of the firmware
    // text, 596 + 348.
    o.row.setPosition(568, y, 376, 60);
    o.row.setName(row_name);
    o.toggle.setXY(6, 8);
    o.toggle.setBitmaps(BitmapId::toggle_off, BitmapId::toggle_on);
    o.toggle.setAction(action);
    o.toggle.setName(toggle_name);
    o.row.add(o.toggle);
    place_text(o.row, o.text, 68, 15, 300, title_height, id, text_name);
    screen.add(o.row);
}

}  // namespace

// Both callbacks are bound to this object before the body hands them to the buttons. The order of
// the add() calls matters, because a widget added later is drawn over the earlier ones.
diagnosticsViewBase::diagnosticsViewBase()
    : buttonCallback(this, &diagnosticsViewBase::buttonClicked),
      flexButtonCallback(this, &diagnosticsViewBase::flexButtonClicked)
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);
    sideMenu.setName("sideMenu");
    add(sideMenu);
    screen_parts::add_header(*this, header, title, TextId::diag_title);
    firmwareText.setTypedText(kit::TypedText(TextId::diag_firmware));
    firmwareText.setColor(white);
    firmwareText.setPosition(596, 0, 348, 17);
    // This buffer is a member of this class, like those of the cycle count and the RH sensor, so
    // it can be tied here and not in the derived constructor.
    firmwareText.setWildcard(firmwareBuffer);
    firmwareText.setName("firmwareText");
    add(firmwareText);

    place_box(powerBox, powerFrame, 14, 66, 534, 108, "powerBox", "powerFrame");
    place_text(powerBox, powerTitle, 9, 2, 340, title_height, TextId::diag_power_title, "powerTitle");
    place_text(powerBox, systemTitle, 9, 33, 190, line_height, TextId::diag_system_title, "systemTitle");
    place_text(powerBox, batteryTitle, 208, 33, 140, line_height, TextId::diag_battery_title, "batteryTitle");
    place_value(powerBox, adapterCurrentText, 21, 48, 185, TextId::diag_adapter_current, "adapterCurrentText");
    place_value(powerBox, systemPowerText, 21, 63, 185, TextId::diag_system_power, "systemPowerText");
    // The battery column ends at the clear button; the last row is below it.
    place_value(powerBox, voltageText, 214, 48, 142, TextId::diag_voltage, "voltageText");
    // The row ends at 214 + 142 = 356, two pixels before the clear button at 358.
    place_value(powerBox, chargeText, 214, 63, 142, TextId::diag_charge, "chargeText");
    place_value(powerBox, capacityText, 214, 78, 142, TextId::diag_capacity, "capacityText");
    // The clear button ends at y 29 + 60 = 89, so this row at 93 is free to run on to 214 + 316 =
    // 530.
    place_value(powerBox, batteryCurrentText, 214, 93, 316, TextId::diag_battery_current, "batteryCurrentText");
    place_clear_button(powerBox, clearBatteryButton, 358, 29, TextId::diag_clear_battery, flexButtonCallback,
                       "clearBatteryButton");
    add(powerBox);

    place_box(pumpBox, pumpFrame, 14, 215, 534, 122, "pumpBox", "pumpFrame");
    place_text(pumpBox, pumpTitle, 9, 2, 170, title_height, TextId::diag_pump_title, "pumpTitle");
    // The first two rows end at the pump button, the others at the clear button.
    place_value(pumpBox, pumpCurrentText, 21, 32, 165, TextId::diag_pump_current, "pumpCurrentText");
    place_value(pumpBox, flowText, 21, 47, 165, TextId::diag_flow, "flowText");
    // From this row on the clear button, which starts at y 62, is the neighbour: 21 + 335 = 356,
    // two pixels before it.
    place_value(pumpBox, volumePumpedText, 21, 62, 335, TextId::diag_volume_pumped, "volumePumpedText");
    place_value(pumpBox, pumpStatusText, 21, 77, 335, TextId::diag_pump_status, "pumpStatusText");
    place_value(pumpBox, pressureSwitchText, 21, 92, 335, TextId::diag_pressure_switch, "pressureSwitchText");
    // This row fills the box to its end, 107 + 15 = 122, so one more row would need a taller box.
    place_value(pumpBox, cycleCountText, 21, 107, 335, TextId::diag_cycle_count, "cycleCountText");
    cycleCountText.setWildcard(cycleCountBuffer);
    pumpButton.setXY(188, 0);
    pumpButton.setBitmaps(BitmapId::button_wide, BitmapId::button_wide_pressed);
    // The label and colour shown until show_pump_button() is first called.
    pumpButton.setLabelText(kit::TypedText(TextId::button_start));
    pumpButton.setLabelColor(start_green);
    pumpButton.setLabelColorPressed(black);
    pumpButton.setAction(buttonCallback);
    pumpButton.setName("pumpButton");
    pumpBox.add(pumpButton);
    place_clear_button(pumpBox, clearCycleButton, 358, 62, TextId::diag_clear_cycle_counter, flexButtonCallback,
                       "clearCycleButton");
    add(pumpBox);

    place_box(signalBox, signalFrame, 14, 364, 269, 154, "signalBox", "signalFrame");
    place_text(signalBox, adcTitle, 8, 34, 250, line_height, TextId::diag_adc_title, "adcTitle");
    place_value(signalBox, signalValueText, 22, 49, 240, TextId::diag_signal_value, "signalValueText");
    place_value(signalBox, baselineText, 22, 64, 240, TextId::diag_baseline, "baselineText");
    place_value(signalBox, signalMaxText, 22, 79, 240, TextId::diag_signal_max, "signalMaxText");
    place_value(signalBox, signalMinText, 22, 94, 240, TextId::diag_signal_min, "signalMinText");
    place_value(signalBox, noiseText, 22, 109, 240, TextId::diag_noise, "noiseText");
    place_value(signalBox, maxDeviationText, 21, 124, 241, TextId::diag_max_deviation, "maxDeviationText");
    // The last row ends at 139 + 15 = 154, which is the full height of the box.
    place_value(signalBox, ledLevelText, 21, 139, 241, TextId::diag_led_level, "ledLevelText");
    add(signalBox);
    // The title stands inside the box, 4 px from its left edge, so that the
    // longest wording ("SIGNAL PROCESSING") has the box's whole width.
    signalTitle.setTypedText(kit::TypedText(TextId::diag_signal_title));
    signalTitle.setColor(white);
    // The title is a child of the screen and not of signalBox, so these are screen coordinates:
    // 366 is 2 below the top of the box at 364, and 18 + 265 = 283 is its right edge. Moving the
    // box means moving the title too.
    signalTitle.setPosition(18, 366, 14 + 269 - 18, title_height);
    signalTitle.setWrapping(false);
    signalTitle.setName("signalTitle");
    add(signalTitle);

    rhSensorText.setTypedText(kit::TypedText(TextId::diag_rh_sensor));
    rhSensorText.setColor(white);
    // Clear of the signal box, which ends at y 364 + 154 = 518, and with the same right edge, 22 +
    // 261 = 283.
    rhSensorText.setPosition(22, 527, 261, 15);
    rhSensorText.setWrapping(false);
    rhSensorText.setWildcard(rhSensorBuffer);
    rhSensorText.setName("rhSensorText");
    add(rhSensorText);

    place_option(*this, pressureSwitchOption, 54, TextId::use_pressure_switch, buttonCallback, "pressureSwitchOption",
                 "pressureSwitchToggle", "pressureSwitchOptionText");
    place_option(*this, rhSensorOption, 114, TextId::use_rh_sensor, buttonCallback, "rhSensorOption", "rhSensorToggle",
                 "rhSensorOptionText");
    place_option(*this, diagnosticsModeOption, 174, TextId::diagnostics_mode, buttonCallback, "diagnosticsModeOption",
                 "diagnosticsModeToggle", "diagnosticsModeOptionText");

    // Hidden until ask() in the derived class shows it, and added last so that it is drawn over
    // everything else.
    yesNoDialog.setVisible(false);
    yesNoDialog.setName("yesNoDialog");
    add(yesNoDialog);
}

void diagnosticsViewBase::setupScreen() { sideMenu.initialize(); }

void diagnosticsViewBase::buttonClicked(const kit::AbstractButton& source)
{
    // The source arrives as the common button type, so the address tells which member it is. A
    // button wired to this callback but not listed here would be ignored without notice.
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
    // The clear buttons have a handler of their own because their action passes a FlexButton and
    // not an AbstractButton.
    if (&source == &clearBatteryButton) {
        clearBatteryClicked();
    } else if (&source == &clearCycleButton) {
        clearCycleClicked();
    }
}
