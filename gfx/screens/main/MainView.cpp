/*
 * Turns touches into presenter calls and presenter calls into widget changes. setupScreen wires
 * the click callbacks once the base has initialised its widgets. From then on the handlers tell
 * the widgets apart by address and pass presses on, doing nothing while there is no presenter. In
 * the other direction the show methods fill text buffers or switch visibility and then invalidate
 * what has to be redrawn. The bottle dialogue is a small state machine whose position lives in
 * bottleStep_ between answers.
 */
#include "screens/main/MainView.h"

#include "kit/TypedText.h"
#include "kit/Unicode.h"
#include "model/Model.h"
#include "screens/main/MainPresenter.h"
#include "ui/bottle_dialogue.h"
#include "ui/result_display.h"
#include "texts/TextIds.h"
#include "widgets/result_code_texts.h"

namespace {
bool pressed(const kit::ClickEvent& e) { return e.getType() == kit::ClickEvent::PRESSED; }
}  // namespace

MainView::MainView()
    : answerCallback(this, &MainView::bottleAnswer), historySelectionCallback(this, &MainView::historySelected),
      textClickCallback(this, &MainView::textClicked), containerClickCallback(this, &MainView::containerClicked),
      graphClickCallback(this, &MainView::graphClicked), countsClickCallback(this, &MainView::countsClicked)
{
    graph.setXY(0, 0);
    graph.setVisible(false);
    graph.setName("graph");
}

// The keyboard is added here, after the base constructor has added its widgets, which puts it on
// top of them. The wiring follows the base's setupScreen, so the callbacks go to initialised
// widgets.
void MainView::setupScreen()
{
    keyboard.setPosition(0, 0, 945, 600);
    add(keyboard);

    MainViewBase::setupScreen();

    wire_shared_clicks();
    testTypeText.setClickAction(textClickCallback);
    simulationMarkTop.setClickAction(textClickCallback);
    pressureContainer.setClickAction(containerClickCallback);
    detailContainer.setClickAction(containerClickCallback);
    graph.setClickAction(graphClickCallback);
    detailedCounts.setClickAction(countsClickCallback);

    // As a child of the detail area, the graph at (0, 0) sits in that area's top left corner and
    // moves with it.
    detailContainer.add(graph);

    classText.setSegmentText(TextId::class_segment);
    codeText.setSegmentText(TextId::code_segment);

    const Model* model = Model::instance();
    // Without a model the list starts empty; show_history_count sets the number again later.
    historyList.setNumberOfItems(int16_t(model ? model->history_index_count() : 0));
    historyList.setMaxSwipeItems(9);
    historyList.setItemSelectedCallback(historySelectionCallback);

    setupDone_ = true;
}

ResultsPresenter* MainView::results_presenter() { return presenter_; }

// ---- what the presenters show

void MainView::hide_simulation_marks()
{
    simulationMark.setVisible(false);
    simulationMarkTop.setVisible(false);
    simulationMark.invalidate();
    simulationMarkTop.invalidate();
}

void MainView::show_codes(int32_t format, std::span<const uint8_t, 64> limits, const ContaminationCodes& codes,
                          bool shown, bool letters)
{
    fill_result_code_texts(codeText, classText, format, limits, codes, shown, letters);
}

void MainView::show_test_type(kit::TypedTextId text)
{
    testTypeText.setTypedText(kit::TypedText(text));
    testTypeText.invalidate();
}

void MainView::show_note(kit::TypedTextId text, bool visible)
{
    // show_text also shows the dialog, so a note that is to stay hidden has to be hidden after
    // this call, not before it.
    infoDialog.show_text(text);
    if (!visible) infoDialog.setVisible(false);
    infoDialog.invalidate();
}

void MainView::show_pressure(const char16_t* text, const PressureIcons& icons)
{
    // pressureText has this buffer as its wildcard, so new contents and an invalidate are enough
    // to change the reading. The copy is bounded by the buffer size.
    kit::unicode::copy(pressureBuffer, pressure_buffer_size, text);
    pressureIcon.setVisible(icons.pressure);
    switchClosedIcon.setVisible(icons.switch_closed);
    switchOpenIcon.setVisible(icons.switch_open);
    pressureIcon.invalidate();
    switchClosedIcon.invalidate();
    switchOpenIcon.invalidate();
    pressureText.invalidate();
}

void MainView::hide_details()
{
    graph.setVisible(false);
    detailedCounts.setVisible(false);
    // Redrawing the container also clears the place where a hidden display was.
    detailContainer.invalidate();
}

