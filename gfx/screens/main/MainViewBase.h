#pragma once
// The layout of the results screen of the QRT9 variant, in drawing order:
// background, print and flush buttons, the test controls (start button with
// its progress bar, volumes and test type), the side menu, the detail area
// with the count table, the label, the pressure, temperature and humidity
// readings, the history list with its panel, the code panel and the overlays
// (format and test-type choosers, assertion, yes/no and information dialogs).
// Buttons and the list lead to the virtual handlers below.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ButtonWithIcon.h"
#include "kit/widgets/ButtonWithLabel.h"
#include "kit/widgets/ClickListener.h"
#include "kit/widgets/DrawableList.h"
#include "kit/widgets/FlexButton.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/ScrollList.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"
#include "screens/main/main_info_dialog.h"
#include "widgets/Dialog_Assert_Message.h"
#include "widgets/Dialog_Yes_No.h"
#include "widgets/ReportingFormatChooser.h"
#include "widgets/TestTypeChooser.h"
#include "widgets/detailed_counts.h"
#include "widgets/history_element.h"
#include "widgets/multicolour_text.h"
#include "widgets/side_menu.h"

class MainPresenter;

class MainViewBase : public kit::View<MainPresenter> {
public:
    static constexpr int16_t history_rows = 11;
    static constexpr int volumes_buffer_size = 20;
    static constexpr int pressure_buffer_size = 16;
    static constexpr int temperature_buffer_size = 8;
    static constexpr int humidity_buffer_size = 50;
    static constexpr int history_date_buffer_size = 24;

    MainViewBase();
    // Initialises the side menu, the count table, the history list and its
    // rows, the format chooser, the class and code texts, the test-type
    // chooser and the three dialogs.
    void setupScreen() override;

protected:
    // Fills a history row for list position itemIndex.
    virtual void historyListUpdateItem(history_element& item, int16_t itemIndex) { (void)item; (void)itemIndex; }
    virtual void printButtonClicked() {}
    virtual void startButtonClicked() {}
    virtual void flushButtonClicked() {}

public:
    kit::Box background;
    kit::TiledImage backgroundTile;
    kit::ButtonWithIcon printButton;
    kit::ButtonWithLabel flushButton;
    kit::Container testContainer;
    kit::ButtonWithLabel startButton;
    kit::Box progressBar;
    kit::ClickListener<kit::TextArea> simulationMark;
    kit::TextAreaWithTwoWildcards volumesText;
    kit::Unicode volumesFlushBuffer[volumes_buffer_size] = {};
    kit::Unicode volumesSampleBuffer[volumes_buffer_size] = {};
    kit::ClickListener<kit::TextArea> testTypeText;
    side_menu sideMenu;
    kit::ClickListener<kit::Container> detailContainer;
    kit::ClickListener<detailed_counts> detailedCounts;
    kit::ClickListener<kit::TextAreaWithOneWildcard> labelText;
    kit::ClickListener<kit::Container> pressureContainer;
    kit::Image pressureIcon;
    kit::Image switchOpenIcon;
    kit::Image switchClosedIcon;
    kit::TextAreaWithOneWildcard pressureText;
    kit::Unicode pressureBuffer[pressure_buffer_size] = {};
    kit::ClickListener<kit::Container> temperatureContainer;
    kit::TextAreaWithOneWildcard temperatureText;
    kit::Unicode temperatureBuffer[temperature_buffer_size] = {};
    kit::Image temperatureIcon;
    kit::Container humidityContainer;
    kit::TextAreaWithOneWildcard humidityText;
    kit::Unicode humidityBuffer[humidity_buffer_size] = {};
    kit::Image humidityIcon;
    kit::ClickListener<kit::TextArea> simulationMarkTop;
    kit::ScrollList historyList;
    kit::DrawableListItems<history_element, history_rows> historyListItems;
    kit::Container historyPanel;
    kit::FlexButton historyCloseButton;
    kit::TextAreaWithOneWildcard historyDateText;
    kit::Unicode historyDateBuffer[history_date_buffer_size] = {};
    kit::TextArea historyTitle;
    kit::Box historyFrame[6];
    ReportingFormatChooser formatChooser;
    kit::Container codePanel;
    multicolour_text classText;
    multicolour_text codeText;
    kit::ClickListener<kit::TextArea> formatTitle;
    TestTypeChooser testTypeChooser;
    Dialog_Assert_Message assertDialog;
    Dialog_Yes_No yesNoDialog;
    main_info_dialog infoDialog;

private:
    void buttonClicked(const kit::AbstractButton& source);
    void historyCloseClicked(const kit::FlexButton& source);
    void listUpdate(kit::DrawableListItemsInterface* items, int16_t row, int16_t itemIndex);

    kit::Callback<MainViewBase, const kit::AbstractButton&> buttonCallback;
    kit::Callback<MainViewBase, const kit::FlexButton&> historyCloseCallback;
    kit::Callback<MainViewBase, kit::DrawableListItemsInterface*, int16_t, int16_t> listUpdateCallback;
};
