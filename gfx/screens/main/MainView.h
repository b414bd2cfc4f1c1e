#pragma once
// The results screen of the QRT9 variant: the layout plus the graph in the
// detail area and the on-screen keyboard on top. It wires the click areas to
// the presenter, fills the history rows (the selected stored result's rows
// opaque, the others half transparent) and runs the bottle test's
// confirmation dialogue.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Events.h"
#include "kit/widgets/ClickListener.h"
#include "screens/main/MainViewBase.h"
#include "widgets/CustomKeyboard.h"
#include "widgets/Graph.h"

class MainView : public MainViewBase {
public:
    static constexpr uint8_t selected_row_alpha = 255;
    static constexpr uint8_t other_row_alpha = 128;

    MainView();

    void setupScreen() override;

    // Starts the bottle confirmation dialogue for `required` ml of fluid: the
    // dialog stays open through its questions and starts the test after the
    // last "yes".
    void startBottleConfirmation(float required);
    int32_t bottleStep() const { return bottleStep_; }
    float fluidRequired() const { return fluidRequired_; }
    bool setupDone() const { return setupDone_; }

    kit::ClickListener<Graph> graph;
    CustomKeyboard keyboard;

protected:
    void historyListUpdateItem(history_element& item, int16_t itemIndex) override;
    void startButtonClicked() override;
    void flushButtonClicked() override;

private:
    void bottleAnswer(bool yes);
    void historySelected(int16_t itemIndex);
    void acknowledgeAssertion() {}
    void textClicked(const kit::TextArea& source, const kit::ClickEvent& event);
    void labelClicked(const kit::TextAreaWithOneWildcard& source, const kit::ClickEvent& event);
    void containerClicked(const kit::Container& source, const kit::ClickEvent& event);
    void graphClicked(const Graph& source, const kit::ClickEvent& event);
    void countsClicked(const detailed_counts& source, const kit::ClickEvent& event);

    int32_t bottleStep_ = 0;
    float fluidRequired_ = 0.0f;
    bool setupDone_ = false;

    kit::Callback<MainView, bool> answerCallback;
    kit::Callback<MainView, int16_t> historySelectionCallback;
    kit::Callback<MainView> assertionAcknowledgeCallback;
    kit::Callback<MainView, const kit::TextArea&, const kit::ClickEvent&> textClickCallback;
    kit::Callback<MainView, const kit::TextAreaWithOneWildcard&, const kit::ClickEvent&> labelClickCallback;
    kit::Callback<MainView, const kit::Container&, const kit::ClickEvent&> containerClickCallback;
    kit::Callback<MainView, const Graph&, const kit::ClickEvent&> graphClickCallback;
    kit::Callback<MainView, const detailed_counts&, const kit::ClickEvent&> countsClickCallback;
};
