#pragma once
// The graphics device the renderer draws through, shaped like the Direct3D 9
// device it was written for: a system object that answers adapter, mode and
// capability questions and creates the device; the device with its frame
// calls, states, draws and resources; textures, surfaces and buffers that
// are locked for their bytes. Two implementations answer it: OpenGL 3.3
// (gl_system.h) and a recording one for tests (recording_device.h).
//
// Conventions kept from the original device, so the renderer's arithmetic
// stays as written:
// - Pre-transformed vertices (kFvfXyzRhw) are in render-target pixels with
//   pixel centres on whole numbers: a quad from (-0.5, -0.5) to
//   (w - 0.5, h - 0.5) covers exactly the w x h pixels.
// - y runs down; locked and read-back rows run top-down.
// - Colours are 32-bit 0xAARRGGBB (bytes B, G, R, A in memory).
// - Calls answer a Result (types.h); nothing throws.
//
// Resources are shared handles: a handle keeps its object alive, the device
// keeps the objects it has bound (textures, buffers, render target) alive
// while they are bound, and a level's surface keeps its texture alive.
// Everything runs on the thread that created the device.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/gfx/fault_injector.h"
#include "platform/gfx/types.h"

namespace platform::gfx {

// A rectangle of pixels that can be locked: a texture level, the back
// buffer or an off-screen plain surface.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual Result GetDesc(SurfaceDesc* desc) const = 0;
  // Locks the rectangle (the whole surface when null) for its bytes, rows
  // top-down. kLockReadOnly: the bytes are not written back. kLockDiscard:
  // the old contents need not be kept (the bytes are then undefined). The
  // back buffer and render targets can be locked too (their pixels are read
  // back), which the original device refused; use it for reading only.
  // Fails with kErrInvalidCall when already locked or the rectangle lies
  // outside the surface.
  virtual Result LockRect(LockedRect* locked, const Rect* rect, uint32_t flags) = 0;
  virtual Result UnlockRect() = 0;
};
using SurfacePtr = std::shared_ptr<Surface>;

class BaseTexture {
 public:
  virtual ~BaseTexture() = default;
  virtual ResourceType GetType() const = 0;  // kTexture or kCubeTexture
  virtual uint32_t GetLevelCount() const = 0;
};
using BaseTexturePtr = std::shared_ptr<BaseTexture>;

class Texture : public BaseTexture {
 public:
  ResourceType GetType() const override { return ResourceType::kTexture; }
  virtual Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const = 0;
  // The surface of a level; it keeps the texture alive. Level 0 of a
  // render-target texture is what SetRenderTarget and render-to-surface
  // take.
  virtual Result GetSurfaceLevel(uint32_t level, SurfacePtr* surface) = 0;
  // As Surface::LockRect on the level. Managed and dynamic textures upload
  // the locked area (plus any dirty rectangles) when unlocked, unless the
  // lock was read-only or had kLockNoDirtyUpdate.
  virtual Result LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) = 0;
  virtual Result UnlockRect(uint32_t level) = 0;
  // Marks an area for upload at the next unlock (null: the whole texture).
  virtual Result AddDirtyRect(const Rect* rect) = 0;
  // Replaces a whole level with `bytes`, rows of `pitch` bytes in the
  // texture's format (rows of blocks when compressed), as a lock that
  // discards the level, a copy and the unlock do. A device that hands the
  // rows to its driver as they are does so without a copy of its own.
  virtual Result FillLevel(uint32_t level, const uint8_t* bytes, uint32_t pitch) {
    SurfaceDesc desc;
    Result r = GetLevelDesc(level, &desc);
    if (Failed(r)) return r;
    if (!bytes) return kErrInvalidCall;
    LockedRect locked;
    r = LockRect(level, &locked, nullptr, kLockDiscard);
    if (Failed(r)) return r;
    const uint32_t rows = RowCount(desc.format, desc.height), rowBytes = RowPitch(desc.format, desc.width);
    for (uint32_t y = 0; y < rows; ++y)
      std::memcpy(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(y) * static_cast<size_t>(locked.pitch),
                  bytes + static_cast<size_t>(y) * pitch, rowBytes);
    return UnlockRect(level);
  }
};
using TexturePtr = std::shared_ptr<Texture>;

// Six square faces (+x, -x, +y, -y, +z, -z). Made from cube-map image files
// only; binding one to a stage draws as if no texture were bound, since the
// 2D pipeline has no cube lookups.
class CubeTexture : public BaseTexture {
 public:
  ResourceType GetType() const override { return ResourceType::kCubeTexture; }
  virtual Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const = 0;
  virtual Result LockRect(uint32_t face, uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) = 0;
  virtual Result UnlockRect(uint32_t face, uint32_t level) = 0;
};
using CubeTexturePtr = std::shared_ptr<CubeTexture>;

