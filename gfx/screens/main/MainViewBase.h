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
#include "kit/widgets/ClickListener.h"
#include "kit/widgets/DrawableList.h"
#include "kit/widgets/FlexButton.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/ScrollList.h"
#include "kit/widgets/TextArea.h"
#include "screens/main/main_info_dialog.h"
#include "screens/results/ResultsViewParts.h"
#include "widgets/history_element.h"
#include "widgets/multicolour_text.h"
#include "widgets/side_menu.h"

class MainPresenter;

class MainViewBase : public kit::View<MainPresenter>, public ResultsViewParts {
public:
    static constexpr int16_t history_rows = 11;
    static constexpr int pressure_buffer_size = 16;
    static constexpr int history_date_buffer_size = 24;

    MainViewBase();
    // Initialises the side menu, the count table, the history list and its
    // rows, the format chooser, the class and code texts, the test-type
    // chooser and the three dialogs.
    void setupScreen() override;

protected:
    // Fills a history row for list position itemIndex.
    virtual void historyListUpdateItem(history_element& item, int16_t itemIndex)
    {
        (void)item;
        (void)itemIndex;
    }
    virtual void printButtonClicked() {}

public:
    side_menu sideMenu;
    kit::ClickListener<kit::TextArea> testTypeText;
    kit::ClickListener<kit::Container> pressureContainer;
    kit::Image pressureIcon;
    kit::Image switchOpenIcon;
    kit::Image switchClosedIcon;
    kit::TextAreaWithOneWildcard pressureText;
    kit::Unicode pressureBuffer[pressure_buffer_size] = {};
    kit::ClickListener<kit::TextArea> simulationMarkTop;
    kit::ScrollList historyList;
    kit::DrawableListItems<history_element, history_rows> historyListItems;
    kit::Container historyPanel;
    kit::FlexButton historyCloseButton;
    kit::TextAreaWithOneWildcard historyDateText;
    kit::Unicode historyDateBuffer[history_date_buffer_size] = {};
    kit::TextArea historyTitle;
    kit::Box historyFrame[6];
    multicolour_text classText;
    multicolour_text codeText;
    main_info_dialog infoDialog;

private:
    void buttonClicked(const kit::AbstractButton& source);
    void historyCloseClicked(const kit::FlexButton& source);
    void listUpdate(kit::DrawableListItemsInterface* items, int16_t row, int16_t itemIndex);

    kit::Callback<MainViewBase, const kit::AbstractButton&> buttonCallback;
    kit::Callback<MainViewBase, const kit::FlexButton&> historyCloseCallback;
    kit::Callback<MainViewBase, kit::DrawableListItemsInterface*, int16_t, int16_t> listUpdateCallback;
};
