#pragma once
// The redrawn areas of the last few frames, fading out, for the window's
// "flash the redrawn areas" view. Fixed storage: nothing is allocated.
#include <cstdint>

#include "kit/InvalidatedRegion.h"
#include "kit/Rect.h"

namespace kit {

class AreaFlasher {
public:
    static constexpr int CAPACITY = 64;
    static constexpr int LIFETIME = 10;  // frames an area stays visible

    // Ages the areas by one frame, drops the expired ones, then adds `drawn`.
    // When full, the oldest areas make room.
    void nextFrame(const InvalidatedRegion& drawn);
    void clear() { count_ = 0; }

    int count() const { return count_; }
    const Rect& area(int i) const { return areas_[i].rect; }
    // Opacity of the highlight: strongest when new, fading with age.
    uint8_t alpha(int i) const;

private:
    struct Entry {
        Rect rect;
        int age;
    };
    Entry areas_[CAPACITY] = {};
    int count_ = 0;
};

}  // namespace kit
