/*
 * Fills a DeviceState with its starting values and finds the matrix that belongs to a transform
 * state. Construction and reset share one routine, which zeroes each state array before writing
 * the chosen defaults, so a state not named there reads 0 and nothing from earlier use survives.
 * It also lets go of the bound textures, buffers and render target.
 */
#include "platform/gfx/device_state.h"

#include <bit>

namespace platform::gfx {

// The state arrays have no initialisers of their own, so this call is what makes them readable;
// the viewport starts out 0 by 0.
DeviceState::DeviceState() { SetDefaults(0, 0); }

void DeviceState::SetDefaults(uint32_t width, uint32_t height) {
  for (uint32_t& v : render) v = 0;
  // The enum value is the array index and is not range-checked here. Floats share the array as raw
  // bits, which is why the point size goes through bit_cast.
  auto set = [this](RenderState s, uint32_t v) { render[static_cast<uint32_t>(s)] = v; };
  set(RenderState::kFillMode, kFillSolid);
  set(RenderState::kShadeMode, 2);
  set(RenderState::kZWriteEnable, 1);
  set(RenderState::kLastPixel, 1);
  set(RenderState::kSrcBlend, kBlendOne);
  set(RenderState::kDestBlend, kBlendZero);
  set(RenderState::kCullMode, kCullCounterClockwise);
  set(RenderState::kZFunc, kCmpLessEqual);
  set(RenderState::kAlphaFunc, kCmpAlways);
  set(RenderState::kStencilFail, kStencilOpKeep);
  set(RenderState::kStencilZFail, kStencilOpKeep);
  set(RenderState::kStencilPass, kStencilOpKeep);
  set(RenderState::kStencilFunc, kCmpAlways);
  set(RenderState::kStencilMask, 0xFFFFFFFFu);
  set(RenderState::kStencilWriteMask, 0xFFFFFFFFu);
  set(RenderState::kTextureFactor, 0xFFFFFFFFu);
  set(RenderState::kClipping, 1);
  set(RenderState::kLighting, 1);
  set(RenderState::kColorVertex, 1);
  set(RenderState::kPointSize, std::bit_cast<uint32_t>(1.0f));
  set(RenderState::kMultisampleAntialias, 1);
  set(RenderState::kColorWriteEnable, 0xF);
  set(RenderState::kBlendOp, kBlendOpAdd);
  set(RenderState::kSrcBlendAlpha, kBlendOne);
  set(RenderState::kDestBlendAlpha, kBlendZero);
  set(RenderState::kBlendOpAlpha, kBlendOpAdd);

  for (uint32_t n = 0; n < kMaxTextureStages; ++n) {
    for (uint32_t& v : stage[n]) v = 0;
    auto st = [this, n](TextureStageState s, uint32_t v) { stage[n][static_cast<uint32_t>(s)] = v; };
    // Only stage 0 starts active: it multiplies its texture with the current colour and takes
    // alpha from the texture, while stages 1 and up are disabled.
    st(TextureStageState::kColorOp, n == 0 ? kTopModulate : kTopDisable);
    st(TextureStageState::kColorArg1, kTaTexture);
    st(TextureStageState::kColorArg2, kTaCurrent);
    st(TextureStageState::kAlphaOp, n == 0 ? kTopSelectArg1 : kTopDisable);
    st(TextureStageState::kAlphaArg1, kTaTexture);
    st(TextureStageState::kAlphaArg2, kTaCurrent);
    // Stage 2, for example, starts with coordinate set 2.
    st(TextureStageState::kTexCoordIndex, n);
    st(TextureStageState::kColorArg0, kTaCurrent);
    st(TextureStageState::kAlphaArg0, kTaCurrent);
    st(TextureStageState::kResultArg, kTaCurrent);

    for (uint32_t& v : sampler[n]) v = 0;
    auto sm = [this, n](SamplerState s, uint32_t v) { sampler[n][static_cast<uint32_t>(s)] = v; };
    sm(SamplerState::kAddressU, kAddressWrap);
    sm(SamplerState::kAddressV, kAddressWrap);
    sm(SamplerState::kAddressW, kAddressWrap);
    sm(SamplerState::kMagFilter, kFilterPoint);
    sm(SamplerState::kMinFilter, kFilterPoint);
    sm(SamplerState::kMipFilter, kFilterNone);
    sm(SamplerState::kMaxAnisotropy, 1);
    texture[n].reset();
  }
  world = view = projection = Matrix::Identity();
  for (Matrix& m : textureTransform) m = Matrix::Identity();
  viewport = Viewport{0, 0, width, height, 0.0f, 1.0f};
  fvf = 0;
  stream.reset();
  streamOffset = streamStride = 0;
  indices.reset();
  renderTarget.reset();
}

Matrix* DeviceState::TransformSlot(TransformState s) {
  const uint32_t v = static_cast<uint32_t>(s);
  if (s == TransformState::kWorld) return &world;
  if (s == TransformState::kView) return &view;
  if (s == TransformState::kProjection) return &projection;
  // Values 16 to 23 map to the eight texture matrices, so 18 gives textureTransform[2]. The
  // pointer leads into this object, so a write through it changes the state directly.
  if (v >= 16 && v < 24) return &textureTransform[v - 16];
  return nullptr;
}

}  // namespace platform::gfx
