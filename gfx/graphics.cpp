/*
 * Holds the single renderer instance and the parts of it that do not depend on the graphics
 * interface. The host, the factories, the frame counter and the scratch buffers live outside the
 * instance, so they remain when it is replaced. The free functions at the end pass calls on to the
 * instance or its image cache pool, and give null, false or empty results when that is absent.
 */
#include "gfx/graphics.h"

#include <algorithm>

#include "base/log.h"
#include "core/path_util.h"
#include "core/screen_metrics.h"
#include "gfx/alpha_mask.h"
#include "gfx/dx9_device_context.h"
#include "gfx/dynamic_image.h"
#include "gfx/graphics_host.h"
#include "gfx/image_cache.h"
#include "res/resman.h"

namespace gfx {

GraphicsHost::~GraphicsHost() = default;

// The default host takes the back buffer's size, and falls back to the base size when there is no
// device context or the buffer's width is zero.
int32_t GraphicsHost::ClientWidth() {
  const Dx9DeviceContext* c = CurrentDx9Context();
  if (c && c->presentParams.backBufferWidth) return static_cast<int32_t>(c->presentParams.backBufferWidth);
  return BaseWidth();
}

int32_t GraphicsHost::ClientHeight() {
  const Dx9DeviceContext* c = CurrentDx9Context();
  if (c && c->presentParams.backBufferHeight) return static_cast<int32_t>(c->presentParams.backBufferHeight);
  return BaseHeight();
}

bool IsDisplayModeSupported(uint32_t width, uint32_t height) {
  // Landscape and square modes pass. A portrait mode passes only when both sides exceed 1023: 1024
  // x 1280 does, 768 x 1024 does not.
  return width >= height || (width > 1023 && height > 1023);
}

}  // namespace gfx

