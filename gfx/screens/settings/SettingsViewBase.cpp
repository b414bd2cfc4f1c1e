/*
 * Builds the settings screen's widget tree in the constructor and turns touches into calls on
 * virtual handlers or on the presenter. Widgets added later lie above earlier ones, so the order
 * of the add calls decides what covers what. Buttons share one callback object and sliders share
 * three, so a handler finds out which widget was touched by comparing its address with the
 * members. Clicks that open something on the screen go to handlers the derived view overrides, and
 * the other clicks and the slider events end at the presenter, when there is one. The composite
 * widgets also need setupScreen, which runs apart from construction.
 */
#include "screens/settings/SettingsViewBase.h"

#include "kit/Color.h"
#include "kit/TypedText.h"
#include "screens/ScreenParts.h"
#include "screens/settings/SettingsPresenter.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

constexpr kit::Color white = kit::colors::WHITE;
constexpr kit::Color value_white = kit::Color::rgb(252, 252, 252);
// Caption colour while a button is held, for buttons made with label_follows_press; the others
// keep a white caption even when pressed.
constexpr kit::Color label_pressed = kit::Color::rgb(204, 199, 199);
constexpr kit::Color black = kit::Color::rgb(0, 0, 0);
constexpr kit::Color header_fill = kit::Color::rgb(246, 168, 44);
constexpr kit::Color red = kit::Color::rgb(255, 0, 0);
constexpr kit::Color erase_caption = kit::Color::rgb(250, 125, 125);
constexpr kit::Color fluid_colour = kit::Color::rgb(224, 178, 64);


// One length for every slider, whatever its range. On 160 pixels the 0 to 500 bottle slider moves
// about 3 units per pixel, while the 0 to 30 wait slider has about 5 pixels per unit.
constexpr int16_t slider_travel = 160;

// The print options panel's lines: toggle and text positions, text ids, names.
struct PrintLine {
    // Relative to the print panel, which sits at 0, 0, so these are screen positions too. In the
    // table each text stands 6 pixels below the top of its toggle, as in 122 and 128.
    int16_t toggle_y;
    int16_t text_x;
    int16_t text_y;
    kit::TypedTextId text;
    const char* toggle_name;
    const char* text_name;
};
// The order matters: entry i belongs to print_option_bits[i], which toggleClicked sends to the
// presenter. The third line, print automatically, has index 2 and so bit 4; swapping two lines
// here alone would make each toggle change the other's setting.
constexpr PrintLine print_lines[4] = {
    {122, 541, 128, TextId::settings_print_detailed_counts, "printDetailedToggle", "printDetailedText"},
    {175, 541, 181, TextId::settings_print_test_reference, "printReferenceToggle", "printReferenceText"},
    {228, 541, 234, TextId::settings_print_automatically, "printAutomaticallyToggle", "printAutomaticallyText"},
    {285, 543, 291, TextId::settings_add_space_for_notes, "printNotesToggle", "printNotesText"},
};

// Gives a row the common height of 60. The position is relative to whatever the row is added to,
// the screen or one of the two groups.
void row(kit::Container& c, int16_t x, int16_t y, int16_t w, const char* name)
{
    c.setPosition(x, y, w, SettingsViewBase::row_height);
    c.setName(name);
}

// For wordings that stay as they are. The area is measured from the wording, so the text has to be
// set before the resize, and a longer text set later would need another resize.
void text(kit::TextArea& t, int16_t x, int16_t y, kit::TypedTextId id, kit::Color colour, const char* name)
{
    t.setTypedText(kit::TypedText(id));
    t.setColor(colour);
    t.setXY(x, y);
    t.resizeToCurrentText();
    t.setName(name);
}

// For texts whose content changes while the screen is up. The box keeps the given size whatever
// the text, and with wrapping off a long value stays on one line instead of running into a second.
void text_box(kit::TextArea& t, int16_t x, int16_t y, int16_t w, int16_t h, kit::TypedTextId id, kit::Color colour,
              const char* name)
{
    t.setTypedText(kit::TypedText(id));
    t.setColor(colour);
    t.setPosition(x, y, w, h);
    t.setWrapping(false);
    t.setName(name);
}

