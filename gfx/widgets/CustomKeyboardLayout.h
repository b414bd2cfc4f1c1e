#pragma once
// The on-screen keyboard's tables: the 42 keys, the five callback areas, the
// four key mapping lists (letters in lower and upper case, numbers, symbols)
// and the layout record that ties them to the entered-text line and the key font.
#include <cstdint>

#include "kit/Color.h"
#include "kit/Rect.h"
#include "kit/Types.h"

namespace keyboard {

struct Key {
    uint8_t id;  // 1..42; 0 = no key
    kit::Rect rect;
    kit::BitmapId highlight;
};

// What a callback area does, in the order of the area table.
enum class Action : uint8_t { Shift, Backspace, Mode, Enter, Close };

struct CallbackArea {
    kit::Rect rect;
    Action action;
    kit::BitmapId highlight;
    // Held down, the area acts again at the repeat times. Only backspace does:
    // a held Enter or Close must reach the client once, and a held shift or
    // mode key would flicker between its two states.
    bool repeats;
};

struct Mapping {
    uint16_t key_id;
    char16_t character;
};

constexpr int mapping_capacity = 42;

struct MappingList {
    Mapping mappings[mapping_capacity];
    uint16_t count;
};

struct Layout {
    kit::BitmapId bitmap;  // a placeholder, not drawn
    const Key* keys;
    uint8_t key_count;
    const CallbackArea* areas;
    uint8_t area_count;
    kit::Rect text_rect;    // the entered-text line
    kit::TypedTextId text;  // its typed text: a single wildcard
    kit::Color text_color;
    kit::FontId key_font;  // font number, through the font provider
    kit::Color key_color;
};

constexpr int key_count = 42;
constexpr int area_count = 5;

extern const Key keys[key_count];
extern const CallbackArea areas[area_count];
extern const Layout layout;

extern const MappingList lower_case_letters;
extern const MappingList upper_case_letters;
extern const MappingList numbers;
extern const MappingList symbols;

// The character of key `key_id` in `list`, or 0 when the list gives it none.
char16_t character_of(const MappingList& list, uint16_t key_id);

}  // namespace keyboard
