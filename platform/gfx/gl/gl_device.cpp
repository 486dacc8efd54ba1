/*
 * Implements the graphics device on OpenGL: the setters only record values in state_, and a draw
 * hands that state to pipeline_.Prepare just before the GL call. A draw passes through CheckDraw,
 * then its own range checks, then Issue, which skips the GL work for dropped window frames and
 * marks the target as rendered into. Drawing goes to the back buffer texture or to a chosen render
 * target, and Present puts the back buffer on the window. Many calls first ask faults_ for a
 * result and return it unchanged when it is not kOk. The context and the state cache are shared
 * with other objects, so GL bindings go through the cache.
 */
#include "platform/gfx/gl/gl_device.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "platform/gfx/gl/gl_check.h"
#include "platform/gfx/gl/gl_framebuffer.h"
#include "platform/gfx/gl_system.h"

namespace platform::gfx::gl {

namespace {

constexpr GLenum kGpuMemoryInfoCurrentAvailableNvx = 0x9049;
constexpr GLenum kTextureFreeMemoryAti = 0x87FC;

// Splits a packed colour into red, green, blue, alpha order, the order GL takes. For example
// 0x80FF0000 gives 1, 0, 0 and 128/255, about 0.502.
void ArgbToFloats(uint32_t argb, float out[4]) {
  out[0] = ((argb >> 16) & 0xFF) / 255.0f;
  out[1] = ((argb >> 8) & 0xFF) / 255.0f;
  out[2] = (argb & 0xFF) / 255.0f;
  out[3] = (argb >> 24) / 255.0f;
}

}  // namespace

std::unique_ptr<GlDevice> GlDevice::Create(const SharedPtr& shared, const PresentParameters& params,
                                           const Caps& caps, std::string* why) {
  // The context has to be current before the pipeline makes its GL objects. The cache is emptied
  // as well, so that nothing it remembers from earlier use makes it skip a state change that this
  // device needs.
  shared->context->MakeCurrent();
  shared->cache.Invalidate();
  std::unique_ptr<GlDevice> device(new GlDevice(shared, caps));
  if (!device->pipeline_.Init(shared, why)) return nullptr;
  device->params_ = params;
  if (Failed(device->MakeBackBuffer())) {
    if (why) *why = "cannot make the back buffer";
    return nullptr;
  }
  // Published last, so a Create that fails earlier never leaves the shared pointer aimed at a
  // destroyed device.
  shared->faults = &device->faults_;
  return device;
}

GlDevice::~GlDevice() {
  // A newer device may have put its own faults here already; only this device's pointer is
  // cleared.
  if (shared_->faults == &faults_) shared_->faults = nullptr;
  present_.Release(shared_->cache);
}

Result GlDevice::MakeBackBuffer() {
  // A width or height of 0 means the window's drawable size, taken separately for each side and
  // raised to at least 1. The result is written back to params_, so later readers see real
  // numbers: 0 by 600 on a 1024 by 768 window becomes 1024 by 600.
  uint32_t w = params_.backBufferWidth, h = params_.backBufferHeight;
  if (w == 0 || h == 0) {
    int dw = 0, dh = 0;
    shared_->context->DrawableSize(&dw, &dh);
    if (w == 0) w = static_cast<uint32_t>(std::max(dw, 1));
    if (h == 0) h = static_cast<uint32_t>(std::max(dh, 1));
    params_.backBufferWidth = w;
    params_.backBufferHeight = h;
  }
  // Only two back buffer formats exist here: kR5G6B5 is kept, and anything else becomes kX8R8G8B8.
  // Settling this before the comparison below lets a repeated request match the buffer made for
  // the first one.
  const Format f = params_.backBufferFormat == Format::kR5G6B5 ? Format::kR5G6B5 : Format::kX8R8G8B8;
  params_.backBufferFormat = f;
  if (back_buffer_ && back_buffer_->Width() == w && back_buffer_->Height() == h && back_buffer_->GetFormat() == f) {
    // A reset that keeps the size and format (the renderer resets once while
    // it opens the display) keeps the picture's storage: making it again
    // costs the driver a zero-filled allocation. It starts black as a new
    // one does.
    const float black[4] = {0, 0, 0, back_buffer_->IgnoresAlpha() ? 1.0f : 0.0f};
    const GLuint fbo = back_buffer_->Framebuffer();
    if (!fbo) return kErrOutOfVideoMemory;
    ClearFramebuffer(shared_->cache, fbo, 0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h), black);
    back_buffer_->RenderedInto();
  } else {
    // The new texture is built beside the old one, and back_buffer_ changes only after success. A
    // failed reset therefore still has the former picture to draw into.
    std::shared_ptr<GlTexture> made;
    const Result r = GlTexture::Create(shared_, w, h, 1, kUsageRenderTarget, f, Pool::kDefault, true, &made);
    if (Failed(r)) return r;
    back_buffer_ = std::move(made);
  }
  // Reached only once a back buffer is in place, so a failure above leaves the recorded state as
  // it was. The size passed is the settled one, never 0.
  state_.SetDefaults(w, h);
  // Only the immediate setting turns waiting off; every other presentation interval, including
  // longer ones, asks for 1.
  shared_->context->SetSwapInterval(params_.presentationInterval == kPresentIntervalImmediate ? 0 : 1);
  return kOk;
}

