#pragma once
// Textures, cube textures and surfaces over OpenGL. Lockable textures keep
// a system copy of a level while it is in use: a lock hands out its bytes
// (read back from the GPU first when needed), the unlock uploads the locked
// area and any dirty rectangles. Managed textures written once (pictures
// from files) drop the copy after the upload, as do read-only locks;
// dynamic textures and those written again (glyph atlases) keep it. System-memory textures have no GL
// texture at all.

#include <memory>
#include <vector>

#include "platform/gfx/cpu/pixel_store.h"
#include "platform/gfx/device.h"
#include "platform/gfx/gl/gl_formats.h"
#include "platform/gfx/gl/gl_shared.h"

namespace platform::gfx::gl {

class GlTexture : public Texture, public std::enable_shared_from_this<GlTexture> {
 public:
  // internal: the device's own (the back buffer), not counted as a
  // default-pool resource. bytes and pitches, when given, fill every level
  // as FillLevel does; rows the driver takes as they are go in as the
  // level's storage is made, so the driver does not clear it first.
  static Result Create(const SharedPtr& shared, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                       Format format, Pool pool, bool internal, std::shared_ptr<GlTexture>* out,
                       const uint8_t* const* bytes = nullptr, const uint32_t* pitches = nullptr);
  ~GlTexture() override;

  uint32_t GetLevelCount() const override { return static_cast<uint32_t>(levels_.size()); }
  Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const override;
  Result GetSurfaceLevel(uint32_t level, SurfacePtr* surface) override;
  Result LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) override;
  Result UnlockRect(uint32_t level) override;
  Result AddDirtyRect(const Rect* rect) override;
  // A level written once (a picture from a file) goes to the driver
  // straight from the caller's rows: no system copy is made for it.
  Result FillLevel(uint32_t level, const uint8_t* bytes, uint32_t pitch) override;

  GLuint Name() const { return name_; }
  Format GetFormat() const { return format_; }
  Pool GetPool() const { return pool_; }
  uint32_t Usage() const { return usage_; }
  bool IsRenderTarget() const { return (usage_ & kUsageRenderTarget) != 0; }
  bool IgnoresAlpha() const { return gl_format_.ignoresAlpha; }
  uint32_t Width(uint32_t level = 0) const { return levels_[level].store.Width(); }
  uint32_t Height(uint32_t level = 0) const { return levels_[level].store.Height(); }
  // The framebuffer of level 0 (render targets), made on first use; 0 when
  // it cannot be made.
  GLuint Framebuffer();
  // Uploads pending dirty areas before the texture is drawn.
  void FlushDirty();
  // The level's bytes in the layout of the format (from the system copy or
  // read back from the GPU) into `out`, packed rows.
  Result ReadLevel(uint32_t level, uint8_t* out);
  // Replaces a level's GPU contents with packed rows in the format.
  Result WriteLevel(uint32_t level, const uint8_t* bytes);
  // A level's system copy (system-memory textures always have its bytes).
  cpu::PixelStore& Store(uint32_t level) { return levels_[level].store; }
  // Forgets system copies that rendering made stale.
  void RenderedInto();

 private:
  struct Level {
    cpu::PixelStore store;
    uint32_t locks = 0;
  };
  GlTexture(const SharedPtr& shared, Format format, Pool pool, uint32_t usage);
  void Upload(uint32_t level, const Rect& area);
  Result ReadGpu(uint32_t level, uint8_t* out);

  SharedPtr shared_;
  Format format_;
  Pool pool_;
  uint32_t usage_;
  bool counted_ = false;
  GlFormat gl_format_;
  GLuint name_ = 0;
  GLuint framebuffer_ = 0;
  std::vector<Level> levels_;
  Rect dirty_;  // level 0
};

class GlCubeTexture : public CubeTexture {
 public:
  static Result Create(const SharedPtr& shared, uint32_t edge, uint32_t levels, uint32_t usage, Format format,
                       Pool pool, std::shared_ptr<GlCubeTexture>* out);
  ~GlCubeTexture() override;
  uint32_t GetLevelCount() const override { return levels_; }
  Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const override;
  Result LockRect(uint32_t face, uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) override;
  Result UnlockRect(uint32_t face, uint32_t level) override;
  GLuint Name() const { return name_; }

 private:
  GlCubeTexture() = default;
  SharedPtr shared_;
  Format format_ = Format::kUnknown;
  Pool pool_ = Pool::kManaged;
  uint32_t usage_ = 0;
  GlFormat gl_format_;
  GLuint name_ = 0;
  uint32_t levels_ = 0;
  bool counted_ = false;
  std::vector<cpu::PixelStore> stores_;  // face * levels + level
};

// Level `level` of a texture; keeps the texture alive.
class GlLevelSurface : public Surface {
 public:
  GlLevelSurface(std::shared_ptr<GlTexture> texture, uint32_t level) : texture_(std::move(texture)), level_(level) {}
  Result GetDesc(SurfaceDesc* desc) const override { return texture_->GetLevelDesc(level_, desc); }
  Result LockRect(LockedRect* locked, const Rect* rect, uint32_t flags) override {
    return texture_->LockRect(level_, locked, rect, flags);
  }
  Result UnlockRect() override { return texture_->UnlockRect(level_); }
  GlTexture* Texture() const { return texture_.get(); }
  const std::shared_ptr<GlTexture>& TexturePtr() const { return texture_; }
  uint32_t Level() const { return level_; }

 private:
  std::shared_ptr<GlTexture> texture_;
  uint32_t level_;
};

// An off-screen plain surface: system memory only.
class GlPlainSurface : public Surface {
 public:
  GlPlainSurface(const SharedPtr& shared, uint32_t width, uint32_t height, Format format, Pool pool);
  ~GlPlainSurface() override;
  Result GetDesc(SurfaceDesc* desc) const override;
  Result LockRect(LockedRect* locked, const Rect* rect, uint32_t flags) override;
  Result UnlockRect() override;
  cpu::PixelStore& Store() { return store_; }

 private:
  SharedPtr shared_;
  Pool pool_;
  cpu::PixelStore store_;
};

}  // namespace platform::gfx::gl
