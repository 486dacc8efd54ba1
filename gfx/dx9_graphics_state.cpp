// The renderer's drawing state and draw calls: the default 2D state, the
// render-state kinds and texture-stage states with the memos that cut
// redundant device calls, textures, addressing and filtering, camera
// transform and viewport, clearing, the stencil test and the draw calls.

#include <cstring>

#include "base/log.h"
#include "gfx/alpha_mask.h"
#include "gfx/dx9_buffers.h"
#include "gfx/dx9_graphics.h"
#include "gfx/image.h"
#include "res/resman.h"

namespace pg = platform::gfx;

namespace {

uint32_t MapBlend(int32_t value) {
  switch (value) {
    case 3: return pg::kBlendOne;
    case 4: return pg::kBlendZero;
    case 5: return pg::kBlendSrcColor;
    case 6: return pg::kBlendInvSrcColor;
    case 7: return pg::kBlendSrcAlpha;
    case 8: return pg::kBlendInvSrcAlpha;
    case 9: return pg::kBlendDestColor;
    case 10: return pg::kBlendInvDestColor;
    case 11: return pg::kBlendDestAlpha;
    case 12: return pg::kBlendInvDestAlpha;
    default: return pg::kBlendSrcAlpha;
  }
}

// The same number is an operation, an argument or a filter depending on the
// state it is sent for.
uint32_t MapStageValue(int32_t value) {
  // Different inputs can give the same device number: 4 and 9 both give 3. The result means
  // something only together with the type that SetStageState was given. Inputs outside 0 to 11
  // give 4, as 0 and 2 do.
  switch (value) {
    case 0:
    case 2: return 4;
    case 1: return 7;
    case 3: return 2;
    case 4: return 3;
    case 5: return 1;
    case 6:
    case 11: return 0;
    case 7: return 1;
    case 8:
    case 10: return 2;
    case 9: return 3;
    default: return 4;
  }
}

// Type 3 has no case of its own and becomes a triangle list through the default. PrimitiveCount
// must group the types in the same way, or the device would draw a wrong number of primitives.
pg::PrimitiveType MapPrimitive(int32_t type) {
  switch (type) {
    case 0: return pg::PrimitiveType::kPointList;
    case 1: return pg::PrimitiveType::kLineList;
    case 2: return pg::PrimitiveType::kLineStrip;
    case 4: return pg::PrimitiveType::kTriangleStrip;
    case 5: return pg::PrimitiveType::kTriangleFan;
    default: return pg::PrimitiveType::kTriangleList;
  }
}

// Gives the number of primitives that n vertices, or n indices for an indexed draw, make up. Lists
// drop the remainder, so 7 indices of a triangle list give 2; strips and fans share vertices, so a
// strip of 4 gives 2. Too short a strip gives zero or less, which PrepareDraw sends to the device
// as 0.
int32_t PrimitiveCount(int32_t type, int32_t n) {
  switch (type) {
    case 0: return n;
    case 1: return n / 2;
    case 2: return n - 1;
    case 4:
    case 5: return n - 2;
    default: return n / 3;
  }
}

uint32_t MapComparison(int32_t value) {
  switch (value) {
    case 1: return pg::kCmpAlways;
    case 2: return pg::kCmpLess;
    case 3: return pg::kCmpEqual;
    case 4: return pg::kCmpGreater;
    case 5: return pg::kCmpGreaterEqual;
    default: return pg::kCmpNever;
  }
}

uint32_t MapStencilOp(int32_t value) {
  switch (value) {
    case 1: return pg::kStencilOpZero;
    case 2: return pg::kStencilOpReplace;
    case 3: return pg::kStencilOpIncrSat;
    case 4: return pg::kStencilOpDecrSat;
    default: return pg::kStencilOpKeep;
  }
}

// Kinds 3 to 10 select the matrices of texture stages 0 to 7, whose device numbers are
// consecutive, so kind 5 becomes kTexture0 + 2. Kind 1 and any number outside 0 to 10 end as the
// view matrix.
pg::TransformState MapTransform(int32_t kind) {
  if (kind == 0) return pg::TransformState::kWorld;
  if (kind == 2) return pg::TransformState::kProjection;
  if (kind >= 3 && kind <= 10)
    return static_cast<pg::TransformState>(static_cast<uint32_t>(pg::TransformState::kTexture0) +
                                           static_cast<uint32_t>(kind - 3));
  return pg::TransformState::kView;
}

void LogDrawFailure(pg::Result r) {
  if (pg::Failed(r)) LOG(MSG_ERROR) << "Unable to draw array : DX Error: " << DxErrorText(r);
}

}  // namespace

