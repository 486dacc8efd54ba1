/*
 * Keeps one-bit-per-pixel masks and recycles them by exact size, so that a released buffer can
 * serve a later request. AcquireMask hands out a cleared mask and lists it as in use; ReleaseMask,
 * usually reached through ReleaseMaskPtr, moves it to the free list. Trim runs at the end of an
 * acquire and deletes free masks while the total is over budget. A mask deleted directly by its
 * holder takes itself off the in-use list through Forget. Bits can also come ready-made from
 * archives, which must be registered before LoadPrecachedMask can find anything.
 */
#include "gfx/alpha_mask.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/hash.h"
#include "base/log.h"
#include "core/file_list.h"
#include "core/path_util.h"
#include "gfx/surface.h"
#include "res/archive.h"
#include "res/background_loader.h"
#include "res/vfs.h"

namespace {
// A plain bool has no destructor, so it can still be read at program exit after the static cache
// has gone.
bool gAlive = false;
}

// The product is widened to 64 bits before rounding up to whole bytes: 10 x 3 pixels are 30 bits,
// so 4 bytes. The buffer starts zeroed, with every pixel transparent.
AlphaMask::AlphaMask(AlphaMaskCache* maskOwner, int32_t w, int32_t h)
    : owner(maskOwner),
      width(w),
      height(h),
      byteCount(static_cast<int32_t>((static_cast<int64_t>(w) * h + 7) / 8)),
      bits(new uint8_t[static_cast<size_t>(byteCount)]()) {}

AlphaMask::~AlphaMask() {
  // A mask deleted by its holder leaves the in-use list; one the cache
  // deletes itself (busy) is not looked up.
  if (owner && gAlive) owner->Forget(this);
}

bool AlphaMask::IsSet(int32_t x, int32_t y) const {
  if (!bits || x < 0 || y < 0 || x >= width || y >= height) return false;
  // Rows are packed without padding, lowest bit first. With width 10, pixel (3, 1) has index 13:
  // byte 1, bit 5.
  const int64_t i = static_cast<int64_t>(y) * width + x;
  return (bits[static_cast<size_t>(i / 8)] >> (i % 8)) & 1;
}

void AlphaMask::SetBit(int32_t x, int32_t y) {
  if (!bits || x < 0 || y < 0 || x >= width || y >= height) return;
  const int64_t i = static_cast<int64_t>(y) * width + x;
  bits[static_cast<size_t>(i / 8)] |= static_cast<uint8_t>(1u << (i % 8));
}

// A size mismatch is only logged. A longer buffer is cut off, and a shorter one leaves the
// remaining bytes as they were.
void AlphaMask::SetMask(int32_t count, const uint8_t* bytes) {
  if (count != byteCount) LOG(MSG_WARNING) << "SetMask: Passed buffer size is not what is expected";
  // The whole last byte is copied: with a size that is not a multiple of 8
  // its pixels would otherwise read as transparent.
  const int32_t n = std::min(count, byteCount);
  if (n > 0 && bytes) std::memcpy(bits.get(), bytes, static_cast<size_t>(n));
}

void AlphaMask::Zero() {
  if (bits) std::memset(bits.get(), 0, static_cast<size_t>(byteCount));
  stale = false;
}

AlphaMaskCache::MaskArchive::MaskArchive(std::string id, std::unique_ptr<vfs::Archive> a)
    : folderId(std::move(id)), archive(std::move(a)) {}
AlphaMaskCache::MaskArchive::~MaskArchive() = default;

AlphaMaskCache& AlphaMaskCache::Instance() {
  static AlphaMaskCache instance;
  return instance;
}

bool AlphaMaskCache::IsAlive() { return gAlive; }

AlphaMaskCache::AlphaMaskCache() { gAlive = true; }

AlphaMaskCache::~AlphaMaskCache() {
  gAlive = false;
  Clear(true);
  archives_.DeleteAll();
}

AlphaMask* AlphaMaskCache::AcquireMask(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return nullptr;
  AlphaMask* mask = nullptr;
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    if ((*it)->width == width && (*it)->height == height) {
      mask = *it;
      free_.erase(it);
      // The old pixels and stale flag survive a release, so they are cleared here.
      mask->Zero();
      break;
    }
  }
  if (!mask) mask = new AlphaMask(this, width, height);
  used_.push_back(mask);
  // By now the mask is on the in-use list, so it counts towards the total but cannot be deleted by
  // the trim.
  Trim();
  return mask;
}

void AlphaMaskCache::ReleaseMask(AlphaMask* mask) {
  if (!mask) return;
  auto it = std::find(used_.begin(), used_.end(), mask);
  if (it != used_.end()) used_.erase(it);
  free_.push_back(mask);
}

void AlphaMaskCache::Forget(AlphaMask* mask) {
  // Clear deletes masks while looping over the in-use list; erasing from it here would invalidate
  // that loop.
  if (busy_) return;
  auto it = std::find(used_.begin(), used_.end(), mask);
  if (it != used_.end()) used_.erase(it);
}

