// The simulator front end: options, scripts, and a headless run that saves a
// PNG and a tree dump.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "TestApp.h"
#include "kit/Simulator.h"
#include "kit/SimulatorOptions.h"
#include "kit/SimulatorScript.h"
#include "kit/TreeDump.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ClickListener.h"
#include "kit/widgets/TextArea.h"

namespace fs = std::filesystem;

namespace {

// The directory outlives the test and may already hold files from an earlier run, because
// create_directories accepts one that exists. A test that wants to see a file written has to
// remove the old copy first.
fs::path scratchDir(const char* name) {
    const char* base = std::getenv("QRT9_TEST_ARTIFACTS");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "kit_simulator" / name;
    fs::create_directories(dir);
    return dir;
}

// Puts "prog" in front as argv[0]. `args` is taken by value, so the insertion leaves the caller's
// table alone. The array has no closing null pointer, so the count passed along is its only bound.
kit::OptionsResult parse(std::vector<const char*> args, kit::SimulatorOptions& o, std::string& err) {
    args.insert(args.begin(), "prog");
    return kit::parseSimulatorOptions(int(args.size()), args.data(), o, err);
}

}  // namespace

TEST(SimulatorOptions, ParsesEveryOptionAndRejectsBadOnes) {
    kit::SimulatorOptions o;
    std::string err;
    ASSERT_EQ(parse({"--headless", "--ticks", "30", "--script", "s.txt", "--screenshot", "a.png", "--dump-tree",
                     "--zoom", "2"},
                    o, err),
              kit::OptionsResult::Ok);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.ticks, 30);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_TRUE(o.dumpTree);
    EXPECT_EQ(o.zoom, 2);

    // `errorPart` is a piece of the message, not the whole of it. The row with --version before
    // the unknown --fast expects Version: the earlier option decides the result. "12x" must fail
    // as a whole and not be read as 12.
    struct Case {
        std::vector<const char*> args;
        kit::OptionsResult result;
        const char* errorPart;
    } cases[] = {
        {{"--help"}, kit::OptionsResult::Help, ""},
        {{"--version", "--fast"}, kit::OptionsResult::Version, ""},
        {{"--ticks"}, kit::OptionsResult::Error, "--ticks needs"},
        {{"--ticks", "-3"}, kit::OptionsResult::Error, "'-3'"},
        {{"--ticks", "12x"}, kit::OptionsResult::Error, "'12x'"},
        {{"--zoom", "9"}, kit::OptionsResult::Error, "1..4"},
        {{"--fast"}, kit::OptionsResult::Error, "unknown option '--fast'"},
    };
    for (const Case& c : cases) {
        // Each row gets fresh options and a fresh error text, so nothing carries over from the row
        // before.
        kit::SimulatorOptions x;
        std::string e;
        EXPECT_EQ(parse(c.args, x, e), c.result) << c.args[0];
        EXPECT_NE(e.find(c.errorPart), std::string::npos) << e;
    }
}

