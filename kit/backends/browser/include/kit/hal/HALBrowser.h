#pragma once
// The display of a web page (the program compiled to WebAssembly): the frame
// buffer goes into a canvas. The page drives the frames on its own timer
// and feeds the pointer and the keyboard in through the queueTouch*,
// queueKey, queueText and queueEditKey calls of HAL; this class keeps an
// RGBA copy of the display for the canvas and the list of the areas that
// changed since the page last uploaded.
#include <cstdint>
#include <string>
#include <vector>

#include "kit/InvalidatedRegion.h"
#include "kit/hal/HAL.h"

namespace kit {

class HALBrowser : public HAL {
public:
    HALBrowser(int16_t width = 1024, int16_t height = 600);

    const char* name() const override { return "browser"; }
    bool initialize(std::string& error) override;

    // The display as RGBA bytes (opaque), row after row, in the colours of a
    // screenshot: what the canvas shows.
    const uint8_t* rgba() const { return rgba_.data(); }
    // The areas drawn since the last call (x, y, width, height each), at most
    // InvalidatedRegion::CAPACITY; clears them.
    int takeUploads(int32_t* out);

protected:
    void present(const InvalidatedRegion& drawn) override;

private:
    void convert(const Rect& area);

    std::vector<uint8_t> rgba_;
    InvalidatedRegion uploads_;
};

}  // namespace kit
