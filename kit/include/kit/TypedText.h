#pragma once
// A text id with access to its string, font and alignment through the
// installed text database and font provider.
#include "kit/FontData.h"
#include "kit/Types.h"

namespace kit {

class TypedText {
public:
    constexpr TypedText() = default;
    constexpr explicit TypedText(TypedTextId id) : id_(id) {}

    constexpr TypedTextId getId() const { return id_; }
    // True when a database is installed and knows the id.
    bool hasValidId() const;
    // The string in the current language, or null.
    const Unicode* getText() const;
    FontId getFontId() const;
    // The font through the installed provider, or null.
    const FontData* getFont() const;
    Alignment getAlignment() const;

    constexpr bool operator==(const TypedText& o) const { return id_ == o.id_; }

private:
    TypedTextId id_ = TYPED_TEXT_INVALID;
};

}  // namespace kit
