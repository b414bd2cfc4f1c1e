// The video recorder on a small headless display: each format read back with
// its own library (frames, durations, the last picture against the display),
// the same run twice, unchanged displays, touch marks, zoom and skin, a full
// disk, and the options.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VideoDecode.h"
#include "kit/Application.h"
#include "kit/Color.h"
#include "kit/PngFile.h"
#include "kit/Screen.h"
#include "kit/SimulatorOptions.h"
#include "kit/hal/HALHeadless.h"
#include "kit/video/VideoRecorder.h"
#include "kit/widgets/Box.h"

namespace {

using kit::VideoFormat;

constexpr int16_t W = 160, H = 96;
constexpr double TICK_MS = 20.0;

// A screen of two boxes whose colours change at given application ticks.
struct ChangingApp : kit::Application {
    kit::Screen screen;
    kit::Box back{W, H, kit::Color{20, 40, 90}};
    kit::Box spot{40, 30, kit::Color{250, 200, 30}};
    std::vector<long> changeAt;  // application ticks (1-based) at which the colours change
    bool everyTick = false;      // change on every tick instead
    long ticks = 0;
    ChangingApp()
    {
        screen.getRootContainer().setPosition(0, 0, W, H);
        spot.setXY(60, 30);
        screen.getRootContainer().add(back);
        screen.getRootContainer().add(spot);
        setCurrentScreen(&screen);
    }
    void handleTickEvent() override
    {
        kit::Application::handleTickEvent();
        ++ticks;
        bool change = everyTick;
        for (long t : changeAt) change = change || t == ticks;
        if (!change) return;
        const auto k = uint8_t(ticks * 37);
        back.setColor(kit::Color{uint8_t(255 - k), k, uint8_t(k / 2)});
        spot.setXY(int16_t(10 + ticks % 90), 30);
        screen.getRootContainer().invalidate();
    }
};

std::string artifact(const std::string& name)
{
    const char* dir = std::getenv("QRT9_TEST_ARTIFACTS");
    std::string base = dir ? dir : "/tmp";
    mkdir(base.c_str(), 0755);
    return base + "/video-" + name;
}

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The display as a screenshot gives it, RGBA.
std::vector<uint8_t> displayPicture(const kit::FrameBuffer& fb)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < fb.height(); ++y) {
        for (int x = 0; x < fb.width(); ++x) {
            const kit::Color c = kit::colorFrom565(fb.pixel(x, y));
            out.insert(out.end(), {c.r, c.g, c.b, 255});
        }
    }
    return out;
}

struct Recording {
    kit::HALHeadless hal{W, H};
    ChangingApp app;
    kit::VideoRecorder recorder;
    Recording() { hal.setApplication(app); }
    // Records the first frame and `frames` more, as the emulator's script run does.
    bool record(const kit::VideoSettings& settings, long frames, std::string& error, const kit::Picture* skin = nullptr)
    {
        if (!recorder.start(settings, skin, hal.frameBuffer(), TICK_MS, error)) return false;
        hal.setFrameSink(&recorder);
        hal.runFrame();
        hal.run(frames);
        return recorder.stop(error);
    }
};

kit::VideoSettings settingsFor(VideoFormat format, const std::string& name, int fps = 25)
{
    kit::VideoSettings s;
    s.format = format;
    s.path = artifact(name + kit::videoExtension(format));
    s.fps = fps;
    s.touches = false;
    return s;
}

struct FormatCase {
    VideoFormat format;
    int largestDifference;  // of the last picture against the display
    double meanDifference;
};

const FormatCase FORMATS[] = {
    {VideoFormat::WebP, 0, 0.0},   // lossless
    {VideoFormat::Gif, 8, 1.0},    // a palette of 256 colours
    {VideoFormat::WebM, 90, 4.0},  // 4:2:0 video: colour edges blur
    {VideoFormat::Mp4, 90, 4.0},
};

TEST(VideoRecorder, EachFormatReadsBackWithItsFramesDurationsAndLastPicture)
{
    // Changes at ticks 11 and 32 of a 131-tick run: at 25 frames a second
    // (two ticks a frame) the pictures start at 0, 200 and 600 ms, and the
    // run ends at 66 frames (2640 ms). At 50 frames a second every tick is a
    // frame: 0, 200, 620 ms, ending at 2620 ms.
    struct Timing {
        int fps;
        std::vector<int> durationsMs;
    } timings[] = {{25, {200, 400, 2040}}, {50, {200, 420, 2000}}};
    for (const FormatCase& f : FORMATS) {
        for (const Timing& t : timings) {
            SCOPED_TRACE(std::string(kit::videoExtension(f.format)) + " at " + std::to_string(t.fps) + " fps");
            Recording run;
            run.app.changeAt = {11, 32};
            const kit::VideoSettings s = settingsFor(f.format, "formats-" + std::to_string(t.fps), t.fps);
            std::string error;
            ASSERT_TRUE(run.record(s, 130, error)) << error;
            EXPECT_EQ(run.recorder.pictures(), 3);
            const kittest::DecodedVideo v = kittest::decodeVideo(s.path);
            ASSERT_EQ(v.error, "");
            EXPECT_EQ(v.width, W);
            EXPECT_EQ(v.height, H);
            EXPECT_EQ(v.durationsMs, t.durationsMs);
            const kittest::PictureDifference d =
                kittest::comparePictures(v.last, displayPicture(run.hal.frameBuffer()));
            EXPECT_LE(d.largest, f.largestDifference);
            EXPECT_LE(d.mean, f.meanDifference);
        }
    }
}

