/*
 * Puts texts, labels and toggle states on the diagnostics screen and passes its clicks on to the
 * presenter. The base constructor builds the layout first; the constructor here then ties the
 * value texts to the buffers this class owns. After that a readout changes through show_readout(),
 * which finds the text and its buffer, copies the new characters in and has the text redrawn. Both
 * clear questions go through ask(), which sets up the one shared dialog anew each time.
 */
#include "screens/diagnostics/diagnosticsView.h"

#include "kit/TypedText.h"
#include "kit/Unicode.h"
#include "screens/diagnostics/diagnosticsPresenter.h"
#include "texts/TextIds.h"

namespace {}  // namespace

diagnosticsView::diagnosticsView()
    : batteryAnswerCallback(this, &diagnosticsView::batteryAnswer),
      cycleAnswerCallback(this, &diagnosticsView::cycleAnswer)
{
    // The base constructor has already placed these texts, and has tied the firmware, cycle count
    // and RH sensor texts to buffers of its own. A new readout with its buffer in this class needs
    // a line here, or show_readout() would fill a buffer that no text reads.
    adapterCurrentText.setWildcard(adapterCurrentBuffer);
    batteryCurrentText.setWildcard(batteryCurrentBuffer);
    systemPowerText.setWildcard(systemPowerBuffer);
    voltageText.setWildcard(voltageBuffer);
    chargeText.setWildcard(chargeBuffer);
    capacityText.setWildcard(capacityBuffer);
    pumpCurrentText.setWildcard(pumpCurrentBuffer);
    flowText.setWildcard(flowBuffer);
    volumePumpedText.setWildcard(volumePumpedBuffer);
    pumpStatusText.setWildcard(pumpStatusBuffer);
    pressureSwitchText.setWildcard(pressureSwitchBuffer);
    signalValueText.setWildcard(signalValueBuffer);
    baselineText.setWildcard(baselineBuffer);
    signalMaxText.setWildcard(signalMaxBuffer);
    signalMinText.setWildcard(signalMinBuffer);
    noiseText.setWildcard(noiseBuffer);
    maxDeviationText.setWildcard(maxDeviationBuffer);
    ledLevelText.setWildcard(ledLevelBuffer);
}

void diagnosticsView::show_readout(Readout which, const char16_t* text)
{
    // The three parts must belong together. The size counts elements, not bytes, and travels along
    // because the pointer no longer tells the length of the array.
    struct Slot {
        kit::TextAreaWithOneWildcard& text;
        kit::Unicode* buffer;
        std::size_t size;
    };
    const Slot slot = [&]() -> Slot {
        switch (which) {
        case Readout::adapter_current: return {adapterCurrentText, adapterCurrentBuffer, value_buffer_size};
        case Readout::battery_current: return {batteryCurrentText, batteryCurrentBuffer, value_buffer_size};
        case Readout::system_power: return {systemPowerText, systemPowerBuffer, value_buffer_size};
        case Readout::voltage: return {voltageText, voltageBuffer, value_buffer_size};
        case Readout::charge: return {chargeText, chargeBuffer, value_buffer_size};
        case Readout::capacity: return {capacityText, capacityBuffer, value_buffer_size};
        case Readout::pump_current: return {pumpCurrentText, pumpCurrentBuffer, value_buffer_size};
        case Readout::flow: return {flowText, flowBuffer, value_buffer_size};
        case Readout::volume_pumped: return {volumePumpedText, volumePumpedBuffer, value_buffer_size};
        case Readout::pump_status: return {pumpStatusText, pumpStatusBuffer, value_buffer_size};
        case Readout::pressure_switch: return {pressureSwitchText, pressureSwitchBuffer, short_buffer_size};
        case Readout::cycle_count: return {cycleCountText, cycleCountBuffer, cycle_count_buffer_size};
        case Readout::signal_value: return {signalValueText, signalValueBuffer, value_buffer_size};
        case Readout::baseline: return {baselineText, baselineBuffer, value_buffer_size};
        case Readout::signal_max: return {signalMaxText, signalMaxBuffer, value_buffer_size};
        case Readout::signal_min: return {signalMinText, signalMinBuffer, value_buffer_size};
        case Readout::noise: return {noiseText, noiseBuffer, value_buffer_size};
        case Readout::max_deviation: return {maxDeviationText, maxDeviationBuffer, value_buffer_size};
        case Readout::led_level: return {ledLevelText, ledLevelBuffer, short_buffer_size};
        case Readout::rh_sensor: return {rhSensorText, rhSensorBuffer, rh_sensor_buffer_size};
        case Readout::firmware: break;
        }
        // Readout::firmware leaves the switch by its break and gets its slot here. As there is no
        // default label, a compiler can warn when a new readout has no case.
        return {firmwareText, firmwareBuffer, firmware_buffer_size};
    }();
    kit::unicode::copy(slot.buffer, slot.size, text);
    // The copy changes only the buffer, so the text must be told to draw itself again.
    slot.text.invalidate();
}

void diagnosticsView::show_pump_button(kit::TypedTextId label, kit::Color colour)
{
    // Only the normal label colour changes; the pressed colour stays the black set by the base
    // constructor.
    pumpButton.setLabelText(kit::TypedText(label));
    pumpButton.setLabelColor(colour);
    pumpButton.invalidate();
}

void diagnosticsView::show_option(Option which, bool on)
{
    // Whatever is neither of the first two options ends at the diagnostics mode row, so a fourth
    // option would need its own branch.
    diagnostics_option& option = which == Option::pressure_switch ? pressureSwitchOption
                                 : which == Option::rh_sensor     ? rhSensorOption
                                                                  : diagnosticsModeOption;
    option.toggle.forceState(on);
    option.toggle.invalidate();
}

void diagnosticsView::clear_battery_pressed() { ask(TextId::clear_battery_question, batteryAnswerCallback); }

void diagnosticsView::clear_cycle_pressed() { ask(TextId::clear_cycle_question, cycleAnswerCallback); }

void diagnosticsView::ask(kit::TypedTextId question, Dialog_Yes_No::AnswerCallback& answer)
{
    // Every setting is written before show(), or one question could appear with what the other
    // left behind. The answer callbacks are members of the view, so they outlive this call and are
    // still there for a later answer.
    yesNoDialog.set_message(question);
    yesNoDialog.set_wildcard(nullptr);
    yesNoDialog.set_keep_open(false);
    yesNoDialog.set_answer_callback(answer);
    yesNoDialog.show();
}

void diagnosticsView::pumpButtonClicked() { presenter_->pumpButtonPressed(); }

void diagnosticsView::pressureSwitchToggleClicked() { presenter_->pressureSwitchTogglePressed(); }

void diagnosticsView::rhSensorToggleClicked() { presenter_->rhSensorTogglePressed(); }

void diagnosticsView::diagnosticsModeToggleClicked() { presenter_->diagnosticsModeTogglePressed(); }
