/*
 * Turns the text table and the gallery's sightings into what translators receive. language_file
 * and index_page both walk the table row by row, ask boxes_of for the distinct boxes of a text and
 * picture_sighting whether it has a picture, and then write XLIFF units or HTML rows.
 * context_picture works apart from them, on one screenshot and one sighting. Nothing is saved
 * here: notes and page point to context_picture_name, so the caller must store each picture under
 * that name. A null font_of, or a null font from it, is accepted and makes every box count as one
 * line.
 */
#include "KitExport.h"

#include <algorithm>
#include <set>

#include "Languages.h"
#include "kit/TextLayout.h"

namespace translation_kit {

namespace {

// Marks a filled-in value inside a wording. It is a control character and would be invisible on
// the page, hence the visible mark in html_wording.
constexpr char16_t kWildcard = 0x0002;

// "box 178 px wide, 1 line" per state, each once.
struct BoxSeen {
    std::string state;
    int width;
    int lines;
    // Compares all three fields, so that the set in boxes_of takes two boxes as the same only when
    // state, width and lines all match.
    bool operator<(const BoxSeen& o) const
    {
        return std::tie(state, width, lines) < std::tie(o.state, o.width, o.lines);
    }
};

// The set only answers whether a box was met before; the vector keeps the order of the sightings.
// Two sightings of 178 px and 1 line in one state give one entry, a third of 120 px gives a
// second. An unknown id gives an empty list.
std::vector<BoxSeen> boxes_of(const Sightings& sightings, int id, int language, const kit::FontData* font)
{
    std::set<BoxSeen> seen;
    std::vector<BoxSeen> out;
    const auto found = sightings.find(id);
    if (found == sightings.end()) return out;
    for (const Sighting& s : found->second) {
        if (s.language != language) continue;
        // The width comes from the box but the line count from the height of the text area.
        // Without a font there is nothing to measure by, so one line is assumed.
        const int lines = font ? kit::linesInHeight(*font, s.area.height) : 1;
        const BoxSeen b{s.state, s.box.width, lines};
        if (seen.insert(b).second) out.push_back(b);
    }
    return out;
}

// Works byte by byte, which leaves UTF-8 intact because the bytes of its multi-byte characters are
// all 0x80 or above. The quote is escaped too, since index_page puts the result inside an
// attribute.
std::string html(const std::string& s)
{
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// A wording as the page shows it: wildcards as <>, line feeds as breaks.
std::string html_wording(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) {
        // This is finished markup and must not pass through html, which would show its tags as
        // text.
        if (c == kWildcard) out += "<span class=\"wc\">&lt;&gt;</span>";
        else if (c == u'\n') out += "<br>";
        else out += html(textgen::to_utf8(std::u16string(1, c)));
    }
    return out;
}

const char* align_word(textgen::Align a) { return textgen::align_name(a); }

}  // namespace

std::string context_picture_name(int id) { return "context/" + std::to_string(id) + ".png"; }

const Sighting* picture_sighting(const Sightings& sightings, int id)
{
    // The pointer returned leads into `sightings` and holds only while that map is left unchanged.
    // The empty check below also guards the call of front().
    const auto found = sightings.find(id);
    if (found == sightings.end() || found->second.empty()) return nullptr;
    for (const Sighting& s : found->second) {
        if (s.language == 0) return &s;
    }
    return &found->second.front();
}

// `language` indexes kLanguages and each row's words without a check, so the caller must keep it
// in range. Every row gets a unit, also a text the gallery does not show.
XliffFile language_file(const textgen::TextTable& table, int language, const Sightings& sightings, FontOf font_of)
{
    XliffFile f;
    f.target_language = kLanguages[language].tag;
    f.header_note = "The QRT9's texts in " + std::string(kLanguages[language].name) +
                    ". Keep every placeholder: {1} and {2} are filled with values on the instrument, and the line "
                    "breaks are the texts' own. Each unit's note gives its font and the boxes it must fit "
                    "(maxwidth is the narrowest, in pixels); context/<id>.png shows it on the screen.";
    for (const textgen::TextRow& row : table.rows) {
        XliffUnit u;
        u.id = std::to_string(row.id);
        u.resname = row.name;
        u.source = row.words[0];
        u.target = row.words[language];
        u.has_target = true;
        // Equality with the English wording is the only sign of an untranslated text, so a word
        // that is the same in both languages is handed out as needs-translation too.
        u.state = row.words[language] == row.words[0] ? "needs-translation" : "translated";
        const kit::FontData* font = font_of ? font_of(row.font) : nullptr;
        std::string note = "Font " + std::to_string(row.font);
        if (font) note += " (lines of " + std::to_string(font->lineHeight) + " px)";
        note += ", aligned " + std::string(align_word(row.align)) + ".";
        const std::vector<BoxSeen> boxes = boxes_of(sightings, row.id, language, font);
        if (boxes.empty()) {
            note += " Not shown in the screenshot gallery.";
        } else {
            std::string states;
            note += " Boxes:";
            for (size_t i = 0; i < boxes.size(); ++i) {
                note += std::string(i ? ";" : "") + " " + std::to_string(boxes[i].width) + " px wide, " +
                        std::to_string(boxes[i].lines) + (boxes[i].lines == 1 ? " line" : " lines") + " (" +
                        boxes[i].state + ")";
                if (states.find(boxes[i].state) == std::string::npos)
                    states += (states.empty() ? "" : ", ") + boxes[i].state;
                // A max_width of 0 counts as not set yet: the first box sets it and later ones can
                // only lower it. Boxes of 178, 120 and 200 px leave 120.
                u.max_width = u.max_width ? std::min(u.max_width, boxes[i].width) : boxes[i].width;
            }
            note += ". Shown in: " + states + ".";
        }
        // Looks at sightings in any language, so a text can have a picture even when its note
        // lists no box for this language.
        if (picture_sighting(sightings, row.id)) note += " Picture: " + context_picture_name(row.id) + ".";
        u.note = note;
        f.units.push_back(std::move(u));
    }
    return f;
}

kit::Picture context_picture(const kit::Picture& shot, const Sighting& s)
{
    // The box with room around it: at least 480 x 200, within the picture.
    const int margin = 48;
    int x0 = s.box.x - margin, x1 = s.box.x + s.box.width + margin;
    int y0 = s.box.y - margin, y1 = s.box.y + s.box.height + margin;
    // Grows the range evenly, then moves it inside the picture. A box at x 100, 50 px wide, starts
    // as 52 to 198; it lacks 334 of 480, becomes -115 to 365 and is shifted to 0 to 480. In a
    // picture only 320 px wide the second shift gives -160 to 320, and the clamp cuts that to 0 to
    // 320.
    auto widen = [](int& a, int& b, int least, int limit) {
        if (b - a < least) {
            const int grow = least - (b - a);
            a -= grow / 2;
            b += grow - grow / 2;
        }
        // Shifted into the picture, then cut to it.
        if (a < 0) {
            b -= a;
            a = 0;
        }
        if (b > limit) {
            a -= b - limit;
            b = limit;
        }
        a = std::clamp(a, 0, limit);
        b = std::clamp(b, a, limit);
    };
    widen(x0, x1, 480, shot.width);
    widen(y0, y1, 200, shot.height);
    kit::Picture out;
    out.width = std::max(0, x1 - x0);
    out.height = std::max(0, y1 - y0);
    // Both ranges now lie within the shot, so the copy below stays inside its pixels as long as
    // argb holds width times height of them.
    out.argb.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            out.argb[size_t(y) * size_t(out.width) + size_t(x)] =
                shot.argb[size_t(y + y0) * size_t(shot.width) + size_t(x + x0)];
        }
    }
    // The box outlined in red, two pixels just outside it.
    const uint32_t red = 0xFFFF2020u;
    // The far edges add 1 because the box's last pixel is at x + width - 1. With x0 at 0, a box at
    // 100 of width 50 gets columns 98 and 99 on the left, 150 and 151 on the right.
    const int bx0 = s.box.x - x0 - 2, by0 = s.box.y - y0 - 2;
    const int bx1 = s.box.x + s.box.width - x0 + 1, by1 = s.box.y + s.box.height - y0 + 1;
    // Where the box touches the edge of the picture, part of the outline falls outside it and is
    // dropped here.
    auto plot = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < out.width && y < out.height)
            out.argb[size_t(y) * size_t(out.width) + size_t(x)] = red;
    };
    for (int t = 0; t < 2; ++t) {
        for (int x = bx0; x <= bx1; ++x) plot(x, by0 + t), plot(x, by1 - t);
        for (int y = by0; y <= by1; ++y) plot(bx0 + t, y), plot(bx1 - t, y);
    }
    return out;
}

