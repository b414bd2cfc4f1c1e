// The window display in a real window under a virtual X server: the demo
// program runs with input fed through the window system, saves the display
// and the whole window, and the pictures are checked. Without xvfb-run the
// tests are skipped.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint32_t at(int x, int y) const  // 0xRRGGBB
    {
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
};

bool readPicture(const std::string& path, Picture& out)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    out.width = int(image.width);
    out.height = int(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

struct RunResult {
    int exitCode;
    std::string output;
};

RunResult run(const std::string& command)
{
    RunResult r{-1, ""};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The window system may expand RGB565 to 24 bits slightly differently from
// the PNG writer: a channel may differ by a little.
bool same(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 2) return false;
    }
    return true;
}

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

bool isBadgeColour(uint32_t c)
{
    const int r = int(c >> 16), g = int((c >> 8) & 255), b = int(c & 255);
    return r > 200 && g > 100 && b < 150;  // orange to yellow
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kit-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

    // Runs the demo in a window for 40 frames with scripted input.
    RunResult runDemo(int zoom)
    {
        return run("cd '" + dir_ + "' && KIT_DEMO_INPUT=1 KIT_DEMO_WINDOW_SHOT=window.png " +
                   "xvfb-run -a -s '-screen 0 2400x1500x24' " + DEMO_PATH + " --ticks 40 --zoom " +
                   std::to_string(zoom) + " --screenshot display.png");
    }
    std::string dir_;
};

TEST_F(WindowTest, ShowsTheDisplayInsideTheSkinAndTakesTheMouseAsTouch)
{
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const RunResult r = runDemo(1);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("window screenshot: window.png"), std::string::npos) << r.output;
    Picture display, window;
    ASSERT_TRUE(readPicture(dir_ + "/display.png", display));
    ASSERT_TRUE(readPicture(dir_ + "/window.png", window));
    ASSERT_EQ(display.width, 1024);
    ASSERT_EQ(display.height, 600);
    // The skin is 1104 x 680 with its opening at 40,40.
    ASSERT_EQ(window.width, 1104);
    ASSERT_EQ(window.height, 680);
    const uint32_t bezel = window.at(20, 340);
    EXPECT_NE(bezel, 0u);            // the skin's bezel is drawn
    EXPECT_EQ(window.at(0, 0), 0u);  // its transparent rounded corner shows the black window
    // The badge was dragged from (160,260) to (560,360), by the mouse in the window.
    EXPECT_TRUE(isBadgeColour(display.at(560, 360))) << std::hex << display.at(560, 360);
    EXPECT_FALSE(isBadgeColour(display.at(160, 260))) << std::hex << display.at(160, 260);
    // The window shows the display's pixels at the opening (frames 30 and 40
    // differ only in the moving bar, rows 120 .. 131).
    int differing = 0;
    for (int y = 140; y < 600; y += 7) {
        for (int x = 0; x < 1024; x += 5) {
            differing += !same(window.at(40 + x, 40 + y), display.at(x, y));
        }
    }
    EXPECT_EQ(differing, 0);
    // F2 was pressed: the areas the moving bar redrew flash in magenta.
    int flashed = 0;
    for (int x = 40; x < 1064; ++x) {
        const uint32_t c = window.at(x, 40 + 125);
        flashed += (c >> 16) > 150 && ((c >> 8) & 255) < 100 && (c & 255) > 150;
    }
    EXPECT_GT(flashed, 20);
}

TEST_F(WindowTest, ZoomTwoScalesEveryPixelToATwoByTwoBlock)
{
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    const RunResult r = runDemo(2);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Picture display, window;
    ASSERT_TRUE(readPicture(dir_ + "/display.png", display));
    ASSERT_TRUE(readPicture(dir_ + "/window.png", window));
    ASSERT_EQ(window.width, 2208);
    ASSERT_EQ(window.height, 1360);
    // The input took the zoom into account: the badge was still dragged.
    EXPECT_TRUE(isBadgeColour(display.at(560, 360))) << std::hex << display.at(560, 360);
    int differing = 0;
    for (int y = 140; y < 600; y += 3) {
        for (int x = 0; x < 1024; x += 3) {
            const uint32_t p = display.at(x, y);
            const int wx = (40 + x) * 2, wy = (40 + y) * 2;
            // Crisp: the four window pixels of a display pixel are one colour.
            const uint32_t q = window.at(wx, wy);
            differing += !same(q, p) || window.at(wx + 1, wy) != q || window.at(wx, wy + 1) != q ||
                         window.at(wx + 1, wy + 1) != q;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The last line of a program's output (SDL may print a line of its own first).
std::string lastLine(const std::string& output)
{
    const size_t end = output.find_last_not_of('\n');
    if (end == std::string::npos) return "";
    const size_t start = output.rfind('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1,
                         end + 1 - (start == std::string::npos ? 0 : start + 1));
}

// With no window system and no driver named, SDL falls back to a driver that
// shows nothing: the program must say so and end, not run unseen forever.
TEST_F(WindowTest, WithoutAWindowSystemItEndsWithTheHintInsteadOfRunningUnseen)
{
    const RunResult r = run(
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR timeout 20 ") + DEMO_PATH);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    // That one line and nothing else (no line of SDL's own probing).
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
    const std::string hint = lastLine(r.output);
    EXPECT_NE(hint.find("--headless"), std::string::npos) << r.output;
    EXPECT_NE(hint.find("xvfb-run"), std::string::npos) << r.output;
}

// A user who asks for the offscreen driver by name gets it.
TEST_F(WindowTest, TheOffscreenDriverRunsWhenAskedForByName)
{
    const RunResult r = run(std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen timeout 20 ") +
                            DEMO_PATH + " --ticks 5");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(WindowTest, WithoutADisplayItSaysHowToRunHeadless)
{
    const RunResult r =
        run(std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ") + DEMO_PATH + " --ticks 1");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << "one line: " << r.output;
}

}  // namespace
