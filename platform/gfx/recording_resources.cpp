/*
 * Keeps textures, cube textures, surfaces and buffers in memory and, while the shared RecordBook
 * is recording, notes their locks and unlocks there with the result. A new resource registers
 * itself for an id; its destructor marks the entry dead but leaves it in place, so other ids stay
 * valid. A lock first asks the book for an injected fault, then tries the pixel store or byte
 * range, then notes the call whether it worked or not. Level surfaces hold no pixels of their own
 * and pass their locks on to the texture.
 */
#include "platform/gfx/recording_resources.h"

#include <algorithm>

namespace platform::gfx::recording {

namespace {

// Halves both sides, holding each at 1, until both are 1: 8x2, 4x1, 2x1, 1x1 gives 4 levels.
uint32_t FullChain(uint32_t width, uint32_t height) {
  uint32_t levels = 1;
  while (width > 1 || height > 1) {
    width = std::max(1u, width / 2);
    height = std::max(1u, height / 2);
    ++levels;
  }
  return levels;
}

}  // namespace

// The id is the list's new length, so ids start at 1 and 0 is left to mean "not registered".
// Entries must never be erased or reordered, since resources[id - 1] finds them. The id in the
// passed record is overwritten.
uint32_t RecordBook::Register(const RecordedResource& resource) {
  resources.push_back(resource);
  resources.back().id = static_cast<uint32_t>(resources.size());
  if (resource.pool == Pool::kDefault) ++defaultPoolAlive;
  return resources.back().id;
}

RecObject::RecObject(BookPtr book, const RecordedResource& resource) : book_(std::move(book)), pool_(resource.pool) {
  // The parameter has been moved from by now, so the book is reached through the member.
  id_ = book_->Register(resource);
}

RecObject::~RecObject() {
  book_->resources[id_ - 1].alive = false;
  // Mirrors the increment in Register; the pool is kept in the object so that both sides test the
  // same value.
  if (pool_ == Pool::kDefault) --book_->defaultPoolAlive;
}

Result RecSurface::GetDesc(SurfaceDesc* desc) const {
  if (!desc) return kErrInvalidCall;
  *desc = Desc();
  return kOk;
}

// --- Textures ---------------------------------------------------------------

RecTexture::RecTexture(BookPtr book, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                       Format format, Pool pool)
    : RecObject(std::move(book), RecordedResource{0, ResourceType::kTexture, width, height,
                                                  levels == 0 ? FullChain(width, height) : levels, usage, format,
                                                  pool, true}),
      usage_(usage),
      format_(format) {
  // The same rule as in the record above, so the recorded level count matches the stores made
  // here.
  const uint32_t count = levels == 0 ? FullChain(width, height) : levels;
  levels_.resize(count);
  for (uint32_t i = 0; i < count; ++i) {
    // The shorter side shifts down to 0 before the longer one is done, hence the floor of 1: level
    // 2 of 8x2 is 2x1.
    levels_[i].Define(format, std::max(1u, width >> i), std::max(1u, height >> i));
    levels_[i].Allocate();
  }
}

SurfaceDesc RecTexture::LevelDesc(uint32_t level) const {
  SurfaceDesc d;
  d.format = format_;
  d.type = ResourceType::kSurface;
  d.usage = usage_;
  d.pool = pool_;
  // Past the last level the size keeps SurfaceDesc's defaults. GetLevelDesc refuses such a level
  // beforehand, but RecLevelSurface::Desc comes here directly.
  if (level < levels_.size()) {
    d.width = levels_[level].Width();
    d.height = levels_[level].Height();
  }
  return d;
}

Result RecTexture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
  if (!desc || level >= levels_.size()) return kErrInvalidCall;
  *desc = LevelDesc(level);
  return kOk;
}

// Each call makes a new surface object, yet all of them for one level reach the same store and
// report the texture's id. shared_from_this needs the texture to be owned by a shared_ptr already.
Result RecTexture::GetSurfaceLevel(uint32_t level, SurfacePtr* surface) {
  if (!surface || level >= levels_.size()) return kErrInvalidCall;
  *surface = std::make_shared<RecLevelSurface>(shared_from_this(), level);
  return kOk;
}