// A null renderTarget stands for the back buffer, and SetRenderTarget keeps to that by storing
// null when it is given the back buffer's own surface. DropsThisDraw relies on it to tell window
// drawing from drawing into a texture. The cast of a null pointer gives null, so both cases end in
// the fallback.
GlTexture* GlDevice::TargetTexture() const {
  auto* level = dynamic_cast<GlLevelSurface*>(state_.renderTarget.get());
  return level ? level->Texture() : back_buffer_.get();
}

// Built afresh for each draw from the current target, so a change of target or a new back buffer
// is picked up without any notice.
TargetInfo GlDevice::Target() const {
  GlTexture* t = TargetTexture();
  TargetInfo info;
  info.framebuffer = t->Framebuffer();
  info.width = t->Width();
  info.height = t->Height();
  info.ignoresAlpha = t->IgnoresAlpha();
  return info;
}

// --- Life cycle ---------------------------------------------------------------

Result GlDevice::TestCooperativeLevel() { return faults_.TakeCooperativeLevel(); }

Result GlDevice::Reset(const PresentParameters& params) {
  // Refused before the faults are asked or anything is changed, since this device makes no depth
  // buffer.
  if (params.autoDepthStencil) return kErrInvalidCall;
  const Result r = faults_.TakeReset();
  if (r != kOk) return r;
  shared_->context->MakeCurrent();
  // MakeBackBuffer writes the settled size and format into params_, so the old values are saved
  // whole and put back if it fails. The scene flag is not restored: a reset ends an open scene
  // either way.
  const PresentParameters old = params_;
  params_ = params;
  in_scene_ = false;
  const Result made = MakeBackBuffer();
  if (Failed(made)) {
    params_ = old;
    return made;
  }
  return kOk;
}

Result GlDevice::GetDeviceCaps(Caps* caps) const {
  if (!caps) return kErrInvalidCall;
  *caps = caps_;
  return kOk;
}

Result GlDevice::CheckFormat(Format format, uint32_t usage, ResourceType type) const {
  if (type == ResourceType::kVertexBuffer) return kOk;
  if (type == ResourceType::kIndexBuffer)
    return (format == Format::kIndex16 || format == Format::kIndex32) ? kOk : kErrNotAvailable;
  // The answer depends on the driver: the table is told whether S3TC textures are available. A
  // render target must also be uncompressed and stored as GL_RGBA8, and kR8G8B8 is turned away as
  // a target even where it works as a texture.
  const GlFormat f = LookUpFormat(format, shared_->Limits().s3tc);
  if (!f.supported) return kErrNotAvailable;
  if ((usage & kUsageRenderTarget) && (f.compressed || f.internalFormat != GL_RGBA8 || format == Format::kR8G8B8))
    return kErrNotAvailable;
  return kOk;
}

// --- Frame --------------------------------------------------------------------

bool GlDevice::DropsThisDraw() const { return !state_.renderTarget && WindowFramesDropped(); }

Result GlDevice::BeginScene() {
  const Result r = faults_.Take(FaultPoint::kBeginScene);
  if (r != kOk) return r;
  // Scenes do not nest: a second BeginScene without an EndScene is an invalid call, as is an
  // EndScene with none open. A fault result returns before the flag changes, so the caller's
  // pairing stays as it was.
  if (in_scene_) return kErrInvalidCall;
  in_scene_ = true;
  return kOk;
}

Result GlDevice::EndScene() {
  const Result r = faults_.Take(FaultPoint::kEndScene);
  if (r != kOk) return r;
  if (!in_scene_) return kErrInvalidCall;
  in_scene_ = false;
  return kOk;
}

Result GlDevice::Present() {
  // Faults come before the dropped-frame test, so a caller sees the same results whether or not
  // window frames are shown. A dropped frame reports success without swapping.
  const Result r = faults_.TakePresent();
  if (r != kOk) return r;
  if (WindowFramesDropped()) return kOk;
  // The drawable size is read at every Present because the window can be resized while the back
  // buffer keeps its own size; the picture is then scaled to fit.
  int dw = 0, dh = 0;
  shared_->context->DrawableSize(&dw, &dh);
  const auto width = static_cast<int32_t>(back_buffer_->Width());
  const auto height = static_cast<int32_t>(back_buffer_->Height());
  // The pass costs a software rasteriser what the blit does a frame, but
  // its first frame some tens of milliseconds less, which the window's
  // first picture waits for; scaled, it filters.
  if (!present_.Draw(shared_->cache, back_buffer_->Name(), width, height, dw, dh))
    PresentFramebuffer(shared_->cache, back_buffer_->Framebuffer(), width, height, dw, dh);
  shared_->context->Swap();
  return kOk;
}