// Marks the device state as unknown, so that the next request for a state is sent. 12 serves for
// the stage states because it lies just past the numbers MapStageValue lists.
void Dx9Graphics::ResetMemos() {
  for (int32_t& m : renderStateMemo_) m = -1;
  for (auto& stage : stageStateMemo_)
    for (int32_t& m : stage) m = 12;
}

// Writes the default state straight to the device, past the memos. Without a device only the memos
// and the filtering flag change. DX9ImageCache::BeginRender also calls it before it starts drawing
// into a cache.
void Dx9Graphics::ResetRenderStates() {
  pg::Device* d = context_.device.get();
  if (d) {
    for (uint32_t n = 0; n < 4; ++n)
      d->SetRenderState(static_cast<pg::RenderState>(static_cast<uint32_t>(pg::RenderState::kWrap0) + n), 0);
    d->SetRenderState(pg::RenderState::kLighting, 0);
    d->SetRenderState(pg::RenderState::kAlphaBlendEnable, 1);
    d->SetRenderState(pg::RenderState::kSrcBlend, pg::kBlendSrcAlpha);
    d->SetRenderState(pg::RenderState::kDestBlend, pg::kBlendInvSrcAlpha);
    d->SetRenderState(pg::RenderState::kAlphaTestEnable, 1);
    // With the comparison below, a pixel is kept when its alpha is greater than 2 out of 255: 2 is
    // dropped and 3 is drawn.
    d->SetRenderState(pg::RenderState::kAlphaRef, 2);
    d->SetRenderState(pg::RenderState::kAlphaFunc, pg::kCmpGreater);
    d->SetRenderState(pg::RenderState::kFillMode, pg::kFillSolid);
    d->SetRenderState(pg::RenderState::kCullMode, pg::kCullNone);
    d->SetRenderState(pg::RenderState::kZEnable, 0);
    d->SetRenderState(pg::RenderState::kZWriteEnable, 0);
    d->SetRenderState(pg::RenderState::kStencilEnable, 0);
    d->SetRenderState(pg::RenderState::kClipping, 0);
    d->SetRenderState(pg::RenderState::kClipPlaneEnable, 0);
    d->SetRenderState(pg::RenderState::kVertexBlend, 0);
    d->SetRenderState(pg::RenderState::kIndexedVertexBlendEnable, 0);
    d->SetRenderState(pg::RenderState::kFogEnable, 0);

    using TS = pg::TextureStageState;
    d->SetTextureStageState(0, TS::kColorOp, pg::kTopModulate);
    d->SetTextureStageState(0, TS::kColorArg1, pg::kTaTexture);
    d->SetTextureStageState(0, TS::kColorArg2, pg::kTaDiffuse);
    d->SetTextureStageState(0, TS::kAlphaOp, pg::kTopModulate);
    d->SetTextureStageState(0, TS::kAlphaArg1, pg::kTaTexture);
    d->SetTextureStageState(0, TS::kAlphaArg2, pg::kTaDiffuse);
    d->SetTextureStageState(0, TS::kTexCoordIndex, 0);
    d->SetTextureStageState(0, TS::kTextureTransformFlags, 0);
    d->SetTextureStageState(1, TS::kColorOp, pg::kTopDisable);
    d->SetTextureStageState(1, TS::kAlphaOp, pg::kTopDisable);

    d->SetTexture(0, nullptr);
    d->SetTexture(1, nullptr);
  }
  // The calls above went past SetRenderStateKind and SetStageState. With the old memos kept, a
  // later request for a remembered value would be skipped although the device now holds the
  // default.
  ResetMemos();
  // Whatever the stored flag was, the device ends with linear filtering.
  SetFiltering(false);
  // SetFiltering ignores a value equal to the stored flag, so one call alone might send nothing.
  // If the flag was true, the first call turns it to false, and this one then counts as a change.
  SetFiltering(true);
  // DrawArray and DrawIndexedArray set no vertex format themselves and draw with the one in force,
  // which is set here.
  if (d) d->SetFVF(pg::kFvfScreenVertex);
}

