#pragma once
// The logic of the results screen of the WRD6 variant. It always shows the
// live result (`state.current_result`) with the live readings. The results
// presenter core runs what it shares with the main screen; this presenter
// adds the sample-port pictogram and the continuous-test toggle, the
// once-only bottle confirmation and the once-only automatic-flush note.
#include <cstdint>

#include "screens/results/ResultsPresenter.h"

class WRD6View;

class WRD6Presenter : public ResultsPresenter {
public:
    explicit WRD6Presenter(WRD6View& v);

    void notify_test_type_changed(int test_type) override;
    void notify_activity_changed() override;

    // The pictogram and the toggle.
    void samplePortPressed();
    void continuousToggled();

protected:
    void activateOwnParts() override;
    bool bottleFlush() override;
    void refreshDetails() override;
    bool asksBeforeBottleTest() override;
    void confirmBottleTest(float required) override;
    bool flushNeedsNote() override;
    void showFlushNote() override;
    void refreshVolumes() override;

private:
    WRD6View& wrd6View;
};