TEST(SimulatorScript, ParsesCommandsAndNamesTheFirstBadLine) {
    std::vector<kit::ScriptCommand> cmds;
    std::string err;
    ASSERT_TRUE(kit::parseScript("# comment\n\ntap 1 2\npress 3 4 # trailing\ndrag 0 0 10 10\ndrag 0 0 1 1 3\n"
                                 "release\nkey 1\nwait 5\nshot a.png\ndump -\n",
                                 cmds, err))
        << err;
    ASSERT_EQ(cmds.size(), 9u);
    EXPECT_EQ(cmds[0].kind, kit::ScriptCommand::Tap);
    EXPECT_EQ(cmds[0].line, 3);
    // cmds[3] is the second drag. Its fifth number is the optional step count, while the drag
    // before it leaves that out.
    EXPECT_EQ(cmds[3].argCount, 5);
    EXPECT_EQ(cmds[7].path, "a.png");

    // Typed text, editing keys, moves; input commands joined by ';' share a frame.
    std::vector<kit::ScriptCommand> typed;
    ASSERT_TRUE(
        kit::parseScript("text 1046\nedit backspace\npress 5 6; move 9 9;release\nmove 1 2 # end\n", typed, err))
        << err;
    ASSERT_EQ(typed.size(), 6u);
    EXPECT_EQ(typed[0].kind, kit::ScriptCommand::Text);
    EXPECT_EQ(typed[0].args[0], 1046);
    EXPECT_EQ(typed[1].kind, kit::ScriptCommand::Edit);
    EXPECT_EQ(typed[1].args[0], long(kit::EditKey::Backspace));
    EXPECT_EQ(typed[3].kind, kit::ScriptCommand::Move);
    // The three commands joined by ';' are typed[2] to typed[4]. Only the last of them, the
    // release, ends the frame, so press and move carry false. A command alone on its line ends its
    // own frame.
    const bool frames[] = {true, true, false, false, true, true};
    for (size_t i = 0; i < typed.size(); ++i) EXPECT_EQ(typed[i].frameAfter, frames[i]) << i;

    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"tap 1 2\njump 3\n", "2: unknown command 'jump'"},
        {"tap 1\n", "1: tap takes 2 numbers, not 1"},
        {"wait\n", "1: wait takes 1 numbers, not 0"},
        {"tap 1 y\n", "1: 'y' is not a whole number"},
        {"key 300\n", "1: key: CODE must be 0..255"},
        {"wait -1\n", "1: wait: TICKS must be"},
        {"drag 0 0 5 5 0\n", "1: drag: STEPS must be 1..10000"},
        {"shot\n", "1: shot needs one file name"},
        {"shot \"\"\n", "1: shot needs one file name"},
        {"dump ~\"\"\n", "1: dump needs one file name"},
        {"tap 1 2\n\n\nrelease 4\n", "4: release takes 0 numbers, not 1"},
        {"edit tab\n", "1: edit needs backspace, enter or escape, not 'tab'"},
        {"edit\n", "1: edit needs one key name"},
        {"text 10\n", "1: text: UNIT must be 32..65535"},
        {"tap 1 2; key 3\n", "1: only press, move, release, key, text and edit can share a frame"},
        {"press 1 2;; release\n", "1: an empty command before ';'"},
    };
    for (const Case& c : cases) {
        std::vector<kit::ScriptCommand> v;
        std::string e;
        EXPECT_FALSE(kit::parseScript(c.script, v, e)) << c.script;
        // rfind with position 0 can match only at the start, so this is a prefix test. A row may
        // therefore give just the beginning of a longer message.
        EXPECT_EQ(e.rfind(c.error, 0), 0u) << "got: " << e;
    }
}

namespace {

// Children are added back to front: the target covers the background, and the tree dump lists them
// in the same order after the screen itself. The resources must be installed before construction,
// since the label is measured here.
struct DemoScreen : kit::Screen {
    kit::Box background;
    kit::ClickListener<kit::Box> target;
    kit::TextArea label;
    kit::Callback<DemoScreen, const kit::Box&, const kit::ClickEvent&> onClick{this, &DemoScreen::clicked};
    DemoScreen(kittest::InstalledResources& res) {
        background.setPosition(0, 0, 1024, 600);
        background.setColor(kit::Color::hex(0x000080));
        background.setName("background");
        target.setPosition(100, 100, 50, 50);
        target.setColor(kit::Color::hex(0xFF0000));
        target.setName("target");
        target.setClickAction(onClick);
        // TypedText(0) below names this entry only if the list was empty before, so one set of
        // resources serves one DemoScreen.
        res.texts.entries.push_back({u"A\nB", 0, kit::Alignment::Left});
        label.setTypedText(kit::TypedText(0));
        label.setXY(200, 10);
        // Must follow setTypedText, because the size comes from the text. "A\nB" gives the width
        // of its wider line, 4, and two lines of 6, which is the 4 x 12 seen in the dump.
        label.resizeToCurrentText();
        label.setName("label");
        add(background);
        add(target);
        add(label);
    }
    // Reacts to the release and ignores the other click events. The invalidate() asks for a
    // redraw, without which the new colour would be stored but not necessarily shown.
    void clicked(const kit::Box&, const kit::ClickEvent& e) {
        if (e.getType() != kit::ClickEvent::RELEASED) return;
        target.setColor(kit::Color::hex(0x00FF00));
        target.invalidate();
    }
};

// Binary mode keeps the bytes as they are, so the result can be compared exactly with captured
// output. A file that can't be opened gives an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(Simulator, HeadlessScriptRunSavesPngAndTreeDump) {
    const fs::path dir = scratchDir("run");
    const std::string shot = (dir / "after-tap.png").string();
    const std::string dump = (dir / "tree.jsonl").string();
    const std::string final = (dir / "final.png").string();
    const std::string script = (dir / "script.txt").string();
    // Clears what an earlier run may have left, so that the checks below read files written by
    // this run. Removing a file that isn't there is no error.
    fs::remove(shot);
    fs::remove(dump);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the simulator opens it.
    std::ofstream(script) << "# tap the target, then record\ntap 120 120\nwait 2\nshot " << shot << "\ndump " << dump
                          << "\n";

