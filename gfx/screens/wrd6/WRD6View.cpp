#include "screens/wrd6/WRD6View.h"

#include "app/FrontendApplication.h"
#include "model/SimulatedDevice.h"
#include "screens/wrd6/WRD6Presenter.h"
#include "ui/float_display.h"
#include "texts/TextIds.h"

namespace {
bool pressed(const kit::ClickEvent& e) { return e.getType() == kit::ClickEvent::PRESSED; }
} // namespace

WRD6View::WRD6View()
    : answerCallback(this, &WRD6View::bottleAnswer)
    , assertionAcknowledgeCallback(this, &WRD6View::acknowledgeAssertion)
    , textClickCallback(this, &WRD6View::textClicked)
    , labelClickCallback(this, &WRD6View::labelClicked)
    , containerClickCallback(this, &WRD6View::containerClicked)
    , codesClickCallback(this, &WRD6View::codesClicked)
    , countsClickCallback(this, &WRD6View::countsClicked)
    , samplePortClickCallback(this, &WRD6View::samplePortClicked)
{
}

void WRD6View::setupScreen()
{
    keyboard.setPosition(0, 0, 945, 600);
    add(keyboard);

    WRD6ViewBase::setupScreen();

    formatTitle.setClickAction(textClickCallback);
    simulationMarkLower.setClickAction(textClickCallback);
    labelText.setClickAction(labelClickCallback);
    temperatureContainer.setClickAction(containerClickCallback);
    codeText.setClickAction(codesClickCallback);
    classText.setClickAction(codesClickCallback);
    detailedCounts.setClickAction(countsClickCallback);
    samplePortToggle.setClickAction(samplePortClickCallback);
    assertDialog.set_callback(assertionAcknowledgeCallback);

    setupDone_ = true;
}

// ---- click areas: the handlers marked "press" act once per touch, on its press

void WRD6View::textClicked(const kit::TextArea& source, const kit::ClickEvent& event)
{
    if (!pressed(event) || presenter_ == nullptr) return;
    if (&source == &formatTitle) {
        presenter_->formatTitleClicked();
    } else if (&source == &simulationMarkLower) {
        presenter_->simulationMarkClicked();
    }
}

void WRD6View::labelClicked(const kit::TextAreaWithOneWildcard&, const kit::ClickEvent& event)
{
    if (pressed(event) && presenter_ != nullptr) presenter_->labelClicked();
}

void WRD6View::containerClicked(const kit::Container& source, const kit::ClickEvent& event)
{
    if (pressed(event) && presenter_ != nullptr && &source == &temperatureContainer) {
        presenter_->temperatureAreaPressed();
    }
}

void WRD6View::codesClicked(const multicolour_text&, const kit::ClickEvent& event)
{
    if (!pressed(event)) return;
    if (FrontendApplication* app = FrontendApplication::instance()) app->goto_limits_screen();
}

void WRD6View::countsClicked(const detailed_counts&, const kit::ClickEvent& event)
{
    if (!pressed(event)) return;
    if (FrontendApplication* app = FrontendApplication::instance()) app->goto_limits_screen();
}

void WRD6View::samplePortClicked(const sample_port_toggle&, const kit::ClickEvent& event)
{
    if (pressed(event) && presenter_ != nullptr) presenter_->samplePortPressed();
}

void WRD6View::continuousToggleClicked()
{
    if (presenter_ != nullptr) presenter_->continuousToggled();
}

void WRD6View::startButtonClicked()
{
    if (presenter_ != nullptr) presenter_->startButtonPressed();
}

void WRD6View::flushButtonClicked()
{
    if (presenter_ != nullptr) presenter_->flushButtonPressed();
}

// ---- bottle confirmation

void WRD6View::startBottleConfirmation(float required)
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

void WRD6View::bottleAnswer(bool yes)
{
    if (!yes) {
        yesNoDialog.hide();
        bottleStep_ = 0;
    } else if (bottleStep_ == 0) {
        yesNoDialog.set_message(TextId::bottle_hoses_question);
        bottleStep_ = 1;
    } else {
        bottleStep_ = 0;
        yesNoDialog.hide();
        device_command = command_start_test;
    }
    yesNoDialog.invalidate();
    yesNoDialog.set_answer_callback(answerCallback);
}
