#pragma once
// Bitmap id -> bitmap (size, format, pixels, solid rectangle). The program
// installs one database at start-up.
#include <cstdint>

#include "kit/BitmapData.h"
#include "kit/Types.h"

namespace kit {

class BitmapDatabase {
public:
    virtual ~BitmapDatabase() = default;
    virtual uint16_t count() const = 0;
    // The bitmap of `id`, or null for an id without an entry.
    virtual const BitmapData* get(BitmapId id) const = 0;

    static void install(const BitmapDatabase* db);
    static const BitmapDatabase* installed();
    // The installed database's bitmap, or null.
    static const BitmapData* bitmap(BitmapId id);
};

// A database over a constant array of bitmaps.
class ArrayBitmapDatabase : public BitmapDatabase {
public:
    ArrayBitmapDatabase(const BitmapData* const* table, uint16_t count) : table_(table), count_(count) {}
    uint16_t count() const override { return count_; }
    const BitmapData* get(BitmapId id) const override { return id < count_ ? table_[id] : nullptr; }

private:
    const BitmapData* const* table_;
    uint16_t count_;
};

}  // namespace kit