    // The c_str() pointers stay valid because `script` and `final` live, unchanged, to the end of
    // the test. The count given to the simulator must match the nine entries.
    const char* argv[] = {"prog", "--headless",   "--script",    script.c_str(), "--ticks",
                          "3",    "--screenshot", final.c_str(), "--dump-tree"};
    kit::Simulator sim(9, argv);
    ASSERT_FALSE(sim.finished());
    kittest::InstalledResources res;
    kittest::TestApp app;
    DemoScreen screen(res);
    app.show(screen);
    // --dump-tree writes to standard output, while the script's dump command writes to a file.
    // Capturing the output lets the two be compared below.
    testing::internal::CaptureStdout();
    EXPECT_EQ(sim.run(app), 0);
    const std::string stdoutDump = testing::internal::GetCapturedStdout();
    // The sum is 8. The shot and dump commands add no frames of their own.
    EXPECT_EQ(sim.hal().frameCount(), 1 + 2 + 2 + 3);  // first frame, tap, wait 2, ticks 3

    // The PNG holds the display as it was after the tap: the target turned green.
    png_image img{};
    // libpng's simplified API demands a zeroed struct with the version set before reading begins.
    img.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&img, shot.c_str())) << shot;
    // Set after begin_read, which fills in the file's own format, to request three bytes per
    // pixel. PNG_IMAGE_SIZE depends on it, so the buffer can be sized only afterwards.
    img.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(img));
    // A row stride of 0 means tightly packed rows, here 1024 * 3 bytes, which the index in pixel()
    // relies on.
    ASSERT_TRUE(png_image_finish_read(&img, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(img.width, 1024u);
    EXPECT_EQ(img.height, 600u);
    // Packs a pixel as 0xRRGGBB. For (120, 120) the first byte is at (120 * 1024 + 120) * 3 =
    // 369000.
    auto pixel = [&](int x, int y) {
        const png_byte* p = &rgb[(size_t(y) * 1024 + x) * 3];
        return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    };
    EXPECT_EQ(pixel(120, 120), 0x00FF00u);
    // 0x80 >> 3 is 16. Widened to 8 bits again, that is (16 << 3) | (16 >> 2) = 132, or 0x84.
    EXPECT_EQ(pixel(5, 5), 0x000084u);  // 0x80 blue goes through 5 bits and back
    EXPECT_TRUE(fs::exists(final));

    const std::string fileDump = readFile(dump);
    // The file was written by the script and the other dump came from the option. They match
    // because the closing ticks change nothing in the tree.
    EXPECT_EQ(fileDump, stdoutDump);
    std::istringstream lines(fileDump);
    std::vector<std::string> v;
    for (std::string l; std::getline(lines, l);) v.push_back(l);
    // One JSON object per line: the screen and its three children. The line feed in the label's
    // text is escaped, so it doesn't split its record.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0],
              "{\"name\":\"\",\"kind\":\"Screen\",\"depth\":0,\"x\":0,\"y\":0,\"w\":1024,\"h\":600,\"visible\":true,"
              "\"touchable\":false,\"alpha\":255,\"text_id\":null,\"bitmaps\":[]}");
    EXPECT_EQ(
        v[2],
        "{\"name\":\"target\",\"kind\":\"Box\",\"depth\":1,\"x\":100,\"y\":100,\"w\":50,\"h\":50,\"visible\":true,"
        "\"touchable\":true,\"alpha\":255,\"color\":\"#00ff00\",\"text_id\":null,\"bitmaps\":[]}");
    EXPECT_EQ(
        v[3],
        "{\"name\":\"label\",\"kind\":\"TextArea\",\"depth\":1,\"x\":200,\"y\":10,\"w\":4,\"h\":12,\"visible\":true,"
        "\"touchable\":false,\"alpha\":255,\"color\":\"#000000\",\"text_id\":0,\"bitmaps\":[],\"text\":\"A\\nB\","
        "\"fit_box\":[200,10,4,12],\"wraps\":true}");
}

TEST(Simulator, BadScriptStopsWithItsLineAndExitCode2) {
    const fs::path dir = scratchDir("bad");
    const std::string script = (dir / "bad.txt").string();
    std::ofstream(script) << "tap 1 1\nwait 1\nswipe 3\n";
    const char* argv[] = {"prog", "--headless", "--script", script.c_str()};
    kit::Simulator sim(4, argv);
    kittest::TestApp app;
    testing::internal::CaptureStderr();
    EXPECT_EQ(sim.run(app), 2);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bad.txt:3: unknown command 'swipe'"), std::string::npos) << err;
    EXPECT_EQ(sim.hal().frameCount(), 0) << "nothing runs before the script is known to be good";

    // Bad options are found in the constructor, so the simulator is finished and has its exit code
    // without run() being called. The error output is captured only to keep it out of the test
    // log.
    const char* bad[] = {"prog", "--ticks", "x"};
    testing::internal::CaptureStderr();
    kit::Simulator badOptions(3, bad);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(badOptions.finished());
    EXPECT_EQ(badOptions.exitCode(), 2);
}

