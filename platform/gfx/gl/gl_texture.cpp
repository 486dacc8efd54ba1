/*
 * Creates 2D and cube textures in OpenGL and moves texels between their GL storage and system-side
 * PixelStore copies. Create defines the size of each level, makes the storage and fills it from
 * rows the caller passes; after that, writes come in through LockRect and UnlockRect, FillLevel or
 * WriteLevel, and those bound for GL through a system copy end in UploadArea. A lock on a 2D level
 * whose copy was freed reads it back with ReadGpu, and the unlock decides from the pool, the usage
 * and the write count whether the copy stays. Texture binds and pixel-store settings go through
 * the StateCache in the shared object, so code here must not set them behind its back. The shared
 * object also counts living default-pool resources, raised at creation and lowered in the
 * destructors.
 */
#include "platform/gfx/gl/gl_texture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/log.h"
#include "platform/gfx/cpu/pixel_convert.h"
#include "platform/gfx/gl/gl_check.h"
#include "platform/gfx/gl/gl_framebuffer.h"

namespace platform::gfx::gl {

namespace {

// Counts the levels down to 1x1, halving each side with a floor of 1. An 8x2 texture goes 8x2,
// 4x1, 2x1, 1x1 and gives 4.
uint32_t FullChain(uint32_t w, uint32_t h) {
  uint32_t levels = 1;
  while (w > 1 || h > 1) {
    w = std::max(1u, w / 2);
    h = std::max(1u, h / 2);
    ++levels;
  }
  return levels;
}

// Rounds an area out to whole 4x4 blocks (kept inside the level).
Rect BlockAligned(const Rect& r, uint32_t width, uint32_t height) {
  // Clearing the low two bits rounds down to a multiple of 4, adding 3 first rounds up. In a level
  // 6 wide, columns 5 to 6 become 4 to 8, then 4 to 6 after the limit: GL accepts a partial block
  // only where it ends at the level's edge. Left and top must not be negative, which UploadArea
  // ensures by clipping first.
  Rect a;
  a.left = r.left & ~3;
  a.top = r.top & ~3;
  a.right = std::min<int32_t>(static_cast<int32_t>(width), (r.right + 3) & ~3);
  a.bottom = std::min<int32_t>(static_cast<int32_t>(height), (r.bottom + 3) & ~3);
  return a;
}

// Limits each side on its own, so a rectangle wholly outside comes back inverted and not zeroed:
// columns 70 to 80 in a level 64 wide become 70 to 64. UploadArea tests the result with
// IsEmptyRect before using it.
Rect Clip(const Rect& r, uint32_t width, uint32_t height) {
  Rect c;
  c.left = std::max(0, r.left);
  c.top = std::max(0, r.top);
  c.right = std::min<int32_t>(static_cast<int32_t>(width), r.right);
  c.bottom = std::min<int32_t>(static_cast<int32_t>(height), r.bottom);
  return c;
}

// Uploads an area of a system copy to a bound texture target.
void UploadArea(StateCache& cache, GLenum target, uint32_t level, const GlFormat& f, Format format,
                const cpu::PixelStore& store, Rect area) {
  // Clipping comes first because the offsets below are cast to unsigned and used to index the
  // store's bytes.
  area = Clip(area, store.Width(), store.Height());
  if (cpu::IsEmptyRect(area)) return;
  if (f.compressed) {
    area = BlockAligned(area, store.Width(), store.Height());
    const uint32_t block = BlockBytes(format);
    // Both offsets are multiples of 4 after the alignment, so these divisions are exact. The
    // counts below round up to include a partial block at the edge: columns 4 to 6 make (2 + 3) /
    // 4 = 1 block.
    const uint32_t bx = static_cast<uint32_t>(area.left) / 4, by = static_cast<uint32_t>(area.top) / 4;
    const uint32_t bw = (static_cast<uint32_t>(area.right - area.left) + 3) / 4;
    const uint32_t bh = (static_cast<uint32_t>(area.bottom - area.top) + 3) / 4;
    // GL takes the blocks of the area back to back, while in the store they lie a whole level's
    // pitch apart, so the block rows are gathered here first.
    std::vector<uint8_t> packed(static_cast<size_t>(bw) * bh * block);
    for (uint32_t y = 0; y < bh; ++y)
      std::memcpy(packed.data() + static_cast<size_t>(y) * bw * block,
                  store.Bytes() + static_cast<size_t>(by + y) * store.Pitch() + static_cast<size_t>(bx) * block,
                  static_cast<size_t>(bw) * block);
    glCompressedTexSubImage2D(target, static_cast<GLint>(level), area.left, area.top, area.right - area.left,
                              area.bottom - area.top, f.internalFormat, static_cast<GLsizei>(packed.size()),
                              packed.data());
    return;
  }
  if (format == Format::kA4R4G4B4) {
    // The driver widens 16-bit texels to the 32-bit texels it stores one
    // channel at a time; widened here, they upload as plain copies.
    const int32_t w = area.right - area.left, h = area.bottom - area.top;
    // Holds the area alone, row after row without gaps, so the upload below needs no skips and a
    // row length of 0, which means the width of the upload.
    std::vector<uint32_t> wide(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t y = 0; y < h; ++y)
      cpu::RowToArgb(format, store.Bytes() + static_cast<size_t>(area.top + y) * store.Pitch() + area.left * 2,
                     static_cast<uint32_t>(w), wide.data() + static_cast<size_t>(y) * static_cast<size_t>(w));
    // These settings persist in the GL context between uploads. Every path sets all four, or a
    // skip or row length from an earlier upload would shift the rows read here.
    cache.PixelStore(GL_UNPACK_ALIGNMENT, 4);
    cache.PixelStore(GL_UNPACK_ROW_LENGTH, 0);
    cache.PixelStore(GL_UNPACK_SKIP_PIXELS, 0);
    cache.PixelStore(GL_UNPACK_SKIP_ROWS, 0);
    glTexSubImage2D(target, static_cast<GLint>(level), area.left, area.top, w, h, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, wide.data());
    return;
  }
  // Uploads straight from the store without a copy: the row length steps over the full width and
  // the skips move the start to the area. With a store 256 wide and an area at left 10, top 3, GL
  // starts 3 * 256 + 10 = 778 texels in. Alignment 1 stops GL from assuming padding after rows
  // whose byte count is not a multiple of 4.
  cache.PixelStore(GL_UNPACK_ALIGNMENT, 1);
  cache.PixelStore(GL_UNPACK_ROW_LENGTH, static_cast<int32_t>(store.Width()));
  cache.PixelStore(GL_UNPACK_SKIP_PIXELS, area.left);
  cache.PixelStore(GL_UNPACK_SKIP_ROWS, area.top);
  glTexSubImage2D(target, static_cast<GLint>(level), area.left, area.top, area.right - area.left,
                  area.bottom - area.top, f.format, f.type, store.Bytes());
}

// Makes the storage of one level, or of one level of a cube face when the target names a face.
// Uncompressed texels are undefined afterwards, until something is written or cleared.
void AllocateLevel(GLenum target, uint32_t level, const GlFormat& f, Format format, uint32_t w, uint32_t h) {
  if (f.compressed) {
    // Compressed levels must be given bytes; zeros are transparent black.
    std::vector<uint8_t> zeros(static_cast<size_t>(RowPitch(format, w)) * RowCount(format, h), 0);
    glCompressedTexImage2D(target, static_cast<GLint>(level), f.internalFormat, static_cast<GLsizei>(w),
                           static_cast<GLsizei>(h), 0, static_cast<GLsizei>(zeros.size()), zeros.data());
  } else {
    glTexImage2D(target, static_cast<GLint>(level), static_cast<GLint>(f.internalFormat), static_cast<GLsizei>(w),
                 static_cast<GLsizei>(h), 0, f.format, f.type, nullptr);
  }
}

}  // namespace

// --- GlTexture --------------------------------------------------------------

GlTexture::GlTexture(const SharedPtr& shared, Format format, Pool pool, uint32_t usage)
    : shared_(shared), format_(format), pool_(pool), usage_(usage) {}

// Writes *out on success alone. An early return drops the last reference to the half-built
// texture, and its destructor releases whatever GL objects and count it had gained by then.
Result GlTexture::Create(const SharedPtr& shared, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                         Format format, Pool pool, bool internal, std::shared_ptr<GlTexture>* out,
                         const uint8_t* const* bytes, const uint32_t* pitches) {
  const GlFormat f = LookUpFormat(format, shared->Limits().s3tc);
  const uint32_t max = shared->Limits().maxTextureSize;
  if (!f.supported || width == 0 || height == 0 || width > max || height > max) return kErrInvalidCall;
  const bool target = (usage & kUsageRenderTarget) != 0;
  // Render targets must be in the default pool and stored as plain RGBA8.
  if (target && (pool != Pool::kDefault || f.compressed || f.internalFormat != GL_RGBA8)) return kErrInvalidCall;
  const uint32_t chain = FullChain(width, height);
  // Zero asks for the full chain and a larger request is cut to it: 256x256 has at most 9 levels.
  if (levels == 0 || levels > chain) levels = chain;
  // The framebuffer draws into level 0, so a render target has no others.
  if (target) levels = 1;
  std::shared_ptr<GlTexture> t(new GlTexture(shared, format, pool, usage));
  t->gl_format_ = f;
  // Defining a store sets its format and size without giving it bytes. Width and Height read the
  // stores, so this must come before any level is allocated or filled.
  t->levels_.resize(levels);
  for (uint32_t i = 0; i < levels; ++i)
    t->levels_[i].store.Define(format, std::max(1u, width >> i), std::max(1u, height >> i));
  // The levels whose rows go in as their storage is made (see FillLevel).
  std::vector<bool> given(levels, false);
  const uint32_t texel = BytesPerPixel(format);
  // GL counts the row length in texels, so a pitch must be a whole number of texels and cover at
  // least one row. For a level 100 wide at 4 bytes per texel, a pitch of 416 passes as a row
  // length of 104, while 402 leaves a remainder of 2 and that level goes through FillLevel below.
  if (bytes && pitches && pool != Pool::kSystemMem && pool != Pool::kScratch && !target && !(usage & kUsageDynamic) &&
      !f.compressed && format != Format::kA4R4G4B4 && texel != 0)
    for (uint32_t i = 0; i < levels; ++i)
      given[i] = bytes[i] && pitches[i] % texel == 0 && pitches[i] >= t->levels_[i].store.Width() * texel;
  if (pool == Pool::kSystemMem || pool == Pool::kScratch) {
    for (Level& l : t->levels_) l.store.Allocate();
  } else {
    // Clears errors left by earlier calls, so that the glGetError after the levels reports on this
    // texture alone.
    DrainErrors();
    glGenTextures(1, &t->name_);
    StateCache& cache = shared->cache;
    cache.BindTexture(StateCache::kWorkUnit, t->name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // GL expects a chain down to 1x1 unless told where it ends; without this limit a shorter one
    // would be incomplete and could not be sampled with mipmap filters. With 3 levels the last
    // index is 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, f.swizzle);
    for (uint32_t i = 0; i < levels; ++i) {
      if (!given[i]) {
        AllocateLevel(GL_TEXTURE_2D, i, f, format, t->Width(i), t->Height(i));
        continue;
      }
      cache.PixelStore(GL_UNPACK_ALIGNMENT, 1);
      cache.PixelStore(GL_UNPACK_ROW_LENGTH, static_cast<int32_t>(pitches[i] / texel));
      cache.PixelStore(GL_UNPACK_SKIP_PIXELS, 0);
      cache.PixelStore(GL_UNPACK_SKIP_ROWS, 0);
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), static_cast<GLint>(f.internalFormat),
                   static_cast<GLsizei>(t->Width(i)), static_cast<GLsizei>(t->Height(i)), 0, f.format, f.type,
                   bytes[i]);
      // Counted as the write of a lock, as FillLevel counts it: a later
      // write keeps its copy.
      ++t->levels_[i].locks;
    }
    // One check covers every level, since GL keeps an error recorded until it is read.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
      LOG(MSG_WARNING) << "OpenGL refused a " << width << "x" << height << " " << FormatName(format)
                       << " texture: " << ErrorName(error);
      return error == GL_OUT_OF_MEMORY ? kErrOutOfVideoMemory : kErrInvalidCall;
    }
    if (target) {
      // Start defined: transparent black, or opaque black where alpha is
      // not kept.
      const float black[4] = {0, 0, 0, f.ignoresAlpha ? 1.0f : 0.0f};
      // Makes the framebuffer now and not at the first draw, so a target that cannot be rendered
      // into fails at creation.
      const GLuint fbo = t->Framebuffer();
      if (!fbo) return kErrOutOfVideoMemory;
      ClearFramebuffer(cache, fbo, 0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height), black);
    }
  }
  // counted_ records that the count was raised, so the destructor lowers it for exactly these
  // textures and not for internal ones or those that failed earlier.
  if (pool == Pool::kDefault && !internal) {
    ++shared->defaultPoolAlive;
    t->counted_ = true;
  }
  // Fills the levels that did not get their rows with their storage. A null entry in bytes is
  // refused by FillLevel and so fails the whole creation.
  if (bytes && pitches)
    for (uint32_t i = 0; i < levels; ++i) {
      if (given[i]) continue;
      const Result r = t->FillLevel(i, bytes[i], pitches[i]);
      if (Failed(r)) return r;
    }
  *out = std::move(t);
  return kOk;
}

