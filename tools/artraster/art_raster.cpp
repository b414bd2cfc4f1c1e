// art-raster: rasterises the instrument's vector artwork at build time.
//
//   art-raster png IN.svg OUT.png [WIDTH HEIGHT]
//       renders one drawing at its own size, or scaled exactly to WIDTH x HEIGHT.
//   art-raster sheet MANIFEST SVGDIR OUT.png
//       renders every bitmap of a manifest ("id file width height format" a
//       line) onto one labelled contact sheet, at 1x and, for small ones, 2x,
//       over the tiled screen background when the manifest has one.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One manifest line. The size is in pixels at 1x, and format is kept as text: only the exact word
// "RGB565" changes how an entry is drawn, and other words are treated alike.
struct Entry {
    int id = 0;
    std::string file;
    int width = 0;
    int height = 0;
    std::string format;
};

// Ends the process, so callers neither clean up nor test results after it; load() can promise a
// valid handle because of this. Cairo and librsvg objects still held go away with the process.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "art-raster: %s\n", message.c_str());
    std::exit(1);
}

// The caller owns the handle and releases it with g_object_unref.
RsvgHandle* load(const std::string& path) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        fail("cannot read " + path + ": " + why);
    }
    return handle;
}

// Draws into the rectangle x, y, w, h of the context, over what is already there. The path serves
// the error message only.
void render(RsvgHandle* handle, cairo_t* cr, double x, double y, double w, double h, const std::string& path) {
    RsvgRectangle viewport{x, y, w, h};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) {
        std::string why = error ? error->message : "unknown error";
        if (error) g_error_free(error);
        fail("cannot render " + path + ": " + why);
    }
}

// Rounds every pixel of a region to RGB565 and back, so that the sheet shows
// what a 16-bit bitmap really looks like.
void quantise565(cairo_surface_t* surface, int x0, int y0, int w, int h) {
    // Cairo may hold back drawing, so it is flushed before the pixels are touched directly, and
    // told of the change at the end; without both, later drawing could work from stale pixels. The
    // region must lie inside the surface, as the loops do not clip.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = y0; y < y0 + h; ++y) {
        // The stride is in bytes and may exceed 4 * width, so the row address is computed on the
        // byte pointer before the cast.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = x0; x < x0 + w; ++x) {
            uint32_t p = row[x];
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Drops the low bits, then spreads the 5 or 6 bits left over 0..255 with rounding. Red
            // 200 becomes 25 and returns as 206, green 200 becomes 50 and returns as 202, while 0
            // and 255 stay as they are.
            r = ((r >> 3) * 255 + 15) / 31;
            g = ((g >> 2) * 255 + 31) / 63;
            b = ((b >> 3) * 255 + 15) / 31;
            // The result is opaque. The sheet is painted solid before any bitmap, so the stored
            // colours are not scaled by an alpha and can be rounded directly.
            row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
}

int to_png(int argc, char** argv) {
    // Counts the program name and the mode too; 5 would be a width without a height and is
    // refused.
    if (argc != 4 && argc != 6) fail("usage: art-raster png IN.svg OUT.png [WIDTH HEIGHT]");
    RsvgHandle* handle = load(argv[2]);
    int w = 0, h = 0;
    if (argc == 6) {
        w = std::atoi(argv[4]);
        h = std::atoi(argv[5]);
    } else {
        double dw = 0, dh = 0;
        // Fails for a drawing whose size cannot be turned into pixels; w and h then stay 0 and the
        // check below stops the run. That check also catches a width or height that atoi reads as
        // 0.
        if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &dw, &dh)) {
            // Rounds to the nearest whole pixel: 23.5 becomes 24.
            w = static_cast<int>(dw + 0.5);
            h = static_cast<int>(dh + 0.5);
        }
    }
    if (w <= 0 || h <= 0) fail(std::string("no usable size for ") + argv[2]);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    render(handle, cr, 0, 0, w, h, argv[2]);
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(surface, argv[3]) != CAIRO_STATUS_SUCCESS) fail(std::string("cannot write ") + argv[3]);
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return 0;
}

std::vector<Entry> read_manifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) fail("cannot read " + path);
    std::vector<Entry> entries;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before anything is skipped, so the number in an error message matches the line
        // in the file.
        ++number;
        auto hash = line.find('#');
        // Everything from '#' on is a comment, which means a file name cannot contain that
        // character.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        Entry e;
        // Skips lines that do not begin with a number, such as blank ones. Once an id is read the
        // other four fields must follow: "7 knob.svg 40" ends the run with its line number.
        if (!(fields >> e.id)) continue;
        if (!(fields >> e.file >> e.width >> e.height >> e.format))
            fail(path + ":" + std::to_string(number) + ": expected id file width height format");
        entries.push_back(e);
    }
    return entries;
}

