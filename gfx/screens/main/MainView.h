#pragma once
// The results screen of the QRT9 variant: the layout plus the graph in the
// detail area and the on-screen keyboard on top. It wires the click areas to
// the presenter, fills the history rows (the selected stored result's rows
// opaque, the others half transparent) and runs the bottle test's
// confirmation dialogue.
#include <array>
#include <cstdint>
#include <span>

#include "kit/Callback.h"
#include "kit/Events.h"
#include "kit/widgets/ClickListener.h"
#include "screens/main/MainViewBase.h"
#include "ui/pressure_text.h"
#include "widgets/Graph.h"

class Model;

class MainView : public MainViewBase {
public:
    static constexpr uint8_t selected_row_alpha = 255;
    static constexpr uint8_t other_row_alpha = 128;

    MainView();

    void setupScreen() override;

    // What the results presenter core shows in this screen's own widgets.
    void hide_simulation_marks() override;
    void show_codes(int32_t format, std::span<const uint8_t, 64> limits, const ContaminationCodes& codes, bool shown,
                    bool letters) override;
    // The bottle confirmation dialogue for `required` ml of fluid: the dialog
    // stays open through its questions and confirms the test to the
    // presenter after the last "yes".
    void start_bottle_confirmation(float required) override;

    // What the main presenter shows besides.
    void connect_side_menu(Model* model) { sideMenu.bind(model); }
    void show_test_type(kit::TypedTextId text);
    // The information dialog with the note `text`; a note that is not
    // `visible` is set up but stays hidden.
    void show_note(kit::TypedTextId text, bool visible);
    void show_pressure(const char16_t* text, const PressureIcons& icons);
    // Both detail displays hidden, before one of them shows.
    void hide_details();
    void show_graph(const ContaminationCodes& codes, int32_t format, bool curve,
                    const std::array<kit::Color, 8>& colours);
    void open_test_type_chooser(int32_t type) { testTypeChooser.show(type); }
    // The history list with `count` stored results.
    void show_history_count(int16_t count);
    // The rows of the history list bound again (the selection or a unit changed).
    void refresh_history_rows() { historyList.refreshItems(); }
    void show_history_panel(bool visible);
    void show_history_date(const char16_t* text);

    kit::ClickListener<Graph> graph;

protected:
    ResultsPresenter* results_presenter() override;
    void historyListUpdateItem(history_element& item, int16_t itemIndex) override;

private:
    void bottleAnswer(bool yes);
    void historySelected(int16_t itemIndex);
    void textClicked(const kit::TextArea& source, const kit::ClickEvent& event);
    void containerClicked(const kit::Container& source, const kit::ClickEvent& event);
    void graphClicked(const Graph& source, const kit::ClickEvent& event);
    void countsClicked(const detailed_counts& source, const kit::ClickEvent& event);


    kit::Callback<MainView, bool> answerCallback;
    kit::Callback<MainView, int16_t> historySelectionCallback;
    kit::Callback<MainView, const kit::TextArea&, const kit::ClickEvent&> textClickCallback;
    kit::Callback<MainView, const kit::Container&, const kit::ClickEvent&> containerClickCallback;
    kit::Callback<MainView, const Graph&, const kit::ClickEvent&> graphClickCallback;
    kit::Callback<MainView, const detailed_counts&, const kit::ClickEvent&> countsClickCallback;
};
