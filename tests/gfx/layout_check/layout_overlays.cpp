// The on-screen keyboard in each of its modes, the three choosers and the
// yes/no dialog opened on the settings screen, and the assertion message and
// information dialogs opened on the main screen, against their layout tables.
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "app/FrontendApplication.h"
#include "kit/widgets/RadioButton.h"
#include "model/ModelListener.h"
#include "texts/Texts.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

using layout_check::DumpedWidget;
using layout_check::LayoutRow;

namespace {

// The subtrees of the children of the one widget named `parent` that are
// named `name`, each with that child as its root (parent -1, depth 0).
std::vector<std::vector<DumpedWidget>> child_trees(const std::vector<DumpedWidget>& dump, const std::string& parent,
                                                   const std::string& name)
{
    // Stays -1 when nothing is named `parent`. If several widgets carry the name, the loop keeps
    // the last one, since it runs on without a break.
    int p = -1;
    for (int i = 0; i < int(dump.size()); ++i) {
        if (dump[i].name == parent) p = i;
    }
    std::vector<std::vector<DumpedWidget>> out;
    for (int start = 0; start < int(dump.size()); ++start) {
        // The p < 0 test is needed because a widget without a parent has parent -1 itself. With p
        // still -1, such a widget named `name` would otherwise pass as a child.
        if (p < 0 || dump[start].parent != p || dump[start].name != name) continue;
        std::vector<DumpedWidget> tree;
        // Relies on the dump being in depth-first order, where a widget's descendants follow it
        // directly with greater depths. The run ends at the first widget no deeper than the start:
        // depths 2, 3, 4, 3, 2 give a tree of the first four.
        for (int i = start; i < int(dump.size()) && (i == start || dump[i].depth > dump[start].depth); ++i) {
            // A copy, so the depth and parent changes below leave the caller's dump as it was.
            DumpedWidget w = dump[i];
            w.depth -= dump[start].depth;
            // Parent indexes count from the start of the whole dump and must count from the start
            // of this tree instead. With start 12, a child of the root goes from parent 12 to 0,
            // and a child of widget 14 goes to 2. The root's own parent lies outside the tree, so
            // it becomes -1.
            w.parent = i == start ? -1 : w.parent - start;
            tree.push_back(w);
        }
        out.push_back(tree);
    }
    return out;
}

// The key caps, row by row and left to right.
struct Cap {
    // Position and width within the keyboard. The height is not stored, because the caps share one
    // height of 80, which keycap_differences checks as a constant.
    int x, y, w;
};
// Four rows of eleven caps and a last row of three make 47. The rows end at x = 920, and the last
// one leaves a gap from 760 to 800 between the long cap and the closing one. Entries are matched
// to the dumped caps by index, so their order here must stay the drawing order of the keyboxes.
const Cap caps[47] = {
    {0, 160, 80},
    {80, 160, 80},
    {160, 160, 80},
    {240, 160, 80},
    {320, 160, 80},
    {400, 160, 80},
    {480, 160, 80},
    {560, 160, 80},
    {640, 160, 80},
    {720, 160, 80},
    {800, 160, 120},
    {40, 240, 80},
    {120, 240, 80},
    {200, 240, 80},
    {280, 240, 80},
    {360, 240, 80},
    {440, 240, 80},
    {520, 240, 80},
    {600, 240, 80},
    {680, 240, 80},
    {760, 240, 80},
    {840, 240, 80},
    {0, 320, 80},
    {80, 320, 80},
    {160, 320, 80},
    {240, 320, 80},
    {320, 320, 80},
    {400, 320, 80},
    {480, 320, 80},
    {560, 320, 80},
    {640, 320, 80},
    {720, 320, 80},
    {800, 320, 120},
    {0, 400, 120},
    {120, 400, 80},
    {200, 400, 80},
    {280, 400, 80},
    {360, 400, 80},
    {440, 400, 80},
    {520, 400, 80},
    {600, 400, 80},
    {680, 400, 80},
    {760, 400, 80},
    {840, 400, 80},
    {0, 480, 120},
    {120, 480, 640},
    {800, 480, 120},
};

// Every key cap against its place and its drawing: fill, light top and left
// edges, dark bottom and right edges.
std::string keycap_differences(const std::vector<DumpedWidget>& dump)
{
    // The caps share the name keybox, so a path could not tell them apart. Cutting out one tree
    // per cap lets the index pick the cap instead.
    const std::vector<std::vector<DumpedWidget>> trees = child_trees(dump, "keyboard", "keybox");
    std::string out;
    // A wrong count ends the check at once: the loop below indexes the trees up to 46, and a
    // missing cap would shift the ones after it against the table anyway.
    if (trees.size() != 47) return "keyboard: " + std::to_string(trees.size()) + " key caps, expected 47\n";
    for (int i = 0; i < 47; ++i) {
        const Cap& c = caps[i];
        // The first widget of a tree is the keybox itself, with x and y still relative to the
        // keyboard. It is compared by hand here, and its parts go through compare_layout below.
        const DumpedWidget& box = trees[i][0];
        if (box.x != c.x || box.y != c.y || box.w != c.w || box.h != 80) {
            out += "keybox " + std::to_string(i) + ": at " + std::to_string(box.x) + "," + std::to_string(box.y) + " " +
                   std::to_string(box.w) + "x" + std::to_string(box.h) + "\n";
        }
        // The keybox is the root of its tree, so "/fill" names a direct child and the places are
        // relative to the cap. The drawing is inset by 5 on each side: an 80 wide cap has a fill
        // from 5 to 74, with its right edge line at 80 - 6 = 74, on the fill's last column. The
        // bottom line at y = 74 likewise covers the fill's last row.
        const std::vector<LayoutRow> parts = {
            {.path = "/fill", .x = 5, .y = 5, .w = c.w - 10, .h = 70, .color = "#343434"},
            {.path = "/edgeTop", .x = 5, .y = 5, .w = c.w - 10, .h = 1, .color = "#cccccc"},
            {.path = "/edgeLeft", .x = 5, .y = 5, .w = 1, .h = 70, .color = "#cccccc"},
            {.path = "/edgeBottom", .x = 5, .y = 74, .w = c.w - 10, .h = 1, .color = "#666666"},
            {.path = "/edgeRight", .x = c.w - 6, .y = 5, .w = 1, .h = 70, .color = "#666666"},
        };
        // The cap's index goes in front of each message, since the paths in it are the same for
        // all 47 caps.
        for (const std::string& m : layout_check::compare_layout(trees[i], parts)) {
            out += "keybox " + std::to_string(i) + " " + m + "\n";
        }
    }
    // An empty string means that the count, the places and the parts agree with the table, so
    // callers compare the result with "".
    return out;
}

// Puts the settings into a known state and leaves opening a screen to each test, so that a test
// can still change a setting before its screen is built.
class OverlaysLayout : public LayoutFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so that the values assigned below are the ones the test
        // starts with.
        LayoutFixture::SetUp();
        // The language in use and the language setting are given the same value, so that the two
        // agree when a screen opens.
        texts::set_language(0);
        settings.display_flags = 0;
        settings.language = 0;
        settings.test_type = test_online;
    }

    // Tests that need a particular setting assign it before this call. The two frames run before
    // the caller looks for a widget to tap.
    void open_settings()
    {
        app().goto_settings_screen();
        frames(2);
    }

    // Taps the middle of the one visible widget named `name`.
    void tap(const char* name)
    {
        // Counts the visible matches, so that a missing, hidden or doubled widget is reported by
        // name instead of the test going on with no tap or an unclear one.
        int found = 0;
        // The dump is taken once, before the first tap, so the loop works on the positions as they
        // stood then. If two visible widgets matched, both would be tapped before the assertion
        // below fails.
        for (const DumpedWidget& w : dump_screen()) {
            if (w.name != name || !w.visible) continue;
            ++found;
            // Uses the absolute position, because x and y in the dump are relative to the parent
            // while the tap is given in screen coordinates.
            hal_.tap(int16_t(w.abs_x + w.w / 2), int16_t(w.abs_y + w.h / 2));
        }
        // A failed ASSERT returns from this helper but not from the test that called it. The test
        // runs on without the tap, so a failed layout comparison after this message is usually
        // just its consequence.
        ASSERT_EQ(found, 1) << name;
        frames(2);
    }
    // For the keyboard's touch areas, which the test addresses by screen position. The keyboard
    // stands at 0, 0, so positions in its tables serve as screen coordinates unchanged.
    void tap_at(int x, int y)
    {
        hal_.tap(int16_t(x), int16_t(y));
        frames(2);
    }
};

