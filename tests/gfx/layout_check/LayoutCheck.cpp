/*
 * Turns a tree dump into a list of widgets and compares it with the rows of a layout table. A
 * small reader takes each line apart; the depths then link a widget to its parent and give its
 * relative position. The comparison looks up the one widget a row's path names and collects a
 * message for each checked field that differs. A malformed dump throws, while layout differences
 * are returned as text, so one run reports them together.
 */
#include "LayoutCheck.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace layout_check {

namespace {

// A reader of one flat JSON object: string, number, true/false/null and
// arrays of numbers as values, which is all a tree dump line holds.
class LineReader {
public:
    // Keeps a reference to the text, not a copy, so the string must outlive the reader.
    LineReader(const std::string& s, int line) : s_(s), line_(line) {}

    void expect(char c)
    {
        skipSpace();
        if (pos_ >= s_.size() || s_[pos_] != c) fail(std::string("expected '") + c + "'");
        ++pos_;
    }
    // Skips blanks but leaves the character itself unread; a caller that acts on it must consume
    // it.
    bool peek(char c)
    {
        skipSpace();
        return pos_ < s_.size() && s_[pos_] == c;
    }
    // Reads a quoted string. Blanks inside the quotes are kept, since skipping happens just before
    // the opening quote.
    std::string string()
    {
        expect('"');
        std::string out;
        while (pos_ < s_.size() && s_[pos_] != '"') {
            char c = s_[pos_++];
            if (c == '\\') {
                if (pos_ >= s_.size()) fail("unfinished escape");
                // The escaped character is consumed here, so an escaped quote doesn't end the
                // string in the loop condition.
                const char e = s_[pos_++];
                if (e == 'n') {
                    out += '\n';
                } else if (e == 'u') {
                    if (pos_ + 4 > s_.size()) fail("short \\u escape");
                    out += char(std::strtol(s_.substr(pos_, 4).c_str(), nullptr, 16));
                    pos_ += 4;
                } else {
                    out += e;
                }
            } else {
                out += c;
            }
        }
        // Reached at the closing quote or at the end of the line; in the second case this throws
        // for the unfinished string.
        expect('"');
        return out;
    }
    // A value as text: strings unquoted, arrays as their items joined by
    // commas. `kind` tells which: 's'tring, 'a'rray, 'n'ull or 'w'ord
    // (number, true, false).
    std::string value(char& kind)
    {
        skipSpace();
        kind = 's';
        if (peek('"')) return string();
        if (peek('[')) {
            ++pos_;
            kind = 'a';
            std::string out;
            bool first = true;
            // "[17, 18]" becomes "17,18" and "[]" becomes an empty string. An array without its
            // bracket can't loop forever: at the end of the line, expect or the nested value call
            // throws.
            while (!peek(']')) {
                if (!first) expect(',');
                char item = 0;
                out += (first ? "" : ",") + value(item);
                first = false;
            }
            ++pos_;
            return out;
        }
        const size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '}' && s_[pos_] != ']' && s_[pos_] != ' ') ++pos_;
        // Nothing was read, as in "x":, where the comma follows at once.
        if (start == pos_) fail("missing value");
        const std::string word = s_.substr(start, pos_ - start);
        kind = word == "null" ? 'n' : 'w';
        return word;
    }
    bool atEnd()
    {
        skipSpace();
        return pos_ >= s_.size();
    }
    // Being noreturn, it can end a path of a function that has to return a value.
    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error("tree dump line " + std::to_string(line_) + ": " + what);
    }

private:
    void skipSpace()
    {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\r')) ++pos_;
    }
    const std::string& s_;
    int line_;
    size_t pos_ = 0;
};

// Accepts whole decimal numbers. A quoted "12" is refused by its kind, and "true" or "12.5"
// because strtol stops before the end of the word.
int toInt(const std::string& v, char kind, const LineReader& r, const std::string& key)
{
    if (kind != 'w') r.fail("\"" + key + "\" is not a number");
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || *end != '\0') r.fail("\"" + key + "\" is not a number");
    return int(n);
}

// Keys may come in any order. A missing key leaves the field's default, an unknown one is read and
// dropped, and a repeated one overwrites the earlier value.
DumpedWidget parseLine(const std::string& s, int line)
{
    LineReader r(s, line);
    DumpedWidget w;
    r.expect('{');
    bool first = true;
    while (!r.peek('}')) {
        if (!first) r.expect(',');
        first = false;
        const std::string key = r.string();
        r.expect(':');
        char kind = 0;
        const std::string v = r.value(kind);
        if (key == "name") w.name = v;
        else if (key == "kind") w.kind = v;
        else if (key == "depth") w.depth = toInt(v, kind, r, key);
        else if (key == "x") w.abs_x = toInt(v, kind, r, key);
        else if (key == "y") w.abs_y = toInt(v, kind, r, key);
        else if (key == "w") w.w = toInt(v, kind, r, key);
        else if (key == "h") w.h = toInt(v, kind, r, key);
        else if (key == "visible") w.visible = v == "true";
        else if (key == "touchable") w.touchable = v == "true";
        else if (key == "alpha") w.alpha = toInt(v, kind, r, key);
        else if (key == "color") w.color = v;
        else if (key == "text_id") w.text_id = kind == 'n' ? NO_TEXT : toInt(v, kind, r, key);
        else if (key == "bitmaps") w.bitmaps = v;
        else if (key == "text") w.text = v;
    }
    r.expect('}');
    // A second object on the same line would otherwise be ignored silently.
    if (!r.atEnd()) r.fail("text after the object");
    return w;
}

