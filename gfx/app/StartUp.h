#pragma once
// The start of screen-emulator, after the display layer has taken the
// command line and created the display, and the emulator's own start
// options, which it takes out of the command line before the display layer
// sees it.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/InstrumentQuantities.h"

namespace kit {
class Simulator;
}
class FrontendApplication;
class StateKeeper;

// The emulator's own start options.
struct StartOptions {
    const char* screen = "splash";            // one of start_screen_names()
    int language = -1;                        // 0..7, -1: the setting's default
    int variant_wrd6 = -1;                    // 1 WRD6, 0 QRT9, -1: as the simulated device starts
    bool diagnostics = false;                 // diagnostics mode on
    bool clock_given = false;                 // --clock: the device clock at start is `clock`
    int32_t clock = 0;                        // seconds since 1970 UTC
    std::vector<QuantitySetting> quantities;  // --set NAME=VALUE, in the order given
    std::vector<std::string> quantity_texts;  // the same as given, for a replay's command line
    std::string state_file;                   // --state FILE: kept across runs; empty: nothing is stored
    bool state_reset = false;                 // --state-reset: start afresh and replace the state file
};

// Takes the emulator's options out of argv[1..argc-1]: `options` gets them,
// `rest` the program name and every other argument, in order, for the
// display layer. On a wrong value returns false with a one-line message in
// `error`.
bool parse_start_options(int argc, const char* const* argv, StartOptions& options, std::vector<const char*>& rest,
                         std::string& error);

// The emulator's options for --help, after the display layer's.
const char* start_options_usage();

// The options as a command line (only those given, --clock always, with
// `clock`) that starts the emulator the same way: what a replay of recorded
// input needs. A state file is left out: a replay must not write it.
std::string start_options_text(const StartOptions& options, int32_t clock);

// Registers the bitmap database (67 bitmaps), the text database (390 texts
// in eight languages with the font table) and the font provider.
void register_resources();

// Installs the provider of the application's fonts.
void install_font_provider();

// Before the heap exists: the setting's language.
void apply_language_option(const StartOptions& options);
// After the heap exists (the simulated device has started): the variant,
// diagnostics mode and the first screen instead of the splash screen.
void apply_start_options(const StartOptions& options, FrontendApplication& app);

// Registers the resources, creates the FrontendHeap (application, Model,
// request of the first screen), opens the state file into `keeper` when
// --state gave one, and sets the simulated vertical sync and the script
// commands: the application, ready for the display layer. Null (with the
// message printed) when the state file cannot be opened.
FrontendApplication* start_screen_emulator(kit::Simulator& simulator, const StartOptions& options, StateKeeper& keeper);

// start_screen_emulator, then runs the display layer until the window closes
// or the headless run ends. Returns the program's exit code.
int run_screen_emulator(kit::Simulator& simulator, const StartOptions& options = StartOptions{});
