#include "screens/main/MainViewBase.h"

#include <algorithm>

#include "app/FrontendApplication.h"
#include "kit/TypedText.h"
#include "screens/ScreenParts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

using screen_parts::place_image;
using screen_parts::place_label_button;
using screen_parts::place_sized_text;
using screen_parts::place_text;

constexpr kit::Color white = kit::Color::rgb(255, 255, 255);
constexpr kit::Color black = kit::Color::rgb(0, 0, 0);
constexpr kit::Color mark_red = kit::Color::rgb(255, 0, 0);
constexpr kit::Color history_gold = kit::Color::rgb(255, 210, 121);

constexpr int16_t side_menu_x = 944;


struct FrameLine {
    int16_t x, y, w, h;
};

// The gold frame of the history panel around the list and the date.
constexpr FrameLine history_frame[6] = {
    {0, 0, 930, 1}, {0, 0, 1, 600}, {930, 0, 1, 480}, {0, 599, 400, 1}, {400, 480, 530, 1}, {400, 481, 1, 119},
};

} // namespace

MainViewBase::MainViewBase()
    : buttonCallback(this, &MainViewBase::buttonClicked)
    , historyCloseCallback(this, &MainViewBase::historyCloseClicked)
    , listUpdateCallback(this, &MainViewBase::listUpdate)
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);

    printButton.setXY(272, 540);
    printButton.setBitmaps(BitmapId::icon_button, BitmapId::icon_button);
    printButton.setIconBitmaps(BitmapId::print, BitmapId::print);
    printButton.setIconXY(6, 6);
    printButton.setAction(buttonCallback);
    printButton.setName("printButton");
    add(printButton);

    place_label_button(flushButton, 422, 540, TextId::main_manual_flush, kit::Color::rgb(255, 255, 0), "flushButton");
    flushButton.setAction(buttonCallback);
    add(flushButton);

    testContainer.setPosition(678, 488, 250, 112);
    testContainer.setName("testContainer");
    place_label_button(startButton, 10, 52, TextId::button_start, kit::Color::rgb(0, 255, 26), "startButton");
    startButton.setAction(buttonCallback);
    testContainer.add(startButton);
    progressBar.setPosition(13, 56, 227, 50);
    progressBar.setColor(kit::Color::rgb(0, 255, 99));
    progressBar.setAlpha(56);
    progressBar.setName("progressBar");
    testContainer.add(progressBar);
    place_sized_text(simulationMark, 23, 53, TextId::simulation_badge, mark_red, "simulationMark");
    testContainer.add(simulationMark);
    place_text(volumesText, 0, 2, 250, 20, TextId::flush_sample_volumes, white, "volumesText");
    volumesText.setWildcard1(volumesFlushBuffer);
    volumesText.setWildcard2(volumesSampleBuffer);
    testContainer.add(volumesText);
    place_text(testTypeText, 0, 22, 250, 32, TextId::start_bottle_sample, white, "testTypeText");
    testContainer.add(testTypeText);
    add(testContainer);

    sideMenu.setName("sideMenu");
    add(sideMenu);

    detailContainer.setPosition(0, 159, 572, 376);
    detailContainer.setName("detailContainer");
    detailedCounts.setXY(0, 41);
    detailedCounts.setName("detailedCounts");
    detailContainer.add(detailedCounts);
    add(detailContainer);

    place_text(labelText, 4, 3, 637, 32, TextId::settings_result_label, kit::Color::rgb(252, 252, 252), "labelText");
    labelText.setWrapping(false);
    add(labelText);

    pressureContainer.setPosition(0, 552, 272, 48);
    pressureContainer.setName("pressureContainer");
    place_image(pressureIcon, 2, 0, BitmapId::pressure, "pressureIcon");
    pressureContainer.add(pressureIcon);
    place_image(switchOpenIcon, 37, 15, BitmapId::refuse, "switchOpenIcon");
    pressureContainer.add(switchOpenIcon);
    place_image(switchClosedIcon, 32, 15, BitmapId::confirm, "switchClosedIcon");
    pressureContainer.add(switchClosedIcon);
    place_text(pressureText, 72, 17, 200, 30, TextId::main_pressure, white, "pressureText");
    pressureText.setWildcard(pressureBuffer);
    pressureContainer.add(pressureText);
    add(pressureContainer);

    temperatureContainer.setPosition(392, 95, 180, 60);
    temperatureContainer.setName("temperatureContainer");
    place_text(temperatureText, 70, 14, 110, 32, TextId::celsius_value, white, "temperatureText");
    temperatureText.setWildcard(temperatureBuffer);
    temperatureContainer.add(temperatureText);
    place_image(temperatureIcon, 16, 2, BitmapId::thermometer, "temperatureIcon");
    temperatureContainer.add(temperatureIcon);
    add(temperatureContainer);

    humidityContainer.setPosition(392, 35, 180, 60);
    humidityContainer.setName("humidityContainer");
    place_text(humidityText, 70, 14, 110, 32, TextId::humidity_value, white, "humidityText");
    humidityText.setWildcard(humidityBuffer);
    humidityContainer.add(humidityText);
    place_image(humidityIcon, 10, 16, BitmapId::humidity, "humidityIcon");
    humidityContainer.add(humidityIcon);
    add(humidityContainer);

    place_sized_text(simulationMarkTop, 796, 0, TextId::simulation_badge, mark_red, "simulationMarkTop");
    // A mark longer than the room before the side menu moves left.
    simulationMarkTop.setX(std::min<int16_t>(796, int16_t(side_menu_x - simulationMarkTop.getWidth())));
    add(simulationMarkTop);

    historyList.setPosition(598, 79, 320, 400);
    historyList.setItemSize(44);
    historyList.setItemMargin(0);
    historyList.setPadding(0, 0);
    historyList.setSwipeAcceleration(10);
    historyList.setDragAcceleration(10);
    historyList.setEasingEquation(&kit::ScrollList::cubicEaseOut);
    historyList.setDrawables(historyListItems, listUpdateCallback);
    historyList.setName("historyList");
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
        for (int i = 0; i + 1 < history_date_buffer_size && sample[i] != 0; ++i) historyDateBuffer[i] = sample[i];
    }
    historyDateText.setWildcard(historyDateBuffer);
    place_sized_text(historyDateText, 598, 1, TextId::history_header_date, history_gold, "historyDateText");
    historyPanel.add(historyDateText);
    place_sized_text(historyTitle, 598, 26, TextId::history_title, history_gold, "historyTitle");
    historyPanel.add(historyTitle);
    // The close button keeps its right edge and gives way to a title that
    // would reach into it; the close icon marks it.
    const int16_t close_right = int16_t(720 + 196);
    const int16_t close_left = std::max<int16_t>(720, int16_t(historyTitle.getX() + historyTitle.getWidth() + 8));
    historyCloseButton.setPosition(close_left, 24, int16_t(close_right - close_left), 49);
    historyCloseButton.setIconBitmaps(BitmapId::chooser_close, BitmapId::chooser_close);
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

    formatChooser.setXY(0, 0);
    formatChooser.setVisible(false);
    add(formatChooser);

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

    testTypeChooser.setXY(0, 0);
    testTypeChooser.setVisible(false);
    add(testTypeChooser);
    assertDialog.setXY(0, 0);
    assertDialog.setVisible(false);
    add(assertDialog);
    yesNoDialog.setXY(0, 0);
    yesNoDialog.setVisible(false);
    add(yesNoDialog);
    infoDialog.setXY(0, 0);
    infoDialog.setVisible(false);
    add(infoDialog);
}

void MainViewBase::setupScreen()
{
    sideMenu.initialize();
    detailedCounts.initialize();
    historyList.initialize();
    for (int16_t i = 0; i < history_rows; ++i) historyListItems[i].initialize();
    formatChooser.initialize();
    classText.initialize();
    codeText.initialize();
    testTypeChooser.initialize();
    assertDialog.initialize();
    yesNoDialog.initialize();
    infoDialog.initialize();
}

void MainViewBase::buttonClicked(const kit::AbstractButton& source)
{
    if (&source == &startButton) {
        startButtonClicked();
    } else if (&source == &flushButton) {
        flushButtonClicked();
    } else if (&source == &printButton) {
        printButtonClicked();
    }
}

void MainViewBase::historyCloseClicked(const kit::FlexButton& source)
{
    if (&source != &historyCloseButton) return;
    if (FrontendApplication* app = FrontendApplication::instance()) app->goto_main_screen();
}

void MainViewBase::listUpdate(kit::DrawableListItemsInterface* items, int16_t row, int16_t itemIndex)
{
    if (items != &historyListItems || row < 0 || row >= history_rows) return;
    historyListUpdateItem(historyListItems[row], itemIndex);
}
