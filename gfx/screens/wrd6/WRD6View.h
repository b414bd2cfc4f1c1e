#pragma once
// The results screen of the WRD6 variant: the layout plus the on-screen
// keyboard on top. It wires the click areas to the presenter and runs the
// single-step confirmation of a bottle test.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Events.h"
#include "screens/wrd6/WRD6ViewBase.h"
#include "widgets/CustomKeyboard.h"

class WRD6View : public WRD6ViewBase {
public:
    WRD6View();

    void setupScreen() override;

    // Asks once whether the hoses are connected for a bottle test needing
    // `required` ml; "yes" starts the test, "no" closes the dialog.
    void startBottleConfirmation(float required);
    int32_t bottleStep() const { return bottleStep_; }
    float fluidRequired() const { return fluidRequired_; }
    bool setupDone() const { return setupDone_; }

    CustomKeyboard keyboard;

protected:
    void printButtonClicked() override {}
    void continuousToggleClicked() override;
    void startButtonClicked() override;
    void flushButtonClicked() override;

private:
    void bottleAnswer(bool yes);
    void acknowledgeAssertion() {}
    void textClicked(const kit::TextArea& source, const kit::ClickEvent& event);
    void labelClicked(const kit::TextAreaWithOneWildcard& source, const kit::ClickEvent& event);
    void containerClicked(const kit::Container& source, const kit::ClickEvent& event);
    void codesClicked(const multicolour_text& source, const kit::ClickEvent& event);
    void countsClicked(const detailed_counts& source, const kit::ClickEvent& event);
    void samplePortClicked(const sample_port_toggle& source, const kit::ClickEvent& event);

    int32_t bottleStep_ = 0;
    float fluidRequired_ = 0.0f;
    bool setupDone_ = false;

    kit::Callback<WRD6View, bool> answerCallback;
    kit::Callback<WRD6View> assertionAcknowledgeCallback;
    kit::Callback<WRD6View, const kit::TextArea&, const kit::ClickEvent&> textClickCallback;
    kit::Callback<WRD6View, const kit::TextAreaWithOneWildcard&, const kit::ClickEvent&> labelClickCallback;
    kit::Callback<WRD6View, const kit::Container&, const kit::ClickEvent&> containerClickCallback;
    kit::Callback<WRD6View, const multicolour_text&, const kit::ClickEvent&> codesClickCallback;
    kit::Callback<WRD6View, const detailed_counts&, const kit::ClickEvent&> countsClickCallback;
    kit::Callback<WRD6View, const sample_port_toggle&, const kit::ClickEvent&> samplePortClickCallback;
};
