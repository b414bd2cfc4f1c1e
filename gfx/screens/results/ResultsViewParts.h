#pragma once
// The widgets that both results screens have, under the same names, and the
// drawing of what the presenter decides on them. Each screen's layout places
// them in its own drawing order (the builders below set up the blocks that
// both screens lay out alike) and adds what only it has.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/Events.h"
#include "kit/Rect.h"
#include "kit/Screen.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/ButtonWithLabel.h"
#include "kit/widgets/ClickListener.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"
#include "screens/results/ResultsView.h"
#include "widgets/CustomKeyboard.h"
#include "widgets/Dialog_Assert_Message.h"
#include "widgets/Dialog_Yes_No.h"
#include "widgets/ReportingFormatChooser.h"
#include "widgets/TestTypeChooser.h"
#include "widgets/detailed_counts.h"

class ResultsPresenter;

class ResultsViewParts : public ResultsView {
public:
    static constexpr int volumes_buffer_size = volumes_text_size;
    static constexpr int temperature_buffer_size = 8;
    static constexpr int humidity_buffer_size = reading_text_size;

    void show_label(const char16_t* name) override;
    void show_reading_rows(bool temperature, bool humidity) override;
    void show_humidity(const char16_t* text, kit::Color colour) override;
    void show_temperature(const char16_t* text, kit::Color colour) override;
    void show_temperature_unit(bool fahrenheit) override;
    void show_start_button(const ButtonLabel& label) override;
    void show_flush_button(const FlushButtonLook& look) override;
    void show_progress(int32_t permille) override;
    void show_volumes(const char16_t* flush, const char16_t* sample) override;
    void show_format(int32_t format) override;
    void show_counts(const std::array<int32_t, 8>& counts, const std::array<kit::Color, 8>& colours) override;
    void show_print_button(bool visible) override;
    void show_assert_message(const char* text) override;
    void open_format_chooser(int32_t format) override;
    void open_keyboard(kit::TypedTextId title, kit::GenericCallback<>& done, const char16_t* initial) override;
    const char16_t* keyboard_text() const override { return keyboard.buffer(); }
    void close_keyboard() override { keyboard.hide(); }
    void keyboard_repeat_tick() override { keyboard.repeat_tick(); }

    bool setupDone() const { return setupDone_; }
    // The step of the bottle confirmation and the fluid it asks for.
    int32_t bottleStep() const { return bottleStep_; }
    float fluidRequired() const { return fluidRequired_; }

    kit::Box background;
    kit::TiledImage backgroundTile;
    kit::ButtonWithLabel flushButton;
    kit::Container testContainer;
    kit::ButtonWithLabel startButton;
    kit::Box progressBar;
    kit::TextAreaWithTwoWildcards volumesText;
    kit::Unicode volumesFlushBuffer[volumes_buffer_size] = {};
    kit::Unicode volumesSampleBuffer[volumes_buffer_size] = {};
    kit::ClickListener<kit::TextArea> simulationMark;
    kit::ButtonWithIcon printButton;
    kit::ClickListener<kit::TextAreaWithOneWildcard> labelText;
    kit::ClickListener<kit::Container> detailContainer;
    kit::ClickListener<detailed_counts> detailedCounts;
    kit::Container humidityContainer;
    kit::TextAreaWithOneWildcard humidityText;
    kit::Unicode humidityBuffer[humidity_buffer_size] = {};
    kit::Image humidityIcon;
    kit::ClickListener<kit::Container> temperatureContainer;
    kit::TextAreaWithOneWildcard temperatureText;
    kit::Unicode temperatureBuffer[temperature_buffer_size] = {};
    kit::Image temperatureIcon;
    ReportingFormatChooser formatChooser;
    kit::Container codePanel;
    kit::ClickListener<kit::TextArea> formatTitle;
    TestTypeChooser testTypeChooser;
    Dialog_Assert_Message assertDialog;
    Dialog_Yes_No yesNoDialog;
    CustomKeyboard keyboard;

protected:
    ~ResultsViewParts() = default;

    // The screen's presenter as the results core (null while none is bound).
    virtual ResultsPresenter* results_presenter() = 0;
    // Sends the label, the format title and the temperature reading to the
    // presenter, each once per touch, on its press, and the choices of the
    // format and the test type chooser; the assertion dialog's button just
    // closes it.
    void wire_shared_clicks();
    // Sends a click of the start or the flush button to the presenter;
    // false for any other button.
    bool test_button_clicked(const kit::AbstractButton& source);
    // The overlays both screens put on top, in this order: the test-type
    // chooser, the assertion dialog, the yes/no dialog and `info`.
    void add_overlays(kit::Screen& screen, kit::Drawable& info);
    // Initialises the count table, the format chooser and those overlays but `info`.
    void initialize_shared();
    // Opens the yes/no dialog of the bottle confirmation for `required` ml,
    // its answers to `answer`, at its first step.
    void open_bottle_dialog(float required, Dialog_Yes_No::AnswerCallback& answer);

    // The test block's container at x,488 (250x112) with the start button
    // (its clicks to `action`) and the progress bar over it; the screen adds
    // the rest of the block and the container.
    void build_start_block(int16_t x, kit::GenericCallback<const kit::AbstractButton&>& action);
    // The humidity and the temperature reading, each a 180x60 container at
    // x,y with its text and icon; the screen adds the container.
    void build_humidity(int16_t x, int16_t y);
    void build_temperature(int16_t x, int16_t y);
    // The device label in `area` with text `text` (one line, no wrapping).
    void build_label(const kit::Rect& area, kit::TypedTextId text);
    // The detail area in `area` with the count table `counts_y` down in it.
    void build_detail_area(const kit::Rect& area, int16_t counts_y);
    // A red "SIMULATION" mark at x,y, sized to its text.
    static void build_simulation_mark(kit::ClickListener<kit::TextArea>& mark, int16_t x, int16_t y, const char* name);
    // The print button (an icon button) at x,y, its clicks to `action`.
    void build_print_button(int16_t x, int16_t y, kit::GenericCallback<const kit::AbstractButton&>& action);

    bool setupDone_ = false;
    int32_t bottleStep_ = 0;
    float fluidRequired_ = 0.0f;

private:
    void labelPressed(const kit::TextAreaWithOneWildcard& source, const kit::ClickEvent& event);
    void formatTitlePressed(const kit::TextArea& source, const kit::ClickEvent& event);
    void temperaturePressed(const kit::Container& source, const kit::ClickEvent& event);
    void acknowledgeAssertion() {}
    void formatChosen(int32_t format);
    void testTypeChosen(int32_t type);

    kit::Callback<ResultsViewParts, const kit::TextAreaWithOneWildcard&, const kit::ClickEvent&> labelCallback{
        this, &ResultsViewParts::labelPressed};
    kit::Callback<ResultsViewParts, const kit::TextArea&, const kit::ClickEvent&> formatTitleCallback{
        this, &ResultsViewParts::formatTitlePressed};
    kit::Callback<ResultsViewParts, const kit::Container&, const kit::ClickEvent&> temperatureCallback{
        this, &ResultsViewParts::temperaturePressed};
    kit::Callback<ResultsViewParts> assertionAcknowledgeCallback{this, &ResultsViewParts::acknowledgeAssertion};
    kit::Callback<ResultsViewParts, int32_t> formatChosenCallback{this, &ResultsViewParts::formatChosen};
    kit::Callback<ResultsViewParts, int32_t> testTypeChosenCallback{this, &ResultsViewParts::testTypeChosen};
};
