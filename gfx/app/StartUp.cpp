/*
 * Takes the program from its command line to the running instrument and on to its exit code.
 * parse_start_options sorts the arguments into StartOptions and a rest for others to read;
 * run_screen_emulator then sets the instrument up through start_screen_emulator, runs the
 * simulator and takes down what it attached. The order of the setup matters: resources and
 * language come before the heap that builds the application, and the state file is read before the
 * options are applied, so that the command line wins. The steps share the global settings and the
 * current text language.
 */
#include "app/StartUp.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/FrontendHeap.h"
#include "app/InstrumentScriptCommands.h"
#include "app/StateKeeper.h"
#include "kit/BitmapDatabase.h"
#include "kit/Simulator.h"
#include "kit/hal/HAL.h"
#include "kit/TypedTextDatabase.h"
#include "kit/hal/WindowHAL.h"
#include "model/DeviceRecords.h"
#include "model/TimeOfDay.h"
#include "panel/ControlPanel.h"
#include "resources/bitmaps/InstrumentBitmaps.h"
#include "resources/fonts/ApplicationFontProvider.h"
#include "texts/Texts.h"

namespace {
// One frame at 60 per second: 1000 / 60 = 16.6667 ms. It is independent of the application's tick
// of 20 ms.
constexpr float vsync_interval_ms = 16.6667f;

// Pairs a name with the request to make. The goto functions are virtual, so a call through the
// member pointer still reaches an override in the derived application.
struct StartScreen {
    const char* name;
    void (FrontendApplicationBase::*request)();
};

constexpr StartScreen start_screens[] = {
    {"splash", &FrontendApplicationBase::goto_splash_screen},
    {"main", &FrontendApplicationBase::goto_main_screen},
    {"wrd6", &FrontendApplicationBase::goto_wrd6_screen},
    {"settings", &FrontendApplicationBase::goto_settings_screen},
    {"limits", &FrontendApplicationBase::goto_limits_screen},
    {"diagnostics", &FrontendApplicationBase::goto_diagnostics_screen},
    {"standby", &FrontendApplicationBase::goto_standby_screen},
    {"help", &FrontendApplicationBase::goto_help_screen},
};

// The name must match exactly, case included; null when no screen has it.
const StartScreen* find_screen(const char* name)
{
    for (const StartScreen& s : start_screens) {
        if (std::strcmp(s.name, name) == 0) return &s;
    }
    return nullptr;
}

// The device clock while the simulated device starts: one reading for the
// whole start, so that a run started again with --clock begins the same.
int32_t start_clock = 0;
// The clock source is a function, so this one hands out the stored reading: however often the
// device asks during the start, it gets the same second.
int32_t start_clock_source() { return start_clock; }

// Accepts a whole decimal number within int32_t and leaves clock untouched on failure.
bool parse_clock(const char* text, int32_t& clock)
{
    // Without this test an empty text would pass as 0, since strtoll would leave end on the
    // terminator.
    if (!*text) return false;
    // strtoll reports overflow through errno but does not clear it on success, so an older error
    // would be mistaken for one of this call.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    // The number must use up the whole text: "12x" stops at the x and fails. 2147483648 converts
    // without an error but lies one above INT32_MAX, so the range test turns it down.
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    clock = static_cast<int32_t>(v);
    return true;
}

// The index found is the language number that settings.language takes; -1 stands for an unknown
// code.
int find_language(const char* code)
{
    for (int i = 0; i < texts::language_count; ++i) {
        if (std::strcmp(texts::language_code(i), code) == 0) return i;
    }
    return -1;
}

// A message shows the values it quotes on its one line: control characters
// as \xNN.
std::string on_one_line(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would count as below
        // 0x20; as unsigned values they pass unescaped.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            out += c;
            continue;
        }
        // An escape needs five bytes with its terminator: a line feed, 10, becomes \x0A.
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", u);
        out += escaped;
    }
    return out;
}

