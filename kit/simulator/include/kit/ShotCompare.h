#pragma once
// The display against a reference picture: how many pixels differ, outside
// masked areas, and a picture that shows where (the differing pixels marked
// over a dimmed copy of the display).
#include <vector>

#include "kit/PngFile.h"
#include "kit/Rect.h"

namespace kit {

class FrameBuffer;

// The display as a picture, each pixel as a screenshot writes it.
Picture pictureOf(const FrameBuffer& fb);

// The colour that marks a differing pixel in the diff picture.
constexpr uint32_t DIFF_MARK = 0xFFFF00FFu;

// Pixels of `actual` and `reference` (of the same size) that differ by more
// than `threshold` in any channel, outside `masks` (absolute rectangles).
// With `diff`, it receives the marked picture. The pictures must have the
// same size; -1 when they do not.
long comparePictures(const Picture& actual, const Picture& reference, int threshold, const std::vector<Rect>& masks,
                     Picture* diff);

}  // namespace kit