// The framebuffer goes before the texture attached to it. The cache must forget the name as well,
// because GL may hand a deleted name out again and a remembered binding would then stand for the
// wrong texture.
GlTexture::~GlTexture() {
  if (counted_) --shared_->defaultPoolAlive;
  DeleteFramebuffer(shared_->cache, framebuffer_);
  if (name_) {
    shared_->cache.ForgetTexture(name_);
    glDeleteTextures(1, &name_);
  }
}

// Sizes come from the stores' definitions, so this works whether or not a level has a system copy.
Result GlTexture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
  if (!desc || level >= levels_.size()) return kErrInvalidCall;
  desc->format = format_;
  desc->type = ResourceType::kSurface;
  desc->usage = usage_;
  desc->pool = pool_;
  desc->width = levels_[level].store.Width();
  desc->height = levels_[level].store.Height();
  return kOk;
}

// The surface shares ownership through shared_from_this, so the texture must already be held by a
// shared_ptr, as Create arranges. Each call makes a new surface object.
Result GlTexture::GetSurfaceLevel(uint32_t level, SurfacePtr* surface) {
  if (!surface || level >= levels_.size()) return kErrInvalidCall;
  *surface = std::make_shared<GlLevelSurface>(shared_from_this(), level);
  return kOk;
}

