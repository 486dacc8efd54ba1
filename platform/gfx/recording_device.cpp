/*
 * Provides a graphics device that draws nothing but remembers what it was asked to do. Calls
 * change a DeviceState and are noted in a RecordBook shared with the resources; a successful draw
 * also stores copies of its vertices, indices and the state in force. A FaultInjector can make
 * chosen calls fail, and a failed call mostly leaves the state as it was. RecSystem answers
 * questions about adapters from its configuration and creates devices, while CreateRecordingDevice
 * makes one directly. Clears and surface copies do touch real bytes, so read-backs give sensible
 * answers.
 */
#include "platform/gfx/recording_device.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/gfx/cpu/pixel_convert.h"
#include "platform/gfx/device_state.h"
#include "platform/gfx/recording_resources.h"
#include "platform/gfx/texture_loader.h"

namespace platform::gfx {

RecordingDevice::~RecordingDevice() = default;

// Unpacks one stored vertex by walking the fields in FVF order: position, rhw, diffuse, specular,
// texture coordinates. A zero stride or an index past the stored bytes gives a default vertex.
RecordedVertex RecordedDraw::Vertex(uint32_t i) const {
  RecordedVertex v;
  const uint32_t fvf = state.fvf;
  // Three vertices of stride 20 hold 60 bytes: i = 2 needs all 60 and passes, i = 3 would need 80
  // and does not.
  if (stride == 0 || static_cast<size_t>(i + 1) * stride > vertexBytes.size()) return v;
  const uint8_t* p = vertexBytes.data() + static_cast<size_t>(i) * stride;
  // Reads the next float and moves on, so the order of the calls below is the vertex layout.
  // memcpy is used because the byte array does not promise float alignment at p.
  auto f = [&p]() {
    float x;
    std::memcpy(&x, p, 4);
    p += 4;
    return x;
  };
  v.x = f();
  v.y = f();
  v.z = f();
  if (fvf & kFvfXyzRhw) v.rhw = f();
  if (fvf & kFvfDiffuse) {
    std::memcpy(&v.color, p, 4);
    p += 4;
  }
  // Specular is not reported, but its four bytes must be stepped over to reach the texture
  // coordinates.
  if (fvf & kFvfSpecular) p += 4;
  // Bits 8 to 11 hold the number of coordinate sets: 0x200 means 2. Sets beyond the second are
  // ignored, and each set is read as two floats.
  const uint32_t sets = (fvf >> 8) & 0xF;
  if (sets >= 1) {
    v.u = f();
    v.v = f();
  }
  if (sets >= 2) {
    v.u1 = f();
    v.v1 = f();
  }
  return v;
}

// The default abilities, used when a configuration names no adapter. Some of them steer the
// device: the texture limits bound CreateTexture, compressedDxt decides in CheckFormat, and
// hwTransformAndLight decides whether CreateDevice grants hardware vertex processing.
Caps RecordingCapableCaps() {
  Caps c;
  c.hwTransformAndLight = true;
  c.hwRasterization = true;
  c.maxTextureWidth = 8192;
  c.maxTextureHeight = 8192;
  c.maxTextureAspectRatio = 8192;
  c.textureAlpha = true;
  c.textureCubeMap = true;
  c.textureMipmap = true;
  c.textureNonpow2Conditional = false;
  c.addressClamp = true;
  c.addressWrap = true;
  c.vertexShaderMajor = 3;
  c.pixelShaderMajor = 3;
  c.canCalibrateGamma = true;
  c.fullscreenGamma = true;
  c.canManageResources = true;
  c.dynamicTextures = true;
  c.maxPrimitiveCount = 0xFFFFF;
  c.maxVertexIndex = 0xFFFFFF;
  c.maxSimultaneousTextures = 8;
  c.compressedDxt = true;
  return c;
}

namespace recording {
namespace {

bool Contains(const std::vector<Format>& list, Format f) { return std::find(list.begin(), list.end(), f) != list.end(); }

bool IsDrawableFormat(Format f) {
  // Index formats are shut out by name, whatever CanConvert says of them.
  return cpu::CanConvert(f) && f != Format::kIndex16 && f != Format::kIndex32;
}

class RecDevice : public RecordingDevice {
 public:
  // The back buffer needs the book and params_, and the default state needs the back buffer's
  // size, which fixes the order of the steps in the body.
  RecDevice(const PresentParameters& params, const RecordingSystemConfig& config, const Caps& caps)
      : book_(std::make_shared<RecordBook>()), config_(config), caps_(caps), params_(params),
        texture_memory_(config.textureMemory) {
    book_->faults = &faults_;
    book_->recording = config.record;
    MakeBackBuffer();
    state_.SetDefaults(back_buffer_->Store()->Width(), back_buffer_->Store()->Height());
  }
  // Resources are given the shared book, which can therefore outlive the device. The injector is a
  // member of the device, so the book must let go of its pointer here.
  ~RecDevice() override { book_->faults = nullptr; }

