/*
 * Carries out on the shared widgets what the presenter decided, and passes touches back to it.
 * Data comes down through the show_ methods, which put texts, colours and visibility into widgets
 * or their buffers and invalidate them. Touches go up through the callbacks bound in
 * wire_shared_clicks() to small handlers, which ask results_presenter() afresh and do nothing
 * while it is null. The build_ methods place the blocks and tie the reading texts to their
 * buffers, so a screen has to run them before a reading can appear. The bottle confirmation adds a
 * little state, its step and the fluid required, set as its dialog opens.
 */
#include "screens/results/ResultsViewParts.h"

#include "kit/TypedText.h"
#include "kit/Unicode.h"
#include "screens/ScreenParts.h"
#include "screens/results/ResultsPresenter.h"
#include "ui/float_display.h"
#include "ui/progress_bar.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

using screen_parts::place_image;
using screen_parts::place_label_button;
using screen_parts::place_text;

constexpr kit::Color white = kit::Color::rgb(255, 255, 255);

// A touch can report more than its press; letting just the press through keeps a handler from
// running again when the finger lifts.
bool pressed(const kit::ClickEvent& e) { return e.getType() == kit::ClickEvent::PRESSED; }

}  // namespace

void ResultsViewParts::wire_shared_clicks()
{
    labelText.setClickAction(labelCallback);
    formatTitle.setClickAction(formatTitleCallback);
    temperatureContainer.setClickAction(temperatureCallback);
    assertDialog.set_callback(assertionAcknowledgeCallback);
    formatChooser.setChoiceAction(formatChosenCallback);
    testTypeChooser.setChoiceAction(testTypeChosenCallback);
}

bool ResultsViewParts::test_button_clicked(const kit::AbstractButton& source)
{
    // The buttons are told apart by address, so the caller has to pass on the widget itself, not a
    // copy.
    if (&source != &startButton && &source != &flushButton) return false;
    if (ResultsPresenter* presenter = results_presenter()) {
        if (&source == &startButton) {
            presenter->startButtonPressed();
        } else {
            presenter->flushButtonPressed();
        }
    }
    // True even when no presenter is bound: the result says whose button it was, not whether
    // anything ran, so the caller need not look further among its own buttons.
    return true;
}

void ResultsViewParts::add_overlays(kit::Screen& screen, kit::Drawable& info)
{
    // The order of adding is the stacking order: the yes/no dialog lies over the assertion dialog,
    // and `info` over both.
    screen_parts::add_overlay(screen, testTypeChooser);
    screen_parts::add_overlay(screen, assertDialog);
    screen_parts::add_overlay(screen, yesNoDialog);
    screen_parts::add_overlay(screen, info);
}

void ResultsViewParts::initialize_shared()
{
    detailedCounts.initialize();
    formatChooser.initialize();
    testTypeChooser.initialize();
    assertDialog.initialize();
    yesNoDialog.initialize();
}

void ResultsViewParts::labelPressed(const kit::TextAreaWithOneWildcard&, const kit::ClickEvent& event)
{
    ResultsPresenter* presenter = results_presenter();
    if (pressed(event) && presenter != nullptr) presenter->labelClicked();
}

void ResultsViewParts::formatTitlePressed(const kit::TextArea&, const kit::ClickEvent& event)
{
    ResultsPresenter* presenter = results_presenter();
    if (pressed(event) && presenter != nullptr) presenter->formatTitleClicked();
}

void ResultsViewParts::formatChosen(int32_t format)
{
    if (ResultsPresenter* presenter = results_presenter()) presenter->formatChosen(format);
}

void ResultsViewParts::testTypeChosen(int32_t type)
{
    if (ResultsPresenter* presenter = results_presenter()) presenter->testTypeChosen(type);
}

void ResultsViewParts::temperaturePressed(const kit::Container&, const kit::ClickEvent& event)
{
    ResultsPresenter* presenter = results_presenter();
    if (pressed(event) && presenter != nullptr) presenter->temperatureAreaPressed();
}