// Works in two passes: the first places all cells, because the sheet's height must be known before
// the surface can be created, and the second draws them.
int to_sheet(int argc, char** argv) {
    if (argc != 5) fail("usage: art-raster sheet MANIFEST SVGDIR OUT.png");
    std::vector<Entry> entries = read_manifest(argv[2]);
    const std::string dir = argv[3];
    const int sheet_width = 1500, margin = 12, label_height = 16;

    // Flow layout. Each cell shows the bitmap at 1x over the screen
    // background, at 2x when it is small, and at 1x over white (the splash
    // band and the header bars are light). Very long strips are shown shrunk.
    struct Cell { const Entry* e; int x, y, w, h, shown_w, shown_h, twice; };
    // Cells point into entries, so that vector must not change while they are in use.
    std::vector<Cell> cells;
    int x = margin, y = margin, row_height = 0;
    for (const Entry& e : entries) {
        int shown_w = e.width, shown_h = e.height;
        if (shown_h > 150) { shown_h = 150; shown_w = std::max(e.width, 12); }
        bool twice = std::max(e.width, e.height) <= 80;
        // Room for the 1x picture, the 2x one if any, and the one on white, with 8 pixels between
        // them. A 40x30 bitmap needs 40 + 88 + 8 + 40 = 176 by 16 + 60 + 4 = 80. The minimum of
        // 110 leaves space for the label. The drawing pass steps sx by the same amounts, so change
        // both together.
        int w = std::max(shown_w + (twice ? 2 * shown_w + 8 : 0) + 8 + shown_w, 110);
        int h = label_height + (twice ? 2 * shown_h : shown_h) + 4;
        // Starts a new row when the cell would pass x = 1488. The new row begins below the tallest
        // cell of the old one.
        if (x + w > sheet_width - margin) {
            x = margin;
            y += row_height + margin;
            row_height = 0;
        }
        cells.push_back({&e, x, y, w, h, shown_w, shown_h, twice});
        x += w + 2 * margin;
        row_height = std::max(row_height, h);
    }
    // The last row has not been added to y yet. An empty manifest still gives a valid height of 12
    // + 0 + 12 = 24.
    int sheet_height = y + row_height + margin;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet_width, sheet_height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // The screens' background: the opaque tile, repeated.
    for (const Entry& e : entries) {
        // The first RGB565 entry of at least 8x8 serves as the tile, and the loop ends after it,
        // so the manifest's order decides. With no such entry the sheet stays black.
        if (e.format != "RGB565" || e.width < 8 || e.height < 8) continue;
        cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
        cairo_t* tc = cairo_create(tile);
        RsvgHandle* handle = load(dir + "/" + e.file);
        render(handle, tc, 0, 0, e.width, e.height, e.file);
        g_object_unref(handle);
        cairo_destroy(tc);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        // Cairo counts references: the context and the pattern keep what they still need, so both
        // can be released here.
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(tile);
        break;
    }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    for (const Cell& c : cells) {
        const Entry& e = *c.e;
        char label[96];
        std::snprintf(label, sizeof label, "%d  %dx%d%s", e.id, e.width, e.height, e.format == "RGB565" ? " 565" : "");
        cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
        cairo_move_to(cr, c.x, c.y + 11);
        cairo_show_text(cr, label);
        RsvgHandle* handle = load(dir + "/" + e.file);
        const bool is565 = e.format == "RGB565";
        int top = c.y + label_height;
        int sx = c.x;
        render(handle, cr, sx, top, c.shown_w, c.shown_h, e.file);
        // Rounds after blending, so half-transparent edges are rounded together with the
        // background behind them.
        if (is565) quantise565(surface, sx, top, c.shown_w, c.shown_h);
        sx += c.shown_w + 8;
        if (c.twice) {
            render(handle, cr, sx, top, 2 * c.shown_w, 2 * c.shown_h, e.file);
            if (is565) quantise565(surface, sx, top, 2 * c.shown_w, 2 * c.shown_h);
            sx += 2 * c.shown_w + 8;
        }
        // White goes down before the bitmap, which is then blended over it. sx already stands past
        // the 1x and 2x pictures.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, sx, top, c.shown_w, c.shown_h);
        cairo_fill(cr);
        render(handle, cr, sx, top, c.shown_w, c.shown_h, e.file);
        if (is565) quantise565(surface, sx, top, c.shown_w, c.shown_h);
        g_object_unref(handle);
    }
    cairo_destroy(cr);
    if (cairo_surface_write_to_png(surface, argv[4]) != CAIRO_STATUS_SUCCESS) fail(std::string("cannot write ") + argv[4]);
    cairo_surface_destroy(surface);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Without arguments the mode is empty, matches neither command and ends in the usage message.
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "png") return to_png(argc, argv);
    if (mode == "sheet") return to_sheet(argc, argv);
    fail("usage: art-raster png IN.svg OUT.png [WIDTH HEIGHT] | art-raster sheet MANIFEST SVGDIR OUT.png");
}
