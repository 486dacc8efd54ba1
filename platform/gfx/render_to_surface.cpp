/*
 * Redirects a device's drawing to a surface between BeginScene and EndScene, saving the old target
 * and viewport first and putting them back afterwards, from the destructor if need be, so the
 * device must outlive the object.
 */
#include "platform/gfx/render_to_surface.h"

namespace platform::gfx {

RenderToSurface::RenderToSurface(Device& device, uint32_t width, uint32_t height, Format format)
    : device_(device), width_(width), height_(height), format_(format) {}

RenderToSurface::~RenderToSurface() {
  if (in_scene_) EndScene(0);
}

Result RenderToSurface::BeginScene(const SurfacePtr& surface, const Viewport* viewport) {
  if (in_scene_ || !surface) return kErrInvalidCall;
  SurfaceDesc desc;
  Result r = surface->GetDesc(&desc);
  if (Failed(r)) return r;
  if (!(desc.usage & kUsageRenderTarget)) return kErrInvalidCall;
  r = device_.GetRenderTarget(&previous_target_);
  if (Failed(r)) return r;
  device_.GetViewport(&previous_viewport_);
  r = device_.SetRenderTarget(surface);
  if (Failed(r)) {
    previous_target_.reset();
    return r;
  }
  if (viewport) {
    r = device_.SetViewport(*viewport);
    if (Failed(r)) {
      // The target goes back before the viewport, as in EndScene. With in_scene_ still false and
      // the saved reference dropped, BeginScene can be tried again.
      device_.SetRenderTarget(previous_target_);
      device_.SetViewport(previous_viewport_);
      previous_target_.reset();
      return r;
    }
  }
  in_scene_ = true;
  return kOk;
}

Result RenderToSurface::EndScene(uint32_t) {
  if (!in_scene_) return kErrInvalidCall;
  // Cleared before restoring, so the scene is over even if the device refuses the old target, and
  // a second EndScene gets kErrInvalidCall.
  in_scene_ = false;
  Result r = device_.SetRenderTarget(previous_target_);
  if (Succeeded(r)) r = device_.SetViewport(previous_viewport_);
  previous_target_.reset();
  return r;
}

Result CreateRenderToSurface(Device& device, uint32_t width, uint32_t height, Format format, bool depthStencil,
                             Format, std::unique_ptr<RenderToSurface>* out) {
  if (!out) return kErrInvalidCall;
  out->reset();
  if (depthStencil || width == 0 || height == 0) return kErrInvalidCall;
  *out = std::make_unique<RenderToSurface>(device, width, height, format);
  return kOk;
}

}  // namespace platform::gfx
