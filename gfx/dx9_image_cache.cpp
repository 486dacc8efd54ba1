/*
 * Keeps pictures that the renderer draws once and then uses as textures. Storage is made at once
 * by Create, or put off by Define until the first rendering or restore needs it. BeginRender and
 * EndRender must be paired: between them the renderer's screen offsets are 0 and its draws go to
 * the cache's target, and afterwards MapUV corrects texture coordinates for the scale that was
 * used. Backup, RestoreBackup and the pixel methods work on a copy in system memory, because the
 * target itself cannot be locked, and UpdateTexture sends changed pixels back.
 */
#include "gfx/dx9_image_cache.h"

#include <algorithm>
#include <cstring>

#include "base/log.h"
#include "core/screen_metrics.h"
#include "gfx/dx9_device_context.h"
#include "gfx/graphics.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/texture_loader.h"

namespace pg = platform::gfx;

namespace {

// Counts the caches made by NewCache and is never lowered, so it is a running total and not the
// number alive.
int32_t gRenderTargetCount = 0;
DX9ImageCache::BlurFilter gBlurFilter = nullptr;

pg::Format FormatForBits(int32_t bits) {
  switch (bits) {
    case 24: return pg::Format::kR8G8B8;
    case 16: return pg::Format::kR5G6B5;
    case 8: return pg::Format::kA8;
    default: return pg::Format::kA8R8G8B8;
  }
}

}  // namespace

DX9ImageCache::DX9ImageCache() = default;

DX9ImageCache::~DX9ImageCache() {
  if (Graphics::Instance()) ReleaseGpu();
  FreeBackup();
}

void DX9ImageCache::SetBlurFilter(BlurFilter filter) { gBlurFilter = filter; }

// Makes the texture, its top surface and the render-to-surface object, and returns false if one of
// them fails. It resets the UV scales to 1, which is why EnsureStorage and Recreate save them
// around the call.
bool DX9ImageCache::Create(uint32_t w, uint32_t h, int32_t b) {
  deferred_ = false;
  uvScaleX = uvScaleY = 1.0f;
  drawScale_ = 1.0f;
  width = w;
  height = h;
  bits = b;
  hasContent = false;
  pg::Device* device = gfx::CurrentDevice();
  pg::Format format = FormatForBits(b);
  uint32_t tw = w, th = h;
  if (!device || pg::Failed(pg::CheckTextureRequirements(*device, &tw, &th, nullptr, pg::kUsageRenderTarget,
                                                          &format, pg::Pool::kDefault))) {
    LOG(MSG_ERROR) << "unable to check texture requirements for render to texture " << w << ", " << h;
    return false;
  }
  // The check may have changed the size, for instance from 300 to 512 where the device wants
  // powers of two. The real size is stored, since the copies and the memory count work with it.
  width = tw;
  height = th;
  renderToSurface_.reset();
  target_.reset();
  texture_.reset();
  pg::Result r = device->CreateTexture(tw, th, 1, pg::kUsageRenderTarget, format, pg::Pool::kDefault, &texture_);
  if (pg::Failed(r) || !texture_) {
    texture_.reset();
    LOG(MSG_WARNING) << "unable to create render target number " << gRenderTargetCount << ". [" << tw << "x" << th
                     << " format: " << static_cast<uint32_t>(format) << "] with error : " << DxErrorText(r);
    return false;
  }
  if (pg::Failed(texture_->GetSurfaceLevel(0, &target_)) || !target_) {
    target_.reset();
    LOG(MSG_WARNING) << "unable to recover surface from R2T  [" << w << ", " << h << "]";
    return false;
  }
  pg::SurfaceDesc desc;
  target_->GetDesc(&desc);
  r = pg::CreateRenderToSurface(*device, desc.width, desc.height, desc.format, false, pg::Format::kUnknown,
                                &renderToSurface_);
  if (pg::Failed(r) || !renderToSurface_) {
    renderToSurface_.reset();
    LOG(MSG_WARNING) << "Unable to create render target object [" << w << ", " << h << "]";
    return false;
  }
  return true;
}