  // --- Record -------------------------------------------------------------
  const std::vector<RecordedCall>& Calls() const override { return book_->calls; }
  const std::vector<RecordedDraw>& Draws() const override { return book_->draws; }
  const std::vector<RecordedResource>& Resources() const override { return book_->resources; }
  // Counts failed calls too, since most methods note their result whatever it is.
  uint32_t CountCalls(CallKind kind) const override {
    return static_cast<uint32_t>(std::count_if(book_->calls.begin(), book_->calls.end(),
                                               [kind](const RecordedCall& c) { return c.kind == kind; }));
  }
  // What the first argument means depends on the kind: the state for kSetRenderState, the flags
  // for kClear, the stage for kSetTexture.
  uint32_t CountCalls(CallKind kind, uint32_t a) const override {
    return static_cast<uint32_t>(std::count_if(book_->calls.begin(), book_->calls.end(), [kind, a](const RecordedCall& c) {
      return c.kind == kind && c.a == a;
    }));
  }
  // Calls and draws are cleared together because a draw's call entry holds an index into draws.
  // The list of resources stays, and so do their ids.
  void ClearRecord() override {
    book_->calls.clear();
    book_->draws.clear();
  }
  void SetRecording(bool on) override { book_->recording = on; }
  // Null, or an object not made by this recorder, gives 0, because dynamic_cast then returns null.
  uint32_t IdOf(const BaseTexture* texture) const override {
    auto* o = dynamic_cast<const RecObject*>(texture);
    return o ? o->Id() : 0;
  }
  uint32_t IdOf(const Surface* surface) const override {
    auto* s = dynamic_cast<const RecSurface*>(surface);
    return s ? s->ObjectId() : 0;
  }
  uint32_t IdOf(const VertexBuffer* buffer) const override {
    auto* o = dynamic_cast<const RecObject*>(buffer);
    return o ? o->Id() : 0;
  }
  uint32_t IdOf(const IndexBuffer* buffer) const override {
    auto* o = dynamic_cast<const RecObject*>(buffer);
    return o ? o->Id() : 0;
  }
  // Reads level 0 as ARGB pixels. It fails for an unknown id and for a texture already released,
  // whose entry stays in the map with an expired pointer. The locked pointer keeps the texture
  // alive during the read.
  bool ReadTexture(uint32_t id, std::vector<uint32_t>* pixels, uint32_t* width, uint32_t* height) override {
    const auto it = textures_.find(id);
    const std::shared_ptr<RecTexture> texture = it == textures_.end() ? nullptr : it->second.lock();
    SurfacePtr level;
    if (!texture || Failed(texture->GetSurfaceLevel(0, &level)) || !level) return false;
    return Succeeded(ReadSurfaceArgb(*level, pixels, width, height));
  }
  void SetAvailableTextureMem(uint32_t bytes) override { texture_memory_ = bytes; }
  const GammaRamp& LastGammaRamp() const override { return gamma_; }
  uint32_t PresentCount() const override { return presents_; }

  // --- Life cycle ---------------------------------------------------------
  Result TestCooperativeLevel() override {
    const Result r = faults_.TakeCooperativeLevel();
    Note(CallKind::kTestCooperativeLevel, 0, 0, 0, 0, 0, r);
    return r;
  }
  // A request for an automatic depth buffer is refused without asking the injector. On success the
  // back buffer is replaced and the state returns to its defaults; on failure the device keeps its
  // parameters, buffer and state.
  Result Reset(const PresentParameters& params) override {
    Result r = params.autoDepthStencil ? kErrInvalidCall : faults_.TakeReset();
    if (r == kOk) {
      params_ = params;
      in_scene_ = false;
      // Must follow the assignment of params_, which it reads, and come before SetDefaults, which
      // takes the new buffer's size.
      MakeBackBuffer();
      state_.SetDefaults(back_buffer_->Store()->Width(), back_buffer_->Store()->Height());
    }
    // Notes the size as requested, so it can show 0 where the buffer itself became 800x600.
    Note(CallKind::kReset, 0, params.backBufferWidth, params.backBufferHeight, 0, 0, r);
    return r;
  }
  const PresentParameters& GetPresentParameters() const override { return params_; }
  Result GetDeviceCaps(Caps* caps) const override {
    if (!caps) return kErrInvalidCall;
    *caps = caps_;
    return kOk;
  }
  // The configured exclusions win over everything else. The create calls for textures use this
  // too, but turn its kErrNotAvailable into kErrInvalidCall. The question itself is not noted.
  Result CheckFormat(Format format, uint32_t usage, ResourceType type) const override {
    if (Contains(config_.unsupportedFormats, format)) return kErrNotAvailable;
    if ((usage & kUsageRenderTarget) &&
        (Contains(config_.unsupportedRenderTargetFormats, format) || IsCompressed(format) ||
         format == Format::kR8G8B8 || format == Format::kA8 || format == Format::kL8))
      return kErrNotAvailable;
    // Buffers are answered before the pixel rules, since index formats would fail
    // IsDrawableFormat.
    if (type == ResourceType::kVertexBuffer) return kOk;
    if (type == ResourceType::kIndexBuffer)
      return (format == Format::kIndex16 || format == Format::kIndex32) ? kOk : kErrNotAvailable;
    if (IsCompressed(format) && !caps_.compressedDxt) return kErrNotAvailable;
    return IsDrawableFormat(format) ? kOk : kErrNotAvailable;
  }

  // --- Frame --------------------------------------------------------------
  Result BeginScene() override {
    Result r = faults_.Take(FaultPoint::kBeginScene);
    if (r == kOk && in_scene_) r = kErrInvalidCall;
    if (r == kOk) in_scene_ = true;
    Note(CallKind::kBeginScene, 0, 0, 0, 0, 0, r);
    return r;
  }
  Result EndScene() override {
    Result r = faults_.Take(FaultPoint::kEndScene);
    if (r == kOk && !in_scene_) r = kErrInvalidCall;
    if (r == kOk) in_scene_ = false;
    Note(CallKind::kEndScene, 0, 0, 0, 0, 0, r);
    return r;
  }
  // Counts only successful presents, and ClearRecord does not reset the count, so it can differ
  // from CountCalls(CallKind::kPresent).
  Result Present() override {
    const Result r = faults_.TakePresent();
    if (r == kOk) ++presents_;
    Note(CallKind::kPresent, 0, 0, 0, 0, 0, r);
    return r;
  }
  // Depth and stencil values are ignored, and without kClearTarget the call is noted but changes
  // no bytes.
  Result Clear(uint32_t flags, uint32_t argb, float, uint32_t) override {
    Result r = faults_.Take(FaultPoint::kClear);
    if (r == kOk && (flags & kClearTarget)) FillTarget(argb);
    Note(CallKind::kClear, 0, flags, argb, 0, 0, r);
    return r;
  }
  // There is no result to return, so an injected failure shows as 0 bytes of memory.
  uint32_t GetAvailableTextureMem() override {
    if (faults_.Take(FaultPoint::kGetAvailableTextureMem) != kOk) return 0;
    return texture_memory_;
  }
  void SetGammaRamp(bool calibrate, const GammaRamp& ramp) override {
    gamma_ = ramp;
    Note(CallKind::kSetGammaRamp, 0, calibrate ? 1 : 0, 0, 0, 0, kOk);
  }