// A failure leaves framebuffer_ at 0, so the next call tries again and logs again.
GLuint GlTexture::Framebuffer() {
  if (!framebuffer_ && name_ && IsRenderTarget()) {
    std::string why;
    framebuffer_ = CreateTextureFramebuffer(shared_->cache, name_, &why);
    if (!framebuffer_) LOG(MSG_ERROR) << "Cannot render into a " << Width() << "x" << Height() << " texture: " << why;
  }
  return framebuffer_;
}

// Prefers the system copy, which may hold dirty areas not yet uploaded. `out` must have room for
// the store's ByteSize.
Result GlTexture::ReadLevel(uint32_t level, uint8_t* out) {
  if (level >= levels_.size()) return kErrInvalidCall;
  const cpu::PixelStore& store = levels_[level].store;
  if (store.HasBytes()) {
    std::memcpy(out, store.Bytes(), store.ByteSize());
    return kOk;
  }
  return ReadGpu(level, out);
}

// Reads the whole level from GL, whatever the system copy holds. Textures without a GL name are
// refused. LockRect uses it to refill a copy that was dropped.
Result GlTexture::ReadGpu(uint32_t level, uint8_t* out) {
  if (!name_) return kErrInvalidCall;
  StateCache& cache = shared_->cache;
  cache.BindTexture(StateCache::kWorkUnit, name_);
  // Alignment 1 and row length 0 make GL write rows without padding, the layout callers of
  // ReadLevel expect.
  cache.PixelStore(GL_PACK_ALIGNMENT, 1);
  cache.PixelStore(GL_PACK_ROW_LENGTH, 0);
  cache.PixelStore(GL_PACK_SKIP_PIXELS, 0);
  cache.PixelStore(GL_PACK_SKIP_ROWS, 0);
  if (gl_format_.compressed) {
    glGetCompressedTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), out);
  } else if (format_ == Format::kA4R4G4B4) {
    // Read as the 32-bit texels the driver keeps, narrowed here (see UploadArea).
    const uint32_t w = Width(level), h = Height(level);
    std::vector<uint32_t> wide(static_cast<size_t>(w) * h);
    glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, wide.data());
    cpu::FromArgb(format_, wide.data(), w, h, out, w * 2);
  } else {
    glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), gl_format_.format, gl_format_.type, out);
  }
  return CheckErrors("texture read-back") ? kOk : kErrInvalidCall;
}

