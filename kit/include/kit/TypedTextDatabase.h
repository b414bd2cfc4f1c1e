#pragma once
// Where texts come from: text id -> string of the current language, font
// number and alignment. The program installs one database at start-up; the
// language switch is the database's own business, and widgets read their
// text at draw time, so they follow it.
#include <cstdint>

#include "kit/Types.h"

namespace kit {

class TypedTextDatabase {
public:
    virtual ~TypedTextDatabase() = default;
    // Number of text ids (valid ids are 0 .. count-1).
    virtual uint16_t count() const = 0;
    // The zero-terminated string of `id` in the current language; null for an unknown id.
    virtual const Unicode* text(TypedTextId id) const = 0;
    // The font number of `id` (handed to the font provider).
    virtual FontId font(TypedTextId id) const = 0;
    virtual Alignment alignment(TypedTextId id) const = 0;

    // The database the widgets use; null until one is installed.
    static void install(const TypedTextDatabase* db);
    static const TypedTextDatabase* installed();
};

}  // namespace kit