Result GlDevice::Clear(uint32_t flags, uint32_t argb, float, uint32_t) {
  const Result r = faults_.Take(FaultPoint::kClear);
  if (r != kOk) return r;
  // Depth and stencil clears succeed without doing anything, and their values are unnamed
  // parameters. Only the colour target is cleared.
  if (!(flags & kClearTarget)) return kOk;
  if (DropsThisDraw()) return kOk;
  GlTexture* t = TargetTexture();
  float rgba[4];
  ArgbToFloats(argb, rgba);
  // A format that ignores alpha is cleared to opaque whatever the colour's top byte says, as
  // MakeBackBuffer does when it reuses a picture.
  if (t->IgnoresAlpha()) rgba[3] = 1.0f;
  // The clear covers the viewport, not the whole target. A caller that wants everything cleared
  // must have the full viewport set, which SetRenderTarget does on each change of target.
  const Viewport& v = state_.viewport;
  ClearFramebuffer(shared_->cache, t->Framebuffer(), static_cast<int32_t>(v.x), static_cast<int32_t>(v.y),
                   static_cast<int32_t>(v.width), static_cast<int32_t>(v.height), rgba);
  t->RenderedInto();
  return kOk;
}

uint32_t GlDevice::GetAvailableTextureMem() {
  if (faults_.Take(FaultPoint::kGetAvailableTextureMem) != kOk) return 0;
  // Four values are needed because the ATI query writes four integers; the first is the free
  // total. Both queries answer in kilobytes.
  GLint kb[4] = {0, 0, 0, 0};
  const GlLimits& l = shared_->Limits();
  if (l.nvxMemoryInfo) glGetIntegerv(kGpuMemoryInfoCurrentAvailableNvx, kb);
  else if (l.atiMeminfo) glGetIntegerv(kTextureFreeMemoryAti, kb);
  else return 0;
  // Drained rather than checked, so that an error from the query is gone even when error checking
  // is off and cannot be blamed on a later call.
  DrainErrors();
  // Widened before multiplying, then capped to fit the 32-bit result. With 8388608 kilobytes free
  // the product is 8589934592 bytes, which would wrap to 0; the caller gets 0xFFF00000 instead. A
  // negative answer counts as 0.
  const uint64_t bytes = static_cast<uint64_t>(std::max(kb[0], 0)) * 1024;
  return static_cast<uint32_t>(std::min<uint64_t>(bytes, 0xFFF00000u));
}

void GlDevice::SetGammaRamp(bool, const GammaRamp& ramp) {
  gamma_ = ramp;
  // Only a full-screen picture owns the display's ramp; where the system
  // refuses (offscreen, most compositors) the ramp is only kept.
  if (!params_.windowed) SDL_SetWindowGammaRamp(shared_->context->Window(), ramp.red, ramp.green, ramp.blue);
}

// --- Resources ----------------------------------------------------------------

Result GlDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                               Pool pool, TexturePtr* texture) {
  if (!texture) return kErrInvalidCall;
  // Emptied before anything can fail, so that on failure the caller holds null and not an earlier
  // texture. The other create calls follow the same order.
  texture->reset();
  const Result fault = faults_.Take(FaultPoint::kCreateTexture);
  if (fault != kOk) return fault;
  if (CheckFormat(format, usage, ResourceType::kTexture) != kOk) return kErrInvalidCall;
  std::shared_ptr<GlTexture> made;
  const Result r = GlTexture::Create(shared_, width, height, levels, usage, format, pool, false, &made);
  if (Succeeded(r)) *texture = std::move(made);
  return r;
}

Result GlDevice::CreateFilledTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                                     Pool pool, const uint8_t* const* bytes, const uint32_t* pitches,
                                     TexturePtr* texture) {
  if (!texture) return kErrInvalidCall;
  texture->reset();
  // Shares its fault point with CreateTexture, and differs from it only in passing the initial
  // bytes and pitches on to GlTexture::Create.
  const Result fault = faults_.Take(FaultPoint::kCreateTexture);
  if (fault != kOk) return fault;
  if (CheckFormat(format, usage, ResourceType::kTexture) != kOk) return kErrInvalidCall;
  std::shared_ptr<GlTexture> made;
  const Result r = GlTexture::Create(shared_, width, height, levels, usage, format, pool, false, &made, bytes, pitches);
  if (Succeeded(r)) *texture = std::move(made);
  return r;
}

