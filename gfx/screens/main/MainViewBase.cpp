/*
 * Builds the widget tree of the results screen in the constructor and initialises the widgets
 * later in setupScreen. The order of the add calls is the drawing order, so moving one changes
 * what covers what. Texts with changing parts are tied to member buffers, which the derived view
 * refills. Button presses and row requests arrive in private callbacks, which check their source
 * and pass them to virtual handlers or to the navigation.
 */
#include "screens/main/MainViewBase.h"

#include <algorithm>

#include "ui/navigation.h"
#include "kit/TypedText.h"
#include "screens/ScreenParts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

using screen_parts::add_overlay;
using screen_parts::place_image;
using screen_parts::place_label_button;
using screen_parts::place_sized_text;
using screen_parts::place_text;

constexpr kit::Color white = kit::Color::rgb(255, 255, 255);
constexpr kit::Color history_gold = kit::Color::rgb(255, 210, 121);

// Used as the right limit for the upper simulation mark, which must not reach into the side menu.
constexpr int16_t side_menu_x = 944;


// One straight line of the frame as a filled box, one pixel thick in either w or h. The six lines
// leave out the lower right corner: the right edge stops at y 480, the frame steps back to x 400
// and goes down from there.
struct FrameLine {
    int16_t x, y, w, h;
};

// The gold frame of the history panel around the list and the date.
constexpr FrameLine history_frame[6] = {
    {0, 0, 930, 1}, {0, 0, 1, 600}, {930, 0, 1, 480}, {0, 599, 400, 1}, {400, 480, 530, 1}, {400, 481, 1, 119},
};

}  // namespace

