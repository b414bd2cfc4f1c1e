#pragma once
// The layout of the settings screen: the background, the side menu, the
// device options on the right (date and time, language, diagnostics, RH,
// simulation), the icon buttons at the bottom (Wi-Fi, printing, limits,
// erase log), the test options on the left (result label, result format,
// test type, the continuous and bottle groups, the sample row), the header
// bar, and the overlays (three choosers, the print options panel, the yes/no
// dialog, the date and time setter and the Wi-Fi panel), all hidden. The
// view adds the keyboard last. Every button, toggle and slider leads to a
// virtual handler; the presenter owns the texts and the visibility rules.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/Events.h"
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/Button.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/ButtonWithLabel.h"
#include "kit/widgets/ClickListener.h"
#include "kit/widgets/FlexButton.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/Slider.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"
#include "kit/widgets/ToggleButton.h"
#include "widgets/CustomKeyboard.h"
#include "widgets/Dialog_Yes_No.h"
#include "widgets/LanguageChooser.h"
#include "widgets/ReportingFormatChooser.h"
#include "widgets/TestTypeChooser.h"
#include "widgets/datetime_setter.h"
#include "widgets/side_menu.h"
#include "widgets/wifi_config.h"
#include "widgets/wifi_indicator.h"

class SettingsPresenter;

// The six sliders of the screen.
enum class SettingsSlider : int { sample, flush, bottle_size, wait, repeat, confirmations };

class SettingsViewBase : public kit::View<SettingsPresenter> {
public:
    // Wildcard buffer sizes (16-bit characters with the terminator).
    static constexpr int date_size = 20;
    static constexpr int time_size = 20;
    static constexpr int fluid_size = 20;
    static constexpr int summary_size = 10;
    static constexpr int bottle_size_size = 20;
    static constexpr int count_size = 128;
    static constexpr int firmware_size = 63;
    static constexpr int serial_size = 12;
    static constexpr int calibration_size = 25;

    // Where the rows are (relative to the screen or their group).
    static constexpr int16_t group_y = 240;
    static constexpr int16_t row_height = 60;

    SettingsViewBase();
    void setupScreen() override;

    // The print options toggle for bit 1, 2, 4 or 8 (index 0..3).
    static constexpr uint32_t print_option_bits[4] = {1, 2, 4, 8};

protected:
    // Buttons of the base that the view acts on itself.
    virtual void eraseLogClicked() {}
    virtual void wifiButtonClicked() {}
    virtual void dateTimeRowClicked() {}
    virtual void resultFormatClicked() {}
    virtual void testTypeClicked() {}
    virtual void languageClicked() {}
    virtual void printingClicked() {}
    virtual void printPanelCloseClicked() {}
    // Everything else goes to the presenter.
    virtual void toggleClicked(const kit::AbstractButton& source);
    virtual void sliderMoved(SettingsSlider slider, int value);
    virtual void sliderPressed(SettingsSlider slider);
    virtual void sliderReleased(SettingsSlider slider);

    kit::Box background;
    kit::TiledImage backgroundTile;
    side_menu sideMenu;

    kit::Container wifiGroup;
    wifi_indicator wifiIndicator;
    kit::FlexButton wifiButton;

    kit::ClickListener<kit::Container> dateTimeRow;
    kit::Image dateTimeImage;
    kit::TextAreaWithOneWildcard dateText;
    kit::TextAreaWithOneWildcard timeText;

    kit::Container languageRow;
    kit::ButtonWithLabel languageButton;
    kit::Image languageImage;
    kit::TextArea languageText;

    kit::Container diagnosticsRow;
    kit::Image diagnosticsImage;
    kit::ToggleButton diagnosticsToggle;
    kit::TextArea diagnosticsText;

    kit::Container eraseLogRow;
    kit::TextArea eraseLogCaption;
    kit::Button eraseLogButton;
    kit::Image eraseLogImage;

    kit::Container limitsRow;
    kit::TextArea limitsCaption;
    kit::Image limitsImage;
    kit::Button limitsButton;

    kit::Container printingRow;
    kit::TextArea printingCaption;
    kit::Button printingButton;
    kit::Image printerImage;
    kit::Image printerReadyImage;

    kit::Container simulationRow;
    kit::TextArea simulationText;
    kit::ToggleButton simulationToggle;

    kit::Container rhRow;
    kit::Image rhImage;
    kit::ToggleButton rhToggle;
    kit::TextArea rhText;

    kit::Container bottleGroup;
    kit::Container manualBottleRow;
    kit::TextArea manualBottleText;
    kit::ToggleButton manualBottleToggle;
    kit::Container bottleSizeRow;
    kit::TextAreaWithOneWildcard bottleSizeValue;
    kit::Slider bottleSizeSlider;
    kit::TextArea bottleSizeLabel;
    kit::Container verificationRow;
    kit::TextArea verificationText;
    kit::ToggleButton verificationToggle;
    kit::TextAreaWithTwoWildcards summaryText;
    kit::TextAreaWithOneWildcard fluidRequiredText;