// `bytes` must hold the whole level. An existing system copy is updated too, or a later lock would
// hand out the old texels.
Result GlTexture::WriteLevel(uint32_t level, const uint8_t* bytes) {
  if (level >= levels_.size() || !name_) return kErrInvalidCall;
  cpu::PixelStore& store = levels_[level].store;
  if (store.HasBytes()) std::memcpy(store.Bytes(), bytes, store.ByteSize());
  // UploadArea reads from a PixelStore, so the bytes are wrapped in a temporary one; the level's
  // own store may have no bytes and is not given any here.
  cpu::PixelStore view;
  view.Define(format_, store.Width(), store.Height());
  view.Allocate();
  std::memcpy(view.Bytes(), bytes, view.ByteSize());
  shared_->cache.BindTexture(StateCache::kWorkUnit, name_);
  UploadArea(shared_->cache, GL_TEXTURE_2D, level, gl_format_, format_, view,
             Rect{0, 0, static_cast<int32_t>(store.Width()), static_cast<int32_t>(store.Height())});
  return CheckErrors("texture upload") ? kOk : kErrInvalidCall;
}

// Once the copies are gone, ReadLevel and the next lock without kLockDiscard fetch the rendered
// result from the GPU.
void GlTexture::RenderedInto() {
  for (Level& l : levels_) l.store.Free();
}

