#pragma once
// The instrument's bitmap database: ids 0 .. 66, drawn from the SVG files of
// this folder at build time. Start-up installs one instance in the kit
// (kit::BitmapDatabase::install).
#include <kit/BitmapDatabase.h>

namespace qrt9 {

class InstrumentBitmaps final : public kit::BitmapDatabase {
public:
    uint16_t count() const override;
    // The bitmap of `id`, or null for an id outside 0 .. 66.
    const kit::BitmapData* get(kit::BitmapId id) const override;
};

}  // namespace qrt9
