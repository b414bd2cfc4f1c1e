// The generated bitmap database against the catalogue the screens are laid
// out for: every id 0 .. 66 with its size and format, nothing beyond.
#include "BitmapCatalogue.h"
#include "resources/bitmaps/InstrumentBitmaps.h"

#include <gtest/gtest.h>

namespace {

// Translates the catalogue's own enum into the kit's, so the two can be compared without relying
// on equal numeric values.
kit::BitmapFormat kit_format(catalogue::Format f)
{
    return f == catalogue::Format::RGB565 ? kit::BitmapFormat::RGB565 : kit::BitmapFormat::ARGB8888;
}

TEST(InstrumentBitmaps, EveryIdHasItsCatalogueSizeAndFormat)
{
    const qrt9::InstrumentBitmaps db;
    // The equal count, together with finding every catalogue id below, rules out surplus entries.
    EXPECT_EQ(db.count(), catalogue::bitmaps.size());
    for (const auto& c : catalogue::bitmaps) {
        SCOPED_TRACE("bitmap " + std::to_string(c.id));
        const kit::BitmapData* b = db.get(static_cast<kit::BitmapId>(c.id));
        // An assertion, not an expectation: the lines below dereference b, so a missing id must
        // end the test.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->width, c.width);
        EXPECT_EQ(b->height, c.height);
        EXPECT_EQ(b->format, kit_format(c.format));
        EXPECT_NE(b->pixels, nullptr);
        EXPECT_EQ(b->extra, nullptr);
        // The solid rectangle lies inside the bitmap; a 16-bit bitmap is solid throughout.
        EXPECT_LE(b->solidX + b->solidWidth, b->width);
        EXPECT_LE(b->solidY + b->solidHeight, b->height);
        if (c.format == catalogue::Format::RGB565) {
            EXPECT_EQ(b->solidWidth, c.width);
            EXPECT_EQ(b->solidHeight, c.height);
        }
    }
}

// Compares the stated solid rectangle with the actual alpha values. RGB565 bitmaps are skipped
// because they carry no alpha, and an empty rectangle passes without reading a pixel.
TEST(InstrumentBitmaps, SolidRectangleIsReallyOpaque)
{
    const qrt9::InstrumentBitmaps db;
    for (const auto& c : catalogue::bitmaps) {
        const kit::BitmapData& b = *db.get(static_cast<kit::BitmapId>(c.id));
        if (b.format != kit::BitmapFormat::ARGB8888) continue;
        const auto* pixels = static_cast<const uint32_t*>(b.pixels);
        int see_through = 0;
        // Pixels lie row after row without padding: in a bitmap 60 wide, x = 5 and y = 2 is
        // element 125.
        for (int y = b.solidY; y < b.solidY + b.solidHeight; ++y)
            for (int x = b.solidX; x < b.solidX + b.solidWidth; ++x)
                if ((pixels[y * b.width + x] >> 24) != 255) ++see_through;
        EXPECT_EQ(see_through, 0) << "bitmap " << c.id;
    }
}

TEST(InstrumentBitmaps, IdsOutsideTheCatalogueHaveNoEntry)
{
    const qrt9::InstrumentBitmaps db;
    // 67 is the first id past the last entry, 66, so an off-by-one in the bounds check shows here.
    for (kit::BitmapId id : {kit::BitmapId{67}, kit::BitmapId{68}, kit::BitmapId{1000}, kit::BITMAP_INVALID})
        EXPECT_EQ(db.get(id), nullptr) << "id " << id;
}

}  // namespace
