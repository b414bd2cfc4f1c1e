/*
 * Holds the constant tables that drive the keyboard pad: where keys and special areas lie, and
 * which character each key gives in each of four lists. Touch handling goes from a point to a key
 * id through the key table, and from the id to a character through the active list. Drawing uses
 * the same two tables, so a label and the character typed cannot differ. Switching mode or case
 * swaps the list and leaves the keys in place.
 */
#include "widgets/CustomKeyboardLayout.h"
#include "texts/TextIds.h"
#include "bitmaps/BitmapIds.h"

namespace keyboard {

namespace {


// Only for the square character keys; the wider space bar is written out in full in the table.
constexpr Key key(int id, int x, int y) { return Key{uint8_t(id), kit::Rect(x, y, 80, 80), BitmapId::key_highlight}; }

// The characters of keys 1, 2, 3 ... in order; the list always counts 42
// pairs, those past the string's end stay zero (no key, no character).
template <int N>
constexpr MappingList make_list(const char16_t (&characters)[N])
{
    // N includes the string's terminating zero, hence N - 1 characters. A string that is too long
    // fails to compile instead of overrunning the list.
    static_assert(N - 1 <= mapping_capacity, "more characters than keys");
    MappingList list{};
    // The position in the string decides the key: index 10 of the lower-case list, 'q', belongs to
    // key 11.
    for (int i = 0; i < N - 1; ++i) list.mappings[i] = Mapping{uint16_t(i + 1), characters[i]};
    list.count = mapping_capacity;
    return list;
}

}  // namespace

// Rows of 80 x 80 keys: 1-10 at y 160 from x 0, 11-21 at y 240 from x 40,
// 22-31 at y 320 from x 0, 32-41 at y 400 from x 120; the space bar 42.
const Key keys[key_count] = {
    key(1, 0, 160),    key(2, 80, 160),   key(3, 160, 160),
    key(4, 240, 160),  key(5, 320, 160),  key(6, 400, 160),
    key(7, 480, 160),  key(8, 560, 160),  key(9, 640, 160),
    key(10, 720, 160), key(11, 40, 240),  key(12, 120, 240),
    key(13, 200, 240), key(14, 280, 240), key(15, 360, 240),
    key(16, 440, 240), key(17, 520, 240), key(18, 600, 240),
    key(19, 680, 240), key(20, 760, 240), key(21, 840, 240),
    key(22, 0, 320),   key(23, 80, 320),  key(24, 160, 320),
    key(25, 240, 320), key(26, 320, 320), key(27, 400, 320),
    key(28, 480, 320), key(29, 560, 320), key(30, 640, 320),
    key(31, 720, 320), key(32, 120, 400), key(33, 200, 400),
    key(34, 280, 400), key(35, 360, 400), key(36, 440, 400),
    key(37, 520, 400), key(38, 600, 400), key(39, 680, 400),
    key(40, 760, 400), key(41, 840, 400), Key{42, kit::Rect(120, 480, 640, 80), BitmapId::space_highlight},
};

// The row order is a contract with the callbacks registered by index; the pad never reads the
// action field. Reordering rows without the registrations would make one key do another's work.
const CallbackArea areas[area_count] = {
    {kit::Rect(0, 400, 120, 80), Action::Shift, BitmapId::key_highlight_wide, false},
    {kit::Rect(800, 160, 120, 80), Action::Backspace, BitmapId::key_highlight_wide, true},
    {kit::Rect(0, 480, 120, 80), Action::Mode, BitmapId::key_highlight_wide, false},
    {kit::Rect(800, 320, 120, 80), Action::Enter, BitmapId::key_highlight_wide, false},
    {kit::Rect(800, 480, 120, 80), Action::Close, BitmapId::key_highlight_wide, false},
};

// The pad keeps a pointer to this record, and the record points to the tables above, so all of
// them need static lifetime.
const Layout layout = {
    BitmapId::placeholder,
    keys,
    key_count,
    areas,
    area_count,
    kit::Rect(5, 85, 920, 80),
    TextId::keyboard_entered_text,
    kit::Color::rgb(0x00, 0xFF, 0xFF),
    13,
    kit::Color::rgb(0x00, 0xFF, 0xFF),
};

//                                          keys 1-10     11-20         21-30         31-41        42
const MappingList lower_case_letters = make_list(u"1234567890"
                                                 u"qwertyuiop"
                                                 u"#-asdfghjk"
                                                 u"lzxcvbnm,./"
                                                 u" ");
// Matches the lower-case list position by position, so shift changes the case of a key but never
// moves a letter.
const MappingList upper_case_letters = make_list(u"1234567890"
                                                 u"QWERTYUIOP"
                                                 u"#-ASDFGHJK"
                                                 u"LZXCVBNM,./"
                                                 u" ");
// These 30 characters serve keys 1 to 30. Keys 31 to 42 get no character here, so they are drawn
// without a label and type nothing.
const MappingList numbers = make_list(u"1234567890"
                                      u"@#$%&*-+()"
                                      u"!\"':;/?,. ");
// Also 30 characters; comma, full stop and space stay on keys 28 to 30, as in the numbers list.
const MappingList symbols = make_list(u"~\u00B1\u00D7\u00F7\u2022\u00BA`\u00B4{}"
                                      u"\u00A9\u00A3\u20AC^\u00AE\u00A5_=[]"
                                      u"<>\u00A1\u00A2|\\\u00BF,. ");

// A result of 0 means "nothing here" to both users: drawing skips the label and type() refuses the
// character.
char16_t character_of(const MappingList& list, uint16_t key_id)
{
    // Id 0 marks the unused entries of a list, so it must not be looked up as a key.
    if (key_id == 0) return 0;
    for (int i = 0; i < list.count && i < mapping_capacity; ++i) {
        if (list.mappings[i].key_id == key_id) return list.mappings[i].character;
    }
    return 0;
}

}  // namespace keyboard
