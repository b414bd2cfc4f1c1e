/*
 * Checks a complete text table against the fixed facts the program expects of it, and returns one
 * message per problem, so an empty list means the table passed. check_text_table first goes over
 * the ids and names across all rows, then compares the translations of each row with the English
 * in words[0], and finally compares two totals gathered on the way. The helpers above it count
 * characters, words and numbers and hold no state. The constants describe the present table and
 * must change along with its texts.
 */
#include "TextTableCheck.h"

#include <algorithm>
#include <array>
#include <map>

namespace textgen {

namespace {

// Ids whose wording is a language's own name, shown in the language chooser
// and the same in every language.
constexpr std::array<int, 8> kLanguageNameIds = {237, 238, 239, 240, 241, 242, 362, 363};
// The text that shows the current language's code.
constexpr int kLanguageCodeId = 243;
// Indexed by language number, in the same order as kLanguageColumns.
constexpr std::array<const char16_t*, kLanguageCount> kLanguageCodes = {u"EN", u"IT", u"FR", u"DE",
                                                                        u"CN", u"PT", u"ES", u"RU"};
// The texts with two wildcards (flush and sample volumes, firmware and serial number).
constexpr std::array<int, 4> kTwoWildcardIds = {5, 60, 212, 348};
// Rows whose English has exactly one wildcard. Adding or removing such a text means changing this
// number too.
constexpr int kOneWildcardCount = 96;
// Product words that stay as they are in every translation.
constexpr std::array<const char16_t*, 3> kProductWords = {u"QRT9", u"WRD6", u"QRT-9"};

bool is_letter(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) return true;
    // The two codes left out are the multiplication and division signs, which sit among the
    // accented letters.
    if (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) return true;  // accented Latin
    if (c == 0x00B5 || c == 0x00BA || c == 0x00AA) return true;                 // µ º ª
    if (c >= 0x0370 && c <= 0x04FF) return true;                                // Greek, Cyrillic
    // Starts after the CJK punctuation at U+3000 to U+303F, so a text of such marks alone does not
    // count as having words.
    if (c >= 0x3040 && c <= 0x9FFF) return true;                                // kana, CJK
    return false;
}

int count_of(const std::u16string& text, char16_t c) {
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

int occurrences(const std::u16string& text, const std::u16string& word) {
    int n = 0;
    // Continues after the end of each match, so matches do not overlap. The word must not be
    // empty, or the search would stay in place for ever.
    for (size_t pos = text.find(word); pos != std::u16string::npos; pos = text.find(word, pos + word.size())) ++n;
    return n;
}

// The runs of decimal digits, sorted: a translation keeps every number of the English.
std::vector<std::u16string> numbers_of(const std::u16string& text) {
    // Sorting lets a translation put its numbers in another order. A decimal separator just splits
    // the run, so "2.5" and "2,5" both give "2" and "5" and count as equal.
    std::vector<std::u16string> numbers;
    std::u16string run;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9') {
            run.push_back(c);
        } else if (!run.empty()) {
            numbers.push_back(run);
            run.clear();
        }
    }
    // A number at the very end of the text has no following character to close it.
    if (!run.empty()) numbers.push_back(run);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string where(const TextRow& row, int lang) {
    return "text " + std::to_string(row.id) + " (" + kLanguageColumns[lang] + ", line " + std::to_string(row.line) +
           ")";
}

}  // namespace

// Digits, punctuation and wildcards are not letters, so a text such as "12 %" has no words;
// neither has an empty one.
bool has_no_words(const std::u16string& english) { return std::none_of(english.begin(), english.end(), is_letter); }

bool same_in_all_languages(const TextRow& row) {
    return std::all_of(row.words.begin(), row.words.end(), [&](const std::u16string& w) { return w == row.words[0]; });
}