std::string index_page(const textgen::TextTable& table, const Sightings& sightings, FontOf font_of)
{
    // The rows are built before the page around them, because the number of pictures is printed
    // above the table.
    std::string rows;
    int pictures = 0;
    for (const textgen::TextRow& row : table.rows) {
        std::string search = std::to_string(row.id) + " " + row.name;
        std::string cells;
        for (int l = 0; l < kLanguageCount; ++l) {
            search += " " + textgen::to_utf8(row.words[l]);
            cells += "<td lang=\"" + std::string(kLanguages[l].tag) + "\">" + html_wording(row.words[l]) + "</td>";
        }
        const kit::FontData* font = font_of ? font_of(row.font) : nullptr;
        std::string boxes, states;
        // Takes the English sightings only, as the page's introduction says. A text seen only in
        // another language gets a dash here and can still have a picture.
        for (const BoxSeen& b : boxes_of(sightings, row.id, 0, font)) {
            boxes += std::to_string(b.width) + " px &times; " + std::to_string(b.lines) + "<br>";
            if (states.find(">" + b.state + "<") == std::string::npos)
                states += "<a href=\"../screenshots/index.html#" + b.state + "\">" + b.state + "</a><br>";
        }
        std::string picture = "&ndash;";
        if (picture_sighting(sightings, row.id)) {
            const std::string name = context_picture_name(row.id);
            picture = "<a href=\"" + name + "\"><img src=\"" + name + "\" loading=\"lazy\" alt=\"text " +
                      std::to_string(row.id) + "\"></a>";
            ++pictures;
        }
        std::string lowered;
        // Lowers ASCII letters only and passes all other bytes through. The page's script lowers
        // the stored text again, which covers accented and Cyrillic letters.
        for (char c : search) lowered += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        // The search text and the name are raw and are escaped here; cells, boxes, states and
        // picture are already markup.
        rows += "<tr data-search=\"" + html(lowered) + "\"><td>" + std::to_string(row.id) + "</td><td><code>" +
                html(row.name) + "</code><br><small>font " + std::to_string(row.font) + ", " + align_word(row.align) +
                "</small></td>" + cells + "<td>" + (boxes.empty() ? "&ndash;" : boxes) + "</td><td>" +
                (states.empty() ? "&ndash;" : states) + "</td><td>" + picture + "</td></tr>\n";
    }
    std::string heads;
    for (int l = 0; l < kLanguageCount; ++l) heads += "<th>" + std::string(kLanguages[l].code) + "</th>";
    return R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>QRT9: the translators' kit</title>
<style>
body { font-family: sans-serif; background: #222; color: #eee; }
table { border-collapse: collapse; }
td, th { border: 1px solid #555; padding: 2px 6px; text-align: left; vertical-align: top; }
img { max-width: 240px; display: block; }
.wc { color: #fc6; }
small { color: #999; }
a { color: #9cf; }
input { font-size: 120%; width: 30em; }
</style>
</head>
<body>
<h1>QRT9: the translators' kit</h1>
<p>Every text of the instrument in its eight languages, with the boxes it is shown in (width in pixels
&times; lines, in English), the gallery states that show it and its context picture ()" +
           std::to_string(pictures) + R"( texts have one). The XLIFF files <code>qrt9-LANG.xlf</code> and the
zip files beside this page hold the same for each language.</p>
<p><input id="search" type="search" placeholder="Search by id, name or wording" autofocus> <span id="count"></span></p>
<table id="texts">
<tr><th>id</th><th>name</th>)" +
           heads + R"(<th>boxes</th><th>shown in</th><th>picture</th></tr>
)" + rows + R"(</table>
<script>
const input = document.getElementById('search');
const rows = Array.from(document.querySelectorAll('#texts tr[data-search]'));
function filter() {
  const q = input.value.trim().toLowerCase();
  let shown = 0;
  for (const r of rows) {
    const hit = q === '' || r.dataset.search.toLowerCase().includes(q) || r.cells[0].textContent === q;
    r.style.display = hit ? '' : 'none';
    if (hit) shown++;
  }
  document.getElementById('count').textContent = shown + ' of ' + rows.length + ' texts';
}
input.addEventListener('input', filter);
filter();
</script>
</body>
</html>
)";
}

}  // namespace translation_kit