  // --- Resources ----------------------------------------------------------
  Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool,
                       TexturePtr* texture) override {
    Result r = faults_.Take(FaultPoint::kCreateTexture);
    if (r == kOk && (!texture || width == 0 || height == 0 || width > caps_.maxTextureWidth ||
                     height > caps_.maxTextureHeight))
      r = kErrInvalidCall;
    // Render targets are accepted only in the default pool.
    if (r == kOk && (usage & kUsageRenderTarget) && pool != Pool::kDefault) r = kErrInvalidCall;
    if (r == kOk) r = CheckFormat(format, usage, ResourceType::kTexture) == kOk ? kOk : kErrInvalidCall;
    uint32_t id = 0;
    if (r == kOk) {
      auto t = std::make_shared<RecTexture>(book_, width, height, levels, usage, format, pool);
      id = t->Id();
      // The weak entry must be made before t is moved into the caller's pointer, which leaves t
      // empty. It lets ReadTexture find the texture without keeping it alive.
      textures_[id] = t;
      *texture = std::move(t);
    } else if (texture) {
      texture->reset();
    }
    Note(CallKind::kCreateTexture, id, width, height, static_cast<uint32_t>(format), 0, r);
    return r;
  }
  // Shares its fault point with CreateTexture, so a failure set there can strike either call. The
  // edge is bounded by the maximum width alone. Cube textures are not entered in textures_, so
  // ReadTexture does not find them.
  Result CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, Format format, Pool pool,
                           CubeTexturePtr* texture) override {
    Result r = faults_.Take(FaultPoint::kCreateTexture);
    if (r == kOk && (!texture || edge == 0 || edge > caps_.maxTextureWidth)) r = kErrInvalidCall;
    if (r == kOk) r = CheckFormat(format, usage, ResourceType::kCubeTexture) == kOk ? kOk : kErrInvalidCall;
    uint32_t id = 0;
    if (r == kOk) {
      auto t = std::make_shared<RecCubeTexture>(book_, edge, levels, usage, format, pool);
      id = t->Id();
      *texture = std::move(t);
    } else if (texture) {
      texture->reset();
    }
    Note(CallKind::kCreateCubeTexture, id, edge, edge, static_cast<uint32_t>(format), 0, r);
    return r;
  }
  // Only a null pointer and a zero length are refused; the usage, FVF and pool are taken as given.
  Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                            VertexBufferPtr* buffer) override {
    Result r = faults_.Take(FaultPoint::kCreateVertexBuffer);
    if (r == kOk && (!buffer || length == 0)) r = kErrInvalidCall;
    uint32_t id = 0;
    if (r == kOk) {
      auto b = std::make_shared<RecVertexBuffer>(book_, length, usage, fvf, pool);
      id = b->Id();
      *buffer = std::move(b);
    } else if (buffer) {
      buffer->reset();
    }
    Note(CallKind::kCreateVertexBuffer, id, length, usage, fvf, 0, r);
    return r;
  }
  Result CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                           IndexBufferPtr* buffer) override {
    Result r = faults_.Take(FaultPoint::kCreateIndexBuffer);
    // The format fixes the index size that DrawIndexedPrimitive uses later, so nothing but 16 and
    // 32 bits is let in.
    if (r == kOk && (!buffer || length == 0 || (format != Format::kIndex16 && format != Format::kIndex32)))
      r = kErrInvalidCall;
    uint32_t id = 0;
    if (r == kOk) {
      auto b = std::make_shared<RecIndexBuffer>(book_, length, usage, format, pool);
      id = b->Id();
      *buffer = std::move(b);
    } else if (buffer) {
      buffer->reset();
    }
    Note(CallKind::kCreateIndexBuffer, id, length, usage, static_cast<uint32_t>(format), 0, r);
    return r;
  }
  Result CreateOffscreenPlainSurface(uint32_t width, uint32_t height, Format format, Pool pool,
                                     SurfacePtr* surface) override {
    Result r = faults_.Take(FaultPoint::kCreateSurface);
    // The format must be one the pixel converter handles; CheckFormat and its exclusion lists are
    // not consulted.
    if (r == kOk && (!surface || width == 0 || height == 0 || !cpu::CanConvert(format))) r = kErrInvalidCall;
    uint32_t id = 0;
    if (r == kOk) {
      auto s = std::make_shared<RecPlainSurface>(book_, width, height, format, pool, 0, false);
      id = s->ObjectId();
      *surface = std::move(s);
    } else if (surface) {
      surface->reset();
    }
    Note(CallKind::kCreateSurface, id, width, height, static_cast<uint32_t>(format), 0, r);
    return r;
  }
  // Returns a shared pointer. Reset makes a new buffer, so a pointer kept from before goes on
  // naming the old one.
  Result GetBackBuffer(SurfacePtr* surface) override {
    if (!surface) return kErrInvalidCall;
    *surface = back_buffer_;
    return kOk;
  }
  // Null, foreign surfaces and those without the render target usage are refused. A new target
  // resets the viewport to its whole area, so a caller wanting a smaller one must call SetViewport
  // afterwards.
  Result SetRenderTarget(const SurfacePtr& surface) override {
    auto* rs = dynamic_cast<RecSurface*>(surface.get());
    Result r = kOk;
    if (!rs || !(rs->Desc().usage & kUsageRenderTarget)) r = kErrInvalidCall;
    if (r == kOk) {
      // The back buffer is stored as null, so the state never holds on to a buffer that Reset
      // replaces. GetRenderTarget and Target turn null back into the current one.
      state_.renderTarget = surface.get() == back_buffer_.get() ? nullptr : surface;
      const SurfaceDesc d = rs->Desc();
      state_.viewport = Viewport{0, 0, d.width, d.height, 0.0f, 1.0f};
    }
    Note(CallKind::kSetRenderTarget, rs ? rs->ObjectId() : 0, 0, 0, 0, 0, r);
    return r;
  }
  Result GetRenderTarget(SurfacePtr* surface) override {
    if (!surface) return kErrInvalidCall;
    *surface = state_.renderTarget ? state_.renderTarget : SurfacePtr(back_buffer_);
    return kOk;
  }
  // Copies a target's bytes into a system memory surface. CopyStore copies raw memory, so size and
  // format must match exactly, and a destination that is locked is refused.
  Result GetRenderTargetData(const SurfacePtr& renderTarget, const SurfacePtr& destination) override {
    auto* src = dynamic_cast<RecSurface*>(renderTarget.get());
    auto* dst = dynamic_cast<RecSurface*>(destination.get());
    Result r = faults_.Take(FaultPoint::kGetRenderTargetData);
    if (r == kOk && (!src || !dst)) r = kErrInvalidCall;
    if (r == kOk) {
      const SurfaceDesc sd = src->Desc(), dd = dst->Desc();
      if (!(sd.usage & kUsageRenderTarget) || dd.pool != Pool::kSystemMem || sd.width != dd.width ||
          sd.height != dd.height || sd.format != dd.format || dst->Store()->IsLocked())
        r = kErrInvalidCall;
      else
        CopyStore(*src->Store(), dst->Store());
    }
    Note(CallKind::kGetRenderTargetData, src ? src->ObjectId() : 0, dst ? dst->ObjectId() : 0, 0, 0, 0, r);
    return r;
  }
  // Drawings are recorded, not made: there are no pixels to copy.
  Result CopyRenderTarget(const SurfacePtr&, const SurfacePtr&, const Rect&) override { return kErrNotAvailable; }
  // Copies from a system memory texture to a default pool one of the same format.
  Result UpdateTexture(const TexturePtr& source, const TexturePtr& destination) override {
    auto* src = dynamic_cast<RecTexture*>(source.get());
    auto* dst = dynamic_cast<RecTexture*>(destination.get());
    Result r = faults_.Take(FaultPoint::kUpdateTexture);
    if (r == kOk && (!src || !dst || src->GetPool() != Pool::kSystemMem || dst->GetPool() != Pool::kDefault ||
                     src->GetFormat() != dst->GetFormat()))
      r = kErrInvalidCall;
    if (r == kOk) {
      // Only levels both textures have are copied: a source with 1 level and a destination with 4
      // fill level 0 alone. A size mismatch further down stops the loop after the earlier levels
      // were already copied.
      const uint32_t n = std::min(src->GetLevelCount(), dst->GetLevelCount());
      for (uint32_t i = 0; i < n && r == kOk; ++i) {
        if (src->Level(i)->Width() != dst->Level(i)->Width() || src->Level(i)->Height() != dst->Level(i)->Height())
          r = kErrInvalidCall;
        else
          CopyStore(*src->Level(i), dst->Level(i));
      }
    }
    Note(CallKind::kUpdateTexture, src ? src->Id() : 0, dst ? dst->Id() : 0, 0, 0, 0, r);
    return r;
  }
  uint32_t DefaultPoolResourceCount() const override { return book_->defaultPoolAlive; }

  // --- State --------------------------------------------------------------
  Result SetRenderState(RenderState s, uint32_t value) override {
    // Checked before indexing the state array. This return skips Note, so an invalid state leaves
    // no entry in the record.
    if (!ValidRenderState(s)) return kErrInvalidCall;
    state_.render[static_cast<uint32_t>(s)] = value;
    Note(CallKind::kSetRenderState, 0, static_cast<uint32_t>(s), value, 0, 0, kOk);
    return kOk;
  }
  // An invalid state gives 0, which looks the same as a state whose value is 0.
  uint32_t GetRenderState(RenderState s) const override { return ValidRenderState(s) ? state_.Render(s) : 0; }
  // Unlike SetRenderState, this can be made to fail by the injector, and refused calls are noted
  // as well.
  Result SetTextureStageState(uint32_t stage, TextureStageState type, uint32_t value) override {
    Result r = faults_.Take(FaultPoint::kSetTextureStageState);
    if (r == kOk && !ValidStageState(stage, type)) r = kErrInvalidCall;
    if (r == kOk) state_.stage[stage][static_cast<uint32_t>(type)] = value;
    Note(CallKind::kSetTextureStageState, 0, stage, static_cast<uint32_t>(type), value, 0, r);
    return r;
  }
  uint32_t GetTextureStageState(uint32_t stage, TextureStageState type) const override {
    return ValidStageState(stage, type) ? state_.Stage(stage, type) : 0;
  }
  Result SetSamplerState(uint32_t sampler, SamplerState type, uint32_t value) override {
    // As with SetRenderState, a refused call is not noted, and the injector is not asked.
    if (!ValidSamplerState(sampler, type)) return kErrInvalidCall;
    state_.sampler[sampler][static_cast<uint32_t>(type)] = value;
    Note(CallKind::kSetSamplerState, 0, sampler, static_cast<uint32_t>(type), value, 0, kOk);
    return kOk;
  }
  uint32_t GetSamplerState(uint32_t sampler, SamplerState type) const override {
    return ValidSamplerState(sampler, type) ? state_.Sampler(sampler, type) : 0;
  }
  Result SetTexture(uint32_t stage, const BaseTexturePtr& texture) override {
    if (stage >= kMaxTextureStages) return kErrInvalidCall;
    // The shared pointer keeps a bound texture alive until the stage is given another one. Null
    // unbinds and is noted as object 0.
    state_.texture[stage] = texture;
    Note(CallKind::kSetTexture, IdOf(texture.get()), stage, 0, 0, 0, kOk);
    return kOk;
  }
  BaseTexturePtr GetTexture(uint32_t stage) const override {
    return stage < kMaxTextureStages ? state_.texture[stage] : nullptr;
  }
  // A null slot means that the state does not keep this transform. Only the transform's number is
  // noted; the matrices in force show up in each recorded draw's state.
  Result SetTransform(TransformState s, const Matrix& matrix) override {
    Result r = faults_.Take(FaultPoint::kSetTransform);
    Matrix* slot = state_.TransformSlot(s);
    if (r == kOk && !slot) r = kErrInvalidCall;
    if (r == kOk) *slot = matrix;
    Note(CallKind::kSetTransform, 0, static_cast<uint32_t>(s), 0, 0, 0, r);
    return r;
  }
  Result GetTransform(TransformState s, Matrix* matrix) const override {
    // TransformSlot is not const because SetTransform writes through it; here the slot is only
    // read.
    const Matrix* slot = const_cast<DeviceState&>(state_).TransformSlot(s);
    if (!slot || !matrix) return kErrInvalidCall;
    *matrix = *slot;
    return kOk;
  }
  Result SetViewport(const Viewport& v) override {
    Result r = faults_.Take(FaultPoint::kSetViewport);
    uint32_t w, h;
    TargetSize(&w, &h);
    // The sums are made in 64 bits: in 32 bits, x = 0xFFFFFFFF with width 2 would wrap to 1 and
    // pass. FillTarget adds the same fields in 32 bits and relies on this check.
    if (r == kOk && (static_cast<uint64_t>(v.x) + v.width > w || static_cast<uint64_t>(v.y) + v.height > h))
      r = kErrInvalidCall;
    if (r == kOk) state_.viewport = v;
    Note(CallKind::kSetViewport, 0, v.x, v.y, v.width, v.height, r);
    return r;
  }
  Result GetViewport(Viewport* viewport) const override {
    if (!viewport) return kErrInvalidCall;
    *viewport = state_.viewport;
    return kOk;
  }
  Result SetFVF(uint32_t fvf) override {
    // Taken without a check; it matters when RecordedDraw::Vertex unpacks the copied bytes.
    state_.fvf = fvf;
    Note(CallKind::kSetFVF, 0, fvf, 0, 0, 0, kOk);
    return kOk;
  }
  uint32_t GetFVF() const override { return state_.fvf; }
  // Only stream 0 exists. The offset and stride are not compared with the buffer here;
  // CopyVertices does that at each draw.
  Result SetStreamSource(uint32_t stream, const VertexBufferPtr& buffer, uint32_t offset, uint32_t stride) override {
    if (stream != 0) return kErrInvalidCall;
    state_.stream = buffer;
    state_.streamOffset = offset;
    state_.streamStride = stride;
    Note(CallKind::kSetStreamSource, IdOf(buffer.get()), offset, stride, 0, 0, kOk);
    return kOk;
  }
  Result SetIndices(const IndexBufferPtr& buffer) override {
    state_.indices = buffer;
    Note(CallKind::kSetIndices, IdOf(buffer.get()), 0, 0, 0, 0, kOk);
    return kOk;
  }

  // --- Drawing ------------------------------------------------------------
  Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t count) override {
    RecordedDraw d;
    Result r = BeginDraw(type, count, &d);
    // With nothing bound the cast gives null, and the draw is refused.
    auto* vb = dynamic_cast<RecVertexBuffer*>(state_.stream.get());
    if (r == kOk && !vb) r = kErrInvalidCall;
    if (r == kOk) {
      const uint32_t n = VertexCountFor(type, count);
      r = CopyVertices(vb->Bytes().data(), vb->Bytes().size(),
                       state_.streamOffset + static_cast<uint64_t>(startVertex) * state_.streamStride, n,
                       state_.streamStride, &d);
    }
    return EndDraw(r, &d);
  }
  // Copies only the vertices from minIndex on, numVertices of them, and rebases the indices to
  // match. With baseVertex 100, minIndex 4 and numVertices 8, vertices 104 to 111 are stored and
  // index 6 becomes 2.
  Result DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minIndex, uint32_t numVertices,
                              uint32_t startIndex, uint32_t count) override {
    RecordedDraw d;
    d.indexed = true;
    Result r = BeginDraw(type, count, &d);
    auto* vb = dynamic_cast<RecVertexBuffer*>(state_.stream.get());
    auto* ib = dynamic_cast<RecIndexBuffer*>(state_.indices.get());
    if (r == kOk && (!vb || !ib)) r = kErrInvalidCall;
    if (r == kOk) {
      // Signed 64-bit, because baseVertex may be negative as long as the sum is not: -4 with
      // minIndex 4 starts at vertex 0.
      const int64_t first = static_cast<int64_t>(baseVertex) + minIndex;
      if (first < 0) r = kErrInvalidCall;
      else
        r = CopyVertices(vb->Bytes().data(), vb->Bytes().size(),
                         state_.streamOffset + static_cast<uint64_t>(first) * state_.streamStride, numVertices,
                         state_.streamStride, &d);
    }
    if (r == kOk) {
      const uint32_t size = ib->GetFormat() == Format::kIndex32 ? 4 : 2;
      // startIndex counts indices, not bytes: 6 in a 16-bit buffer is byte 12.
      const uint64_t begin = static_cast<uint64_t>(startIndex) * size;
      const uint32_t n = VertexCountFor(type, count);
      // Must be tested here, since CopyIndices is not told how long its source is.
      if (begin + static_cast<uint64_t>(n) * size > ib->Bytes().size()) r = kErrInvalidCall;
      else
        r = CopyIndices(ib->Bytes().data() + begin, ib->GetFormat(), n, minIndex, numVertices, &d);
    }
    return EndDraw(r, &d);
  }
  // The size given to CopyVertices is computed from the count itself, so the only thing it can
  // refuse is a zero stride. The caller's memory must really hold that many vertices.
  Result DrawPrimitiveUP(PrimitiveType type, uint32_t count, const void* vertices, uint32_t stride) override {
    RecordedDraw d;
    d.fromUserMemory = true;
    Result r = BeginDraw(type, count, &d);
    if (r == kOk && !vertices) r = kErrInvalidCall;
    if (r == kOk) {
      const uint32_t n = VertexCountFor(type, count);
      r = CopyVertices(static_cast<const uint8_t*>(vertices), static_cast<size_t>(n) * stride, 0, n, stride, &d);
    }
    // Like the original device, the user-memory draws leave no stream bound.
    state_.stream.reset();
    return EndDraw(r, &d);
  }
  // vertices points at vertex 0, not at minIndex, hence the offset of minIndex * stride. The
  // length of the index array cannot be checked, so the caller must supply enough for the
  // primitive count.
  Result DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t numVertices, uint32_t count,
                                const void* indices, Format indexFormat, const void* vertices,
                                uint32_t stride) override {
    RecordedDraw d;
    d.fromUserMemory = true;
    d.indexed = true;
    Result r = BeginDraw(type, count, &d);
    if (r == kOk && (!vertices || !indices || (indexFormat != Format::kIndex16 && indexFormat != Format::kIndex32)))
      r = kErrInvalidCall;
    if (r == kOk) {
      const auto* base = static_cast<const uint8_t*>(vertices);
      r = CopyVertices(base, static_cast<size_t>(minIndex + numVertices) * stride,
                       static_cast<uint64_t>(minIndex) * stride, numVertices, stride, &d);
    }
    if (r == kOk)
      r = CopyIndices(static_cast<const uint8_t*>(indices), indexFormat, VertexCountFor(type, count), minIndex,
                      numVertices, &d);
    // Both bindings go even when the draw was refused, so a later DrawIndexedPrimitive needs
    // SetStreamSource and SetIndices again.
    state_.stream.reset();
    state_.indices.reset();
    return EndDraw(r, &d);
  }

  FaultInjector& Faults() override { return faults_; }

 private:
  // The meaning of the four numbers is set by each caller. Methods that fill in an object's id
  // pass 0 when there is none.
  void Note(CallKind kind, uint32_t object, uint32_t a, uint32_t b, uint32_t c, uint32_t d, Result r) {
    book_->Add(RecordedCall{kind, object, a, b, c, d, r});
  }

  // Reads params_, which must be set first. A zero size becomes 800 by 600, each side on its own,
  // and any format other than kR5G6B5 becomes kX8R8G8B8.
  void MakeBackBuffer() {
    const uint32_t w = params_.backBufferWidth ? params_.backBufferWidth : 800;
    const uint32_t h = params_.backBufferHeight ? params_.backBufferHeight : 600;
    const Format f = params_.backBufferFormat == Format::kR5G6B5 ? Format::kR5G6B5 : Format::kX8R8G8B8;
    back_buffer_ = std::make_shared<RecPlainSurface>(book_, w, h, f, Pool::kDefault, kUsageRenderTarget, true);
  }

  // Never null once the constructor has run: a null renderTarget stands for the back buffer.
  RecSurface* Target() {
    auto* t = dynamic_cast<RecSurface*>(state_.renderTarget.get());
    return t ? t : back_buffer_.get();
  }
  void TargetSize(uint32_t* w, uint32_t* h) {
    const SurfaceDesc d = Target()->Desc();
    *w = d.width;
    *h = d.height;
  }

  // Clears fill the viewport of the target's bytes, so read-backs of
  // cleared render targets answer the colour.
  void FillTarget(uint32_t argb) {
    cpu::PixelStore* store = Target()->Store();
    // Compressed targets have no single pixels to fill, so the clear is quietly skipped.
    if (!store || IsCompressed(store->GetFormat())) return;
    // The store's bytes are used below, so they must exist first.
    store->Allocate();
    const Viewport& v = state_.viewport;
    // x1 and y1 are exclusive and cut to the surface: a viewport at x 10 with width 100 on a
    // surface 64 wide fills columns 10 to 63.
    const uint32_t x1 = std::min(store->Width(), v.x + v.width), y1 = std::min(store->Height(), v.y + v.height);
    if (v.x >= x1 || v.y >= y1) return;
    const Rect area{static_cast<int32_t>(v.x), static_cast<int32_t>(v.y), static_cast<int32_t>(x1),
                    static_cast<int32_t>(y1)};
    // Pairs with NoteFill at the end: repeating the same clear can stop here without writing.
    if (store->HoldsFill(area, argb)) return;
    // Every row of the fill is the same: one row is converted and copied to
    // the others. A clear of the back buffer every frame, converted pixel by
    // pixel, was nearly all the time of a game played on this device.
    const std::vector<uint32_t> row(x1 - v.x, argb);
    const size_t bpp = BytesPerPixel(store->GetFormat());
    uint8_t* first = store->Bytes() + static_cast<size_t>(v.y) * store->Pitch() + static_cast<size_t>(v.x) * bpp;
    // The first row is converted in place. If the format cannot be converted, the function leaves
    // before NoteFill, so no fill is claimed.
    if (!cpu::RowFromArgb(store->GetFormat(), row.data(), x1 - v.x, first)) return;
    const size_t rowBytes = static_cast<size_t>(x1 - v.x) * bpp;
    // Starts one row down because row v.y is the source of the copies.
    for (uint32_t y = v.y + 1; y < y1; ++y)
      std::memcpy(store->Bytes() + static_cast<size_t>(y) * store->Pitch() + static_cast<size_t>(v.x) * bpp, first,
                  rowBytes);
    // Only now do the bytes really hold the fill that HoldsFill will be asked about.
    store->NoteFill(area, argb);
  }

  // A raw copy with no conversion, so callers must first see to it that size and format agree.
  // Both stores are allocated before their bytes are used, and the smaller size bounds the copy.
  static void CopyStore(cpu::PixelStore& from, cpu::PixelStore* to) {
    from.Allocate();
    to->Allocate();
    std::memcpy(to->Bytes(), from.Bytes(), std::min(from.ByteSize(), to->ByteSize()));
  }

  // Fills in the fields common to all draws. The arguments are checked before the injector is
  // asked, the reverse of the create calls, so an invalid draw does not reach the fault point.
  Result BeginDraw(PrimitiveType type, uint32_t count, RecordedDraw* d) {
    d->type = type;
    d->primitiveCount = count;
    d->stride = 0;
    const uint32_t t = static_cast<uint32_t>(type);
    if (t < 1 || t > 6 || count == 0) return kErrInvalidCall;
    return faults_.Take(FaultPoint::kDraw);
  }

  // Refuses a range that passes the end of the source and then leaves the vertex fields untouched.
  // With size 100, offset 60 and stride 20, 2 vertices end exactly at 100 and pass, while 3 would
  // need 120. The sums are made in 64 bits so that large counts do not wrap.
  Result CopyVertices(const uint8_t* bytes, size_t size, uint64_t offset, uint32_t count, uint32_t stride,
                      RecordedDraw* d) {
    if (stride == 0 || offset + static_cast<uint64_t>(count) * stride > size) return kErrInvalidCall;
    d->stride = stride;
    d->vertexCount = count;
    d->vertexBytes.assign(bytes + offset, bytes + offset + static_cast<size_t>(count) * stride);
    return kOk;
  }

  // Rewrites the indices to count from the first copied vertex. With minIndex 10 and numVertices
  // 4, indices 10 to 13 become 0 to 3, and 14 is refused. A refusal can leave d partly filled, but
  // EndDraw then drops it.
  static Result CopyIndices(const uint8_t* bytes, Format format, uint32_t count, uint32_t minIndex,
                            uint32_t numVertices, RecordedDraw* d) {
    d->indices.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      uint32_t v;
      if (format == Format::kIndex32) {
        // memcpy, because a caller's index memory need not be aligned.
        std::memcpy(&v, bytes + 4 * static_cast<size_t>(i), 4);
      } else {
        uint16_t s;
        std::memcpy(&s, bytes + 2 * static_cast<size_t>(i), 2);
        v = s;
      }
      // The first comparison keeps v - minIndex from wrapping below zero.
      if (v < minIndex || v - minIndex >= numVertices) return kErrInvalidCall;
      d->indices[i] = v - minIndex;
    }
    return kOk;
  }

  // The common end of the draw calls. A draw is stored only if it succeeded and recording is on,
  // while the call goes to Note either way.
  Result EndDraw(Result r, RecordedDraw* d) {
    uint32_t index = 0;
    if (r == kOk) {
      Snapshot(&d->state);
      if (book_->recording) {
        // Taken before the push, so it is the new draw's position in draws. A refused draw is
        // noted with 0 as well, so check the result before using the number.
        index = static_cast<uint32_t>(book_->draws.size());
        book_->draws.push_back(std::move(*d));
      }
    }
    Note(CallKind::kDraw, 0, index, 0, 0, 0, r);
    return r;
  }

  // Stores plain values and ids instead of pointers, so a recorded draw stays readable after its
  // textures are gone and does not keep them alive. Only the first two texture stages are kept.
  void Snapshot(DrawState* s) {
    s->fvf = state_.fvf;
    // 0 stands for the back buffer.
    s->renderTarget = state_.renderTarget ? IdOf(state_.renderTarget.get()) : 0;
    s->viewport = state_.viewport;
    for (uint32_t i = 0; i < 2; ++i) {
      s->texture[i] = IdOf(state_.texture[i].get());
      s->colorOp[i] = state_.Stage(i, TextureStageState::kColorOp);
      s->colorArg1[i] = state_.Stage(i, TextureStageState::kColorArg1);
      s->colorArg2[i] = state_.Stage(i, TextureStageState::kColorArg2);
      s->alphaOp[i] = state_.Stage(i, TextureStageState::kAlphaOp);
      s->alphaArg1[i] = state_.Stage(i, TextureStageState::kAlphaArg1);
      s->alphaArg2[i] = state_.Stage(i, TextureStageState::kAlphaArg2);
      s->addressU[i] = state_.Sampler(i, SamplerState::kAddressU);
      s->addressV[i] = state_.Sampler(i, SamplerState::kAddressV);
      s->magFilter[i] = state_.Sampler(i, SamplerState::kMagFilter);
      s->minFilter[i] = state_.Sampler(i, SamplerState::kMinFilter);
      s->mipFilter[i] = state_.Sampler(i, SamplerState::kMipFilter);
    }
    s->alphaBlend = state_.Render(RenderState::kAlphaBlendEnable);
    s->srcBlend = state_.Render(RenderState::kSrcBlend);
    s->destBlend = state_.Render(RenderState::kDestBlend);
    s->blendOp = state_.Render(RenderState::kBlendOp);
    s->alphaTest = state_.Render(RenderState::kAlphaTestEnable);
    s->alphaRef = state_.Render(RenderState::kAlphaRef);
    s->alphaFunc = state_.Render(RenderState::kAlphaFunc);
    s->cull = state_.Render(RenderState::kCullMode);
    s->colorWrite = state_.Render(RenderState::kColorWriteEnable);
    s->textureFactor = state_.Render(RenderState::kTextureFactor);
    s->world = state_.world;
    s->view = state_.view;
    s->projection = state_.projection;
  }

  BookPtr book_;
  // The textures made, by id, for ReadTexture; they belong to their users.
  std::map<uint32_t, std::weak_ptr<RecTexture>> textures_;
  // A copy: later changes through RecSystem::Config do not reach a device that already exists.
  RecordingSystemConfig config_;
  Caps caps_;
  PresentParameters params_;
  // The book points at this member until the destructor clears the pointer.
  FaultInjector faults_;
  DeviceState state_;
  std::shared_ptr<RecPlainSurface> back_buffer_;
  bool in_scene_ = false;
  uint32_t texture_memory_;
  uint32_t presents_ = 0;
  GammaRamp gamma_;
};

