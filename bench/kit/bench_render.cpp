// Frame costs of a scene like a real screen: a tiled 24x22 RGB565 background
// over 1024x600, 40 text areas, 20 ARGB8888 images and a few boxes with alpha.
// Figures: a full redraw against filling the frame buffer once, a frame with
// nothing invalidated, a frame that redraws one 227x50 box. The counter
// "allocs" counts heap allocations per frame (the frame loop makes none).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocsCounter.h"
#include "kit/Application.h"
#include "kit/BitmapDatabase.h"
#include "kit/FontProvider.h"
#include "kit/Screen.h"
#include "kit/TypedTextDatabase.h"
#include "kit/hal/HALHeadless.h"
#include "kit/widgets/Box.h"
#include "kit/widgets/Image.h"
#include "kit/widgets/TextArea.h"
#include "kit/widgets/TiledImage.h"

namespace {

// A font of 37 glyphs (a-z, 0-9, space), 10x14 at 4 bits per pixel with
// byte-aligned rows, line height 20, baseline 16; the alpha varies over the glyph.
struct BenchFont {
    std::vector<kit::GlyphNode> glyphs;
    std::vector<uint8_t> pixels;
    kit::FontData data{};
    BenchFont() {
        // Listed in ascending code order (space, then digits, then letters), so the glyph table
        // built from it is sorted by unicode; keep that order when adding characters.
        std::vector<char16_t> chars = {u' '};
        for (char16_t c = u'0'; c <= u'9'; ++c) chars.push_back(c);
        for (char16_t c = u'a'; c <= u'z'; ++c) chars.push_back(c);
        for (char16_t c : chars) {
            kit::GlyphNode g{};
            g.unicode = c;
            // Taken before this glyph's bytes are appended. The space adds none, so it and '0'
            // both get offset 0, '1' gets 70, '2' gets 140.
            g.dataOffset = uint32_t(pixels.size());
            g.advance = 11;
            if (c != u' ') {
                g.width = 10;
                g.height = 14;
                g.top = 14;
                // Ten pixels at 4 bits make 5 bytes a row, times 14 rows: 70 bytes a glyph.
                for (int i = 0; i < 5 * 14; ++i) pixels.push_back(uint8_t((i * 37 + c) & 0xFF));
            }
            glyphs.push_back(g);
        }
        // The pointers are taken only once both vectors are full, since a later push_back could
        // move their storage. A copy of this struct would still point into the original's vectors.
        data.glyphs = glyphs.data();
        data.glyphCount = uint16_t(glyphs.size());
        data.pixels = pixels.data();
        data.lineHeight = 20;
        data.baseline = 16;
        data.bitsPerPixel = 4;
        data.byteAlignedRows = true;
        data.fallbackChar = u' ';
    }
};

// One object answers for texts, fonts and bitmaps, and owns the pixels its bitmap records point
// to, so it has to outlive whatever draws with them.
struct Resources : kit::TypedTextDatabase, kit::FontProvider, kit::BitmapDatabase {
    BenchFont benchFont;
    std::vector<uint16_t> tile;
    std::vector<uint32_t> icon;
    kit::BitmapData tileBitmap{}, iconBitmap{};
    Resources() : tile(24 * 22), icon(64 * 64) {
        // Each step adds 1 to red, 2 to green and 1 to blue in RGB565; the largest value, 0x528A,
        // carries into no neighbouring field. As 24 is not a multiple of 7, the pattern shifts
        // from row to row.
        for (size_t i = 0; i < tile.size(); ++i) tile[i] = uint16_t(0x2104 + (i % 7) * 0x0841);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // An opaque disc with a soft edge and transparent corners.
                const int dx = x - 32, dy = y - 32, d2 = dx * dx + dy * dy;
                // Squared distances avoid a root: below 676 is opaque, below 961 half transparent;
                // the corner at 0,0 has 2048 and gets alpha 0.
                const uint32_t a = d2 < 26 * 26 ? 255u : d2 < 31 * 31 ? 128u : 0u;
                icon[size_t(y) * 64 + x] = (a << 24) | 0x3399CC;
            }
        tileBitmap = {tile.data(), nullptr, 24, 22, 0, 0, 24, 22, kit::BitmapFormat::RGB565};
        // The 36 x 36 square at 14,14 lies wholly in the opaque disc: its farthest corner is 18
        // pixels off centre both ways, 648 against the limit of 676.
        iconBitmap = {icon.data(), nullptr, 64, 64, 14, 14, 36, 36, kit::BitmapFormat::ARGB8888};
        kit::TypedTextDatabase::install(this);
        kit::FontProvider::install(this);
        kit::BitmapDatabase::install(this);
    }
    uint16_t count() const override { return 2; }
    const char16_t* text(kit::TypedTextId id) const override {
        // Only characters the bench font has, apart from the line break. The longest line, 18
        // characters at 11 pixels, takes 198 of the area's 227, and two lines of 20 fit its height
        // of 44.
        return id == 0 ? u"pressure 1234 bar" : u"temperature 22 5 c\nhumidity 45";
    }
    kit::FontId font(kit::TypedTextId) const override { return 0; }
    kit::Alignment alignment(kit::TypedTextId id) const override {
        return id == 0 ? kit::Alignment::Left : kit::Alignment::Center;
    }
    const kit::FontData* getFont(kit::FontId) const override { return &benchFont.data; }
    const kit::BitmapData* get(kit::BitmapId id) const override {
        return id == 0 ? &tileBitmap : id == 1 ? &iconBitmap : nullptr;
    }
};