Result GlDevice::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, Format format, Pool pool,
                                   CubeTexturePtr* texture) {
  if (!texture) return kErrInvalidCall;
  texture->reset();
  const Result fault = faults_.Take(FaultPoint::kCreateTexture);
  if (fault != kOk) return fault;
  std::shared_ptr<GlCubeTexture> made;
  const Result r = GlCubeTexture::Create(shared_, edge, levels, usage, format, pool, &made);
  if (Succeeded(r)) *texture = std::move(made);
  return r;
}

Result GlDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                    VertexBufferPtr* buffer) {
  if (!buffer) return kErrInvalidCall;
  buffer->reset();
  const Result fault = faults_.Take(FaultPoint::kCreateVertexBuffer);
  if (fault != kOk) return fault;
  if (length == 0) return kErrInvalidCall;
  auto made = std::make_shared<GlVertexBuffer>(
      shared_, BufferDesc{Format::kUnknown, ResourceType::kVertexBuffer, usage, pool, length, fvf});
  // The constructor cannot return a result, so the storage is asked afterwards whether it was
  // made; an invalid one is dropped here and the caller's pointer stays null.
  if (!made->Storage().Valid()) return kErrOutOfVideoMemory;
  *buffer = std::move(made);
  return kOk;
}

Result GlDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                   IndexBufferPtr* buffer) {
  if (!buffer) return kErrInvalidCall;
  buffer->reset();
  const Result fault = faults_.Take(FaultPoint::kCreateIndexBuffer);
  if (fault != kOk) return fault;
  // The index size is fixed by the format, 2 or 4 bytes, and DrawIndexedPrimitive takes whatever
  // is not kIndex32 as 16-bit. Refusing other formats here is what makes that reading right.
  if (length == 0 || (format != Format::kIndex16 && format != Format::kIndex32)) return kErrInvalidCall;
  auto made = std::make_shared<GlIndexBuffer>(
      shared_, BufferDesc{format, ResourceType::kIndexBuffer, usage, pool, length, 0});
  if (!made->Storage().Valid()) return kErrOutOfVideoMemory;
  *buffer = std::move(made);
  return kOk;
}

Result GlDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, Format format, Pool pool,
                                             SurfacePtr* surface) {
  if (!surface) return kErrInvalidCall;
  surface->reset();
  const Result fault = faults_.Take(FaultPoint::kCreateSurface);
  if (fault != kOk) return fault;
  // A format whose one-pixel row has no bytes is refused along with sizes of 0 or above 16384.
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || RowPitch(format, 1) == 0)
    return kErrInvalidCall;
  *surface = std::make_shared<GlPlainSurface>(shared_, width, height, format, pool);
  return kOk;
}

Result GlDevice::GetBackBuffer(SurfacePtr* surface) {
  if (!surface) return kErrInvalidCall;
  return back_buffer_->GetSurfaceLevel(0, surface);
}

Result GlDevice::SetRenderTarget(const SurfacePtr& surface) {
  // A null surface fails the cast and is refused, so the way back to the window is to pass the
  // surface from GetBackBuffer. Only level 0 of a render target texture with a working framebuffer
  // is accepted.
  auto* level = dynamic_cast<GlLevelSurface*>(surface.get());
  if (!level || level->Level() != 0 || !level->Texture()->IsRenderTarget() || !level->Texture()->Framebuffer())
    return kErrInvalidCall;
  state_.renderTarget = level->Texture() == back_buffer_.get() ? nullptr : surface;
  // Changing the target always resets the viewport to its full size, so a caller wanting a smaller
  // one must set it afterwards.
  state_.viewport = Viewport{0, 0, level->Texture()->Width(), level->Texture()->Height(), 0.0f, 1.0f};
  return kOk;
}

Result GlDevice::GetRenderTarget(SurfacePtr* surface) {
  if (!surface) return kErrInvalidCall;
  if (state_.renderTarget) {
    *surface = state_.renderTarget;
    return kOk;
  }
  return back_buffer_->GetSurfaceLevel(0, surface);
}