// Fills options while it walks the arguments, so after a failure they hold what came before the
// bad one. A repeated option replaces its earlier value, except --set, which adds to the list.
bool read_start_options(int argc, const char* const* argv, StartOptions& options, std::vector<const char*>& rest,
                        std::string& error)
{
    rest.clear();
    // rest has the form of an argv, with the program's name first. It holds pointers to the
    // caller's strings, not copies, so those must outlive it.
    rest.push_back(argc > 0 && argv[0] ? argv[0] : "screen-emulator");
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // These six take the next argument as their value whatever it looks like: after --state,
        // the word --diagnostics is a file name.
        const bool takes_value = !std::strcmp(a, "--screen") || !std::strcmp(a, "--language") ||
                                 !std::strcmp(a, "--variant") || !std::strcmp(a, "--clock") ||
                                 !std::strcmp(a, "--set") || !std::strcmp(a, "--state");
        if (!takes_value) {
            if (!std::strcmp(a, "--diagnostics")) {
                options.diagnostics = true;
            } else if (!std::strcmp(a, "--state-reset")) {
                options.state_reset = true;
            } else {
                rest.push_back(a);
            }
            continue;
        }
        if (i + 1 >= argc) {
            if (!std::strcmp(a, "--screen")) {
                error = "--screen needs a screen: splash, main, wrd6, settings, limits, diagnostics, standby or help";
            } else if (!std::strcmp(a, "--language")) {
                error = "--language needs a language code: en, it, fr, de, cn, pt, es or ru";
            } else if (!std::strcmp(a, "--clock")) {
                error = "--clock needs the device clock at start in seconds since 1970 UTC";
            } else if (!std::strcmp(a, "--set")) {
                error = "--set needs NAME=VALUE (--help lists the names)";
            } else if (!std::strcmp(a, "--state")) {
                error = "--state needs the file that keeps the instrument's settings and results";
            } else {
                // Only --variant is left of the six options that take a value.
                error = "--variant needs a product variant: qrt9 or wrd6";
            }
            return false;
        }
        // Steps over the value, so that the loop goes on with the argument after it.
        const char* v = argv[++i];
        if (!std::strcmp(a, "--screen")) {
            const StartScreen* s = find_screen(v);
            if (!s) {
                error = std::string("--screen needs one of splash, main, wrd6, settings, limits, diagnostics, "
                                    "standby or help, not '") +
                        v + "'";
                return false;
            }
            // Keeps the table's string, which lives as long as the program, rather than the
            // argument's.
            options.screen = s->name;
        } else if (!std::strcmp(a, "--language")) {
            const int language = find_language(v);
            if (language < 0) {
                error = std::string("--language needs one of en, it, fr, de, cn, pt, es or ru, not '") + v + "'";
                return false;
            }
            options.language = language;
        } else if (!std::strcmp(a, "--clock")) {
            if (!parse_clock(v, options.clock)) {
                error = std::string("--clock needs seconds since 1970 UTC (a 32-bit number), not '") + v + "'";
                return false;
            }
            // Every 32-bit number is a valid clock, 0 included, so a flag of its own has to tell
            // whether one was given.
            options.clock_given = true;
        } else if (!std::strcmp(a, "--set")) {
            QuantitySetting q;
            if (!parse_assignment(v, q, error)) {
                error = "--set: " + error;
                return false;
            }
            // Both forms are needed: the parsed one is applied at the start, the text goes into
            // the replay options as it was typed.
            options.quantities.push_back(q);
            options.quantity_texts.emplace_back(v);
        } else if (!std::strcmp(a, "--state")) {
            if (!*v) {
                error = "--state needs a file name";
                return false;
            }
            options.state_file = v;
        } else if (!std::strcmp(v, "qrt9") || !std::strcmp(v, "wrd6")) {
            // 1 sets the WRD6 bit and 0 clears it when the options are applied; a negative value
            // means that no variant was chosen.
            options.variant_wrd6 = !std::strcmp(v, "wrd6") ? 1 : 0;
        } else {
            error = std::string("--variant needs qrt9 or wrd6, not '") + v + "'";
            return false;
        }
    }
    // Tested after the loop, because the two options may come in either order.
    if (options.state_reset && options.state_file.empty()) {
        error = "--state-reset needs --state FILE";
        return false;
    }
    return true;
}

}  // namespace

