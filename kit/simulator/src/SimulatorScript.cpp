/*
 * Plays a parsed script against a HAL: commands queue touches, keys and text, and frames are run
 * so that the application can react to them. Conditions are checked against the widget tree of the
 * screen current at that moment, or for `expect shot` against a reference picture. runScriptTest
 * stops at the first command that fails and returns a ScriptOutcome with the verdict, line,
 * message, notes and attached pictures; runScript reduces that to a bool and one error text.
 * Widgets are looked up afresh for each command, since a frame may have changed the screen.
 */
#include "kit/SimulatorScript.h"

#include <iostream>
#include <regex>
#include <sstream>

#include "kit/Application.h"
#include "kit/FileOpen.h"
#include "kit/PngFile.h"
#include "kit/Screen.h"
#include "kit/ShotCompare.h"
#include "kit/TextInput.h"
#include "kit/TreeDump.h"
#include "kit/WidgetQuery.h"
#include "kit/hal/HAL.h"

namespace kit {

namespace {

// Writes a text as one quoted line for messages, with newlines, quotes and backslashes escaped:
// a"b becomes "a\"b".
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    return out + "\"";
}

std::string colourText(const Color& c)
{
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b);
}

// Null when there is no application or no current screen, and callers must handle both. The result
// belongs to the screen, so it is fetched again for each use and not kept across frames.
const Drawable* shownRoot(HAL& hal)
{
    Application* app = hal.getApplication();
    const Screen* screen = app ? app->getCurrentScreen() : nullptr;
    return screen ? &screen->getRootContainer() : nullptr;
}