// ---------------------------------------------------------------------------

class RecSystem : public RecordingSystem {
 public:
  // An empty list gets one default adapter, so adapter 0 exists from the start.
  explicit RecSystem(const RecordingSystemConfig& config) : config_(config) {
    if (config_.adapters.empty()) config_.adapters.push_back(DefaultAdapter());
  }

  static RecordingAdapter DefaultAdapter() {
    RecordingAdapter a;
    a.identifier.driver = "recording";
    a.identifier.description = "Recording Graphics Device";
    a.identifier.deviceName = "\\\\.\\DISPLAY1";
    // The high half holds the major number and the low half the minor one, giving 1.0.
    a.identifier.driverVersionHigh = (1u << 16) | 0;
    a.identifier.vendorId = 0;
    a.caps = RecordingCapableCaps();
    for (const auto& size : {std::pair{800u, 600u}, {1024u, 768u}, {1280u, 720u}, {1366u, 768u}, {1920u, 1080u}})
      a.modes.push_back(DisplayMode{size.first, size.second, 60, Format::kX8R8G8B8});
    return a;
  }

  const std::vector<uint32_t>& CreateDeviceAttempts() const override { return attempts_; }
  // A live reference: changes affect later questions to the system and devices created afterwards.
  RecordingSystemConfig& Config() override { return config_; }

