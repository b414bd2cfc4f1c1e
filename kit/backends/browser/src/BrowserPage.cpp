#include "kit/hal/BrowserPage.h"

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "kit/Application.h"
#include "kit/SimulatorScript.h"
#include "kit/TreeDump.h"
#include "kit/hal/InputRecorder.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define KIT_WEB_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define KIT_WEB_EXPORT extern "C"
#endif

namespace kit::web {

namespace {
// The one page of this program and what it shows.
struct Page {
    HALBrowser* hal = nullptr;
    Application* app = nullptr;
    const ScriptExtension* extension = nullptr;
    std::string text;  // the last text handed to the page (tree, error)
    int32_t uploads[1 + 4 * InvalidatedRegion::CAPACITY] = {};
    InputRecorder recorder;  // the page's Record: its input as a replayable script
};
Page page;
}  // namespace

void attach(HALBrowser& hal, Application& app, const ScriptExtension* extension) {
    page.hal = &hal;
    page.app = &app;
    page.extension = extension;
}

bool runPageScript(HAL& hal, const char* text, std::string& error, const ScriptExtension* extension) {
    std::vector<ScriptCommand> commands;
    if (!parseScript(text ? text : "", commands, error, extension)) return false;
    for (const ScriptCommand& c : commands) {
        if (c.kind == ScriptCommand::Shot || c.kind == ScriptCommand::Dump) {
            error = std::to_string(c.line) + ": " + (c.kind == ScriptCommand::Shot ? "shot" : "dump") +
                    " writes a file, which a page cannot: take screenshot() or tree() of the page";
            return false;
        }
        if (c.kind == ScriptCommand::Expect && c.condition.kind == Condition::Shot) {
            error =
                std::to_string(c.line) + ": expect shot needs files, which a page does not have: run it with --test";
            return false;
        }
    }
    return runScript(hal, commands, error, extension);
}

}  // namespace kit::web

using kit::web::page;

// Runs `n` frames; returns the number run.
KIT_WEB_EXPORT int kit_web_frames(int n) {
    if (!page.hal) return 0;
    int i = 0;
    while (i < n && page.hal->runFrame()) ++i;
    return i;
}

static long page_ticks() { return page.hal ? page.hal->tickCount() : 0; }

KIT_WEB_EXPORT void kit_web_touch_down(int x, int y) {
    if (!page.hal) return;
    page.recorder.touchDown(page_ticks(), int16_t(x), int16_t(y));
    page.hal->queueTouchDown(int16_t(x), int16_t(y));
}
KIT_WEB_EXPORT void kit_web_touch_move(int x, int y) {
    if (!page.hal) return;
    page.recorder.touchMove(page_ticks(), int16_t(x), int16_t(y));
    page.hal->queueTouchMove(int16_t(x), int16_t(y));
}
KIT_WEB_EXPORT void kit_web_touch_up() {
    if (!page.hal) return;
    page.recorder.touchUp(page_ticks());
    page.hal->queueTouchUp();
}
KIT_WEB_EXPORT void kit_web_key(int code) {
    if (!page.hal || code < 0 || code > 255) return;
    page.recorder.key(page_ticks(), uint8_t(code));
    page.hal->queueKey(uint8_t(code));
}
KIT_WEB_EXPORT void kit_web_text(int unit) {
    if (!page.hal || unit < 32 || unit > 0xFFFF) return;
    page.recorder.text(page_ticks(), kit::Unicode(unit));
    page.hal->queueText(kit::Unicode(unit));
}
// 0 Backspace, 1 Enter, 2 Escape.
KIT_WEB_EXPORT void kit_web_edit(int key) {
    if (!page.hal || key < 0 || key > 2) return;
    page.recorder.editKey(page_ticks(), kit::EditKey(key));
    page.hal->queueEditKey(kit::EditKey(key));
}

// Recording the page's input as a script in the format of the window's F4
// recording; `replay_command` goes into its header.
KIT_WEB_EXPORT void kit_web_record_start(const char* replay_command) {
    page.recorder.start(page_ticks(), replay_command ? replay_command : "");
}
// A script command that the page ran besides the input (its controls' "set").
KIT_WEB_EXPORT void kit_web_record_command(const char* line) {
    if (line) page.recorder.command(page_ticks(), line);
}
// Ends the recording; returns the whole script ("" when none ran).
KIT_WEB_EXPORT const char* kit_web_record_stop() {
    page.text = page.recorder.stop(page_ticks());
    return page.text.c_str();
}
// The start options that replay this run (the display's replay options).
KIT_WEB_EXPORT const char* kit_web_replay_options() {
    page.text = page.hal ? page.hal->replayOptions() : std::string();
    return page.text.c_str();
}

// Runs a script; returns "" or the reason it failed ("LINE: reason").
KIT_WEB_EXPORT const char* kit_web_run(const char* script) {
    page.text.clear();
    if (!page.hal) {
        page.text = "the program has not started";
    } else if (!kit::web::runPageScript(*page.hal, script, page.text, page.extension) && page.text.empty()) {
        page.text = "the script failed";
    }
    return page.text.c_str();
}

// The widget tree of the current screen as JSON lines (as --dump-tree).
KIT_WEB_EXPORT const char* kit_web_tree() {
    std::ostringstream out;
    if (page.app) {
        if (const kit::Screen* s = page.app->getCurrentScreen()) kit::dumpTree(*s, out);
    }
    page.text = out.str();
    return page.text.c_str();
}

KIT_WEB_EXPORT const uint8_t* kit_web_rgba() { return page.hal ? page.hal->rgba() : nullptr; }
KIT_WEB_EXPORT int kit_web_width() { return page.hal ? page.hal->getDisplayWidth() : 0; }
KIT_WEB_EXPORT int kit_web_height() { return page.hal ? page.hal->getDisplayHeight() : 0; }

// The areas to upload since the last call: [count, x, y, w, h, ...].
KIT_WEB_EXPORT const int32_t* kit_web_uploads() {
    page.uploads[0] = page.hal ? page.hal->takeUploads(page.uploads + 1) : 0;
    return page.uploads;
}

// For the performance overlay: the last frame's render time (ms) and redrawn area (pixels).
KIT_WEB_EXPORT double kit_web_render_ms() { return page.hal ? page.hal->lastRenderMs() : 0; }
KIT_WEB_EXPORT int kit_web_drawn_area() { return page.hal ? page.hal->lastDrawnRegion().area() : 0; }
KIT_WEB_EXPORT int kit_web_ticks() { return page.hal ? int(page.hal->tickCount()) : 0; }

// For the benchmark of the page: the whole display invalidated and drawn
// `n` times, without a tick; returns the milliseconds of one such redraw.
KIT_WEB_EXPORT double kit_web_full_redraw_ms(int n) {
    if (!page.hal || !page.app || n <= 0) return 0;
    kit::InvalidatedRegion drawn;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        page.app->invalidate();
        page.app->render(page.hal->frameBuffer(), drawn);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / n;
}