TEST(VideoRecorder, TheSameRunGivesTheSameFile)
{
    for (const FormatCase& f : FORMATS) {
        SCOPED_TRACE(kit::videoExtension(f.format));
        std::string files[2];
        for (int i = 0; i < 2; ++i) {
            Recording run;
            run.app.everyTick = true;
            kit::VideoSettings s = settingsFor(f.format, "same-" + std::to_string(i));
            s.touches = true;
            std::string error;
            ASSERT_TRUE(run.recorder.start(s, nullptr, run.hal.frameBuffer(), TICK_MS, error)) << error;
            run.hal.setFrameSink(&run.recorder);
            run.hal.runFrame();
            run.hal.drag(20, 20, 120, 70, 12);
            run.hal.run(30);
            ASSERT_TRUE(run.recorder.stop(error)) << error;
            files[i] = readAll(s.path);
        }
        EXPECT_GT(files[0].size(), 0u);
        EXPECT_TRUE(files[0] == files[1]);
    }
}

TEST(VideoRecorder, AnUnchangedDisplayOnlyLengthensTheLastPicture)
{
    // One change at tick 11 (200 ms), then the display stays as it is.
    for (long frames : {20L, 400L}) {
        Recording run;
        run.app.changeAt = {11};
        const kit::VideoSettings s = settingsFor(VideoFormat::WebP, "unchanged");
        std::string error;
        ASSERT_TRUE(run.record(s, frames, error)) << error;
        const kittest::DecodedVideo v = kittest::decodeVideo(s.path);
        ASSERT_EQ(v.error, "");
        EXPECT_EQ(run.recorder.pictures(), 2);
        EXPECT_EQ(v.durationsMs, (std::vector<int>{200, int((frames / 2 + 1) * 40) - 200}));
    }
}

TEST(VideoRecorder, ATapLeavesAMarkOnlyWhenTouchesAreMarked)
{
    for (bool touches : {true, false}) {
        SCOPED_TRACE(touches ? "touches on" : "touches off");
        Recording run;
        kit::VideoSettings s = settingsFor(VideoFormat::WebP, "touches");
        s.touches = touches;
        std::string error;
        ASSERT_TRUE(run.recorder.start(s, nullptr, run.hal.frameBuffer(), TICK_MS, error)) << error;
        run.hal.setFrameSink(&run.recorder);
        run.hal.runFrame();
        run.hal.run(4);
        run.hal.tap(30, 70);  // pressed and released within one recording frame
        run.hal.run(40);
        ASSERT_TRUE(run.recorder.stop(error)) << error;
        const kittest::DecodedVideo v = kittest::decodeVideo(s.path);
        ASSERT_EQ(v.error, "");
        if (touches) {
            // The ring widens and fades over 400 ms (ten frames), then the display is as before.
            EXPECT_GE(v.frames(), 8);
        } else {
            EXPECT_EQ(v.frames(), 1);
        }
        const kittest::PictureDifference d = kittest::comparePictures(v.last, displayPicture(run.hal.frameBuffer()));
        EXPECT_EQ(d.largest, 0);
    }
}

TEST(VideoRecorder, ZoomAndSkinPlaceTheDisplayInTheSkinsOpening)
{
    // A skin of 200 x 140 grey with a transparent opening of 170 x 100 at (10, 20).
    kit::Picture skin;
    skin.width = 200;
    skin.height = 140;
    skin.argb.assign(size_t(skin.width) * size_t(skin.height), 0xFF808080u);
    for (int y = 20; y < 120; ++y) {
        for (int x = 10; x < 180; ++x) skin.argb[size_t(y) * 200 + size_t(x)] = 0;
    }
    Recording run;
    kit::VideoSettings s = settingsFor(VideoFormat::WebP, "skin");
    s.zoom = 2;
    s.skin = true;
    std::string error;
    ASSERT_TRUE(run.record(s, 3, error, &skin)) << error;
    const kittest::DecodedVideo v = kittest::decodeVideo(s.path);
    ASSERT_EQ(v.error, "");
    ASSERT_EQ(v.width, 400);
    ASSERT_EQ(v.height, 280);
    auto at = [&](int x, int y) {
        const uint8_t* p = &v.last[(size_t(y) * 400 + size_t(x)) * 4];
        return kit::Color{p[0], p[1], p[2]};
    };
    // The display is centred in the opening: (10 + 5, 20 + 2) unzoomed.
    const kit::Color shown = kit::colorFrom565(run.hal.pixel(0, 0));
    EXPECT_EQ(at(2 * 15, 2 * 22), shown);
    EXPECT_EQ(at(2 * 15 + 2 * W - 1, 2 * 22 + 2 * H - 1), kit::colorFrom565(run.hal.pixel(W - 1, H - 1)));
    EXPECT_EQ(at(5, 5), (kit::Color{128, 128, 128}));
    EXPECT_EQ(at(2 * 15 - 1, 2 * 22), (kit::Color{0, 0, 0}));  // the opening around the display
}