// Hands out the level's system copy, first making and refilling it if it was dropped. All refusals
// come before the allocation, so a rejected call leaves the level as it was.
Result GlTexture::LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) {
  if (level >= levels_.size() || !locked) return kErrInvalidCall;
  const Result fault = shared_->TakeFault(FaultPoint::kLock);
  if (fault != kOk) return fault;
  cpu::PixelStore& store = levels_[level].store;
  if (store.IsLocked()) return kErrInvalidCall;
  Rect area;
  // Used here as a check of the rectangle; the store gets the caller's own `rect` when it is
  // locked below.
  if (!store.NormaliseRect(rect, &area)) return kErrInvalidCall;
  if (!store.HasBytes()) {
    store.Allocate();
    // kLockDiscard says the old texels are not wanted, which saves the read-back. A system-memory
    // texture has nothing to read from.
    if (!(flags & kLockDiscard) && name_) {
      const Result r = ReadGpu(level, store.Bytes());
      if (Failed(r)) {
        // Without this the store would still report bytes, and the next lock would take the
        // unfilled copy for the level's contents.
        store.Free();
        return r;
      }
    }
  }
  return store.Lock(rect, flags, locked);
}

// Does nothing for textures without a GL name or for an empty area. The system copy must have its
// bytes, since they are the source of the upload.
void GlTexture::Upload(uint32_t level, const Rect& area) {
  if (!name_ || cpu::IsEmptyRect(area)) return;
  shared_->cache.BindTexture(StateCache::kWorkUnit, name_);
  UploadArea(shared_->cache, GL_TEXTURE_2D, level, gl_format_, format_, levels_[level].store, area);
  CheckErrors("texture upload");
}

