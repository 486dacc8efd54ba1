#pragma once
// Drawing into a texture: in place of the original image library's
// render-to-surface object. BeginScene makes a render-target texture's
// level-0 surface the device's render target (and viewport), EndScene puts
// the previous target and viewport back. It works inside the device's own
// BeginScene/EndScene pair and does not call them.

#include <cstdint>
#include <memory>

#include "platform/gfx/device.h"

namespace platform::gfx {

class RenderToSurface {
 public:
  RenderToSurface(Device& device, uint32_t width, uint32_t height, Format format);
  RenderToSurface(const RenderToSurface&) = delete;
  RenderToSurface& operator=(const RenderToSurface&) = delete;
  ~RenderToSurface();

  // Targets the surface. viewport null: the whole surface. kErrInvalidCall
  // when a scene is already begun or the surface is not a render target.
  Result BeginScene(const SurfacePtr& surface, const Viewport* viewport);
  // Restores the previous render target and viewport. mipFilter is
  // accepted for the callers' sake; render targets have one level.
  Result EndScene(uint32_t mipFilter);
  bool InScene() const { return in_scene_; }

  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  Format GetFormat() const { return format_; }

 private:
  Device& device_;
  uint32_t width_;
  uint32_t height_;
  Format format_;
  bool in_scene_ = false;
  SurfacePtr previous_target_;
  Viewport previous_viewport_;
};

// Makes the object; depthStencil must be false (no depth buffers here).
Result CreateRenderToSurface(Device& device, uint32_t width, uint32_t height, Format format, bool depthStencil,
                             Format depthFormat, std::unique_ptr<RenderToSurface>* out);

}  // namespace platform::gfx