void AlphaMaskCache::ReleaseMaskPtr(AlphaMask** holder) {
  if (!holder || !*holder) return;
  AlphaMask* mask = *holder;
  if (gAlive && mask->owner) {
    mask->owner->ReleaseMask(mask);
  } else {
    delete mask;
  }
  *holder = nullptr;
}

// A budget of 0 means no limit. Masks in use count towards the total but are never deleted, so it
// can stay over budget.
void AlphaMaskCache::Trim() {
  if (budget == 0 || free_.size() < 3) return;
  int64_t total = 0;
  for (const AlphaMask* m : used_) total += m->byteCount;
  for (const AlphaMask* m : free_) total += m->byteCount;
  if (total <= budget) return;
  std::vector<AlphaMask*> sorted(free_.begin(), free_.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const AlphaMask* a, const AlphaMask* b) { return a->byteCount < b->byteCount; });
  // Alternately the largest and the smallest free mask, largest first.
  size_t lo = 0, hi = sorted.size();
  bool takeLast = true;
  busy_ = true;
  // With 50 bytes in use, free masks of 10, 20, 30 and 40 and a budget of 70, the total of 150
  // drops to 110, 100 and 70 as 40, 10 and 30 go; 20 stays.
  while (total > budget && lo < hi) {
    AlphaMask* m = takeLast ? sorted[--hi] : sorted[lo++];
    takeLast = !takeLast;
    total -= m->byteCount;
    delete m;  // busy: not looked up in the in-use list
  }
  busy_ = false;
  free_.assign(sorted.begin() + static_cast<std::ptrdiff_t>(lo), sorted.begin() + static_cast<std::ptrdiff_t>(hi));
}

bool AlphaMaskCache::LoadPrecachedMask(AlphaMask* mask, const Surface* surface) {
  if (!mask || !surface || archives_.IsEmpty()) return false;
  const std::string folder = util::GetDirectory(surface->GetName());
  const std::string title = util::GetFileTitle(surface->GetName());
  MaskArchive* entry = archives_.Find(folder);
  if (!entry || !entry->archive) return false;
  vfs::BackgroundLoader::Instance().SetMainThreadReading(true);
  vfs::FileBuffer buffer;
  // The result is kept so that the reading flag is reset before any return.
  const bool read = entry->archive->Find(util::HashNoCase(title), buffer);
  vfs::BackgroundLoader::Instance().SetMainThreadReading(false);
  // On a size mismatch the mask stays untouched, and false tells the caller that no bits were
  // loaded.
  if (!read || static_cast<int64_t>(buffer.GetSize()) != mask->byteCount) return false;
  mask->SetMask(static_cast<int32_t>(buffer.GetSize()), buffer.GetData());
  return true;
}

void AlphaMaskCache::AddMaskArchive(const std::string& key, const std::string& folderId) {
  std::string file;
  std::string name = key;
  // A bare id such as "menu" becomes "precache/mask_menu.bin" and can double as the key. Anything
  // with a slash or dot is taken as a path and needs an explicit key.
  if (folderId.find_first_of("/\\.") == std::string::npos) {
    file = "precache/mask_" + folderId + ".bin";
    if (name.empty()) name = folderId;
  } else {
    file = folderId;
    if (name.empty()) return;
  }
  if (archives_.Contains(name)) {
    LOG(MSG_WARNING) << "Duplicate alphamaskcache bin file for folder id " << name;
    return;
  }
  auto archive = std::make_unique<vfs::Archive>();
  if (!archive->Load(file)) return;
  archives_.Insert(name, new MaskArchive(name, std::move(archive)));
  LOG(MSG_COMMENT) << "Loaded precached mask file " << file;
}

void AlphaMaskCache::ScanMaskArchives() {
  util::FileList list;
  list.Scan("precache/mask_*.bin");
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    const std::string title = list.GetTitle(i);
    // Drops the five characters of "mask_"; a title with nothing after them is skipped.
    if (title.size() > 5) AddMaskArchive(std::string(), title.substr(5));
  }
}

void AlphaMaskCache::SetAllStale() {
  // Free masks need no mark, since AcquireMask clears them before reuse.
  for (AlphaMask* m : used_) m->stale = true;
}

void AlphaMaskCache::Clear(bool includingUsed) {
  // The previous value is restored at the end, so a caller that was already busy stays so.
  const bool wasBusy = busy_;
  busy_ = true;
  if (includingUsed) {
    for (AlphaMask* m : used_) delete m;
    used_.clear();
  }
  for (AlphaMask* m : free_) delete m;
  free_.clear();
  busy_ = wasBusy;
}

AlphaMaskCache::Usage AlphaMaskCache::GetUsage() const {
  Usage u;
  for (const AlphaMask* m : used_) {
    u.usedBytes += m->byteCount;
    ++u.usedCount;
  }
  for (const AlphaMask* m : free_) {
    u.freeBytes += m->byteCount;
    ++u.freeCount;
  }
  return u;
}
