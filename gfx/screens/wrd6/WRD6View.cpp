/*
 * Connects the widgets of the WRD6 results screen to its presenter. The presenter's calls set
 * visibility, colours and alpha, while touches travel the other way, either to the presenter or
 * straight to the limits screen. The callbacks are bound in the constructor and attached to the
 * widgets in setupScreen. The bottle confirmation is a small state machine in bottleAnswer, with
 * its step kept in bottleStep_.
 */
#include "screens/wrd6/WRD6View.h"

#include "ui/navigation.h"
#include "screens/wrd6/WRD6Presenter.h"
#include "ui/result_display.h"
#include "texts/TextIds.h"
#include "widgets/result_code_texts.h"

namespace {

// The rings of the pictogram: the port in use is green, the other grey.
constexpr kit::Color port_in_use = kit::Color::rgb(162, 252, 129);
constexpr kit::Color port_unused = kit::Color::rgb(184, 184, 184);

bool pressed(const kit::ClickEvent& e) { return e.getType() == kit::ClickEvent::PRESSED; }

void show(kit::Drawable& d, bool visible)
{
    d.setVisible(visible);
    d.invalidate();
}

}  // namespace

WRD6View::WRD6View()
    : answerCallback(this, &WRD6View::bottleAnswer), textClickCallback(this, &WRD6View::textClicked),
      codesClickCallback(this, &WRD6View::codesClicked), countsClickCallback(this, &WRD6View::countsClicked),
      samplePortClickCallback(this, &WRD6View::samplePortClicked)
{}

void WRD6View::setupScreen()
{
    keyboard.setPosition(0, 0, 945, 600);
    add(keyboard);

    WRD6ViewBase::setupScreen();

    wire_shared_clicks();
    simulationMarkLower.setClickAction(textClickCallback);
    codeText.setClickAction(codesClickCallback);
    classText.setClickAction(codesClickCallback);
    detailedCounts.setClickAction(countsClickCallback);
    samplePortToggle.setClickAction(samplePortClickCallback);

    setupDone_ = true;
}

ResultsPresenter* WRD6View::results_presenter() { return presenter_; }

// ---- what the presenters show

void WRD6View::hide_simulation_marks()
{
    show(simulationMark, false);
    show(simulationMarkLower, false);
}

void WRD6View::show_codes(int32_t format, std::span<const uint8_t, 64> limits, const ContaminationCodes& codes,
                          bool shown, bool letters)
{
    fill_result_code_texts(codeText, classText, format, limits, codes, shown, letters);
}

void WRD6View::show_bottle_test(bool bottle)
{
    volumesText.setVisible(bottle);
    bottleIcon.setVisible(bottle);
    testContainer.invalidate();
}

void WRD6View::show_sample_port(bool bottle)
{
    sample_port_toggle& p = samplePortToggle;
    // The port in use shows its label and arrow, the other one its icon. For a bottle test the
    // middle port therefore gets label and arrow and the lower port the icon. The top port does
    // not depend on the test type.
    p.lowerPortRingPainter.setColor(bottle ? port_unused : port_in_use);
    p.middlePortRingPainter.setColor(bottle ? port_in_use : port_unused);
    p.lowerPortLabel.setVisible(!bottle);
    p.lowerArrow.setVisible(!bottle);
    p.middlePortIcon.setVisible(!bottle);
    p.onlineTitle.setVisible(!bottle);
    p.lowerPortIcon.setVisible(bottle);
    p.middlePortLabel.setVisible(bottle);
    p.middleArrow.setVisible(bottle);
    p.offlineTitle.setVisible(bottle);
    p.invalidate();
}

void WRD6View::show_sample_port_enabled(bool enabled)
{
    sample_port_toggle& p = samplePortToggle;
    p.setTouchable(enabled);
    const uint8_t alpha = enabled ? 255 : busy_port_alpha;
    // The alpha is set part by part, so a part left out of this list would stay at full strength
    // while the instrument is busy. Parts that are hidden at the moment are included, so they
    // already have the right alpha when the port changes.
    kit::Drawable* const parts[] = {
        &p.tubeOuter,    &p.lowerPortRing,  &p.lowerPortIcon,   &p.lowerPortLabel, &p.middlePortRing,
        &p.middleArrow,  &p.middlePortIcon, &p.middlePortLabel, &p.topPortRing,    &p.topPortIcon,
        &p.topPortLabel, &p.onlineTitle,    &p.offlineTitle,    &p.lowerArrow,     &p.topArrow,
    };
    for (kit::Drawable* part : parts) part->setAlpha(alpha);
    p.invalidate();
}

void WRD6View::show_continuous_toggle(bool visible, bool on)
{
    show(continuousToggle, visible);
    // The state follows the presenter's test type, even when this call stems from the toggle's own
    // click. It changes after show() has invalidated the toggle, hence the second invalidate.
    continuousToggle.forceState(on);
    continuousToggle.invalidate();
}

void WRD6View::show_flush_note()
{
    infoDialog.show(dialog_info::Note::automatic_flush);
    infoDialog.invalidate();
}

// ---- click areas: the handlers marked "press" act once per touch, on its press

void WRD6View::textClicked(const kit::TextArea& source, const kit::ClickEvent& event)
{
    if (pressed(event) && presenter_ != nullptr && &source == &simulationMarkLower) presenter_->simulationMarkClicked();
}

void WRD6View::codesClicked(const multicolour_text&, const kit::ClickEvent& event)
{
    if (!pressed(event)) return;
    if (Navigation* nav = navigation()) nav->goto_limits_screen();
}

void WRD6View::countsClicked(const detailed_counts&, const kit::ClickEvent& event)
{
    if (!pressed(event)) return;
    if (Navigation* nav = navigation()) nav->goto_limits_screen();
}

void WRD6View::samplePortClicked(const sample_port_toggle&, const kit::ClickEvent& event)
{
    // The presenter switches the test type and then calls back into show_sample_port, so the
    // pictogram is not changed here.
    if (pressed(event) && presenter_ != nullptr) presenter_->samplePortPressed();
}

void WRD6View::continuousToggleClicked()
{
    if (presenter_ != nullptr) presenter_->continuousToggled();
}


// ---- bottle confirmation

void WRD6View::start_bottle_confirmation(float required)
{
    open_bottle_dialog(required, answerCallback);
    // Answers the opening step at once: with bottleStep_ at 0 this puts up the hoses question and
    // moves to step 1, so the operator's first "yes" confirms the test. It relies on the step
    // being 0, which both closing paths of bottleAnswer restore.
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
        // Step and dialog are reset before the presenter is told, so a new confirmation started
        // from that call would begin at step 0.
        bottleStep_ = 0;
        yesNoDialog.hide();
        if (presenter_ != nullptr) presenter_->bottleTestConfirmed();
    }
    yesNoDialog.invalidate();
    // Reached on all three paths, so the callback is set again after the question changes as well
    // as after the dialog closes.
    yesNoDialog.set_answer_callback(answerCallback);
}
