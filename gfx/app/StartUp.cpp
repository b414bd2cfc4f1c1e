#include "app/StartUp.h"

#include "app/FrontendHeap.h"
#include "kit/BitmapDatabase.h"
#include "kit/FontProvider.h"
#include "kit/Simulator.h"
#include "kit/TypedTextDatabase.h"
#include "resources/bitmaps/InstrumentBitmaps.h"
#include "texts/Texts.h"

namespace {
constexpr float vsync_interval_ms = 16.6667f;
} // namespace

void install_font_provider()
{
    // The generated fonts are not linked in yet: without a provider every
    // text area lays out and draws nothing. Their provider is installed here.
    kit::FontProvider::install(nullptr);
}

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
