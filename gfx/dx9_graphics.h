#pragma once
// Dx9Graphics: the renderer over the Direct3D-9-shaped device of the
// platform layer. Its device side (creation with fall-backs, frames,
// lost-device detection and the reset loop that re-creates the device after
// repeated failures, gamma, screenshots, factories), its drawing state and
// draw calls, its vertex and index buffer pools, and the identification of
// the adapter with its display modes.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gfx/dx9_device_context.h"
#include "gfx/graphics.h"
#include "platform/gfx/device.h"

class DX9VertexBuffer;
class DX9IndexBuffer;
class DX9VBSet;
class DX9IBSet;

class Dx9Graphics : public Graphics {
 public:
  // Vertex processing the device was created with.
  enum VertexProcessing : int32_t { kHardware = 0, kSoftware = 1, kMixed = 2 };

  // In place of the Direct3D object: the graphics system of the platform
  // layer. Null makes Init fail as a missing Direct3D would.
  explicit Dx9Graphics(std::unique_ptr<platform::gfx::System> system);
  ~Dx9Graphics() override;

  // What Graphics::Create makes its system with (the application installs
  // the one over its window). Without one Graphics::Create makes a renderer
  // without system, whose Init fails.
  using SystemFactory = std::function<std::unique_ptr<platform::gfx::System>()>;
  static void SetSystemFactory(SystemFactory factory);
  // One that wins over the factory installed, whoever installs it: a test
  // that plays the real program in its real window, whose shell puts
  // OpenGL over that window, gives the game a system that draws nothing.
  // Null gives the installed factory back.
  static void SetSystemOverride(SystemFactory factory);
  static std::unique_ptr<platform::gfx::System> MakeSystem();

  // The renderer's device, or null (no renderer, no device).
  static platform::gfx::Device* CurrentDevice();
  static Dx9Graphics* Current();

  // Every device is created multithreaded while this is on (off at start).
  static void SetMultithreadedDevice(bool on);
  static bool IsMultithreadedDevice();
  // The lost-retry and failed-reset counters (process-wide).
  static uint32_t LostRetryCounter();
  static uint32_t FailedResetCounter();
  static void ResetRetryCounters();

