// The font numbers: 22 numbers onto the fourteen fonts, none above 21, and
// the text database's numbers land on the font of each text's index.
#include <gtest/gtest.h>

#include "kit/FontProvider.h"
#include "kit/TypedText.h"
#include "kit/TypedTextDatabase.h"
#include "resources/fonts/ApplicationFontProvider.h"
#include "resources/fonts/InstrumentFonts.h"
#include "texts/Texts.h"

namespace {

// Font number -> typed-text font index.
constexpr int kIndexOfNumber[22] = {0, 1, 2, 3, 4, 5, 6, 6, 6, 0, 7, 0, 8, 9, 0, 10, 11, 12, 8, 13, 13, 10};

}  // namespace

TEST(FontProvider, NumbersMapOntoTheFourteenFonts)
{
    const qrt9::ApplicationFontProvider& provider = qrt9::application_font_provider();
    for (int number = 0; number < 22; ++number) {
        const kit::FontData* font = provider.getFont(static_cast<kit::FontId>(number));
        ASSERT_NE(font, nullptr) << "font number " << number;
        EXPECT_EQ(font, qrt9::font_of_index(kIndexOfNumber[number])) << "font number " << number;
        EXPECT_EQ(qrt9::font_index_of_number(number), kIndexOfNumber[number]) << "font number " << number;
    }
    for (int number : {22, 23, 100, 255}) {
        EXPECT_EQ(provider.getFont(static_cast<kit::FontId>(number)), nullptr) << "font number " << number;
        EXPECT_EQ(qrt9::font_index_of_number(number), -1) << "font number " << number;
    }
    EXPECT_EQ(qrt9::font_index_of_number(-1), -1);
}

TEST(FontProvider, FourteenDistinctFontsByIndex)
{
    for (int i = 0; i < qrt9::font_count; ++i) {
        ASSERT_NE(qrt9::font_of_index(i), nullptr) << "font " << i;
        for (int j = 0; j < i; ++j) {
            EXPECT_NE(qrt9::font_of_index(i), qrt9::font_of_index(j)) << "fonts " << j << " and " << i;
        }
    }
    EXPECT_EQ(qrt9::font_of_index(-1), nullptr);
    EXPECT_EQ(qrt9::font_of_index(14), nullptr);
}

TEST(FontProvider, RegistrationLetsTextsAndWidgetsFindTheirFonts)
{
    qrt9::register_fonts();
    kit::TypedTextDatabase::install(&texts::typed_text_database());
    // The keyboard asks for its key labels by number 13: the 50-pixel font.
    EXPECT_EQ(kit::FontProvider::font(13), qrt9::font_of_index(9));
    EXPECT_EQ(kit::FontProvider::font(13)->lineHeight, 50);
    // Every text reaches the font of its typed-text index.
    for (uint16_t id = 0; id < texts::text_count; ++id) {
        EXPECT_EQ(kit::TypedText(id).getFont(), qrt9::font_of_index(texts::get_font(id))) << "text " << id;
    }
    kit::TypedTextDatabase::install(nullptr);
    kit::FontProvider::install(nullptr);
}
