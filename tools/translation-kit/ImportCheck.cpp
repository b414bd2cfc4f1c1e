/*
 * Checks a translated XLIFF file against the text table and returns either accepted wordings or
 * the problems found. check_import first settles the file's languages, then takes each unit
 * through a chain of tests in which the first failure ends that unit, and finally runs the table's
 * own rules over a copy with the new wordings. Changed wordings are also measured in the boxes
 * where the text was seen, with wildcard values recovered from what was shown there. describe
 * turns one problem into a line for the reader.
 */
#include "ImportCheck.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "Languages.h"
#include "TextTableCheck.h"
#include "Xliff.h"
#include "kit/TextFit.h"

namespace translation_kit {

namespace {

// Must equal textgen::kWildcard, because the wordings compared here come from the table with that
// mark in them.
constexpr char16_t kWildcard = 0x0002;

int count_wildcards(const std::u16string& s) { return int(std::count(s.begin(), s.end(), kWildcard)); }

std::string char_name(char16_t c)
{
    char buf[16];
    // The code point is given beside the character, since one that a typeface lacks may not be
    // readable in the message either.
    std::snprintf(buf, sizeof buf, "U+%04X", unsigned(c));
    return "'" + textgen::to_utf8(std::u16string(1, c)) + "' (" + buf + ")";
}

// The wildcard values of `shown`, read against the wording it was made from;
// false when the wording does not match it.
bool wildcard_values(const std::u16string& wording, const std::u16string& shown, std::u16string values[2])
{
    // Splits the wording at its wildcards into the fixed parts around them: n wildcards give n + 1
    // parts, some perhaps empty.
    std::vector<std::u16string> parts(1);
    for (char16_t c : wording) {
        if (c == kWildcard) parts.emplace_back();
        else parts.back() += c;
    }
    // values has room for two, so a wording with three or more wildcards cannot be matched.
    if (parts.size() > 3) return false;
    if (shown.compare(0, parts[0].size(), parts[0]) != 0) return false;
    size_t at = parts[0].size();
    // For "<> of <>" shown as "3 of 12" the parts are "", " of " and "". The middle one is found
    // at 1, giving "3", and the empty last one ends at 7, giving "12". A wording without wildcards
    // skips the loop and leaves values as they were.
    for (size_t k = 1; k < parts.size(); ++k) {
        size_t next;
        if (k + 1 == parts.size()) {
            // The last part is matched at the end of the shown text, not at its first occurrence,
            // so a value may contain the same characters. The length test keeps that ending from
            // overlapping what has already been matched.
            if (shown.size() < at + parts[k].size() ||
                shown.compare(shown.size() - parts[k].size(), parts[k].size(), parts[k]) != 0)
                return false;
            next = shown.size() - parts[k].size();
        } else {
            // With two wildcards side by side nothing marks where one value ends, so the first is
            // taken as empty and the second gets the whole text.
            next = parts[k].empty() ? at : shown.find(parts[k], at);
            if (next == std::u16string::npos) return false;
        }
        values[k - 1] = shown.substr(at, next - at);
        at = next + parts[k].size();
    }
    return true;
}

kit::Alignment alignment_of(textgen::Align a)
{
    switch (a) {
    case textgen::Align::Centre: return kit::Alignment::Center;
    case textgen::Align::Right: return kit::Alignment::Right;
    default: return kit::Alignment::Left;
    }
}

// The fit of a new wording in every box the gallery shows the text in, in
// the file's language: one problem per box it does not fit.
void check_fit(const textgen::TextRow& row, int language, const std::u16string& wording, const ImportContext& context,
               const std::string& unit, std::vector<ImportProblem>& problems)
{
    // The fit is an optional check: without sightings or a font lookup, or without a font or
    // sighting for this text, it adds no problem.
    if (!context.sightings || !context.font_of) return;
    const kit::FontData* font = context.font_of(row.font);
    const auto found = context.sightings->find(row.id);
    if (!font || found == context.sightings->end()) return;
    // One problem per way it does not fit, with the states that show it so.
    std::vector<std::pair<std::string, std::string>> misfits;  // what, states
    for (const Sighting& s : found->second) {
        if (s.language != language) continue;
        std::u16string values[2];
        // The sighting shows the table's present wording, so the values are matched against that
        // and not against the new translation.
        if (!wildcard_values(row.words[language], s.shown, values)) {
            // The English shot of the same state gives the values then.
            for (const Sighting& e : found->second) {
                if (e.language == 0 && e.state == s.state && wildcard_values(row.words[0], e.shown, values)) break;
            }
        }
        const std::u16string text = wording;
        // The iterator is given bare pointers into text and values, which therefore stay alive
        // until the measuring is done.
        const kit::TextIterator it(text.c_str(), values[0].c_str(), values[1].c_str());
        // A sighting marked as centred overrides the alignment of the table row.
        const kit::TextFit fit = kit::fitTextInBox(
            *font, it, s.centred ? kit::Alignment::Center : alignment_of(row.align), s.wraps, s.area, s.box);
        if (fit.fits()) continue;
        std::string what;
        if (fit.overflowPx > 0)
            what = "too wide by " + std::to_string(fit.overflowPx) + " px for its box of " +
                   std::to_string(s.box.width) + " px";
        // Both faults share one message, such as "too wide by 12 px for its box of 100 px, and 1
        // line(s) more than its box shows".
        if (fit.overflowLines > 0)
            what +=
                (what.empty() ? "" : ", and ") + std::to_string(fit.overflowLines) + " line(s) more than its box shows";
        // Sightings with the same message are merged into one entry that gathers their states; a
        // different overflow or box width starts a new entry.
        auto same = std::find_if(misfits.begin(), misfits.end(), [&](const auto& m) { return m.first == what; });
        if (same == misfits.end()) misfits.emplace_back(what, s.state);
        else if (same->second.find(s.state) == std::string::npos) same->second += ", " + s.state;
    }
    for (const auto& [what, states] : misfits) problems.push_back({row.id, unit, what + " in " + states, wording});
}

}  // namespace

std::string describe(const ImportProblem& p)
{
    std::string line = p.unit.empty() ? std::string("the file") : p.unit;
    line += ": " + p.problem;
    if (!p.text.empty()) {
        std::u16string shown;
        // The wildcard is a control character and a line feed would break the one-line message, so
        // both are written out. Other characters, backslashes included, stay as they are, so the
        // result is for reading and not for decode_wording.
        for (char16_t c : p.text) {
            if (c == kWildcard) shown += u"<>";
            else if (c == u'\n') shown += u"\\n";
            else shown += c;
        }
        line += ": \"" + textgen::to_utf8(shown) + "\"";
    }
    return line;
}

ImportResult check_import(const std::string& xliff, const textgen::TextTable& table, const ImportContext& context)
{
    ImportResult result;
    // An id of -1 and an empty unit mark a problem of the whole file, which describe prints as
    // "the file".
    auto file_problem = [&](const std::string& what) { result.problems.push_back({-1, "", what, u""}); };
    const XliffRead read = read_xliff(xliff);
    if (!read.error.empty()) {
        file_problem(read.error);
        return result;
    }
    const XliffFile& f = read.file;
    if (language_of(f.source_language) != 0) {
        file_problem("the source language is '" + f.source_language + "', not English (en)");
        return result;
    }
    const int language = language_of(f.target_language);
    if (language < 0) {
        file_problem("the target language '" + f.target_language + "' is not one of the instrument's");
        return result;
    }
    if (language == 0) {
        file_problem("a file for English: the English texts are the source and are not imported");
        return result;
    }
    // Zero or a negative expected language accepts a file for any of the translated languages.
    if (context.expected_language > 0 && language != context.expected_language) {
        file_problem(std::string("a file for ") + kLanguages[language].name + " (" + kLanguages[language].code +
                     "), not for " + kLanguages[context.expected_language].name + " (" +
                     kLanguages[context.expected_language].code + ")");
        return result;
    }
    // Set only once the file's languages are accepted; the early returns above leave it at its
    // initial value.
    result.language = language;

    // The pointers lead into the caller's table, not into the changed copy made further down.
    std::map<int, const textgen::TextRow*> rows;
    for (const textgen::TextRow& r : table.rows) rows[r.id] = &r;
    std::set<int> seen;
    for (const XliffUnit& u : f.units) {
        const std::string unit = "unit " + u.id + (u.resname.empty() ? "" : " (" + u.resname + ")");
        auto problem = [&](int id, const std::string& what) { result.problems.push_back({id, unit, what, u.target}); };
        int id = -1;
        const bool digits = std::all_of(u.id.begin(), u.id.end(), [](char c) { return c >= '0' && c <= '9'; });
        // At most five digits keep std::stoi within range, and the test for empty is needed
        // because all_of is true for an empty id. Otherwise id stays -1, which no row read from a
        // table file has.
        if (!u.id.empty() && u.id.size() < 6 && digits) id = std::stoi(u.id);
        const auto r = rows.find(id);
        // A unit that carries a name must match on both number and name, so a renumbered text is
        // not filled with another's translation. A unit without a name is matched by number alone.
        if (r == rows.end() || (!u.resname.empty() && u.resname != r->second->name)) {
            problem(-1, "an unknown id: no text " + u.id + (u.resname.empty() ? "" : " named " + u.resname));
            continue;
        }
        const textgen::TextRow& row = *r->second;
        // The id is recorded before the remaining tests, so a second unit is reported even if the
        // first one failed. Ids compare as numbers: "7" and "007" are the same text.
        if (!seen.insert(id).second) {
            problem(id, "a second unit for text " + u.id);
            continue;
        }
        if (!u.error.empty()) {
            problem(id, u.error);
            continue;
        }
        // The comparison is exact. The problem quotes the file's English instead of the
        // translation, so that the message shows both versions.
        if (u.source != row.words[0]) {
            result.problems.push_back(
                {id, unit, "the English text changed since the export (now \"" + textgen::to_utf8(row.words[0]) + "\")",
                 u.source});
            continue;
        }
        // A unit without a target is no error and adds no wording, whereas a target that is
        // present but empty is reported below.
        if (!u.has_target) continue;  // left as it is
        const std::u16string& target = u.target;
        if (target.empty()) {
            problem(id, "an empty translation");
            continue;
        }
        // Only the number of wildcards is compared, so a translation may move them to other
        // places.
        const int want = count_wildcards(row.words[0]), have = count_wildcards(target);
        if (have != want) {
            problem(id, "has " + std::to_string(have) + " wildcard(s), the English " + std::to_string(want));
            continue;
        }
        // The set names each missing character once, in code order. Wildcards and line feeds are
        // passed over because they are never drawn.
        std::set<char16_t> missing;
        for (char16_t c : target) {
            if (c == kWildcard || c == u'\n') continue;
            if (context.typeface_has && !context.typeface_has(row.font, c)) missing.insert(c);
        }
        if (!missing.empty()) {
            std::string list;
            for (char16_t c : missing) list += (list.empty() ? "" : ", ") + char_name(c);
            problem(id, "the typeface of font " + std::to_string(row.font) + " has no " + list);
            continue;
        }
        // Only a changed wording must fit: the overflows the table has now
        // are the translation review's to judge.
        if (target != row.words[language]) check_fit(row, language, target, context, unit, result.problems);
        // The wording is stored even when check_fit has just added a problem, so a result can hold
        // both; look at problems before using wordings.
        result.wordings[id] = target;
    }
    // The rules of the whole table are tested only after every unit has passed, so that they see
    // the complete import.
    if (!result.problems.empty()) return result;

    // The table with the new wordings must still keep every rule of the build.
    textgen::TextTable changed = table;
    for (textgen::TextRow& r : changed.rows) {
        if (const auto w = result.wordings.find(r.id); w != result.wordings.end()) r.words[language] = w->second;
    }
    // Messages that the table already gives without the import are not blamed on it. They are
    // compared as whole strings, so an old fault whose wording changes counts as new.
    const std::vector<std::string> before = textgen::check_text_table(table);
    for (const std::string& p : textgen::check_text_table(changed)) {
        if (std::find(before.begin(), before.end(), p) != before.end()) continue;
        // "text 178 (de, line 188): ..." is the unit of text 178.
        int id = -1;
        // The rows test keeps rows[id] below from inserting a null pointer. A message about a text
        // that this file did not supply is reported against the file instead.
        if (std::sscanf(p.c_str(), "text %d", &id) == 1 && rows.count(id) && result.wordings.count(id)) {
            // The unit already names the text, so the message's own prefix up to the first ": " is
            // cut off.
            result.problems.push_back({id, "unit " + std::to_string(id) + " (" + rows[id]->name + ")",
                                       "breaks a rule of the table: " + p.substr(p.find(": ") + 2),
                                       result.wordings[id]});
        } else {
            file_problem(p);
        }
    }
    return result;
}

}  // namespace translation_kit