void ResultsViewParts::open_bottle_dialog(float required, Dialog_Yes_No::AnswerCallback& answer)
{
    // The dialog shows whole millilitres, 249.6 reading as "250", while fluidRequired_ below keeps
    // the exact value.
    format_whole_number(yesNoDialog.wildcard(), Dialog_Yes_NoBase::wildcard_size, required);  // "%.0f"
    yesNoDialog.invalidate();
    yesNoDialog.set_answer_callback(answer);
    // The confirmation can have more than one step, so an answer must not close the dialog; ending
    // it is left to whoever handles `answer`.
    yesNoDialog.set_keep_open(true);
    yesNoDialog.show();
    // Back to the first step, so that a confirmation broken off halfway leaves nothing behind for
    // this one.
    bottleStep_ = 0;
    fluidRequired_ = required;
}

void ResultsViewParts::build_start_block(int16_t x, kit::GenericCallback<const kit::AbstractButton&>& action)
{
    testContainer.setPosition(x, 488, 250, 112);
    testContainer.setName("testContainer");
    place_label_button(startButton, 10, 52, TextId::button_start, kit::Color::rgb(0, 255, 26), "startButton");
    startButton.setAction(action);
    testContainer.add(startButton);
    // Relative to testContainer: the bar ends at 13 + 227 = 240 across and 56 + 50 = 106 down,
    // inside the 250x112 block.
    progressBar.setPosition(13, 56, 227, 50);
    progressBar.setColor(kit::Color::rgb(0, 255, 99));
    progressBar.setAlpha(56);
    progressBar.setName("progressBar");
    // Added after the button so that it is drawn over it; its low alpha lets the start label show
    // through.
    testContainer.add(progressBar);
}

void ResultsViewParts::build_humidity(int16_t x, int16_t y)
{
    humidityContainer.setPosition(x, y, 180, 60);
    humidityContainer.setName("humidityContainer");
    place_text(humidityText, 70, 14, 110, 32, TextId::humidity_value, white, "humidityText");
    // Bound once here; show_humidity() then rewrites the buffer and has only to invalidate the
    // text.
    humidityText.setWildcard(humidityBuffer);
    humidityContainer.add(humidityText);
    place_image(humidityIcon, 10, 16, BitmapId::humidity, "humidityIcon");
    humidityContainer.add(humidityIcon);
}

void ResultsViewParts::build_temperature(int16_t x, int16_t y)
{
    temperatureContainer.setPosition(x, y, 180, 60);
    temperatureContainer.setName("temperatureContainer");
    // Starts out in Celsius; show_temperature_unit() later swaps this text around the same
    // wildcard.
    place_text(temperatureText, 70, 14, 110, 32, TextId::celsius_value, white, "temperatureText");
    temperatureText.setWildcard(temperatureBuffer);
    temperatureContainer.add(temperatureText);
    place_image(temperatureIcon, 16, 2, BitmapId::thermometer, "temperatureIcon");
    temperatureContainer.add(temperatureIcon);
}

void ResultsViewParts::build_label(const kit::Rect& area, kit::TypedTextId text)
{
    place_text(labelText, area.x, area.y, area.width, area.height, text, kit::Color::rgb(252, 252, 252), "labelText");
    labelText.setWrapping(false);
}

void ResultsViewParts::build_detail_area(const kit::Rect& area, int16_t counts_y)
{
    detailContainer.setPosition(area.x, area.y, area.width, area.height);
    detailContainer.setName("detailContainer");
    // Relative to detailContainer, not to the screen.
    detailedCounts.setXY(0, counts_y);
    detailedCounts.setName("detailedCounts");
    detailContainer.add(detailedCounts);
}

void ResultsViewParts::build_simulation_mark(kit::ClickListener<kit::TextArea>& mark, int16_t x, int16_t y,
                                             const char* name)
{
    screen_parts::place_sized_text(mark, x, y, TextId::simulation_badge, kit::Color::rgb(255, 0, 0), name);
}

void ResultsViewParts::build_print_button(int16_t x, int16_t y,
                                          kit::GenericCallback<const kit::AbstractButton&>& action)
{
    printButton.setXY(x, y);
    // The same bitmap for both states, so the button does not change its look under the finger.
    printButton.setBitmaps(BitmapId::icon_button, BitmapId::icon_button);
    printButton.setIconBitmaps(BitmapId::print, BitmapId::print);
    printButton.setIconXY(6, 6);
    printButton.setName("printButton");
    printButton.setAction(action);
}