void image(kit::Image& i, int16_t x, int16_t y, kit::BitmapId id, const char* name)
{
    i.setBitmap(id);
    i.setXY(x, y);
    i.setName(name);
}

// The same action object serves all the toggles, so the name plays no part in finding the source;
// a new toggle also needs its own branch in toggleClicked.
void toggle(kit::ToggleButton& b, int16_t x, int16_t y, kit::BitmapId off, kit::BitmapId on,
            kit::GenericCallback<const kit::AbstractButton&>& action, const char* name)
{
    b.setBitmaps(off, on);
    b.setXY(x, y);
    b.setAction(action);
    b.setName(name);
}

// A push button with a caption, in the wide plate used by the three rows at the top left or the
// square one used at the end of a value row. The pressed bitmap shows the press in both cases;
// label_follows_press decides whether the caption changes as well.
void labelled(kit::ButtonWithLabel& b, int16_t x, int16_t y, bool wide, kit::TypedTextId label,
              bool label_follows_press, kit::GenericCallback<const kit::AbstractButton&>& action, const char* name)
{
    b.setBitmaps(wide ? BitmapId::button_wide : BitmapId::button_square,
                 wide ? BitmapId::button_wide_pressed : BitmapId::button_square_pressed);
    b.setXY(x, y);
    b.setLabelText(kit::TypedText(label));
    b.setLabelColor(white);
    b.setLabelColorPressed(label_follows_press ? label_pressed : white);
    b.setAction(action);
    b.setName(name);
}

// Both states use the same bitmap, so pressing does not change how the button looks. The
// recognisable picture is a separate image in the same row.
void plain(kit::Button& b, int16_t x, int16_t y, kit::BitmapId id,
           kit::GenericCallback<const kit::AbstractButton&>& action, const char* name)
{
    b.setBitmaps(id, id);
    b.setXY(x, y);
    b.setAction(action);
    b.setName(name);
}

}  // namespace