// Reserves the cache and frees the video memory it had. BeginRender or RestoreBackup later makes
// the storage through EnsureStorage.
bool DX9ImageCache::Define(uint32_t w, uint32_t h, int32_t b) {
  ReleaseGpu();
  uvScaleX = uvScaleY = 1.0f;
  drawScale_ = 1.0f;
  width = w;
  height = h;
  bits = b;
  deferred_ = true;
  return true;
}

bool DX9ImageCache::EnsureStorage() {
  if (!deferred_) return true;
  // Cleared before the attempt: if Create fails, the next BeginRender goes to Recreate, which
  // tries again with the stored size.
  deferred_ = false;
  const float sx = uvScaleX, sy = uvScaleY;
  const bool ok = Create(width, height, bits);
  uvScaleX = sx;
  uvScaleY = sy;
  return ok;
}

void DX9ImageCache::ReleaseGpu() {
  renderToSurface_.reset();
  target_.reset();
  texture_.reset();
  hasContent = false;
}

bool DX9ImageCache::Recreate() {
  LOG(MSG_INIT) << "recreating render target " << width << "x" << height;
  const float sx = uvScaleX, sy = uvScaleY;
  const bool ok = Create(width, height, bits);
  uvScaleX = sx;
  uvScaleY = sy;
  return ok;
}

bool DX9ImageCache::BeginRender() {
  if (!CanRenderToCache()) return false;
  ImageCache::BeginRender();
  if (!renderToSurface_ && !(deferred_ ? EnsureStorage() : Recreate())) return false;
  const gfx::Dx9DeviceContext* context = gfx::CurrentDx9Context();
  Graphics* g = context ? context->renderer : nullptr;
  if (!g) return false;
  CameraViewport vp;
  vp.width = std::min<uint32_t>(util::ScreenMetrics::Instance().width, context->presentParams.backBufferWidth);
  vp.height = std::min<uint32_t>(util::ScreenMetrics::Instance().height, context->presentParams.backBufferHeight);
  vp.minZ = 0.0f;
  vp.maxZ = 1.0f;
  g->SetCameraViewport(vp);
  // Must be the scale PrepareDraw uses while rendering to a texture. A pixel scale of 0.5 fills
  // only half of each side, and MapUV shrinks the coordinates to match; 1.5 is cut to 1.
  drawScale_ = std::min(g->pixelScale, 1.0f);
  // The picture is drawn at the cache's origin: the letterbox offsets, both
  // the renderer's and the ones the quad builders read, are 0 meanwhile.
  util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  savedOffsetX_ = g->screenOffsetX;
  savedOffsetY_ = g->screenOffsetY;
  g->SetScreenOffsets(0, 0);
  m.SetOffsets(0, 0);
  g->ResetRenderStates();
  if (pg::Failed(renderToSurface_->BeginScene(target_, nullptr))) {
    // The offsets are put back here because the texture mode was not entered, so a caller that
    // gets false has no rendering to end.
    g->SetScreenOffsets(savedOffsetX_, savedOffsetY_);
    g->ApplyScreenOffsets();
    return false;
  }
  Graphics::SetRenderingToTexture(true);
  return true;
}

void DX9ImageCache::EndRender() {
  // The flag is lowered before the check, so the renderer leaves texture mode even when the
  // cache's objects were released in the middle.
  Graphics::SetRenderingToTexture(false);
  if (!renderToSurface_) return;
  ImageCache::EndRender();
  renderToSurface_->EndScene(pg::kFilterCopyNone);
  hasContent = true;
  if (Graphics* g = Graphics::Instance()) {
    g->SetScreenOffsets(savedOffsetX_, savedOffsetY_);
    g->ApplyScreenOffsets();
  }
}