bool parse_start_options(int argc, const char* const* argv, StartOptions& options, std::vector<const char*>& rest,
                         std::string& error)
{
    if (read_start_options(argc, argv, options, rest, error)) return true;
    // Messages may quote an argument, so they are all escaped at this one place.
    error = on_one_line(error);
    return false;
}

const char* start_options_usage()
{
    // Built on the first call and kept, so the returned pointer stays valid afterwards.
    static const std::string usage =
        std::string("Emulator options:\n"
                    "  --screen NAME         start on NAME instead of the splash screen: splash, main, wrd6,\n"
                    "                        settings, limits, diagnostics, standby or help\n"
                    "  --language CODE       the instrument's language at start: en, it, fr, de, cn, pt, es or ru\n"
                    "  --variant qrt9|wrd6   the product variant at start\n"
                    "  --diagnostics         start with diagnostics mode on\n"
                    "  --clock SECONDS       the device clock at start, in seconds since 1970 UTC (default: now)\n"
                    "  --set NAME=VALUE      sets a quantity of the simulated instrument (repeatable; below)\n"
                    "  --state FILE          keeps settings, limits, labels and results in FILE across runs\n"
                    "  --state-reset         with --state: starts afresh and replaces FILE\n"
                    "Window keys of the emulator: F7 the control panel of the simulated instrument beside the\n"
                    "  display (the window moved onto its screen; over the display's right side where the screen\n"
                    "  has no room beside it). The window shows the display as the instrument's backlight\n"
                    "  lights it: at the default brightness of 50 % its colours are dimmed to about 73 %.\n") +
        quantities_usage();
    return usage.c_str();
}

// Writes the options in the form that read_start_options reads. The clock is written even when
// none was given, as a replay would otherwise begin at another time.
std::string start_options_text(const StartOptions& options, int32_t clock)
{
    std::string text = std::string("--screen ") + options.screen;
    if (texts::is_language(options.language)) {
        text += std::string(" --language ") + texts::language_code(options.language);
    }
    if (options.variant_wrd6 >= 0) text += options.variant_wrd6 ? " --variant wrd6" : " --variant qrt9";
    if (options.diagnostics) text += " --diagnostics";
    for (const std::string& q : options.quantity_texts) text += " --set " + q;
    return text + " --clock " + std::to_string(clock);
}

void install_font_provider() { qrt9::register_fonts(); }

void register_resources()
{
    // Static, so that the address given to the database stays valid after this function returns; a
    // repeated call installs the same object.
    static const qrt9::InstrumentBitmaps bitmaps;
    kit::BitmapDatabase::install(&bitmaps);
    kit::TypedTextDatabase::install(&texts::typed_text_database());
    install_font_provider();
}

// Sets the number in the settings and the language of the texts together, so that the two agree. A
// number that is no language, such as -1, changes neither.
void apply_language_option(const StartOptions& options)
{
    if (texts::is_language(options.language)) {
        settings.language = options.language;
        texts::set_language(options.language);
    }
}

void apply_start_options(const StartOptions& options, FrontendApplication& app)
{
    if (options.variant_wrd6 == 1) settings.hw_options |= hw_wrd6;
    if (options.variant_wrd6 == 0) settings.hw_options &= ~hw_wrd6;
    if (options.diagnostics) settings.display_flags |= display_diagnostics;
    // Applied in the order of the command line, so the later of two values for one quantity holds.
    for (const QuantitySetting& q : options.quantities) apply_quantity(q);
    // The heap has already requested the splash screen. A request only replaces the pending one,
    // so the screen named here is the first to be built.
    if (const StartScreen* s = find_screen(options.screen)) (app.*(s->request))();
}

