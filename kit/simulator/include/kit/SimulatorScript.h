#pragma once
// Running input scripts (the language: ScriptParser.h). Each input command
// runs its frames; `expect` checks the display now and `wait until` runs
// frames until its condition holds. A failing expectation ends the run with
// "expected ..., saw ..." and saves the display.
#include <string>
#include <vector>

#include "kit/ScriptParser.h"

namespace kit {

class HAL;

// How the expectations of a run behave.
struct ScriptTestSettings {
    std::string scriptDir;     // reference pictures are relative to it ("" : the current folder)
    std::string outputDir;     // where the failure's pictures go ("" : none are saved)
    bool ci = false;           // a missing reference fails instead of being written
    bool updateShots = false;  // references are rewritten with the display
};

// What a run came to.
struct ScriptOutcome {
    enum Verdict { Passed, Failed, Error } verdict = Passed;
    int line = 0;                          // the failing line
    std::string message;                   // "expected ..., saw ..." or the error's reason (without FILE:LINE)
    std::vector<std::string> attachments;  // pictures saved for the failure (paths)
    std::vector<std::string> notes;        // new or rewritten references
    long ticks = 0;                        // frames run by the script
};

// Runs the commands on `hal` (which drives its application) as a test.
ScriptOutcome runScriptTest(HAL& hal, const std::vector<ScriptCommand>& commands, const ScriptTestSettings& settings,
                            const ScriptExtension* extension = nullptr);

// runScriptTest with the default settings (references relative to the
// current folder, no failure pictures saved): on a failure (a failing
// expectation, a file not writable) returns false with "LINE: reason" in
// `error`.
bool runScript(HAL& hal, const std::vector<ScriptCommand>& commands, std::string& error,
               const ScriptExtension* extension = nullptr);

// Whether a condition (not a shot) holds on `hal`'s display now; `seen`
// gets what was seen. A wait until checks it once per frame.
bool conditionHolds(HAL& hal, const Condition& condition, std::string& seen,
                    const ScriptExtension* extension = nullptr);
// The same without the message of what was seen (null `seen`): the cheap
// check of each tick of a wait.
bool conditionHolds(HAL& hal, const Condition& condition, std::string* seen, const ScriptExtension* extension);

// The condition as a script writes it ("@startButton text \"Stop\"").
std::string describeCondition(const Condition& c);

}  // namespace kit