class VertexBuffer {
 public:
  virtual ~VertexBuffer() = default;
  virtual Result GetDesc(BufferDesc* desc) const = 0;
  // Locks `size` bytes from `offset` (size 0: to the end). kLockDiscard
  // gives fresh storage while earlier draws still read the old bytes.
  virtual Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
  virtual Result Unlock() = 0;
};
using VertexBufferPtr = std::shared_ptr<VertexBuffer>;

class IndexBuffer {
 public:
  virtual ~IndexBuffer() = default;
  virtual Result GetDesc(BufferDesc* desc) const = 0;
  virtual Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) = 0;
  virtual Result Unlock() = 0;
};
using IndexBufferPtr = std::shared_ptr<IndexBuffer>;

class Device {
 public:
  virtual ~Device() = default;

  // --- Life cycle --------------------------------------------------------
  // kOk, kErrDeviceLost (not yet resettable) or kErrDeviceNotReset (reset
  // it now). Only the fault switches make it answer anything but kOk.
  virtual Result TestCooperativeLevel() = 0;
  // Applies new present parameters (back-buffer size and format, vsync).
  // Default-pool resources need not be released first: nothing is lost here
  // (the count is in DefaultPoolResourceCount for tests that check it).
  virtual Result Reset(const PresentParameters& params) = 0;
  virtual const PresentParameters& GetPresentParameters() const = 0;
  virtual Result GetDeviceCaps(Caps* caps) const = 0;
  // kOk when textures of the format can be made with the usage (0 or
  // kUsageRenderTarget / kUsageDynamic), else kErrNotAvailable.
  virtual Result CheckFormat(Format format, uint32_t usage, ResourceType type) const = 0;

  // --- Frame -------------------------------------------------------------
  // Scene brackets; a second BeginScene without EndScene is kErrInvalidCall.
  virtual Result BeginScene() = 0;
  virtual Result EndScene() = 0;
  // Shows the back buffer in the window (scaled to its client area);
  // kErrDeviceLost while the device is lost.
  virtual Result Present() = 0;
  // Present waits for the display's refresh: vertical sync was asked for
  // and granted.
  virtual bool PresentWaitsForDisplay() const { return false; }
  // The display's refresh rate in frames a second; 0 when unknown.
  virtual int DisplayRefreshRate() const { return 0; }
  // Fills the current viewport of the render target with the colour when
  // flags hold kClearTarget; depth and stencil bits are ignored (there is
  // no depth or stencil buffer).
  virtual Result Clear(uint32_t flags, uint32_t argb, float z, uint32_t stencil) = 0;
  // Bytes of texture memory free, 0 when the driver does not say.
  virtual uint32_t GetAvailableTextureMem() = 0;
  // Full-screen gamma ramp; may have no effect (then it is only kept).
  virtual void SetGammaRamp(bool calibrate, const GammaRamp& ramp) = 0;