Result GlDevice::GetRenderTargetData(const SurfacePtr& renderTarget, const SurfacePtr& destination) {
  const Result fault = faults_.Take(FaultPoint::kGetRenderTargetData);
  if (fault != kOk) return fault;
  auto* src = dynamic_cast<GlLevelSurface*>(renderTarget.get());
  if (!src || !src->Texture()->IsRenderTarget() || !destination) return kErrInvalidCall;
  SurfaceDesc sd, dd;
  src->GetDesc(&sd);
  destination->GetDesc(&dd);
  // No scaling or conversion happens on the way back: size and format must match exactly, and the
  // destination must be in system memory.
  if (dd.pool != Pool::kSystemMem || sd.width != dd.width || sd.height != dd.height || sd.format != dd.format)
    return kErrInvalidCall;
  // The destination may be a level of a texture or a plain surface; both keep their pixels in a
  // PixelStore, and anything else leaves store null. A locked store is refused because its bytes
  // are in the caller's hands.
  cpu::PixelStore* store = nullptr;
  if (auto* level = dynamic_cast<GlLevelSurface*>(destination.get())) {
    if (level->Texture()->GetPool() != Pool::kSystemMem) return kErrInvalidCall;
    store = &level->Texture()->Store(level->Level());
  } else if (auto* plain = dynamic_cast<GlPlainSurface*>(destination.get())) {
    store = &plain->Store();
  }
  if (!store || store->IsLocked()) return kErrInvalidCall;
  // The storage has to exist before its bytes are handed to ReadLevel as the place to write.
  store->Allocate();
  return src->Texture()->ReadLevel(0, store->Bytes());
}

