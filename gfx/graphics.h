#pragma once
// Graphics: the abstract renderer of the engine. One instance per process,
// made when the window handler initialises graphics and reached everywhere
// through Graphics::Instance. Besides its operations it owns the state the
// whole 2D pipeline reads: the virtual screen size (and the screen metrics
// derived from it), the letterbox offsets, the pixel scale, the capability
// and mode flags, the image cache pool, the registered video streams, the
// gamma values, the per-frame counters and the pending screenshot request.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/screen_vertex.h"

class Image;
class DynamicImage;
class ImageCache;
class ImageCachePool;
class Font;

namespace gfx {
class GraphicsHost;
}

// What the renderer asks of a video stream in its list: the video streams
// implement it, so the renderer can close their clips before it re-creates
// the device and open them again afterwards.
class RegisteredVideoStream {
 public:
  virtual ~RegisteredVideoStream();
  // The stream holds an open clip.
  virtual bool HasClip() const = 0;
  virtual void CloseClip() = 0;
  virtual bool OpenClip() = 0;
};

// A viewport in back-buffer pixels.
struct CameraViewport {
  uint32_t x = 0;
  uint32_t y = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  float minZ = 0.0f;
  float maxZ = 1.0f;
};

// One screenshot, taken at the next EndScene.
struct ScreenshotRequest {
  using Callback = void (*)(ScreenshotRequest& request);
  static constexpr uint32_t kKeepPixels = 2;
  static constexpr uint32_t kHalfSize = 4;
  static constexpr uint32_t kJpeg = 8;

  std::string name;  // the requested path without its extension
  std::string path;  // name plus ".png" or ".jpg", once taken
  uint32_t flags = 0;
  Callback callback = nullptr;
  void* userData = nullptr;
  uint32_t width = 0;
  uint32_t height = 0;
  // The back buffer's format; the bytes per pixel when the pixels are kept.
  uint32_t format = 0;
  std::vector<uint8_t> pixels;  // height x pitch bytes when the pixels are kept
  uint32_t pixelBytes = 0;
};

class Graphics {
 public:
  // Render-state kinds (SetRenderStateKind).
  enum RenderStateKind : int32_t {
    kAlphaBlend = 0,
    kAlphaTest = 1,
    kAlphaRef = 2,
    kLighting = 3,
    kDepthWrite = 4,
    kDepthTest = 5,
    kSrcBlend = 6,
    kDstBlend = 7,
    kCulling = 8,
    kAlphaFunc = 9,
    kColourWrite = 10,
  };
  static constexpr int32_t kRenderStateKinds = 11;
  // Blend factors (kinds 6 and 7).
  enum BlendFactor : int32_t {
    kBlendOne = 3,
    kBlendZero = 4,
    kBlendSrcColour = 5,
    kBlendInvSrcColour = 6,
    kBlendSrcAlpha = 7,
    kBlendInvSrcAlpha = 8,
    kBlendDestColour = 9,
    kBlendInvDestColour = 10,
    kBlendDestAlpha = 11,
    kBlendInvDestAlpha = 12,
  };
  // Texture-stage state types and values (SetStageState).
  enum StageStateType : int32_t {
    kColourArg1 = 0,
    kColourArg2 = 1,
    kAlphaArg1 = 2,
    kAlphaArg2 = 3,
    kColourOp = 4,
    kAlphaOp = 5,
    kMipFilter = 6,
  };
  static constexpr int32_t kStageStateTypes = 7;
  enum StageValue : int32_t {
    kStageModulate = 0,
    kStageAdd = 1,
    kStageModulate2 = 2,
    kStageSelectArg1 = 3,
    kStageSelectArg2 = 4,
    kStageDisable = 5,
    kStageDiffuse = 6,
    kStageCurrent = 7,
    kStageTexture = 8,
    kStageTextureFactor = 9,
    kStageLinear = 10,
    kStageNone = 11,
  };
  // Transform kinds (SetCameraTransform); 3 to 10 are texture transforms.
  enum TransformKind : int32_t { kWorld = 0, kView = 1, kProjection = 2, kTexture0 = 3 };
  // Primitive types of the draw calls.
  enum PrimitiveType : int32_t {
    kPointList = 0,
    kLineList = 1,
    kLineStrip = 2,
    kTriangleList = 3,
    kTriangleStrip = 4,
    kTriangleFan = 5,
  };

  static constexpr int32_t kScratchVertexCount = 20000;
  static constexpr int32_t kScratchIndexCount = 120000;

  virtual ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // The renderer, or null.
  static Graphics* Instance();
  // Makes the renderer when there is none, installs it and registers the
  // image formats.
  static Graphics* Create();
  // Deletes the renderer (when Init failed) without the shutdown sequence.
  static void DeleteInstance();
  // The shutdown sequence: video manager, image cache pool, Shutdown, delete.
  static void Destroy();
  // Installs a renderer made elsewhere (tests make theirs on a chosen
  // device); the previous one is deleted.
  static void SetInstance(Graphics* graphics);

