/*
 * Finds a widget in the tree of drawables by its name, optionally narrowed by ancestor names and
 * an index, and reads its text, text id or colour. The lookups share one recursive walk that
 * carries the chain of ancestors along and skips hidden subtrees. Only the lookup with an error
 * text goes over the tree again after a miss, to suggest similar names. A reference must hold at
 * least one name, since the walk takes its last one unchecked.
 */
#include "kit/WidgetQuery.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "kit/Container.h"
#include "kit/Unicode.h"
#include "kit/WidgetInfo.h"

namespace kit {

namespace {

// Sizes the ancestor arrays of Walk; visit skips a drawable at this depth or deeper together with
// its children.
constexpr int MAX_DEPTH = 64;

bool sameName(const char* name, const std::string& wanted)
{
    return name && name[0] == wanted[0] && std::strcmp(name, wanted.c_str()) == 0;
}

// The walk over the shown drawables in drawing order, with the chain of
// ancestors of each (no allocation).
struct Walk {
    const WidgetRef& ref;
    const Drawable* ancestors[MAX_DEPTH];
    int ancestorX[MAX_DEPTH];
    int ancestorY[MAX_DEPTH];
    int seen = 0;  // matches so far
    FoundWidget found;

    explicit Walk(const WidgetRef& r) : ref(r) {}

    // Whether the ancestors (nearest last, `depth` of them) hold the
    // reference's earlier names in order.
    bool ancestorsMatch(int depth) const
    {
        // Starts at the last name but one, as visit has checked the last. Unnamed or other
        // ancestors in between are passed over: the path a, c matches a widget c inside b inside
        // a. A single name gives -1 and matches at once.
        int want = int(ref.path.size()) - 2;
        for (int i = depth - 1; i >= 0 && want >= 0; --i) {
            if (sameName(ancestors[i]->getName(), ref.path[size_t(want)])) --want;
        }
        return want < 0;
    }

    // The drawable's area clipped to its ancestors (computed for a match only).
    Rect clippedArea(const Drawable& d, int depth, int x, int y) const
    {
        Rect area(x, y, d.getWidth(), d.getHeight());
        for (int i = 0; i < depth; ++i) {
            // The result may become empty; a widget scrolled out of view still counts as a match.
            area &= Rect(ancestorX[i], ancestorY[i], ancestors[i]->getWidth(), ancestors[i]->getHeight());
        }
        return area;
    }

    // False once the walk can stop (the indexed match is found).
    bool visit(const Drawable& d, int depth, int x, int y)
    {
        if (!d.isVisible() || depth >= MAX_DEPTH) return true;
        if (sameName(d.getName(), ref.path.back()) && ancestorsMatch(depth)) {
            ++seen;
            // Without an index each later match replaces the earlier one, so the one drawn last
            // wins. With index 2 the walk ends at the second.
            found.widget = &d;
            found.area = clippedArea(d, depth, x, y);
            if (ref.index > 0 && seen == ref.index) return false;
        }
        // Siblings overwrite the same entry, so the arrays hold just the chain down to the current
        // drawable.
        ancestors[depth] = &d;
        ancestorX[depth] = x;
        ancestorY[depth] = y;
        for (const Drawable* child = d.firstChildForWalk(); child; child = child->getNextSibling()) {
            if (!visit(*child, depth + 1, x + child->getX(), y + child->getY())) return false;
        }
        return true;
    }
};

bool runWalk(const Drawable& root, Walk& walk)
{
    const Rect abs = root.getAbsoluteRect();
    walk.visit(root, 0, abs.x, abs.y);
    // An index beyond the number of matches fails, though found then holds an earlier match.
    if (walk.ref.index > 0) return walk.seen >= walk.ref.index;
    return walk.seen > 0;
}

// Fewest insertions, deletions and replacements that turn a into b, computed in a single row.
// diagonal keeps the value from the previous row that row[j - 1] has already overwritten. "ok"
// against "on" goes from 0 1 2 over 1 0 1 to 2 1 1, so the distance is 1.
int editDistance(const std::string& a, const std::string& b)
{
    std::vector<int> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = int(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = int(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

void collectShownNames(const Drawable& d, std::vector<std::string>& names)
{
    if (!d.isVisible()) return;
    if (d.getName() && *d.getName() && std::find(names.begin(), names.end(), d.getName()) == names.end()) {
        names.emplace_back(d.getName());
    }
    for (const Drawable* child = d.firstChildForWalk(); child; child = child->getNextSibling()) {
        collectShownNames(*child, names);
    }
}

}  // namespace

bool findShown(const Drawable& root, const WidgetRef& ref, FoundWidget& found, std::string& error)
{
    Walk walk(ref);
    if (runWalk(root, walk)) {
        found = walk.found;
        return true;
    }
    // The name exists but the index is too high, so the count helps more than similar names.
    if (ref.index > 0 && walk.seen > 0) {
        error = "@" + ref.text + ": only " + std::to_string(walk.seen) + " shown";
        return false;
    }
    std::vector<std::string> names;
    collectShownNames(root, names);
    const std::string& wanted = ref.path.back();
    // The stable sort leaves equally near names in drawing order.
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return editDistance(a, wanted) < editDistance(b, wanted);
    });
    error = "@" + ref.text + " is not shown";
    if (!names.empty()) {
        error += " (nearest shown:";
        for (size_t i = 0; i < names.size() && i < 5; ++i) error += (i ? ", @" : " @") + names[i];
        error += ")";
    }
    return false;
}

bool findShown(const Drawable& root, const WidgetRef& ref, FoundWidget& found)
{
    Walk walk(ref);
    if (!runWalk(root, walk)) return false;
    found = walk.found;
    return true;
}

bool isShown(const Drawable& root, const WidgetRef& ref)
{
    Walk walk(ref);
    return runWalk(root, walk);
}

bool widgetText(const Drawable& widget, std::string& text)
{
    auto info = std::make_unique<WidgetInfo>();
    widget.describe(*info);
    if (!info->hasText) return false;
    // Room for three UTF-8 bytes for each unit of text and one byte more; the string is then cut
    // to the length that toUtf8 returns.
    text.assign(WidgetInfo::MAX_TEXT * 3 + 1, '\0');
    text.resize(unicode::toUtf8(text.data(), text.size(), info->text));
    return true;
}

bool widgetTextId(const Drawable& widget, long& id)
{
    auto info = std::make_unique<WidgetInfo>();
    widget.describe(*info);
    // When the widget has no text id, id is left untouched.
    if (!info->hasTextId) return false;
    id = long(info->textId);
    return true;
}

bool widgetColour(const Drawable& widget, Color& colour)
{
    auto info = std::make_unique<WidgetInfo>();
    widget.describe(*info);
    if (!info->hasColor) return false;
    colour = info->color;
    return true;
}

}  // namespace kit