Result GlDevice::CopyRenderTarget(const SurfacePtr& source, const SurfacePtr& destination, const Rect& area) {
  auto* src = dynamic_cast<GlLevelSurface*>(source.get());
  auto* dst = dynamic_cast<GlLevelSurface*>(destination.get());
  if (!src || !dst || src == dst || src->Level() != 0 || dst->Level() != 0 || !src->Texture()->IsRenderTarget() ||
      !dst->Texture()->IsRenderTarget() || src->Texture()->GetFormat() != dst->Texture()->GetFormat())
    return kErrInvalidCall;
  const auto within = [&](const GlTexture& t) {
    // Left and top are at least 0 and lie below right and bottom, so those are positive by the
    // time they are cast to unsigned. Empty and reversed areas fail the same test.
    return area.left >= 0 && area.top >= 0 && area.left < area.right && area.top < area.bottom &&
           static_cast<uint32_t>(area.right) <= t.Width() && static_cast<uint32_t>(area.bottom) <= t.Height();
  };
  if (!within(*src->Texture()) || !within(*dst->Texture())) return kErrInvalidCall;
  const GLuint from = src->Texture()->Framebuffer(), to = dst->Texture()->Framebuffer();
  if (!from || !to) return kErrInvalidCall;
  StateCache& cache = shared_->cache;
  cache.BindReadFramebuffer(from);
  cache.BindDrawFramebuffer(to);
  // The scissor test also clips framebuffer blits, so one left on by an earlier draw would cut the
  // copied area.
  cache.Enable(GL_SCISSOR_TEST, false);
  cache.ColorMask(true, true, true, true);
  // The same format and size on both sides: the driver copies the rows.
  glBlitFramebuffer(area.left, area.top, area.right, area.bottom, area.left, area.top, area.right, area.bottom,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  CheckErrors("render target copy");
  dst->Texture()->RenderedInto();
  return kOk;
}

Result GlDevice::UpdateTexture(const TexturePtr& source, const TexturePtr& destination) {
  const Result fault = faults_.Take(FaultPoint::kUpdateTexture);
  if (fault != kOk) return fault;
  auto* src = dynamic_cast<GlTexture*>(source.get());
  auto* dst = dynamic_cast<GlTexture*>(destination.get());
  if (!src || !dst || src->GetPool() != Pool::kSystemMem || dst->GetPool() != Pool::kDefault ||
      src->GetFormat() != dst->GetFormat())
    return kErrInvalidCall;
  // Only levels present on both sides are copied: a source with 9 levels and a destination with 1
  // copies just the top one. Sizes are compared level by level before each write.
  const uint32_t levels = std::min(src->GetLevelCount(), dst->GetLevelCount());
  for (uint32_t i = 0; i < levels; ++i) {
    if (src->Width(i) != dst->Width(i) || src->Height(i) != dst->Height(i)) return kErrInvalidCall;
    const Result r = dst->WriteLevel(i, src->Store(i).Bytes());
    if (Failed(r)) return r;
  }
  return kOk;
}

// --- State --------------------------------------------------------------------

Result GlDevice::SetRenderState(RenderState s, uint32_t value) {
  if (!ValidRenderState(s)) return kErrInvalidCall;
  // Only recorded here, with no GL call; it takes effect at the next draw through Prepare. The
  // check above guards the array index, and the matching getter answers 0 for a state out of
  // range.
  state_.render[static_cast<uint32_t>(s)] = value;
  return kOk;
}

uint32_t GlDevice::GetRenderState(RenderState s) const { return ValidRenderState(s) ? state_.Render(s) : 0; }

Result GlDevice::SetTextureStageState(uint32_t stage, TextureStageState type, uint32_t value) {
  const Result fault = faults_.Take(FaultPoint::kSetTextureStageState);
  if (fault != kOk) return fault;
  if (!ValidStageState(stage, type)) return kErrInvalidCall;
  state_.stage[stage][static_cast<uint32_t>(type)] = value;
  return kOk;
}

uint32_t GlDevice::GetTextureStageState(uint32_t stage, TextureStageState type) const {
  return ValidStageState(stage, type) ? state_.Stage(stage, type) : 0;
}

Result GlDevice::SetSamplerState(uint32_t sampler, SamplerState type, uint32_t value) {
  if (!ValidSamplerState(sampler, type)) return kErrInvalidCall;
  state_.sampler[sampler][static_cast<uint32_t>(type)] = value;
  return kOk;
}

uint32_t GlDevice::GetSamplerState(uint32_t sampler, SamplerState type) const {
  return ValidSamplerState(sampler, type) ? state_.Sampler(sampler, type) : 0;
}

Result GlDevice::SetTexture(uint32_t stage, const BaseTexturePtr& texture) {
  if (stage >= kMaxTextureStages) return kErrInvalidCall;
  // Null is accepted and leaves the stage without a texture.
  state_.texture[stage] = texture;
  return kOk;
}

BaseTexturePtr GlDevice::GetTexture(uint32_t stage) const {
  return stage < kMaxTextureStages ? state_.texture[stage] : nullptr;
}

Result GlDevice::SetTransform(TransformState s, const Matrix& matrix) {
  const Result fault = faults_.Take(FaultPoint::kSetTransform);
  if (fault != kOk) return fault;
  // The slot is null for a transform the state does not hold, and then nothing is written.
  Matrix* slot = state_.TransformSlot(s);
  if (!slot) return kErrInvalidCall;
  *slot = matrix;
  return kOk;
}

Result GlDevice::GetTransform(TransformState s, Matrix* matrix) const {
  // TransformSlot is not const, hence the cast; the slot is only read here.
  const Matrix* slot = const_cast<DeviceState&>(state_).TransformSlot(s);
  if (!slot || !matrix) return kErrInvalidCall;
  *matrix = *slot;
  return kOk;
}

Result GlDevice::SetViewport(const Viewport& v) {
  const Result fault = faults_.Take(FaultPoint::kSetViewport);
  if (fault != kOk) return fault;
  const GlTexture* t = TargetTexture();
  // The sums are made in 64 bits so they cannot wrap. With x at 0xFFFFFFFF and a width of 2, a
  // 32-bit sum would be 1 and pass; here it is 4294967297 and is refused.
  if (static_cast<uint64_t>(v.x) + v.width > t->Width() || static_cast<uint64_t>(v.y) + v.height > t->Height())
    return kErrInvalidCall;
  state_.viewport = v;
  return kOk;
}

Result GlDevice::GetViewport(Viewport* viewport) const {
  if (!viewport) return kErrInvalidCall;
  *viewport = state_.viewport;
  return kOk;
}

Result GlDevice::SetFVF(uint32_t fvf) {
  state_.fvf = fvf;
  return kOk;
}

Result GlDevice::SetStreamSource(uint32_t stream, const VertexBufferPtr& buffer, uint32_t offset, uint32_t stride) {
  // The device has one vertex stream. Offset and stride are taken unchecked at this point, and the
  // draws test them against the buffer.
  if (stream != 0) return kErrInvalidCall;
  state_.stream = buffer;
  state_.streamOffset = offset;
  state_.streamStride = stride;
  return kOk;
}

Result GlDevice::SetIndices(const IndexBufferPtr& buffer) {
  state_.indices = buffer;
  return kOk;
}

// --- Drawing ------------------------------------------------------------------

Result GlDevice::CheckDraw(PrimitiveType type, uint32_t count) {
  // Primitive types run from 1 to 6. Bad arguments are answered before the fault point is asked,
  // and a vertex format without a stride is refused after it.
  const uint32_t t = static_cast<uint32_t>(type);
  if (t < 1 || t > 6 || count == 0) return kErrInvalidCall;
  const Result fault = faults_.Take(FaultPoint::kDraw);
  if (fault != kOk) return fault;
  if (FvfStride(state_.fvf) == 0) return kErrInvalidCall;
  return kOk;
}

// The one place the draws meet the dropped window frames. A draw is checked
// and makes its state changes before it comes here, so that a dropped one
// refuses what a drawn one refuses and leaves the state a drawn one leaves.
template <class Gl>
Result GlDevice::Issue(Gl&& gl) {
  if (DropsThisDraw()) return kOk;
  // The callback returns false when Prepare cannot set the pipeline up. Nothing has been drawn
  // then, so the target is not marked as rendered into.
  if (!gl()) return kErrInvalidCall;
  TargetTexture()->RenderedInto();
  CheckErrors("draw");
  return kOk;
}

// Copies the vertices into the ring and returns their place as a vertex number, for a ring bound
// from byte 0. The division is exact only if the data lands on a multiple of stride, which is
// passed along for that: byte 2400 with a stride of 24 is vertex 100.
uint32_t GlDevice::StreamVertices(const uint8_t* bytes, uint32_t count, uint32_t stride) {
  const size_t at = vertex_ring_.Push(bytes, static_cast<size_t>(count) * stride, stride);
  return static_cast<uint32_t>(at / stride);
}

// The offset is a byte position in the bound element buffer, passed as a pointer because that is
// how GL takes it. GL adds base to each index after reading it, so base may be negative as long as
// the sums are not.
void GlDevice::DrawElements(PrimitiveType type, uint32_t count, bool wide, size_t offset, int64_t base) {
  glDrawElementsBaseVertex(PrimitiveMode(type), static_cast<GLsizei>(count), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(offset), static_cast<GLint>(base));
}

namespace {

// True when every index of the draw lies in [low, low + count).
bool IndicesInRange(const uint8_t* indices, bool wide, uint32_t n, uint64_t low, uint64_t count) {
  // Indices are copied out with memcpy because the caller's pointer need not be aligned. With low
  // 10 and count 4, the values 10 to 13 pass and 14 fails.
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t v;
    if (wide) {
      std::memcpy(&v, indices + 4 * static_cast<size_t>(i), 4);
    } else {
      uint16_t s;
      std::memcpy(&s, indices + 2 * static_cast<size_t>(i), 2);
      v = s;
    }
    if (v < low || v - low >= count) return false;
  }
  return true;
}

}  // namespace

