// The SVG artwork and its manifest: every catalogue id is drawn once, at its
// catalogue size, and the drawings fit their pixel format.
#include "BitmapCatalogue.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

const std::string kDir = QRT9_BITMAP_DIR;

struct ManifestLine {
    std::string file;
    int width = 0;
    int height = 0;
    std::string format;
};

// Reads one bitmap per line: id, file, width, height and format, parted by white space. Faults are
// gathered as text in problems instead of failing here, so the manifest test alone reports them
// while the artwork test reuses the entries.
std::map<int, ManifestLine> read_manifest(std::string& problems)
{
    std::ifstream in(kDir + "/bitmaps.txt");
    std::map<int, ManifestLine> lines;
    if (!in) {
        problems += "no bitmaps.txt\n";
        return lines;
    }
    std::string text;
    while (std::getline(in, text)) {
        // Without a '#', find returns npos and substr keeps the whole line.
        text = text.substr(0, text.find('#'));
        std::istringstream fields(text);
        int id;
        // Blank lines and lines with only a comment yield no id and are passed over.
        if (!(fields >> id)) continue;
        ManifestLine line;
        if (!(fields >> line.file >> line.width >> line.height >> line.format))
            problems += "short line: " + text + "\n";
        // A short line is still stored, so its id is not reported as missing too. For a repeated
        // id, emplace keeps the first entry.
        if (!lines.emplace(id, line).second) problems += "id " + std::to_string(id) + " listed twice\n";
    }
    return lines;
}

const char* format_name(catalogue::Format f) { return f == catalogue::Format::RGB565 ? "RGB565" : "ARGB8888"; }

// Renders a drawing at its catalogue size; counts opaque and transparent pixels.
struct Coverage {
    // Partly transparent pixels fall in neither count, so the two need not add up to width times
    // height.
    int opaque = 0;
    int transparent = 0;
};

// Draws the file with librsvg into a cairo image and counts pixels by alpha. A file that cannot be
// loaded records a test failure and returns zero counts.
Coverage render(const std::string& path, int width, int height)
{
    Coverage c;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        ADD_FAILURE() << path << ": " << (error ? error->message : "unreadable");
        if (error) g_error_free(error);
        return c;
    }
    double w = 0, h = 0;
    EXPECT_TRUE(rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) << path << " has no pixel size";
    EXPECT_EQ(w, width) << path;
    EXPECT_EQ(h, height) << path;
    // A new cairo image starts fully transparent, so pixels the drawing leaves alone keep alpha 0.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, double(width), double(height)};
    EXPECT_TRUE(rsvg_handle_render_document(handle, cr, &viewport, nullptr)) << path;
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by the stride in bytes, which may exceed width * 4. Each pixel is a
        // native 32-bit word with alpha in its top 8 bits.
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t alpha = row[x] >> 24;
            if (alpha == 255) ++c.opaque;
            if (alpha == 0) ++c.transparent;
        }
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return c;
}

TEST(BitmapManifest, ListsEveryCatalogueIdOnceWithItsSizeAndFormat)
{
    std::string problems;
    auto lines = read_manifest(problems);
    EXPECT_EQ(problems, "");
    for (const auto& b : catalogue::bitmaps) {
        auto it = lines.find(b.id);
        if (it == lines.end()) {
            ADD_FAILURE() << "bitmap " << b.id << " is missing";
            continue;
        }
        EXPECT_EQ(it->second.width, b.width) << "bitmap " << b.id;
        EXPECT_EQ(it->second.height, b.height) << "bitmap " << b.id;
        EXPECT_EQ(it->second.format, format_name(b.format)) << "bitmap " << b.id;
    }
    // The other direction: with 67 catalogue entries, manifest ids 0 to 66 pass and 67 fails.
    for (const auto& [id, line] : lines)
        EXPECT_TRUE(id >= 0 && id < int(catalogue::bitmaps.size())) << "id " << id << " is not in the catalogue";
}

TEST(BitmapArtwork, EveryDrawingHasItsSizeAndShowsWhatItsFormatCanHold)
{
    std::string problems;
    auto lines = read_manifest(problems);
    for (const auto& b : catalogue::bitmaps) {
        auto it = lines.find(b.id);
        if (it == lines.end()) continue;  // reported by the manifest test
        SCOPED_TRACE("bitmap " + std::to_string(b.id) + " " + it->second.file);
        Coverage c = render(kDir + "/" + it->second.file, b.width, b.height);
        const int pixels = b.width * b.height;
        if (b.format == catalogue::Format::RGB565) {
            // No alpha channel: every pixel must be painted.
            EXPECT_EQ(c.opaque, pixels);
        } else if (b.id == 6) {
            // The invisible touch area.
            EXPECT_EQ(c.transparent, pixels);
        } else {
            // One pixel with some alpha is enough: a 60 x 60 drawing passes with 3599 transparent
            // pixels. The zero counts of an unreadable file pass as well, but render has already
            // recorded that failure.
            EXPECT_LT(c.transparent, pixels) << "draws nothing";
        }
    }
}

}  // namespace
