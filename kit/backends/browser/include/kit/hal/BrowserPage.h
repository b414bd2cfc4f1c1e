#pragma once
// What a web page calls in a program built on the kit for the browser: the
// frames, the input (recorded as a replayable script on request), the test
// interface (scripts, the widget tree) and the pixels for its canvas; an
// idle frame leaves nothing to upload. The functions are exported to the page's
// JavaScript as kit_web_*; the program attaches its display and application
// once they exist.
#include "kit/SimulatorScript.h"
#include "kit/hal/HALBrowser.h"

namespace kit {

class Application;

namespace web {

// The display and the application the page drives from now on, and the
// application's script commands (null: none).
void attach(HALBrowser& hal, Application& app, const ScriptExtension* extension = nullptr);

// Runs a script of the --script commands on the attached display. Writing a
// file (shot, dump) is refused: a page takes the picture and the tree
// through its own calls. On failure returns false with "LINE: reason".
bool runPageScript(HAL& hal, const char* text, std::string& error, const ScriptExtension* extension = nullptr);

}  // namespace web
}  // namespace kit
