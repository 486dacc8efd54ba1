#pragma once
// A graphics system and device that draw nothing and record everything: the
// calls made, each draw with its vertices, indices and the state it saw, and
// the resources made. Textures, surfaces and buffers keep their bytes, so
// lock/unlock round trips, clears of render targets, read-backs and
// uploads behave as on a real device. Adapters, capabilities and display
// modes are whatever the test configures. Logic tests of the renderer run
// on it without a GPU.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/device.h"

namespace platform::gfx {

enum class CallKind : uint8_t {
  kTestCooperativeLevel,
  kReset,
  kBeginScene,
  kEndScene,
  kPresent,
  kClear,            // a: flags, b: colour
  kSetGammaRamp,     // a: calibrate
  kCreateTexture,    // object: new id (0 when it failed), a: width, b: height, c: format
  kCreateCubeTexture,
  kCreateVertexBuffer,  // a: length
  kCreateIndexBuffer,   // a: length
  kCreateSurface,       // off-screen plain surface; a: width, b: height, c: format
  kSetRenderTarget,     // object: surface id (0: the back buffer)
  kGetRenderTargetData, // object: render target id, a: destination id
  kUpdateTexture,       // object: source id, a: destination id
  kSetRenderState,      // a: state, b: value
  kSetTextureStageState,  // a: stage, b: type, c: value
  kSetSamplerState,       // a: sampler, b: type, c: value
  kSetTexture,            // a: stage, object: texture id (0: none)
  kSetTransform,          // a: transform state
  kSetViewport,           // a: x, b: y, c: width, d: height
  kSetFVF,                // a: fvf
  kSetStreamSource,       // object: buffer id, a: offset, b: stride
  kSetIndices,            // object: buffer id
  kDraw,                  // a: index into Draws()
  kLock,                  // object: resource id, a: level, b: flags
  kUnlock,                // object: resource id, a: level
  kAddDirtyRect,          // object: texture id
};

struct RecordedCall {
  CallKind kind = CallKind::kBeginScene;
  uint32_t object = 0;
  uint32_t a = 0, b = 0, c = 0, d = 0;
  Result result = kOk;
};

// The state a draw was made with (stages 0 and 1; texture and target ids as
// RecordingDevice::IdOf answers them, 0 for none / the back buffer).
struct DrawState {
  uint32_t fvf = 0;
  uint32_t renderTarget = 0;
  Viewport viewport;
  uint32_t texture[2] = {0, 0};
  uint32_t alphaBlend = 0, srcBlend = 0, destBlend = 0, blendOp = 0;
  uint32_t alphaTest = 0, alphaRef = 0, alphaFunc = 0;
  uint32_t cull = 0, colorWrite = 0, textureFactor = 0;
  uint32_t colorOp[2] = {}, colorArg1[2] = {}, colorArg2[2] = {};
  uint32_t alphaOp[2] = {}, alphaArg1[2] = {}, alphaArg2[2] = {};
  uint32_t addressU[2] = {}, addressV[2] = {};
  uint32_t magFilter[2] = {}, minFilter[2] = {}, mipFilter[2] = {};
  Matrix world, view, projection;
};

// One vertex of a recorded draw, whichever layout it had (missing parts 0).
struct RecordedVertex {
  float x = 0, y = 0, z = 0, rhw = 0;
  uint32_t color = 0;
  float u = 0, v = 0, u1 = 0, v1 = 0;
};

struct RecordedDraw {
  PrimitiveType type = PrimitiveType::kTriangleList;
  uint32_t primitiveCount = 0;
  bool indexed = false;
  bool fromUserMemory = false;  // the *UP calls
  uint32_t stride = 0;
  // The vertices the draw could read: non-indexed from the start vertex,
  // indexed from baseVertex + minIndex, numVertices of them.
  std::vector<uint8_t> vertexBytes;
  uint32_t vertexCount = 0;
  // Indices as given, made relative to the first recorded vertex.
  std::vector<uint32_t> indices;
  DrawState state;

