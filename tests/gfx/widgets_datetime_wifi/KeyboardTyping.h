#pragma once
// Typing on the on-screen keyboard by touches at its keys' coordinates.
#include <string>

#include <gtest/gtest.h>

#include "kit/hal/HALHeadless.h"
#include "widgets/CustomKeyboard.h"
#include "widgets/CustomKeyboardLayout.h"

namespace typing {

inline void tap_rect(kit::HALHeadless& hal, const kit::Rect& r)
{
    hal.tap(int16_t(r.x + r.width / 2), int16_t(r.y + r.height / 2));
    hal.runFrames(1);
}

// Clears the entry with backspace, types `text` in upper-case letters mode
// (digits, capitals, "-", "." and ","), and presses Enter.
inline void enter(kit::HALHeadless& hal, const CustomKeyboard& keyboard, const std::u16string& text)
{
    ASSERT_TRUE(keyboard.isVisible());
    while (keyboard.buffer_position() > 0) tap_rect(hal, keyboard::areas[1].rect);
    for (char16_t c : text) {
        int id = 0;
        for (int k = 1; k <= keyboard::key_count && id == 0; ++k) {
            if (keyboard::character_of(keyboard::upper_case_letters, uint16_t(k)) == c) id = k;
        }
        ASSERT_NE(id, 0) << "no key for " << int(c);
        tap_rect(hal, keyboard::keys[id - 1].rect);
    }
    ASSERT_EQ(std::u16string(keyboard.buffer()), text);
    tap_rect(hal, keyboard::areas[3].rect);
}

}  // namespace typing
