/*
 * Keeps the installed font service as an unowned pointer, with a fontless stand-by for null.
 */
#include "app/console_fonts.h"

namespace shell {

namespace {

FontService* g_installed = nullptr;

}  // namespace

FontService& GetFontService() {
  static FontService none;
  return g_installed ? *g_installed : none;
}

void SetFontService(FontService* service) { g_installed = service; }

}  // namespace shell
