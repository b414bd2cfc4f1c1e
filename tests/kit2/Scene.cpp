/*
 * Builds the test display and its bitmaps. The constructor joins HAL, application and screen,
 * after which a redraw invalidates everything and runs one frame. The bitmaps are single-colour
 * pixel blocks in a function-local static, made on first use and kept until the program ends, so
 * the pointers in the installed database stay valid from test to test.
 */
#include "Scene.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace kit2test {

Scene::Scene(int16_t width, int16_t height) : hal(width, height) {
    hal.setApplication(app);
    screen.getRootContainer().setPosition(0, 0, width, height);
    app.setCurrentScreen(&screen);
}

// The screen member is destroyed before the application, which must not be left pointing at it.
Scene::~Scene() { app.setCurrentScreen(nullptr); }

void Scene::redraw() {
    app.invalidate();
    hal.runFrame();
}

void Scene::save(const std::string& name) const {
    const char* dir = std::getenv("QRT9_TEST_ARTIFACTS");
    const std::filesystem::path folder = dir ? dir : "test-artifacts";
    std::error_code ec;
    // The error_code form reports a failure without throwing, so saving a picture cannot abort a
    // test this way.
    std::filesystem::create_directories(folder, ec);
    std::string error;
    hal.saveScreenshot((folder / (name + ".png")).string(), error, 8);
}

namespace {
struct Store {
    std::vector<uint16_t> pixels[BITMAP_COUNT];
    kit::BitmapData data[BITMAP_COUNT];
    const kit::BitmapData* table[BITMAP_COUNT];

    void make(TestBitmap id, int w, int h, kit::Color c) {
        pixels[id].assign(size_t(w) * h, c.to565());
        data[id] =
            kit::BitmapData{pixels[id].data(),        nullptr, uint16_t(w), uint16_t(h), 0, 0, uint16_t(w), uint16_t(h),
                            kit::BitmapFormat::RGB565};
        table[id] = &data[id];
    }
    Store() {
        make(TRACK, 161, 4, BLUE);
        make(TRACK_FILLED, 161, 4, RED);
        make(KNOB, 1, 1, WHITE);
        make(VTRACK, 4, 61, BLUE);
        make(VTRACK_FILLED, 4, 61, RED);
        // The loop relies on the four radio ids being consecutive.
        for (kit::BitmapId id = RADIO_NORMAL; id <= RADIO_SELECTED_PRESSED; ++id) {
            make(TestBitmap(id), 6, 6, radioColor(id));
        }
    }
};
Store& store() {
    static Store s;
    return s;
}
kit::ArrayBitmapDatabase& database() {
    static kit::ArrayBitmapDatabase db(store().table, BITMAP_COUNT);
    return db;
}
}  // namespace

kit::Color radioColor(kit::BitmapId id) {
    switch (id) {
    case RADIO_NORMAL: return kit::Color{128, 128, 128};
    case RADIO_PRESSED: return kit::Color{255, 255, 0};
    case RADIO_SELECTED: return kit::Color{0, 255, 0};
    case RADIO_SELECTED_PRESSED: return kit::Color{0, 255, 255};
    default: return kit::Color{};
    }
}

TestBitmaps::TestBitmaps() { kit::BitmapDatabase::install(&database()); }
// Installs null, not the previous database, so two of these objects should not overlap.
TestBitmaps::~TestBitmaps() { kit::BitmapDatabase::install(nullptr); }

}  // namespace kit2test
