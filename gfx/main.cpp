// screen-emulator: the instrument's touch-screen user interface over a
// simulated instrument. The command line goes unchanged to the display layer
// (see --help); the program has no options of its own.
#include "app/StartUp.h"
#include "kit/Simulator.h"

int main(int argc, char** argv)
{
    kit::Simulator simulator(argc, argv);
    if (simulator.finished()) return simulator.exitCode();
    return run_screen_emulator(simulator);
}