void Dx9Graphics::ResetTextureStages() {
  pg::Device* d = context_.device.get();
  if (!d) return;
  using TS = pg::TextureStageState;
  d->SetTextureStageState(0, TS::kColorOp, pg::kTopModulate);
  d->SetTextureStageState(0, TS::kColorArg1, pg::kTaTexture);
  d->SetTextureStageState(0, TS::kColorArg2, pg::kTaDiffuse);
  d->SetTextureStageState(0, TS::kAlphaOp, pg::kTopModulate);
  d->SetTextureStageState(0, TS::kAlphaArg1, pg::kTaTexture);
  d->SetTextureStageState(1, TS::kColorOp, pg::kTopDisable);
  d->SetTextureStageState(1, TS::kAlphaOp, pg::kTopDisable);
}

// Remembers the last value per stage and type and returns early when it is asked for again. The
// raw value is compared, not the mapped one, so 4 followed by 9 is sent twice although both map to
// 3.
void Dx9Graphics::SetStageState(int32_t stage, int32_t type, int32_t value) {
  // Only stages 0 and 1 are remembered. A higher stage, or a type outside the memo's range, goes
  // to the device on each call.
  if (stage == 0 || stage == 1) {
    if (type >= 0 && type < kStageStateTypes) {
      if (stageStateMemo_[stage][type] == value) return;
      stageStateMemo_[stage][type] = value;
    }
  }
  pg::Device* d = context_.device.get();
  if (!d || stage < 0) return;
  const uint32_t mapped = MapStageValue(value);
  pg::Result r;
  using TS = pg::TextureStageState;
  const uint32_t s = static_cast<uint32_t>(stage);
  switch (type) {
    case 0: r = d->SetTextureStageState(s, TS::kColorArg1, mapped); break;
    case 1: r = d->SetTextureStageState(s, TS::kColorArg2, mapped); break;
    case 2: r = d->SetTextureStageState(s, TS::kAlphaArg1, mapped); break;
    case 3: r = d->SetTextureStageState(s, TS::kAlphaArg2, mapped); break;
    case 5: r = d->SetTextureStageState(s, TS::kAlphaOp, mapped); break;
    case 6: r = d->SetSamplerState(s, pg::SamplerState::kMipFilter, mapped); break;
    // Type 4 has no case and sets the colour operation, as does any other type not listed.
    default: r = d->SetTextureStageState(s, TS::kColorOp, mapped); break;
  }
  if (pg::Failed(r)) LOG(MSG_WARNING) << "Unable to set texture stage because " << DxErrorText(r);
}