Result GlDevice::DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t count) {
  Result r = CheckDraw(type, count);
  if (r != kOk) return r;
  auto* vb = dynamic_cast<GlVertexBuffer*>(state_.stream.get());
  const uint32_t stride = state_.streamStride;
  if (!vb || stride == 0) return kErrInvalidCall;
  GlBufferStorage& storage = vb->Storage();
  const uint32_t n = VertexCountFor(type, count);
  // Worked out in 64 bits so that large arguments cannot wrap past the size test. With offset 0,
  // stride 24, startVertex 10 and n = 6, the draw reads bytes 240 to 384, so a buffer of 384 bytes
  // is just enough.
  const uint64_t firstByte = state_.streamOffset + static_cast<uint64_t>(startVertex) * stride;
  if (firstByte + static_cast<uint64_t>(n) * stride > storage.Desc().size) return kErrInvalidCall;
  return Issue([&] {
    // A streamed buffer sends only the n vertices in use through the ring, which is bound from
    // byte 0 and drawn from the returned number. Any other buffer is bound at the stream offset
    // and keeps startVertex. The ring's name is read after the push, so it names the buffer that
    // took the data.
    if (storage.Streamed()) {
      const uint32_t first = StreamVertices(storage.Bytes().data() + firstByte, n, stride);
      if (!pipeline_.Prepare(state_, Target(), vertex_ring_.Name(), 0, stride)) return false;
      glDrawArrays(PrimitiveMode(type), static_cast<GLint>(first), static_cast<GLsizei>(n));
    } else {
      if (!pipeline_.Prepare(state_, Target(), storage.Name(), state_.streamOffset, stride)) return false;
      glDrawArrays(PrimitiveMode(type), static_cast<GLint>(startVertex), static_cast<GLsizei>(n));
    }
    return true;
  });
}

