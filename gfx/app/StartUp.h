#pragma once
// The start of screen-emulator, after the display layer has taken the
// command line and created the display.
namespace kit {
class Simulator;
}

// Registers the bitmap database (67 bitmaps), the text database (390 texts
// in eight languages with the font table) and the font provider.
void register_resources();

// Installs the provider of the application's fonts.
void install_font_provider();

// Registers the resources, creates the FrontendHeap (application, Model,
// request of the splash screen), sets the simulated vertical sync and runs
// the display layer until the window closes or the headless run ends.
// Returns the program's exit code.
int run_screen_emulator(kit::Simulator& simulator);