// Ends the lock, uploads what was written and then decides whether the system copy stays.
Result GlTexture::UnlockRect(uint32_t level) {
  if (level >= levels_.size()) return kErrInvalidCall;
  Level& l = levels_[level];
  Rect area;
  uint32_t flags = 0;
  const Result r = l.store.Unlock(&area, &flags);
  if (Failed(r)) return r;
  // Writers that come back (glyph atlases) keep the copy; readers do not.
  if (!(flags & kLockReadOnly)) ++l.locks;
  if (name_ && !(flags & kLockReadOnly)) {
    // With kLockNoDirtyUpdate the locked area itself is not sent; on level 0 the areas reported
    // through AddDirtyRect still are. Merging them into one rectangle makes a single upload, and
    // clearing dirty_ stops FlushDirty from sending them again.
    Rect upload = (flags & kLockNoDirtyUpdate) ? Rect{} : area;
    if (level == 0) {
      upload = cpu::UnionRect(upload, dirty_);
      dirty_ = Rect{};
    }
    Upload(level, upload);
  }
  // Keep the system copy where it will be wanted again.
  const bool keep = pool_ == Pool::kSystemMem || pool_ == Pool::kScratch ||
                    (!IsRenderTarget() && ((usage_ & kUsageDynamic) || l.locks > 1));
  // A managed, non-dynamic texture loses its copy after the first write (locks is 1) and keeps it
  // from the second (locks is 2). A write has just cleared dirty_ on level 0, so areas still
  // pending here mean a read-only lock; their bytes exist in this copy alone and must stay for
  // FlushDirty.
  if (!keep && !(level == 0 && !cpu::IsEmptyRect(dirty_))) l.store.Free();
  return kOk;
}

// Replaces a whole level from the caller's rows, uploading them directly when no copy, lock or
// pending dirty area is in the way.
Result GlTexture::FillLevel(uint32_t level, const uint8_t* bytes, uint32_t pitch) {
  if (level >= levels_.size() || !bytes) return kErrInvalidCall;
  Level& l = levels_[level];
  const uint32_t texel = BytesPerPixel(format_);
  // The unlock keeps the copy of textures written again, of dynamic ones and
  // of those without a GL texture; the driver takes rows of whole texels of
  // the formats it stores as given. The rest go through a lock.
  const bool direct = name_ && l.locks == 0 && !(usage_ & kUsageDynamic) && !IsRenderTarget() &&
                      !l.store.HasBytes() && !l.store.IsLocked() && (level != 0 || cpu::IsEmptyRect(dirty_)) &&
                      !gl_format_.compressed && format_ != Format::kA4R4G4B4 && texel != 0 && pitch % texel == 0 &&
                      pitch >= l.store.Width() * texel;
  if (!direct) return Texture::FillLevel(level, bytes, pitch);
  // Taken after the fallback has branched off, because a fill that goes through LockRect meets the
  // same fault point there.
  const Result fault = shared_->TakeFault(FaultPoint::kLock);
  if (fault != kOk) return fault;
  StateCache& cache = shared_->cache;
  cache.BindTexture(StateCache::kWorkUnit, name_);
  cache.PixelStore(GL_UNPACK_ALIGNMENT, 1);
  // The row length is in texels, and `direct` has made sure the division is exact: a pitch of 416
  // at 4 bytes per texel gives 104.
  cache.PixelStore(GL_UNPACK_ROW_LENGTH, static_cast<int32_t>(pitch / texel));
  cache.PixelStore(GL_UNPACK_SKIP_PIXELS, 0);
  cache.PixelStore(GL_UNPACK_SKIP_ROWS, 0);
  glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(l.store.Width()),
                  static_cast<GLsizei>(l.store.Height()), gl_format_.format, gl_format_.type, bytes);
  // Counted as the write of a lock: a later write keeps its copy.
  ++l.locks;
  return CheckErrors("texture upload") ? kOk : kErrInvalidCall;
}