  // What the renderer reads of the window handler and the application; the
  // default host when none is installed. Not owned.
  static void SetHost(gfx::GraphicsHost* host);
  static gfx::GraphicsHost& Host();

  // The factories of the kinds that stand above the renderer: the fonts of
  // the UI toolkit and the video streams. Null answers null.
  using FontFactory = Font* (*)(const std::string& face);
  using VideoFactory = Image* (*)(const std::string& name);
  using VideoManagerDestroyer = void (*)();
  static void SetFontFactory(FontFactory factory);
  static void SetVideoFactory(VideoFactory factory, VideoManagerDestroyer destroyer);

  // --- The virtual operations, in slot order. ---
  virtual bool Init() = 0;
  virtual bool OpenDisplay(int32_t width, int32_t height, bool fullscreen) = 0;
  virtual void RegisterImageFormats() = 0;
  virtual void* GetDevice() { return nullptr; }
  virtual void* GetDevice2() { return nullptr; }
  virtual void PickWideRes(int32_t& width, int32_t& height, bool forBackBuffer) = 0;
  virtual void Pick43Res(int32_t& width, int32_t& height, bool forBackBuffer) = 0;
  virtual bool Shutdown() = 0;
  virtual bool ReleaseDevice() = 0;
  virtual bool SetScreenSize(int32_t width, int32_t height);
  virtual bool ResetDevice(int32_t width, int32_t height, bool fullscreen) = 0;
  virtual bool IsDeviceUsable() = 0;
  virtual bool BeginScene() = 0;
  virtual void EndScene() = 0;
  virtual void Clear(uint32_t colour, float depth, uint32_t stencil, uint32_t target, bool clearDepth,
                     bool clearStencil) = 0;
  virtual bool Present() = 0;
  // Present waits for the display's refresh (vertical sync asked for and
  // granted); otherwise the game paces its frames itself.
  virtual bool PresentWaitsForDisplay() { return false; }
  // The display's refresh rate in frames a second; 0 when unknown.
  virtual int32_t DisplayRefreshRate() { return 0; }
  virtual void ResetRenderStates() = 0;
  virtual void ResetTextureStages() = 0;
  virtual void SetStageState(int32_t stage, int32_t type, int32_t value) = 0;
  virtual void SetRenderStateKind(int32_t kind, int32_t value) = 0;
  virtual void SetTexture(int32_t stage, Image* image) = 0;
  virtual void SetAddressMode(int32_t stage, bool wrapU, bool wrapV) = 0;
  virtual void SetCameraTransform(int32_t kind, const float matrix[16]) = 0;
  virtual void SetCameraViewport(const CameraViewport& viewport) = 0;
  virtual void DrawArray(ScreenVertex* vertices, int32_t count, int32_t type) = 0;
  virtual void DrawIndexedArray(ScreenVertex* vertices, int32_t count, const uint16_t* indices,
                                int32_t indexCount, int32_t type) = 0;
  virtual void DrawIndexedUP2UV(ScreenVertex2UV* vertices, int32_t count, const uint16_t* indices,
                                int32_t indexCount, int32_t type) = 0;
  virtual void DrawUP3D(SceneVertex* vertices, int32_t count, int32_t type) = 0;
  virtual void DrawIndexedUP3D(SceneVertex* vertices, int32_t count, const uint16_t* indices, int32_t indexCount,
                               int32_t type) = 0;
  virtual void StencilOn(int32_t comparison, uint32_t reference, uint32_t writeMask, int32_t failOp, int32_t passOp,
                         int32_t depthFailOp) = 0;
  virtual void StencilOff() = 0;
  virtual std::string GetAdapterName() { return "Unknown Graphics Info"; }
  virtual std::string GetSystemInfo() { return "Unknown System Info"; }
  virtual bool GetTextureMemory(uint32_t& amount, bool inMegabytes);
  virtual void ReleaseImageCaches();
  virtual bool CanRender() { return !IsRecovering(); }
  virtual bool LargeTexturesOK() { return false; }
  virtual bool IsRendering() { return false; }
  virtual Image* LoadImage(const std::string& name) = 0;
  virtual Image* ImageFromMemory(const void* bytes, uint32_t size) = 0;
  virtual DynamicImage* NewDynamicImage(int32_t width, int32_t height, int32_t bitsPerPixel) = 0;
  virtual Font* NewFont(const std::string& face);
  virtual Image* NewVideoStream(const std::string& name);
  virtual bool RenderTargetsEnabled() { return !renderTargetsDisabled; }
  virtual bool IsRecovering() { return false; }
  virtual bool IsRecreatePending() { return false; }
  virtual bool IsOpening() { return false; }
  virtual bool IsResetting() { return false; }
  virtual void SetFiltering(bool linear) { linearFiltering = linear; }
  virtual void ReleaseDeviceObjects();
  virtual void OnDeviceRestored() {}
  virtual void SetDefaultBlend();
  virtual void SetGamma(float red, float green, float blue);
  virtual bool IsFullscreen() { return false; }