struct App : kit::Application {
    void show(kit::Screen& s) { setCurrentScreen(&s); }
};

struct Scene : kit::Screen {
    kit::TiledImage background;
    kit::TextArea texts[40];
    kit::Image images[20];
    kit::Box boxes[4];
    kit::Box row;  // the 227 x 50 box of the partial frame
    Scene() {
        background.setBitmap(0);
        background.setPosition(0, 0, 1024, 600);
        add(background);
        for (int i = 0; i < 20; ++i) {
            images[i].setBitmap(1);
            // Two rows of ten: x runs from 20 to 920, y is 40 or 300.
            images[i].setXY(int16_t(20 + (i % 10) * 100), int16_t(40 + (i / 10) * 260));
            add(images[i]);
        }
        for (int i = 0; i < 40; ++i) {
            texts[i].setTypedText(kit::TypedText(kit::TypedTextId(i % 2)));
            texts[i].setColor(kit::Color::hex(0xFFFFFF));
            // Four columns by ten rows; the last row starts at 534 and ends at 578, inside the 600
            // lines.
            texts[i].setPosition(int16_t(10 + (i % 4) * 250), int16_t(120 + (i / 4) * 46), 227, 44);
            add(texts[i]);
        }
        const kit::Rect boxRects[] = {{0, 0, 1024, 40}, {944, 0, 80, 600}, {300, 200, 400, 200}, {0, 560, 1024, 40}};
        const uint8_t alphas[] = {255, 204, 128, 56};
        for (int i = 0; i < 4; ++i) {
            boxes[i].setPosition(boxRects[i].x, boxRects[i].y, boxRects[i].width, boxRects[i].height);
            // Greys from 0x202020 to 0x808080, with no carry between channels.
            boxes[i].setColor(kit::Color::hex(0x202020 * uint32_t(i + 1)));
            boxes[i].setAlpha(alphas[i]);
            add(boxes[i]);
        }
        // Placed over the tiles, some icons and texts and the third box, so its area has several
        // layers beneath.
        row.setPosition(400, 300, 227, 50);
        row.setColor(kit::Color::hex(0x0099CC));
        add(row);
    }
};

// Members are built in the order declared: res installs the databases before scene sets its
// bitmaps and texts, and is destroyed last.
struct Fixture {
    Resources res;
    kit::HALHeadless hal{1024, 600};
    App app;
    Scene scene;
    Fixture() {
        hal.setApplication(app);
        app.show(scene);
        hal.runFrames(2);
    }
};

void BM_FillFrameBuffer(benchmark::State& state) {
    kit::FrameBuffer fb(1024, 600);
    uint16_t c = 0;
    for (auto _ : state) {
        fb.fill(fb.bounds(), c++);
        benchmark::DoNotOptimize(fb.pixels());
    }
}
BENCHMARK(BM_FillFrameBuffer)->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& state) {
    Fixture f;
    // Read after the fixture is built, so that its setup allocations stay out of the count.
    const long before = alloc_counter::allocations();
    for (auto _ : state) {
        // Needed in each round, as a frame draws only what was invalidated.
        f.app.invalidate();
        f.hal.runFrame();
    }
    bench::count_allocations(state, before);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

void BM_FrameWithNothingInvalidated(benchmark::State& state) {
    Fixture f;
    const long before = alloc_counter::allocations();
    for (auto _ : state) f.hal.runFrame();
    bench::count_allocations(state, before);
}
BENCHMARK(BM_FrameWithNothingInvalidated)->Unit(benchmark::kMicrosecond);

void BM_FrameWithOneBox227x50(benchmark::State& state) {
    Fixture f;
    const long before = alloc_counter::allocations();
    for (auto _ : state) {
        // Marks 11,350 of the 614,400 pixels, under 2 percent of the display.
        f.scene.row.invalidate();
        f.hal.runFrame();
    }
    bench::count_allocations(state, before);
}
BENCHMARK(BM_FrameWithOneBox227x50)->Unit(benchmark::kMicrosecond);

}  // namespace
