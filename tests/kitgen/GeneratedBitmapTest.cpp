// Bitmaps made by the bitmap generator at build time, read back from their data.
#include "bitmaps/testBitmaps.h"

#include <kit/Color.h>

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

namespace {

using kit::BitmapData;
using kit::BitmapFormat;

uint32_t argb(const BitmapData& b, int x, int y) { return static_cast<const uint32_t*>(b.pixels)[y * b.width + x]; }

uint16_t rgb565(const BitmapData& b, int x, int y) { return static_cast<const uint16_t*>(b.pixels)[y * b.width + x]; }

TEST(GeneratedBitmap, SizesFormatsAndSolidRectangles)
{
    struct Case {
        int id;
        int width, height;
        BitmapFormat format;
        int solidX, solidY, solidW, solidH;
    } cases[] = {
        // Opaque left part, half-transparent right part.
        {0, 40, 20, BitmapFormat::ARGB8888, 0, 0, 24, 20},
        // Transparent border, opaque square and column, translucent strip below.
        {1, 30, 30, BitmapFormat::ARGB8888, 5, 5, 23, 20},
        // A 4 x 2 drawing stretched to 64 x 32; RGB565 is opaque throughout.
        {2, 64, 32, BitmapFormat::RGB565, 0, 0, 64, 32},
        // The PNG rendered from the half-transparent drawing.
        {3, 40, 20, BitmapFormat::ARGB8888, 0, 0, 24, 20},
    };
    ASSERT_EQ(kitgen_test::testBitmapsCount, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const BitmapData& b = kitgen_test::testBitmaps[c.id];
        EXPECT_EQ(b.width, c.width);
        EXPECT_EQ(b.height, c.height);
        EXPECT_EQ(b.format, c.format);
        EXPECT_EQ(b.solidX, c.solidX);
        EXPECT_EQ(b.solidY, c.solidY);
        EXPECT_EQ(b.solidWidth, c.solidW);
        EXPECT_EQ(b.solidHeight, c.solidH);
        EXPECT_NE(b.pixels, nullptr);
        EXPECT_EQ(b.extra, nullptr);
        EXPECT_EQ(kitgen_test::testBitmapsTable[c.id], &b);
    }
}

TEST(GeneratedBitmap, PixelsKeepStraightAlphaAndColour)
{
    const BitmapData& half = kitgen_test::testBitmaps[0];
    EXPECT_EQ(argb(half, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(argb(half, 23, 19), 0xFFFF0000u);
    // Half-transparent blue keeps its full colour (not premultiplied).
    const uint32_t p = argb(half, 30, 10);
    EXPECT_NEAR(int(p >> 24), 128, 1);
    EXPECT_EQ(p & 0xFFFF00u, 0u);
    EXPECT_NEAR(int(p & 0xFF), 255, 2);

    const BitmapData& framed = kitgen_test::testBitmaps[1];
    EXPECT_EQ(argb(framed, 0, 0), 0u);
    EXPECT_EQ(argb(framed, 10, 10), 0xFF20C040u);
    EXPECT_NEAR(int(argb(framed, 10, 26) >> 24), 204, 1);
}

TEST(GeneratedBitmap, Rgb565KeepsTheHighBitsLikeTheKitsColours)
{
    const BitmapData& b = kitgen_test::testBitmaps[2];
    struct Case {
        int x, y;
        kit::Color color;
    } cases[] = {
        {0, 0, kit::Color::hex(0xff8000)},   {31, 31, kit::Color::hex(0xff8000)}, {32, 0, kit::Color::hex(0xc8c8c8)},
        {47, 31, kit::Color::hex(0xc8c8c8)}, {48, 0, kit::Color::hex(0x0000ff)},  {63, 31, kit::Color::hex(0x0000ff)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rgb565(b, c.x, c.y), c.color.to565()) << c.x << "," << c.y;
    }
    // Rounding would differ here: 200 is 49.4 of 63 levels of green, but the high bits give 50.
    EXPECT_EQ(rgb565(b, 40, 10), (25 << 11) | (50 << 5) | 25);
}

TEST(GeneratedBitmap, PngReadBackEqualsTheDrawing)
{
    const BitmapData& svg = kitgen_test::testBitmaps[0];
    const BitmapData& png = kitgen_test::testBitmaps[3];
    EXPECT_EQ(0, std::memcmp(svg.pixels, png.pixels, size_t(svg.width) * svg.height * 4));
}

TEST(GeneratedBitmap, RenderedPngFileHasTheSizeAskedFor)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, KITGEN_HALF_PNG)) << image.message;
    EXPECT_EQ(image.width, 40u);
    EXPECT_EQ(image.height, 20u);
    EXPECT_NE(image.format & PNG_FORMAT_FLAG_ALPHA, 0u);
    png_image_free(&image);
}

}  // namespace
