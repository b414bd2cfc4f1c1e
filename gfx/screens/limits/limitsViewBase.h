#pragma once
// The layout of the contamination limits screen: the tiled background, the
// header with its title, the side menu, the format title that opens the
// reporting-format chooser, the position headers, the two rows of code
// cells (upper limits on top), the humidity and temperature group with the
// unit button, the hint, and the chooser and keyboard overlays (hidden).
// Cell presses, the format title and the unit button lead to the virtual
// handlers.
#include <cstdint>

#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/Events.h"
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ClickListener.h"
#include "kit/widgets/FlexButton.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"
#include "widgets/CustomKeyboard.h"
#include "widgets/ReportingFormatChooser.h"
#include "widgets/side_menu.h"

class limitsPresenter;

class limitsViewBase : public kit::View<limitsPresenter> {
public:
    static constexpr int rows = 2;  // 0 lower limits (bottom row), 1 upper limits (top row)
    static constexpr int code_positions = 8;
    static constexpr int humidity_position = 8;
    static constexpr int temperature_position = 9;
    static constexpr int positions = 10;
    static constexpr int cell_text_size = 12;  // 16-bit characters with the terminator
    static constexpr int header_text_size = 20;
    static constexpr int16_t cell_size = 60;

    // Where the cells and headers are (relative to the screen).
    static constexpr int16_t code_cell_x[code_positions] = {158, 223, 288, 353, 418, 483, 548, 613};
    static constexpr int16_t row_cell_y[rows] = {330, 250};
    static constexpr int16_t header_x[code_positions] = {161, 226, 291, 356, 421, 486, 551, 616};
    static constexpr int16_t header_y = 193;
    // The headers and the size label end here, just above the upper row.
    static constexpr int16_t header_bottom = 243;
    static constexpr int16_t env_group_x = 736;
    static constexpr int16_t env_group_y = 154;
    static constexpr int16_t env_cell_x[2] = {0, 69};  // humidity, temperature (in the group)
    static constexpr int16_t env_cell_y[rows] = {176, 96};

    limitsViewBase();
    // Lets the side menu initialise itself.
    void setupScreen() override;

protected:
    // A cell of `row` (0 lower, 1 upper) at `position` (0..7 codes, 8 humidity, 9 temperature) was pressed.
    virtual void cellClicked(int row, int position)
    {
        (void)row;
        (void)position;
    }
    virtual void formatTitleClicked() {}
    virtual void unitButtonClicked() {}

    kit::Box background;
    kit::TiledImage backgroundTile;
    kit::Box header;
    kit::TextArea title;
    side_menu sideMenu;
    kit::TextArea contaminationTitle;
    kit::ClickListener<kit::TextArea> formatTitle;
    kit::TextAreaWithOneWildcard sizeLabel;
    kit::TextAreaWithOneWildcard positionHeaders[code_positions];
    kit::TextArea upperLabel;
    kit::TextArea lowerLabel;
    kit::FlexButton codeCells[rows][code_positions];
    kit::Container envGroup;
    kit::FlexButton unitButton;
    kit::TextArea humidityHeader;
    kit::TextArea temperatureHeader;
    kit::FlexButton envCells[rows][2];  // [row][0 humidity, 1 temperature]
    kit::TextArea emptyHint;
    ReportingFormatChooser formatChooser;
    CustomKeyboard keyboard;

    // The wildcard buffers of the cells and the position headers.
    char16_t cellTexts[rows][positions][cell_text_size] = {};
    char16_t headerTexts[code_positions][header_text_size] = {};
    char16_t sizeLabelText[header_text_size] = {};

    // The cell button of `row` and `position` (0..9).
    kit::FlexButton& cell(int row, int position);

private:
    void buttonClicked(const kit::FlexButton& source);
    void titleClicked(const kit::TextArea&, const kit::ClickEvent& event);
    void setupCell(kit::FlexButton& button, char16_t* text, const char* name);

    kit::Callback<limitsViewBase, const kit::FlexButton&> buttonCallback{this, &limitsViewBase::buttonClicked};
    kit::Callback<limitsViewBase, const kit::TextArea&, const kit::ClickEvent&> titleCallback{
        this, &limitsViewBase::titleClicked};
};
