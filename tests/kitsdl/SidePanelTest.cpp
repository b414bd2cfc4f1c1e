// The side panel in the window, over a back end in memory: the window grows
// by the panel's width, presses on the panel go to the panel (in its own
// pixels) and never to the display, and the panel's picture is drawn to the
// right of the display, the skin keeping its shape.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "kit/Application.h"
#include "kit/FrameBuffer.h"
#include "kit/hal/PerfOverlay.h"
#include "kit/hal/WindowHAL.h"
#include "kit/hal/WindowPicture.h"

#include "MemoryBackend.h"

namespace {

struct RecordingPanel : kit::SidePanel {
    kit::FrameBuffer fb{40, 30};
    std::vector<std::vector<int>> touches;  // kind (0 down, 1 move, 2 up), x, y
    bool changed = true;
    const kit::FrameBuffer& surface() const override { return fb; }
    void touchDown(int16_t x, int16_t y) override { touches.push_back({0, x, y}); }
    void touchMove(int16_t x, int16_t y) override { touches.push_back({1, x, y}); }
    void touchUp(int16_t x, int16_t y) override { touches.push_back({2, x, y}); }
    bool refresh() override { return std::exchange(changed, false); }
};

struct RecordingApplication : kit::Application {
    int clicks = 0;
    void handleClickEvent(const kit::ClickEvent&) override { ++clicks; }
};

kit::WindowEvent mouse(kit::WindowEvent::Kind kind, int x, int y)
{
    kit::WindowEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

TEST(SidePanel, TheWindowShowsItBesideTheDisplayAndHandsItItsOwnPresses)
{
    auto owned = std::make_unique<MemoryBackend>();
    MemoryBackend& backend = *owned;
    kit::WindowHAL window(100, 60, std::move(owned));
    RecordingApplication app;
    window.setApplication(app);
    std::string error;
    ASSERT_TRUE(window.initialize(error)) << error;
    ASSERT_EQ(backend.width, 100);

    RecordingPanel panel;
    window.setSidePanel(&panel);
    EXPECT_EQ(backend.width, 140);
    EXPECT_EQ(backend.height, 60);

    // A press and drag on the panel, one on the display, and a drag that
    // starts on the panel and ends over the display: still the panel's.
    backend.events = {mouse(kit::WindowEvent::MouseDown, 105, 7), mouse(kit::WindowEvent::MouseMove, 50, 8),
                      mouse(kit::WindowEvent::MouseUp, 50, 8)};
    window.runFrame();
    ASSERT_EQ(panel.touches.size(), 3u);
    EXPECT_EQ(panel.touches[0], (std::vector<int>{0, 5, 7}));
    EXPECT_EQ(panel.touches[2][0], 2);
    EXPECT_EQ(app.clicks, 0);
    ASSERT_FALSE(backend.surfaces.empty());
    EXPECT_EQ(backend.surfaces.back(), kit::Rect(100, 0, 40, 30));

    backend.events = {mouse(kit::WindowEvent::MouseDown, 20, 20), mouse(kit::WindowEvent::MouseUp, 20, 20)};
    window.runFrame();
    window.runFrame();
    EXPECT_EQ(panel.touches.size(), 3u);
    EXPECT_EQ(app.clicks, 2);

    // Zoomed, the panel's pixels are the window's divided by the zoom.
    window.setZoom(2);
    EXPECT_EQ(backend.width, 280);
    backend.events = {mouse(kit::WindowEvent::MouseDown, 200 + 9, 21), mouse(kit::WindowEvent::MouseUp, 209, 21)};
    window.runFrame();
    EXPECT_EQ(panel.touches[3], (std::vector<int>{0, 4, 10}));

    window.setSidePanel(nullptr);
    EXPECT_EQ(backend.width, 200);
}

TEST(SidePanel, ThePictureKeepsTheSkinsShapeAndDrawsTheSurfaceInItsPlace)
{
    kit::Picture skin;
    skin.width = 4;
    skin.height = 2;
    skin.argb.assign(8, 0xFFFF0000u);  // opaque red
    kit::WindowPicture picture;
    picture.setUp(12, 4, &skin, 2, 2);  // the skin at x2 is 8 wide; 4 more for a panel
    kit::FrameBuffer surface(2, 2);
    surface.fill(surface.bounds(), 0x07E0);  // green
    picture.draw(kit::Rect(2, 1, 4, 2));
    picture.drawSurface(surface, kit::Rect(8, 0, 4, 4));
    kit::Picture out;
    picture.read(out);
    EXPECT_EQ(out.argb[0], 0xFFFF0000u);  // skin
    EXPECT_EQ(out.argb[7], 0xFFFF0000u);  // the skin's last column
    EXPECT_EQ(out.argb[8], 0xFF00FF00u);  // the panel, not a stretched skin
    EXPECT_EQ(out.argb[3 * 12 + 11], 0xFF00FF00u);
}

// On a screen of its own: the wider window is moved back onto the screen;
// where even x1 has no room beside the display, the panel lies over the
// window's right side, with a notice; a zoom that does not fit is refused
// with a notice, F3 too when nothing larger fits.
TEST(SidePanel, TheWindowStaysOnItsScreen)
{
    struct Case {
        int screenWidth, screenHeight;
        bool overlaid;
        int windowWidth, panelX;  // with the panel
    } cases[] = {
        {200, 100, false, 140, 100},  // room beside the display: wider, moved back
        {120, 100, true, 100, 60},    // no room: the panel lies over the display's right side
    };
    for (const Case& c : cases) {
        auto owned = std::make_unique<MemoryBackend>();
        MemoryBackend& backend = *owned;
        backend.screen = kit::Rect(0, 0, c.screenWidth, c.screenHeight);
        kit::WindowHAL window(100, 60, std::move(owned));
        RecordingApplication app;
        window.setApplication(app);
        std::string error;
        ASSERT_TRUE(window.initialize(error)) << error;
        backend.x = c.screenWidth - 100;  // the window at the screen's right edge

        RecordingPanel panel;
        window.setSidePanel(&panel);
        EXPECT_EQ(window.isSidePanelOverlaid(), c.overlaid) << c.screenWidth;
        EXPECT_EQ(backend.width, c.windowWidth) << c.screenWidth;
        EXPECT_GE(backend.x, 0);
        EXPECT_LE(backend.x + backend.width, c.screenWidth) << c.screenWidth;
        EXPECT_EQ(window.noticeOverlay().isEmpty(), !c.overlaid) << c.screenWidth;
        window.runFrame();
        ASSERT_FALSE(backend.surfaces.empty());
        EXPECT_EQ(backend.surfaces.back().x, c.panelX) << c.screenWidth;
        // A press where the panel is shown is the panel's, over the display too.
        backend.events = {mouse(kit::WindowEvent::MouseDown, c.panelX + 5, 7),
                          mouse(kit::WindowEvent::MouseUp, c.panelX + 5, 7)};
        window.runFrame();
        ASSERT_EQ(panel.touches.size(), 2u);
        EXPECT_EQ(panel.touches[0], (std::vector<int>{0, 5, 7}));
        EXPECT_EQ(app.clicks, 0);

        // x2 fits neither screen: refused, with a notice.
        window.setSidePanel(nullptr);
        window.setZoom(2);
        EXPECT_EQ(window.getZoom(), 1);
        EXPECT_EQ(backend.width, 100);
        ASSERT_FALSE(window.noticeOverlay().isEmpty());
        EXPECT_NE(std::string(window.noticeOverlay().line(0)).find("zoom x2 does not fit the screen"),
                  std::string::npos)
            << window.noticeOverlay().line(0);
    }
}

// F1 shows the key list in the window: the window's keys, the program's and
// the backlight's dimming, every character in the overlay's font; F1 again
// takes it away.
TEST(SidePanel, F1ShowsTheKeyListOverTheWindow)
{
    auto owned = std::make_unique<MemoryBackend>();
    MemoryBackend& backend = *owned;
    kit::WindowHAL window(100, 60, std::move(owned));
    RecordingApplication app;
    window.setApplication(app);
    std::string error;
    ASSERT_TRUE(window.initialize(error)) << error;
    window.setProgramKeys("  F7          the program's panel\n");
    window.setBacklight(50);
    kit::WindowEvent f1;
    f1.kind = kit::WindowEvent::Key;
    f1.key = kit::WindowKey::F1;
    backend.events = {f1};
    window.runFrame();
    const kit::TextOverlay& help = window.helpOverlay();
    ASSERT_GT(help.lineCount(), 10);
    std::string all;
    for (int i = 0; i < help.lineCount(); ++i) {
        all += std::string(help.line(i)) + "\n";
        for (const char* c = help.line(i); *c; ++c) {
            if (*c != ' ') {
                EXPECT_NE(kit::PerfOverlay::glyph(*c), nullptr) << "no glyph for '" << *c << "'";
            }
        }
    }
    EXPECT_NE(all.find("F7          the program's panel"), std::string::npos) << all;
    EXPECT_NE(all.find("level 50 % dims it to about 73 %"), std::string::npos) << all;
    backend.events = {f1};
    window.runFrame();
    EXPECT_TRUE(window.helpOverlay().isEmpty());
}

}  // namespace
