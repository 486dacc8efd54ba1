#pragma once
// The device the renderer's Direct3D-shaped resources (surfaces, dynamic
// images, vertex and index buffers, render-target caches, video textures,
// glyph atlases) are made on, with the little of the renderer they read. The
// renderer owns it and keeps it current while it lives; the resources read
// it here instead of reaching into the renderer that made them.

#include <memory>
#include <string>

#include "platform/gfx/device.h"

class Graphics;

namespace gfx {

struct Dx9DeviceContext {
  // The renderer that keeps the context, through its abstract interface.
  Graphics* renderer = nullptr;
  // The device, or null while there is none (before the display opens, or
  // released while it is lost).
  std::unique_ptr<platform::gfx::Device> device;
  // What the device was created or last reset with (the back buffer).
  platform::gfx::PresentParameters presentParams;
  // The device processes vertices in software: buffers are made for that.
  bool softwareVertexProcessing = false;
};

// The current renderer's context, or null while no renderer exists.
Dx9DeviceContext* CurrentDx9Context();
// Its device, or null.
platform::gfx::Device* CurrentDevice();
// The renderer makes its context current and clears it when it goes.
void SetCurrentDx9Context(Dx9DeviceContext* context);

}  // namespace gfx

// The text of a device result: "no error" when it has none.
std::string DxErrorText(platform::gfx::Result result);
