/*
 * Holds the installed services pointer; while it is null, g_defaults answers.
 */
#include "ui/ui_services.h"

namespace ui {

namespace {
UIServices g_defaults;
UIServices* g_services = nullptr;
}  // namespace

UIServices& GetUIServices() { return g_services ? *g_services : g_defaults; }

void SetUIServices(UIServices* services) { g_services = services; }

}  // namespace ui
