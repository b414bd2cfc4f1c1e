// text-sheet LANGUAGE [OUT_DIR]: renders every text of one language in its
// own font onto 1024 x 600 pages of the headless display, as
// OUT_DIR/texts-<code>-<page>.png (code en, it, fr, de, cn, pt, es, ru;
// pages from 01). LANGUAGE is the code or the language number 0-7. Each
// text stands in a band as high as its wrapped lines, light text on the
// instrument's dark ground, with its id and font index in front; wildcards
// show empty. The last page shows the keyboard's key labels in the key font
// and in the entered-text font.
#include "resources/fonts/InstrumentFonts.h"
#include "texts/Texts.h"

#include <kit/Color.h>
#include <kit/Graphics.h>
#include <kit/TextLayout.h>
#include <kit/hal/HALHeadless.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 600;
constexpr int kLabelWidth = 64;  // id and font index
constexpr int kMargin = 4;
constexpr int kGap = 3;  // between bands
constexpr int kLabelFont = 4;
const kit::Color kGround = kit::Color::rgb(24, 28, 34);
const kit::Color kBand[2] = {kit::Color::rgb(40, 46, 56), kit::Color::rgb(48, 56, 68)};
const kit::Color kBaseline = kit::Color::rgb(70, 90, 120);
const kit::Color kText = kit::Color::rgb(240, 240, 240);
const kit::Color kLabel = kit::Color::rgb(150, 170, 190);

int parse_language(const std::string& arg)
{
    for (int i = 0; i < texts::language_count; ++i) {
        if (arg == texts::language_code(i) || arg == std::to_string(i)) {
            return i;
        }
    }
    return -1;
}

char16_t* widen(const std::string& s, char16_t* out, size_t size)
{
    size_t i = 0;
    for (; i + 1 < size && i < s.size(); ++i) {
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(s[i]));
    }
    out[i] = 0;
    return out;
}

// Rows that the font's deepest glyph reaches below the line.
int overhangBelow(const kit::FontData& font)
{
    int below = 0;
    for (int i = 0; i < font.glyphCount; ++i) {
        const kit::GlyphNode& g = font.glyphs[i];
        below = std::max(below, g.height - g.top - (font.lineHeight - font.baseline));
    }
    return below;
}

class Sheet {
public:
    Sheet(int language, std::filesystem::path dir) : language_(language), dir_(std::move(dir)) { clear(); }

    // Adds text `id`; starts a new page when it does not fit on this one.
    bool add(uint16_t id)
    {
        static const char16_t empty[] = {0};
        return addBand(std::to_string(id), texts::get_font(id), kit::TextIterator(texts::get_text(id), empty, empty),
                       texts::get_alignment(id), id);
    }

    // Adds a band of `text` in font `index`, labelled `label`.
    bool addBand(const std::string& label, int index, const kit::TextIterator& text, kit::Alignment alignment,
                 int id = -1)
    {
        const kit::FontData* font = qrt9::font_of_index(index);
        const kit::FontData* labelFont = qrt9::font_of_index(kLabelFont);
        if (font == nullptr || labelFont == nullptr) {
            std::fprintf(stderr, "text-sheet: %s has no font\n", label.c_str());
            return false;
        }
        const int boxWidth = kWidth - kLabelWidth - 2 * kMargin;
        const kit::TextExtent extent = kit::measureText(*font, text, boxWidth);
        // Glyphs that hang below the last line (the product words' Q) show in full.
        const int height =
            std::max({extent.height + overhangBelow(*font), int(font->lineHeight), 2 * int(labelFont->lineHeight)});
        if (y_ + height > kHeight - kMargin && y_ > kMargin) {
            if (!save()) {
                return false;
            }
            clear();
        }
        kit::Graphics g(hal_.frameBuffer(), 0, 0, hal_.frameBuffer().bounds());
        const kit::Rect band(kMargin, static_cast<int16_t>(y_), static_cast<int16_t>(kWidth - 2 * kMargin),
                             static_cast<int16_t>(height));
        g.fillRect(band, kBand[count_ % 2]);
        // The baseline of every line, faintly.
        for (int line = 0; line < std::max(extent.lines, 1); ++line) {
            const int y = y_ + line * font->lineHeight + font->baseline;
            g.fillRect(kit::Rect(kMargin + kLabelWidth, static_cast<int16_t>(y), boxWidth, 1), kBaseline);
        }
        char16_t buffer[32];
        const kit::TextLayoutOptions left;
        g.fillRect(kit::Rect(kMargin + kLabelWidth - 2, static_cast<int16_t>(y_), 1, static_cast<int16_t>(height)),
                   kBaseline);
        drawText(g, kit::Rect(kMargin + 2, static_cast<int16_t>(y_), kLabelWidth, labelFont->lineHeight), *labelFont,
                 kit::TextIterator(widen(label, buffer, 32)), left, kLabel);
        drawText(g,
                 kit::Rect(kMargin + 2, static_cast<int16_t>(y_ + labelFont->lineHeight), kLabelWidth,
                           labelFont->lineHeight),
                 *labelFont, kit::TextIterator(widen("f" + std::to_string(index), buffer, 32)), left, kLabel);
        kit::TextLayoutOptions options;
        options.alignment = alignment;
        options.wrapWidth = boxWidth;
        drawText(g, kit::Rect(kMargin + kLabelWidth, static_cast<int16_t>(y_), boxWidth, static_cast<int16_t>(height)),
                 *font, text, options, kText);
        y_ += height + kGap;
        if (id >= 0) {
            if (first_ < 0) {
                first_ = id;
            }
            last_ = id;
        }
        ++count_;
        return true;
    }