TEST(Simulator, ApplicationCommandsRunAtTheirPlaceInTheScript) {
    const fs::path dir = scratchDir("extension");
    const std::string script = (dir / "set.txt").string();
    // The doubled space and the trailing comment must not reach the extension as words, or its
    // check for exactly three words would fail.
    std::ofstream(script) << "set speed 3\nwait 2\nset  flow 1 # comment\ntap 120 120\n";
    std::vector<std::string> ran;
    // The run callback is made before the simulator exists, so it reaches it through this pointer,
    // which must be set before the script starts.
    kit::Simulator* running = nullptr;
    kit::ScriptExtension extension;
    // Returning false has two meanings. With `error` untouched the command isn't this extension's
    // and is reported as unknown; with `error` filled in it is the extension's but malformed, and
    // that text is reported.
    extension.parse = [](const std::vector<std::string>& words, std::string& error) {
        if (words[0] != "set") return false;
        if (words.size() != 3) error = "set needs a name and a value";
        return words.size() == 3;
    };
    extension.run = [&](const std::vector<std::string>& words, std::string&) {
        // Records the frame count at the moment the command runs, which shows its place among the
        // built-in commands.
        ran.push_back(words[1] + "=" + words[2] + "@" + std::to_string(running->hal().frameCount()));
        return true;
    };
    const char* argv[] = {"prog", "--headless", "--script", script.c_str(), "--ticks", "4"};
    kit::Simulator sim(6, argv);
    running = &sim;
    // Has to come before the script is parsed, since "set" is an unknown command without the
    // extension.
    sim.setScriptExtension(extension);
    kittest::InstalledResources res;
    kittest::TestApp app;
    DemoScreen screen(res);
    app.show(screen);
    // Driven frame by frame, as a platform with its own loop does.
    ASSERT_TRUE(sim.start(app));
    int steps = 0;
    while (sim.stepFrame()) ++steps;
    EXPECT_EQ(sim.finish(), 0);
    // stepFrame() returns false on the fourth tick, so the loop counts three. The frames of the
    // script are not among these steps.
    EXPECT_EQ(steps + 1, 4);  // the last frame reports the end of the run
    EXPECT_EQ(sim.hal().frameCount(), 1 + 2 + 2 + 4);
    // "speed" runs after the first frame, at count 1. The wait adds two, so "flow" runs at 3;
    // application commands take no frames themselves.
    EXPECT_EQ(ran, (std::vector<std::string>{"speed=3@1", "flow=1@3"}));

    // A malformed application command names its line; commands neither side
    // knows stay unknown; without the extension "set" is unknown too.
    const struct {
        const char* text;
        bool withExtension;
        const char* error;
    } cases[] = {
        {"wait 1\nset speed\n", true, "2: set needs a name and a value"},
        {"set a 1; tap 1 1\n", true, "1: only press"},
        {"swipe 3\n", true, "1: unknown command 'swipe'"},
        {"set a 1\n", false, "1: unknown command 'set'"},
    };
    for (const auto& c : cases) {
        std::vector<kit::ScriptCommand> v;
        std::string e;
        EXPECT_FALSE(kit::parseScript(c.text, v, e, c.withExtension ? &extension : nullptr)) << c.text;
        EXPECT_EQ(e.rfind(c.error, 0), 0u) << c.text << " got: " << e;
    }

    // A failing application command stops the script with its line.
    kit::ScriptExtension failing = extension;
    // Only `run` is replaced. The copied `parse` still accepts "set x 1", so the script parses and
    // the failure comes when the command is executed.
    failing.run = [](const std::vector<std::string>&, std::string& error) {
        error = "no such quantity";
        return false;
    };
    std::vector<kit::ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(kit::parseScript("wait 1\nset x 1\n", commands, error, &failing)) << error;
    kit::HALHeadless hal;
    hal.setApplication(app);
    EXPECT_FALSE(kit::runScript(hal, commands, error, &failing));
    // The callback supplies only the text; the line number in front is added by runScript.
    EXPECT_EQ(error, "2: no such quantity");
}
