/*
 * Keeps one pointer to the registered application, without owning it.
 */
#include "ui/navigation.h"

namespace {
Navigation* g_navigation = nullptr;
}  // namespace

Navigation* navigation() { return g_navigation; }

void set_navigation(Navigation* n) { g_navigation = n; }

int32_t application_milliseconds() { return g_navigation ? g_navigation->milliseconds() : 0; }