// The buffers and callbacks used below are declared last in the class, but their initialisers have
// run before this body starts, so they can be handed to the widgets here. The buffers are all zero
// at this point, which makes each an empty string until a value is written.
SettingsViewBase::SettingsViewBase()
{
    // First, so that the background lies behind everything else.
    screen_parts::add_tiled_background(*this, background, backgroundTile);
    add(sideMenu);

    // Wi-Fi button group: the indicator under an invisible touch area.
    wifiGroup.setPosition(660, 540, 60, 60);
    wifiGroup.setName("wifiGroup");
    wifiIndicator.setXY(0, 0);
    wifiIndicator.setName("wifiIndicator");
    wifiGroup.add(wifiIndicator);
    wifiButton.setPosition(0, 0, 60, 60);
    wifiButton.setIconBitmaps(BitmapId::invisible, BitmapId::invisible);
    // A FlexButton reports through its own callback type, so this click arrives in flexClicked and
    // not in buttonClicked.
    wifiButton.setAction(flexCallback);
    wifiButton.setName("wifiButton");
    wifiGroup.add(wifiButton);
    add(wifiGroup);

    // The rows of this column are not created in the order they appear. From the top they are RH
    // at 240, date and time at 298, diagnostics at 360, language at 420, simulation at 480 and the
    // icon buttons at 540.
    dateTimeRow.setPosition(540, 298, 380, row_height);
    dateTimeRow.setName("dateTimeRow");
    // The row itself takes the touch, so a tap on the clock picture or on either text line counts
    // as well.
    dateTimeRow.setClickAction(rowCallback);
    image(dateTimeImage, 5, 5, BitmapId::clock, "dateTimeImage");
    dateTimeRow.add(dateTimeImage);
    text_box(dateText, 68, 0, 200, 29, TextId::settings_value, value_white, "dateText");
    dateText.setWildcard(dateBuffer);
    dateTimeRow.add(dateText);
    // The time line has the room of its row (380 wide), so the longest
    // zone ("12:00:00 UTC -11.8h") shows whole.
    text_box(timeText, 68, 29, 312, 29, TextId::settings_value, value_white, "timeText");
    // The example above is 19 characters long, which with the terminator fills the 20 places of
    // timeBuffer exactly. A longer format needs a larger time_size as well as a wider box.
    timeText.setWildcard(timeBuffer);
    dateTimeRow.add(timeText);
    add(dateTimeRow);

    row(languageRow, 540, 420, 380, "languageRow");
    // The button has no caption of its own, hence the invalid text id; the row's image and text
    // name it instead.
    labelled(languageButton, 0, 0, false, kit::TYPED_TEXT_INVALID, true, buttonCallback, "languageButton");
    languageRow.add(languageButton);
    image(languageImage, 68, 10, BitmapId::language_strip, "languageImage");
    languageRow.add(languageImage);
    text(languageText, 68, 24, TextId::settings_language, white, "languageText");
    languageRow.add(languageText);
    add(languageRow);

    row(diagnosticsRow, 540, 360, 380, "diagnosticsRow");
    image(diagnosticsImage, 10, 11, BitmapId::diagnostics, "diagnosticsImage");
    diagnosticsRow.add(diagnosticsImage);
    toggle(diagnosticsToggle, 0, 0, BitmapId::frame_toggle_off, BitmapId::frame_toggle_on, buttonCallback,
           "diagnosticsToggle");
    diagnosticsRow.add(diagnosticsToggle);
    text(diagnosticsText, 68, 16, TextId::settings_diagnostics, white, "diagnosticsText");
    diagnosticsRow.add(diagnosticsText);
    add(diagnosticsRow);

    // The row ends at 735 + 209 = 944, the same right edge as the header bar, which leaves the
    // strip beyond it to the side menu.
    row(eraseLogRow, 735, 540, 209, "eraseLogRow");
    text(eraseLogCaption, 68, 16, TextId::settings_erase_log, erase_caption, "eraseLogCaption");
    eraseLogCaption.setVisible(false);
    eraseLogRow.add(eraseLogCaption);
    plain(eraseLogButton, 6, 11, BitmapId::erase_plate, buttonCallback, "eraseLogButton");
    eraseLogRow.add(eraseLogButton);
    // Added after its button, so it is drawn on top of it. The press reaches the button as long as
    // the picture takes no touches itself.
    image(eraseLogImage, 10, 16, BitmapId::refuse, "eraseLogImage");
    eraseLogRow.add(eraseLogImage);
    add(eraseLogRow);

    // Printing at 540, limits at 600 and Wi-Fi at 660 stand side by side, each 60 wide, so a wider
    // row here would run into its neighbour.
    row(limitsRow, 600, 540, 60, "limitsRow");
    text(limitsCaption, 68, 16, TextId::contamination_limits, white, "limitsCaption");
    // Hidden in this layout, where the icon stands alone. At x 68 the caption begins beyond the 60
    // wide row, so showing it also takes a wider row; the printing caption is placed the same way.
    limitsCaption.setVisible(false);
    limitsRow.add(limitsCaption);
    image(limitsImage, 6, 11, BitmapId::limits, "limitsImage");
    limitsRow.add(limitsImage);
    plain(limitsButton, 0, 0, BitmapId::icon_button, buttonCallback, "limitsButton");
    limitsRow.add(limitsButton);
    add(limitsRow);

    row(printingRow, 540, 540, 60, "printingRow");
    text(printingCaption, 68, 16, TextId::settings_printing, white, "printingCaption");
    printingCaption.setVisible(false);
    printingRow.add(printingCaption);
    plain(printingButton, 0, -1, BitmapId::icon_button, buttonCallback, "printingButton");
    printingRow.add(printingButton);
    image(printerImage, 6, 5, BitmapId::print, "printerImage");
    printingRow.add(printerImage);
    // A small badge over the lower right part of the printer picture, added last so that the
    // picture does not cover it.
    image(printerReadyImage, 30, 30, BitmapId::ready_badge, "printerReadyImage");
    printingRow.add(printerReadyImage);
    add(printingRow);

    row(simulationRow, 540, 480, 380, "simulationRow");
    text(simulationText, 68, 16, TextId::settings_simulation, white, "simulationText");
    simulationRow.add(simulationText);
    toggle(simulationToggle, 6, 8, BitmapId::toggle_off, BitmapId::toggle_on, buttonCallback, "simulationToggle");
    simulationRow.add(simulationToggle);
    add(simulationRow);

    row(rhRow, 540, 240, 380, "rhRow");
    image(rhImage, 10, 17, BitmapId::humidity, "rhImage");
    rhRow.add(rhImage);
    toggle(rhToggle, 1, 0, BitmapId::frame_toggle_off, BitmapId::frame_toggle_on, buttonCallback, "rhToggle");
    rhRow.add(rhToggle);
    text(rhText, 68, 16, TextId::settings_water_content, white, "rhText");
    rhRow.add(rhText);
    add(rhRow);

    // Bottle group.
    bottleGroup.setPosition(0, group_y, 520, 361);
    bottleGroup.setName("bottleGroup");
    // This group and the continuous group have the same position and size, so both start hidden.
    // Showing one without hiding the other would draw their rows over each other.
    bottleGroup.setVisible(false);
    row(manualBottleRow, 0, 0, 520, "manualBottleRow");
    text(manualBottleText, 250, 14, TextId::manual_bottle_sample, white, "manualBottleText");
    manualBottleRow.add(manualBottleText);
    toggle(manualBottleToggle, 200, 8, BitmapId::toggle_off, BitmapId::toggle_on, buttonCallback, "manualBottleToggle");
    manualBottleRow.add(manualBottleToggle);
    bottleGroup.add(manualBottleRow);
    row(bottleSizeRow, 0, 60, 520, "bottleSizeRow");
    text_box(bottleSizeValue, 130, 15, 100, 30, TextId::settings_volume_ml, value_white, "bottleSizeValue");
    bottleSizeValue.setWildcard(bottleSizeBuffer);
    bottleSizeRow.add(bottleSizeValue);
    setupSlider(bottleSizeSlider, 240, 10, 0, 500, 60, "bottleSizeSlider");
    bottleSizeRow.add(bottleSizeSlider);
    // The label stands on the slider itself, 10 pixels in from its left edge, and is added after
    // it so that the track does not hide the wording. The other slider rows do the same.
    text(bottleSizeLabel, 250, 15, TextId::settings_bottle_size, white, "bottleSizeLabel");
    bottleSizeRow.add(bottleSizeLabel);
    bottleGroup.add(bottleSizeRow);
    row(verificationRow, 0, 180, 520, "verificationRow");
    text(verificationText, 250, 14, TextId::settings_verification_test, white, "verificationText");
    verificationRow.add(verificationText);
    toggle(verificationToggle, 200, 8, BitmapId::toggle_off, BitmapId::toggle_on, buttonCallback, "verificationToggle");
    verificationRow.add(verificationToggle);
    bottleGroup.add(verificationRow);
    text_box(summaryText, 0, 261, 500, 29, TextId::wrd6_flush_sample_volumes, value_white, "summaryText");
    // Each of the two volumes has a buffer of 10, room for 9 characters and the terminator.
    summaryText.setWildcard1(summaryFlushBuffer);
    summaryText.setWildcard2(summarySampleBuffer);
    bottleGroup.add(summaryText);
    text_box(fluidRequiredText, 0, 300, 499, 30, TextId::fluid_required, fluid_colour, "fluidRequiredText");
    fluidRequiredText.setWildcard(fluidBuffer);
    bottleGroup.add(fluidRequiredText);
    add(bottleGroup);

    // Continuous group.
    continuousGroup.setPosition(0, group_y, 520, 361);
    continuousGroup.setName("continuousGroup");
    continuousGroup.setVisible(false);
    row(flushRow, 158, 0, 350, "flushRow");
    // No wildcard is set here, nor for the sample value below: the buffers for these two are
    // members of the derived view, which this class cannot reach.
    text_box(flushValue, 0, 15, 75, 30, TextId::settings_flush_value, value_white, "flushValue");
    flushRow.add(flushValue);
    labelled(flushButton, 259, 0, false, TextId::settings_flush_button, true, buttonCallback, "flushButton");
    flushRow.add(flushButton);
    // The one slider whose range does not begin at zero: its lowest value is 30, so code that
    // shows a smaller flush value has no matching position on the track.
    setupSlider(flushSlider, 88, 10, 30, 120, 60, "flushSlider");
    flushRow.add(flushSlider);
    text(flushLabel, 93, 15, TextId::settings_flush, white, "flushLabel");
    flushRow.add(flushLabel);
    continuousGroup.add(flushRow);

    row(waitRow, 158, 120, 350, "waitRow");
    text_box(waitValue, 0, 15, 75, 30, TextId::settings_wait_value, value_white, "waitValue");
    waitValue.setWildcard(waitBuffer);
    waitRow.add(waitValue);
    setupSlider(waitSlider, 88, 10, 0, 30, 0, "waitSlider");
    waitRow.add(waitSlider);
    text(waitLabel, 93, 15, TextId::settings_wait, white, "waitLabel");
    waitRow.add(waitLabel);
    labelled(waitButton, 259, 0, false, TextId::settings_wait_button, true, buttonCallback, "waitButton");
    waitRow.add(waitButton);
    continuousGroup.add(waitRow);

    row(repeatRow, 158, 180, 350, "repeatRow");
    text_box(repeatValue, 0, 15, 75, 30, TextId::settings_repeat_value, value_white, "repeatValue");
    repeatValue.setWildcard(repeatBuffer);
    repeatRow.add(repeatValue);
    setupSlider(repeatSlider, 88, 10, 0, 30, 0, "repeatSlider");
    repeatRow.add(repeatSlider);
    text(repeatLabel, 92, 15, TextId::settings_repeat, white, "repeatLabel");
    repeatRow.add(repeatLabel);
    labelled(repeatButton, 259, 0, false, TextId::settings_repeat_button, true, buttonCallback, "repeatButton");
    repeatButton.setVisible(false);
    repeatRow.add(repeatButton);
    continuousGroup.add(repeatRow);

    row(stopWhenCleanRow, 0, 240, 289, "stopWhenCleanRow");
    text(stopWhenCleanText, 36, 13, TextId::settings_stop_when_clean, white, "stopWhenCleanText");
    stopWhenCleanRow.add(stopWhenCleanText);
    toggle(stopWhenCleanToggle, 245, 8, BitmapId::toggle_off, BitmapId::toggle_on, buttonCallback,
           "stopWhenCleanToggle");
    stopWhenCleanRow.add(stopWhenCleanToggle);
    continuousGroup.add(stopWhenCleanRow);

    // The row starts at x 3 and not at 158, to make room for its longer caption, yet its controls
    // line up with the rows above: the slider at 3 + 243 = 158 + 88 = 246 and the button at 3 +
    // 414 = 158 + 259 = 417.
    row(stopAfterRow, 3, 300, 505, "stopAfterRow");
    text_box(stopAfterText, 18, 15, 179, 34, TextId::settings_stop_after, white, "stopAfterText");
    stopAfterRow.add(stopAfterText);
    // Uses the same text id as the repeat value but its own buffer, so the two counts are
    // independent.
    text_box(confirmationsValue, 198, 15, 32, 33, TextId::settings_repeat_value, value_white, "confirmationsValue");
    confirmationsValue.setWildcard(confirmationsBuffer);
    stopAfterRow.add(confirmationsValue);
    setupSlider(confirmationsSlider, 243, 10, 0, 10, 0, "confirmationsSlider");
    stopAfterRow.add(confirmationsSlider);
    text(confirmationsLabel, 247, 15, TextId::settings_confirmations, white, "confirmationsLabel");
    stopAfterRow.add(confirmationsLabel);
    labelled(confirmationsButton, 414, 0, false, TextId::settings_confirmations_button, true, buttonCallback,
             "confirmationsButton");
    confirmationsButton.setVisible(false);
    stopAfterRow.add(confirmationsButton);
    continuousGroup.add(stopAfterRow);
    add(continuousGroup);

    // Added to the screen and not to a group, so hiding a group does not hide it. At y 300 it is
    // 60 below group_y, which is the gap the continuous group leaves between the flush row at 0
    // and the wait row at 120. The bottle size row has that same place in its own group, so the
    // two cannot both show there.
    row(sampleRow, 158, 300, 350, "sampleRow");
    text_box(sampleValue, 0, 15, 75, 30, TextId::settings_value, value_white, "sampleValue");
    sampleRow.add(sampleValue);
    setupSlider(sampleSlider, 89, 10, 0, 100, 51, "sampleSlider");
    sampleRow.add(sampleSlider);
    text(sampleLabel, 92, 15, TextId::settings_sample, white, "sampleLabel");
    sampleRow.add(sampleLabel);
    labelled(sampleButton, 259, 0, false, TextId::settings_sample_button, true, buttonCallback, "sampleButton");
    sampleRow.add(sampleButton);
    add(sampleRow);

    // The last row above the groups: it ends at 171 + 60 = 231, just short of group_y at 240.
    row(testTypeRow, 0, 171, 558, "testTypeRow");
    text_box(testTypeText, 250, 14, 314, 32, TextId::settings_bottle_sampling, value_white, "testTypeText");
    testTypeRow.add(testTypeText);
    labelled(testTypeButton, 7, 0, true, TextId::settings_test_type, false, buttonCallback, "testTypeButton");
    testTypeRow.add(testTypeButton);
    add(testTypeRow);

    // Wider than the rows below it, so that a long label can run on above the right column, which
    // begins at y 240.
    row(resultLabelRow, 0, 52, 888, "resultLabelRow");
    labelled(referenceButton, 7, 0, true, TextId::settings_reference_button, true, buttonCallback, "referenceButton");
    resultLabelRow.add(referenceButton);
    text_box(resultLabelText, 250, 14, 637, 32, TextId::result_label, value_white, "resultLabelText");
    resultLabelRow.add(resultLabelText);
    add(resultLabelRow);

    row(resultFormatRow, 0, 111, 558, "resultFormatRow");
    text_box(resultFormatText, 250, 14, 288, 32, TextId::counts_format_name, value_white, "resultFormatText");
    resultFormatRow.add(resultFormatText);
    labelled(resultFormatButton, 7, 0, true, TextId::settings_result_format_button, false, buttonCallback,
             "resultFormatButton");
    resultFormatRow.add(resultFormatButton);
    add(resultFormatRow);

    // The panel further down shows the screen to be 1024 wide, so a bar of 944 leaves 80 for the
    // side menu.
    headerBar.setPosition(0, 0, 944, 45);
    headerBar.setName("headerBar");
    headerBox.setPosition(0, 0, 944, 45);
    headerBox.setColor(header_fill);
    headerBox.setName("headerBox");
    headerBar.add(headerBox);
    text_box(firmwareText, 540, 0, 400, 15, TextId::firmware_and_serial, black, "firmwareText");
    firmwareText.setWildcard1(firmwareBuffer);
    firmwareText.setWildcard2(serialBuffer);
    headerBar.add(firmwareText);
    text_box(calibrationText, 126, 12, 818, 33, TextId::calibration_due_days, black, "calibrationText");
    calibrationText.setWildcard(calibrationBuffer);
    headerBar.add(calibrationText);
    text(uncalibratedText, 704, 12, TextId::uncalibrated, red, "uncalibratedText");
    // A wording longer than the room up to the side menu moves left to end there.
    if (uncalibratedText.getX() + uncalibratedText.getWidth() > headerBar.getWidth()) {
        // At x 704 there is room for 240 pixels. A wording 300 wide would end at 1004, so it moves
        // to 944 - 300 = 644. This is worked out once, from the width measured by text() just
        // before.
        uncalibratedText.setXY(int16_t(headerBar.getWidth() - uncalibratedText.getWidth()), 12);
    }
    headerBar.add(uncalibratedText);
    image(headerImage, 16, 7, BitmapId::ready_badge, "headerImage");
    headerBar.add(headerImage);
    add(headerBar);

    // The overlays come after all the rows and the header bar, so an open one covers them. Each
    // starts hidden and has to be made visible to appear.
    formatChooser.setXY(0, 0);
    formatChooser.setVisible(false);
    formatChooser.setName("formatChooser");
    add(formatChooser);
    testTypeChooser.setXY(0, 0);
    testTypeChooser.setVisible(false);
    testTypeChooser.setName("testTypeChooser");
    add(testTypeChooser);
    languageChooser.setXY(0, 0);
    languageChooser.setVisible(false);
    languageChooser.setName("languageChooser");
    add(languageChooser);

    // Print options panel.
    printPanel.setPosition(0, 0, 1024, 600);
    printPanel.setName("printPanel");
    printPanel.setVisible(false);
    printDimmer.setPosition(0, 0, 1024, 600);
    printDimmer.setColor(black);
    // 204 of 255 is 80 percent opaque, so the screen behind stays faintly visible.
    printDimmer.setAlpha(204);
    printDimmer.setTouchable(true);  // absorbs the clicks meant for the screen behind
    printDimmer.setName("printDimmer");
    printPanel.add(printDimmer);
    printFrame.setPosition(403, 53, 488, 525);
    printFrame.setColor(white);
    printFrame.setName("printFrame");
    printPanel.add(printFrame);
    // Covers all but the rim of the white box, which is left as a thin border: 405 - 403 = 2
    // pixels on the left, and 891 - 890 = 1 on the right.
    printFrameInside.setPosition(405, 55, 485, 522);
    printFrameInside.setColor(black);
    printFrameInside.setName("printFrameInside");
    printPanel.add(printFrameInside);
    text(printTitle, 534, 73, TextId::settings_printer_options, white, "printTitle");
    printPanel.add(printTitle);
    // The count of 4 is shared with print_lines, print_option_bits, both widget arrays and the
    // loop in toggleClicked; a fifth option has to extend them all.
    for (int i = 0; i < 4; ++i) {
        const PrintLine& l = print_lines[i];
        toggle(printToggles[i], 472, l.toggle_y, BitmapId::toggle_off, BitmapId::toggle_on, buttonCallback,
               l.toggle_name);
        printPanel.add(printToggles[i]);
        text(printTexts[i], l.text_x, l.text_y, l.text, white, l.text_name);
        printPanel.add(printTexts[i]);
    }
    printCloseButton.setBitmaps(BitmapId::button_square, BitmapId::button_square_pressed);
    printCloseButton.setIconBitmaps(BitmapId::chooser_close, BitmapId::chooser_close);
    printCloseButton.setIconXY(6, 6);
    printCloseButton.setXY(803, 480);
    printCloseButton.setAction(buttonCallback);
    printCloseButton.setName("printCloseButton");
    printPanel.add(printCloseButton);
    add(printPanel);

    yesNoDialog.setXY(0, 1);
    yesNoDialog.setVisible(false);
    yesNoDialog.setName("yesNoDialog");
    add(yesNoDialog);
    dateTimeSetter.setXY(0, 0);
    dateTimeSetter.setVisible(false);
    dateTimeSetter.setName("dateTimeSetter");
    add(dateTimeSetter);
    // The topmost overlay of this class. The keyboard, which the derived view adds afterwards,
    // lies above it.
    wifiPanel.setXY(0, 0);
    wifiPanel.setVisible(false);
    wifiPanel.setName("wifiPanel");
    add(wifiPanel);
}

