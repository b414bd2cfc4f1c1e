// screen-emulator: the instrument's touch-screen user interface over a
// simulated instrument. The emulator's own start options (--screen,
// --language, --variant, --diagnostics) are taken out of the command line;
// the rest goes to the display layer (see --help).
#include <cstdio>
#include <string>
#include <vector>

#include "app/StartUp.h"
#include "kit/ProgramArguments.h"
#include "kit/Simulator.h"
#include "qrt9_version.h"

int main(int argc, char** argv)
{
    const kit::ProgramArguments arguments(argc, argv);  // UTF-8 on every platform
    StartOptions options;
    std::vector<const char*> rest;
    std::string error;
    const char* program = arguments.count() > 0 ? arguments.values()[0] : "screen-emulator";
    if (!parse_start_options(arguments.count(), arguments.values(), options, rest, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 2;
    }
    kit::Simulator simulator(static_cast<int>(rest.size()), rest.data());
    if (simulator.finished()) {
        if (simulator.options().help) std::fputs(start_options_usage(), stdout);
        if (simulator.options().version) std::printf("screen-emulator %s\n", QRT9_VERSION);
        return simulator.exitCode();
    }
    return run_screen_emulator(simulator, options);
}
