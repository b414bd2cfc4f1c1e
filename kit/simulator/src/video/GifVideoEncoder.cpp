/*
 * Writes an endlessly looping GIF in which each picture after the first stores just the rectangle
 * that changed. begin() writes the header; add() compares the picture with the previous one,
 * quantizes the changed area to its own palette with libimagequant and writes it through giflib
 * with its delay; end() closes the file. previous_ holds the last picture written and frame_ the
 * running time in frames, so pictures must be added in display order.
 */
#include "GifVideoEncoder.h"

#include <gif_lib.h>
#include <libimagequant.h>

#include <cstring>

#include "kit/Rect.h"
#include "kit/video/VideoOutput.h"

namespace kit {

namespace {

int writeToOutput(GifFileType* gif, const GifByteType* data, int size)
{
    auto* out = static_cast<VideoOutput*>(gif->UserData);
    // giflib takes a count shorter than `size` as a failed write.
    return out->write(data, size_t(size)) ? size : 0;
}

// The bounding box of the pixels that differ between two pictures; empty when none does.
Rect changedArea(const uint8_t* a, const uint8_t* b, int width, int height)
{
    int top = -1, bottom = -1, left = width, right = -1;
    const size_t rowBytes = size_t(width) * 4;
    for (int y = 0; y < height; ++y) {
        const uint8_t* ra = a + size_t(y) * rowBytes;
        const uint8_t* rb = b + size_t(y) * rowBytes;
        // Equal rows are skipped whole, so the pixel searches below run in rows that do differ:
        // the first stops before `width`, the second at x0 at the latest.
        if (std::memcmp(ra, rb, rowBytes) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int x0 = 0;
        while (x0 < width && std::memcmp(ra + x0 * 4, rb + x0 * 4, 4) == 0) ++x0;
        int x1 = width - 1;
        while (x1 > x0 && std::memcmp(ra + x1 * 4, rb + x1 * 4, 4) == 0) --x1;
        if (x0 < left) left = x0;
        if (x1 > right) right = x1;
    }
    if (top < 0) return Rect();
    return Rect(int16_t(left), int16_t(top), int16_t(right - left + 1), int16_t(bottom - top + 1));
}

// Quantizes `area` of the picture into at most 256 colours: the palette and
// one index per pixel. False when libimagequant fails.
bool quantize(const uint8_t* rgba, int width, const Rect& area, std::vector<uint8_t>& indices, ColorMapObject*& colors)
{
    // The row pointers start at the area's left edge inside the full picture, so no pixels are
    // copied. They must outlive the liq_image that uses them.
    std::vector<void*> rows(size_t(area.height));
    for (int y = 0; y < area.height; ++y) {
        rows[size_t(y)] = const_cast<uint8_t*>(rgba + (size_t(area.y + y) * size_t(width) + size_t(area.x)) * 4);
    }
    liq_attr* attr = liq_attr_create();
    if (!attr) return false;
    liq_set_speed(attr, 10);
    liq_set_max_colors(attr, 256);
    liq_image* image = liq_image_create_rgba_rows(attr, rows.data(), area.width, area.height, 0);
    liq_result* result = nullptr;
    bool ok = image && liq_image_quantize(image, attr, &result) == LIQ_OK;
    if (ok) {
        liq_set_dithering_level(result, 0.0f);  // flat colours and text stay clean, and small
        indices.resize(size_t(area.width) * size_t(area.height));
        ok = liq_write_remapped_image(result, image, indices.data(), indices.size()) == LIQ_OK;
    }
    if (ok) {
        const liq_palette* palette = liq_get_palette(result);
        const int count = int(palette->count);
        // giflib accepts palette sizes that are powers of two. Five colours need 3 bits, so the
        // map gets 8 entries and the last three are filled with black. On success the map belongs
        // to the caller, who frees it.
        colors = GifMakeMapObject(1 << GifBitSize(count < 2 ? 2 : count), nullptr);
        ok = colors != nullptr;
        for (int i = 0; ok && i < colors->ColorCount; ++i) {
            const liq_color c = i < count ? palette->entries[i] : liq_color{0, 0, 0, 255};
            colors->Colors[i] = GifColorType{c.r, c.g, c.b};
        }
    }
    if (result) liq_result_destroy(result);
    if (image) liq_image_destroy(image);
    liq_attr_destroy(attr);
    return ok;
}

}  // namespace

GifVideoEncoder::~GifVideoEncoder()
{
    // Reached when end() wasn't called. Closing still writes the GIF's last byte, so the output
    // must be alive here.
    if (gif_) {
        int status = 0;
        EGifCloseFile(gif_, &status);
    }
}

bool GifVideoEncoder::failed(const char* what, std::string& error)
{
    if (out_->failed()) {
        error = out_->error();
    } else {
        error = std::string("the GIF encoder failed ") + what + ": " +
                (gif_ ? GifErrorString(gif_->Error) : "out of memory");
    }
    return false;
}

bool GifVideoEncoder::begin(VideoOutput& out, int width, int height, int fps, std::string& error)
{
    out_ = &out;
    width_ = width;
    height_ = height;
    fps_ = fps;
    int status = 0;
    gif_ = EGifOpen(&out, writeToOutput, &status);
    if (!gif_) {
        error = std::string("cannot start the GIF encoder: ") + GifErrorString(status);
        return false;
    }
    // The loop and delay extensions belong to GIF89. The version must be set before the screen
    // descriptor, which writes the signature.
    EGifSetGifVersion(gif_, true);
    // No global palette is given, since each picture brings its own.
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR) return failed("on its header", error);
    // Loops for ever.
    static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // The last two bytes are the repeat count; zero stands for endless.
    static const GifByteType loop[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof netscape, netscape) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof loop, loop) == GIF_ERROR || EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
        return failed("on its header", error);
    }
    previous_.assign(size_t(width) * size_t(height) * 4, 0);
    first_ = true;
    frame_ = 0;
    return true;
}

