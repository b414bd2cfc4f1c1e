/*
 * Runs the application on global device records and a global reply queue, which construction
 * resets, so two runs alive at once would disturb each other. Widgets are looked up by walking the
 * current screen's tree, and a tap first checks visibility, then computes its point.
 */
#include "AppRun.h"

#include <cstring>

#include "wifi/ReplyQueue.h"
#include "app/StartUp.h"
#include "kit/Container.h"
#include "kit/InvalidatedRegion.h"
#include "texts/Texts.h"

namespace bench {

namespace {

// Searches depth first, a parent before its children, so among widgets of the same name the first
// one met wins.
const kit::Drawable* find_in(const kit::Drawable& d, const char* name)
{
    if (std::strcmp(d.getName(), name) == 0) return &d;
    if (const auto* c = dynamic_cast<const kit::Container*>(&d)) {
        for (const kit::Drawable* child = c->getFirstChild(); child; child = child->getNextSibling()) {
            if (const kit::Drawable* found = find_in(*child, name)) return found;
        }
    }
    return nullptr;
}

} // namespace

AppRun::AppRun(const DeviceSettings& start_settings)
{
    state = DeviceState{};
    settings = start_settings;
    pending_replies().clear();
    register_resources();
    texts::set_language(0);
    heap = std::make_unique<FrontendHeap>();
    hal.setApplication(heap->app);
}

AppRun::~AppRun()
{
    // Clearing the queue after the application is gone also drops replies queued during its
    // destruction, so none reach the next run.
    heap.reset();
    pending_replies().clear();
}

const kit::Drawable* AppRun::find(const char* name) const
{
    const kit::Screen* screen = heap->app.getCurrentScreen();
    return screen ? find_in(screen->getRootContainer(), name) : nullptr;
}

bool AppRun::shown(const char* name) const
{
    const kit::Drawable* d = find(name);
    if (!d) return false;
    for (; d; d = d->getParent()) {
        if (!d->isVisible()) return false;
    }
    return true;
}

bool AppRun::tap(const char* name)
{
    if (!shown(name)) return false;
    const kit::Rect r = find(name)->getAbsoluteRect();
    hal.tap(int16_t(r.x + r.width / 2), int16_t(r.y + r.height / 2));
    hal.runFrames(1);
    return true;
}

void AppRun::full_redraw()
{
    kit::InvalidatedRegion drawn;
    heap->app.invalidate();
    heap->app.render(hal.frameBuffer(), drawn);
}

} // namespace bench
