/*
 * Keeps cutscene effects for reuse in one pool per type, moving each between the pool's handed-out
 * and free lists. Acquire takes or loads an effect through VFXEntry::LoadNamed, and Release stops
 * it and stamps it with the current time. Idle limits are checked only during a Release, so
 * nothing expires while no effect is given back. The pools own the effects in both lists, so
 * owners must not delete what they acquire.
 */
#include "cutscene/vfx_entry_cache.h"

#include <algorithm>

#include "base/log.h"
#include "core/string_util.h"
#include "core/timer.h"
#include "cutscene/vfx_entry.h"

namespace cutscene {

namespace {

void DropImagesAndDelete(VFXEntry* entry) {
  entry->ReleaseImages();
  delete entry;
}

}  // namespace

// Handed-out effects are deleted too, so an owner's pointer is dead once the pool goes.
VFXEntryPool::~VFXEntryPool() {
  for (const FreeEntry& f : free) DropImagesAndDelete(f.entry);
  for (VFXEntry* entry : handedOut) DropImagesAndDelete(entry);
}

VFXEntryCache& VFXEntryCache::Instance() {
  static VFXEntryCache cache;
  return cache;
}

VFXEntryCache::~VFXEntryCache() { Shutdown(); }

float VFXEntryCache::Now() const { return clock_ ? clock_() : util::Timer::Instance().GetTotalTime(); }

VFXEntry* VFXEntryCache::Acquire(std::string_view typeName, std::string_view fileName) {
  if (fileName.empty()) return nullptr;
  if (reloadFlagged_) {
    // Pooled effects hold what their files said before the reload.
    Flush(true);
    reloadFlagged_ = false;
  }
  VFXEntryPool* pool = pools_.Find(typeName);
  if (!pool) {
    // The pool is added before anything loads, so it stays, empty, even when the load below fails.
    pool = new VFXEntryPool(typeName);
    pools_.Insert(typeName, pool);
  }
  VFXEntry* entry = VFXEntry::LoadNamed(fileName, *pool);
  if (entry) acquired.Fire(entry);
  return entry;
}

void VFXEntryCache::Release(VFXEntry* entry) {
  if (!entry) return;
  // An effect whose type has no pool is neither stopped nor stored.
  if (VFXEntryPool* pool = pools_.Find(entry->GetEntryType())) {
    for (const VFXEntryPool::FreeEntry& f : pool->free)
      if (f.entry == entry) {
        LOG(MSG_ERROR) << "Cutscene effect " << entry->GetEntryType() << " " << entry->path
                       << " released again while it waits in the cache; the second release is refused";
        return;
      }
    // Fired before Stop, so listeners still see the effect in the state its owner left it.
    released.Fire(entry);
    auto& out = pool->handedOut;
    for (size_t i = out.size(); i-- > 0;)
      if (out[i] == entry) out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
    entry->Stop();
    pool->free.push_back({entry, Now()});
  }
  // A limit of 0 or less is off. Every pool is checked, not just the one that got the effect back.
  if (releaseImagesAfter > 0.0f || deleteAfter > 0.0f)
    for (VFXEntryPool* p : pools_) Expire(*p);
}

void VFXEntryCache::Expire(VFXEntryPool& pool) {
  if (pool.free.empty()) return;
  const float now = Now();
  // Walks backwards so that an erase does not shift entries still to be visited.
  for (size_t i = pool.free.size(); i-- > 0;) {
    VFXEntryPool::FreeEntry& f = pool.free[i];
    const float idle = now - f.since;
    if (deleteAfter > 0.0f && idle > deleteAfter) {
      DropImagesAndDelete(f.entry);
      pool.free.erase(pool.free.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (releaseImagesAfter > 0.0f && idle > releaseImagesAfter) {
      f.entry->ReleaseImages();
      // Restarts the idle time, so deletion counts from the last image release. With limits of 30
      // and 60 and a return at 100, a pass at 135 releases the images, and a pass at 170 then sees
      // 35 idle seconds, not 70.
      f.since = now;
    }
  }
}

void VFXEntryCache::Flush(bool keepHandedOut) {
  for (VFXEntryPool* pool : pools_) {
    for (const VFXEntryPool::FreeEntry& f : pool->free) DropImagesAndDelete(f.entry);
    // The lists are cleared as well as their effects deleted, or the pool's destructor would
    // delete them a second time.
    pool->free.clear();
    if (keepHandedOut) continue;
    for (VFXEntry* entry : pool->handedOut) DropImagesAndDelete(entry);
    pool->handedOut.clear();
  }
}

// The path is compared as stored, folder and extension included, so "intro" does not match
// "cutscenes/intro.lua". The idle stamp is left alone, so a deletion limit keeps running.
void VFXEntryCache::ReleaseImagesOf(std::string_view path) {
  for (VFXEntryPool* pool : pools_)
    for (const VFXEntryPool::FreeEntry& f : pool->free)
      if (path.empty() || util::EqualsNoCase(f.entry->path, path)) f.entry->ReleaseImages();
}

void VFXEntryCache::GetCounts(int& used, int& free) const {
  used = 0;
  free = 0;
  for (const VFXEntryPool* pool : pools_) {
    used += static_cast<int>(pool->handedOut.size());
    free += static_cast<int>(pool->free.size());
  }
}

void VFXEntryCache::Shutdown() {
  Flush(false);
  pools_.DeleteAll();
}

}  // namespace cutscene