bool GifVideoEncoder::add(const uint8_t* rgba, long frames, std::string& error)
{
    // The first picture is written whole, as previous_ holds no real picture yet.
    Rect area =
        first_ ? Rect(0, 0, int16_t(width_), int16_t(height_)) : changedArea(previous_.data(), rgba, width_, height_);
    if (area.isEmpty()) area = Rect(0, 0, 1, 1);  // a picture the same as the last one still takes its time
    ColorMapObject* colors = nullptr;
    if (!quantize(rgba, width_, area, indices_, colors)) {
        error = "the GIF palette could not be made";
        return false;
    }
    // GIF delays are whole centiseconds. Rounding the running time instead of each delay keeps
    // errors from adding up: at 30 fps single frames end at 3, 7 and 10, giving delays of 3, 4 and
    // 3.
    const long centisecondsBefore = (int64_t(frame_) * 100 + fps_ / 2) / fps_;
    frame_ += frames;
    const long centisecondsAfter = (int64_t(frame_) * 100 + fps_ / 2) / fps_;
    GraphicsControlBlock control{};
    // The picture stays on screen, so the next one can draw its changed rectangle over it.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = int(centisecondsAfter - centisecondsBefore);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    // The control extension applies to the image that follows it, so it goes first.
    bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_ERROR &&
              EGifPutImageDesc(gif_, area.x, area.y, area.width, area.height, false, colors) != GIF_ERROR;
    for (int y = 0; ok && y < area.height; ++y) {
        // The indices are packed to the area's width, not the picture's.
        ok = EGifPutLine(gif_, &indices_[size_t(y) * size_t(area.width)], area.width) != GIF_ERROR;
    }
    // giflib works with its own copy of the map, so this one is freed whether or not writing
    // succeeded.
    GifFreeMapObject(colors);
    if (!ok) return failed("on a picture", error);
    // The original pixels are kept, not the quantized ones, so colour rounding doesn't show up as
    // a change in the next comparison.
    std::memcpy(previous_.data(), rgba, previous_.size());
    first_ = false;
    return true;
}

bool GifVideoEncoder::end(std::string& error)
{
    int status = 0;
    const int result = EGifCloseFile(gif_, &status);
    // Cleared before the result is checked, so the destructor doesn't close the file a second
    // time.
    gif_ = nullptr;
    if (result == GIF_ERROR || out_->failed()) {
        error = out_->failed() ? out_->error() : std::string("the GIF encoder failed: ") + GifErrorString(status);
        return false;
    }
    return true;
}

}  // namespace kit