void ResultsViewParts::show_label(const char16_t* name)
{
    labelText.setWildcard(name);
    labelText.invalidate();
}

void ResultsViewParts::show_reading_rows(bool temperature, bool humidity)
{
    temperatureIcon.setVisible(temperature);
    temperatureText.setVisible(temperature);
    humidityIcon.setVisible(humidity);
    humidityText.setVisible(humidity);
    // The containers are invalidated rather than the items in them, so the place of an item that
    // was just hidden is redrawn too.
    temperatureContainer.invalidate();
    humidityContainer.invalidate();
}

void ResultsViewParts::show_humidity(const char16_t* text, kit::Color colour)
{
    kit::unicode::copy(humidityBuffer, humidity_buffer_size, text);
    humidityText.setColor(colour);
    humidityText.invalidate();
}

void ResultsViewParts::show_temperature(const char16_t* text, kit::Color colour)
{
    kit::unicode::copy(temperatureBuffer, temperature_buffer_size, text);
    temperatureText.setColor(colour);
    temperatureText.invalidate();
}

void ResultsViewParts::show_temperature_unit(bool fahrenheit)
{
    // Changes the unit around the number and leaves the number in temperatureBuffer alone; a
    // converted value has to come through show_temperature().
    temperatureText.setTypedText(kit::TypedText(fahrenheit ? TextId::fahrenheit_value : TextId::celsius_value));
    temperatureText.invalidate();
}

void ResultsViewParts::show_start_button(const ButtonLabel& label)
{
    startButton.setLabelText(kit::TypedText(label.text));
    startButton.setLabelColor(label.colour);
    // Touchable whatever the label says, unlike the flush button, whose look carries its own
    // touchable flag.
    startButton.setTouchable(true);
    startButton.invalidate();
}

void ResultsViewParts::show_flush_button(const FlushButtonLook& look)
{
    flushButton.setLabelText(kit::TypedText(look.text));
    flushButton.setLabelColor(look.colour);
    flushButton.setTouchable(look.touchable);
    flushButton.invalidate();
}

void ResultsViewParts::show_progress(int32_t permille)
{
    // The length is worked out from the start button's width and replaces the 227 the bar was
    // built with.
    progressBar.setWidth(progress_bar_width(startButton.getWidth(), permille));
    progressBar.invalidate();
    // The button beneath is redrawn as well, which clears the strip a shrinking bar gives up, for
    // instance when it goes back to 0.
    startButton.invalidate();
}

void ResultsViewParts::show_volumes(const char16_t* flush, const char16_t* sample)
{
    kit::unicode::copy(volumesFlushBuffer, volumes_buffer_size, flush);
    kit::unicode::copy(volumesSampleBuffer, volumes_buffer_size, sample);
    volumesText.invalidate();
}

void ResultsViewParts::show_format(int32_t format)
{
    formatTitle.setTypedText(kit::TypedText(format_name_text(format)));
    formatTitle.invalidate();
    // The table changes together with the title, otherwise the two would stand for different
    // formats.
    detailedCounts.setFormat(format);
    detailedCounts.invalidate();
}

void ResultsViewParts::show_counts(const std::array<int32_t, 8>& counts, const std::array<kit::Color, 8>& colours)
{
    detailedCounts.counts = counts;
    detailedCounts.setColours(colours);
    // Runs once counts and colours are both in place, so the rows are brought up to date from one
    // matching set.
    detailedCounts.updateCounts();
    // A table that was hidden before comes back with its new counts.
    detailedCounts.setVisible(true);
    detailedCounts.invalidate();
}

void ResultsViewParts::show_print_button(bool visible)
{
    printButton.setVisible(visible);
    printButton.invalidate();
}

void ResultsViewParts::show_assert_message(const char* text)
{
    // A message that comes before the setup is finished is dropped, not kept for later.
    if (setupDone_) assertDialog.show_message(text);
}

void ResultsViewParts::open_format_chooser(int32_t format) { formatChooser.show(format); }

void ResultsViewParts::open_keyboard(kit::TypedTextId title, kit::GenericCallback<>& done, const char16_t* initial)
{
    keyboard.set_title(title);
    // `done` is passed on by reference, so the callback has to live until the entry is finished;
    // the presenter keeps its own as a member.
    keyboard.show_for_input(done, initial);
}
