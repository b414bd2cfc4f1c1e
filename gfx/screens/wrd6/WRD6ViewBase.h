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
#include "kit/widgets/ButtonWithLabel.h"
#include "kit/widgets/ClickListener.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"
#include "kit/widgets/ToggleButton.h"
#include "widgets/Dialog_Assert_Message.h"
#include "widgets/Dialog_Yes_No.h"
#include "widgets/MediumBatteryGauge.h"
#include "widgets/ReportingFormatChooser.h"
#include "widgets/TestTypeChooser.h"
#include "widgets/detailed_counts.h"
#include "widgets/dialog_info.h"
#include "widgets/multicolour_text.h"
#include "widgets/sample_port_toggle.h"
#include "widgets/usb_indicator.h"

class WRD6Presenter;

class WRD6ViewBase : public kit::View<WRD6Presenter> {
public:
    static constexpr int volumes_buffer_size = 20;
    static constexpr int temperature_buffer_size = 8;
    static constexpr int humidity_buffer_size = 16;

    WRD6ViewBase();
    // Initialises the children, registers the battery gauge for ticks and
    // sets the segment texts of the code and class texts.
    void setupScreen() override;

protected:
    virtual void printButtonClicked() {}
    virtual void continuousToggleClicked() {}
    virtual void startButtonClicked() {}
    virtual void flushButtonClicked() {}

public:
    kit::Box background;
    kit::TiledImage backgroundTile;
    kit::ButtonWithLabel flushButton;
    kit::Container testContainer;
    kit::ButtonWithLabel startButton;
    kit::Box progressBar;
    kit::TextAreaWithTwoWildcards volumesText;
    kit::Unicode volumesFlushBuffer[volumes_buffer_size] = {};
    kit::Unicode volumesSampleBuffer[volumes_buffer_size] = {};
    kit::Image bottleIcon;
    kit::ClickListener<kit::TextArea> simulationMark;
    kit::ClickListener<sample_port_toggle> samplePortToggle;
    kit::Box divider;
    kit::ToggleButton continuousToggle;
    kit::ButtonWithIcon printButton;
    kit::ClickListener<kit::TextArea> simulationMarkLower;
    kit::ClickListener<kit::TextAreaWithOneWildcard> labelText;
    kit::ClickListener<kit::Container> detailContainer;
    kit::ClickListener<detailed_counts> detailedCounts;
    kit::Container humidityContainer;
    kit::TextAreaWithOneWildcard humidityText;
    kit::Unicode humidityBuffer[humidity_buffer_size] = {};
    kit::Image humidityIcon;
    kit::ClickListener<kit::Container> temperatureContainer;
    kit::TextAreaWithOneWildcard temperatureText;
    kit::Unicode temperatureBuffer[temperature_buffer_size] = {};
    kit::Image temperatureIcon;
    MediumBatteryGauge batteryGauge;
    ReportingFormatChooser formatChooser;
    kit::Container codePanel;
    kit::ClickListener<multicolour_text> classText;
    kit::ClickListener<multicolour_text> codeText;
    kit::ClickListener<kit::TextArea> formatTitle;
    kit::ButtonWithIcon settingsButton;
    usb_indicator usbIndicator;
    kit::ButtonWithIcon reloadButton;
    TestTypeChooser testTypeChooser;
    Dialog_Assert_Message assertDialog;
    Dialog_Yes_No yesNoDialog;
    dialog_info infoDialog;

private:
    void buttonClicked(const kit::AbstractButton& source);

    kit::Callback<WRD6ViewBase, const kit::AbstractButton&> buttonCallback;
};