TEST(VideoRecorder, AFullDiskEndsTheRecordingAndTheRunGoesOn)
{
    // /dev/full takes the file but no byte of it (and, not being a regular
    // file, is not removed). A GIF is written as it goes: the run notices; a
    // WebP is written at the end: stop() does.
    for (VideoFormat format : {VideoFormat::Gif, VideoFormat::WebP}) {
        SCOPED_TRACE(kit::videoExtension(format));
        Recording run;
        run.app.everyTick = true;
        kit::VideoSettings s = settingsFor(format, "full");
        s.path = "/dev/full";
        std::string error;
        ASSERT_TRUE(run.recorder.start(s, nullptr, run.hal.frameBuffer(), TICK_MS, error)) << error;
        run.hal.setFrameSink(&run.recorder);
        testing::internal::CaptureStderr();
        run.hal.runFrame();
        EXPECT_EQ(run.hal.run(200), 200);
        const bool stopped = run.recorder.stop(error);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(run.recorder.isRecording());
        EXPECT_TRUE(run.recorder.failed());
        EXPECT_EQ(run.app.ticks, 201);
        if (format == VideoFormat::Gif) {
            EXPECT_NE(printed.find("the recording stopped: cannot write /dev/full (No space left on device)"),
                      std::string::npos)
                << printed;
        } else {
            EXPECT_FALSE(stopped);
            EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
        }
        struct stat st;
        EXPECT_EQ(stat("/dev/full", &st), 0);
    }
}

TEST(VideoRecorder, AnUnwritablePathIsRefusedAtTheStart)
{
    Recording run;
    kit::VideoSettings s = settingsFor(VideoFormat::Mp4, "x");
    s.path = artifact("no-such-folder/clip.mp4");
    std::string error;
    EXPECT_FALSE(run.recorder.start(s, nullptr, run.hal.frameBuffer(), TICK_MS, error));
    EXPECT_EQ(error, "cannot write " + s.path + " (No such file or directory)");
    EXPECT_FALSE(run.recorder.isRecording());
}

TEST(VideoOptions, AreReadOrRefusedWithOneLine)
{
    struct Case {
        std::vector<const char*> args;
        const char* error;  // the start of the message; null: accepted
    } cases[] = {
        {{"--record-video", "clip.avi"}, "--record-video needs a file ending in .webp, .gif, .webm or .mp4"},
        {{"--record-video", "webp"}, "--record-video needs a file ending in"},
        {{"--record-video"}, "--record-video needs a value"},
        {{"--video-fps", "0"}, "--video-fps needs frames per second 1..50, not '0'"},
        {{"--video-fps", "51"}, "--video-fps needs frames per second 1..50, not '51'"},
        {{"--video-fps", "2x"}, "--video-fps needs frames per second 1..50, not '2x'"},
        {{"--video-zoom", "3"}, "--video-zoom needs 1 or 2, not '3'"},
        {{"--video-touches", "yes"}, "--video-touches needs on or off, not 'yes'"},
        {{"--record-video", "Clip.WebM", "--video-fps", "50"}, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"emulator"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        kit::SimulatorOptions o;
        std::string error;
        const kit::OptionsResult r = kit::parseSimulatorOptions(int(argv.size()), argv.data(), o, error);
        SCOPED_TRACE(c.args[0]);
        if (c.error) {
            EXPECT_EQ(r, kit::OptionsResult::Error);
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos);
        } else {
            EXPECT_EQ(r, kit::OptionsResult::Ok) << error;
        }
    }
    const char* all[] = {"emulator", "--record-video", "a.mp4",           "--video-fps", "10", "--video-zoom",
                         "2",        "--video-skin",   "--video-touches", "off"};
    kit::SimulatorOptions o;
    std::string error;
    ASSERT_EQ(kit::parseSimulatorOptions(10, all, o, error), kit::OptionsResult::Ok) << error;
    EXPECT_EQ(o.video.path, "a.mp4");
    EXPECT_EQ(o.video.format, VideoFormat::Mp4);
    EXPECT_EQ(o.video.fps, 10);
    EXPECT_EQ(o.video.zoom, 2);
    EXPECT_TRUE(o.video.skin);
    EXPECT_FALSE(o.video.touches);
}

}  // namespace