    bool finish() { return count_ == 0 || save(); }
    // Ends the page (unless it is empty); the next band starts a new one.
    bool newPage()
    {
        if (count_ == 0) {
            return true;
        }
        if (!save()) {
            return false;
        }
        clear();
        return true;
    }
    int pages() const { return page_; }

private:
    void clear()
    {
        hal_.frameBuffer().fill(hal_.frameBuffer().bounds(), kGround.to565());
        y_ = kMargin;
        count_ = 0;
        first_ = -1;
        last_ = -1;
    }

    bool save()
    {
        ++page_;
        char name[64];
        std::snprintf(name, sizeof name, "texts-%s-%02d.png", texts::language_code(language_), page_);
        const std::filesystem::path path = dir_ / name;
        std::string error;
        if (!hal_.saveScreenshot(path.string(), error)) {
            std::fprintf(stderr, "text-sheet: %s: %s\n", path.string().c_str(), error.c_str());
            return false;
        }
        if (first_ >= 0) {
            std::printf("%s: texts %d-%d\n", path.string().c_str(), first_, last_);
        } else {
            std::printf("%s: key labels\n", path.string().c_str());
        }
        return true;
    }

    kit::HALHeadless hal_{kWidth, kHeight};
    int language_;
    std::filesystem::path dir_;
    int y_ = kMargin;
    int count_ = 0;
    int page_ = 0;
    int first_ = -1;
    int last_ = -1;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: text-sheet LANGUAGE [OUT_DIR]\n"
                             "LANGUAGE: en it fr de cn pt es ru, or 0-7; OUT_DIR defaults to the current folder\n");
        return 2;
    }
    const int language = parse_language(argv[1]);
    if (language < 0) {
        std::fprintf(stderr, "text-sheet: unknown language '%s' (en it fr de cn pt es ru, or 0-7)\n", argv[1]);
        return 2;
    }
    const std::filesystem::path dir = argc == 3 ? argv[2] : ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "text-sheet: cannot make %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    // The pages of an earlier run may be more than this run writes.
    const std::string prefix = std::string("texts-") + texts::language_code(language) + "-";
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".png") {
            std::filesystem::remove(entry.path(), ec);
        }
    }
    texts::set_language(language);
    Sheet sheet(language, dir);
    for (uint16_t id = 0; id < texts::text_count; ++id) {
        if (!sheet.add(id)) {
            return 1;
        }
    }
    // The last page: what the keyboard draws and types, in its key font
    // (font number 13, index 9) and its entered-text font (index 2).
    static const char16_t* const keyLists[] = {
        u"1234567890 qwertyuiop #- asdfghjkl zxcvbnm,./",
        u"1234567890 QWERTYUIOP #- ASDFGHJKL ZXCVBNM,./",
        u"1234567890 @#$%&*-+() !\"':;/?,.",
        u"~\u00B1\u00D7\u00F7\u2022\u00BA`\u00B4{} \u00A9\u00A3\u20AC^\u00AE\u00A5_=[] <>\u00A1\u00A2|\\\u00BF,.",
    };
    if (!sheet.newPage()) {
        return 1;
    }
    for (int index : {9, 2}) {
        for (const char16_t* list : keyLists) {
            if (!sheet.addBand("keys", index, kit::TextIterator(list), kit::Alignment::Left)) {
                return 1;
            }
        }
    }
    if (!sheet.finish()) {
        return 1;
    }
    std::printf("text-sheet: %d page(s) of %s texts in %s\n", sheet.pages(), texts::language_code(language),
                dir.string().c_str());
    return 0;
}
