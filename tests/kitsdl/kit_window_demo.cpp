// A small program on the kit with a test scene, for trying the window display
// by hand and for the window tests: a tiled background, a header band with
// text in generated fonts (Latin and CJK), a badge that follows the touch,
// a bar that moves every frame, and a line that shows the last key.
//
// For the tests, two environment variables drive it without a person:
//   KIT_DEMO_INPUT=1         feeds mouse and key events through the window
//                            system's event queue: drags the badge from
//                            (160,260) to (560,360), presses key 1, and
//                            turns the flashing of redrawn areas on (F2);
//   KIT_DEMO_WINDOW_SHOT=F   saves the whole window as PNG file F after frame 30.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bitmaps/demoBitmaps.h"
#include "fonts/demoFont.h"
#include "kit/Application.h"
#include "kit/BitmapDatabase.h"
#include "kit/FontProvider.h"
#include "kit/Simulator.h"
#include "kit/TypedTextDatabase.h"
#include "kit/hal/WindowHAL.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"

namespace {

enum TextId : kit::TypedTextId { TITLE, HINT, KEY_LINE, TEXT_COUNT };

class DemoTexts : public kit::TypedTextDatabase {
public:
    uint16_t count() const override { return TEXT_COUNT; }
    const kit::Unicode* text(kit::TypedTextId id) const override
    {
        switch (id) {
        case TITLE: return u"Kit window demo \u2013 \u663e\u793a\u6d4b\u8bd5";
        case HINT: return u"Drag the badge. Keys 0\u20139 send key events; F1 shows the window keys.";
        case KEY_LINE: return u"Last key: \u0002";
        default: return nullptr;
        }
    }
    kit::FontId font(kit::TypedTextId) const override { return 0; }
    kit::Alignment alignment(kit::TypedTextId id) const override
    {
        return id == TITLE ? kit::Alignment::Center : kit::Alignment::Left;
    }
};

class DemoFonts : public kit::FontProvider {
public:
    const kit::FontData* getFont(kit::FontId number) const override { return number == 0 ? &demo::demoFont : nullptr; }
};

// The badge: follows drags.
class Badge : public kit::Image {
public:
    bool acceptsDrag() const override { return true; }
    void handleDragEvent(const kit::DragEvent& e) override { moveTo(getX() + e.getDeltaX(), getY() + e.getDeltaY()); }
};

class DemoScreen : public kit::Screen {
public:
    DemoScreen()
    {
        background_.setBitmap(0);
        background_.setPosition(0, 0, 1024, 600);
        header_.setPosition(0, 0, 1024, 64);
        header_.setColor(kit::Color::hex(0x000000));
        header_.setAlpha(140);
        title_.setTypedText(kit::TypedText(TITLE));
        title_.setColor(kit::Color::hex(0xffffff));
        title_.setPosition(0, 18, 1024, 29);
        hint_.setTypedText(kit::TypedText(HINT));
        hint_.setColor(kit::Color::hex(0xc8d8ff));
        hint_.setPosition(40, 520, 944, 29);
        keyLine_.setTypedText(kit::TypedText(KEY_LINE));
        keyLine_.setColor(kit::Color::hex(0x8fd18f));
        keyLine_.setPosition(40, 470, 400, 29);
        keyLine_.setWildcard(keyText_);
        bar_.setPosition(0, 120, 60, 12);
        bar_.setColor(kit::Color::hex(0x3fa9f5));
        badge_.setBitmap(1);
        badge_.setXY(100, 200);
        badge_.setTouchable(true);
        add(background_);
        add(header_);
        add(title_);
        add(bar_);
        add(hint_);
        add(keyLine_);
        add(badge_);
    }

    void handleTickEvent() override { bar_.moveTo(int16_t((bar_.getX() + 8) % 964), bar_.getY()); }
    void handleKeyEvent(uint8_t code) override
    {
        keyText_[0] = kit::Unicode(u'0' + code % 10);
        keyLine_.invalidate();
    }

private:
    kit::TiledImage background_;
    kit::Box header_;
    kit::TextArea title_;
    kit::TextArea hint_;
    kit::TextAreaWithOneWildcard keyLine_;
    kit::Box bar_;
    Badge badge_;
    kit::Unicode keyText_[2] = {u'-', 0};
};

// Mouse and key events for the tests, fed through the window system's queue
// so that they take the same way as a person's.
class ScriptedInput {
public:
    explicit ScriptedInput(kit::WindowHAL* window) : window_(window) {}

    void atFrame(long frame)
    {
        if (!window_) {
            return;
        }
        const kit::Rect place = window_->displayPlacement();
        const int zoom = window_->getZoom();
        auto mouse = [&](Uint32 type, int x, int y) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = (place.x + x) * zoom;
                e.motion.y = (place.y + y) * zoom;
                e.motion.state = SDL_BUTTON_LMASK;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.x = (place.x + x) * zoom;
                e.button.y = (place.y + y) * zoom;
            }
            SDL_PushEvent(&e);
        };
        auto key = [](SDL_Keycode sym) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = sym;
            SDL_PushEvent(&e);
        };
        if (frame == 3) {
            mouse(SDL_MOUSEBUTTONDOWN, 160, 260);
        } else if (frame >= 4 && frame <= 13) {
            const int step = int(frame - 3);
            mouse(SDL_MOUSEMOTION, 160 + 40 * step, 260 + 10 * step);
        } else if (frame == 14) {
            mouse(SDL_MOUSEBUTTONUP, 560, 360);
        } else if (frame == 15) {
            key(SDLK_1);
        } else if (frame == 20) {
            key(SDLK_F2);  // flash the redrawn areas: the moving bar's
        }
    }

private:
    kit::WindowHAL* window_;
};

class DemoApplication : public kit::Application {
public:
    DemoApplication(kit::WindowHAL* window, bool scripted, const char* shotPath)
        : input_(scripted ? window : nullptr), window_(window), shotPath_(shotPath ? shotPath : "")
    {
        setCurrentScreen(&screen_);
    }

    void handleTickEvent() override
    {
        kit::Application::handleTickEvent();
        ++frame_;
        input_.atFrame(frame_);
        if (frame_ == 30 && window_ && !shotPath_.empty()) {
            window_->requestWindowShot(shotPath_);
        }
    }

private:
    DemoScreen screen_;
    ScriptedInput input_;
    kit::WindowHAL* window_;
    std::string shotPath_;
    long frame_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    kit::Simulator simulator(argc, argv);
    if (simulator.finished()) {
        return simulator.exitCode();
    }
    static const DemoTexts texts;
    static const DemoFonts fonts;
    static const kit::ArrayBitmapDatabase bitmaps(demo::demoBitmapsTable, demo::demoBitmapsCount);
    kit::TypedTextDatabase::install(&texts);
    kit::FontProvider::install(&fonts);
    kit::BitmapDatabase::install(&bitmaps);

    kit::WindowHAL* window = simulator.window();
    if (window) {
        window->setTitle("kit window demo");
        window->setSkinPath(window->backend().programFolder() + "resources/kit-window-demo/landscape.png");
    }
    const char* input = std::getenv("KIT_DEMO_INPUT");
    DemoApplication app(window, input && std::string(input) == "1", std::getenv("KIT_DEMO_WINDOW_SHOT"));
    return simulator.run(app);
}