  uint32_t GetAdapterCount() override { return static_cast<uint32_t>(config_.adapters.size()); }
  Result GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier* identifier) override {
    if (adapter >= config_.adapters.size() || !identifier) return kErrInvalidCall;
    *identifier = config_.adapters[adapter].identifier;
    return kOk;
  }
  // The formats and the windowed flag play no part; the answer rests on hasHal alone.
  Result CheckDeviceType(uint32_t adapter, Format, Format, bool) override {
    if (adapter >= config_.adapters.size()) return kErrInvalidCall;
    return config_.adapters[adapter].hasHal ? kOk : kErrNotAvailable;
  }
  Result GetDeviceCaps(uint32_t adapter, Caps* caps) override {
    // The injector comes before the argument checks, so an injected error is returned even for an
    // adapter that does not exist.
    const Result r = faults_.Take(FaultPoint::kGetDeviceCaps);
    if (r != kOk) return r;
    if (adapter >= config_.adapters.size() || !caps) return kErrInvalidCall;
    *caps = config_.adapters[adapter].caps;
    return kOk;
  }
  Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) override {
    const Result r = faults_.Take(FaultPoint::kGetAdapterDisplayMode);
    if (r != kOk) return r;
    if (adapter >= config_.adapters.size() || !mode) return kErrInvalidCall;
    *mode = config_.adapters[adapter].desktop;
    return kOk;
  }
  // Looser than RecDevice::CheckFormat: only the two configured lists are consulted, so a format
  // accepted here may still be refused when a texture is created.
  Result CheckDeviceFormat(uint32_t adapter, Format, uint32_t usage, ResourceType, Format format) override {
    const Result r = faults_.Take(FaultPoint::kCheckDeviceFormat);
    if (r != kOk) return r;
    if (adapter >= config_.adapters.size()) return kErrInvalidCall;
    if (Contains(config_.unsupportedFormats, format)) return kErrNotAvailable;
    if ((usage & kUsageRenderTarget) && Contains(config_.unsupportedRenderTargetFormats, format))
      return kErrNotAvailable;
    return kOk;
  }
  uint32_t GetAdapterModeCount(uint32_t adapter, Format format) override {
    if (adapter >= config_.adapters.size()) return 0;
    const auto& modes = config_.adapters[adapter].modes;
    return static_cast<uint32_t>(
        std::count_if(modes.begin(), modes.end(), [format](const DisplayMode& m) { return m.format == format; }));
  }
  // index counts only modes of the requested format. If the first and third modes match, index 1
  // gives the third. An index past the last match is an invalid call, which ends a caller's
  // enumeration.
  Result EnumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* mode) override {
    if (adapter >= config_.adapters.size() || !mode) return kErrInvalidCall;
    for (const DisplayMode& m : config_.adapters[adapter].modes) {
      if (m.format != format) continue;
      if (index-- == 0) {
        *mode = m;
        return kOk;
      }
    }
    return kErrInvalidCall;
  }
  Result CreateDevice(uint32_t adapter, uint32_t flags, const PresentParameters& params,
                      std::unique_ptr<Device>* device) override {
    // Noted before any check, so refused attempts are listed too, in the order they were made.
    attempts_.push_back(flags);
    if (!device || adapter >= config_.adapters.size()) return kErrInvalidCall;
    Result r = kOk;
    // With several flags set, hardware wins over mixed and mixed over software. Each has its own
    // fault point, so a caller's fallback from one to the next can be played through.
    if (flags & kCreateHardwareVertexProcessing) r = faults_.Take(FaultPoint::kCreateDeviceHardware);
    else if (flags & kCreateMixedVertexProcessing) r = faults_.Take(FaultPoint::kCreateDeviceMixed);
    else if (flags & kCreateSoftwareVertexProcessing) r = faults_.Take(FaultPoint::kCreateDeviceSoftware);
    else r = kErrInvalidCall;
    // Only the pure hardware request depends on this ability; mixed and software are granted
    // without it.
    if (r == kOk && (flags & kCreateHardwareVertexProcessing) && !config_.adapters[adapter].caps.hwTransformAndLight)
      r = kErrNotAvailable;
    // The same refusal that Reset makes, so a device cannot begin with settings it would later
    // reject.
    if (r == kOk && params.autoDepthStencil) r = kErrInvalidCall;
    if (r != kOk) {
      // Empties the caller's pointer, so a device from an earlier call is not mistaken for the new
      // one.
      device->reset();
      return r;
    }
    *device = std::make_unique<RecDevice>(params, config_, config_.adapters[adapter].caps);
    return kOk;
  }
  FaultInjector& Faults() override { return faults_; }

 private:
  RecordingSystemConfig config_;
  FaultInjector faults_;
  std::vector<uint32_t> attempts_;
};

}  // namespace
}  // namespace recording

std::unique_ptr<RecordingSystem> CreateRecordingSystem(const RecordingSystemConfig& config) {
  return std::make_unique<recording::RecSystem>(config);
}

// Skips RecSystem altogether: no attempt is listed, no creation fault applies and the parameters
// are not checked. The abilities come from the first configured adapter, or from
// RecordingCapableCaps if there is none.
std::unique_ptr<RecordingDevice> CreateRecordingDevice(const PresentParameters& params,
                                                       const RecordingSystemConfig& config) {
  Caps caps = config.adapters.empty() ? RecordingCapableCaps() : config.adapters[0].caps;
  return std::make_unique<recording::RecDevice>(params, config, caps);
}

}  // namespace platform::gfx