void DX9ImageCache::Clear(uint32_t colour) {
  if (!renderToSurface_ || !target_) return;
  pg::Device* device = gfx::CurrentDevice();
  if (!device) return;
  pg::SurfacePtr current;
  device->GetRenderTarget(&current);
  if (current == target_) {
    device->Clear(pg::kClearTarget, colour, 0.0f, 0);
    return;
  }
  // Outside its own rendering (a cache handed out again, perhaps in the
  // middle of a frame) the cache's own picture is cleared; the picture being
  // drawn and its viewport are put back as they were.
  pg::Viewport viewport;
  // SetRenderTarget makes the viewport cover the whole new target, so the old one is read first
  // and set again last, after the target is back.
  const bool hadViewport = pg::Succeeded(device->GetViewport(&viewport));
  if (pg::Failed(device->SetRenderTarget(target_))) return;
  device->Clear(pg::kClearTarget, colour, 0.0f, 0);
  if (current) device->SetRenderTarget(current);
  if (hadViewport) device->SetViewport(viewport);
}

void DX9ImageCache::Bind(int32_t stage) {
  pg::Device* device = gfx::CurrentDevice();
  if (texture_ && device && stage >= 0) device->SetTexture(static_cast<uint32_t>(stage), texture_);
}

// For an input of 0.5, a UV scale of 0.75 and a draw scale of 0.5 the result is 0.1875.
void DX9ImageCache::MapUV(math::Vec2& out, const math::Vec2& in) const {
  out.x = in.x * uvScaleX * drawScale_;
  out.y = in.y * uvScaleY * drawScale_;
}

// A 256 by 256 cache of 32 bits counts as 262144 bytes. Its backup adds the same again, as it
// takes 4 bytes per pixel at any depth.
uint32_t DX9ImageCache::GetMemoryBytes() const {
  // A reserved cache counts as the target it stands for.
  uint64_t bytes =
      texture_ || deferred_ ? static_cast<uint64_t>(width) * height * static_cast<uint32_t>(bits) / 8 : 0;
  if (!backup_.empty()) bytes += static_cast<uint64_t>(backupWidth_) * backupHeight_ * 4;
  return static_cast<uint32_t>(bytes);
}

// Copies the target into a new system-memory texture, which can be locked. GetRenderTargetData
// needs the same size and format on both sides. After a failed copy both pointers are empty.
bool DX9ImageCache::ReadBack(pg::TexturePtr& systemTexture, pg::SurfacePtr& systemSurface) {
  pg::Device* device = gfx::CurrentDevice();
  if (!target_ || !device) return false;
  pg::SurfaceDesc desc;
  if (pg::Failed(target_->GetDesc(&desc))) return false;
  // The copy has the target's own format (the device may have changed the
  // one asked for).
  if (pg::Failed(device->CreateTexture(desc.width, desc.height, 1, pg::kUsageDynamic, desc.format,
                                       pg::Pool::kSystemMem, &systemTexture)) ||
      !systemTexture) {
    systemTexture.reset();
    return false;
  }
  if (pg::Failed(systemTexture->GetSurfaceLevel(0, &systemSurface)) || !systemSurface ||
      pg::Failed(device->GetRenderTargetData(target_, systemSurface))) {
    systemSurface.reset();
    systemTexture.reset();
    return false;
  }
  return true;
}

