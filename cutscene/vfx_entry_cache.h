#pragma once
// The process-wide cache through which the game gets cutscene effects: an
// owner acquires an effect by type and file name, drives it and releases it.
// Released effects wait in a pool per type, are handed out again (restarted
// and reset) for the same file, first lose their images and are then deleted
// after idle limits. Effects are pooled per type name in any letter case.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "core/notify_event.h"

namespace cutscene {

class VFXEntry;

class VFXEntryPool {
 public:
  struct FreeEntry {
    VFXEntry* entry = nullptr;
    // Running time when returned, or when its images were last released.
    float since = 0.0f;
  };

  explicit VFXEntryPool(std::string_view typeName) : typeName(typeName) {}
  ~VFXEntryPool();
  VFXEntryPool(const VFXEntryPool&) = delete;
  VFXEntryPool& operator=(const VFXEntryPool&) = delete;

  // Every effect of the pool, handed out or free, is the pool's.
  std::string typeName;
  std::vector<VFXEntry*> handedOut;
  std::vector<FreeEntry> free;
};

class VFXEntryCache {
 public:
  static VFXEntryCache& Instance();

  // An effect of the type loaded from the named file (see
  // VFXEntry::BuildPath), ready to play; null for an empty name or a file
  // that does not load.
  VFXEntry* Acquire(std::string_view typeName, std::string_view fileName);
  // Gives an effect back (null is ignored): it is stopped and waits in its
  // pool; idle pooled effects then expire. A second release of an effect
  // already waiting in its pool is refused with a log line: pooled twice,
  // it would go to two owners and be deleted twice.
  void Release(VFXEntry* entry);
  // Deletes the pooled effects; with keepHandedOut off the handed-out ones
  // too (only at shut-down).
  void Flush(bool keepHandedOut = false);
  // Releases the images of every free effect of the path (any letter case;
  // an empty path means every path).
  void ReleaseImagesOf(std::string_view path);
  // Handed-out and free effects over all pools.
  void GetCounts(int& used, int& free) const;
  // Flush, then every pool goes.
  void Shutdown();

  // The pools read their files again on their next use (the developer
  // reload of scripts): free effects are dropped at the next acquisition.
  void FlagForReload() { reloadFlagged_ = true; }
  bool IsFlaggedForReload() const { return reloadFlagged_; }

  // The idle limits of pooled effects in seconds; -1 turns a limit off.
  void SetIdleLimits(float releaseImages, float deleteAfterSeconds) {
    releaseImagesAfter = releaseImages;
    deleteAfter = deleteAfterSeconds;
  }

  VFXEntryPool* FindPool(std::string_view typeName) const { return pools_.Find(typeName); }
  int PoolCount() const { return pools_.Count(); }

  // The clock of the idle limits: the frame timer's running time unless a
  // test sets its own.
  void SetClock(std::function<float()> clock) { clock_ = std::move(clock); }

  num::NotifyEvent<VFXEntry> acquired;
  num::NotifyEvent<VFXEntry> released;
  float releaseImagesAfter = -1.0f;
  float deleteAfter = -1.0f;

 private:
  VFXEntryCache() = default;
  ~VFXEntryCache();

  float Now() const;
  void Expire(VFXEntryPool& pool);

  num::NamedSet<VFXEntryPool*> pools_{true, true, false};
  std::function<float()> clock_;
  bool reloadFlagged_ = false;
};

}  // namespace cutscene