// True only when the file can be opened for reading.
bool fileExists(const std::string& path)
{
    std::FILE* f = openFile(path, "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

// An absolute `file` ignores `dir`: a leading slash or backslash counts, and so does a colon in
// second place as in "C:\a.png". Otherwise "shots" and "a.png" give "shots/a.png", and "shots/"
// gets no second slash.
std::string joinPath(const std::string& dir, const std::string& file)
{
    const bool absolute = (!file.empty() && (file[0] == '/' || file[0] == '\\')) || (file.size() > 1 && file[1] == ':');
    if (dir.empty() || absolute) return file;
    const char last = dir.back();
    return dir + (last == '/' || last == '\\' ? "" : "/") + file;
}

// The file name without its folders and its extension.
std::string stem(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Only the last extension goes: "x/main.v2.png" gives "main.v2". A name whose only dot comes
    // first, such as ".png", stays whole so that the result is not empty.
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

// The form for callers that want to report what was found: it has `seen` filled whenever the
// condition fails.
bool conditionHolds(HAL& hal, const Condition& c, std::string& seen, const ScriptExtension* extension)
{
    return conditionHolds(hal, c, &seen, extension);
}

// A null `seenOrNull` asks for the answer alone and skips the costlier texts, which suits a check
// repeated every frame. The text can be set on success too, so only the result tells whether the
// condition holds.
bool conditionHolds(HAL& hal, const Condition& c, std::string* seenOrNull, const ScriptExtension* extension)
{
    std::string scratch;
    // Gives the branches below a string to write to even when the caller wants none.
    std::string& seen = seenOrNull ? *seenOrNull : scratch;
    const bool wanted = seenOrNull != nullptr;
    // Screen and Extra are settled before the widget tree is fetched, so they can hold while no
    // screen is shown.
    if (c.kind == Condition::Screen) {
        const char* now = extension && extension->currentScreen ? extension->currentScreen() : nullptr;
        seen = now ? now : "no screen known";
        return now && c.value == now;
    }
    if (c.kind == Condition::Extra) {
        if (!extension || !extension->checkCondition) {
            seen = "a condition the program does not have";
            return false;
        }
        return extension->checkCondition(c.words, seen);
    }
    const Drawable* root = shownRoot(hal);
    // Without a screen the widget conditions fail, Hidden among them: a widget does not count as
    // hidden when there is nothing to look in.
    if (!root) {
        seen = "no screen";
        return false;
    }
    if (c.kind == Condition::Shown || c.kind == Condition::Hidden) {
        const bool shown = isShown(*root, c.widget);
        // Covers both wishes at once: shown and Shown wanted, or not shown and Hidden wanted. Past
        // this line the state is the opposite of the wish.
        if (shown == (c.kind == Condition::Shown)) return true;
        if (shown) {
            seen = "it shown";
            return false;
        }
        if (!wanted) return false;
        FoundWidget f;
        // The search is repeated just for its message, which tells why the widget was not found.
        findShown(*root, c.widget, f, seen);
        const size_t only = seen.find(": only ");
        if (only != std::string::npos) {
            // Skipping two characters drops the ": " and keeps the rest, so a message ending in ":
            // only 2 shown" becomes "it hidden (only 2 shown)". This and the branch below depend
            // on the wording findShown uses.
            seen = "it hidden (" + seen.substr(only + 2) + ")";
        } else {
            seen = "it hidden" + (seen.find(" (") == std::string::npos ? "" : seen.substr(seen.find(" (")));
        }
        return false;
    }
    FoundWidget found;
    // Picks the overload without a message when none is wanted. On failure `seen` already holds
    // findShown's reason.
    if (!wanted ? !findShown(*root, c.widget, found) : !findShown(*root, c.widget, found, seen)) return false;
    if (c.kind == Condition::Colour) {
        Color colour;
        if (!widgetColour(*found.widget, colour)) {
            seen = "@" + c.widget.text + " without a colour";
            return false;
        }
        if (wanted) seen = colourText(colour);
        return colour == Color::rgb(uint8_t(c.rgb[0]), uint8_t(c.rgb[1]), uint8_t(c.rgb[2]));
    }
    if (c.kind == Condition::TextId) {
        long id = -1;
        if (!widgetTextId(*found.widget, id)) {
            seen = "@" + c.widget.text + " without a text id";
            return false;
        }
        if (wanted) seen = std::to_string(id);
        return id == c.textId;
    }
    std::string text;
    if (!widgetText(*found.widget, text)) {
        seen = "@" + c.widget.text + " without a text";
        return false;
    }
    if (wanted) seen = quoted(text);
    if (c.kind == Condition::Text) return text == c.value;
    // The pattern may match anywhere in the text, so "ab" is found in "cabin"; a script that means
    // the whole text needs ^ and $. Text above compares the whole string.
    return c.pattern && std::regex_search(text, *c.pattern);
}

namespace {

// The display against the reference picture of `c`. False with the failure
// in `outcome`.
bool checkShot(HAL& hal, const Condition& c, const ScriptTestSettings& settings, ScriptOutcome& outcome)
{
    const std::string reference = joinPath(settings.scriptDir, c.value);
    const Picture actual = pictureOf(hal.frameBuffer());
    std::string error;
    const bool exists = fileExists(reference);
    Picture expected;
    const bool readable = exists && readPng(reference, expected, error);
    // Comes before the update branch, so a reference that opens but cannot be decoded is not
    // overwritten, even with updateShots.
    if (exists && !readable) {
        outcome.message = "cannot read the reference " + c.value + " (" + error + "); it is left as it is";
        return false;
    }
    if (!exists && settings.ci) {
        outcome.message = "the reference " + c.value + " is missing (a CI run does not write it; run without --ci)";
        return false;
    }
    // Past the CI check a missing file may be created. An existing one is rewritten under
    // updateShots in a CI run as well, since that check concerns missing files alone.
    if (!exists || settings.updateShots) {
        if (!writePng(reference, actual, error)) {
            outcome.message = error;
            return false;
        }
        outcome.notes.push_back((exists ? "rewrote the reference " : "wrote the new reference ") + reference);
        return true;
    }
    // Pictures of different sizes have no pixels to pair up, so they fail here with both sizes in
    // the message and nothing attached.
    if (expected.width != actual.width || expected.height != actual.height) {
        outcome.message = "expected shot " + c.value + ", saw a reference of " + std::to_string(expected.width) + "x" +
                          std::to_string(expected.height) + " for a display of " + std::to_string(actual.width) + "x" +
                          std::to_string(actual.height);
        return false;
    }
    std::vector<Rect> masks;
    if (const Drawable* root = shownRoot(hal)) {
        for (const WidgetRef& m : c.masks) {
            FoundWidget f;
            // A mask that names a widget not shown fails the check, since going on would compare
            // the area the script meant to leave out.
            if (!findShown(*root, m, f, error)) {
                outcome.message = "mask " + error;
                return false;
            }
            masks.push_back(f.area);
        }
    }
    Picture diff;
    const long differing = comparePictures(actual, expected, c.threshold, masks, &diff);
    // The limit itself still passes: with maxDiffPixels 5, five differing pixels are accepted and
    // six are not.
    if (differing <= c.maxDiffPixels) return true;
    outcome.message = "expected shot " + c.value + ", saw " + std::to_string(differing) + " pixels differ (" +
                      std::to_string(c.maxDiffPixels) + " may)";
    // The reference is attached first and the saved pictures follow. runScriptTest reads a count
    // above 1 as "a picture of the display was saved", so this order and number matter.
    outcome.attachments.push_back(reference);
    if (!settings.outputDir.empty()) {
        const std::string base = joinPath(settings.outputDir, stem(c.value));
        // For "main.png" these are main-actual.png and main-diff.png. htmlReport picks its
        // captions by these endings, so both places must change together.
        if (writePng(base + "-actual.png", actual, error)) outcome.attachments.push_back(base + "-actual.png");
        if (writePng(base + "-diff.png", diff, error)) outcome.attachments.push_back(base + "-diff.png");
    }
    return false;
}

// Where an input command by name acts: the centre of the shown widget.
bool widgetCentre(HAL& hal, const WidgetRef& ref, int16_t& x, int16_t& y, std::string& error)
{
    const Drawable* root = shownRoot(hal);
    FoundWidget found;
    if (!root) {
        error = "no screen is shown";
        return false;
    }
    if (!findShown(*root, ref, found, error)) return false;
    // An empty area has no point inside it to touch, so a shown widget without a size is an error
    // and not a touch at its corner.
    if (found.area.isEmpty()) {
        error = "@" + ref.text + " is shown but has no area to touch";
        return false;
    }
    // The division rounds down: x 10 with width 5 gives 12.
    x = int16_t(found.area.x + found.area.width / 2);
    y = int16_t(found.area.y + found.area.height / 2);
    return true;
}

}  // namespace

// Puts a condition back into script wording for failure messages, so it should follow the syntax
// that scripts use.
std::string describeCondition(const Condition& c)
{
    std::string w = "@" + c.widget.text;
    switch (c.kind) {
    case Condition::Text: return w + " text " + quoted(c.value);
    case Condition::TextMatches: return w + " text ~" + quoted(c.value);
    case Condition::TextId: return w + " text-id " + std::to_string(c.textId);
    case Condition::Shown: return w + " shown";
    case Condition::Hidden: return w + " hidden";
    case Condition::Colour:
        return w + " colour " + std::to_string(c.rgb[0]) + " " + std::to_string(c.rgb[1]) + " " +
               std::to_string(c.rgb[2]);
    case Condition::Screen: return "screen " + c.value;
    case Condition::Shot: return "shot " + c.value;
    case Condition::Extra: {
        std::string s;
        for (const std::string& word : c.words) s += (s.empty() ? "" : " ") + word;
        return s;
    }
    }
    return std::string();
}

ScriptOutcome runScriptTest(HAL& hal, const std::vector<ScriptCommand>& commands, const ScriptTestSettings& settings,
                            const ScriptExtension* extension)
{
    ScriptOutcome outcome;
    // Frames run through this one place, so outcome.ticks counts the ones these commands caused.
    auto frame = [&] {
        hal.runFrame();
        ++outcome.ticks;
    };
    bool shotSaved = false;  // a failed shot has saved the display as its actual picture
    // Fills the shared `outcome` and returns a copy of it. The display is saved only for Failed,
    // with an output folder set, and when no failed shot has saved it already; an Error is about
    // the script or a file and gets no picture.
    auto fail = [&](const ScriptCommand& c, std::string message, ScriptOutcome::Verdict verdict) {
        outcome.verdict = verdict;
        outcome.line = c.line;
        outcome.message = std::move(message);
        if (verdict == ScriptOutcome::Failed && !settings.outputDir.empty() && !shotSaved) {
            const std::string path = joinPath(settings.outputDir, "display.png");
            std::string why;
            if (saveScreenshot(hal.frameBuffer(), path, why)) outcome.attachments.push_back(path);
        }
        return outcome;
    };
    for (const ScriptCommand& c : commands) {
        // A quit request ends the script between commands, with the outcome as it stands and no
        // failure recorded.
        if (hal.quitRequested()) return outcome;
        int16_t px = int16_t(c.args[0]), py = int16_t(c.args[1]);
        std::string why;
        // For a named target the centre replaces the values read from args. A name that is not
        // found counts as Failed, not as Error, as the interface is not in the state the script
        // expects.
        if (c.byName && !widgetCentre(hal, c.target, px, py, why)) return fail(c, why, ScriptOutcome::Failed);
        switch (c.kind) {
        case ScriptCommand::Tap:
            // Down and up go into separate frames so that the application handles the press before
            // the release; a tap therefore takes two ticks.
            hal.queueTouchDown(px, py);
            frame();
            hal.queueTouchUp();
            frame();
            break;
        case ScriptCommand::Press:
            hal.queueTouchDown(px, py);
            // Without frameAfter the input stays queued and shares a frame with the command that
            // follows.
            if (c.frameAfter) frame();
            break;
        case ScriptCommand::Drag: {
            // By coordinates X1 Y1 X2 Y2 [STEPS]; by name DX DY [STEPS] from the centre.
            const long x1 = px, y1 = py;
            const long x2 = c.byName ? px + c.args[0] : c.args[2], y2 = c.byName ? py + c.args[1] : c.args[3];
            const int stepsArg = c.byName ? 2 : 4;
            // The step count is present only when one argument more than the required ones was
            // given: 3 by name, 5 by coordinates. Without it a drag makes 10 moves and, with the
            // frames for down and up, 12 ticks.
            const int steps = c.argCount == stepsArg + 1 ? int(c.args[stepsArg]) : 10;
            hal.queueTouchDown(int16_t(x1), int16_t(y1));
            frame();
            for (int i = 1; i <= steps; ++i) {
                // Multiplies before dividing, so the last step lands exactly on the end point:
                // from 100 to 130 in 3 steps gives 110, 120, 130. With 0 steps the loop does not
                // run and nothing is divided by zero.
                hal.queueTouchMove(int16_t(x1 + (x2 - x1) * i / steps), int16_t(y1 + (y2 - y1) * i / steps));
                frame();
            }
            hal.queueTouchUp();
            frame();
            break;
        }
        case ScriptCommand::Move:
            hal.queueTouchMove(px, py);
            if (c.frameAfter) frame();
            break;
        case ScriptCommand::Release:
            hal.queueTouchUp();
            if (c.frameAfter) frame();
            break;
        case ScriptCommand::Key:
            hal.queueKey(uint8_t(c.args[0]));
            if (c.frameAfter) frame();
            break;
        case ScriptCommand::Text:
            hal.queueText(Unicode(c.args[0]));
            if (c.frameAfter) frame();
            break;
        case ScriptCommand::Edit:
            hal.queueEditKey(EditKey(c.args[0]));
            if (c.frameAfter) frame();
            break;
        case ScriptCommand::Wait:
            // Checks for a quit before each frame, so a long wait ends early when the window is
            // closed.
            for (long i = 0; i < c.args[0] && !hal.quitRequested(); ++i) frame();
            break;
        case ScriptCommand::Shot:
            if (!saveScreenshot(hal.frameBuffer(), c.path, why)) {
                // A file that cannot be written is an Error, unlike a picture that differs under
                // `expect shot`, which is Failed.
                return fail(c, why, ScriptOutcome::Error);
            }
            break;
        case ScriptCommand::Extra:
            // With no text from the extension the message falls back on the command's first word,
            // so `words` must not be empty.
            if (!extension || !extension->run || !extension->run(c.words, why)) {
                return fail(c, why.empty() ? c.words[0] + " failed" : why, ScriptOutcome::Error);
            }
            break;
        case ScriptCommand::Expect:
            if (c.condition.kind == Condition::Shot) {
                ScriptOutcome shot;
                const bool ok = checkShot(hal, c.condition, settings, shot);
                // Notes are copied before the result is looked at, so a newly written reference is
                // reported on a pass too.
                outcome.notes.insert(outcome.notes.end(), shot.notes.begin(), shot.notes.end());
                if (!ok) {
                    // Must be set before fail(), which would otherwise save the same display a
                    // second time as display.png.
                    shotSaved = shot.attachments.size() > 1;
                    fail(c, shot.message, ScriptOutcome::Failed);
                    // fail() may have attached display.png already, so the shot's pictures go in
                    // front to keep the reference first.
                    outcome.attachments.insert(outcome.attachments.begin(), shot.attachments.begin(),
                                               shot.attachments.end());
                    return outcome;
                }
            } else {
                std::string seen;
                if (!conditionHolds(hal, c.condition, seen, extension)) {
                    return fail(c, "expected " + describeCondition(c.condition) + ", saw " + seen,
                                ScriptOutcome::Failed);
                }
            }
            break;
        case ScriptCommand::WaitUntil: {
            std::string seen;
            long waited = 0;
            // Each tick checks without composing what was seen; the message
            // is made once, at the limit.
            while (!conditionHolds(hal, c.condition, nullptr, extension)) {
                if (waited == c.args[0] || hal.quitRequested()) {
                    conditionHolds(hal, c.condition, seen, extension);
                    return fail(c,
                                "expected " + describeCondition(c.condition) + " within " + std::to_string(c.args[0]) +
                                    " ticks, saw " + seen,
                                ScriptOutcome::Failed);
                }
                frame();
                ++waited;
            }
            break;
        }
        case ScriptCommand::Dump: {
            Application* app = hal.getApplication();
            const Screen* screen = app ? app->getCurrentScreen() : nullptr;
            // "-" prints to standard output and flushes, so the tree appears there before later
            // commands run. Without a screen nothing is printed, and a named file is written
            // empty.
            if (c.path == "-") {
                if (screen) dumpTree(*screen, std::cout);
                std::cout.flush();
                break;
            }
            std::ostringstream tree;
            if (screen) dumpTree(*screen, tree);
            if (!writeWholeFile(c.path, tree.str())) return fail(c, "cannot write " + c.path, ScriptOutcome::Error);
            break;
        }
        }
    }
    return outcome;
}

// On failure `error` starts with the script line, as in "7: expected ..."; on success it is left
// alone. Notes and attachments are dropped.
bool runScript(HAL& hal, const std::vector<ScriptCommand>& commands, std::string& error,
               const ScriptExtension* extension)
{
    const ScriptOutcome outcome = runScriptTest(hal, commands, ScriptTestSettings{}, extension);
    if (outcome.verdict == ScriptOutcome::Passed) return true;
    error = std::to_string(outcome.line) + ": " + outcome.message;
    return false;
}

}  // namespace kit
