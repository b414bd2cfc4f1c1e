/*
 * Serves bitmap lookups from the generated table; its count is the bound for valid ids.
 */
#include "resources/bitmaps/InstrumentBitmaps.h"

#include "bitmaps/bitmapTable.h"

namespace qrt9 {

uint16_t InstrumentBitmaps::count() const { return bitmapTableCount; }

const kit::BitmapData* InstrumentBitmaps::get(kit::BitmapId id) const
{
    return id < bitmapTableCount ? &bitmapTable[id] : nullptr;
}

}  // namespace qrt9
