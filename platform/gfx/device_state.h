#pragma once
// The state every device keeps the same way: render, stage and sampler
// states with the original device's defaults, transforms, viewport, vertex
// layout, bound textures, streams and render target. Both implementations
// hold one; the getters of Device answer from it.

#include <cstdint>

#include "platform/gfx/device.h"

namespace platform::gfx {

struct DeviceState {
  DeviceState();
  // Back to the defaults a new or reset device starts with; the viewport
  // covers the given size.
  void SetDefaults(uint32_t width, uint32_t height);

  uint32_t render[kRenderStateCount];
  uint32_t stage[kMaxTextureStages][kTextureStageStateCount];
  uint32_t sampler[kMaxTextureStages][kSamplerStateCount];
  Matrix world, view, projection;
  Matrix textureTransform[8];
  Viewport viewport;
  uint32_t fvf = 0;
  BaseTexturePtr texture[kMaxTextureStages];
  VertexBufferPtr stream;
  uint32_t streamOffset = 0;
  uint32_t streamStride = 0;
  IndexBufferPtr indices;
  SurfacePtr renderTarget;  // null: the back buffer

  uint32_t Render(RenderState s) const { return render[static_cast<uint32_t>(s)]; }
  uint32_t Stage(uint32_t n, TextureStageState s) const { return stage[n][static_cast<uint32_t>(s)]; }
  uint32_t Sampler(uint32_t n, SamplerState s) const { return sampler[n][static_cast<uint32_t>(s)]; }
  // Matrix slot of a transform state, null for unknown states.
  Matrix* TransformSlot(TransformState s);
};

// Argument checks shared by the implementations.
inline bool ValidRenderState(RenderState s) { return static_cast<uint32_t>(s) < kRenderStateCount; }
inline bool ValidStageState(uint32_t stage, TextureStageState s) {
  return stage < kMaxTextureStages && static_cast<uint32_t>(s) < kTextureStageStateCount;
}
inline bool ValidSamplerState(uint32_t sampler, SamplerState s) {
  return sampler < kMaxTextureStages && static_cast<uint32_t>(s) < kSamplerStateCount;
}

}  // namespace platform::gfx