Result GlDevice::DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minIndex,
                                      uint32_t numVertices, uint32_t startIndex, uint32_t count) {
  Result r = CheckDraw(type, count);
  if (r != kOk) return r;
  auto* vb = dynamic_cast<GlVertexBuffer*>(state_.stream.get());
  auto* ib = dynamic_cast<GlIndexBuffer*>(state_.indices.get());
  const uint32_t stride = state_.streamStride;
  if (!vb || !ib || stride == 0) return kErrInvalidCall;
  GlBufferStorage& vertices = vb->Storage();
  GlBufferStorage& indices = ib->Storage();
  const bool wide = indices.Desc().format == Format::kIndex32;
  const uint32_t size = wide ? 4 : 2;
  const uint32_t n = VertexCountFor(type, count);
  const uint64_t firstIndex = static_cast<uint64_t>(startIndex) * size;
  if (firstIndex + static_cast<uint64_t>(n) * size > indices.Desc().size) return kErrInvalidCall;
  // The range check below reads the indices on the CPU, so these bytes are needed even for a
  // buffer that is not streamed.
  const uint8_t* indexBytes = indices.Bytes().data() + firstIndex;
  // Index i reads vertex baseVertex + i of the stream; every index must
  // name a vertex the buffer holds, or the GPU would read outside it.
  const int64_t firstVertex = static_cast<int64_t>(baseVertex) + minIndex;
  // An offset at or past the end gives 0 vertices instead of an unsigned wrap. A buffer of 1000
  // bytes with offset 40 and stride 32 holds 960 / 32 = 30 vertices. A negative baseVertex is fine
  // if minIndex makes up for it: -4 and 10 start at vertex 6.
  const uint64_t bufferVertices =
      vertices.Desc().size > state_.streamOffset ? (vertices.Desc().size - state_.streamOffset) / stride : 0;
  if (firstVertex < 0 || static_cast<uint64_t>(firstVertex) + numVertices > bufferVertices ||
      !IndicesInRange(indexBytes, wide, n, minIndex, numVertices))
    return kErrInvalidCall;
  return Issue([&] {
    int64_t base;
    if (vertices.Streamed()) {
      const uint8_t* from = vertices.Bytes().data() + state_.streamOffset + static_cast<uint64_t>(firstVertex) * stride;
      // Only the vertices from minIndex on are copied, so index minIndex must read the first of
      // them. If they land at ring vertex 100 and minIndex is 10, base is 90 and index 12 reads
      // vertex 102. The baseVertex is already part of firstVertex and must not be added again.
      base = static_cast<int64_t>(StreamVertices(from, numVertices, stride)) - minIndex;
      if (!pipeline_.Prepare(state_, Target(), vertex_ring_.Name(), 0, stride)) return false;
    } else {
      base = baseVertex;
      if (!pipeline_.Prepare(state_, Target(), vertices.Name(), state_.streamOffset, stride)) return false;
    }
    // GL keeps the element buffer binding in the vertex array object, so it is made after Prepare,
    // where a change of vertex array could no longer undo it.
    size_t offset;
    if (indices.Streamed()) {
      offset = index_ring_.Push(indexBytes, static_cast<size_t>(n) * size, size);
      shared_->cache.BindElementBuffer(index_ring_.Name());
    } else {
      // Already a byte offset, as startIndex was multiplied by the index size above.
      offset = firstIndex;
      shared_->cache.BindElementBuffer(indices.Name());
    }
    DrawElements(type, n, wide, offset, base);
    return true;
  });
}

Result GlDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t count, const void* vertices, uint32_t stride) {
  Result r = CheckDraw(type, count);
  if (r != kOk) return r;
  if (!vertices || stride == 0) return kErrInvalidCall;
  const uint32_t n = VertexCountFor(type, count);
  // Like the original, a draw from memory leaves no stream bound.
  state_.stream.reset();
  // Done before Issue, so a dropped draw also leaves the stream unbound. A later DrawPrimitive
  // needs SetStreamSource again; the bound indices are left alone here.
  state_.streamOffset = state_.streamStride = 0;
  return Issue([&] {
    // The caller's memory is handed to the ring during this call, and GL draws from the ring, not
    // from that memory.
    const uint32_t first = StreamVertices(static_cast<const uint8_t*>(vertices), n, stride);
    if (!pipeline_.Prepare(state_, Target(), vertex_ring_.Name(), 0, stride)) return false;
    glDrawArrays(PrimitiveMode(type), static_cast<GLint>(first), static_cast<GLsizei>(n));
    return true;
  });
}

Result GlDevice::DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t numVertices,
                                        uint32_t count, const void* indices, Format indexFormat,
                                        const void* vertices, uint32_t stride) {
  Result r = CheckDraw(type, count);
  if (r != kOk) return r;
  if (!vertices || !indices || stride == 0 || (indexFormat != Format::kIndex16 && indexFormat != Format::kIndex32))
    return kErrInvalidCall;
  const bool wide = indexFormat == Format::kIndex32;
  const uint32_t n = VertexCountFor(type, count);
  // The indices are held to the range the caller declares. There is no buffer size to compare
  // with, so the caller must provide minIndex + numVertices vertices at the pointer.
  if (!IndicesInRange(static_cast<const uint8_t*>(indices), wide, n, minIndex, numVertices)) return kErrInvalidCall;
  state_.stream.reset();
  // Unlike DrawPrimitiveUP, this also unbinds the index buffer, so a later indexed draw from
  // buffers must set both again.
  state_.indices.reset();
  state_.streamOffset = state_.streamStride = 0;
  return Issue([&] {
    // The pointer names vertex 0, not vertex minIndex, so the unused vertices in front are
    // skipped. The base then makes up for the skip as in DrawIndexedPrimitive.
    const auto* from = static_cast<const uint8_t*>(vertices) + static_cast<size_t>(minIndex) * stride;
    const int64_t base = static_cast<int64_t>(StreamVertices(from, numVertices, stride)) - minIndex;
    if (!pipeline_.Prepare(state_, Target(), vertex_ring_.Name(), 0, stride)) return false;
    const uint32_t size = wide ? 4 : 2;
    const size_t offset = index_ring_.Push(indices, static_cast<size_t>(n) * size, size);
    shared_->cache.BindElementBuffer(index_ring_.Name());
    DrawElements(type, n, wide, offset, base);
    return true;
  });
}

}  // namespace platform::gfx::gl