void Dx9Graphics::SetRenderStateKind(int32_t kind, int32_t value) {
  // The kind is an index into the memo, so one outside the range has to leave before the next
  // line.
  if (kind < 0 || kind >= kRenderStateKinds) return;
  if (renderStateMemo_[kind] == value) return;
  renderStateMemo_[kind] = value;
  pg::Device* d = context_.device.get();
  if (!d) return;
  const uint32_t v = static_cast<uint32_t>(value);
  switch (kind) {
    case kAlphaBlend: d->SetRenderState(pg::RenderState::kAlphaBlendEnable, v); break;
    case kAlphaTest: d->SetRenderState(pg::RenderState::kAlphaTestEnable, v); break;
    case kAlphaRef: d->SetRenderState(pg::RenderState::kAlphaRef, v); break;
    case kLighting: d->SetRenderState(pg::RenderState::kLighting, v); break;
    case kDepthWrite: d->SetRenderState(pg::RenderState::kZWriteEnable, v); break;
    case kDepthTest: d->SetRenderState(pg::RenderState::kZEnable, v); break;
    case kSrcBlend: d->SetRenderState(pg::RenderState::kSrcBlend, MapBlend(value)); break;
    case kDstBlend: d->SetRenderState(pg::RenderState::kDestBlend, MapBlend(value)); break;
    case kCulling:
      // 0 culls clockwise faces, 2 culls none, and any other number, such as 1, culls
      // counter-clockwise ones.
      d->SetRenderState(pg::RenderState::kCullMode,
                        value == 0 ? pg::kCullClockwise : (value == 2 ? pg::kCullNone : pg::kCullCounterClockwise));
      break;
    case kAlphaFunc: d->SetRenderState(pg::RenderState::kAlphaFunc, v); break;
    // The device has one write bit for each of the four colour channels; higher bits are cut off,
    // so 0x1F becomes 0xF.
    case kColourWrite: d->SetRenderState(pg::RenderState::kColorWriteEnable, v & 0xF); break;
    default: break;
  }
}

void Dx9Graphics::SetTexture(int32_t stage, Image* image) {
  if (image) {
    image->Bind(stage);
    return;
  }
  if (context_.device && stage >= 0) context_.device->SetTexture(static_cast<uint32_t>(stage), nullptr);
}

void Dx9Graphics::SetAddressMode(int32_t stage, bool wrapU, bool wrapV) {
  if (!context_.device || stage < 0) return;
  const uint32_t s = static_cast<uint32_t>(stage);
  context_.device->SetSamplerState(s, pg::SamplerState::kAddressU, wrapU ? pg::kAddressWrap : pg::kAddressClamp);
  context_.device->SetSamplerState(s, pg::SamplerState::kAddressV, wrapV ? pg::kAddressWrap : pg::kAddressClamp);
}

// Acts on stage 0 alone. The flag is stored even without a device; the pair of calls in
// ResetRenderStates later brings flag and device together.
void Dx9Graphics::SetFiltering(bool linear) {
  if (linear == linearFiltering) return;
  linearFiltering = linear;
  if (!context_.device) return;
  using SS = pg::SamplerState;
  if (linear) {
    context_.device->SetSamplerState(0, SS::kMagFilter, pg::kFilterLinear);
    context_.device->SetSamplerState(0, SS::kMinFilter, pg::kFilterLinear);
    context_.device->SetSamplerState(0, SS::kMipFilter, pg::kFilterLinear);
  } else {
    context_.device->SetSamplerState(0, SS::kMagFilter, pg::kFilterPoint);
    context_.device->SetSamplerState(0, SS::kMinFilter, pg::kFilterPoint);
  }
}

void Dx9Graphics::SetCameraTransform(int32_t kind, const float matrix[16]) {
  if (!context_.device || !matrix) return;
  pg::Matrix m;
  std::memcpy(m.m, matrix, sizeof(m.m));
  const pg::Result r = context_.device->SetTransform(MapTransform(kind), m);
  if (pg::Failed(r)) LOG(MSG_ERROR) << "Failed to set transform " << kind << " for Camera : " << DxErrorText(r);
}