bool DX9ImageCache::Backup() {
  if (!hasContent || width == 0 || height == 0) return false;
  pg::TexturePtr sysTexture;
  pg::SurfacePtr sysSurface;
  if (!ReadBack(sysTexture, sysSurface)) return false;
  pg::LockedRect locked;
  if (pg::Failed(sysTexture->LockRect(0, &locked, nullptr, pg::kLockReadOnly)) || !locked.bits) return false;
  if (backupWidth_ != static_cast<int32_t>(width) || backupHeight_ != static_cast<int32_t>(height) ||
      backup_.empty()) {
    backup_.assign(static_cast<size_t>(width) * height * 4, 0);
    backupWidth_ = static_cast<int32_t>(width);
    backupHeight_ = static_cast<int32_t>(height);
  }
  // The backup has no gaps between rows, while the locked rows start pitch bytes apart: 100 pixels
  // take 400 bytes, though the pitch may be 512. The two sides are therefore stepped separately.
  const size_t row = static_cast<size_t>(width) * 4;
  if (row <= static_cast<size_t>(locked.pitch)) {
    for (uint32_t y = 0; y < height; ++y)
      std::memcpy(backup_.data() + y * row, static_cast<const uint8_t*>(locked.bits) + y * locked.pitch, row);
  }
  sysTexture->UnlockRect(0);
  return true;
}

bool DX9ImageCache::RestoreBackup() {
  if (backup_.empty()) return false;
  Graphics* g = Graphics::Instance();
  if (!g || g->IsRecovering()) return false;
  if (!renderToSurface_ && !(deferred_ ? EnsureStorage() : Recreate())) return false;
  // Checked after the storage exists, since Create may have changed the size. A backup of another
  // size is refused and not stretched.
  if (backupWidth_ != static_cast<int32_t>(width) || backupHeight_ != static_cast<int32_t>(height)) return false;
  pg::TexturePtr sysTexture;
  pg::SurfacePtr sysSurface;
  // The read-back serves to get a system texture of the right size and format; the backup then
  // overwrites its pixels.
  if (!ReadBack(sysTexture, sysSurface)) return false;
  pg::LockedRect locked;
  if (pg::Failed(sysTexture->LockRect(0, &locked, nullptr, 0)) || !locked.bits) return false;
  const size_t row = static_cast<size_t>(width) * 4;
  if (row <= static_cast<size_t>(locked.pitch)) {
    for (uint32_t y = 0; y < height; ++y)
      std::memcpy(static_cast<uint8_t*>(locked.bits) + y * locked.pitch, backup_.data() + y * row, row);
  }
  sysTexture->UnlockRect(0);
  pg::Device* device = gfx::CurrentDevice();
  if (!device || pg::Failed(device->UpdateTexture(sysTexture, texture_))) return false;
  hasContent = true;
  return true;
}

void DX9ImageCache::FreeBackup() {
  backup_.clear();
  backup_.shrink_to_fit();
  backupWidth_ = backupHeight_ = 0;
}

void DX9ImageCache::CopyBackupFrom(ImageCache* other) {
  auto* source = dynamic_cast<DX9ImageCache*>(other);
  if (!source) return;
  FreeBackup();
  // A backup the source already has is taken as it is, even if the source was drawn again since.
  // One made here stays with the source.
  if (source->backup_.empty()) source->Backup();
  if (source->backup_.empty()) return;
  backupWidth_ = source->backupWidth_;
  backupHeight_ = source->backupHeight_;
  backup_ = source->backup_;
  RestoreBackup();
}

