// The emulator's own start options: what each one sets, what goes on to the
// display layer, and the one-line errors of wrong values.
#include <string>
#include <vector>

#include "AppFixture.h"
#include "texts/Texts.h"

namespace {

// What one call of the parser leaves behind. `rest` holds strings of its own, because the pointer
// vector filled by the parser is local to `parse` and ends with it.
struct Parsed {
    bool ok;
    StartOptions options;
    std::vector<std::string> rest;
    std::string error;
};

// Runs the parser on arguments written as a user would type them, without the program name. `args`
// is taken by value so the name can be put in front without touching the caller's list.
Parsed parse(std::vector<const char*> args)
{
    // The parser gets its arguments in the layout of `main`, program name first. That name is
    // passed on too, so it is the first entry of `rest`.
    args.insert(args.begin(), "screen-emulator");
    Parsed p;
    std::vector<const char*> rest;
    p.ok = parse_start_options(int(args.size()), args.data(), p.options, rest, p.error);
    for (const char* a : rest) p.rest.emplace_back(a);
    return p;
}

using Strings = std::vector<std::string>;

TEST(StartOptions, EachOptionAndWhatGoesOnToTheDisplayLayer)
{
    // The display layer's options stand before, between and after the emulator's own, to show that
    // they are picked out in any position. `--ticks` must take its value 5 along, and the order in
    // `rest` stays that of the command line.
    const Parsed p = parse({"--headless", "--screen", "limits", "--ticks", "5", "--language", "ru", "--variant", "wrd6",
                            "--diagnostics", "--dump-tree"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_STREQ(p.options.screen, "limits");
    EXPECT_EQ(p.options.language, 7);
    EXPECT_EQ(p.options.variant_wrd6, 1);
    EXPECT_TRUE(p.options.diagnostics);
    EXPECT_EQ(p.rest, (Strings{"screen-emulator", "--headless", "--ticks", "5", "--dump-tree"}));

    const Parsed defaults = parse({"--headless"});
    ASSERT_TRUE(defaults.ok);
    EXPECT_STREQ(defaults.options.screen, "splash");
    // -1 stands for "not given", for the language and the variant alike. 0 could not serve, as it
    // already means `en` and `qrt9`.
    EXPECT_EQ(defaults.options.language, -1);
    EXPECT_EQ(defaults.options.variant_wrd6, -1);
    EXPECT_FALSE(defaults.options.diagnostics);

    const char* codes[] = {"en", "it", "fr", "de", "cn", "pt", "es", "ru"};
    // The position in `codes` is the language number, so `en` is 0, `de` is 3 and `ru` is 7.
    // Reordering the list breaks this check.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(parse({"--language", codes[i]}).options.language, i) << codes[i];
    for (const char* screen : {"splash", "main", "wrd6", "settings", "limits", "diagnostics", "standby", "help"}) {
        EXPECT_STREQ(parse({"--screen", screen}).options.screen, screen);
    }
    EXPECT_EQ(parse({"--variant", "qrt9"}).options.variant_wrd6, 0);
    // The last of a repeated option counts.
    EXPECT_STREQ(parse({"--screen", "help", "--screen", "main"}).options.screen, "main");
}

TEST(StartOptions, WrongValuesGiveOneLineErrors)
{
    // Values are matched exactly, including case: `Help` and `EN` are refused although `help` and
    // `en` are accepted. An option that ends the command line without its value is an error naming
    // the option.
    struct Case {
        std::vector<const char*> args;
        const char* names;  // what the message must mention
    } const cases[] = {
        {{"--screen", "sideways"}, "sideways"},
        {{"--screen"}, "--screen"},
        {{"--screen", "Help"}, "Help"},
        {{"--language", "xx"}, "xx"},
        {{"--language", "EN"}, "EN"},
        {{"--language"}, "--language"},
        {{"--variant", "qrt10"}, "qrt10"},
        {{"--variant"}, "--variant"},
        {{"--variant", ""}, "--variant"},
        // A quoted value with a line feed or another control character stays on the line.
        {{"--screen", "ma\nin"}, "ma\\x0Ain"},
        {{"--set", "water=4\n"}, "--set"},
        {{"--clock", "1\r2"}, "1\\x0D2"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_FALSE(p.ok) << c.names;
        // A control character is expected as a backslash, `x` and two hex digits: the line feed in
        // `ma\nin` is byte 0A and reads `ma\x0Ain` in the message.
        EXPECT_NE(p.error.find(c.names), std::string::npos) << p.error;
        EXPECT_EQ(p.error.find('\n'), std::string::npos) << p.error;
    }
}

TEST(StartOptions, ClockAndTheCommandLineThatStartsTheSame)
{
    const Parsed p = parse({"--clock", "1797413400", "--screen", "settings", "--language", "de", "--diagnostics"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.options.clock_given);
    EXPECT_EQ(p.options.clock, 1797413400);
    EXPECT_TRUE(parse({"--clock", "-86400"}).ok);  // before 1970 is a time too
    // The clock must fit 32 signed bits: 2147483648 is one above the largest value and -2147483649
    // one below the smallest. `12x` shows that digits followed by other text are refused as a
    // whole.
    for (const char* bad : {"", "12x", "2147483648", "-2147483649", "now"}) {
        const Parsed b = parse({"--clock", bad});
        EXPECT_FALSE(b.ok) << bad;
        EXPECT_NE(b.error.find("--clock"), std::string::npos) << b.error;
    }
    EXPECT_FALSE(parse({"--clock"}).ok);

    // The text names only what was given, and always the clock; read back, it starts the same.
    EXPECT_EQ(start_options_text(parse({}).options, 5), "--screen splash --clock 5");
    const std::string text = start_options_text(p.options, p.options.clock);
    // The order of the text is fixed and not that of the command line: `--clock` came first there
    // and stands last here.
    EXPECT_EQ(text, "--screen settings --language de --diagnostics --clock 1797413400");
    std::vector<std::string> words;
    // Splits at single spaces. In `--screen settings` the first space is at 8, so the next word
    // starts at 9; the last word has no space after it, and `from` then becomes the text's size,
    // which ends the loop.
    for (size_t from = 0; from < text.size();) {
        const size_t space = text.find(' ', from);
        words.push_back(text.substr(from, space == std::string::npos ? std::string::npos : space - from));
        from = space == std::string::npos ? text.size() : space + 1;
    }
    // These pointers lead into the strings of `words`, so they are collected only once it is
    // complete; a later `push_back` could move the strings and leave them dangling.
    std::vector<const char*> args;
    for (const std::string& w : words) args.push_back(w.c_str());
    const Parsed again = parse(args);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_STREQ(again.options.screen, "settings");
    EXPECT_EQ(again.options.language, p.options.language);
    EXPECT_EQ(again.options.diagnostics, p.options.diagnostics);
    // No variant was given, so the text leaves it out and both sides are -1.
    EXPECT_EQ(again.options.variant_wrd6, p.options.variant_wrd6);
    EXPECT_EQ(again.options.clock, p.options.clock);
    EXPECT_EQ(start_options_text(parse({"--variant", "wrd6"}).options, 0), "--screen splash --variant wrd6 --clock 0");
    // Quantities set at start come back in their order; the state file does not.
    EXPECT_EQ(start_options_text(parse({"--set", "water=5", "--state", "x.state", "--set", "fluid=dirty"}).options, 0),
              "--screen splash --set water=5 --set fluid=dirty --clock 0");
}

// The text language is set through a free function and outlasts a test, so it is put back to 0
// here for whichever test runs next.
class StartOptionsApp : public AppFixture {
protected:
    void TearDown() override
    {
        texts::set_language(0);
        AppFixture::TearDown();
    }
};

TEST_F(StartOptionsApp, FirstScreenVariantAndModeFollowTheOptions)
{
    StartOptions options;
    options.screen = "help";
    options.variant_wrd6 = 1;
    options.diagnostics = true;
    apply_start_options(options, app());
    frames(1);
    EXPECT_NE(dynamic_cast<help_main_1Presenter*>(app().getCurrentPresenter()), nullptr);
    EXPECT_NE(settings.hw_options & hw_wrd6, 0u);
    EXPECT_NE(settings.display_flags & display_diagnostics, 0u);
    ASSERT_NE(find("variantSwitch"), nullptr);
    EXPECT_TRUE(find("variantSwitch")->isShown());

    // Starting from fresh options clears `diagnostics` again; otherwise the last check would pass
    // merely because the mode was asked for twice.
    options = StartOptions{};
    options.screen = "standby";
    options.variant_wrd6 = 0;
    apply_start_options(options, app());
    frames(1);
    EXPECT_NE(dynamic_cast<standbyPresenter*>(app().getCurrentPresenter()), nullptr);
    // Variant 0 clears the bit that the first round set, whereas -1 would mean no choice at all.
    EXPECT_EQ(settings.hw_options & hw_wrd6, 0u);
    EXPECT_NE(settings.display_flags & display_diagnostics, 0u) << "no option leaves the mode as it is";
}

TEST_F(StartOptionsApp, LanguageIsTheSettingsLanguageAtStart)
{
    // The fixture has already started a run. It is ended first, so that the second one starts from
    // its own options with no other run active.
    run_.end();
    AppStart start;
    start.clock = [] { return fixed_now; };
    start.options.language = 3;
    AppRun run(start);
    run.hal.runFrames(1);
    // Both are checked: the language stored in the settings and the one the texts are using.
    EXPECT_EQ(settings.language, 3);
    EXPECT_EQ(texts::current_language(), 3);
}

}  // namespace
