/*
 * Keeps a list of recently redrawn rectangles, oldest first, that is aged once per frame and gives
 * each rectangle an opacity by its age.
 */
#include "kit/hal/AreaFlasher.h"

namespace kit {

void AreaFlasher::nextFrame(const InvalidatedRegion& drawn)
{
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        if (areas_[i].age + 1 < LIFETIME) {
            areas_[kept] = areas_[i];
            ++areas_[kept].age;
            ++kept;
        }
    }
    count_ = kept;
    for (const Rect& r : drawn) {
        if (count_ == CAPACITY) {
            // The entries are kept oldest first: drop the first.
            for (int i = 1; i < count_; ++i) {
                areas_[i - 1] = areas_[i];
            }
            --count_;
        }
        areas_[count_++] = {r, 0};
    }
}

// Age 0 gives 160 and the last age kept, 9, gives 16, so an area still listed is never fully
// transparent.
uint8_t AreaFlasher::alpha(int i) const { return uint8_t(160 * (LIFETIME - areas_[i].age) / LIFETIME); }

}  // namespace kit
