#pragma once
// Image caches: off-screen pictures the program draws into and then draws
// from (transitions, zooms, widget render caches, the texture atlas). Render
// targets are slow to make and are lost with the device, so a pool keeps the
// returned caches and hands them out again by size and colour depth, and the
// caches make their device objects again on demand after a reset.

#include <cstdint>
#include <list>
#include <string>

#include "core/vec.h"

class ImageCache {
 public:
  using PixelCallback = void (*)(uint32_t* pixels, uint32_t width, uint32_t height, void* userData);

  ImageCache() = default;
  virtual ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  virtual bool Create(uint32_t width, uint32_t height, int32_t bits) = 0;
  // Takes the size without making device storage yet, where the cache can
  // make it on first use (EnsureStorage); otherwise the same as Create.
  virtual bool Define(uint32_t width, uint32_t height, int32_t bits) { return Create(width, height, bits); }
  // Makes storage a Define left out; false when the device refuses it.
  virtual bool EnsureStorage() { return true; }
  virtual void Clear(uint32_t colour) = 0;
  // While the cache is being drawn into: clears only its top-left width x
  // height pixels (all of it where that is no smaller), for a picture of
  // which only that part is ever shown; clearing a large picture whole
  // costs a software rasteriser more than what is drawn into it.
  void ClearTopLeft(uint32_t colour, uint32_t width, uint32_t height);
  virtual bool BeginRender();
  virtual void EndRender();
  virtual void ReleaseGpu() = 0;
  virtual bool Recreate() = 0;
  virtual bool Backup() { return false; }
  virtual bool RestoreBackup() { return false; }
  virtual void FreeBackup() {}
  virtual void CopyBackupFrom(ImageCache* /*other*/) {}
  // A new array of width x height ARGB pixels (the caller frees it with
  // delete[]), or null.
  virtual uint32_t* ReadPixels() { return nullptr; }
  // Copies the top-left width x height pixels into another cache of the
  // same kind, as they are; false where the renderer cannot.
  virtual bool CopyPixelsTo(ImageCache& /*destination*/, uint32_t /*width*/, uint32_t /*height*/) { return false; }
  virtual void Blur(const int32_t* /*weights*/, int32_t /*windowWidth*/, int32_t /*windowHeight*/,
                    int32_t /*divisor*/) {}
  virtual void ProcessPixels(PixelCallback /*callback*/, void* /*userData*/) {}
  virtual void Bind(int32_t stage) = 0;
  virtual void MapUV(math::Vec2& out, const math::Vec2& in) const;
  virtual uint32_t GetMemoryBytes() const;
  virtual bool SaveToFile(const std::string& /*path*/, const std::string& /*formatName*/) { return false; }

  uint32_t width = 0;
  uint32_t height = 0;
  int32_t bits = 0;
  float uvScaleX = 1.0f;
  float uvScaleY = 1.0f;
  bool hasContent = false;
  std::string description;
  float lastUsed = 0.0f;
  int32_t begins = 0;
  int32_t ends = 0;
};

class ImageCachePool {
 public:
  // maxIdle: free caches idle longer (seconds) are deleted; 0 or less
  // switches that off.
  explicit ImageCachePool(float maxIdle);
  virtual ~ImageCachePool();
  ImageCachePool(const ImageCachePool&) = delete;
  ImageCachePool& operator=(const ImageCachePool&) = delete;

  virtual void GetStats(int32_t& usedCount, int32_t& freeCount, int32_t& usedBytes, int32_t& freeBytes) const;
  virtual ImageCache* NewCache() { return nullptr; }
  virtual ImageCache* Reuse(ImageCache* cache, const char* sourceFile, const char* function, int32_t line,
                            const math::Vec2& uvScale);

  ImageCache* Acquire(uint32_t width, uint32_t height, int32_t bits, const char* sourceFile, const char* function,
                      int32_t line);
  void Release(ImageCache* cache);
  // Two 1024 x 1024 x 32 caches, made and returned, so that two large render
  // targets exist once the display is open. Their device storage is made
  // when they are first handed out: a start does not wait on 8 MB of
  // targets its first frames do not draw into.
  void Reserve();
  void DeleteFree();
  void DeleteAll();
  void ReleaseGpuAll(bool freeBackups, bool freeCachesOnly);
  void DumpStatus() const;

  const std::list<ImageCache*>& FreeCaches() const { return free_; }
  const std::list<ImageCache*>& UsedCaches() const { return used_; }
  int32_t Peak() const { return peak_; }

  float maxIdle;
  int32_t minFree = 0;
  bool allowLarger = true;
  bool releaseOnReturn = false;
  int32_t memoryThreshold = 0;
  bool continuePastThreshold = false;

 private:
  static std::string Describe(const ImageCache& cache, const char* sourceFile, const char* function, int32_t line,
                              const char* how);
  std::list<ImageCache*> free_;
  std::list<ImageCache*> used_;
  int32_t peak_ = 0;
  bool reserving_ = false;
};
