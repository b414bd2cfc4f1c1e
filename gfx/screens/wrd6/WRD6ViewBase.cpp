/*
 * Places the widgets of the screen once, in the constructor, at fixed pixel positions, and leaves
 * their initialisation to setupScreen. Some widgets are members of this class, others come from
 * ResultsViewParts through the build_ calls. The order of the add calls is the drawing order, so
 * moving one changes what covers what. Buttons share buttonCallback, which leads to buttonClicked;
 * there the source is told apart by its address, so a new button needs both setAction and a
 * branch.
 */
#include "screens/wrd6/WRD6ViewBase.h"

#include "ui/navigation.h"
#include "kit/Application.h"
#include "kit/TypedText.h"
#include "screens/ScreenParts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

using screen_parts::add_overlay;
using screen_parts::place_image;
using screen_parts::place_label_button;
using screen_parts::place_text;

constexpr kit::Color white = kit::Color::rgb(255, 255, 255);


void place_icon_button(kit::ButtonWithIcon& b, int16_t x, int16_t y, kit::BitmapId icon, const char* name)
{
    b.setXY(x, y);
    // Released and pressed get the same bitmap, and so does the icon below, so a press does not
    // change the picture.
    b.setBitmaps(BitmapId::icon_button, BitmapId::icon_button);
    b.setIconBitmaps(icon, icon);
    b.setIconXY(6, 6);
    b.setName(name);
}

}  // namespace

// The callback is bound before the body runs, because the body already hands it to the buttons.
WRD6ViewBase::WRD6ViewBase() : buttonCallback(this, &WRD6ViewBase::buttonClicked)
{
    // Added first, so that everything after it is drawn on top.
    screen_parts::add_tiled_background(*this, background, backgroundTile);

    place_label_button(flushButton, 784, 392, TextId::wrd6_manual_flush, kit::Color::rgb(255, 255, 0), "flushButton");
    flushButton.setAction(buttonCallback);
    add(flushButton);

    build_start_block(774, buttonCallback);
    place_text(volumesText, 37, -1, 178, 45, TextId::main_flush_sample_volumes, white, "volumesText");
    volumesText.setWildcard1(volumesFlushBuffer);
    volumesText.setWildcard2(volumesSampleBuffer);
    testContainer.add(volumesText);
    place_image(bottleIcon, 26, 64, BitmapId::bottle, "bottleIcon");
    testContainer.add(bottleIcon);
    add(testContainer);

    build_simulation_mark(simulationMark, 106, 253, "simulationMark");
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

    build_print_button(190, 530, buttonCallback);
    add(printButton);

    build_simulation_mark(simulationMarkLower, 809, 452, "simulationMarkLower");
    add(simulationMarkLower);

    build_label(kit::Rect(10, 0, 928, 49), TextId::wrd6_label);
    add(labelText);

    build_detail_area(kit::Rect(10, 209, 241, 300), 0);
    add(detailContainer);

    build_humidity(439, 89);
    add(humidityContainer);
    build_temperature(439, 149);
    add(temperatureContainer);

    batteryGauge.setXY(479, 550);
    batteryGauge.setName("batteryGauge");
    add(batteryGauge);

    add_overlay(*this, formatChooser);

    // The children of the panel are placed from its own corner: classText at y 100 in a panel at y
    // 58 appears at y 158 of the screen.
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
    // Starts hidden but with its action already set, so making it visible is enough to put it to
    // use.
    reloadButton.setVisible(false);
    reloadButton.setAction(buttonCallback);
    add(reloadButton);

    add_overlays(*this, infoDialog);
}

void WRD6ViewBase::setupScreen()
{
    samplePortToggle.initialize();
    classText.initialize();
    codeText.initialize();
    classText.setSegmentText(TextId::class_segment);
    codeText.setSegmentText(TextId::code_segment);
    usbIndicator.initialize();
    initialize_shared();
    infoDialog.initialize();
    // Without an application instance the gauge is simply not registered and gets no ticks from
    // here.
    if (kit::Application* app = kit::Application::getInstance()) app->registerTimerWidget(batteryGauge);
}

void WRD6ViewBase::buttonClicked(const kit::AbstractButton& source)
{
    // The shared test controls get the first look; a true result means the click is dealt with and
    // the comparisons below are skipped.
    if (test_button_clicked(source)) return;
    if (&source == &printButton) {
        printButtonClicked();
    } else if (&source == &continuousToggle) {
        continuousToggleClicked();
    } else if (&source == &settingsButton) {
        // navigation() may give null, and then the press has no effect.
        if (Navigation* nav = navigation()) nav->goto_settings_screen();
    } else if (&source == &reloadButton) {
        if (Navigation* nav = navigation()) nav->goto_wrd6_screen();
    }
}
