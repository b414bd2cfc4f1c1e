#include "PseudoLanguage.h"

#include <cmath>
#include <vector>

#include "TextTableCheck.h"

namespace textgen {

namespace {

// Letters and their accented forms, all in Latin-1 and Latin Extended-A,
// which the instrument's Latin typefaces carry.
char16_t accented(char16_t c) {
    static const char16_t* const from = u"aceinosuyzgrltdkACEINOSUYZGRLTDK";
    static const char16_t* const to = u"áçéíñöšüýžğřłţďķÅÇÉÎÑÖŠÜÝŽĞŘŁŤĎĶ";
    for (int i = 0; from[i]; ++i) {
        if (from[i] == c) return to[i];
    }
    return c;
}

// Filler of the lengthened lines: accented words of about the width of text.
const std::u16string& filler() {
    static const std::u16string words = u"łöřéñ íþšüm ðöłöř šíţ åméţ ćöñšéćţéţüř ";
    return words;
}

bool is_product_word_at(const std::u16string& s, size_t i, size_t& length) {
    for (const char16_t* w : {u"QRT-9", u"QRT9", u"WRD6"}) {
        const std::u16string word(w);
        if (s.compare(i, word.size(), word) == 0) {
            length = word.size();
            return true;
        }
    }
    return false;
}

}  // namespace

std::u16string pseudo_localise(const std::u16string& english) {
    if (has_no_words(english)) return english;
    std::vector<std::u16string> lines(1);
    bool own_words = false;  // letters outside the product words
    for (size_t i = 0; i < english.size(); ++i) {
        size_t length = 0;
        if (english[i] == u'\n') {
            lines.emplace_back();
        } else if (is_product_word_at(english, i, length)) {
            lines.back() += english.substr(i, length);
            i += length - 1;
        } else {
            own_words = own_words || !has_no_words(std::u16string(1, english[i]));
            lines.back() += accented(english[i]);
        }
    }
    // A text of product words only (the splash screen's) stays.
    if (!own_words) return english;
    std::u16string out;
    for (size_t l = 0; l < lines.size(); ++l) {
        std::u16string line = lines[l];
        // 40 % more characters on every line with text; the brackets count.
        int grow = line.empty() ? 0 : std::max(1, int(std::lround(0.4 * double(line.size()))));
        if (l == 0) --grow;
        if (l + 1 == lines.size()) --grow;
        if (grow > 0) {
            std::u16string pad = u" ";
            while (int(pad.size()) < grow) pad += filler()[(pad.size() - 1) % filler().size()];
            if (pad.back() == u' ') pad.back() = u'ł';
            line += pad;
        }
        if (l == 0) line = u"[" + line;
        if (l + 1 == lines.size()) line += u"]";
        out += (l ? u"\n" : u"") + line;
    }
    return out;
}

void pseudo_localise_english(TextTable& table) {
    for (TextRow& row : table.rows) row.words[0] = pseudo_localise(row.words[0]);
}

}  // namespace textgen
