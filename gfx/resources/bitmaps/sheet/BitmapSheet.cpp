// bitmap-sheet OUT.png: draws every bitmap of the instrument's database on one
// labelled contact sheet, straight from the generated pixel data: each bitmap
// at 1x over the tiled screen background, at 2x when it is small, and at 1x
// over white (the splash band and the header bars are light). Very tall strips
// are shown shrunk.
#include "resources/bitmaps/InstrumentBitmaps.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The id of the bitmap that is tiled behind the whole sheet.
constexpr kit::BitmapId kScreenBackground = 31;

// A cairo surface (premultiplied ARGB) holding the bitmap's pixels.
cairo_surface_t* to_surface(const kit::BitmapData& b)
{
    // The caller owns the returned surface and must destroy it.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b.width, b.height);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < b.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < b.width; ++x) {
            const size_t i = static_cast<size_t>(y) * b.width + x;
            uint32_t a, r, g, bl;
            if (b.format == kit::BitmapFormat::RGB565) {
                const uint16_t p = static_cast<const uint16_t*>(b.pixels)[i];
                a = 255;
                // Widens 5 and 6 bit channels to 8 bits so that full stays full: 31 becomes 255,
                // and 16 becomes 131.
                r = ((p >> 11) & 31) * 255 / 31;
                g = ((p >> 5) & 63) * 255 / 63;
                bl = (p & 31) * 255 / 31;
            } else {
                const uint32_t p = static_cast<const uint32_t*>(b.pixels)[i];
                a = p >> 24;
                // Cairo wants colours already multiplied by alpha: 200 at alpha 128 is stored as
                // 100.
                r = ((p >> 16) & 255) * a / 255;
                g = ((p >> 8) & 255) * a / 255;
                bl = (p & 255) * a / 255;
            }
            row[x] = (a << 24) | (r << 16) | (g << 8) | bl;
        }
    }
    // The pixels were written behind cairo's back, so it must be told before it uses the surface.
    cairo_surface_mark_dirty(s);
    return s;
}

void draw(cairo_t* cr, cairo_surface_t* image, const kit::BitmapData& b, double x, double y, double w, double h)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Width and height scale independently, so a shrunk strip can be squeezed in height alone. The
    // nearest filter keeps enlarged pixels sharp.
    cairo_scale(cr, w / b.width, h / b.height);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bitmap-sheet OUT.png\n");
        return 1;
    }
    const qrt9::InstrumentBitmaps bitmaps;
    const int sheet_width = 1500, margin = 12, label_height = 16;

    struct Cell {
        kit::BitmapId id;
        int x, y, shown_w, shown_h;
        bool twice;
    };
    // The layout is worked out before any drawing because the sheet's height must be known to
    // create its surface.
    std::vector<Cell> cells;
    int x = margin, y = margin, row_height = 0;
    for (kit::BitmapId id = 0; id < bitmaps.count(); ++id) {
        const kit::BitmapData& b = *bitmaps.get(id);
        int shown_w = b.width, shown_h = b.height;
        // Only the height is cut, and very narrow strips are widened: 4x600 is shown as 12x150,
        // 20x600 as 20x150.
        if (shown_h > 150) {
            shown_h = 150;
            shown_w = std::max<int>(b.width, 12);
        }
        // Judged by the true size, so a bitmap shown at 2x is never one that was shrunk.
        const bool twice = std::max(b.width, b.height) <= 80;
        // Room for the plain, doubled and white-backed pictures with 8 pixels between them, and at
        // least 110 for the label. A 40x30 bitmap takes 40 + 88 + 8 + 40 = 176, and 16 + 60 + 4 =
        // 80 in height.
        const int w = std::max(shown_w + (twice ? 2 * shown_w + 8 : 0) + 8 + shown_w, 110);
        const int h = label_height + (twice ? 2 * shown_h : shown_h) + 4;
        // A cell that would cross the right margin opens a new row below the tallest cell of the
        // current one.
        if (x + w > sheet_width - margin) {
            x = margin;
            y += row_height + margin;
            row_height = 0;
        }
        cells.push_back({id, x, y, shown_w, shown_h, twice});
        x += w + 2 * margin;
        row_height = std::max(row_height, h);
    }
    // The loop adds a row's height only when it wraps, so the last row is added here.
    const int sheet_height = y + row_height + margin;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet_width, sheet_height);
    cairo_t* cr = cairo_create(sheet);
    if (const kit::BitmapData* tile = bitmaps.get(kScreenBackground)) {
        cairo_surface_t* image = to_surface(*tile);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_pattern_destroy(pattern);
        cairo_surface_destroy(image);
    }
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 11);
    for (const Cell& c : cells) {
        const kit::BitmapData& b = *bitmaps.get(c.id);
        char label[64];
        std::snprintf(label, sizeof label, "%d  %dx%d%s", c.id, b.width, b.height,
                      b.format == kit::BitmapFormat::RGB565 ? " 565" : "");
        cairo_set_source_rgb(cr, 1.0, 0.85, 0.3);
        cairo_move_to(cr, c.x, c.y + 11);
        cairo_show_text(cr, label);

        cairo_surface_t* image = to_surface(b);
        const int top = c.y + label_height;
        int sx = c.x;
        // The pictures advance by the same widths and gaps that the layout reserved; changing one
        // side alone would make cells overlap.
        draw(cr, image, b, sx, top, c.shown_w, c.shown_h);
        sx += c.shown_w + 8;
        if (c.twice) {
            draw(cr, image, b, sx, top, 2 * c.shown_w, 2 * c.shown_h);
            sx += 2 * c.shown_w + 8;
        }
        // The white patch has exactly the picture's size, so it shows only through transparent
        // pixels.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, sx, top, c.shown_w, c.shown_h);
        cairo_fill(cr);
        draw(cr, image, b, sx, top, c.shown_w, c.shown_h);
        cairo_surface_destroy(image);
    }
    cairo_destroy(cr);
    // The result is kept so that the surface is released whether or not the write succeeded.
    const bool written = cairo_surface_write_to_png(sheet, argv[1]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    if (!written) {
        std::fprintf(stderr, "bitmap-sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
