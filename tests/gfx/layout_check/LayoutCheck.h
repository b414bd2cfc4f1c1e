#pragma once
// Compares the widget tree of a screen, read from its tree dump (JSON lines),
// with a table of the widgets its layout places. Each row names a widget and
// the fields to check; a field left at its default is not checked. A
// difference comes back as one message naming the widget and the field.
#include <climits>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/Types.h"

namespace layout_check {

// A field of a row that is not checked.
constexpr int ANY = INT_MIN;
// text_id of a widget that shows no text from the database.
constexpr int NO_TEXT = -1;

// One drawable of a dump. x and y are relative to the parent, as the layout
// tables give them; abs_x and abs_y are on the display.
struct DumpedWidget {
    std::string name;
    std::string kind;
    int depth = 0;
    int parent = -1;  // index in the dump, -1 for the root
    int x = 0, y = 0, abs_x = 0, abs_y = 0, w = 0, h = 0;
    bool visible = true;
    bool touchable = false;
    int alpha = 255;
    std::string color;  // "#rrggbb", empty when the drawable has none
    int text_id = NO_TEXT;
    std::string bitmaps;  // ids joined by commas, empty when none
    std::string text;
};

// Reads a tree dump. Throws std::runtime_error naming the line on a line that
// is not one flat JSON object, or on depths that do not nest.
std::vector<DumpedWidget> parse_tree_dump(const std::string& json_lines);

// The bitmaps a row expects, as the dump writes them ("17,18"): a list of
// ids, "" for none; a row that gives none does not check them.
struct ExpectedBitmaps {
    bool checked = false;
    std::string joined;
    ExpectedBitmaps() = default;
    ExpectedBitmaps(const char* ids) : checked(ids != nullptr), joined(ids ? ids : "") {}
    ExpectedBitmaps(std::initializer_list<kit::BitmapId> ids) : checked(true)
    {
        for (kit::BitmapId id : ids) joined += (joined.empty() ? "" : ",") + std::to_string(id);
    }
};

// One widget of a layout table.
//   path     "name", or "ancestor/…/name" where each ancestor is named
//            somewhere above the widget, in that order (nearest last); the
//            path must match exactly one drawable of the dump;
//            "/a/b/name": the exact chain from the screen's root down.
//   visible  1 shown, 0 hidden, ANY not checked.
//   color    "#rrggbb" as the dump writes it, nullptr not checked.
//   bitmaps  {BitmapId::button_wide, BitmapId::button_wide_pressed}, "" none, not checked when not given.
struct LayoutRow {
    const char* path = "";
    int x = ANY, y = ANY, w = ANY, h = ANY;
    int visible = ANY;
    const char* color = nullptr;
    int alpha = ANY;
    int text_id = ANY;
    ExpectedBitmaps bitmaps{};
    const char* kind = nullptr;
};

// Every difference between the dump and the rows, one message each:
// "startButton.text_id: expected 125, got 126", "graph: not in the tree",
// "background: 3 widgets match".
std::vector<std::string> compare_layout(const std::vector<DumpedWidget>& dump, const std::vector<LayoutRow>& rows);

}  // namespace layout_check
