// The script language of tests: widgets by name, expectations, waits for
// conditions and the comparison of the display with reference pictures, on a
// small scene of named widgets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KitTestSupport.h"
#include "TestApp.h"
#include "kit/PngFile.h"
#include "kit/ShotCompare.h"
#include "kit/SimulatorScript.h"
#include "kit/TestRunner.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/ClickListener.h"
#include "kit/widgets/TextArea.h"

namespace fs = std::filesystem;

namespace {

// Empties the folder on each call, so that pictures left by an earlier run cannot decide a test.
// Call it once per test and with a name of its own, since a second call with the same name deletes
// what the first one's user has written.
fs::path scratchDir(const char* name) {
    const char* base = std::getenv("QRT9_TEST_ARTIFACTS");
    fs::path dir = fs::path(base ? base : fs::temp_directory_path().string()) / "kit_script_language" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Two panels each holding a "label" (the second panel's one shown from tick
// 10 on), a red "box" that turns green when tapped, and a hidden "secret".
struct Widgets : kit::Screen {
    kit::Container left, right;
    kit::TextArea leftLabel, rightLabel, secret;
    kit::ClickListener<kit::Box> box;
    int ticks = 0;
    kit::Callback<Widgets, const kit::Box&, const kit::ClickEvent&> onClick{this, &Widgets::clicked};
    explicit Widgets(kittest::InstalledResources& res) {
        // These become entries 0 and 1 of the text table, the numbers that TypedText(0) and
        // TypedText(1) below refer to. Scripts see them as text-id 0 and 1, so another entry
        // pushed before them would shift the expected ids.
        res.texts.entries.push_back({u"AB", 0, kit::Alignment::Left});
        res.texts.entries.push_back({u"B A", 0, kit::Alignment::Left});
        left.setPosition(0, 0, 50, 40);
        left.setName("left");
        right.setPosition(50, 0, 50, 40);
        right.setName("right");
        for (kit::TextArea* t : {&leftLabel, &rightLabel, &secret}) {
            t->setTypedText(kit::TypedText(0));
            t->setPosition(2, 2, 30, 8);
            t->setColor(kit::Color::rgb(10, 20, 30));
            t->setName("label");
        }
        // The loop gave all three areas text 0 and the name "label". The right label takes the
        // other text so that a script can tell which of the two it reached, and secret is renamed
        // so that exactly two widgets share the name.
        rightLabel.setTypedText(kit::TypedText(1));
        rightLabel.setVisible(false);
        secret.setName("secret");
        secret.setVisible(false);
        left.add(leftLabel);
        right.add(rightLabel);
        box.setPosition(10, 50, 20, 20);
        box.setColor(kit::Color::rgb(255, 0, 0));
        box.setName("box");
        box.setClickAction(onClick);
        add(left);
        // The right panel is added after the left one, so its label lies on top once it is shown.
        // A plain @label then means this one, while #1 still counts from the left panel; swapping
        // the two lines would swap both results.
        add(right);
        add(box);
        add(secret);
    }
    void handleTickEvent() override {
        // The comparison is for equality, so the label is shown once, at tick 10, and later ticks
        // do nothing.
        if (++ticks == 10) {
            rightLabel.setVisible(true);
            rightLabel.invalidate();
        }
    }
    void clicked(const kit::Box&, const kit::ClickEvent& e) {
        // A tap also delivers a press; acting on the release alone means the box is still red
        // while it is held.
        if (e.getType() != kit::ClickEvent::RELEASED) return;
        box.setColor(kit::Color::rgb(0, 255, 0));
        box.invalidate();
    }
};

struct Fixture {
    // Declared before widgets because members are built in this order and the constructor of
    // Widgets writes its texts into res.
    kittest::InstalledResources res;
    kittest::Scene scene{120, 80};
    Widgets widgets{res};
    // Handed over when run() is called, so a test that needs other settings changes them on the
    // fixture first.
    kit::ScriptTestSettings settings;
    kit::ScriptExtension extension;
    Fixture() {
        scene.app.show(widgets);
        // Runs the first frame before any script starts, which already counts as one tick of
        // Widgets. After "wait 1" the counter therefore stands at 2, and the right label needs
        // nine more frames, not ten.
        scene.hal.runFrame();
        // "other" is never the current screen. It is listed so that "expect screen other" gets
        // past the parser, which refuses unknown screen names, and fails only when it is run.
        extension.screenNames = {"demo", "other"};
        extension.currentScreen = [] { return "demo"; };
    }
    // Runs `script`; a malformed one fails the test.
    kit::ScriptOutcome run(const std::string& script) {
        std::vector<kit::ScriptCommand> commands;
        std::string error;
        // An ASSERT macro returns without a value and does not compile in a function that returns
        // an outcome. So after a parse error the test is marked failed, but the commands read so
        // far are still run.
        EXPECT_TRUE(kit::parseScript(script, commands, error, &extension)) << error;
        return kit::runScriptTest(scene.hal, commands, settings, &extension);
    }
};

}  // namespace

TEST(ScriptLanguage, ParsesNamesConditionsAndNamesTheReasonOfABadLine) {
    kit::ScriptExtension extension;
    extension.screenNames = {"main", "settings"};
    std::vector<kit::ScriptCommand> c;
    std::string error;
    ASSERT_TRUE(kit::parseScript("tap @a/b#2 # comment\n"
                                 "drag @box 5 -3 4\n"
                                 "expect @t text \"say \\\"hi\\\"\\nnow\"\n"
                                 "wait until @t text ~\"^[0-9]+ \\\\d\" within 7\n"
                                 "expect shot ref.png max-diff-pixels 3 threshold 9 mask @a @b#1\n"
                                 "wait until screen settings\n"
                                 "press @x; release\n",
                                 c, error, &extension))
        << error;
    // Seven lines give eight commands, because the semicolon in the last line separates two. c[6]
    // is the press, and its frameAfter is false since the release follows on the same line.
    ASSERT_EQ(c.size(), 8u);
    EXPECT_TRUE(c[0].byName);
    EXPECT_EQ(c[0].target.path, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c[0].target.index, 2);
    EXPECT_EQ(c[1].args[0], 5);
    EXPECT_EQ(c[1].args[1], -3);
    EXPECT_EQ(c[1].argCount, 3);
    // Two layers of escapes are undone here: the C++ literal leaves \" and \n in the script, and
    // the script parser turns these into a bare quote and a real line feed.
    EXPECT_EQ(c[2].condition.value, "say \"hi\"\nnow");
    EXPECT_EQ(c[3].kind, kit::ScriptCommand::WaitUntil);
    // The ~ before the quoted text is what makes this a pattern instead of an exact text.
    EXPECT_EQ(c[3].condition.kind, kit::Condition::TextMatches);
    EXPECT_EQ(c[3].args[0], 7);
    EXPECT_EQ(c[4].condition.maxDiffPixels, 3);
    EXPECT_EQ(c[4].condition.threshold, 9);
    EXPECT_EQ(c[4].condition.masks.size(), 2u);
    // The line has no "within", so the limit falls back to the default number of ticks, kept in
    // the same argument that held 7 above.
    EXPECT_EQ(c[5].args[0], kit::DEFAULT_WAIT_UNTIL_TICKS);
    EXPECT_FALSE(c[6].frameAfter);

    // Each reason starts with the number of the script line, which is why the last case, with a
    // good first line, expects 2. The nested pattern has counts of 100, 100 and 2, each within the
    // limit of 1000, but together they ask for 20000 repetitions and are refused.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"tap @\n", "1: a widget is named '@NAME'"},
        {"shot \"\"\n", "1: shot needs one file name"},
        {"expect shot \"\"\n", "1: shot needs the reference picture"},
        {"tap @a#0\n", "1: '@a#0': the index after '#' must be a number from 1"},
        {"tap @a//b\n", "1: '@a//b' has an empty name"},
        {"tap @a 3\n", "1: tap @NAME takes nothing after the name"},
        {"key @a\n", "1: key takes no widget"},
        {"expect @a text Start\n", "1: text takes a quoted text"},
        {"expect @a text \"open\n", "1: a text without its closing '\"'"},
        {"expect @a text \"a\\tb\"\n", "1: unknown escape '\\t'"},
        {"expect @a text ~\"(\"\n", "1: the pattern ~\"(\" is not a valid regular expression"},
        {"expect @a text ~\"a{2222222222222222222}\"\n",
         "1: a number in a pattern (a count or a back-reference) is at most 1000"},
        {"expect @a text ~\"a{1,1001}\"\n", "1: a number in a pattern (a count or a back-reference) is at most 1000"},
        {"expect @a text ~\"(a)\\22222222222222222222\"\n",
         "1: a number in a pattern (a count or a back-reference) is at most 1000"},
        {"expect @a text ~\"((a{100}){100}){2}\"\n",
         "1: a number in a pattern (a count or a back-reference) is at most 1000, and its counts multiplied"},
        {"expect @a colour 1 2\n", "1: colour takes R G B"},
        {"expect @a colour 1 2 256\n", "1: colour takes R G B, each 0..255, not '256'"},
        {"expect @a blinking\n", "1: @a takes text, text-id, shown, hidden or colour, not 'blinking'"},
        {"expect screen mian\n", "1: there is no screen 'mian' (the screens: main, settings)"},
        {"wait until shot a.png\n", "1: wait until cannot wait for a picture"},
        {"expect shot a.png threshold 300\n", "1: threshold takes 0..255"},
        {"expect shot a.png mask\n", "1: mask needs one or more widgets"},
        {"wait until @a shown within 0\n", "1: within takes a number of ticks"},
        {"expect @a shown soon\n", "1: 'soon' after the condition is not understood"},
        // A quoted text with a line feed stays on the reason's one line.
        {"expect @a \"x\\ny\"\n", "1: @a takes text, text-id, shown, hidden or colour, not 'x\\ny'"},
        {"expect quantity battery 5\n", "1: unknown condition 'quantity'"},
        {"tap 1 2\nexpect\n", "2: a condition is missing"},
    };
    for (const Case& k : cases) {
        std::vector<kit::ScriptCommand> v;
        std::string e;
        EXPECT_FALSE(kit::parseScript(k.script, v, e, &extension)) << k.script;
        // rfind from position 0 matches only at the beginning, so a table entry may stop before
        // the end of the message.
        EXPECT_EQ(e.rfind(k.error, 0), 0u) << k.script << " gave: " << e;
        EXPECT_EQ(e.find('\n'), std::string::npos) << k.script << " gave: " << e;
    }
}

TEST(ScriptLanguage, EachExpectationPassesAndFailsWithWhatItSaw) {
    // These lines run at tick 2, long before the right label appears. @label therefore means the
    // left one with "AB", and @label#2 finds no second shown widget.
    struct Case {
        const char* line;
        const char* failure;  // "" : passes
    } cases[] = {
        {"expect @left/label text \"AB\"", ""},
        {"expect @label text \"AB\"", ""},
        {"expect @label text \"BA\"", "expected @label text \"BA\", saw \"AB\""},
        {"expect @label text ~\"^A\"", ""},
        {"expect @label text ~\"^B\"", "expected @label text ~\"^B\", saw \"AB\""},
        {"expect @box shown", ""},
        {"expect @secret hidden", ""},
        {"expect @right/label hidden", ""},
        {"expect @secret shown", "expected @secret shown, saw it hidden"},
        {"expect @box hidden", "expected @box hidden, saw it shown"},
        {"expect @label colour 10 20 30", ""},
        {"expect @label text-id 0", ""},
        {"expect @label text-id 1", "expected @label text-id 1, saw 0"},
        {"expect @box colour 255 0 0", ""},
        {"expect @box colour 0 255 0", "expected @box colour 0 255 0, saw 255 0 0"},
        {"expect @box text \"x\"", "expected @box text \"x\", saw @box without a text"},
        {"expect screen demo", ""},
        {"expect screen other", "expected screen other, saw demo"},
        {"expect @lable text \"AB\"", "expected @lable text \"AB\", saw @lable is not shown (nearest shown: @label"},
        {"expect @label#2 shown", "expected @label#2 shown, saw it hidden"},
    };
    for (const Case& k : cases) {
        Fixture f;
        const kit::ScriptOutcome o = f.run(std::string("wait 1\n") + k.line + "\n");
        if (!*k.failure) {
            EXPECT_EQ(o.verdict, kit::ScriptOutcome::Passed) << k.line << ": " << o.message;
            continue;
        }
        EXPECT_EQ(o.verdict, kit::ScriptOutcome::Failed) << k.line;
        EXPECT_EQ(o.line, 2) << k.line;
        EXPECT_EQ(o.message.rfind(k.failure, 0), 0u) << k.line << " gave: " << o.message;
    }
}

TEST(ScriptLanguage, NamesUsedTwiceAreToldApartByPathAndIndex) {
    Fixture f;
    // From tick 10 both labels show: the topmost is the right one, #1 the left one.
    const kit::ScriptOutcome o = f.run("wait 12\n"
                                       "expect @label text \"B A\"\n"
                                       "expect @label#1 text \"AB\"\n"
                                       "expect @label#2 text \"B A\"\n"
                                       "expect @left/label text \"AB\"\n"
                                       "expect @right/label text \"B A\"\n"
                                       "expect @label#3 shown\n");
    EXPECT_EQ(o.verdict, kit::ScriptOutcome::Failed);
    EXPECT_EQ(o.line, 7) << o.message;
    EXPECT_EQ(o.message, "expected @label#3 shown, saw it hidden (only 2 shown)");
}

TEST(ScriptLanguage, InputByNameActsAtTheWidgetsCentreAndFailsForOneNotShown) {
    Fixture f;
    // The box covers x 10 to 29 and y 50 to 69, so its centre is about (20, 60). Green shows that
    // both the press and the release arrived there.
    EXPECT_EQ(f.run("tap @box\nexpect @box colour 0 255 0\n").verdict, kit::ScriptOutcome::Passed);
    Fixture g;
    const kit::ScriptOutcome o = g.run("wait 1\ntap @secret\n");
    EXPECT_EQ(o.verdict, kit::ScriptOutcome::Failed);
    EXPECT_EQ(o.line, 2);
    // Input that cannot find its widget fails with its own wording, without the "expected ..., saw
    // ..." of an expectation.
    EXPECT_EQ(o.message.rfind("@secret is not shown (nearest shown:", 0), 0u) << o.message;
}

TEST(ScriptLanguage, WaitUntilRunsFramesUpToItsLimit) {
    // The right label shows on the tenth tick after the first frame.
    Fixture pass;
    // With the fixture's own frame counted, nine more bring the widgets' counter to exactly 10,
    // while the eight of the second script leave it at 9. The two limits together pin the wait to
    // the frame.
    const kit::ScriptOutcome o = pass.run("wait until @right/label shown within 9\n");
    EXPECT_EQ(o.verdict, kit::ScriptOutcome::Passed) << o.message;
    EXPECT_EQ(o.ticks, 9);
    Fixture late;
    const kit::ScriptOutcome l = late.run("wait until @right/label shown within 8\n");
    EXPECT_EQ(l.verdict, kit::ScriptOutcome::Failed);
    EXPECT_EQ(l.ticks, 8);
    EXPECT_EQ(l.message.rfind("expected @right/label shown within 8 ticks, saw it hidden", 0), 0u) << l.message;
}

TEST(ScriptLanguage, ShotsAgainstReferences) {
    const fs::path dir = scratchDir("shots");
    // Each call starts a new scene and takes the picture after the same number of frames, so the
    // display is the same each time and only the files in dir differ. References and produced
    // pictures share that folder, so the calls below build on what earlier ones left there.
    auto runShot = [&](const std::string& line, bool ci = false, bool update = false) {
        Fixture f;
        f.settings.scriptDir = dir.string();
        f.settings.outputDir = dir.string();
        f.settings.ci = ci;
        f.settings.updateShots = update;
        return f.run("wait 1\n" + line + "\n");
    };
    // A missing reference fails a CI run and is written otherwise, as new.
    EXPECT_EQ(runShot("expect shot ref.png", true).verdict, kit::ScriptOutcome::Failed);
    // The CI run must not leave a file behind, or the next call would compare against it instead
    // of writing a new reference.
    EXPECT_FALSE(fs::exists(dir / "ref.png"));
    const kit::ScriptOutcome first = runShot("expect shot ref.png");
    EXPECT_EQ(first.verdict, kit::ScriptOutcome::Passed) << first.message;
    ASSERT_EQ(first.notes.size(), 1u);
    EXPECT_NE(first.notes[0].find("wrote the new reference"), std::string::npos);
    EXPECT_EQ(runShot("expect shot ref.png", true).verdict, kit::ScriptOutcome::Passed);

    // One pixel of the box changed in the reference.
    kit::Picture ref;
    std::string error;
    ASSERT_TRUE(kit::readPng((dir / "ref.png").string(), ref, error)) << error;
    // The picture is stored row by row, 120 pixels wide, so this is x 20, y 60 at index 7220,
    // inside the red box. The new value is opaque blue. The altered reference stays in place for
    // the checks that follow, until the updating run replaces it.
    ref.argb[size_t(60) * 120 + 20] = 0xFF0000FFu;
    ASSERT_TRUE(kit::writePng((dir / "ref.png").string(), ref, error));
    const kit::ScriptOutcome changed = runShot("expect shot ref.png");
    EXPECT_EQ(changed.verdict, kit::ScriptOutcome::Failed);
    EXPECT_EQ(changed.message, "expected shot ref.png, saw 1 pixels differ (0 may)");
    kit::Picture diff;
    ASSERT_TRUE(kit::readPng((dir / "ref-diff.png").string(), diff, error)) << error;
    EXPECT_EQ(diff.argb[size_t(60) * 120 + 20], kit::DIFF_MARK);
    // The right-hand neighbour is equal in both pictures, so the mark must stay off it.
    EXPECT_NE(diff.argb[size_t(60) * 120 + 21], kit::DIFF_MARK);
    EXPECT_TRUE(fs::exists(dir / "ref-actual.png"));
    EXPECT_TRUE(fs::exists(dir / "display.png"));
    EXPECT_EQ(runShot("expect shot ref.png max-diff-pixels 1").verdict, kit::ScriptOutcome::Passed);
    // The box covers the changed pixel, so masking it hides the difference. The label covers only
    // x 2 to 31 and y 2 to 9, so masking that leaves the pixel in the comparison.
    EXPECT_EQ(runShot("expect shot ref.png mask @box").verdict, kit::ScriptOutcome::Passed);
    EXPECT_EQ(runShot("expect shot ref.png mask @label").verdict, kit::ScriptOutcome::Failed);
    // Red against blue differs by 255 in two channels: no threshold hides it.
    EXPECT_EQ(runShot("expect shot ref.png threshold 254").verdict, kit::ScriptOutcome::Failed);
    // A mask that names a hidden widget is an error and is not skipped, so a misplaced mask cannot
    // go unnoticed.
    EXPECT_EQ(runShot("expect shot ref.png mask @secret").message.rfind("mask @secret is not shown", 0), 0u);

    // --update-shots rewrites it; then it passes.
    EXPECT_EQ(runShot("expect shot ref.png", false, true).verdict, kit::ScriptOutcome::Passed);
    EXPECT_EQ(runShot("expect shot ref.png").verdict, kit::ScriptOutcome::Passed);

    // A reference of another size fails and says so.
    kit::Picture small;
    small.width = 10;
    small.height = 5;
    // The 50 pixels must equal width times height, here 10 by 5.
    small.argb.assign(50, 0xFF000000u);
    ASSERT_TRUE(kit::writePng((dir / "small.png").string(), small, error));
    EXPECT_EQ(runShot("expect shot small.png").message,
              "expected shot small.png, saw a reference of 10x5 for a display of 120x80");

    // An unreadable reference fails and is left as it was, even when updating.
    std::ofstream(dir / "broken.png") << "not a picture";
    const kit::ScriptOutcome broken = runShot("expect shot broken.png", false, true);
    EXPECT_EQ(broken.verdict, kit::ScriptOutcome::Failed);
    EXPECT_EQ(broken.message.rfind("cannot read the reference broken.png", 0), 0u) << broken.message;
    std::ifstream in(dir / "broken.png");
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "not a picture");
}

