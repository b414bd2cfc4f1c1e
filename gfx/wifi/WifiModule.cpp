/*
 * Passes each request to the installed module, or to a built-in simulated one while none is
 * installed. The installed module is not owned here and must outlive its use.
 */
#include "WifiModule.h"

#include "SimulatedWifiModule.h"

namespace {

SimulatedWifiModule simulated_module;
WifiModule* installed_module = nullptr;

}  // namespace

bool wifi_send_request(const char* request, ReplyHandler handler, std::uintptr_t context)
{
    WifiModule& module = installed_module != nullptr ? *installed_module : simulated_module;
    return module.send_request(request, handler, context);
}

WifiModule* install_wifi_module(WifiModule* module)
{
    // Never null, so a caller can pass the result back later to restore the earlier module.
    WifiModule* previous = installed_module != nullptr ? installed_module : &simulated_module;
    installed_module = module;
    return previous;
}