// Does the widget at `index` match the path: its name is the last part, and
// the other parts name its ancestors in order, nearest last?
bool matches(const std::vector<DumpedWidget>& dump, int index, const std::vector<std::string>& parts, bool exact)
{
    if (dump[index].name != parts.back()) return false;
    if (exact) {
        // Climbs one parent per path part without gaps. For "/a/b/name" the parent must be b and
        // its parent a; the climb then stands above a.
        int a = dump[index].parent;
        for (int want = int(parts.size()) - 2; want >= 0; --want, a = dump[a].parent) {
            if (a < 0 || dump[a].name != parts[want]) return false;
        }
        // What is left must be the root, so the root's own name is not part of an exact path and
        // the root can't be matched by one.
        return a >= 0 && dump[a].parent < 0;
    }
    // Gaps are allowed here: an ancestor that doesn't fit is passed over. Taking the nearest fit
    // leaves the most ancestors for the remaining parts. A single name starts with want at -1 and
    // matches at once.
    int want = int(parts.size()) - 2;
    for (int a = dump[index].parent; a >= 0 && want >= 0; a = dump[a].parent) {
        if (dump[a].name == parts[want]) --want;
    }
    return want < 0;
}

std::vector<std::string> splitPath(const char* path)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/')) parts.push_back(part);
    // getline yields nothing for an empty path, and matches calls back() on the parts, so there
    // must be at least one.
    if (parts.empty()) parts.emplace_back();
    return parts;
}

// Both values share one type, so callers turn C strings into std::string first; that also compares
// contents instead of pointers.
template <typename T>
void field(std::vector<std::string>& out, const char* path, const char* name, const T& expected, const T& got)
{
    if (expected == got) return;
    std::ostringstream m;
    m << std::boolalpha;
    m << path << '.' << name << ": expected " << expected << ", got " << got;
    out.push_back(m.str());
}

}  // namespace

std::vector<DumpedWidget> parse_tree_dump(const std::string& json_lines)
{
    std::vector<DumpedWidget> out;
    std::vector<int> open;  // index of the last drawable at each depth
    std::istringstream in(json_lines);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so messages give the true line in the text.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        DumpedWidget w = parseLine(line, number);
        // The first widget has depth 0 and no later one may, which gives a single root. A depth
        // may rise by at most one: with two levels open, 2 is accepted and 3 throws.
        if (w.depth < 0 || w.depth > int(open.size()) || (out.empty() && w.depth != 0) || (!out.empty() && w.depth == 0)) {
            throw std::runtime_error("tree dump line " + std::to_string(number) + ": depth " +
                                     std::to_string(w.depth) + " does not nest");
        }
        // Closes the previous sibling and everything below it, leaving the parent last. Depths 0,
        // 1, 2, 1 keep just index 0 for the fourth widget, whose parent is thus the root.
        open.resize(w.depth);
        w.parent = w.depth == 0 ? -1 : open.back();
        // Valid only until the push_back below, which may move the vector's storage; the lasting
        // link is the index in parent.
        const DumpedWidget* p = w.parent >= 0 ? &out[w.parent] : nullptr;
        w.x = p ? w.abs_x - p->abs_x : w.abs_x;
        w.y = p ? w.abs_y - p->abs_y : w.abs_y;
        // Must come before the widget is added, while the size is still its future index.
        open.push_back(int(out.size()));
        out.push_back(std::move(w));
    }
    return out;
}

std::vector<std::string> compare_layout(const std::vector<DumpedWidget>& dump, const std::vector<LayoutRow>& rows)
{
    std::vector<std::string> out;
    for (const LayoutRow& row : rows) {
        const bool exact = row.path[0] == '/';
        const std::vector<std::string> parts = splitPath(row.path + (exact ? 1 : 0));
        int found = -1, count = 0;
        // Goes on after a hit, because a path that fits several widgets has to be reported, not
        // settled by the first.
        for (int i = 0; i < int(dump.size()); ++i) {
            if (matches(dump, i, parts, exact)) {
                found = i;
                ++count;
            }
        }
        // A row without a single clear widget gives this one message and no field messages.
        if (count == 0) {
            out.push_back(std::string(row.path) + ": not in the tree");
            continue;
        }
        if (count > 1) {
            out.push_back(std::string(row.path) + ": " + std::to_string(count) + " widgets match");
            continue;
        }
        const DumpedWidget& w = dump[found];
        if (row.kind) field(out, row.path, "kind", std::string(row.kind), w.kind);
        if (row.x != ANY) field(out, row.path, "x", row.x, w.x);
        if (row.y != ANY) field(out, row.path, "y", row.y, w.y);
        if (row.w != ANY) field(out, row.path, "w", row.w, w.w);
        if (row.h != ANY) field(out, row.path, "h", row.h, w.h);
        // Converted to bool to match the widget's field, so the message reads true or false, not 1
        // or 0.
        if (row.visible != ANY) field(out, row.path, "visible", row.visible != 0, w.visible);
        if (row.color) field(out, row.path, "color", std::string(row.color), w.color);
        if (row.alpha != ANY) field(out, row.path, "alpha", row.alpha, w.alpha);
        // ANY differs from NO_TEXT, so a row can demand that a widget has no text.
        if (row.text_id != ANY) field(out, row.path, "text_id", row.text_id, w.text_id);
        if (row.bitmaps.checked) field(out, row.path, "bitmaps", row.bitmaps.joined, w.bitmaps);
    }
    return out;
}

}  // namespace layout_check
