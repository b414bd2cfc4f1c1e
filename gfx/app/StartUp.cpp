#include "app/StartUp.h"

#include "app/FrontendHeap.h"
#include "kit/BitmapDatabase.h"
#include "kit/Simulator.h"
#include "kit/TypedTextDatabase.h"
#include "resources/bitmaps/InstrumentBitmaps.h"
#include "resources/fonts/ApplicationFontProvider.h"
#include "texts/Texts.h"

namespace {
constexpr float vsync_interval_ms = 16.6667f;
} // namespace

void install_font_provider() { qrt9::register_fonts(); }

void register_resources()
{
    static const qrt9::InstrumentBitmaps bitmaps;
    kit::BitmapDatabase::install(&bitmaps);
    kit::TypedTextDatabase::install(&texts::typed_text_database());
    install_font_provider();
}

int run_screen_emulator(kit::Simulator& simulator)
{
    register_resources();
    FrontendHeap& heap = FrontendHeap::getInstance();
    simulator.hal().setVSyncInterval(vsync_interval_ms);
    simulator.hal().resetAccumulatedFrameTime();
    return simulator.run(heap.app);
}