Result RecTexture::LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) {
  // The fault comes before the level check, so an injected error is taken and returned even for a
  // bad level, and the store is left untouched.
  Result r = book_->TakeFault(FaultPoint::kLock);
  if (r == kOk) r = level < levels_.size() ? levels_[level].Lock(rect, flags, locked) : kErrInvalidCall;
  book_->Add(RecordedCall{CallKind::kLock, id_, level, flags, 0, 0, r});
  return r;
}

Result RecTexture::UnlockRect(uint32_t level) {
  const Result r = level < levels_.size() ? levels_[level].Unlock(nullptr, nullptr) : kErrInvalidCall;
  book_->Add(RecordedCall{CallKind::kUnlock, id_, level, 0, 0, 0, r});
  return r;
}

// Checks and notes the call but keeps no dirty area. A null rectangle passes, and a rectangle that
// level 0 refuses is an error only for uncompressed formats.
Result RecTexture::AddDirtyRect(const Rect* rect) {
  Result r = kOk;
  if (rect && !levels_.empty()) {
    Rect whole;
    if (!levels_[0].NormaliseRect(rect, &whole) && !IsCompressed(format_)) r = kErrInvalidCall;
  }
  book_->Add(RecordedCall{CallKind::kAddDirtyRect, id_, 0, 0, 0, 0, r});
  return r;
}

RecCubeTexture::RecCubeTexture(BookPtr book, uint32_t edge, uint32_t levels, uint32_t usage, Format format,
                               Pool pool)
    : RecObject(std::move(book), RecordedResource{0, ResourceType::kCubeTexture, edge, edge,
                                                  levels == 0 ? FullChain(edge, edge) : levels, usage, format,
                                                  pool, true}),
      levels_(levels == 0 ? FullChain(edge, edge) : levels),
      usage_(usage),
      format_(format) {
  // One flat list holds all faces, face by face: with 3 levels, face 2 level 1 is store 7.
  stores_.resize(6 * static_cast<size_t>(levels_));
  for (uint32_t f = 0; f < 6; ++f)
    for (uint32_t i = 0; i < levels_; ++i) {
      const uint32_t e = std::max(1u, edge >> i);
      stores_[f * levels_ + i].Define(format, e, e);
    }
}

Result RecCubeTexture::GetLevelDesc(uint32_t level, SurfaceDesc* desc) const {
  if (!desc || level >= levels_) return kErrInvalidCall;
  desc->format = format_;
  desc->type = ResourceType::kSurface;
  desc->usage = usage_;
  desc->pool = pool_;
  // Indexing by level alone reads face 0, which serves for all six because they have equal sizes.
  desc->width = stores_[level].Width();
  desc->height = stores_[level].Height();
  return kOk;
}

Result RecCubeTexture::LockRect(uint32_t face, uint32_t level, LockedRect* locked, const Rect* rect,
                                uint32_t flags) {
  Result r = book_->TakeFault(FaultPoint::kLock);
  // Both indices need their own check: with 3 levels, face 0 level 3 would otherwise land on level
  // 0 of face 1.
  if (r == kOk) r = (face < 6 && level < levels_) ? stores_[face * levels_ + level].Lock(rect, flags, locked)
                                                  : kErrInvalidCall;
  // The face goes in the field where buffer locks put their offset.
  book_->Add(RecordedCall{CallKind::kLock, id_, level, flags, face, 0, r});
  return r;
}

Result RecCubeTexture::UnlockRect(uint32_t face, uint32_t level) {
  const Result r =
      (face < 6 && level < levels_) ? stores_[face * levels_ + level].Unlock(nullptr, nullptr) : kErrInvalidCall;
  book_->Add(RecordedCall{CallKind::kUnlock, id_, level, 0, face, 0, r});
  return r;
}

// --- Surfaces ---------------------------------------------------------------

Result RecLevelSurface::LockRect(LockedRect* locked, const Rect* rect, uint32_t flags) {
  // The texture takes the fault and notes the call, so doing either here too would count one lock
  // twice.
  return texture_->LockRect(level_, locked, rect, flags);
}

Result RecLevelSurface::UnlockRect() { return texture_->UnlockRect(level_); }

RecPlainSurface::RecPlainSurface(BookPtr book, uint32_t width, uint32_t height, Format format, Pool pool,
                                 uint32_t usage, bool backBuffer)
    : book_(std::move(book)), pool_(pool), usage_(usage) {
  store_.Define(format, width, height);
  store_.Allocate();
  // The back buffer keeps id 0 and stays out of the resource list and the default pool count; its
  // locks are still noted, under id 0.
  if (!backBuffer) {
    id_ = book_->Register(
        RecordedResource{0, ResourceType::kSurface, width, height, 1, usage, format, pool, true});
  }
}