void Dx9Graphics::SetCameraViewport(const CameraViewport& viewport) {
  // While the device is lost the request is dropped and not kept for later, so the caller has to
  // set the viewport again afterwards.
  if (deviceLost_ || !context_.device) return;
  pg::Viewport vp;
  vp.x = viewport.x;
  vp.y = viewport.y;
  vp.width = viewport.width;
  vp.height = viewport.height;
  vp.minZ = viewport.minZ;
  vp.maxZ = viewport.maxZ;
  const pg::Result r = context_.device->SetViewport(vp);
  if (pg::Failed(r))
    LOG(MSG_ERROR) << "Failed to set viewport " << viewport.width << "x" << viewport.height
                   << " for Camera : " << DxErrorText(r);
}

void Dx9Graphics::Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t target, bool /*clearDepth*/,
                        bool /*clearStencil*/) {
  // No depth or stencil buffer exists, so only the target bit counts.
  if (!(target & 1) || !context_.device) return;
  // Direct3D limits this clear to the current viewport. The flag names the colour target only, so
  // depth and stencil are handed over without effect.
  const pg::Result r = context_.device->Clear(pg::kClearTarget, colour, depth, stencil);
  if (pg::Failed(r)) LOG(MSG_ERROR) << "Error in clearing target! : " << DxErrorText(r);
}

// Sends the whole stencil state each time, without a memo. The pass operation comes before the
// depth-fail operation in the arguments, so the two are easily swapped.
void Dx9Graphics::StencilOn(int32_t comparison, uint32_t reference, uint32_t writeMask, int32_t failOp,
                            int32_t passOp, int32_t depthFailOp) {
  pg::Device* d = context_.device.get();
  if (!d) return;
  d->SetRenderState(pg::RenderState::kStencilEnable, 1);
  d->SetRenderState(pg::RenderState::kStencilWriteMask, writeMask);
  d->SetRenderState(pg::RenderState::kStencilRef, reference);
  d->SetRenderState(pg::RenderState::kStencilFunc, MapComparison(comparison));
  d->SetRenderState(pg::RenderState::kStencilMask, 255);
  d->SetRenderState(pg::RenderState::kStencilFail, MapStencilOp(failOp));
  d->SetRenderState(pg::RenderState::kStencilZFail, MapStencilOp(depthFailOp));
  d->SetRenderState(pg::RenderState::kStencilPass, MapStencilOp(passOp));
}

void Dx9Graphics::StencilOff() {
  pg::Device* d = context_.device.get();
  if (!d) return;
  d->SetRenderState(pg::RenderState::kStencilEnable, 0);
  d->SetRenderState(pg::RenderState::kStencilWriteMask, 0);
}

// First step shared by the draw calls: it checks the input, scales the vertices, counts the draw
// and works out the primitives. countForType is the vertex count for plain draws and the index
// count for indexed ones, so a quad with 4 vertices and 6 indices of type 3 gives 2 triangles. On
// false the caller must not draw.
template <class V>
bool Dx9Graphics::PrepareDraw(V* vertices, int32_t vertexCount, int32_t countForType, int32_t type,
                              pg::PrimitiveType& primitive, uint32_t& primitives) {
  if (vertexCount <= 0 || countForType <= 0 || !vertices) return false;
  float s = pixelScale;
  // A picture drawn into a cache is not enlarged: a pixel scale of 1.5 becomes 1, while 0.5 stays.
  // DX9ImageCache::BeginRender takes the same minimum for drawScale_, and MapUV relies on the two
  // agreeing.
  if (Graphics::IsRenderingToTexture() && s > 1.0f) s = 1.0f;
  // The pixel scale is applied to the caller's array in place, as the
  // builders expect: a quad is built for one draw and not reused.
  if (s - 1.0f > 0.00001f || 1.0f - s > 0.00001f) {
    for (int32_t i = 0; i < vertexCount; ++i) {
      vertices[i].x *= s;
      vertices[i].y *= s;
    }
  }
  const int32_t count = PrimitiveCount(type, countForType);
  primitive = MapPrimitive(type);
  primitives = count > 0 ? static_cast<uint32_t>(count) : 0;
  primitivesThisFrame += count;
  drawCallsThisFrame += 1;
  // Tested last, so the vertices are scaled and the counters raised even when there is no device
  // to draw on.
  return context_.device != nullptr;
}