// Marks part of level 0 as changed without uploading it; FlushDirty or the next write unlock of
// level 0 sends it. Null means the whole level. An empty or inverted rectangle is refused, and one
// that reaches past the edges is clipped.
Result GlTexture::AddDirtyRect(const Rect* rect) {
  if (levels_.empty()) return kErrInvalidCall;
  Rect area;
  if (!rect) {
    area = Rect{0, 0, static_cast<int32_t>(Width()), static_cast<int32_t>(Height())};
  } else {
    if (rect->left >= rect->right || rect->top >= rect->bottom) return kErrInvalidCall;
    area = Clip(*rect, Width(), Height());
  }
  // Without a system copy the GPU already holds the latest bytes.
  if (levels_[0].store.HasBytes()) dirty_ = cpu::UnionRect(dirty_, area);
  return kOk;
}

// While level 0 is locked the areas stay pending. A write unlock then uploads them itself, and a
// read-only one keeps the copy so that a later call here can.
void GlTexture::FlushDirty() {
  if (cpu::IsEmptyRect(dirty_) || levels_.empty() || levels_[0].store.IsLocked() || !levels_[0].store.HasBytes())
    return;
  const Rect area = dirty_;
  dirty_ = Rect{};
  Upload(0, area);
}

// --- GlCubeTexture ----------------------------------------------------------

Result GlCubeTexture::Create(const SharedPtr& shared, uint32_t edge, uint32_t levels, uint32_t usage, Format format,
                             Pool pool, std::shared_ptr<GlCubeTexture>* out) {
  // Cube textures cannot be render targets, and their faces are square, so a single edge is
  // checked against the limit.
  const GlFormat f = LookUpFormat(format, shared->Limits().s3tc);
  if (!f.supported || edge == 0 || edge > shared->Limits().maxTextureSize || (usage & kUsageRenderTarget))
    return kErrInvalidCall;
  const uint32_t chain = FullChain(edge, edge);
  if (levels == 0 || levels > chain) levels = chain;
  std::shared_ptr<GlCubeTexture> t(new GlCubeTexture());
  t->shared_ = shared;
  t->format_ = format;
  t->pool_ = pool;
  t->usage_ = usage;
  t->gl_format_ = f;
  t->levels_ = levels;
  // One store per face and level, with the levels of a face side by side. With 3 levels, face 2
  // level 1 is at 2 * 3 + 1 = 7.
  t->stores_.resize(6 * static_cast<size_t>(levels));
  for (uint32_t face = 0; face < 6; ++face)
    for (uint32_t i = 0; i < levels; ++i) {
      const uint32_t e = std::max(1u, edge >> i);
      t->stores_[face * levels + i].Define(format, e, e);
    }
  DrainErrors();
  // A GL texture is made whatever the pool, so LockRect and UnlockRect of a cube need no case
  // without a name.
  glGenTextures(1, &t->name_);
  shared->cache.BindCubeTexture(StateCache::kWorkUnit, t->name_);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
  glTexParameteriv(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_SWIZZLE_RGBA, f.swizzle);
  for (uint32_t face = 0; face < 6; ++face)
    for (uint32_t i = 0; i < levels; ++i) {
      const uint32_t e = std::max(1u, edge >> i);
      // GL numbers the six face targets consecutively from positive X, so the face index can be
      // added to the first.
      AllocateLevel(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, i, f, format, e, e);
    }
  // Returning here deletes the texture through the destructor; the default-pool count has not been
  // raised yet.
  if (glGetError() != GL_NO_ERROR) return kErrOutOfVideoMemory;
  if (pool == Pool::kDefault) {
    ++shared->defaultPoolAlive;
    t->counted_ = true;
  }
  *out = std::move(t);
  return kOk;
}