// Initialises the composite widgets, which the constructor only places. An override in a derived
// class has to call this one, and must take care of the widgets it adds itself, such as the
// keyboard.
void SettingsViewBase::setupScreen()
{
    sideMenu.initialize();
    wifiIndicator.initialize();
    formatChooser.initialize();
    testTypeChooser.initialize();
    languageChooser.initialize();
    yesNoDialog.initialize();
    dateTimeSetter.initialize();
    wifiPanel.initialize();
}

void SettingsViewBase::setupSlider(kit::Slider& slider, int16_t x, int16_t y, int min, int max, int start,
                                   const char* name)
{
    // The handle has an invisible bitmap, so what the user sees is the filled part of the track.
    slider.setBitmaps(BitmapId::slider_track, BitmapId::slider_fill, BitmapId::invisible);
    slider.setupHorizontalSlider(0, 0, 0, 0, slider_travel);
    slider.setXY(x, y);
    // With the callback already connected, a range of 30 to 120 starting at 60 could be reported
    // as if the user had chosen 60, and a stored setting would be at risk.
    slider.setValueRange(min, max, start);
    // Connected after the start value, which belongs to the layout alone.
    slider.setNewValueCallback(sliderValueCallback);
    slider.setStartValueCallback(sliderStartCallback);
    slider.setStopValueCallback(sliderStopCallback);
    slider.setName(name);
}

