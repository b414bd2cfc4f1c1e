// Frame and tick costs of the limits screen and the Wi-Fi panel, each in its
// busiest state, on the headless display:
//  - one frame-buffer fill of 1024x600 (the yardstick),
//  - a full redraw of the limits screen with every cell filled,
//  - a full redraw of the Wi-Fi panel showing the module's status, and one
//    with the network chooser open over it on the canned list of eight
//    networks, one of them selected,
//  - one application tick while the limits screen is shown.
// The counter "allocs" is the number of heap allocations per iteration; the
// tick run stops with an error when a tick allocates.
#include <benchmark/benchmark.h>

#include <cstring>

#include "AllocsCounter.h"
#include "AppRun.h"
#include "FillYardstick.h"
#include "wifi/ReplyQueue.h"
#include "kit/mvp/Presenter.h"
#include "kit/mvp/View.h"
#include "kit/widgets/Box.h"
#include "model/DeviceRecords.h"
#include "model/ModelListener.h"
#include "texts/Texts.h"
#include "widgets/CustomKeyboard.h"
#include "widgets/wifi_config.h"
#include "wifi/SimulatedWifiModule.h"
#include "wifi/WifiScanReply.h"

namespace {

// A screen that shows the Wi-Fi panel as the settings screen does.
class PanelPresenter;
class PanelView : public kit::View<PanelPresenter> {
public:
    PanelView()
    {
        background.setPosition(0, 0, 1024, 600);
        background.setColor(kit::colors::BLACK);
        add(background);
        add(panel);
        add(keyboard);
    }
    void setupScreen() override
    {
        panel.set_keyboard(&keyboard);
        panel.initialize();
        panel.show();
    }
    kit::Box background;
    wifi_config panel;
    CustomKeyboard keyboard;
};
class PanelPresenter : public kit::Presenter, public ModelListener {
public:
    explicit PanelPresenter(PanelView&) {}
};

struct App : AppRun {
    App() { hal.runFrames(2); }
};

using bench::count_allocations;

void BM_FillFrameBuffer(benchmark::State& st) { bench::fill_frame_buffer(st); }
BENCHMARK(BM_FillFrameBuffer)->Unit(benchmark::kMicrosecond);

void show_limits(App& a)
{
    for (std::size_t i = 0; i < settings.code_limits.size(); ++i) settings.code_limits[i] = uint8_t(i % 2 ? 118 : -12);
    for (std::size_t i = 0; i < settings.env_limits.size(); ++i)
        settings.env_limits[i] = int16_t(-2000 + 1000 * int(i));
    a.heap->app.goto_limits_screen();
    a.hal.runFrames(2);
}

void BM_LimitsFullRedraw(benchmark::State& st)
{
    App a;
    show_limits(a);
    const long before = alloc_counter::allocations();
    for (auto _ : st) {
        a.heap->app.invalidate();
        a.hal.runFrame();
    }
    count_allocations(st, before);
}
BENCHMARK(BM_LimitsFullRedraw)->Unit(benchmark::kMicrosecond);

// The panel with the module's status, and over it (chooser == true) the
// network chooser open on the canned list with one row selected.
void wifi_panel_redraw(benchmark::State& st, bool chooser)
{
    App a;
    a.heap->app.request_screen<PanelView, PanelPresenter>();
    a.hal.runFrames(2);
    std::strcpy(wifi_module_status.ssid, "GL-MT300N-V2-284");
    std::strcpy(wifi_module_status.sta_ip, "192.168.8.164");
    std::strcpy(wifi_module_status.status, "got ip");
    std::strcpy(wifi_module_status.fw_version, "1.0");
    std::strcpy(wifi_module_status.id, "ZX_QRT_AB1413C8");
    std::strcpy(wifi_module_status.mac, "98F4AB1413C8");
    auto& view = static_cast<PanelView&>(*a.heap->app.getCurrentScreen());
    view.panel.refresh_status();
    if (chooser) {
        a.hal.tap(97 + 102 + 320, 39 + 128 + 30);  // the network button: chooser and scan
        handle_scan_reply(kCannedScanReply, int32_t(std::strlen(kCannedScanReply)), view.panel.reply_handle());
        a.hal.tap(181 + 14 + 300, 43 + 94 + 60 + 30);  // the second row
    }
    pending_replies().clear();  // the scan request's own reply would replace the list mid-run
    a.hal.runFrames(2);
    const long before = alloc_counter::allocations();
    for (auto _ : st) {
        a.heap->app.invalidate();
        a.hal.runFrame();
    }
    count_allocations(st, before);
    st.counters["rows"] = double(view.panel.networks().size());
}

void BM_WifiPanelFullRedraw(benchmark::State& st) { wifi_panel_redraw(st, false); }
void BM_WifiPanelWithChooserFullRedraw(benchmark::State& st) { wifi_panel_redraw(st, true); }
BENCHMARK(BM_WifiPanelFullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WifiPanelWithChooserFullRedraw)->Unit(benchmark::kMicrosecond);

void BM_LimitsScreenTick(benchmark::State& st)
{
    App a;
    show_limits(a);
    const long before = alloc_counter::allocations();
    for (auto _ : st) a.heap->app.handleTickEvent();
    const long allocations = alloc_counter::allocations() - before;
    count_allocations(st, before);
    if (allocations != 0) st.SkipWithError("the application tick allocated memory");
}
BENCHMARK(BM_LimitsScreenTick);

}  // namespace