// The copy stays on the device and covers the top left area only. The parameters hide the members
// of the same name, so the sizes are compared through this->.
bool DX9ImageCache::CopyPixelsTo(ImageCache& destination, uint32_t width, uint32_t height) {
  auto* other = dynamic_cast<DX9ImageCache*>(&destination);
  pg::Device* device = gfx::CurrentDevice();
  if (!other || other == this || !device || !target_ || !other->target_ || bits != other->bits ||
      width > std::min(this->width, other->width) || height > std::min(this->height, other->height) || width == 0 ||
      height == 0)
    return false;
  const pg::Rect area{0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
  if (device->CopyRenderTarget(target_, other->target_, area) != pg::kOk) return false;
  other->hasContent = true;
  return true;
}

// Returns rows of width pixels without gaps, or null on failure. The caller owns the array and
// frees it with delete[].
uint32_t* DX9ImageCache::ReadPixels() {
  if (bits != 32) return nullptr;
  pg::TexturePtr sysTexture;
  pg::SurfacePtr sysSurface;
  if (!ReadBack(sysTexture, sysSurface)) return nullptr;
  pg::LockedRect locked;
  if (pg::Failed(sysTexture->LockRect(0, &locked, nullptr, pg::kLockReadOnly)) || !locked.bits) return nullptr;
  auto* pixels = new uint32_t[static_cast<size_t>(width) * height];
  for (uint32_t y = 0; y < height; ++y)
    std::memcpy(pixels + static_cast<size_t>(y) * width, static_cast<const uint8_t*>(locked.bits) + y * locked.pitch,
                static_cast<size_t>(width) * 4);
  sysTexture->UnlockRect(0);
  return pixels;
}

// Hands the callback a copy without row gaps, writes the pixels back and uploads them. The
// callback runs before this returns, so userData may point to the caller's stack, as Blur's does.
void DX9ImageCache::ProcessPixels(PixelCallback callback, void* userData) {
  if (!callback || bits != 32) return;
  pg::TexturePtr sysTexture;
  pg::SurfacePtr sysSurface;
  if (!ReadBack(sysTexture, sysSurface)) return;
  pg::LockedRect locked;
  if (pg::Failed(sysTexture->LockRect(0, &locked, nullptr, 0)) || !locked.bits) return;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  auto* rows = static_cast<uint8_t*>(locked.bits);
  const size_t row = static_cast<size_t>(width) * 4;
  for (uint32_t y = 0; y < height; ++y) std::memcpy(pixels.data() + static_cast<size_t>(y) * width, rows + y * locked.pitch, row);
  callback(pixels.data(), width, height, userData);
  for (uint32_t y = 0; y < height; ++y) std::memcpy(rows + y * locked.pitch, pixels.data() + static_cast<size_t>(y) * width, row);
  sysTexture->UnlockRect(0);
  if (pg::Device* device = gfx::CurrentDevice()) device->UpdateTexture(sysTexture, texture_);
}

void DX9ImageCache::Blur(const int32_t* weights, int32_t windowWidth, int32_t windowHeight, int32_t divisor) {
  if (!weights || windowWidth == 0 || windowHeight == 0) return;
  // The lambda below captures nothing, so the parameters travel through the user pointer. The
  // bounds are inclusive: a width of 256 gives a last column of 255.
  struct Context {
    BlurParameters parameters;
  } context{{weights, windowWidth, windowHeight, divisor, 0, static_cast<int32_t>(width) - 1, 0,
             static_cast<int32_t>(height) - 1}};
  ProcessPixels(
      [](uint32_t* pixels, uint32_t w, uint32_t h, void* user) {
        // Without a filter set by SetBlurFilter the pixels go through unchanged.
        if (gBlurFilter) gBlurFilter(pixels, w, h, static_cast<Context*>(user)->parameters);
      },
      &context);
}

// The file format follows formatName, not the ending of path.
bool DX9ImageCache::SaveToFile(const std::string& path, const std::string& formatName) {
  if (!texture_) {
    LOG(MSG_ERROR) << "Invalid image cache texture, cannot save file " << path;
    return false;
  }
  const pg::Result r = pg::SaveTextureToFile(path, pg::SaveFormatFromExtension(formatName), *texture_);
  if (pg::Failed(r)) {
    LOG(MSG_ERROR) << "Failed to save surface to file " << path << " because " << DxErrorText(r);
    return false;
  }
  return true;
}

// The caller owns the new cache, which has no storage until Create, or Define followed by a first
// rendering or restore.
ImageCache* DX9CachePool::NewCache() {
  ++gRenderTargetCount;
  return new DX9ImageCache();
}

int32_t DX9CachePool::RenderTargetCount() { return gRenderTargetCount; }