// Sample has no test of its own and is the answer for whatever is left over. A new slider without
// a line here would therefore change the sample volume.
SettingsSlider SettingsViewBase::which(const kit::Slider& source) const
{
    if (&source == &flushSlider) return SettingsSlider::flush;
    if (&source == &bottleSizeSlider) return SettingsSlider::bottle_size;
    if (&source == &waitSlider) return SettingsSlider::wait;
    if (&source == &repeatSlider) return SettingsSlider::repeat;
    if (&source == &confirmationsSlider) return SettingsSlider::confirmations;
    return SettingsSlider::sample;
}

// These three translate the widget's address into the enum, so that the virtual handlers and the
// presenter need not know the widgets.
void SettingsViewBase::sliderValue(const kit::Slider& source, int value) { sliderMoved(which(source), value); }
void SettingsViewBase::sliderStart(const kit::Slider& source) { sliderPressed(which(source)); }
void SettingsViewBase::sliderStop(const kit::Slider& source) { sliderReleased(which(source)); }

// A derived view can override this to step in before the presenter. Without a presenter the
// movement is dropped, as are presses and releases below.
void SettingsViewBase::sliderMoved(SettingsSlider slider, int value)
{
    if (presenter_) presenter_->slider_moved(slider, value);
}

void SettingsViewBase::sliderPressed(SettingsSlider slider)
{
    if (presenter_) presenter_->slider_pressed(slider);
}

