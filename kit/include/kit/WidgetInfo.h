#pragma once
// What a drawable tells about itself for inspection (the tree dump): its
// colour, text id, bitmaps, shown text and any keys of its own kind.
#include <cstdint>
#include <string>

#include "kit/Color.h"
#include "kit/Types.h"

namespace kit {

struct WidgetInfo {
    static constexpr int MAX_BITMAPS = 8;
    static constexpr int MAX_TEXT = 1024;

    bool hasColor = false;
    Color color;
    bool hasTextId = false;
    TypedTextId textId = TYPED_TEXT_INVALID;
    int bitmapCount = 0;
    BitmapId bitmaps[MAX_BITMAPS] = {};
    bool hasText = false;
    Unicode text[MAX_TEXT] = {};
    // Further "key":value pairs, already in JSON, each starting with a comma.
    std::string extra;

    void setColor(Color c) {
        hasColor = true;
        color = c;
    }
    void setTextId(TypedTextId id) {
        hasTextId = true;
        textId = id;
    }
    void addBitmap(BitmapId id) {
        if (id != BITMAP_INVALID && bitmapCount < MAX_BITMAPS) bitmaps[bitmapCount++] = id;
    }
    void addExtra(const char* key, long value);
    void addExtra(const char* key, bool value);
    void addExtra(const char* key, const char* value);
    void addExtraColor(const char* key, Color value);
};

}  // namespace kit
