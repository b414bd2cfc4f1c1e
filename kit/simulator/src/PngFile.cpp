/*
 * Converts between PNG files and pixels in memory with the stb libraries, whose code is compiled
 * into this unit as static functions. saveScreenshot() expands a 16-bit frame buffer to RGB, while
 * writePng() and readPng() exchange 32-bit ARGB pictures, reordering the channels because PNG
 * stores red first and alpha last. Both writers end in encode(), which reports a failed open,
 * encode, write or close with the same message.
 */
#include "kit/PngFile.h"

#include <cstdio>
#include <string>

#include "kit/Color.h"
#include "kit/FileOpen.h"
#include "kit/FrameBuffer.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wcast-qual"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace kit {

namespace {

// State shared with the stb callback through its context pointer. Once ok is false it stays false
// and later chunks are dropped.
struct Sink {
    std::FILE* file;
    bool ok;
};

void writeToFile(void* context, void* data, int size)
{
    auto* sink = static_cast<Sink*>(context);
    if (sink->ok && std::fwrite(data, 1, size_t(size), sink->file) != size_t(size)) sink->ok = false;
}

// Encodes 8-bit pixels of `channels` channels (3 RGB, 4 RGBA) into `path`.
bool encode(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels,
            std::string& error)
{
    std::FILE* f = openFile(path, "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    Sink sink{f, true};
    const int encoded =
        stbi_write_png_to_func(writeToFile, &sink, width, height, channels, pixels.data(), width * channels);
    // Closing flushes buffered bytes, so a full disk may show up only here. It runs before the
    // results are tested, so the file is closed on failure too.
    const bool closed = std::fclose(f) == 0;
    if (!encoded || !sink.ok || !closed) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

// Each source pixel becomes a block of zoom by zoom: at zoom 2, output columns 6 and 7 both read
// source column 3. A zoom below 1 counts as 1.
bool saveScreenshot(const FrameBuffer& fb, const std::string& path, std::string& error, int zoom)
{
    if (zoom < 1) zoom = 1;
    const int w = fb.width() * zoom, h = fb.height() * zoom;
    std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        const uint16_t* src = fb.row(y / zoom);
        uint8_t* out = &pixels[size_t(y) * size_t(w) * 3];
        for (int x = 0; x < w; ++x) {
            const Color c = colorFrom565(src[x / zoom]);
            out[size_t(x) * 3] = c.r;
            out[size_t(x) * 3 + 1] = c.g;
            out[size_t(x) * 3 + 2] = c.b;
        }
    }
    return encode(path, w, h, 3, pixels, error);
}

// Alpha sits in the top byte of a pixel, so 0x80FF0000 is stored as FF 00 00 80. argb must hold
// width * height pixels, as encode() takes the size from those two fields.
bool writePng(const std::string& path, const Picture& picture, std::string& error)
{
    std::vector<uint8_t> pixels(picture.argb.size() * 4);
    for (size_t i = 0; i < picture.argb.size(); ++i) {
        const uint32_t p = picture.argb[i];
        pixels[i * 4] = uint8_t(p >> 16);
        pixels[i * 4 + 1] = uint8_t(p >> 8);
        pixels[i * 4 + 2] = uint8_t(p);
        pixels[i * 4 + 3] = uint8_t(p >> 24);
    }
    return encode(path, picture.width, picture.height, 4, pixels, error);
}

bool readPng(const std::string& path, Picture& picture, std::string& error)
{
    std::string bytes;
    if (!readWholeFile(path, bytes)) {
        error = "cannot read " + path;
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = path + " is not a PNG picture (" + stbi_failure_reason() + ")";
        return false;
    }
    // The caller's picture is first touched here, after decoding succeeded, so a failed read
    // leaves it as it was. The 4 passed to the decoder guarantees four bytes per pixel whatever
    // the file holds.
    picture.width = w;
    picture.height = h;
    picture.argb.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < picture.argb.size(); ++i) {
        const stbi_uc* p = data + i * 4;
        picture.argb[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(data);
    return true;
}

}  // namespace kit