void MainView::show_graph(const ContaminationCodes& codes, int32_t format, bool curve,
                          const std::array<kit::Color, 8>& colours)
{
    graph.showCodes(codes, format, curve, colours);
}

void MainView::show_history_count(int16_t count)
{
    historyList.setNumberOfItems(count);
    historyList.invalidate();
}

void MainView::show_history_panel(bool visible)
{
    historyPanel.setVisible(visible);
    historyPanel.invalidate();
}

void MainView::show_history_date(const char16_t* text)
{
    kit::unicode::copy(historyDateBuffer, history_date_buffer_size, text);
    historyDateText.invalidate();
}

// ---- click areas: every one acts once per touch, on its press

void MainView::textClicked(const kit::TextArea& source, const kit::ClickEvent& event)
{
    // Only the press counts; the release that ends the same touch is dropped here, so a toggling
    // action is not undone at once.
    if (!pressed(event) || presenter_ == nullptr) return;
    if (&source == &testTypeText) {
        presenter_->testTypeClicked();
    } else if (&source == &simulationMarkTop) {
        presenter_->simulationMarkClicked();
    }
}

void MainView::containerClicked(const kit::Container& source, const kit::ClickEvent& event)
{
    if (!pressed(event) || presenter_ == nullptr) return;
    if (&source == &pressureContainer) {
        presenter_->pressureAreaPressed();
    } else if (&source == &detailContainer) {
        presenter_->detailAreaPressed();
    }
}

// The graph and the count table have their own click callbacks besides the container's. All three
// lead to detailAreaPressed, so it does not matter which of them takes the touch.
void MainView::graphClicked(const Graph&, const kit::ClickEvent& event)
{
    if (pressed(event) && presenter_ != nullptr) presenter_->detailAreaPressed();
}

void MainView::countsClicked(const detailed_counts&, const kit::ClickEvent& event)
{
    if (pressed(event) && presenter_ != nullptr) presenter_->detailAreaPressed();
}


// ---- history list

void MainView::historyListUpdateItem(history_element& item, int16_t itemIndex)
{
    // The row must be bound first, because shownIndex() below is read from the item.
    item.update(itemIndex);
    const Model* model = Model::instance();
    // The selection is compared with the result the row shows, not with its list position. The
    // test for no_history_index keeps rows from being marked while nothing is selected.
    const bool selected = model != nullptr && model->selected_history_index() != Model::no_history_index &&
                          item.shownIndex() == model->selected_history_index();
    item.setTextAlpha(selected ? selected_row_alpha : other_row_alpha);
}

void MainView::historySelected(int16_t itemIndex)
{
    if (presenter_ != nullptr) presenter_->showHistoryItem(itemIndex);
}

// ---- bottle confirmation

void MainView::start_bottle_confirmation(float required)
{
    open_bottle_dialog(required, answerCallback);
    // Opening counts as a "yes": this first call puts up the message of the current step, and the
    // user's answers then arrive through the callback.
    bottleAnswer(true);
}

// Handles one answer and puts up the next question. bottleStep_ already holds the step after the
// question on display, because it is advanced as soon as a message is shown. A "no" is therefore
// judged with that following step.
void MainView::bottleAnswer(bool yes)
{
    if (!yes) {
        // A negative result ends the dialogue without a test, and the step returns to 0 for the
        // next opening. Otherwise the amount of fluid is asked for and the dialogue goes on at
        // step 2, whose message is set below while bottleStep_ moves to that step's successor.
        if (bottle_step_after_no(bottleStep_, fluidRequired_) < 0) {
            yesNoDialog.hide();
            bottleStep_ = 0;
            return;
        }
        if (presenter_ != nullptr) presenter_->askForFluid();
        bottleStep_ = 2;
    }
    const BottleStep step = bottle_step(bottleStep_);
    // An invalid message id marks the end of the questions. The test is confirmed only if a "yes"
    // led here; a "no" that reaches the end just closes the dialog. The step is reset before the
    // presenter is called.
    if (step.message == kit::TYPED_TEXT_INVALID) {
        yesNoDialog.hide();
        bottleStep_ = 0;
        if (yes && presenter_ != nullptr) presenter_->bottleTestConfirmed();
    } else {
        yesNoDialog.set_message(step.message);
        bottleStep_ = step.next;
    }
    yesNoDialog.invalidate();
    yesNoDialog.set_answer_callback(answerCallback);
}
