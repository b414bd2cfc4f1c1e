/*
 * Loads pictures as rows of straight 0xAARRGGBB pixels and writes such images back as PNG.
 * loadPicture picks the reader by file extension: an SVG is drawn at the size asked for, while a
 * PNG must already have it. Both readers first check that the file opens, and both turn a fully
 * transparent pixel into 0, so equal pictures give equal data. Failures are thrown as GenError
 * with the path in the message.
 */
#include "RasterImage.h"

#include "GenUtil.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

namespace bitmapgen {

using genutil::GenError;

namespace {

// Ignores ASCII case in text only, so end must be given in lower case: "Knob.SVG" matches ".svg".
bool endsWith(const std::string& text, const std::string& end)
{
    // Keeps the unsigned subtraction below from wrapping round.
    if (text.size() < end.size()) {
        return false;
    }
    for (size_t i = 0; i < end.size(); ++i) {
        const char c = text[text.size() - end.size() + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != end[i]) {
            return false;
        }
    }
    return true;
}

// Opens the file only to report the system's reason for a failure before a picture library gets to
// see it; the stream closes on return.
void requireReadable(const std::string& path, const char* kind)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw GenError(std::string("cannot read ") + kind + " " + path + ": " + std::strerror(errno));
    }
}

// Cairo keeps premultiplied alpha; the kit's ARGB8888 is straight.
uint32_t unpremultiply(uint32_t p)
{
    const uint32_t a = p >> 24;
    // Avoids a division by zero below; no colour can be recovered here anyway.
    if (a == 0) {
        return 0;
    }
    if (a == 255) {
        return p;
    }
    // Undoes the scaling by alpha, rounded to nearest: 64 at alpha 128 is (16320 + 64) / 128 =
    // 128. The cap at 255 keeps a channel larger than its alpha from spilling into the next one.
    auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (channel((p >> 16) & 255) << 16) | (channel((p >> 8) & 255) << 8) | channel(p & 255);
}

}  // namespace

RasterImage rasterizeSvg(const std::string& path, int width, int height)
{
    requireReadable(path, "SVG");
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (handle == nullptr) {
        std::string message = error ? error->message : "unknown error";
        if (error) {
            g_error_free(error);
        }
        throw GenError("cannot load SVG " + path + ": " + message);
    }
    // From here on the handle is released on every way out, exceptions included; the surface gets
    // the same treatment below.
    std::unique_ptr<RsvgHandle, void (*)(RsvgHandle*)> handleOwner(handle, [](RsvgHandle* h) { g_object_unref(h); });

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surfaceOwner(surface, cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // The context has no owner object, so it is destroyed before the result is looked at, which
    // covers the throwing path too.
    cairo_destroy(cr);
    if (!ok) {
        std::string message = error ? error->message : "unknown error";
        if (error) {
            g_error_free(error);
        }
        throw GenError("cannot render SVG " + path + ": " + message);
    }
    // Completes pending drawing before the pixel memory is read.
    cairo_surface_flush(surface);

    RasterImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and can be larger than width * 4, so rows are found through it
        // and not through the width.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            image.pixels[static_cast<size_t>(y) * width + x] = unpremultiply(row[x]);
        }
    }
    return image;
}

RasterImage readPng(const std::string& path, int width, int height)
{
    requireReadable(path, "PNG");
    png_image png;
    // libpng's simplified interface wants the structure zeroed and the version set before the
    // first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        throw GenError("cannot read PNG " + path + ": " + png.message);
    }
    // A PNG is not scaled, so a different size is an error. The read state is freed by hand
    // because png_image_finish_read, which would free it, is not reached.
    if (static_cast<int>(png.width) != width || static_cast<int>(png.height) != height) {
        const std::string size = std::to_string(png.width) + "x" + std::to_string(png.height);
        png_image_free(&png);
        throw GenError("PNG " + path + " is " + size + ", not the " + std::to_string(width) + "x" +
                       std::to_string(height) + " asked for");
    }
    // Asks libpng to convert whatever the file holds to 8-bit RGBA. It must be set before
    // PNG_IMAGE_SIZE, which computes the buffer size from it.
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr)) {
        throw GenError("cannot read PNG " + path + ": " + png.message);
    }
    RasterImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // Packs the bytes R, G, B, A into one number: 255, 0, 0, 128 becomes 0x80FF0000.
        image.pixels[i] =
            p[3] == 0 ? 0u : (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    return image;
}

// Goes by the name alone and does not look at the content.
RasterImage loadPicture(const std::string& path, int width, int height)
{
    if (endsWith(path, ".svg")) {
        return rasterizeSvg(path, width, height);
    }
    if (endsWith(path, ".png")) {
        return readPng(path, width, height);
    }
    throw GenError("picture " + path + " is neither .svg nor .png");
}

// Expects width * height pixels in row order. The file is written under a temporary name and then
// renamed, so an unfinished picture does not appear under the final path.
void writePng(const std::string& path, const RasterImage& image)
{
    std::vector<uint8_t> rgba(image.pixels.size() * 4);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const uint32_t p = image.pixels[i];
        rgba[i * 4 + 0] = static_cast<uint8_t>(p >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(p >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(p);
        rgba[i * 4 + 3] = static_cast<uint8_t>(p >> 24);
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // Next to the target, so the rename stays within one directory.
    const std::string temp = path + ".tmp";
    // The row stride of 0 tells libpng that the rows follow each other without gaps.
    if (!png_image_write_to_file(&png, temp.c_str(), 0, rgba.data(), 0, nullptr)) {
        throw GenError("cannot write PNG " + path + ": " + png.message);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        throw GenError("cannot write PNG " + path + ": " + std::strerror(errno));
    }
}

}  // namespace bitmapgen