namespace {

Graphics* gInstance = nullptr;
gfx::GraphicsHost gDefaultHost;
gfx::GraphicsHost* gHost = nullptr;
Graphics::FontFactory gFontFactory = nullptr;
Graphics::VideoFactory gVideoFactory = nullptr;
Graphics::VideoManagerDestroyer gVideoManagerDestroyer = nullptr;

uint32_t gFrameCounter = 0;
bool gRenderingToTexture = false;

// One set for the whole process: what a caller writes lasts only until the next user fills it, and
// DrawLetterbox is one of them.
ScreenVertex gScratchVertices[Graphics::kScratchVertexCount];
uint16_t gScratchIndices[Graphics::kScratchIndexCount];

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

RegisteredVideoStream::~RegisteredVideoStream() = default;

// FrameCounter is static and reads a global, so the pointer given to the resource manager stays
// valid after this object is gone.
Graphics::Graphics() { res::ResMan::SetFrameCounter(&Graphics::FrameCounter); }

Graphics::~Graphics() {
  // SetInstance stores the new renderer before it deletes the old one, so the old one's destructor
  // must not clear a pointer that is no longer its own.
  if (gInstance == this) gInstance = nullptr;
}

Graphics* Graphics::Instance() { return gInstance; }

void Graphics::SetInstance(Graphics* graphics) {
  // Setting the current instance again has to return early, otherwise it would be deleted below
  // while still in use.
  if (gInstance == graphics) return;
  Graphics* old = gInstance;
  gInstance = graphics;
  delete old;
}

void Graphics::DeleteInstance() {
  Graphics* old = gInstance;
  gInstance = nullptr;
  delete old;
}

// The order matters: the video manager and the image caches go while the instance can still be
// reached and has not been shut down, and the instance itself goes last. Without an instance
// nothing is done, not even the video manager's destruction.
void Graphics::Destroy() {
  Graphics* g = gInstance;
  if (!g) return;
  if (gVideoManagerDestroyer) gVideoManagerDestroyer();
  if (g->imageCachePool_) {
    g->imageCachePool_->DeleteAll();
    g->imageCachePool_.reset();
  }
  g->Shutdown();
  DeleteInstance();
}

void Graphics::SetHost(gfx::GraphicsHost* host) { gHost = host; }
// The host is borrowed, not owned, and setting null brings the default host back.
gfx::GraphicsHost& Graphics::Host() { return gHost ? *gHost : gDefaultHost; }

void Graphics::SetFontFactory(FontFactory factory) { gFontFactory = factory; }
void Graphics::SetVideoFactory(VideoFactory factory, VideoManagerDestroyer destroyer) {
  gVideoFactory = factory;
  gVideoManagerDestroyer = destroyer;
}

Font* Graphics::NewFont(const std::string& face) { return gFontFactory ? gFontFactory(face) : nullptr; }
Image* Graphics::NewVideoStream(const std::string& name) { return gVideoFactory ? gVideoFactory(name) : nullptr; }

bool Graphics::SetScreenSize(int32_t width, int32_t height) {
  // The members hold 16 bits, while the screen metrics receive the full values.
  screenWidth = static_cast<uint16_t>(width);
  screenHeight = static_cast<uint16_t>(height);
  UpdateScreenMetrics(width, height);
  return true;
}

// The base renderer knows no amount. DX9Theora then keeps its full size unless lowTextureMemory is
// set.
bool Graphics::GetTextureMemory(uint32_t& /*amount*/, bool /*inMegabytes*/) { return false; }

void Graphics::ReleaseImageCaches() {
  if (imageCachePool_) imageCachePool_->DeleteFree();
}

// Covers the render-target caches and the dynamic images, whose textures are in device memory. The
// pool and the image objects themselves survive, so their textures can be made again later.
void Graphics::ReleaseDeviceObjects() {
  if (imageCachePool_) imageCachePool_->ReleaseGpuAll(false, false);
  AlphaMaskCache::Instance().SetAllStale();
  DynamicImage::ReleaseAllTextures();
}

void Graphics::SetDefaultBlend() {
  SetRenderStateKind(kSrcBlend, kBlendSrcAlpha);
  SetRenderStateKind(kDstBlend, kBlendInvSrcAlpha);
}

void Graphics::SetGamma(float red, float green, float blue) {
  gammaRed = Clamp01(red);
  gammaGreen = Clamp01(green);
  gammaBlue = Clamp01(blue);
}

void Graphics::RegisterVideoStream(RegisteredVideoStream* stream) {
  if (!stream) return;
  // A stream is listed once however often it registers, so a single unregister removes it.
  if (std::find(videoStreams_.begin(), videoStreams_.end(), stream) == videoStreams_.end())
    videoStreams_.push_back(stream);
}

void Graphics::UnregisterVideoStream(RegisteredVideoStream* stream) {
  if (!stream) return;
  auto it = std::find(videoStreams_.begin(), videoStreams_.end(), stream);
  if (it != videoStreams_.end()) videoStreams_.erase(it);
}

int32_t Graphics::CountPlayingVideoStreams() const {
  int32_t n = 0;
  // The pointers are not owned and are followed here, so a stream has to unregister before it is
  // destroyed.
  for (const RegisteredVideoStream* s : videoStreams_)
    if (s->HasClip()) ++n;
  return n;
}

void Graphics::ApplyScreenOffsets() { util::ScreenMetrics::Instance().SetOffsets(screenOffsetX, screenOffsetY); }

void Graphics::RequestScreenshot(const std::string& name, uint32_t flags, ScreenshotRequest::Callback callback,
                                 void* userData) {
  // Only one request can be pending. A newer one replaces it, and the callback of the dropped one
  // is not called here.
  screenshot_.reset();
  auto request = std::make_unique<ScreenshotRequest>();
  // The name is a path on disk (often under the save folder, whose names have
  // capitals), so only the extension goes; lower-casing would point elsewhere.
  request->name = util::StripExtension(name);
  request->callback = callback;
  request->userData = userData;
  request->flags = flags;
  screenshot_ = std::move(request);
}

// Additive drawing adds the source, scaled by its alpha, to what is already there. Switching it
// off resets just the two blend factors; the alpha test state is left as it is.
void Graphics::SetAdditiveBlending(bool on) {
  if (!on) {
    SetDefaultBlend();
    return;
  }
  SetRenderStateKind(kAlphaTest, 0);
  SetRenderStateKind(kSrcBlend, kBlendSrcAlpha);
  SetRenderStateKind(kDstBlend, kBlendOne);
}

void Graphics::DrawLetterbox() {
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const int32_t W = screenWidth;
  const int32_t H = screenHeight;
  const int32_t X = m.offsetX;
  const int32_t Y = m.offsetY;
  struct Bar {
    int32_t x, y, w, h;
  };
  Bar bars[4];
  int32_t n = 0;
  // The side bars start below the top bar, so they do not overlap it. With W 800, H 600, X 100 and
  // Y 50 they cover 0 to 100 and 900 to 1000 across, and 50 to 650 down.
  if (X > 0) {
    bars[n++] = {0, std::max(Y, 0), X, H};
    bars[n++] = {X + W, std::max(Y, 0), X, H};
  }
  if (Y > 0) {
    // The top and bottom bars also fill the corners when there are side bars: with the same
    // numbers they are 1000 wide, at 0 to 50 and 650 to 700.
    const int32_t B = X > 0 ? W + 2 * X : W;
    bars[n++] = {0, 0, B, Y};
    bars[n++] = {0, Y + H, B, Y};
  }
  if (n == 0) return;
  ScreenVertex* v = GetScratchVertices();
  int32_t count = 0;
  auto put = [&](int32_t x, int32_t y) {
    v[count++] = {static_cast<float>(x), static_cast<float>(y), 0.0f, 1.0f, 0xFF000000u, 0.0f, 0.0f};
  };
  // Each bar becomes two triangles that share the diagonal from top left to bottom right, so four
  // bars need at most 24 scratch vertices.
  for (int32_t i = 0; i < n; ++i) {
    const Bar& b = bars[i];
    put(b.x, b.y);
    put(b.x + b.w, b.y);
    put(b.x + b.w, b.y + b.h);
    put(b.x, b.y);
    put(b.x + b.w, b.y + b.h);
    put(b.x, b.y + b.h);
  }
  // The bars take their opaque black from the vertices, so a texture left on the stage must not
  // colour them.
  SetTexture(0, nullptr);
  DrawArray(v, count, kTriangleList);
}

// A scale of 0.5 gives 1, a scale of 2.0 gives 2, and exactly 1.0 gives 0.
void Graphics::UpdateFilterHint() { filterHint = pixelScale < 1.0f ? 1 : (pixelScale > 1.0f ? 2 : 0); }

void Graphics::DeleteImageCachePool() { imageCachePool_.reset(); }
void Graphics::SetImageCachePool(std::unique_ptr<ImageCachePool> pool) { imageCachePool_ = std::move(pool); }

uint32_t Graphics::FrameCounter() { return gFrameCounter; }
void Graphics::CountFrame() { ++gFrameCounter; }
void Graphics::SetRenderingToTexture(bool on) { gRenderingToTexture = on; }
bool Graphics::IsRenderingToTexture() { return gRenderingToTexture; }

ScreenVertex* Graphics::GetScratchVertices() { return gScratchVertices; }
uint16_t* Graphics::GetScratchIndices() { return gScratchIndices; }

void UpdateScreenMetrics(int32_t width, int32_t height) {
  util::ScreenMetrics::Instance().Update(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
}

void SetAdditiveBlending(bool on) {
  if (Graphics* g = Graphics::Instance()) g->SetAdditiveBlending(on);
}

// In a window, it is enough that the device is not being recovered. In full screen the host must
// also be active and not minimised.
bool CanRenderToCache() {
  Graphics* g = Graphics::Instance();
  if (!g || g->IsRecovering()) return false;
  if (g->windowed) return true;
  gfx::GraphicsHost& host = Graphics::Host();
  return host.IsActive() && !host.IsMinimised();
}

bool HasImageCachePool() {
  Graphics* g = Graphics::Instance();
  return g && g->GetImageCachePool();
}

ImageCache* AllocateImageCache(uint32_t width, uint32_t height, int32_t bitsPerPixel, const char* sourceFile,
                               const char* function, int32_t line) {
  Graphics* g = Graphics::Instance();
  // Callers have to expect null, both before a pool is installed and after Destroy has removed it.
  if (!g || !g->GetImageCachePool()) return nullptr;
  return g->GetImageCachePool()->Acquire(width, height, bitsPerPixel, sourceFile, function, line);
}

void ReleaseImageCache(ImageCache* cache) {
  Graphics* g = Graphics::Instance();
  // A release that comes after the pool is gone does nothing and does not touch the cache pointer.
  if (!g || !g->GetImageCachePool()) return;
  g->GetImageCachePool()->Release(cache);
}

void ReleaseFreeImageCaches() {
  Graphics* g = Graphics::Instance();
  if (!g || !g->GetImageCachePool()) return;
  // Goes through ReleaseGpuAll, whereas Graphics::ReleaseImageCaches calls the pool's DeleteFree.
  g->GetImageCachePool()->ReleaseGpuAll(false, true);
}

ImageCacheStats GetImageCacheStats() {
  ImageCacheStats s;
  Graphics* g = Graphics::Instance();
  if (!g || !g->GetImageCachePool()) return s;
  g->GetImageCachePool()->GetStats(s.usedCount, s.freeCount, s.usedBytes, s.freeBytes);
  return s;
}