std::vector<std::string> check_text_table(const TextTable& table) {
    std::vector<std::string> problems;
    auto report = [&](const std::string& message) { problems.push_back(message); };

    // Ids: each of 0 .. kTextCount-1 exactly once.
    std::map<int, int> seen;  // id -> first line
    for (const TextRow& row : table.rows) {
        // Only the upper end is tested, since the reader accepts no sign. The row is left out of
        // seen, but the later loops still check its name and wording.
        if (row.id >= kTextCount) {
            report("text " + std::to_string(row.id) + " (line " + std::to_string(row.line) + "): id outside 0-" +
                   std::to_string(kTextCount - 1));
            continue;
        }
        // emplace keeps the existing entry, so a third row with the same id is also reported
        // against the first line.
        auto [it, fresh] = seen.emplace(row.id, row.line);
        if (!fresh)
            report("text " + std::to_string(row.id) + ": on lines " + std::to_string(it->second) + " and " +
                   std::to_string(row.line));
    }
    for (int id = 0; id < kTextCount; ++id) {
        if (!seen.count(id)) report("text " + std::to_string(id) + ": missing");
    }
    // Names: each names one id only, or the code's TextId::name would be ambiguous.
    std::map<std::string, int> named;  // name -> first id
    for (const TextRow& row : table.rows) {
        auto [it, fresh] = named.emplace(row.name, row.id);
        if (!fresh)
            report("text " + std::to_string(row.id) + ": name '" + row.name + "' is already text " +
                   std::to_string(it->second) + "'s");
    }

    int same_count = 0;
    int one_wildcard = 0;
    for (const TextRow& row : table.rows) {
        const std::u16string& en = row.words[0];
        // read_text_table already refuses such a font; this covers a table that was put together
        // in another way.
        if (row.font < 0 || row.font >= kFontCount)
            report("text " + std::to_string(row.id) + ": font " + std::to_string(row.font) + " outside 0-13");
        const int wildcards = count_of(en, kWildcard);
        const bool two_expected =
            std::find(kTwoWildcardIds.begin(), kTwoWildcardIds.end(), row.id) != kTwoWildcardIds.end();
        // Works in both directions: a listed id without exactly two wildcards is reported, and so
        // is an unlisted one that has two.
        if (two_expected != (wildcards == 2))
            report("text " + std::to_string(row.id) + ": " + std::to_string(wildcards) + " wildcard(s) in English");
        if (wildcards == 1) ++one_wildcard;
        const std::vector<std::u16string> numbers = numbers_of(en);

        for (int lang = 0; lang < kLanguageCount; ++lang) {
            const std::u16string& w = row.words[lang];
            // Comes before the English is skipped, so an empty English text is reported as well.
            // An empty translation gets this one message and not the mismatches that would follow
            // from it.
            if (w.empty()) {
                report(where(row, lang) + ": empty");
                continue;
            }
            // The English is the reference for the comparisons below.
            if (lang == 0) continue;
            if (count_of(w, kWildcard) != wildcards)
                report(where(row, lang) + ": " + std::to_string(count_of(w, kWildcard)) + " wildcard(s), English has " +
                       std::to_string(wildcards));
            // The wording of this text is fixed exactly further down, so comparing its numbers and
            // product words would add nothing.
            if (row.id == kLanguageCodeId) continue;
            if (numbers_of(w) != numbers) report(where(row, lang) + ": numbers differ from the English");
            for (const char16_t* word : kProductWords) {
                // Compares how often the word occurs, not where, so a translation may move it
                // within the sentence.
                if (occurrences(w, word) != occurrences(en, word))
                    report(where(row, lang) + ": product word " + to_utf8(word) + " not kept as in English");
            }
        }

        const bool same = same_in_all_languages(row);
        if (same) ++same_count;
        const bool language_name =
            std::find(kLanguageNameIds.begin(), kLanguageNameIds.end(), row.id) != kLanguageNameIds.end();
        // One direction only: a text with words may also read the same everywhere, and is then
        // simply part of same_count.
        if ((has_no_words(en) || language_name) && !same)
            report("text " + std::to_string(row.id) + " (line " + std::to_string(row.line) +
                   "): must read the same in every language");
        if (row.id == kLanguageCodeId) {
            for (int lang = 0; lang < kLanguageCount; ++lang) {
                if (row.words[lang] != kLanguageCodes[lang])
                    report(where(row, lang) + ": must be the language code " + to_utf8(kLanguageCodes[lang]));
            }
        }
    }
    // Notices what no single row reveals: a text with words whose translations were all left as
    // the English raises this count.
    if (same_count != kSameInAllCount)
        report(std::to_string(same_count) + " texts read the same in every language, expected " +
               std::to_string(kSameInAllCount));
    // Likewise, a wildcard dropped from the English and from all its translations leaves the row
    // consistent, but lowers this total.
    if (one_wildcard != kOneWildcardCount)
        report(std::to_string(one_wildcard) + " English texts have one wildcard, expected " +
               std::to_string(kOneWildcardCount));
    return problems;
}

}  // namespace textgen
