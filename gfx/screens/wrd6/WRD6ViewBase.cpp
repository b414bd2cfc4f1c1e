#include "screens/wrd6/WRD6ViewBase.h"

#include "app/FrontendApplication.h"
#include "kit/Application.h"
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



void place_icon_button(kit::ButtonWithIcon& b, int16_t x, int16_t y, kit::BitmapId icon, const char* name)
{
    b.setXY(x, y);
    b.setBitmaps(BitmapId::icon_button, BitmapId::icon_button);
    b.setIconBitmaps(icon, icon);
    b.setIconXY(6, 6);
    b.setName(name);
}

void place_overlay(kit::Screen& screen, kit::Drawable& d)
{
    d.setXY(0, 0);
    d.setVisible(false);
    screen.add(d);
}

} // namespace

WRD6ViewBase::WRD6ViewBase() : buttonCallback(this, &WRD6ViewBase::buttonClicked)
{
    screen_parts::add_tiled_background(*this, background, backgroundTile);

    place_label_button(flushButton, 784, 392, TextId::wrd6_manual_flush, kit::Color::rgb(255, 255, 0), "flushButton");
    flushButton.setAction(buttonCallback);
    add(flushButton);

    testContainer.setPosition(774, 488, 250, 112);
    testContainer.setName("testContainer");
    place_label_button(startButton, 10, 52, TextId::button_start, kit::Color::rgb(0, 255, 26), "startButton");
    startButton.setAction(buttonCallback);
    testContainer.add(startButton);
    progressBar.setPosition(13, 56, 227, 50);
    progressBar.setColor(kit::Color::rgb(0, 255, 99));
    progressBar.setAlpha(56);
    progressBar.setName("progressBar");
    testContainer.add(progressBar);
    place_text(volumesText, 37, -1, 178, 45, TextId::main_flush_sample_volumes, white, "volumesText");
    volumesText.setWildcard1(volumesFlushBuffer);
    volumesText.setWildcard2(volumesSampleBuffer);
    testContainer.add(volumesText);
    place_image(bottleIcon, 26, 64, BitmapId::bottle, "bottleIcon");
    testContainer.add(bottleIcon);
    add(testContainer);

    place_sized_text(simulationMark, 106, 253, TextId::simulation_badge, mark_red, "simulationMark");
    add(simulationMark);

    samplePortToggle.setXY(704, 49);
    samplePortToggle.setName("samplePortToggle");
    add(samplePortToggle);

    divider.setPosition(640, 0, 1, 600);
    divider.setColor(white);
    divider.setName("divider");
    add(divider);

    continuousToggle.setXY(684, 540);
    continuousToggle.setBitmaps(BitmapId::continuous_off, BitmapId::continuous_on);
    continuousToggle.setAction(buttonCallback);
    continuousToggle.setName("continuousToggle");
    add(continuousToggle);

    place_icon_button(printButton, 190, 530, BitmapId::print, "printButton");
    printButton.setAction(buttonCallback);
    add(printButton);

    place_sized_text(simulationMarkLower, 809, 452, TextId::simulation_badge, mark_red, "simulationMarkLower");
    add(simulationMarkLower);

    place_text(labelText, 10, 0, 928, 49, TextId::wrd6_label, kit::Color::rgb(252, 252, 252), "labelText");
    labelText.setWrapping(false);
    add(labelText);

    detailContainer.setPosition(10, 209, 241, 300);
    detailContainer.setName("detailContainer");
    detailedCounts.setXY(0, 0);
    detailedCounts.setName("detailedCounts");
    detailContainer.add(detailedCounts);
    add(detailContainer);

    humidityContainer.setPosition(439, 89, 180, 60);
    humidityContainer.setName("humidityContainer");
    place_text(humidityText, 70, 14, 110, 32, TextId::humidity_value, white, "humidityText");
    humidityText.setWildcard(humidityBuffer);
    humidityContainer.add(humidityText);
    place_image(humidityIcon, 10, 16, BitmapId::humidity, "humidityIcon");
    humidityContainer.add(humidityIcon);
    add(humidityContainer);

    temperatureContainer.setPosition(439, 149, 180, 60);
    temperatureContainer.setName("temperatureContainer");
    place_text(temperatureText, 70, 14, 110, 32, TextId::celsius_value, white, "temperatureText");
    temperatureText.setWildcard(temperatureBuffer);
    temperatureContainer.add(temperatureText);
    place_image(temperatureIcon, 16, 2, BitmapId::thermometer, "temperatureIcon");
    temperatureContainer.add(temperatureIcon);
    add(temperatureContainer);

    batteryGauge.setXY(479, 550);
    batteryGauge.setName("batteryGauge");
    add(batteryGauge);

    place_overlay(*this, formatChooser);

    codePanel.setPosition(10, 58, 609, 151);
    codePanel.setName("codePanel");
    classText.setXY(0, 100);
    classText.setName("classText");
    codePanel.add(classText);
    codeText.setXY(0, 50);
    codeText.setName("codeText");
    codePanel.add(codeText);
    place_text(formatTitle, 0, 11, 609, 32, TextId::format_as_4059e_table_2, white, "formatTitle");
    codePanel.add(formatTitle);
    add(codePanel);

    place_icon_button(settingsButton, 10, 530, BitmapId::settings, "settingsButton");
    settingsButton.setAction(buttonCallback);
    add(settingsButton);

    usbIndicator.setXY(394, 520);
    usbIndicator.setName("usbIndicator");
    add(usbIndicator);

    place_icon_button(reloadButton, 0, 540, BitmapId::settings, "reloadButton");
    reloadButton.setVisible(false);
    reloadButton.setAction(buttonCallback);
    add(reloadButton);

    place_overlay(*this, testTypeChooser);
    place_overlay(*this, assertDialog);
    place_overlay(*this, yesNoDialog);
    place_overlay(*this, infoDialog);
}

void WRD6ViewBase::setupScreen()
{
    samplePortToggle.initialize();
    detailedCounts.initialize();
    formatChooser.initialize();
    classText.initialize();
    codeText.initialize();
    classText.setSegmentText(TextId::class_segment);
    codeText.setSegmentText(TextId::code_segment);
    usbIndicator.initialize();
    testTypeChooser.initialize();
    assertDialog.initialize();
    yesNoDialog.initialize();
    infoDialog.initialize();
    if (kit::Application* app = kit::Application::getInstance()) app->registerTimerWidget(batteryGauge);
}

void WRD6ViewBase::buttonClicked(const kit::AbstractButton& source)
{
    if (&source == &startButton) {
        startButtonClicked();
    } else if (&source == &flushButton) {
        flushButtonClicked();
    } else if (&source == &printButton) {
        printButtonClicked();
    } else if (&source == &continuousToggle) {
        continuousToggleClicked();
    } else if (&source == &settingsButton) {
        if (FrontendApplication* app = FrontendApplication::instance()) app->goto_settings_screen();
    } else if (&source == &reloadButton) {
        if (FrontendApplication* app = FrontendApplication::instance()) app->goto_wrd6_screen();
    }
}
