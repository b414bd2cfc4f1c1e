// The web page's display: the canvas's RGBA copy of the frame buffer in the
// colours of a screenshot, the areas the page must upload, the scripts a
// page may run, and the page's input recorded as a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestApp.h"
#include "kit/Color.h"
#include "kit/hal/BrowserPage.h"
#include "kit/widgets/Box.h"

// What the page calls (exported to its JavaScript as they are named).
extern "C" {
int kit_web_frames(int n);
void kit_web_touch_down(int x, int y);
void kit_web_touch_up();
void kit_web_text(int unit);
void kit_web_record_start(const char* replay_command);
void kit_web_record_command(const char* line);
const char* kit_web_record_stop();
const int32_t* kit_web_uploads();
}

namespace {

struct BrowserScene {
    kit::HALBrowser hal{64, 40};
    kittest::TestApp app;
    kit::Screen screen;
    std::vector<kit::Box> boxes;

    explicit BrowserScene(int boxCount) : boxes(size_t(boxCount))
    {
        screen.getRootContainer().setPosition(0, 0, 64, 40);
        for (size_t i = 0; i < boxes.size(); ++i) {
            // Small boxes on a grid, apart from each other.
            boxes[i].setPosition(int16_t(2 + (i % 8) * 7), int16_t(2 + (i / 8) * 9), 3, 4);
            boxes[i].setColor(kit::Color(0x10, 0x20, 0x30));
            screen.getRootContainer().add(boxes[i]);
        }
        hal.setApplication(app);
        app.show(screen);
        std::string error;
        EXPECT_TRUE(hal.initialize(error));
    }

    std::vector<kit::Rect> uploads()
    {
        int32_t raw[4 * kit::InvalidatedRegion::CAPACITY];
        const int n = hal.takeUploads(raw);
        std::vector<kit::Rect> rects;
        for (int i = 0; i < n; ++i) {
            rects.emplace_back(int16_t(raw[i * 4]), int16_t(raw[i * 4 + 1]), int16_t(raw[i * 4 + 2]),
                               int16_t(raw[i * 4 + 3]));
        }
        return rects;
    }

    // The first pixel whose RGBA copy is not the screenshot colour of the frame buffer, or "".
    std::string firstMismatch() const
    {
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 64; ++x) {
                const kit::Color c = kit::colorFrom565(hal.frameBuffer().pixel(x, y));
                const uint8_t* p = hal.rgba() + (y * 64 + x) * 4;
                if (p[0] != c.r || p[1] != c.g || p[2] != c.b || p[3] != 255) {
                    return std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        return "";
    }
};

TEST(HALBrowser, UploadsExactlyTheRedrawnAreaInScreenshotColours)
{
    BrowserScene scene(1);
    EXPECT_EQ(scene.uploads(), std::vector<kit::Rect>{kit::Rect(0, 0, 64, 40)});
    scene.hal.runFrame();
    scene.uploads();
    EXPECT_EQ(scene.firstMismatch(), "");

    // A colour whose low bits show a wrong expansion of 5 and 6 bits to 8.
    scene.boxes[0].setColor(kit::Color(0xF8, 0x0C, 0x7B));
    scene.boxes[0].invalidate();
    scene.hal.runFrame();
    EXPECT_EQ(scene.uploads(), std::vector<kit::Rect>{kit::Rect(2, 2, 3, 4)});
    EXPECT_EQ(scene.firstMismatch(), "");
    // Taken once: a frame that draws nothing uploads nothing.
    scene.hal.runFrame();
    EXPECT_TRUE(scene.uploads().empty());
}

TEST(HALBrowser, MoreAreasThanTheListHoldsStillCoverEveryChange)
{
    BrowserScene scene(24);
    scene.hal.runFrame();
    scene.uploads();
    for (kit::Box& b : scene.boxes) {
        b.setColor(kit::Color(0xE0, 0xA4, 0x18));
        b.invalidate();
    }
    scene.hal.runFrame();
    const std::vector<kit::Rect> rects = scene.uploads();
    ASSERT_LE(rects.size(), size_t(kit::InvalidatedRegion::CAPACITY));
    for (const kit::Box& b : scene.boxes) {
        const kit::Rect area(b.getX(), b.getY(), b.getWidth(), b.getHeight());
        bool covered = false;
        for (const kit::Rect& r : rects) covered = covered || r.contains(area);
        EXPECT_TRUE(covered) << "box at " << area.x << "," << area.y;
    }
    EXPECT_EQ(scene.firstMismatch(), "");
}

TEST(BrowserPage, ScriptsRunButWriteNoFiles)
{
    struct Case {
        const char* script;
        const char* error;  // "" when it runs
        long frames;        // frames it runs
    };
    const Case cases[] = {
        {"wait 3\n", "", 3},
        {"press 5 5; release\nwait 1\n", "", 2},
        {"wait 1\nshot x.png\n", "2: shot writes a file", 0},
        {"dump -\n", "1: dump writes a file", 0},
        {"wait 1\nexpect shot x.png\n", "2: expect shot needs files", 0},
        {"tap 1\n", "1:", 0},
    };
    for (const Case& c : cases) {
        BrowserScene scene(1);
        const long before = scene.hal.frameCount();
        std::string error;
        const bool ran = kit::web::runPageScript(scene.hal, c.script, error);
        EXPECT_EQ(ran, c.error[0] == '\0') << c.script;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " -> " << error;
        EXPECT_EQ(scene.hal.frameCount() - before, c.frames) << c.script;
    }
}

// The page's calls, as its JavaScript makes them: the input between frames
// becomes the script of the window's recording, the controls' commands in
// it, and a frame that draws nothing leaves nothing to upload.
TEST(BrowserPage, RecordsThePageInputAndUploadsNothingWhenIdle)
{
    BrowserScene scene(1);
    kit::web::attach(scene.hal, scene.app);
    kit_web_frames(1);
    kit_web_uploads();
    kit_web_frames(3);
    EXPECT_EQ(kit_web_uploads()[0], 0);  // nothing changed: nothing to upload

    kit_web_touch_down(5, 6);  // before the recording: noted in its header only
    kit_web_touch_up();
    kit_web_frames(1);
    kit_web_record_start("screen-emulator --headless --script r.txt");
    kit_web_frames(2);
    kit_web_touch_down(7, 8);
    kit_web_frames(1);
    kit_web_touch_up();
    kit_web_record_command("set battery 40");
    kit_web_frames(4);
    kit_web_text(0x416);
    kit_web_frames(1);
    const std::string script = kit_web_record_stop();
    EXPECT_NE(script.find("#   screen-emulator --headless --script r.txt\n"), std::string::npos) << script;
    EXPECT_NE(script.find("had input before the recording"), std::string::npos) << script;
    // Ticks run so far at each event: 7 (press), 8 (release and set, one frame), 12 (text), 13 at the stop.
    EXPECT_NE(script.find("\nwait 6\npress 7 8\nrelease; set battery 40\nwait 3\ntext 1046\n"), std::string::npos)
        << script;
    EXPECT_EQ(std::string(kit_web_record_stop()), "");  // stopped: nothing more
}

}  // namespace
