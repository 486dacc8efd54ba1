#pragma once
// The image cache on the renderer's device: a render-target texture with a
// render-to-surface object, and the renderer's pool that makes them.

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/image_cache.h"
#include "platform/gfx/device.h"
#include "platform/gfx/render_to_surface.h"

class DX9ImageCache : public ImageCache {
 public:
  DX9ImageCache();
  ~DX9ImageCache() override;

  bool Create(uint32_t width, uint32_t height, int32_t bits) override;
  bool Define(uint32_t width, uint32_t height, int32_t bits) override;
  bool EnsureStorage() override;
  void Clear(uint32_t colour) override;
  bool BeginRender() override;
  void EndRender() override;
  void ReleaseGpu() override;
  bool Recreate() override;
  bool Backup() override;
  bool RestoreBackup() override;
  void FreeBackup() override;
  void CopyBackupFrom(ImageCache* other) override;
  uint32_t* ReadPixels() override;
  bool CopyPixelsTo(ImageCache& destination, uint32_t width, uint32_t height) override;
  void Blur(const int32_t* weights, int32_t windowWidth, int32_t windowHeight, int32_t divisor) override;
  void ProcessPixels(PixelCallback callback, void* userData) override;
  void Bind(int32_t stage) override;
  void MapUV(math::Vec2& out, const math::Vec2& in) const override;
  uint32_t GetMemoryBytes() const override;
  bool SaveToFile(const std::string& path, const std::string& formatName) override;

  bool HasRenderToSurface() const { return renderToSurface_ != nullptr; }
  const platform::gfx::TexturePtr& GetTexture() const { return texture_; }
  const std::vector<uint8_t>& BackupPixels() const { return backup_; }
  int32_t BackupWidth() const { return backupWidth_; }
  int32_t BackupHeight() const { return backupHeight_; }
  float DrawScale() const { return drawScale_; }

  // The window-average pixel filter the blur runs; the visual effects
  // install theirs. Null leaves the pixels as they are.
  struct BlurParameters {
    const int32_t* weights;
    int32_t windowWidth;
    int32_t windowHeight;
    int32_t divisor;
    int32_t firstColumn, lastColumn, firstRow, lastRow;
  };
  using BlurFilter = void (*)(uint32_t* pixels, uint32_t width, uint32_t height, const BlurParameters& parameters);
  static void SetBlurFilter(BlurFilter filter);

 private:
  // A system-memory copy of the render target; false on any failure.
  bool ReadBack(platform::gfx::TexturePtr& systemTexture, platform::gfx::SurfacePtr& systemSurface);

  std::unique_ptr<platform::gfx::RenderToSurface> renderToSurface_;
  platform::gfx::TexturePtr texture_;
  platform::gfx::SurfacePtr target_;
  int32_t savedOffsetX_ = 0;
  int32_t savedOffsetY_ = 0;
  int32_t backupWidth_ = 0;
  int32_t backupHeight_ = 0;
  std::vector<uint8_t> backup_;
  float drawScale_ = 1.0f;
  bool deferred_ = false;  // defined, storage not made yet
};

class DX9CachePool : public ImageCachePool {
 public:
  explicit DX9CachePool(float maxIdle) : ImageCachePool(maxIdle) {}
  ImageCache* NewCache() override;

  // Render targets made so far (process-wide).
  static int32_t RenderTargetCount();
};
