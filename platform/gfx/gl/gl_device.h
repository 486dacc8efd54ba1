#pragma once
// The device over OpenGL: frame calls, states, resources and draws in the
// terms of device.h. The back buffer is a render-target texture of the
// present parameters' size; Present shows it in the window.

#include <memory>

#include "platform/gfx/device_state.h"
#include "platform/gfx/gl/gl_buffers.h"
#include "platform/gfx/gl/gl_framebuffer.h"
#include "platform/gfx/gl/gl_pipeline.h"
#include "platform/gfx/gl/gl_texture.h"

namespace platform::gfx::gl {

class GlDevice : public Device {
 public:
  // Null with *why set when the pipeline cannot be built.
  static std::unique_ptr<GlDevice> Create(const SharedPtr& shared, const PresentParameters& params, const Caps& caps,
                                          std::string* why);
  ~GlDevice() override;

  Result TestCooperativeLevel() override;
  Result Reset(const PresentParameters& params) override;
  const PresentParameters& GetPresentParameters() const override { return params_; }
  Result GetDeviceCaps(Caps* caps) const override;
  Result CheckFormat(Format format, uint32_t usage, ResourceType type) const override;

  Result BeginScene() override;
  Result EndScene() override;
  Result Present() override;
  bool PresentWaitsForDisplay() const override { return shared_->context->SyncsToDisplay(); }
  int DisplayRefreshRate() const override { return shared_->context->RefreshRate(); }
  Result Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) override;
  uint32_t GetAvailableTextureMem() override;
  void SetGammaRamp(bool calibrate, const GammaRamp& ramp) override;

  Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool,
                       TexturePtr* texture) override;
  Result CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, Format format, Pool pool,
                           CubeTexturePtr* texture) override;
  Result CreateFilledTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format, Pool pool,
                             const uint8_t* const* bytes, const uint32_t* pitches, TexturePtr* texture) override;
  Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                            VertexBufferPtr* buffer) override;
  Result CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                           IndexBufferPtr* buffer) override;
  Result CreateOffscreenPlainSurface(uint32_t width, uint32_t height, Format format, Pool pool,
                                     SurfacePtr* surface) override;
  Result GetBackBuffer(SurfacePtr* surface) override;
  Result SetRenderTarget(const SurfacePtr& surface) override;
  Result GetRenderTarget(SurfacePtr* surface) override;
  Result GetRenderTargetData(const SurfacePtr& renderTarget, const SurfacePtr& destination) override;
  Result UpdateTexture(const TexturePtr& source, const TexturePtr& destination) override;
  Result CopyRenderTarget(const SurfacePtr& source, const SurfacePtr& destination, const Rect& area) override;
  uint32_t DefaultPoolResourceCount() const override { return shared_->defaultPoolAlive; }

  Result SetRenderState(RenderState state, uint32_t value) override;
  uint32_t GetRenderState(RenderState state) const override;
  Result SetTextureStageState(uint32_t stage, TextureStageState type, uint32_t value) override;
  uint32_t GetTextureStageState(uint32_t stage, TextureStageState type) const override;
  Result SetSamplerState(uint32_t sampler, SamplerState type, uint32_t value) override;
  uint32_t GetSamplerState(uint32_t sampler, SamplerState type) const override;
  Result SetTexture(uint32_t stage, const BaseTexturePtr& texture) override;
  BaseTexturePtr GetTexture(uint32_t stage) const override;
  Result SetTransform(TransformState state, const Matrix& matrix) override;
  Result GetTransform(TransformState state, Matrix* matrix) const override;
  Result SetViewport(const Viewport& viewport) override;
  Result GetViewport(Viewport* viewport) const override;
  Result SetFVF(uint32_t fvf) override;
  uint32_t GetFVF() const override { return state_.fvf; }
  Result SetStreamSource(uint32_t stream, const VertexBufferPtr& buffer, uint32_t offset, uint32_t stride) override;
  Result SetIndices(const IndexBufferPtr& buffer) override;

  Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) override;
  Result DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minIndex, uint32_t numVertices,
                              uint32_t startIndex, uint32_t primitiveCount) override;
  Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                         uint32_t stride) override;
  Result DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t numVertices,
                                uint32_t primitiveCount, const void* indices, Format indexFormat,
                                const void* vertices, uint32_t stride) override;

  FaultInjector& Faults() override { return faults_; }

  // For tests: the state cache's counts of GL calls made and spared.
  StateCache& Cache() { return shared_->cache; }

 private:
  static constexpr size_t kVertexRingBytes = 4u << 20;
  static constexpr size_t kIndexRingBytes = 1u << 20;
  GlDevice(const SharedPtr& shared, const Caps& caps)
      : shared_(shared), caps_(caps), vertex_ring_(shared->cache, kVertexRingBytes),
        index_ring_(shared->cache, kIndexRingBytes) {}
  Result MakeBackBuffer();
  GlTexture* TargetTexture() const;
  TargetInfo Target() const;
  Result CheckDraw(PrimitiveType type, uint32_t count);
  // What `gl` draws (false when its pipeline cannot be prepared), unless
  // the draw is dropped; the target then counts as drawn into.
  template <class Gl>
  Result Issue(Gl&& gl);
  // A draw or clear of the back buffer while window frames are dropped.
  bool DropsThisDraw() const;
  // Vertices [first, first + count) of `bytes` into the ring; answers the
  // ring's vertex number of the first.
  uint32_t StreamVertices(const uint8_t* bytes, uint32_t count, uint32_t stride);
  // Draws `count` indices at `offset` bytes of the bound element buffer,
  // each moved by `base`.
  void DrawElements(PrimitiveType type, uint32_t count, bool wide, size_t offset, int64_t base);

  SharedPtr shared_;
  Caps caps_;
  PresentParameters params_;
  FaultInjector faults_;
  DeviceState state_;
  std::shared_ptr<GlTexture> back_buffer_;
  Pipeline pipeline_;
  PresentPass present_;
  RingBuffer vertex_ring_;
  RingBuffer index_ring_;
  bool in_scene_ = false;
  GammaRamp gamma_;
};

}  // namespace platform::gfx::gl