// Returns null, with the reason on stderr, when the state file cannot be opened. The application
// keeps a pointer to keeper, so the caller must detach it before keeper ends.
FrontendApplication* start_screen_emulator(kit::Simulator& simulator, const StartOptions& options, StateKeeper& keeper)
{
    register_resources();
    apply_language_option(options);
    // The simulated device reads the clock while it starts (with the heap).
    start_clock = options.clock_given ? options.clock : time_of_day();
    // Pins the clock only while getInstance creates the heap and the simulated device starts; the
    // former source is put back straight after.
    const TimeOfDaySource clock_source = set_time_of_day_source(start_clock_source);
    FrontendHeap& heap = FrontendHeap::getInstance();
    set_time_of_day_source(clock_source);
    if (!options.state_file.empty()) {
        std::string error;
        if (!keeper.open(options.state_file, options.state_reset, error)) {
            std::fprintf(stderr, "screen-emulator: %s\n", error.c_str());
            return nullptr;
        }
        // The stored language, unless --language chose one.
        if (options.language < 0 && texts::is_language(settings.language)) {
            texts::set_language(settings.language);
        }
        // Reading the state file may have replaced the language set before the heap was created,
        // so a --language option is applied once more.
        apply_language_option(options);
        heap.app.set_state_keeper(&keeper);
    }
    apply_start_options(options, heap.app);
    simulator.hal().setReplayOptions(start_options_text(options, start_clock));
    simulator.hal().setVSyncInterval(vsync_interval_ms);
    simulator.setTickLength(FrontendApplication::tick_ms);  // a video recording runs in the instrument's time
    kit::HAL& hal = simulator.hal();
    // The output holds a reference to the simulator's HAL, which must therefore outlive the
    // application's last tick.
    heap.app.set_backlight_output([&hal](int percent) { hal.setBacklight(percent); });
    simulator.hal().resetAccumulatedFrameTime();
    simulator.setScriptExtension(instrument_script_extension());
    return &heap.app;
}

// Every test of --test starts on this device clock (2026-12-16 09:30:00
// UTC), so that the dates and times it sees repeat from run to run; its
// "# start:" line may give another.
constexpr const char* test_clock = "1797413400";

int run_screen_emulator(kit::Simulator& simulator, const StartOptions& options)
{
    // In test mode nothing below runs: the simulator conducts the tests, with the clock passed as
    // option words.
    if (simulator.testing()) return simulator.runTests({"--clock", test_clock});
    StateKeeper keeper;
    FrontendApplication* app = start_screen_emulator(simulator, options, keeper);
    if (!app) return 2;
    // F7 in the window shows or hides the control panel beside the display.
    ControlPanel panel;
    // The handler refers to the local panel, so it may be called only while this function runs. It
    // answers false for other keys and when there is no window.
    simulator.setKeyHandler([&simulator, &panel](kit::WindowKey key, bool) {
        kit::WindowHAL* window = simulator.window();
        if (key != kit::WindowKey::F7 || !window) return false;
        // The window's own pointer is the only record of whether the panel shows: null brings it
        // up, anything else takes it away.
        window->setSidePanel(window->sidePanel() ? nullptr : &panel);
        return true;
    });
    if (kit::WindowHAL* window = simulator.window()) {
        window->setProgramKeys("  F7          control panel of the simulated instrument beside the display, on/off\n");
    }
    // The skin sits beside the program (the build tree, the Windows folder)
    // or, installed, in ../share/qrt9 from the program's bin folder.
    if (kit::WindowHAL* window = simulator.window()) window->setResourceFolders({"resources", "../share/qrt9"});
    const int code = simulator.run(*app);
    // The window belongs to the simulator and outlives the local panel, so it must let go of it
    // before this function returns.
    if (kit::WindowHAL* window = simulator.window()) window->setSidePanel(nullptr);
    keeper.flush();
    // The application lives in the heap until the program exits, but keeper ends with this
    // function; its pointer is cleared once the flush is done.
    app->set_state_keeper(nullptr);
    return code;
}
