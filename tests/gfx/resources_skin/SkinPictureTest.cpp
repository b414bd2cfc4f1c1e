// The rasterised skin picture must leave the display's window exactly where
// the skin layout says: a fully transparent 1024 x 600 hole (the display layer
// looks for it) framed by the opaque bezel.
#include "resources/skin/SkinLayout.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel

    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

bool load_png(const char* path, Picture& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}


class SkinPicture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(load_png(QRT9_SKIN_PNG, picture)) << "cannot read " << QRT9_SKIN_PNG; }
    Picture picture;
};

TEST_F(SkinPicture, HasTheSizeTheLayoutGives) {
    EXPECT_EQ(picture.width, skin::pictureWidth);
    EXPECT_EQ(picture.height, skin::pictureHeight);
}

TEST_F(SkinPicture, WindowIsAHoleFramedByTheBezel) {
    ASSERT_EQ(picture.width, skin::pictureWidth);
    ASSERT_EQ(picture.height, skin::pictureHeight);
    const int x0 = skin::displayX, y0 = skin::displayY;
    const int x1 = x0 + skin::displayWidth - 1, y1 = y0 + skin::displayHeight - 1;
    int wrong_inside = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (picture.at(x, y)[3] != 0) ++wrong_inside;
    EXPECT_EQ(wrong_inside, 0) << "pixels of the display window that are not transparent";

    // The ring just outside the window is bezel: opaque.
    int wrong_ring = 0;
    for (int x = x0 - 1; x <= x1 + 1; ++x) {
        for (int y : {y0 - 1, y1 + 1}) {
            if (picture.at(x, y)[3] != 255) ++wrong_ring;
        }
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x : {x0 - 1, x1 + 1}) {
            if (picture.at(x, y)[3] != 255) ++wrong_ring;
        }
    }
    EXPECT_EQ(wrong_ring, 0) << "pixels around the window that are not bezel";
}

}  // namespace