// Undoes what Create did, with the same order as for 2D textures: the cache forgets the name
// before GL frees it.
GlCubeTexture::~GlCubeTexture() {
  if (counted_) --shared_->defaultPoolAlive;
  if (name_) {
    shared_->cache.ForgetTexture(name_);
    glDeleteTextures(1, &name_);
  }
}

Result GlCubeTexture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
  if (!desc || level >= levels_) return kErrInvalidCall;
  desc->format = format_;
  desc->type = ResourceType::kSurface;
  desc->usage = usage_;
  desc->pool = pool_;
  // The index picks the level in face 0, which stands for all six since they share their sizes.
  desc->width = desc->height = stores_[level].Width();
  return kOk;
}

// Never reads back from the GPU, unlike the 2D lock: the caller gets what the face's store holds.
Result GlCubeTexture::LockRect(uint32_t face, uint32_t level, LockedRect* locked, const Rect* rect,
                               uint32_t flags) {
  if (face >= 6 || level >= levels_) return kErrInvalidCall;
  const Result fault = shared_->TakeFault(FaultPoint::kLock);
  if (fault != kOk) return fault;
  // Cube faces are written once from their file; their copy starts empty.
  return stores_[face * levels_ + level].Lock(rect, flags, locked);
}

Result GlCubeTexture::UnlockRect(uint32_t face, uint32_t level) {
  if (face >= 6 || level >= levels_) return kErrInvalidCall;
  cpu::PixelStore& store = stores_[face * levels_ + level];
  Rect area;
  uint32_t flags = 0;
  const Result r = store.Unlock(&area, &flags);
  if (Failed(r)) return r;
  // Read-only locks changed nothing, so they skip the upload. The store is not freed in either
  // case.
  if (!(flags & kLockReadOnly)) {
    shared_->cache.BindCubeTexture(StateCache::kWorkUnit, name_);
    UploadArea(shared_->cache, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, gl_format_, format_, store, area);
    CheckErrors("cube texture upload");
  }
  return kOk;
}

// --- GlPlainSurface ---------------------------------------------------------

GlPlainSurface::GlPlainSurface(const SharedPtr& shared, uint32_t width, uint32_t height, Format format, Pool pool)
    : shared_(shared), pool_(pool) {
  // The bytes are allocated at once and stay for the surface's lifetime, so locks have nothing to
  // fetch.
  store_.Define(format, width, height);
  store_.Allocate();
  // Plain surfaces count as default-pool resources too, although they hold no GL object. pool_
  // does not change after this, so the destructor can test it again in place of a counted_ flag.
  if (pool_ == Pool::kDefault) ++shared_->defaultPoolAlive;
}

GlPlainSurface::~GlPlainSurface() {
  if (pool_ == Pool::kDefault) --shared_->defaultPoolAlive;
}

Result GlPlainSurface::GetDesc(SurfaceDesc* desc) const {
  if (!desc) return kErrInvalidCall;
  desc->format = store_.GetFormat();
  desc->type = ResourceType::kSurface;
  desc->usage = 0;
  desc->pool = pool_;
  desc->width = store_.Width();
  desc->height = store_.Height();
  return kOk;
}

// The range and state checks are left to the store; the one step added here is the fault point
// shared with texture locks.
Result GlPlainSurface::LockRect(LockedRect* locked, const Rect* rect, uint32_t flags) {
  const Result fault = shared_->TakeFault(FaultPoint::kLock);
  if (fault != kOk) return fault;
  return store_.Lock(rect, flags, locked);
}

// The locked area and flags are not asked for, because there is no GL texture to upload to.
Result GlPlainSurface::UnlockRect() { return store_.Unlock(nullptr, nullptr); }

}  // namespace platform::gfx::gl
