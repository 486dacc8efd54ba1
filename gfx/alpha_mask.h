#pragma once
// One-bit-per-pixel pictures of where an image is opaque, used for hit tests,
// and the process-wide cache that recycles their buffers under a memory
// budget and reads ready-made masks from the mask archives
// ("precache/mask_" + folder id + ".bin").

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "core/named_set.h"

class AlphaMaskCache;
class Surface;

namespace vfs {
class Archive;
}

class AlphaMask {
 public:
  AlphaMask(AlphaMaskCache* owner, int32_t width, int32_t height);
  ~AlphaMask();
  AlphaMask(const AlphaMask&) = delete;
  AlphaMask& operator=(const AlphaMask&) = delete;

  // Pixel (x, y) is bit y * width + x, least significant bit first.
  bool IsSet(int32_t x, int32_t y) const;
  void SetBit(int32_t x, int32_t y);
  // Copies ready-made bits; a count other than the mask's byte count is
  // reported, and no more than the mask holds is copied.
  void SetMask(int32_t byteCount, const uint8_t* bytes);
  // Bits and stale flag back to zero.
  void Zero();

  AlphaMaskCache* owner;
  int32_t width;
  int32_t height;
  int32_t byteCount;
  std::unique_ptr<uint8_t[]> bits;
  bool stale = false;
};

class AlphaMaskCache {
 public:
  static constexpr int32_t kDefaultBudget = 256000;

  struct MaskArchive {
    MaskArchive(std::string id, std::unique_ptr<vfs::Archive> a);
    ~MaskArchive();
    std::string folderId;
    std::unique_ptr<vfs::Archive> archive;
  };

  static AlphaMaskCache& Instance();
  // False once the process-wide cache was destroyed.
  static bool IsAlive();

  AlphaMaskCache();
  ~AlphaMaskCache();
  AlphaMaskCache(const AlphaMaskCache&) = delete;
  AlphaMaskCache& operator=(const AlphaMaskCache&) = delete;

  // A zeroed mask of that size; null when a side is 0 or less.
  AlphaMask* AcquireMask(int32_t width, int32_t height);
  void ReleaseMask(AlphaMask* mask);
  // Gives up a holder's mask: back to its cache while the cache lives, else
  // deleted; the holder's pointer is cleared.
  static void ReleaseMaskPtr(AlphaMask** holder);

  bool LoadPrecachedMask(AlphaMask* mask, const Surface* surface);
  void AddMaskArchive(const std::string& key, const std::string& folderId);
  void ScanMaskArchives();
  void SetAllStale();
  void Clear(bool includingUsed);

  struct Usage {
    int32_t usedBytes = 0;
    int32_t usedCount = 0;
    int32_t freeBytes = 0;
    int32_t freeCount = 0;
  };
  Usage GetUsage() const;

  const std::list<AlphaMask*>& FreeMasks() const { return free_; }
  const std::list<AlphaMask*>& UsedMasks() const { return used_; }
  int32_t ArchiveCount() const { return archives_.Count(); }

  int32_t budget = kDefaultBudget;

 private:
  friend class AlphaMask;
  void Trim();
  // A mask deleted by its holder; nothing while the cache deletes masks.
  void Forget(AlphaMask* mask);

  std::list<AlphaMask*> free_;
  std::list<AlphaMask*> used_;
  bool busy_ = false;
  num::NamedSet<MaskArchive*> archives_{true, true, false};
};
