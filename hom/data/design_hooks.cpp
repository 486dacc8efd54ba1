/*
 * Keeps one unowned pointer to the installed hooks and answers from a default-constructed object
 * while it is null.
 */
#include "hom/data/design_hooks.h"

namespace hom {

namespace {
DesignTableHooks gAbsent;
DesignTableHooks* gInstalled = nullptr;
}  // namespace

DesignTableHooks& DesignTableHooks::Get() { return gInstalled ? *gInstalled : gAbsent; }

void DesignTableHooks::Install(DesignTableHooks* hooks) { gInstalled = hooks; }

}  // namespace hom