  // Whether the water effect can run: it needs pixel shaders (graphics
  // class 3).
  bool SupportsWater() const { return graphicsClass >= 3; }

  // --- Non-virtual operations. ---
  void RegisterVideoStream(RegisteredVideoStream* stream);
  void UnregisterVideoStream(RegisteredVideoStream* stream);
  int32_t CountPlayingVideoStreams() const;
  const std::vector<RegisteredVideoStream*>& VideoStreams() const { return videoStreams_; }

  void SetScreenOffsets(int32_t x, int32_t y) {
    screenOffsetX = x;
    screenOffsetY = y;
  }
  // Copies the renderer's screen offsets into the global ones.
  void ApplyScreenOffsets();

  void RequestScreenshot(const std::string& name, uint32_t flags, ScreenshotRequest::Callback callback,
                         void* userData);
  const ScreenshotRequest* PendingScreenshot() const { return screenshot_.get(); }

  // Additive blending on, or back to the default alpha blend.
  void SetAdditiveBlending(bool on);
  // The letterbox bars around the virtual screen, drawn by EndScene.
  void DrawLetterbox();
  void UpdateFilterHint();

  ImageCachePool* GetImageCachePool() const { return imageCachePool_.get(); }
  void DeleteImageCachePool();
  void SetImageCachePool(std::unique_ptr<ImageCachePool> pool);

  // The process-wide frame counter, counted by every EndScene.
  static uint32_t FrameCounter();
  static void CountFrame();
  // Raised while an image cache renders into itself.
  static void SetRenderingToTexture(bool on);
  static bool IsRenderingToTexture();

  // The shared scratch arrays immediate drawing fills (main thread only).
  static ScreenVertex* GetScratchVertices();
  static uint16_t* GetScratchIndices();

  // --- Fields every caller may read (the renderer's data model). ---
  uint16_t screenWidth = 0;
  uint16_t screenHeight = 0;
  int32_t windowX = -1;
  int32_t windowY = -1;
  float pixelScale = 1.0f;
  int32_t maxTextureWidth = -1;
  int32_t maxTextureHeight = -1;
  // The largest screen the device draws, -1 while unknown.
  int32_t maxDrawWidth = -1;
  int32_t maxDrawHeight = -1;
  bool windowed = false;
  bool linearFiltering = false;
  int32_t screenOffsetX = 0;
  int32_t screenOffsetY = 0;
  bool generateMipmaps = false;
  int32_t primitivesThisFrame = 0;
  int32_t drawCallsThisFrame = 0;
  int32_t graphicsClass = 3;
  int32_t filterHint = 0;
  float gammaRed = 0.5f;
  float gammaGreen = 0.5f;
  float gammaBlue = 0.5f;
  bool squareTexturesOnly = false;
  bool sixteenBitBackBuffer = false;
  bool newerSystem = false;
  bool softwareVertexProcessing = false;
  bool renderTargetsDisabled = false;
  bool vsync = false;
  bool noGammaCalibration = false;
  bool lowTextureMemory = false;
  bool orientationChanged = false;

 protected:
  Graphics();

  // Takes the pending request (the device back end writes it).
  std::unique_ptr<ScreenshotRequest> TakeScreenshotRequest() { return std::move(screenshot_); }

 private:
  std::vector<RegisteredVideoStream*> videoStreams_;
  std::unique_ptr<ImageCachePool> imageCachePool_;
  std::unique_ptr<ScreenshotRequest> screenshot_;
};

// Sets the screen metrics from a virtual screen size.
void UpdateScreenMetrics(int32_t width, int32_t height);

// Additive blending on the renderer, or back to the default blend.
void SetAdditiveBlending(bool on);

// Whether an image cache may render into its target now.
bool CanRenderToCache();

// The image cache pool of the renderer, through the renderer: each does
// nothing (null, zero counts) without a renderer or without a pool.
bool HasImageCachePool();
ImageCache* AllocateImageCache(uint32_t width, uint32_t height, int32_t bitsPerPixel, const char* sourceFile,
                               const char* function, int32_t line);
void ReleaseImageCache(ImageCache* cache);
void ReleaseFreeImageCaches();
struct ImageCacheStats {
  int32_t usedCount = 0;
  int32_t freeCount = 0;
  int32_t usedBytes = 0;
  int32_t freeBytes = 0;
};
ImageCacheStats GetImageCacheStats();

inline ScreenVertex* GetScratchVertices() { return Graphics::GetScratchVertices(); }
inline uint16_t* GetScratchIndices() { return Graphics::GetScratchIndices(); }