  // --- Graphics operations ---
  bool Init() override;
  bool OpenDisplay(int32_t width, int32_t height, bool fullscreen) override;
  void RegisterImageFormats() override;
  void* GetDevice() override { return context_.device.get(); }
  void PickWideRes(int32_t& width, int32_t& height, bool forBackBuffer) override;
  void Pick43Res(int32_t& width, int32_t& height, bool forBackBuffer) override;
  bool Shutdown() override;
  bool ReleaseDevice() override;
  bool ResetDevice(int32_t width, int32_t height, bool fullscreen) override;
  bool IsDeviceUsable() override;
  bool BeginScene() override;
  void EndScene() override;
  void Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t target, bool clearDepth,
             bool clearStencil) override;
  bool Present() override;
  bool PresentWaitsForDisplay() override { return context_.device && context_.device->PresentWaitsForDisplay(); }
  int32_t DisplayRefreshRate() override { return context_.device ? context_.device->DisplayRefreshRate() : 0; }
  void ResetRenderStates() override;
  void ResetTextureStages() override;
  void SetStageState(int32_t stage, int32_t type, int32_t value) override;
  void SetRenderStateKind(int32_t kind, int32_t value) override;
  void SetTexture(int32_t stage, Image* image) override;
  void SetAddressMode(int32_t stage, bool wrapU, bool wrapV) override;
  void SetCameraTransform(int32_t kind, const float matrix[16]) override;
  void SetCameraViewport(const CameraViewport& viewport) override;
  void DrawArray(ScreenVertex* vertices, int32_t count, int32_t type) override;
  void DrawIndexedArray(ScreenVertex* vertices, int32_t count, const uint16_t* indices, int32_t indexCount,
                        int32_t type) override;
  void DrawIndexedUP2UV(ScreenVertex2UV* vertices, int32_t count, const uint16_t* indices, int32_t indexCount,
                        int32_t type) override;
  void DrawUP3D(SceneVertex* vertices, int32_t count, int32_t type) override;
  void DrawIndexedUP3D(SceneVertex* vertices, int32_t count, const uint16_t* indices, int32_t indexCount,
                       int32_t type) override;
  void StencilOn(int32_t comparison, uint32_t reference, uint32_t writeMask, int32_t failOp, int32_t passOp,
                 int32_t depthFailOp) override;
  void StencilOff() override;
  std::string GetAdapterName() override { return adapterText_; }
  std::string GetSystemInfo() override { return systemText_; }
  bool GetTextureMemory(uint32_t& amount, bool inMegabytes) override;
  bool LargeTexturesOK() override;
  bool IsRendering() override { return inScene_ || Graphics::IsRenderingToTexture(); }
  Image* LoadImage(const std::string& name) override;
  Image* ImageFromMemory(const void* bytes, uint32_t size) override;
  DynamicImage* NewDynamicImage(int32_t width, int32_t height, int32_t bitsPerPixel) override;
  bool IsRecovering() override { return deviceLost_ || recreatePending_ || opening_ || resetting_; }
  bool IsRecreatePending() override { return recreatePending_; }
  bool IsOpening() override { return opening_; }
  bool IsResetting() override { return resetting_; }
  void SetFiltering(bool linear) override;
  void ReleaseDeviceObjects() override;
  void SetGamma(float red, float green, float blue) override;
  bool IsFullscreen() override { return !windowed; }

  // --- Internal operations (public for the parts of the renderer) ---
  void BuildPresentParameters(bool fullscreen, int32_t width, int32_t height);
  bool CreateDevice(int32_t width, int32_t height, bool fullscreen);
  bool RecreateDevice(int32_t width, int32_t height, bool fullscreen);
  void ApplyBackBufferSize(int32_t width, int32_t height);
  void PlaceWindow(int32_t width, int32_t height, bool fullscreen, bool opening);
  void TakeScreenshot();

  void IdentifyAdapter();
  void EnumerateModes(platform::gfx::Format format, uint32_t minWidth, uint32_t minHeight, bool rebuild);
  uint32_t PickRefreshRate(uint32_t width, uint32_t height, uint32_t bits) const;

  DX9VertexBuffer* GetVertexBuffer(int32_t count);
  DX9IndexBuffer* GetIndexBuffer(int32_t count);
  void ReleaseBufferPools();

  // --- State, for the other parts and for tests ---
  platform::gfx::System* GetSystem() const { return system_.get(); }
  platform::gfx::Device* Device() const { return context_.device.get(); }
  const platform::gfx::PresentParameters& PresentParams() const { return context_.presentParams; }
  const std::vector<platform::gfx::DisplayMode>& DisplayModes() const { return displayModes_; }
  void SetDisplayModes(std::vector<platform::gfx::DisplayMode> modes) { displayModes_ = std::move(modes); }
  int32_t GetVertexProcessing() const { return vertexProcessing_; }
  bool IsDeviceLost() const { return deviceLost_; }
  bool IsLostNotReady() const { return lostNotReady_; }
  bool IsInScene() const { return inScene_; }
  int32_t AdapterOrdinal() const { return adapterOrdinal_; }
  int32_t ExactModeWidth() const { return exactModeWidth_; }
  int32_t ExactModeHeight() const { return exactModeHeight_; }
  int32_t ExactModeDepth() const { return exactModeDepth_; }
  void SetExactMode(int32_t width, int32_t height, int32_t depth) {
    exactModeWidth_ = width;
    exactModeHeight_ = height;
    exactModeDepth_ = depth;
  }
  int32_t LastWidth() const { return lastWidth_; }
  int32_t LastHeight() const { return lastHeight_; }
  const std::vector<std::unique_ptr<DX9VBSet>>& VertexBufferSets() const { return vbSets_; }
  const std::vector<std::unique_ptr<DX9IBSet>>& IndexBufferSets() const { return ibSets_; }
  int32_t RenderStateMemo(int32_t kind) const { return renderStateMemo_[kind]; }
  int32_t StageStateMemo(int32_t stage, int32_t type) const { return stageStateMemo_[stage][type]; }

 private:
  void ResetMemos();
  // The common start of every draw call: false when nothing is to be drawn;
  // otherwise the vertices are scaled and the frame counters counted.
  template <class V>
  bool PrepareDraw(V* vertices, int32_t vertexCount, int32_t countForType, int32_t type,
                   platform::gfx::PrimitiveType& primitive, uint32_t& primitives);

  std::unique_ptr<platform::gfx::System> system_;
  // The device, its present parameters and the vertex-processing flag, as
  // the renderer's resources read them.
  gfx::Dx9DeviceContext context_;
  platform::gfx::DisplayMode desktopMode_;
  int32_t vertexProcessing_ = kMixed;
  bool tryHardwareVertexProcessing_ = true;
  bool deviceLost_ = true;
  bool lostNotReady_ = false;
  bool recreatePending_ = false;
  bool opening_ = false;
  bool resetting_ = false;
  bool inScene_ = false;
  std::vector<platform::gfx::DisplayMode> displayModes_;
  std::string adapterText_;
  std::string systemText_;
  int32_t adapterOrdinal_ = 0;
  int32_t lastWidth_ = 0;
  int32_t lastHeight_ = 0;
  std::vector<std::unique_ptr<DX9VBSet>> vbSets_;
  std::vector<std::unique_ptr<DX9IBSet>> ibSets_;
  int32_t renderStateMemo_[kRenderStateKinds];
  int32_t stageStateMemo_[2][kStageStateTypes];
  int32_t exactModeWidth_ = 0;
  int32_t exactModeHeight_ = 0;
  int32_t exactModeDepth_ = 0;
  // LargeTexturesOK decides once whether the desktop is large.
  int8_t largeDesktop_ = -1;
};

// Megabytes rounded up to a multiple of 16.
uint64_t MegabytesRoundedUp(uint64_t bytes);
const char* YesNo(bool flag);
