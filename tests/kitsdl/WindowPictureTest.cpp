// The window's picture composed in memory, driven by the window: a frame
// that changed only part of the display draws and sends only that part, and
// the picture is then the same as one drawn whole, at every zoom and at a
// dimmed backlight.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "kit/Application.h"
#include "kit/FrameBuffer.h"
#include "kit/Screen.h"
#include "kit/hal/WindowHAL.h"
#include "kit/widgets/Box.h"

#include "MemoryBackend.h"

namespace {

// A display of 64 x 40: a background and a small box that the test recolours.
struct BoxScreen : kit::Screen {
    kit::Box background;
    kit::Box box;
    BoxScreen()
    {
        background.setPosition(0, 0, 64, 40);
        background.setColor(kit::Color::hex(0x3366cc));
        box.setPosition(10, 12, 6, 4);
        box.setColor(kit::Color::hex(0xf0e0d0));
        add(background);
        add(box);
    }
};

struct BoxApplication : kit::Application {
    BoxScreen screen;
    BoxApplication() { setCurrentScreen(&screen); }
};

// A skin of 80 x 56 with an anti-aliased edge (half-transparent pixels) and
// a transparent opening of 64 x 40 at 8,8, saved as a PNG for the window.
std::string writeSkin()
{
    kit::Picture skin;
    skin.width = 80;
    skin.height = 56;
    skin.argb.assign(size_t(skin.width) * size_t(skin.height), 0xFF8899AAu);
    for (int y = 8; y < 48; ++y) {
        for (int x = 8; x < 72; ++x) skin.argb[size_t(y) * 80 + size_t(x)] = 0;
    }
    for (int x = 0; x < 80; ++x) skin.argb[size_t(x)] = 0x80FFFFFFu;
    char path[] = "/tmp/kit-skin-XXXXXX.png";
    const int fd = mkstemps(path, 4);
    if (fd < 0) return "";
    close(fd);
    std::string error;
    return kit::writePng(path, skin, error) ? path : "";
}

struct Case {
    int zoom;
    int backlight;
};

TEST(WindowPicture, APartialFrameSendsOnlyTheChangedAreaAndMatchesAWholeRedraw)
{
    const std::string skinPath = writeSkin();
    ASSERT_FALSE(skinPath.empty());
    for (const Case c : {Case{1, 100}, Case{1, 50}, Case{2, 50}, Case{3, 5}}) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom) + ", backlight " + std::to_string(c.backlight));
        auto owned = std::make_unique<MemoryBackend>();
        MemoryBackend& backend = *owned;
        kit::WindowHAL window(64, 40, std::move(owned));
        BoxApplication app;
        window.setApplication(app);
        window.setSkinPath(skinPath);
        std::string error;
        ASSERT_TRUE(window.initialize(error)) << error;
        ASSERT_TRUE(window.hasSkin());
        window.setZoom(c.zoom);
        window.setBacklight(c.backlight);
        window.runFrame();
        backend.sent.clear();
        window.runFrame();  // nothing changed: nothing drawn, nothing sent
        EXPECT_TRUE(backend.sent.empty());
        EXPECT_TRUE(backend.picture().changes().isEmpty());

        app.screen.box.setColor(kit::Color::hex(0x20c040));
        app.screen.box.invalidate();
        window.runFrame();
        const int z = c.zoom;
        const kit::Rect boxShown(int16_t((8 + 10) * z), int16_t((8 + 12) * z), int16_t(6 * z), int16_t(4 * z));
        ASSERT_EQ(backend.sent.size(), 1u);
        EXPECT_EQ(backend.sent[0], boxShown);
        kit::Picture partial;
        backend.picture().read(partial);

        backend.events.push_back(kit::WindowEvent{});  // exposed: the whole window drawn anew
        window.runFrame();
        ASSERT_EQ(backend.sent.size(), 1u);
        EXPECT_EQ(backend.sent[0], kit::Rect(0, 0, int16_t(80 * z), int16_t(56 * z)));
        kit::Picture whole;
        backend.picture().read(whole);

        ASSERT_EQ(partial.argb.size(), whole.argb.size());
        int differing = 0;
        for (size_t i = 0; i < whole.argb.size(); ++i) differing += partial.argb[i] != whole.argb[i];
        EXPECT_EQ(differing, 0);
        // The box shows its new colour, dimmed as the rest of the display.
        const kit::Color box = kit::colorFrom565(kit::Color::hex(0x20c040).to565());
        const uint32_t boxPixel = partial.argb[size_t(boxShown.y + 1) * size_t(partial.width) + size_t(boxShown.x + 1)];
        const uint32_t backgroundPixel =
            partial.argb[size_t(boxShown.y) * size_t(partial.width) + size_t(boxShown.x - 1)];
        const kit::Color background = kit::colorFrom565(kit::Color::hex(0x3366cc).to565());
        const double boxLevel = double((boxPixel >> 8) & 0xFF) / box.g;
        const double backgroundLevel = double(backgroundPixel & 0xFF) / background.b;
        EXPECT_NEAR(boxLevel, backgroundLevel, 0.02);
        EXPECT_EQ(c.backlight == 100, boxLevel > 0.99);
    }
    std::remove(skinPath.c_str());
}

}  // namespace