  // --- Resources ---------------------------------------------------------
  // levels 0 makes the full chain. Render targets are kPool::kDefault with
  // kUsageRenderTarget. kPool::kSystemMem textures are lockable memory for
  // GetRenderTargetData and UpdateTexture; they cannot be drawn.
  virtual Result CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                               Pool pool, TexturePtr* texture) = 0;
  virtual Result CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, Format format, Pool pool,
                                   CubeTexturePtr* texture) = 0;
  // CreateTexture with every level filled at once, level i from bytes[i] in
  // rows of pitches[i] bytes, as FillLevel fills it: a driver that clears
  // new storage need not clear what is overwritten at once.
  virtual Result CreateFilledTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
                                     Pool pool, const uint8_t* const* bytes, const uint32_t* pitches,
                                     TexturePtr* texture) {
    Result r = CreateTexture(width, height, levels, usage, format, pool, texture);
    if (Failed(r) || !*texture) return r;
    for (uint32_t i = 0; i < levels; ++i) {
      r = (*texture)->FillLevel(i, bytes[i], pitches[i]);
      if (Failed(r)) {
        texture->reset();
        return r;
      }
    }
    return kOk;
  }
  // length in bytes; fvf describes the vertices (informative).
  virtual Result CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, Pool pool,
                                    VertexBufferPtr* buffer) = 0;
  // format kIndex16 or kIndex32.
  virtual Result CreateIndexBuffer(uint32_t length, uint32_t usage, Format format, Pool pool,
                                   IndexBufferPtr* buffer) = 0;
  // A lockable surface in system memory, whatever the pool says.
  virtual Result CreateOffscreenPlainSurface(uint32_t width, uint32_t height, Format format, Pool pool,
                                             SurfacePtr* surface) = 0;
  // The back buffer (one, no multisampling); lock it read-only for its
  // pixels.
  virtual Result GetBackBuffer(SurfacePtr* surface) = 0;
  // Render target 0: the back buffer or level 0 of a render-target texture.
  // Setting a target also sets the viewport to the whole target.
  virtual Result SetRenderTarget(const SurfacePtr& surface) = 0;
  virtual Result GetRenderTarget(SurfacePtr* surface) = 0;
  // Copies a render target's pixels into a system-memory surface of the
  // same size and format.
  virtual Result GetRenderTargetData(const SurfacePtr& renderTarget, const SurfacePtr& destination) = 0;
  // Copies a system-memory texture into a default-pool texture of the same
  // size and format (level 0 and the levels both have).
  virtual Result UpdateTexture(const TexturePtr& source, const TexturePtr& destination) = 0;
  // Copies a rectangle of one render target's pixels to the same place in
  // another of the same format, pixel for pixel: no blending, no viewport.
  virtual Result CopyRenderTarget(const SurfacePtr& source, const SurfacePtr& destination, const Rect& area) = 0;
  // Default-pool textures, surfaces and buffers alive (the original device
  // refused to reset while any existed; tests check the renderer's release).
  virtual uint32_t DefaultPoolResourceCount() const = 0;

  // --- State -------------------------------------------------------------
  virtual Result SetRenderState(RenderState state, uint32_t value) = 0;
  virtual uint32_t GetRenderState(RenderState state) const = 0;
  // Stages 0..7 are kept; stages 0 and 1 take part in drawing.
  virtual Result SetTextureStageState(uint32_t stage, TextureStageState type, uint32_t value) = 0;
  virtual uint32_t GetTextureStageState(uint32_t stage, TextureStageState type) const = 0;
  virtual Result SetSamplerState(uint32_t sampler, SamplerState type, uint32_t value) = 0;
  virtual uint32_t GetSamplerState(uint32_t sampler, SamplerState type) const = 0;
  // Null unbinds (the stage's texture argument then reads white).
  virtual Result SetTexture(uint32_t stage, const BaseTexturePtr& texture) = 0;
  virtual BaseTexturePtr GetTexture(uint32_t stage) const = 0;
  virtual Result SetTransform(TransformState state, const Matrix& matrix) = 0;
  virtual Result GetTransform(TransformState state, Matrix* matrix) const = 0;
  virtual Result SetViewport(const Viewport& viewport) = 0;
  virtual Result GetViewport(Viewport* viewport) const = 0;
  // The vertex layout of the following draws (kFvfScreenVertex,
  // kFvfScreenVertex2UV or kFvfSceneVertex). There are no vertex shaders:
  // this alone selects the fixed-function path.
  virtual Result SetFVF(uint32_t fvf) = 0;
  virtual uint32_t GetFVF() const = 0;
  virtual Result SetStreamSource(uint32_t stream, const VertexBufferPtr& buffer, uint32_t offsetBytes,
                                 uint32_t stride) = 0;
  virtual Result SetIndices(const IndexBufferPtr& buffer) = 0;

  // --- Drawing -----------------------------------------------------------
  // From stream 0.
  virtual Result DrawPrimitive(PrimitiveType type, uint32_t startVertex, uint32_t primitiveCount) = 0;
  // From stream 0 and the index buffer; index i reads vertex
  // baseVertex + i.
  virtual Result DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minIndex,
                                      uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount) = 0;
  // From caller memory (copied before returning).
  virtual Result DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                                 uint32_t stride) = 0;
  virtual Result DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t numVertices,
                                        uint32_t primitiveCount, const void* indices, Format indexFormat,
                                        const void* vertices, uint32_t stride) = 0;

  // --- Tests -------------------------------------------------------------
  // Forced failures and simulated device loss.
  virtual FaultInjector& Faults() = 0;
};

// In place of the Direct3D object: adapters, their identification,
// capabilities and display modes, and the device.
class System {
 public:
  virtual ~System() = default;
  virtual uint32_t GetAdapterCount() = 0;
  virtual Result GetAdapterIdentifier(uint32_t adapter, AdapterIdentifier* identifier) = 0;
  // kOk when the adapter has a hardware device for the formats.
  virtual Result CheckDeviceType(uint32_t adapter, Format displayFormat, Format backBufferFormat,
                                 bool windowed) = 0;
  virtual Result GetDeviceCaps(uint32_t adapter, Caps* caps) = 0;
  // The desktop's current mode.
  virtual Result GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) = 0;
  // kOk when a resource of the format can be made with the usage on a
  // display of adapterFormat.
  virtual Result CheckDeviceFormat(uint32_t adapter, Format adapterFormat, uint32_t usage, ResourceType type,
                                   Format format) = 0;
  // The adapter's full-screen modes of one format, in a fixed order.
  virtual uint32_t GetAdapterModeCount(uint32_t adapter, Format format) = 0;
  virtual Result EnumAdapterModes(uint32_t adapter, Format format, uint32_t index, DisplayMode* mode) = 0;
  // Makes the device on the system's window. behaviorFlags hold one of
  // kCreateHardwareVertexProcessing, kCreateMixedVertexProcessing and
  // kCreateSoftwareVertexProcessing, optionally kCreateMultithreaded.
  virtual Result CreateDevice(uint32_t adapter, uint32_t behaviorFlags, const PresentParameters& params,
                              std::unique_ptr<Device>* device) = 0;
  virtual FaultInjector& Faults() = 0;
};

}  // namespace platform::gfx