// One long walk over a single open keyboard: first the layout as it opens, then the press
// highlights, the mode changes and the closing. The later parts depend on the state the earlier
// ones leave, so their order matters.
TEST_F(OverlaysLayout, KeyboardInEachMode)
{
    open_settings();
    tap("referenceButton");
    // The keyboard opens in letters, which shows in the mode label offering the change to numbers.
    // The steps further down start from that state.
    const std::vector<LayoutRow> rows = {
        {.path = "/keyboard", .x = 0, .y = 0, .w = 945, .h = 600, .visible = 1},
        {.path = "/keyboard/background", .x = 0, .y = 0, .w = 944, .h = 600, .bitmaps = {BitmapId::background_tile}},
        {.path = "/keyboard/textLineShade", .x = 0, .y = 80, .w = 920, .h = 48, .color = "#000000", .alpha = 16},
        {.path = "/keyboard/title", .x = 0, .y = 40, .w = 920, .h = 48, .visible = 1, .color = "#cccccc", .text_id = TextId::label_entry_title},
        {.path = "/keyboard/backspaceIcon", .x = 828, .y = 192, .w = 57, .h = 14, .bitmaps = {BitmapId::backspace}},
        {.path = "/keyboard/enterIcon", .x = 845, .y = 342, .w = 31, .h = 31, .bitmaps = {BitmapId::confirm}},
        {.path = "/keyboard/shiftIcon", .x = 42, .y = 425, .w = 30, .h = 32, .bitmaps = {BitmapId::shift}},
        {.path = "/keyboard/closeIcon", .x = 844, .y = 503, .w = 30, .h = 30, .bitmaps = {BitmapId::refuse}},
        {.path = "/keyboard/modeLabel", .x = 5, .y = 495, .w = 120, .h = 80, .color = "#ffffff", .text_id = TextId::keyboard_to_numbers},
        {.path = "/keyboard/my_keyboard", .x = 0, .y = 0, .w = 944, .h = 600, .visible = 1},
    };
    EXPECT_EQ(differences(rows), "");
    // The caps are checked apart from the rows above, because their shared name gives them no path
    // of their own.
    EXPECT_EQ(keycap_differences(dump_screen()), "");
    // The entered text: the layout's rectangle (5, 85) 920 x 80, widened on
    // both sides alike by the key font's overhang.
    EXPECT_EQ(differences({{.path = "my_keyboard/enteredText", .y = 85, .h = 80, .visible = 1, .color = "#00ffff", .text_id = TextId::keyboard_entered_text}}),
              "");
    // The row above leaves out x and width, since these depend on the font. What holds for any
    // overhang is checked here: the left edge is at 5 or further left, and the centre stays at
    // 465. An overhang of 6, for example, gives x = -1 and width 932, and -1 + 466 = 465.
    for (const DumpedWidget& w : dump_screen()) {
        if (w.name != "enteredText") continue;
        EXPECT_LE(w.x, 5);
        EXPECT_EQ(w.x + w.w / 2, 5 + 920 / 2);
    }

    // A press shows the highlight of the key or area under it until the release.
    struct Press {
        // The point to press, in screen coordinates, and the highlight expected while the press
        // lasts.
        int x, y;
        LayoutRow highlight;
    };
    // One press for each highlight picture: 40, 200 lies in the first cap, 80 wide; 840, 200 in
    // the 120 wide cap at the end of the first row; 440, 520 in the 640 wide cap of the last row.
    // The expected place is that of the cap, not of the finger.
    const Press presses[] = {
        {40, 200, {.path = "my_keyboard/keyHighlight", .x = 0, .y = 160, .w = 80, .h = 80, .visible = 1, .bitmaps = {BitmapId::key_highlight}}},
        {840, 200, {.path = "my_keyboard/keyHighlight", .x = 800, .y = 160, .w = 120, .h = 80, .visible = 1, .bitmaps = {BitmapId::key_highlight_wide}}},
        {440, 520, {.path = "my_keyboard/keyHighlight", .x = 120, .y = 480, .visible = 1, .bitmaps = {BitmapId::space_highlight}}},
    };
    for (const Press& p : presses) {
        // Pressed and held rather than tapped, because the highlight has to be compared before the
        // release. The frame after each change lets the screen take it up before the comparison.
        hal_.press(int16_t(p.x), int16_t(p.y));
        frames(1);
        EXPECT_EQ(differences({p.highlight}), "") << "pressed at " << p.x << ", " << p.y;
        hal_.release();
        frames(1);
        // Also makes sure that the next press starts with no highlight left over from this one.
        EXPECT_EQ(differences({{.path = "my_keyboard/keyHighlight", .visible = 0}}), "");
    }

    // The mode area (0, 480) and the shift area (0, 400), each 120 x 80.
    struct Step {
        // The point to tap and the mode label's text expected afterwards. `mode` is the name
        // printed with a failure and is not compared with anything.
        int x, y;
        int label;
        const char* mode;
    };
    // The steps form a chain from the letters the keyboard opened in. The mode area leads to
    // numbers, the shift area from there to symbols, the mode area back to letters and the shift
    // area to lower case. The label names where the mode area leads next, so it stays the same
    // across a shift: numbers and symbols both offer letters. Reordering the steps would break the
    // expected labels.
    const Step steps[] = {
        {60, 520, TextId::keyboard_to_letters, "numbers"},
        {60, 440, TextId::keyboard_to_letters, "symbols"},
        {60, 520, TextId::keyboard_to_numbers, "letters, upper case"},
        {60, 440, TextId::keyboard_to_numbers, "letters, lower case"},
    };
    for (const Step& s : steps) {
        // Adds the mode's name to failures inside this pass, where the same comparison runs four
        // times.
        SCOPED_TRACE(s.mode);
        tap_at(s.x, s.y);
        EXPECT_EQ(differences({{.path = "/keyboard/modeLabel", .x = 5, .y = 495, .w = 120, .h = 80, .visible = 1, .color = "#ffffff", .text_id = s.label},
                               {.path = "/keyboard", .visible = 1}}),
                  "");
    }

    // The close area hides the keyboard and its title.
    tap_at(860, 520);
    // The point 860, 520 lies in the last cap, which spans 800 to 920 and 480 to 560. The title is
    // compared as well because it carries a visible flag of its own, which was 1 when the keyboard
    // opened.
    EXPECT_EQ(differences({{.path = "/keyboard", .visible = 0}, {.path = "/keyboard/title", .visible = 0}}), "");
}

