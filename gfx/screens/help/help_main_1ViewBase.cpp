/*
 * Lays out the quick-start guide from small tables: each row of guide becomes a text and each
 * entry of marker_y an image. Both go into one scrolling area and so move together, while the
 * section title is added to the screen itself and stays in place. The constructor does all of this
 * once.
 */
#include "screens/help/help_main_1ViewBase.h"

#include "kit/Color.h"
#include "kit/TypedText.h"
#include "screens/ScreenParts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace {

constexpr kit::Color step_color = kit::colors::WHITE;
constexpr kit::Color warning_color = kit::Color::rgb(214, 136, 136);
// The width of a row at the first row's x: 21 + 921 = 942, the width of the scrolling area.
constexpr int16_t text_width = 921;

struct GuideText {
    int16_t x;
    int16_t y;
    int16_t height;  // 0: as the wrapped text needs
    kit::TypedTextId text;
    bool warning;
    const char* name;
};

// The guide, top to bottom, relative to the scrolling area.
constexpr GuideText guide[help_main_1ViewBase::step_count] = {
    {21, 7, 0, TextId::help_tapping_point_steps, false, "tappingPointStep"},
    {21, 29, 0, TextId::help_isolate_warning, true, "isolateWarning"},
    {21, 50, 0, TextId::help_waste_cap_steps, false, "wasteCapStep"},
    {21, 92, 0, TextId::help_strap_warning, true, "strapWarning"},
    {21, 131, 169, TextId::help_waste_hose_steps, false, "wasteHoseSteps"},
    {21, 311, 0, TextId::help_pressurised_warning, true, "pressurisedWarning"},
    {23, 369, 0, TextId::help_pressure_hose_steps, false, "pressureHoseSteps"},
};

// The warning markers, beside the warnings so that they scroll with them
// (relative to the scrolling area).
constexpr int16_t marker_y[help_main_1ViewBase::marker_count] = {30, 93, 313};
// Matched to marker_y by index. The markers follow the order of the warnings in guide and stand 1
// or 2 pixels lower: 30, 93 and 313 against 29, 92 and 311.
const char* const marker_names[help_main_1ViewBase::marker_count] = {"marker1", "marker2", "marker3"};

}  // namespace

help_main_1ViewBase::help_main_1ViewBase()
{
    screen_parts::add_black_background(*this, background, "background");
    screen_parts::add_black_background(*this, background2, "background2");
    screen_parts::add_header(*this, header, title, TextId::help_title);
    add(sideMenu);

    scrollArea.setPosition(0, 65, 942, 540);
    scrollArea.setScrollbarsColor(kit::colors::BLACK);
    scrollArea.setScrollbarsAlpha(255);
    scrollArea.setName("scrollArea");
    for (int i = 0; i < step_count; ++i) {
        const GuideText& g = guide[i];
        kit::TextArea& t = steps[i];
        t.setTypedText(kit::TypedText(g.text));
        t.setColor(g.warning ? warning_color : step_color);
        // A row that starts further right is made narrower, so that they end at one edge: x 23
        // gives 921 - 2 = 919, and 23 + 919 = 942.
        t.setPosition(g.x, g.y, int16_t(text_width - (g.x - guide[0].x)), g.height);
        // Comes after the text and the width, since both decide where the lines wrap. The rows
        // below do not move: the text at y 29 has 21 pixels before the next one at 50.
        if (g.height == 0) t.resizeHeightToCurrentText();
        t.setName(g.name);
        scrollArea.add(t);
    }
    for (int i = 0; i < marker_count; ++i) {
        markers[i].setXY(0, marker_y[i]);
        markers[i].setBitmap(BitmapId::help_marker);
        markers[i].setName(marker_names[i]);
        scrollArea.add(markers[i]);
    }
    add(scrollArea);

    sectionTitle.setXY(0, 48);
    sectionTitle.setTypedText(kit::TypedText(TextId::help_procedure_title));
    sectionTitle.setColor(kit::colors::WHITE);
    sectionTitle.resizeToCurrentText();
    sectionTitle.setName("sectionTitle");
    add(sectionTitle);
}

void help_main_1ViewBase::setupScreen() { sideMenu.initialize(); }
