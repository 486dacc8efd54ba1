/*
 * Holds the process-wide hook table; Get answers with gAbsent while none is installed.
 */
#include "hom/core/hom_core_hooks.h"

namespace hom {

namespace {
HOMCoreHooks gAbsent;
HOMCoreHooks* gInstalled = nullptr;
}  // namespace

HOMCoreHooks& HOMCoreHooks::Get() { return gInstalled ? *gInstalled : gAbsent; }

void HOMCoreHooks::Install(HOMCoreHooks* hooks) { gInstalled = hooks; }

}  // namespace hom