// Copies the vertices into a pooled buffer and draws from there. When no buffer class is large
// enough for count, GetVertexBuffer gives null and nothing is drawn.
void Dx9Graphics::DrawArray(ScreenVertex* vertices, int32_t count, int32_t type) {
  pg::PrimitiveType primitive;
  uint32_t primitives;
  if (!PrepareDraw(vertices, count, count, type, primitive, primitives)) return;
  DX9VertexBuffer* vb = GetVertexBuffer(count);
  if (!vb || !vb->vertexBuffer) return;
  vb->Fill(vertices, count);
  // 28 is the stride in bytes. The stream is bound on each draw because the pool may hand out
  // another buffer and because Direct3D leaves stream 0 empty after the UP draws below.
  context_.device->SetStreamSource(0, vb->vertexBuffer, 0, 28);
  LogDrawFailure(context_.device->DrawPrimitive(primitive, 0, primitives));
}

void Dx9Graphics::DrawIndexedArray(ScreenVertex* vertices, int32_t count, const uint16_t* indices,
                                   int32_t indexCount, int32_t type) {
  if (indexCount <= 0 || !indices) return;
  pg::PrimitiveType primitive;
  uint32_t primitives;
  if (!PrepareDraw(vertices, count, indexCount, type, primitive, primitives)) return;
  DX9VertexBuffer* vb = GetVertexBuffer(count);
  DX9IndexBuffer* ib = GetIndexBuffer(indexCount);
  if (!vb || !vb->vertexBuffer || !ib || !ib->indexBuffer) return;
  vb->Fill(vertices, count);
  ib->Fill(indices, indexCount);
  context_.device->SetStreamSource(0, vb->vertexBuffer, 0, 28);
  context_.device->SetIndices(ib->indexBuffer);
  LogDrawFailure(
      context_.device->DrawIndexedPrimitive(primitive, 0, 0, static_cast<uint32_t>(count), 0, primitives));
}

// Draws straight from the caller's arrays, without the pools, and gives stage 1 its own set-up for
// this one draw.
void Dx9Graphics::DrawIndexedUP2UV(ScreenVertex2UV* vertices, int32_t count, const uint16_t* indices,
                                   int32_t indexCount, int32_t type) {
  if (indexCount <= 0 || !indices) return;
  pg::PrimitiveType primitive;
  uint32_t primitives;
  if (!PrepareDraw(vertices, count, indexCount, type, primitive, primitives)) return;
  pg::Device* d = context_.device.get();
  using TS = pg::TextureStageState;
  // Stage 1 blends its texture over stage 0 by stage 0's alpha.
  d->SetTextureStageState(1, TS::kColorOp, pg::kTopBlendCurrentAlpha);
  // The result is argument 1 times alpha plus argument 2 times one minus alpha. With a stage 0
  // alpha of 0.25, a quarter comes from stage 0 and three quarters from the stage 1 texture.
  d->SetTextureStageState(1, TS::kColorArg1, pg::kTaCurrent);
  d->SetTextureStageState(1, TS::kColorArg2, pg::kTaTexture);
  d->SetTextureStageState(1, TS::kAlphaOp, pg::kTopSelectArg2);
  d->SetTextureStageState(1, TS::kAlphaArg1, pg::kTaCurrent);
  d->SetTextureStageState(1, TS::kAlphaArg2, pg::kTaTexture);
  d->SetFVF(pg::kFvfScreenVertex2UV);
  LogDrawFailure(d->DrawIndexedPrimitiveUP(primitive, 0, static_cast<uint32_t>(count), primitives, indices,
                                           pg::Format::kIndex16, vertices, 36));
  // Stage 1 is switched off again below, or it would go on blending in later draws. Stage 0 is
  // emptied as well, so the next textured draw must bind its own texture.
  d->SetTexture(0, nullptr);
  d->SetTextureStageState(1, TS::kColorOp, pg::kTopDisable);
  d->SetTextureStageState(1, TS::kAlphaOp, pg::kTopDisable);
}