RecPlainSurface::~RecPlainSurface() {
  // Nothing was registered for id 0, and id_ - 1 would wrap around to a huge index.
  if (id_ == 0) return;
  book_->resources[id_ - 1].alive = false;
  if (pool_ == Pool::kDefault) --book_->defaultPoolAlive;
}

SurfaceDesc RecPlainSurface::Desc() const {
  SurfaceDesc d;
  d.format = store_.GetFormat();
  d.type = ResourceType::kSurface;
  d.usage = usage_;
  d.pool = pool_;
  d.width = store_.Width();
  d.height = store_.Height();
  return d;
}

Result RecPlainSurface::LockRect(LockedRect* locked, const Rect* rect, uint32_t flags) {
  Result r = book_->TakeFault(FaultPoint::kLock);
  if (r == kOk) r = store_.Lock(rect, flags, locked);
  book_->Add(RecordedCall{CallKind::kLock, id_, 0, flags, 0, 0, r});
  return r;
}

Result RecPlainSurface::UnlockRect() {
  const Result r = store_.Unlock(nullptr, nullptr);
  book_->Add(RecordedCall{CallKind::kUnlock, id_, 0, 0, 0, 0, r});
  return r;
}

// --- Buffers ----------------------------------------------------------------

template <class Interface>
RecBuffer<Interface>::RecBuffer(BookPtr book, const RecordedResource& resource, const BufferDesc& desc)
    : RecObject(std::move(book), resource), desc_(desc), bytes_(resource.width, 0) {}

template <class Interface>
Result RecBuffer<Interface>::GetDesc(BufferDesc* desc) const {
  if (!desc) return kErrInvalidCall;
  *desc = desc_;
  return kOk;
}

template <class Interface>
Result RecBuffer<Interface>::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
  Result r = book_->TakeFault(FaultPoint::kLock);
  // A second lock is refused until Unlock clears the flag.
  if (r == kOk && (!data || locked_)) r = kErrInvalidCall;
  if (r == kOk) {
    // 64-bit sums keep a large offset plus size from wrapping past the range check.
    const uint64_t total = bytes_.size();
    // Size 0 means the rest: offset 40 of 100 bytes spans 60. Offset 120 spans 0 and then fails
    // the check below, while offset 100 passes with an empty range.
    const uint64_t span = size != 0 ? size : (offset <= total ? total - offset : 0);
    if (offset + span > total) {
      r = kErrInvalidCall;
    } else {
      *data = bytes_.data() + offset;
      locked_ = true;
    }
  }
  book_->Add(RecordedCall{CallKind::kLock, id_, 0, flags, offset, size, r});
  return r;
}

template <class Interface>
Result RecBuffer<Interface>::Unlock() {
  // An unlock without a lock fails, but is noted all the same.
  const Result r = locked_ ? kOk : kErrInvalidCall;
  locked_ = false;
  book_->Add(RecordedCall{CallKind::kUnlock, id_, 0, 0, 0, 0, r});
  return r;
}

// The template's members are defined in this file, so every interface used elsewhere has to be
// instantiated here.
template class RecBuffer<VertexBuffer>;
template class RecBuffer<IndexBuffer>;

// The byte length goes in as the record's width, with height 1, because the RecBuffer constructor
// sizes its bytes from that width.
RecVertexBuffer::RecVertexBuffer(BookPtr book, uint32_t length, uint32_t usage, uint32_t fvf, Pool pool)
    : RecBuffer(std::move(book),
                RecordedResource{0, ResourceType::kVertexBuffer, length, 1, 1, usage, Format::kUnknown, pool, true},
                BufferDesc{Format::kUnknown, ResourceType::kVertexBuffer, usage, pool, length, fvf}) {}

RecIndexBuffer::RecIndexBuffer(BookPtr book, uint32_t length, uint32_t usage, Format format, Pool pool)
    : RecBuffer(std::move(book),
                RecordedResource{0, ResourceType::kIndexBuffer, length, 1, 1, usage, format, pool, true},
                BufferDesc{format, ResourceType::kIndexBuffer, usage, pool, length, 0}) {}

}  // namespace platform::gfx::recording