    kit::Container continuousGroup;
    kit::Container flushRow;
    kit::TextAreaWithOneWildcard flushValue;
    kit::ButtonWithLabel flushButton;
    kit::Slider flushSlider;
    kit::TextArea flushLabel;
    kit::Container waitRow;
    kit::TextAreaWithOneWildcard waitValue;
    kit::Slider waitSlider;
    kit::TextArea waitLabel;
    kit::ButtonWithLabel waitButton;
    kit::Container repeatRow;
    kit::TextAreaWithOneWildcard repeatValue;
    kit::Slider repeatSlider;
    kit::TextArea repeatLabel;
    kit::ButtonWithLabel repeatButton;
    kit::Container stopWhenCleanRow;
    kit::TextArea stopWhenCleanText;
    kit::ToggleButton stopWhenCleanToggle;
    kit::Container stopAfterRow;
    kit::TextArea stopAfterText;
    kit::TextAreaWithOneWildcard confirmationsValue;
    kit::Slider confirmationsSlider;
    kit::TextArea confirmationsLabel;
    kit::ButtonWithLabel confirmationsButton;

    kit::Container sampleRow;
    kit::TextAreaWithOneWildcard sampleValue;
    kit::Slider sampleSlider;
    kit::TextArea sampleLabel;
    kit::ButtonWithLabel sampleButton;

    kit::Container testTypeRow;
    kit::TextArea testTypeText;
    kit::ButtonWithLabel testTypeButton;

    kit::Container resultLabelRow;
    kit::ButtonWithLabel referenceButton;
    kit::TextAreaWithOneWildcard resultLabelText;

    kit::Container resultFormatRow;
    kit::TextArea resultFormatText;
    kit::ButtonWithLabel resultFormatButton;

    kit::Container headerBar;
    kit::Box headerBox;
    kit::TextAreaWithTwoWildcards firmwareText;
    kit::TextAreaWithOneWildcard calibrationText;
    kit::TextArea uncalibratedText;
    kit::Image headerImage;

    ReportingFormatChooser formatChooser;
    TestTypeChooser testTypeChooser;
    LanguageChooser languageChooser;

    kit::Container printPanel;
    kit::Box printDimmer;
    kit::Box printFrame;
    kit::Box printFrameInside;
    kit::TextArea printTitle;
    kit::ToggleButton printToggles[4];
    kit::TextArea printTexts[4];
    kit::ButtonWithIcon printCloseButton;

    Dialog_Yes_No yesNoDialog;
    datetime_setter dateTimeSetter;
    wifi_config wifiPanel;

    // The view's wildcard buffers.
    char16_t dateBuffer[date_size] = {};
    char16_t timeBuffer[time_size] = {};
    char16_t fluidBuffer[fluid_size] = {};
    char16_t summaryFlushBuffer[summary_size] = {};
    char16_t summarySampleBuffer[summary_size] = {};
    char16_t bottleSizeBuffer[bottle_size_size] = {};
    char16_t confirmationsBuffer[count_size] = {};
    char16_t repeatBuffer[count_size] = {};
    char16_t waitBuffer[count_size] = {};
    char16_t firmwareBuffer[firmware_size] = {};
    char16_t serialBuffer[serial_size] = {};
    char16_t calibrationBuffer[calibration_size] = {};

private:
    void buttonClicked(const kit::AbstractButton& source);
    void flexClicked(const kit::FlexButton& source);
    void rowClicked(const kit::Container& row, const kit::ClickEvent& event);
    void sliderValue(const kit::Slider& source, int value);
    void sliderStart(const kit::Slider& source);
    void sliderStop(const kit::Slider& source);
    SettingsSlider which(const kit::Slider& source) const;
    void setupSlider(kit::Slider& slider, int16_t x, int16_t y, int min, int max, int start, const char* name);

    kit::Callback<SettingsViewBase, const kit::AbstractButton&> buttonCallback{this, &SettingsViewBase::buttonClicked};
    kit::Callback<SettingsViewBase, const kit::FlexButton&> flexCallback{this, &SettingsViewBase::flexClicked};
    kit::Callback<SettingsViewBase, const kit::Container&, const kit::ClickEvent&> rowCallback{
        this, &SettingsViewBase::rowClicked};
    kit::Callback<SettingsViewBase, const kit::Slider&, int> sliderValueCallback{this, &SettingsViewBase::sliderValue};
    kit::Callback<SettingsViewBase, const kit::Slider&> sliderStartCallback{this, &SettingsViewBase::sliderStart};
    kit::Callback<SettingsViewBase, const kit::Slider&> sliderStopCallback{this, &SettingsViewBase::sliderStop};
};