TEST(TestRunner, OutcomesRoundTripAndStartOptionsComeFromTheHeader) {
    kit::ScriptOutcome o;
    o.verdict = kit::ScriptOutcome::Failed;
    o.line = 12;
    // The message holds a backslash followed by n as two characters, and also a real line feed.
    // The written form must keep the two apart, or the text read back would differ.
    o.message = "expected @a text \"x\\ny\", saw \"z\"\nsecond line";
    o.ticks = 345;
    o.attachments = {"out/display.png"};
    o.notes = {"wrote the new reference a.png"};
    kit::ScriptOutcome back;
    ASSERT_TRUE(kit::readOutcome(kit::outcomeText(o), back));
    EXPECT_EQ(back.verdict, o.verdict);
    EXPECT_EQ(back.line, 12);
    EXPECT_EQ(back.message, o.message);
    EXPECT_EQ(back.ticks, 345);
    EXPECT_EQ(back.attachments, o.attachments);
    EXPECT_EQ(back.notes, o.notes);
    // Text that is not an outcome is refused. This comes after the comparisons because it is given
    // the same object to read into.
    EXPECT_FALSE(kit::readOutcome("nothing of ours\n", back));
    // The start line need not be the first comment, and the two spaces between its options must
    // not produce an empty one.
    EXPECT_EQ(kit::startOptionsOf("# A test\n# start: --screen main  --set fluid=dirty\nwait 1\n"),
              (std::vector<std::string>{"--screen", "main", "--set", "fluid=dirty"}));
    EXPECT_TRUE(kit::startOptionsOf("wait 1\n").empty());
    // A byte order mark before the first line changes nothing.
    EXPECT_EQ(kit::startOptionsOf("\xEF\xBB\xBF# start: --screen help\n"),
              (std::vector<std::string>{"--screen", "help"}));
    std::vector<kit::ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(kit::parseScript("\xEF\xBB\xBF# start: --screen help\nwait 1\n", commands, error)) << error;
    // Only the wait counts. The line behind the byte order mark must still be read as a comment,
    // not as an unknown command.
    EXPECT_EQ(commands.size(), 1u);
}
