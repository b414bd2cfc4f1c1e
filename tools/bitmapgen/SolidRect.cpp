#include "SolidRect.h"

#include <vector>

namespace bitmapgen {

SolidRect largestSolidRect(const RasterImage& image)
{
    // Row by row: the height of the opaque column ending at each pixel, then
    // the largest rectangle under that histogram with a stack of rising bars.
    SolidRect best;
    long bestArea = 0;
    std::vector<int> heights(static_cast<size_t>(image.width) + 1, 0);  // last entry stays 0: flushes the stack
    std::vector<int> stack;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            heights[x] = image.alphaAt(x, y) == 255 ? heights[x] + 1 : 0;
        }
        stack.clear();
        for (int x = 0; x <= image.width; ++x) {
            while (!stack.empty() && heights[stack.back()] >= heights[x]) {
                const int h = heights[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(h) * (x - left);
                if (area > bestArea) {
                    bestArea = area;
                    best = {left, y - h + 1, x - left, h};
                }
            }
            stack.push_back(x);
        }
    }
    return best;
}

}  // namespace bitmapgen
