/*
 * Keeps the one pointer through which resources find the current context and its device; it does
 * not own the context, so it must be cleared before that goes.
 */
#include "gfx/dx9_device_context.h"

namespace gfx {

namespace {
Dx9DeviceContext* gCurrent = nullptr;
}  // namespace

Dx9DeviceContext* CurrentDx9Context() { return gCurrent; }

platform::gfx::Device* CurrentDevice() { return gCurrent ? gCurrent->device.get() : nullptr; }

void SetCurrentDx9Context(Dx9DeviceContext* context) { gCurrent = context; }

}  // namespace gfx

std::string DxErrorText(platform::gfx::Result result) {
  if (result == platform::gfx::kOk) return "no error";
  return platform::gfx::ErrorText(result);
}
