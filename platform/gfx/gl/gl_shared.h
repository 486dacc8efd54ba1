#pragma once
// What the OpenGL system, its devices and their resources share: the
// context, the state cache and the counts. Resources hold it by a shared
// handle so they can free their GL objects whenever they go.

#include <cstdint>
#include <memory>

#include "platform/gfx/fault_injector.h"
#include "platform/gfx/gl/gl_context.h"
#include "platform/gfx/gl/gl_state_cache.h"

namespace platform::gfx::gl {

struct GlShared {
  std::shared_ptr<GlContext> context;
  StateCache cache;
  uint32_t defaultPoolAlive = 0;
  // The fault switches of the device that made the resources (null when
  // no device lives).
  FaultInjector* faults = nullptr;

  const GlLimits& Limits() const { return context->Limits(); }
  Result TakeFault(FaultPoint point) { return faults ? faults->Take(point) : kOk; }
};
using SharedPtr = std::shared_ptr<GlShared>;

}  // namespace platform::gfx::gl