MainViewBase::MainViewBase()
    : buttonCallback(this, &MainViewBase::buttonClicked),
      historyCloseCallback(this, &MainViewBase::historyCloseClicked),
      listUpdateCallback(this, &MainViewBase::listUpdate)
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);

    build_print_button(272, 540, buttonCallback);
    add(printButton);

    place_label_button(flushButton, 422, 540, TextId::main_manual_flush, kit::Color::rgb(255, 255, 0), "flushButton");
    flushButton.setAction(buttonCallback);
    add(flushButton);

    build_start_block(678, buttonCallback);
    build_simulation_mark(simulationMark, 23, 53, "simulationMark");
    testContainer.add(simulationMark);
    place_text(volumesText, 0, 2, 250, 20, TextId::flush_sample_volumes, white, "volumesText");
    // The text refers to the two buffers, so later changes need only new buffer contents and a
    // redraw.
    volumesText.setWildcard1(volumesFlushBuffer);
    volumesText.setWildcard2(volumesSampleBuffer);
    testContainer.add(volumesText);
    place_text(testTypeText, 0, 22, 250, 32, TextId::start_bottle_sample, white, "testTypeText");
    testContainer.add(testTypeText);
    add(testContainer);

    sideMenu.setName("sideMenu");
    add(sideMenu);

    build_detail_area(kit::Rect(0, 159, 572, 376), 41);
    add(detailContainer);

    build_label(kit::Rect(4, 3, 637, 32), TextId::result_label);
    add(labelText);

    // The positions of the children below count from this container's corner: the icon at (2, 0)
    // appears at (2, 552) on the screen.
    pressureContainer.setPosition(0, 552, 272, 48);
    pressureContainer.setName("pressureContainer");
    place_image(pressureIcon, 2, 0, BitmapId::pressure, "pressureIcon");
    pressureContainer.add(pressureIcon);
    // The open and closed icons lie almost on the same spot, so they are meant to be shown one at
    // a time; show_pressure sets the visibility of each.
    place_image(switchOpenIcon, 37, 15, BitmapId::refuse, "switchOpenIcon");
    pressureContainer.add(switchOpenIcon);
    place_image(switchClosedIcon, 32, 15, BitmapId::confirm, "switchClosedIcon");
    pressureContainer.add(switchClosedIcon);
    place_text(pressureText, 72, 17, 200, 30, TextId::main_pressure, white, "pressureText");
    pressureText.setWildcard(pressureBuffer);
    pressureContainer.add(pressureText);
    add(pressureContainer);

    build_temperature(392, 95);
    add(temperatureContainer);
    build_humidity(392, 35);
    add(humidityContainer);

    // The width is known only after the text is built. A mark 148 wide just fits at 796, while one
    // 200 wide moves to 944 - 200 = 744.
    build_simulation_mark(simulationMarkTop, 796, 0, "simulationMarkTop");
    // A mark longer than the room before the side menu moves left.
    simulationMarkTop.setX(std::min<int16_t>(796, int16_t(side_menu_x - simulationMarkTop.getWidth())));
    add(simulationMarkTop);

    historyList.setPosition(598, 79, 320, 400);
    historyList.setItemSize(44);
    historyList.setItemMargin(0);
    historyList.setPadding(0, 0);
    historyList.setSwipeAcceleration(10);
    historyList.setDragAcceleration(10);
    historyList.setEasingEquation(&kit::Fling::cubicEaseOut);
    // The list reuses these few row widgets for all its entries and asks listUpdate to fill them.
    // Eleven are needed: 400 pixels hold nine whole rows of 44 (396), and the remaining 4 can be
    // split between a row cut off at the top and another at the bottom.
    historyList.setDrawables(historyListItems, listUpdateCallback);
    historyList.setName("historyList");
    // The list belongs to the screen and not to historyPanel, so hiding the panel does not hide
    // the list.
    add(historyList);

    historyPanel.setPosition(0, 0, 931, 600);
    historyPanel.setName("historyPanel");
    historyCloseButton.setPosition(720, 24, 196, 49);
    historyCloseButton.setBorderSize(5);
    historyCloseButton.setBoxWithBorderColors(kit::Color::rgb(0, 102, 153), kit::Color::rgb(0, 153, 204),
                                              kit::Color::rgb(0, 51, 102), kit::Color::rgb(51, 102, 153));
    historyCloseButton.setAction(historyCloseCallback);
    historyCloseButton.setName("historyCloseButton");
    historyPanel.add(historyCloseButton);
    // The date starts with the sample date so that it takes its size.
    if (const kit::Unicode* sample = kit::TypedText(TextId::history_date_width_sample).getText()) {
        // Stops one short of the buffer size, at 23 characters at most, so that the last element
        // keeps its initial zero and ends the text.
        for (int i = 0; i + 1 < history_date_buffer_size && sample[i] != 0; ++i) historyDateBuffer[i] = sample[i];
    }
    historyDateText.setWildcard(historyDateBuffer);
    // Comes after the buffer is filled and set as wildcard, because the size is taken from the
    // text as it stands.
    place_sized_text(historyDateText, 598, 1, TextId::history_header_date, history_gold, "historyDateText");
    historyPanel.add(historyDateText);
    place_sized_text(historyTitle, 598, 26, TextId::history_title, history_gold, "historyTitle");
    historyPanel.add(historyTitle);
    // The close button keeps its right edge and gives way to a title that
    // would reach into it; the close icon marks it.
    const int16_t close_right = int16_t(720 + 196);
    // With the title at 598, the button keeps its place up to a title width of 114. A title 150
    // wide moves its left edge to 598 + 150 + 8 = 756, and the width shrinks from 196 to 916 - 756
    // = 160.
    const int16_t close_left = std::max<int16_t>(720, int16_t(historyTitle.getX() + historyTitle.getWidth() + 8));
    historyCloseButton.setPosition(close_left, 24, int16_t(close_right - close_left), 49);
    historyCloseButton.setIconBitmaps(BitmapId::chooser_close, BitmapId::chooser_close);
    // Centres a 48 wide icon on the final width, so it must follow the repositioning: x is 74 at
    // the full 196 and 56 at a width of 160.
    historyCloseButton.setIconXY(int16_t((historyCloseButton.getWidth() - 48) / 2), 0);
    for (int i = 0; i < 6; ++i) {
        const FrameLine& f = history_frame[i];
        historyFrame[i].setPosition(f.x, f.y, f.w, f.h);
        historyFrame[i].setColor(history_gold);
        historyFrame[i].setAlpha(128);
        historyFrame[i].setName("historyFrame");
        historyPanel.add(historyFrame[i]);
    }
    add(historyPanel);

    add_overlay(*this, formatChooser);

    codePanel.setPosition(0, 35, 392, 153);
    codePanel.setName("codePanel");
    classText.setXY(4, 92);
    classText.setSegmentText(TextId::class_segment);
    classText.setName("classText");
    codePanel.add(classText);
    codeText.setXY(4, 39);
    codeText.setSegmentText(TextId::code_segment);
    codeText.setName("codeText");
    codePanel.add(codeText);
    place_text(formatTitle, 4, 7, 288, 32, TextId::format_iso_4406, white, "formatTitle");
    codePanel.add(formatTitle);
    add(codePanel);

    // Added last, so that these overlays cover everything else the constructor has placed.
    add_overlays(*this, infoDialog);
}

void MainViewBase::setupScreen()
{
    sideMenu.initialize();
    historyList.initialize();
    for (int16_t i = 0; i < history_rows; ++i) historyListItems[i].initialize();
    classText.initialize();
    codeText.initialize();
    initialize_shared();
    infoDialog.initialize();
}

// The shared test buttons get the first chance; a true result means the click has been dealt with
// and must not be looked at again.
void MainViewBase::buttonClicked(const kit::AbstractButton& source)
{
    if (test_button_clicked(source)) return;
    if (&source == &printButton) printButtonClicked();
}

void MainViewBase::historyCloseClicked(const kit::FlexButton& source)
{
    if (&source != &historyCloseButton) return;
    // Closing changes nothing in the panel itself but asks for the main screen. Without a
    // navigation the click has no effect.
    if (Navigation* nav = navigation()) nav->goto_main_screen();
}

// row is the widget to fill, 0 to 10, and itemIndex the list position it is to show; the two
// differ once the list has scrolled. The range check guards the array access below.
void MainViewBase::listUpdate(kit::DrawableListItemsInterface* items, int16_t row, int16_t itemIndex)
{
    if (items != &historyListItems || row < 0 || row >= history_rows) return;
    historyListUpdateItem(historyListItems[row], itemIndex);
}
