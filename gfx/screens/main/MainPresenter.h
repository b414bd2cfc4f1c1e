#pragma once
// The logic of the results screen of the QRT9 variant. It shows either the
// newest result with the live readings (live mode) or one stored result
// picked from the history list (history mode). The results presenter core
// runs what it shares with the WRD6 screen; this presenter adds the history,
// the pressure reading, the test type and its chooser, the graph as a second
// detail display and the bottle dialogue. In history mode every control but
// the format title and the detail area leads back to live mode.
#include <cstdint>

#include "kit/Callback.h"
#include "screens/results/ResultsPresenter.h"

class MainView;

class MainPresenter : public ResultsPresenter {
public:
    static constexpr int history_label_size = 33;

    explicit MainPresenter(MainView& v);

    void activate() override;

    void notify_temperature_unit_changed() override;
    void notify_pressure_unit_changed() override;
    void notify_test_type_changed(int test_type) override;
    void notify_pressure_switch_changed() override;
    void notify_pressure_changed() override;
    void notify_result() override;
    void notify_pressure_switch_option_changed() override;

    // The click areas.
    void testTypeClicked();
    void labelClicked() override;
    void simulationMarkClicked() override;
    void pressureAreaPressed();
    void detailAreaPressed();
    void startButtonPressed() override;
    void flushButtonPressed() override;

    // A history list item was selected: shows the stored result of list
    // position `index`; positions outside the list are ignored.
    void showHistoryItem(int16_t index);

    // Opens the keyboard for the amount of fluid at hand (bottle dialogue).
    void askForFluid();

    bool historyMode() const { return historyMode_; }
    const char16_t* historyLabel() const { return historyLabel_; }

protected:
    int32_t& shownFormatRecord() override;
    uint32_t shownFlags() override;
    const uint8_t* shownLimits() override;
    void activateOwnParts() override;
    bool bottleFlush() override;
    void refreshDetails() override;
    bool asksBeforeBottleTest() override { return true; }
    void confirmBottleTest(float required) override;
    bool flushNeedsNote() override { return bottleFlush(); }
    void showFlushNote() override;

private:
    void leaveHistory();
    void fluidEntered();

    MainView& mainView;
    bool historyMode_ = false;
    char16_t historyLabel_[history_label_size] = {};
    kit::Callback<MainPresenter> fluidDoneCallback;
};