void SettingsViewBase::sliderReleased(SettingsSlider slider)
{
    if (presenter_) presenter_->slider_released(slider);
}

// The first six sources open or close something on this screen, and their handlers do nothing
// unless the derived view overrides them. Any other button falls through to toggleClicked, so a
// button with no branch in either place is silently ignored.
void SettingsViewBase::buttonClicked(const kit::AbstractButton& source)
{
    if (&source == &eraseLogButton) eraseLogClicked();
    else if (&source == &resultFormatButton) resultFormatClicked();
    else if (&source == &testTypeButton) testTypeClicked();
    else if (&source == &languageButton) languageClicked();
    else if (&source == &printingButton) printingClicked();
    else if (&source == &printCloseButton) printPanelCloseClicked();
    else toggleClicked(source);
}

// Despite the name this also serves push buttons such as flush, wait, sample, reference and
// limits. It asks the presenter for the change and does not touch the widget, so the displayed
// state is settled elsewhere.
void SettingsViewBase::toggleClicked(const kit::AbstractButton& source)
{
    if (!presenter_) return;
    SettingsPresenter& p = *presenter_;
    if (&source == &rhToggle) p.toggle_rh_display();
    else if (&source == &simulationToggle) p.toggle_simulation();
    else if (&source == &verificationToggle) p.toggle_verification_test();
    else if (&source == &manualBottleToggle) p.toggle_manual_bottle_sample();
    else if (&source == &stopWhenCleanToggle) p.toggle_stop_when_clean();
    else if (&source == &diagnosticsToggle) p.diagnostics_pressed();
    else if (&source == &flushButton) p.edit_flush_time();
    else if (&source == &waitButton) p.edit_wait_time();
    else if (&source == &sampleButton) p.edit_sample_volume();
    else if (&source == &referenceButton) p.edit_device_name();
    else if (&source == &limitsButton) p.show_limits();
    else {
        // What remains should be a print toggle. At most one address matches, so the presenter
        // gets at most one call, with the single bit for that option.
        for (int i = 0; i < 4; ++i) {
            if (&source == &printToggles[i]) p.toggle_print_option(print_option_bits[i]);
        }
    }
}

// The Wi-Fi button is the one FlexButton connected here; another would need its own test.
void SettingsViewBase::flexClicked(const kit::FlexButton& source)
{
    if (&source == &wifiButton) wifiButtonClicked();
}

void SettingsViewBase::rowClicked(const kit::Container&, const kit::ClickEvent& event)
{
    // A tap brings more than one event; acting on the release alone opens the setter once. The
    // container is not looked at because the date and time row is the sole user of this callback,
    // so a second clickable row would have to be told apart here.
    if (event.getType() == kit::ClickEvent::RELEASED) dateTimeRowClicked();
}
