// Screenshots of every overlay over the splash screen, in English, German,
// Chinese and Russian, for judging them by eye:
//   overlay_screenshots FOLDER
// writes FOLDER/<language>_<overlay>.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include "AppRun.h"
#include "kit/Callback.h"
#include "texts/Texts.h"
#include "widgets/CustomKeyboard.h"
#include "widgets/CustomKeyboardLayout.h"
#include "widgets/Dialog_Assert_Message.h"
#include "widgets/Dialog_Yes_No.h"
#include "widgets/LanguageChooser.h"
#include "widgets/ReportingFormatChooser.h"
#include "widgets/TestTypeChooser.h"
#include "widgets/dialog_info.h"
#include "texts/TextIds.h"

namespace {

// Runs the application once per language, lays its overlays one after another over the splash
// screen and saves a PNG of each state. An overlay lives in a scope of its own and goes through
// add, show, shot and remove, so it is off the root container before it is destroyed. Simulated
// presses stay down until release(), which lets the keyboard shots show held keys. A failed save
// is counted and the run goes on; the sum decides the exit status. NoClient is the do-nothing
// callback handed to the keyboard.
struct NoClient : kit::GenericCallback<> {
    void execute() override {}
    bool isValid() const override { return true; }
};

// The application on the splash screen in one language.
struct Shots : AppRun {
    explicit Shots(int language_number) : AppRun(settings_in(language_number)) { hal.runFrames(1); }

    // Static because the constructor calls it to make the base class's argument, when no Shots
    // object exists yet.
    static DeviceSettings settings_in(int language_number)
    {
        DeviceSettings s{};
        s.language = language_number;
        return s;
    }

    // Both strings must be set before the first shot(); left empty, they would give a path such as
    // "/_yes_no.png".
    std::string folder;
    std::string language;
    int failures = 0;

    kit::Container& root() { return heap->app.getCurrentScreen()->getRootContainer(); }

    // Runs one frame first, so that changes made since the last frame are drawn before the picture
    // is saved. Language "de" and name "assert" give FOLDER/de_assert.png.
    void shot(const std::string& name)
    {
        hal.runFrames(1);
        std::string error;
        const std::string path = folder + "/" + language + "_" + name + ".png";
        if (!hal.saveScreenshot(path, error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            ++failures;
        }
    }
    // Presses the middle of the rectangle and leaves it pressed: x 10 and width 40 press at x 30.
    // The caller ends the press with hal.release().
    void press_at(const kit::Rect& r) { hal.press(int16_t(r.x + r.width / 2), int16_t(r.y + r.height / 2)); }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    const struct {
        const char* code;
        int number;
    } languages[] = {{"en", 0}, {"de", 3}, {"cn", 4}, {"ru", 7}};

    int failures = 0;
    for (const auto& l : languages) {
        // The language goes in through the constructor, so each language gets a new application.
        Shots s(l.number);
        s.folder = argv[1];
        s.language = l.code;

        {
            ReportingFormatChooser chooser;
            s.root().add(chooser);
            chooser.show(6);
            s.shot("format_chooser");
            // The chooser is a local object and has to leave the container before its scope ends.
            // The invalidate() after it has the area under it drawn again for the next shot.
            s.root().remove(chooser);
            s.root().invalidate();
        }
        {
            TestTypeChooser chooser;
            s.root().add(chooser);
            chooser.show(settings.test_type);
            chooser.select_type(1);
            chooser.show(1);
            s.shot("test_type_chooser");
            s.root().remove(chooser);
            s.root().invalidate();
        }
        {
            LanguageChooser chooser;
            s.root().add(chooser);
            chooser.select_language(settings.language);
            chooser.show();
            s.shot("language_chooser");
            s.root().remove(chooser);
            s.root().invalidate();
        }
        {
            Dialog_Yes_No dialog;
            s.root().add(dialog);
            dialog.show();
            s.shot("yes_no");
            // The same dialog is changed while shown, so this second picture has the new message
            // with 70 filled in and no second text.
            dialog.set_message(TextId::bottle_fluid_question);
            dialog.set_wildcard(u"70");
            dialog.set_second_text_visible(false);
            s.shot("yes_no_bottle");
            s.root().remove(dialog);
            s.root().invalidate();
        }
        {
            Dialog_Assert_Message dialog;
            s.root().add(dialog);
            dialog.show_message("Assertion failed: index < count, file history_list.cpp, line 214, "
                                "function update_item; stack 0x0800C1F4 0x0800A3B0 0x08009E12");
            s.shot("assert");
            s.root().remove(dialog);
            s.root().invalidate();
        }
        {
            dialog_info dialog;
            s.root().add(dialog);
            dialog.show(dialog_info::Note::automatic_flush);
            s.shot("info_flush");
            dialog.show(dialog_info::Note::bottle_test);
            s.shot("info_bottle");
            s.root().remove(dialog);
            s.root().invalidate();
        }
        {
            // Declared before the keyboard, so it is destroyed after it and outlives its user.
            NoClient client;
            CustomKeyboard keyboard;
            s.root().add(keyboard);
            keyboard.set_title(TextId::label_entry_title);
            keyboard.show_for_input(client, u"Line 4 - Gearbox");
            // The press is released only after the shot. The presses below build on one another:
            // each acts on the layout that the one before it left, so their order matters.
            s.press_at(keyboard::keys[12].rect);  // key 13 held
            s.shot("keyboard_letters");
            s.hal.release();
            s.press_at(keyboard::areas[2].rect);  // mode
            s.hal.release();
            s.press_at(keyboard::keys[41].rect);  // the wide key, which types nothing here
            s.shot("keyboard_numbers");
            s.hal.release();
            s.press_at(keyboard::areas[0].rect);  // shift: symbols, highlight held on the area
            s.shot("keyboard_symbols");
            s.hal.release();
            s.press_at(keyboard::areas[2].rect);
            s.hal.release();
            s.press_at(keyboard::areas[0].rect);
            s.hal.release();
            keyboard.set_title(TextId::zone_entry_title);
            s.press_at(keyboard::keys[41].rect);  // lower case, space bar held
            s.shot("keyboard_lower");
            s.hal.release();
            // No invalidate() here, as no further shot is taken in this application.
            s.root().remove(keyboard);
        }
        failures += s.failures;
    }
    // 1 if at least one picture could not be saved, although the others were still written; 2 is
    // kept for wrong arguments.
    return failures == 0 ? 0 : 1;
}
