#pragma once
// The results screen of the WRD6 variant: the layout plus the on-screen
// keyboard on top. It wires the click areas to the presenter and runs the
// single-step confirmation of a bottle test.
#include <cstdint>
#include <span>

#include "kit/Callback.h"
#include "kit/Events.h"
#include "screens/wrd6/WRD6ViewBase.h"

class WRD6View : public WRD6ViewBase {
public:
    WRD6View();

    void setupScreen() override;

    // The alpha of the pictogram's parts while the instrument is busy.
    static constexpr uint8_t busy_port_alpha = 64;

    // What the results presenter core shows in this screen's own widgets.
    void hide_simulation_marks() override;
    void show_codes(int32_t format, std::span<const uint8_t, 64> limits, const ContaminationCodes& codes, bool shown,
                    bool letters) override;
    // Asks whether the hoses are connected for a bottle test needing
    // `required` ml; "yes" confirms the test to the presenter, "no" closes
    // the dialog.
    void start_bottle_confirmation(float required) override;

    // What the WRD6 presenter shows besides.
    // The volumes and the bottle icon show for a bottle test only.
    void show_bottle_test(bool bottle);
    // The pictogram with the port in use ringed green: the middle (bottle)
    // port for a bottle test, else the lower (online) port.
    void show_sample_port(bool bottle);
    // The pictogram takes touches and shows whole while `enabled`, and is
    // faded to busy_port_alpha otherwise.
    void show_sample_port_enabled(bool enabled);
    void show_continuous_toggle(bool visible, bool on);
    // The note that the flush runs by itself.
    void show_flush_note();

protected:
    ResultsPresenter* results_presenter() override;
    void printButtonClicked() override {}
    void continuousToggleClicked() override;

private:
    void bottleAnswer(bool yes);
    void textClicked(const kit::TextArea& source, const kit::ClickEvent& event);
    void codesClicked(const multicolour_text& source, const kit::ClickEvent& event);
    void countsClicked(const detailed_counts& source, const kit::ClickEvent& event);
    void samplePortClicked(const sample_port_toggle& source, const kit::ClickEvent& event);

    kit::Callback<WRD6View, bool> answerCallback;
    kit::Callback<WRD6View, const kit::TextArea&, const kit::ClickEvent&> textClickCallback;
    kit::Callback<WRD6View, const multicolour_text&, const kit::ClickEvent&> codesClickCallback;
    kit::Callback<WRD6View, const detailed_counts&, const kit::ClickEvent&> countsClickCallback;
    kit::Callback<WRD6View, const sample_port_toggle&, const kit::ClickEvent&> samplePortClickCallback;
};