TEST_F(OverlaysLayout, ReportingFormatChooser)
{
    // Assigned before the settings screen opens, so that the screen and its chooser are built with
    // this format in force.
    settings.reporting_format = 6;
    open_settings();
    tap("resultFormatButton");
    // The panel sits one pixel inside its white frame, which leaves a thin border: 404 + 1 = 405
    // across and 487 - 2 = 485 in width. The radios and labels are appended to these rows below.
    std::vector<LayoutRow> rows = {
        {.path = "/formatChooser", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 1},
        {.path = "/formatChooser/shade", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000", .alpha = 204},
        {.path = "/formatChooser/panelFrame", .x = 404, .y = 54, .w = 487, .h = 524, .color = "#ffffff"},
        {.path = "/formatChooser/panel", .x = 405, .y = 55, .w = 485, .h = 522, .color = "#000000"},
        // A box over the panel's width with the title centred in it, where
        // the English title stands at 509, 61; longer translations stay on
        // one line.
        {.path = "/formatChooser/title", .x = 415, .y = 61, .color = "#ffffff", .text_id = TextId::format_chooser_title},
        {.path = "/formatChooser/list", .x = 425, .y = 100, .w = 451, .h = 466},
        {.path = "/formatChooser/list/closeButton", .x = 391, .y = 407, .w = 60, .h = 60, .bitmaps = {BitmapId::button_square, BitmapId::button_square_pressed, BitmapId::chooser_close, BitmapId::chooser_close}},
    };
    // Both name lists follow the numeric order of the format values, because the loop uses one
    // index for names, places and text ids.
    const char* const radios[10] = {"radioIso4406", "radioNas1638", "radioAs4059eTable2",
                                    "radioAs4059eTable1", "radioIso11218", "radioAs4059fTable2",
                                    "radioAs4059fTable1", "radioGbt14039", "radioGjb420b",
                                    "radioGost17216"};
    const char* const labels[10] = {"labelIso4406", "labelNas1638", "labelAs4059eTable2",
                                    "labelAs4059eTable1", "labelIso11218", "labelAs4059fTable2",
                                    "labelAs4059fTable1", "labelGbt14039", "labelGjb420b",
                                    "labelGost17216"};
    // Places are listed one by one because their spacing is uneven: the first two radios are 43
    // apart, the others 44. Labels sit up to 4 pixels below their radios, as with 323 against 319,
    // so neither column can be computed from the other.
    const int radio_y[10] = {12, 55, 99, 143, 187, 231, 275, 319, 363, 407};
    const int label_y[10] = {12, 56, 100, 144, 188, 231, 276, 323, 364, 408};
    for (int v = 0; v < 10; ++v) {
        rows.push_back({.path = radios[v], .x = 0, .y = radio_y[v], .w = 44, .h = 44, .visible = 1, .bitmaps = {BitmapId::radio_normal, BitmapId::radio_pressed, BitmapId::radio_selected, BitmapId::radio_selected_pressed}});
        // Relies on the ten format text ids being consecutive and in the order of `labels`, so
        // that v = 9 gives the text for labelGost17216. A text id inserted among them would make
        // the later rows fail. The row gives no size for the label.
        rows.push_back({.path = labels[v], .x = 68, .y = label_y[v], .visible = 1, .color = "#ffffff", .text_id = TextId::format_iso_4406 + v});
    }
    EXPECT_EQ(differences(rows), "");
}

TEST_F(OverlaysLayout, TestTypeChooser)
{
    // Has to be set before the screen opens: the last check of this test expects the chooser to
    // come up with this type selected.
    settings.test_type = test_online_continuous;
    open_settings();
    tap("testTypeButton");
    // Here the close button is a child of the chooser itself, so its place is relative to the
    // screen. In the format and language choosers it belongs to the list.
    const std::vector<LayoutRow> rows = {
        {.path = "/testTypeChooser", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 1},
        {.path = "/testTypeChooser/shade", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000", .alpha = 204},
        {.path = "/testTypeChooser/panelFrame", .x = 403, .y = 55, .w = 487, .h = 380, .color = "#ffffff"},
        {.path = "/testTypeChooser/panel", .x = 404, .y = 56, .w = 485, .h = 378, .color = "#000000"},
        {.path = "/testTypeChooser/title", .x = 462, .y = 66, .color = "#ffffff", .text_id = TextId::test_type_chooser_title},
        {.path = "/testTypeChooser/list", .x = 425, .y = 100, .w = 451, .h = 249},
        {.path = "list/radioOnline", .x = 0, .y = 30, .w = 44, .h = 44, .bitmaps = {BitmapId::radio_normal, BitmapId::radio_pressed, BitmapId::radio_selected, BitmapId::radio_selected_pressed}},
        {.path = "list/radioOnlineContinuous", .x = 0, .y = 101, .w = 44, .h = 44, .bitmaps = {BitmapId::radio_normal, BitmapId::radio_pressed, BitmapId::radio_selected, BitmapId::radio_selected_pressed}},
        {.path = "list/radioBottle", .x = 0, .y = 174, .w = 44, .h = 44, .bitmaps = {BitmapId::radio_normal, BitmapId::radio_pressed, BitmapId::radio_selected, BitmapId::radio_selected_pressed}},
        {.path = "list/labelOnline", .x = 68, .y = 37, .color = "#ffffff", .text_id = TextId::test_type_online},
        {.path = "list/labelOnlineContinuous", .x = 68, .y = 109, .color = "#ffffff", .text_id = TextId::test_type_online_continuous},
        {.path = "list/labelBottle", .x = 68, .y = 181, .color = "#ffffff", .text_id = TextId::test_type_bottle},
        {.path = "/testTypeChooser/closeButton", .x = 816, .y = 358, .w = 60, .h = 60, .bitmaps = {BitmapId::button_square, BitmapId::button_square_pressed, BitmapId::chooser_close, BitmapId::chooser_close}},
    };
    EXPECT_EQ(differences(rows), "");
    // It opens on the current test type.
    const auto* radio = dynamic_cast<const kit::RadioButton*>(find("radioOnlineContinuous"));
    // The pointer is null both when no such widget is found and when it is not a radio button.
    // ASSERT ends the test here, so the next line does not read through a null pointer.
    ASSERT_NE(radio, nullptr);
    // The rows list the same four bitmaps for every radio and so cannot show which one is
    // selected; that is read from the widget itself.
    EXPECT_TRUE(radio->getSelected());
}

TEST_F(OverlaysLayout, LanguageChooserOffersFiveLanguages)
{
    open_settings();
    tap("languageButton");
    // These rows cover the chooser's frame and list. The rows for the languages are added from the
    // table below, for hidden entries too.
    std::vector<LayoutRow> rows = {
        {.path = "/languageChooser", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 1},
        {.path = "/languageChooser/shade", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000", .alpha = 204},
        {.path = "/languageChooser/panelFrame", .x = 404, .y = 54, .w = 487, .h = 524, .color = "#ffffff"},
        {.path = "/languageChooser/panel", .x = 405, .y = 55, .w = 485, .h = 522, .color = "#000000"},
        {.path = "/languageChooser/title", .x = 462, .y = 66, .color = "#ffffff", .text_id = TextId::language_chooser_title},
        {.path = "/languageChooser/list", .x = 425, .y = 100, .w = 451, .h = 466},
        {.path = "/languageChooser/list/closeButton", .x = 391, .y = 407, .w = 60, .h = 60, .bitmaps = {BitmapId::button_square, BitmapId::button_square_pressed, BitmapId::chooser_close, BitmapId::chooser_close}},
    };
    struct Language {
        const char* radio;
        const char* label;
        // `y` serves both the radio and its label, which stand level here. `shown` is the expected
        // visible flag, 1 or 0.
        int y, text, shown;
    };
    // Eight languages have widgets, and the first five are offered. The last three must be hidden
    // yet keep their places in the list, so offering one of them means changing its last value to
    // 1 here.
    const Language languages[8] = {
        {"radioEnglish", "labelEnglish", 12, TextId::language_english, 1},
        {"radioItalian", "labelItalian", 55, TextId::language_italian, 1},
        {"radioFrench", "labelFrench", 99, TextId::language_french, 1},
        {"radioGerman", "labelGerman", 143, TextId::language_german, 1},
        {"radioChinese", "labelChinese", 187, TextId::language_chinese, 1},
        {"radioPortuguese", "labelPortuguese", 231, TextId::language_portuguese, 0},
        {"radioSpanish", "labelSpanish", 275, TextId::language_spanish, 0},
        {"radioRussian", "labelRussian", 319, TextId::language_russian, 0},
    };
    for (const Language& l : languages) {
        // The hidden entries are compared in full as well, so a misplaced one is noticed before it
        // is ever shown.
        rows.push_back({.path = l.radio, .x = 15, .y = l.y, .w = 44, .h = 44, .visible = l.shown, .bitmaps = {BitmapId::radio_normal, BitmapId::radio_pressed, BitmapId::radio_selected, BitmapId::radio_selected_pressed}});
        rows.push_back({.path = l.label, .x = 83, .y = l.y, .visible = l.shown, .color = "#ffffff", .text_id = l.text});
    }
    EXPECT_EQ(differences(rows), "");
}

TEST_F(OverlaysLayout, YesNoDialogAsksBeforeTheLogIsErased)
{
    open_settings();
    tap("eraseLogButton");
    // The dialog itself stands at y = 1, and the places of its parts are relative to that. Each
    // label shares its button's centre: 341 + 60 and 371 + 30 are both 401, and 558 + 60 and 588 +
    // 30 are both 618. Moving a button means moving its label by the same amount.
    const std::vector<LayoutRow> rows = {
        {.path = "/yesNoDialog", .x = 0, .y = 1, .w = 1024, .h = 600, .visible = 1},
        {.path = "/yesNoDialog/shade", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000", .alpha = 204},
        {.path = "/yesNoDialog/panelFrame", .x = 221, .y = 94, .w = 580, .h = 420, .color = "#ffffff"},
        {.path = "/yesNoDialog/panel", .x = 222, .y = 95, .w = 578, .h = 418, .color = "#000000"},
        // The erase question in place of the dialog's own text yes_no_question.
        {.path = "/yesNoDialog/message", .x = 236, .y = 114, .w = 559, .visible = 1, .color = "#ffffff", .text_id = TextId::erase_log_question},
        {.path = "/yesNoDialog/secondText", .x = 236, .y = 149, .w = 559, .h = 243, .visible = 0, .color = "#ffffff", .text_id = TextId::bottle_fluid_question},
        {.path = "/yesNoDialog/yesButton", .x = 371, .y = 425, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::confirm, BitmapId::confirm}},
        {.path = "/yesNoDialog/noButton", .x = 588, .y = 425, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::refuse, BitmapId::refuse}},
        // The answers' labels are centred over their buttons (where the
        // English words stand at 377 and 600), in boxes wide enough for
        // every language.
        {.path = "/yesNoDialog/yesLabel", .x = 341, .y = 392, .w = 120, .color = "#ffffff", .text_id = TextId::dialog_yes},
        {.path = "/yesNoDialog/noLabel", .x = 558, .y = 392, .w = 120, .color = "#ffffff", .text_id = TextId::dialog_no},
    };
    EXPECT_EQ(differences(rows), "");
}

TEST_F(OverlaysLayout, AssertionMessageDialogOnTheMainScreen)
{
    app().goto_main_screen();
    // The main screen has to be up before the message is sent, because the message goes to
    // whatever listener the model has at that moment.
    frames(2);
    // Goes through the model's listener, as a message from the model would, rather than calling
    // the dialog or the presenter directly.
    model().listener()->notify_assert_message("hard fault at 0x0800abcd");
    frames(1);
    // The heading ends exactly where the version line starts: 61 + 88 = 149. A taller heading
    // would run into that line.
    const std::vector<LayoutRow> rows = {
        {.path = "/assertDialog", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 1},
        {.path = "/assertDialog/shade", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000", .alpha = 204},
        {.path = "/assertDialog/panelFrame", .x = 49, .y = 50, .w = 800, .h = 480, .color = "#ffffff"},
        {.path = "/assertDialog/panel", .x = 50, .y = 51, .w = 798, .h = 478, .color = "#000000"},
        {.path = "/assertDialog/faultImage", .x = 75, .y = 75, .w = 48, .h = 48, .bitmaps = {BitmapId::fault}},
        // Down to the version line (88 high rather than 72): the second
        // sentence takes two lines.
        {.path = "/assertDialog/heading", .x = 139, .y = 61, .w = 693, .h = 88, .color = "#ffffff", .text_id = TextId::fault_restart_report},
        {.path = "/assertDialog/versionLine", .x = 70, .y = 149, .w = 262, .h = 29, .color = "#ffffff", .text_id = TextId::fault_firmware_version},
        {.path = "/assertDialog/detail", .x = 70, .y = 182, .w = 765, .h = 281, .color = "#ffffff", .alpha = 169, .text_id = TextId::fault_detail},
        {.path = "/assertDialog/confirmButton", .x = 741, .y = 458, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::confirm, BitmapId::confirm}},
    };
    EXPECT_EQ(differences(rows), "");
}

TEST_F(OverlaysLayout, InformationDialogOnTheMainScreen)
{
    // A bottle test shows its notice once when the main screen opens.
    settings.test_type = test_bottle;
    // Set, like the test type, before the main screen opens, since the notice comes up as part of
    // that opening and no tap follows here.
    settings.ui_flags = 0;
    app().goto_main_screen();
    frames(2);
    // The two notes share one rectangle, so they would be drawn over each other if both were
    // visible. Their rows leave the visible flag open, and the count below covers it.
    const std::vector<LayoutRow> rows = {
        {.path = "/infoDialog", .x = 0, .y = 0, .w = 1024, .h = 600, .visible = 1},
        {.path = "/infoDialog/shade", .x = 0, .y = 0, .w = 1024, .h = 600, .color = "#000000", .alpha = 204},
        {.path = "/infoDialog/panelFrame", .x = 221, .y = 94, .w = 580, .h = 420, .color = "#ffffff"},
        {.path = "/infoDialog/panel", .x = 222, .y = 95, .w = 578, .h = 418, .color = "#000000"},
        {.path = "/infoDialog/infoImage", .x = 241, .y = 101, .w = 48, .h = 48, .bitmaps = {BitmapId::info}},
        {.path = "/infoDialog/flushNote", .x = 241, .y = 168, .w = 548, .h = 278, .color = "#ffffff"},
        {.path = "/infoDialog/bottleNote", .x = 241, .y = 168, .w = 548, .h = 278, .color = "#ffffff", .text_id = TextId::bottle_flush_notice},
        {.path = "/infoDialog/confirmButton", .x = 729, .y = 446, .w = 60, .h = 60, .bitmaps = {BitmapId::icon_button, BitmapId::icon_button, BitmapId::confirm, BitmapId::confirm}},
    };
    EXPECT_EQ(differences(rows), "");
    // Exactly one of the two notes shows.
    const std::vector<DumpedWidget> dump = dump_screen();
    int notes = 0;
    // The comparison yields 0 or 1 for each widget, so the sum is the number of visible notes. It
    // does not tell which of the two is showing.
    for (const DumpedWidget& w : dump) notes += (w.name == "flushNote" || w.name == "bottleNote") && w.visible;
    EXPECT_EQ(notes, 1);
}

// The counterpart of the erase test: nothing is tapped, so the dialog is still hidden and its
// message has the text it was built with. In the erase test the same message widget carries
// erase_log_question instead.
TEST_F(OverlaysLayout, TheYesNoDialogStartsWithItsOwnQuestion)
{
    open_settings();
    EXPECT_EQ(differences({{.path = "/yesNoDialog", .visible = 0},
                           {.path = "/yesNoDialog/message", .text_id = TextId::yes_no_question},
                           {.path = "/yesNoDialog/secondText", .visible = 0}}),
              "");
}

}  // namespace
