#pragma once
// The layout of the on-screen keyboard: tiled background, the shade behind the
// entered text, the title, 47 key caps, the icons of backspace, enter, shift
// and close, the mode label and the key handling part on top. The five
// callback areas of the key handling part lead to the virtual handlers.
#include "kit/Callback.h"
#include "kit/Container.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"
#include "widgets/CustomKeyboardPad.h"
#include "widgets/keybox.h"

class CustomKeyboardBase : public kit::Container {
public:
    static constexpr int keybox_count = 47;
    // The title line: 920 x 48 at 0, 40.
    static constexpr int16_t title_width = 920;
    static constexpr int16_t title_height = 48;
    static constexpr int16_t title_bottom = 88;

    CustomKeyboardBase();
    const char* kind() const override { return "CustomKeyboard"; }

protected:
    virtual void on_shift_pressed() {}
    virtual void on_backspace_pressed() {}
    virtual void on_mode_pressed() {}
    virtual void on_enter_pressed() {}
    virtual void on_close_pressed() {}

    kit::TiledImage background;
    kit::Box textLineShade;
    kit::TextArea title;
    keybox keyboxes[keybox_count];
    kit::Image backspaceIcon;
    kit::Image enterIcon;
    kit::Image shiftIcon;
    kit::Image closeIcon;
    kit::TextArea modeLabel;
    CustomKeyboardPad my_keyboard;

private:
    void shiftArea() { on_shift_pressed(); }
    void backspaceArea() { on_backspace_pressed(); }
    void modeArea() { on_mode_pressed(); }
    void enterArea() { on_enter_pressed(); }
    void closeArea() { on_close_pressed(); }

    kit::Callback<CustomKeyboardBase> shiftCallback{this, &CustomKeyboardBase::shiftArea};
    kit::Callback<CustomKeyboardBase> backspaceCallback{this, &CustomKeyboardBase::backspaceArea};
    kit::Callback<CustomKeyboardBase> modeCallback{this, &CustomKeyboardBase::modeArea};
    kit::Callback<CustomKeyboardBase> enterCallback{this, &CustomKeyboardBase::enterArea};
    kit::Callback<CustomKeyboardBase> closeCallback{this, &CustomKeyboardBase::closeArea};
};