// The vertex format is set on each call because the 2D draws use another one. The device reads the
// 24-byte vertices during the call, so the array need not live longer.
void Dx9Graphics::DrawUP3D(SceneVertex* vertices, int32_t count, int32_t type) {
  pg::PrimitiveType primitive;
  uint32_t primitives;
  if (!PrepareDraw(vertices, count, count, type, primitive, primitives)) return;
  context_.device->SetFVF(pg::kFvfSceneVertex);
  LogDrawFailure(context_.device->DrawPrimitiveUP(primitive, primitives, vertices, 24));
}

void Dx9Graphics::DrawIndexedUP3D(SceneVertex* vertices, int32_t count, const uint16_t* indices, int32_t indexCount,
                                  int32_t type) {
  if (indexCount <= 0 || !indices) return;
  pg::PrimitiveType primitive;
  uint32_t primitives;
  if (!PrepareDraw(vertices, count, indexCount, type, primitive, primitives)) return;
  context_.device->SetFVF(pg::kFvfSceneVertex);
  LogDrawFailure(context_.device->DrawIndexedPrimitiveUP(primitive, 0, static_cast<uint32_t>(count), primitives, indices,
                                                 pg::Format::kIndex16, vertices, 24));
}

// Bindings go first, then the base class's objects and the pools, and last the resource manager's
// unused ones. Direct3D refuses to reset a device while default-pool objects are alive.
void Dx9Graphics::ReleaseDeviceObjects() {
  if (context_.device) {
    context_.device->SetTexture(0, nullptr);
    context_.device->SetTexture(1, nullptr);
    // The device keeps what is bound alive: the pools' buffers are let go
    // too, so that nothing of the default pool outlives the release.
    context_.device->SetStreamSource(0, nullptr, 0, 0);
    context_.device->SetIndices(nullptr);
  }
  Graphics::ReleaseDeviceObjects();
  ReleaseBufferPools();
  res::ResMan::Instance().ReleaseUnused(true);
}

// --- Buffer pools ---

DX9VertexBuffer* Dx9Graphics::GetVertexBuffer(int32_t count) {
  // The pools are built on first use, and again on the next request after ReleaseBufferPools has
  // emptied them.
  if (vbSets_.empty()) {
    vbSets_.reserve(4);
    for (const BufferClass& c : kVertexBufferClasses) vbSets_.push_back(std::make_unique<DX9VBSet>(c.count, c.capacity));
  }
  // The first set with room wins, so the classes must be listed from small to large for the
  // tightest fit. The capacity has to be greater than count: a set of 100 serves up to 99
  // vertices.
  for (auto& set : vbSets_)
    if (set->capacity > count) return static_cast<DX9VertexBuffer*>(set->Next());
  return nullptr;
}

DX9IndexBuffer* Dx9Graphics::GetIndexBuffer(int32_t count) {
  if (ibSets_.empty()) {
    ibSets_.reserve(3);
    for (const BufferClass& c : kIndexBufferClasses) ibSets_.push_back(std::make_unique<DX9IBSet>(c.count, c.capacity));
  }
  for (auto& set : ibSets_)
    if (set->capacity > count) return static_cast<DX9IndexBuffer*>(set->Next());
  return nullptr;
}

// A buffer pointer taken from the sets earlier must not be used after this.
void Dx9Graphics::ReleaseBufferPools() {
  vbSets_.clear();
  ibSets_.clear();
}