  RecordedVertex Vertex(uint32_t i) const;  // decoded by state.fvf
};

struct RecordedResource {
  uint32_t id = 0;
  ResourceType type = ResourceType::kTexture;
  uint32_t width = 0, height = 0, levels = 0;  // buffers: width = bytes
  uint32_t usage = 0;
  Format format = Format::kUnknown;
  Pool pool = Pool::kDefault;
  bool alive = true;
};

class RecordingDevice : public Device {
 public:
  ~RecordingDevice() override;

  // What happened, in order; Draws() holds the draw details.
  virtual const std::vector<RecordedCall>& Calls() const = 0;
  virtual const std::vector<RecordedDraw>& Draws() const = 0;
  virtual const std::vector<RecordedResource>& Resources() const = 0;
  // Calls of a kind (with the first argument, when given).
  virtual uint32_t CountCalls(CallKind kind) const = 0;
  virtual uint32_t CountCalls(CallKind kind, uint32_t a) const = 0;
  // Forgets calls and draws (resources stay).
  virtual void ClearRecord() = 0;
  // Stops (or restarts) recording calls and draws, e.g. around set-up.
  virtual void SetRecording(bool on) = 0;

  // The id of a resource made by this device (0 for null or foreign ones).
  virtual uint32_t IdOf(const BaseTexture* texture) const = 0;
  virtual uint32_t IdOf(const Surface* surface) const = 0;
  virtual uint32_t IdOf(const VertexBuffer* buffer) const = 0;
  virtual uint32_t IdOf(const IndexBuffer* buffer) const = 0;

  // Level 0 of a texture this device made and that is still alive, as
  // 0xAARRGGBB pixels row by row (its format converted): what a replay of
  // the record elsewhere draws with. False for an unknown or released id.
  virtual bool ReadTexture(uint32_t id, std::vector<uint32_t>* pixels, uint32_t* width, uint32_t* height) = 0;

  // What TestCooperativeLevel's loss state and GetAvailableTextureMem
  // answer can be set too.
  virtual void SetAvailableTextureMem(uint32_t bytes) = 0;
  virtual const GammaRamp& LastGammaRamp() const = 0;
  virtual uint32_t PresentCount() const = 0;
};

struct RecordingAdapter {
  AdapterIdentifier identifier;
  bool hasHal = true;
  Caps caps;  // RecordingCapableCaps() unless the test changes it
  DisplayMode desktop{1920, 1080, 60, Format::kX8R8G8B8};
  std::vector<DisplayMode> modes;  // every format mixed; filtered per query
};

struct RecordingSystemConfig {
  std::vector<RecordingAdapter> adapters;  // empty: one default adapter
  uint32_t textureMemory = 512u * 1024u * 1024u;
  // Formats CheckDeviceFormat and Device::CheckFormat refuse.
  std::vector<Format> unsupportedFormats;
  // Formats refused as render targets only.
  std::vector<Format> unsupportedRenderTargetFormats;
  // Whether the devices made start recording calls and draws; a game played
  // for thousands of frames on one keeps no record that grows each frame.
  bool record = true;
};

// A capable device: hardware transform and rasterisation, 8192 textures, no
// power-of-two or square limits, shader model 3, DXT, dynamic textures.
Caps RecordingCapableCaps();

class RecordingSystem : public System {
 public:
  // behaviour flags of every CreateDevice call, in order.
  virtual const std::vector<uint32_t>& CreateDeviceAttempts() const = 0;
  virtual RecordingSystemConfig& Config() = 0;
};

std::unique_ptr<RecordingSystem> CreateRecordingSystem(const RecordingSystemConfig& config = {});

// A device straight away (adapter 0, hardware processing), for tests that
// need no system.
std::unique_ptr<RecordingDevice> CreateRecordingDevice(const PresentParameters& params = {800, 600},
                                                       const RecordingSystemConfig& config = {});

}  // namespace platform::gfx
