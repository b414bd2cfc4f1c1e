#pragma once
// The layout of the results screen of the WRD6 variant, in drawing order:
// background, flush button, the test controls (start button with its
// progress bar, volumes and bottle icon), the sample-port pictogram, the
// divider, the continuous-test toggle, print button, label, count table,
// humidity and temperature readings, battery gauge, code panel, settings
// button, USB indicator and the overlays (format and test-type choosers,
// assertion, yes/no and information dialogs). Buttons lead to the virtual
// handlers below.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/ClickListener.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/ToggleButton.h"
#include "screens/results/ResultsViewParts.h"
#include "widgets/MediumBatteryGauge.h"
#include "widgets/dialog_info.h"
#include "widgets/multicolour_text.h"
#include "widgets/sample_port_toggle.h"
#include "widgets/usb_indicator.h"

class WRD6Presenter;

class WRD6ViewBase : public kit::View<WRD6Presenter>, public ResultsViewParts {
public:
    WRD6ViewBase();
    // Initialises the children, registers the battery gauge for ticks and
    // sets the segment texts of the code and class texts.
    void setupScreen() override;

protected:
    virtual void printButtonClicked() {}
    virtual void continuousToggleClicked() {}

public:
    kit::Image bottleIcon;
    kit::ClickListener<sample_port_toggle> samplePortToggle;
    kit::Box divider;
    kit::ToggleButton continuousToggle;
    kit::ClickListener<kit::TextArea> simulationMarkLower;
    MediumBatteryGauge batteryGauge;
    kit::ClickListener<multicolour_text> classText;
    kit::ClickListener<multicolour_text> codeText;
    kit::ButtonWithIcon settingsButton;
    usb_indicator usbIndicator;
    kit::ButtonWithIcon reloadButton;
    dialog_info infoDialog;

private:
    void buttonClicked(const kit::AbstractButton& source);

    kit::Callback<WRD6ViewBase, const kit::AbstractButton&> buttonCallback;
};
