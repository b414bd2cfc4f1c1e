#include "screens/diagnostics/diagnosticsView.h"

#include "screens/diagnostics/diagnosticsPresenter.h"
#include "texts/TextIds.h"

namespace {
} // namespace

diagnosticsView::diagnosticsView()
    : batteryAnswerCallback(this, &diagnosticsView::batteryAnswer)
    , cycleAnswerCallback(this, &diagnosticsView::cycleAnswer)
{
}

void diagnosticsView::clear_battery_pressed()
{
    ask(TextId::clear_battery_question, batteryAnswerCallback);
}

void diagnosticsView::clear_cycle_pressed()
{
    ask(TextId::clear_cycle_question, cycleAnswerCallback);
}

void diagnosticsView::ask(kit::TypedTextId question, Dialog_Yes_No::AnswerCallback& answer)
{
    yesNoDialog.set_message(question);
    yesNoDialog.set_wildcard(nullptr);
    yesNoDialog.set_keep_open(false);
    yesNoDialog.set_answer_callback(answer);
    yesNoDialog.show();
}

void diagnosticsView::pumpButtonClicked()
{
    presenter_->pumpButtonPressed();
}

void diagnosticsView::pressureSwitchToggleClicked()
{
    presenter_->pressureSwitchTogglePressed();
}

void diagnosticsView::rhSensorToggleClicked()
{
    presenter_->rhSensorTogglePressed();
}

void diagnosticsView::diagnosticsModeToggleClicked()
{
    presenter_->diagnosticsModeTogglePressed();
}
