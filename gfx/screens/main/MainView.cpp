#include "screens/main/MainView.h"

#include "model/Model.h"
#include "model/SimulatedDevice.h"
#include "screens/main/MainPresenter.h"
#include "ui/bottle_dialogue.h"
#include "ui/float_display.h"
#include "texts/TextIds.h"

namespace {
bool pressed(const kit::ClickEvent& e) { return e.getType() == kit::ClickEvent::PRESSED; }
} // namespace

MainView::MainView()
    : answerCallback(this, &MainView::bottleAnswer)
    , historySelectionCallback(this, &MainView::historySelected)
    , assertionAcknowledgeCallback(this, &MainView::acknowledgeAssertion)
    , textClickCallback(this, &MainView::textClicked)
    , labelClickCallback(this, &MainView::labelClicked)
    , containerClickCallback(this, &MainView::containerClicked)
    , graphClickCallback(this, &MainView::graphClicked)
    , countsClickCallback(this, &MainView::countsClicked)
{
    graph.setXY(0, 0);
    graph.setVisible(false);
    graph.setName("graph");
}

void MainView::setupScreen()
{
    keyboard.setPosition(0, 0, 945, 600);
    add(keyboard);

    MainViewBase::setupScreen();

    testTypeText.setClickAction(textClickCallback);
    formatTitle.setClickAction(textClickCallback);
    simulationMarkTop.setClickAction(textClickCallback);
    labelText.setClickAction(labelClickCallback);
    temperatureContainer.setClickAction(containerClickCallback);
    pressureContainer.setClickAction(containerClickCallback);
    detailContainer.setClickAction(containerClickCallback);
    graph.setClickAction(graphClickCallback);
    detailedCounts.setClickAction(countsClickCallback);
    assertDialog.set_callback(assertionAcknowledgeCallback);

    detailContainer.add(graph);

    classText.setSegmentText(TextId::class_segment);
    codeText.setSegmentText(TextId::code_segment);

    const Model* model = Model::instance();
    historyList.setNumberOfItems(int16_t(model ? model->history_index_count() : 0));
    historyList.setMaxSwipeItems(9);
    historyList.setItemSelectedCallback(historySelectionCallback);

    setupDone_ = true;
}

// ---- click areas: every one acts once per touch, on its press

void MainView::textClicked(const kit::TextArea& source, const kit::ClickEvent& event)
{
    if (!pressed(event) || presenter_ == nullptr) return;
    if (&source == &testTypeText) {
        presenter_->testTypeClicked();
    } else if (&source == &formatTitle) {
        presenter_->formatTitleClicked();
    } else if (&source == &simulationMarkTop) {
        presenter_->simulationMarkClicked();
    }
}

void MainView::labelClicked(const kit::TextAreaWithOneWildcard&, const kit::ClickEvent& event)
{
    if (pressed(event) && presenter_ != nullptr) presenter_->labelClicked();
}

void MainView::containerClicked(const kit::Container& source, const kit::ClickEvent& event)
{
    if (!pressed(event) || presenter_ == nullptr) return;
    if (&source == &temperatureContainer) {
        presenter_->temperatureAreaPressed();
    } else if (&source == &pressureContainer) {
        presenter_->pressureAreaPressed();
    } else if (&source == &detailContainer) {
        presenter_->detailAreaPressed();
    }
}

void MainView::graphClicked(const Graph&, const kit::ClickEvent& event)
{
    if (pressed(event) && presenter_ != nullptr) presenter_->detailAreaPressed();
}

void MainView::countsClicked(const detailed_counts&, const kit::ClickEvent& event)
{
    if (pressed(event) && presenter_ != nullptr) presenter_->detailAreaPressed();
}

void MainView::startButtonClicked()
{
    if (presenter_ != nullptr) presenter_->startButtonPressed();
}

void MainView::flushButtonClicked()
{
    if (presenter_ != nullptr) presenter_->flushButtonPressed();
}

// ---- history list

void MainView::historyListUpdateItem(history_element& item, int16_t itemIndex)
{
    item.update(itemIndex);
    const Model* model = Model::instance();
    const bool selected = model != nullptr && model->selected_history_index() != Model::no_history_index &&
                          item.shownIndex() == model->selected_history_index();
    item.setTextAlpha(selected ? selected_row_alpha : other_row_alpha);
}

void MainView::historySelected(int16_t itemIndex)
{
    if (presenter_ != nullptr) presenter_->showHistoryItem(itemIndex);
}

// ---- bottle confirmation

void MainView::startBottleConfirmation(float required)
{
    format_whole_number(yesNoDialog.wildcard(), Dialog_Yes_NoBase::wildcard_size, required);  // "%.0f"
    yesNoDialog.invalidate();
    yesNoDialog.set_answer_callback(answerCallback);
    yesNoDialog.set_keep_open(true);
    yesNoDialog.show();
    bottleStep_ = 0;
    fluidRequired_ = required;
    bottleAnswer(true);
}

void MainView::bottleAnswer(bool yes)
{
    if (!yes) {
        if (bottle_step_after_no(bottleStep_, fluidRequired_) < 0) {
            yesNoDialog.hide();
            bottleStep_ = 0;
            return;
        }
        if (presenter_ != nullptr) presenter_->askForFluid();
        bottleStep_ = 2;
    }
    const BottleStep step = bottle_step(bottleStep_);
    if (step.message == kit::TYPED_TEXT_INVALID) {
        yesNoDialog.hide();
        bottleStep_ = 0;
        if (yes) device_command = command_start_test;
    } else {
        yesNoDialog.set_message(step.message);
        bottleStep_ = step.next;
    }
    yesNoDialog.invalidate();
    yesNoDialog.set_answer_callback(answerCallback);
}
