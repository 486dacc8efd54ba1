/*
 * Pools render caches so that repeated requests reuse storage. The pool owns its caches through
 * two lists: Acquire moves a cache into used_, and Release puts it back into free_, where it waits
 * for a fitting request, idle eviction or deletion. EndRender stamps the time that eviction
 * compares. Callers map coordinates with MapUV, because the cache handed out can be larger than
 * the request.
 */
#include "gfx/image_cache.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "base/log.h"
#include "core/timer.h"
#include "gfx/dx9_device_context.h"
#include "gfx/graphics.h"
#include "platform/gfx/device.h"
#include "platform/gfx/types.h"

namespace {

float Now() { return util::Timer::GetTimeF(); }

template <class T>
void RemoveFirst(std::list<T>& list, const T& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

}  // namespace

// Narrows the viewport around Clear, then puts the old one back so that later drawing is not
// clipped. A zero size, no device or an unreadable viewport falls back to a plain Clear. With a
// 1024x1024 viewport, a 200x2000 request clears 200x1024.
void ImageCache::ClearTopLeft(uint32_t colour, uint32_t width, uint32_t height) {
  platform::gfx::Device* device = gfx::CurrentDevice();
  platform::gfx::Viewport whole;
  if (!device || width == 0 || height == 0 || platform::gfx::Failed(device->GetViewport(&whole)) ||
      (width >= whole.width && height >= whole.height)) {
    Clear(colour);
    return;
  }
  platform::gfx::Viewport part = whole;
  part.width = std::min(width, whole.width);
  part.height = std::min(height, whole.height);
  device->SetViewport(part);
  Clear(colour);
  device->SetViewport(whole);
}

ImageCache::~ImageCache() = default;

bool ImageCache::BeginRender() {
  ++begins;
  return true;
}

void ImageCache::EndRender() {
  ++ends;
  lastUsed = Now();
}

void ImageCache::MapUV(math::Vec2& out, const math::Vec2& in) const {
  out.x = in.x * uvScaleX;
  out.y = in.y * uvScaleY;
}

// Multiplies in 64 bits because the bit count can overflow 32 bits before the division: 16384 x
// 16384 x 32 is 8589934592, yet the result is 1073741824 bytes.
uint32_t ImageCache::GetMemoryBytes() const {
  return static_cast<uint32_t>(static_cast<uint64_t>(width) * height * static_cast<uint32_t>(bits) / 8);
}

ImageCachePool::ImageCachePool(float maxIdleSeconds) : maxIdle(maxIdleSeconds) {}

ImageCachePool::~ImageCachePool() { DeleteAll(); }

void ImageCachePool::GetStats(int32_t& usedCount, int32_t& freeCount, int32_t& usedBytes, int32_t& freeBytes) const {
  usedCount = static_cast<int32_t>(used_.size());
  freeCount = static_cast<int32_t>(free_.size());
  usedBytes = 0;
  freeBytes = 0;
  for (const ImageCache* c : used_) usedBytes += static_cast<int32_t>(c->GetMemoryBytes());
  for (const ImageCache* c : free_) freeBytes += static_cast<int32_t>(c->GetMemoryBytes());
}

std::string ImageCachePool::Describe(const ImageCache& cache, const char* sourceFile, const char* function,
                                     int32_t line, const char* how) {
  char text[512];
  std::snprintf(text, sizeof(text), "[%ix%ix%i] %s : %i (%s) %s", static_cast<int>(cache.width),
                static_cast<int>(cache.height), static_cast<int>(cache.bits), sourceFile ? sourceFile : "",
                static_cast<int>(line), function ? function : "", how);
  return text;
}

// Readies a free cache for a new owner: hasContent drops so that the previous picture does not
// count as the new one. Moving it between the lists is left to Acquire.
ImageCache* ImageCachePool::Reuse(ImageCache* cache, const char* sourceFile, const char* function, int32_t line,
                                  const math::Vec2& uvScale) {
  if (!reserving_) cache->EnsureStorage();
  cache->hasContent = false;
  cache->uvScaleX = uvScale.x;
  cache->uvScaleY = uvScale.y;
  cache->Clear(0);
  cache->description = Describe(*cache, sourceFile, function, line, "Reused");
  return cache;
}

ImageCache* ImageCachePool::Acquire(uint32_t w, uint32_t h, int32_t b, const char* sourceFile, const char* function,
                                    int32_t line) {
  // 1. The memory threshold.
  if (memoryThreshold != 0 && !used_.empty()) {
    // Only used caches count towards the threshold, and with none in use a request of any size
    // passes. With a threshold of 8000000, one used 1024x1024x32 cache (4194304 bytes) and a
    // second such request make 8388608, which is refused unless continuePastThreshold is set.
    int64_t sum = 0;
    for (const ImageCache* c : used_) sum += c->GetMemoryBytes();
    const int64_t request = static_cast<int64_t>(w) * h * b / 8;
    if (memoryThreshold < sum + request) {
      LOG(MSG_ERROR) << "Image Cache memory threshold reached!!";
      LOG(MSG_ERROR) << "-----";
      LOG(MSG_ERROR) << "Cur  : " << sum << " bytes";
      LOG(MSG_ERROR) << "Max  : " << memoryThreshold << " bytes";
      LOG(MSG_ERROR) << "Req  : " << request << " bytes";
      LOG(MSG_ERROR) << "-----";
      DumpStatus();
      if (!continuePastThreshold) return nullptr;
    }
  }

  // 2. and 3. The scan of the free caches.
  const bool flushIdle = maxIdle > 0.0f && static_cast<int32_t>(free_.size()) > minFree;
  const float now = Now();
  ImageCache* match = nullptr;
  std::vector<ImageCache*> larger;
  std::vector<ImageCache*> doomed;
  for (ImageCache* c : free_) {
    if (!match && c->width == w && c->height == h && c->bits == b) {
      match = Reuse(c, sourceFile, function, line, math::Vec2(1.0f, 1.0f));
      if (!flushIdle) break;
      continue;
    }
    if (!match && allowLarger && c->width >= w && c->height >= h && c->bits == b) {
      // Skipping the age test here keeps a candidate from being deleted before step 6 can choose
      // it.
      larger.push_back(c);
      continue;
    }
    if (flushIdle && now - c->lastUsed > maxIdle) doomed.push_back(c);
  }

  // 4. Idle caches go, last noted first.
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    RemoveFirst(free_, *it);
    std::erase(larger, *it);
    delete *it;
  }

  // 5. The exact match.
  if (match) {
    RemoveFirst(free_, match);
    used_.push_back(match);
    return match;
  }

  // 6. The smallest larger cache, drawn through its UV scale.
  if (allowLarger && !larger.empty()) {
    // For a 200x100 request, a free 256x128 cache wins over a 512x256 one and gets the UV scale
    // 0.78125 in both directions; equal areas keep their free-list order.
    std::stable_sort(larger.begin(), larger.end(), [](const ImageCache* a, const ImageCache* c) {
      return static_cast<uint64_t>(a->width) * a->height < static_cast<uint64_t>(c->width) * c->height;
    });
    ImageCache* c = larger.front();
    RemoveFirst(free_, c);
    used_.push_back(c);
    return Reuse(c, sourceFile, function, line,
                 math::Vec2(static_cast<float>(w) / static_cast<float>(c->width),
                            static_cast<float>(h) / static_cast<float>(c->height)));
  }

  // 7. A new cache; one more attempt after the free caches gave up their
  // device memory.
  ImageCache* cache = NewCache();
  if (!cache) return nullptr;
  if (!(reserving_ ? cache->Define(w, h, b) : cache->Create(w, h, b))) {
    DumpStatus();
    delete cache;
    // With releaseOnReturn, Release has already taken the device memory of the free caches, so
    // flushing them would gain nothing.
    if (releaseOnReturn) return nullptr;
    ReleaseGpuAll(true, true);
    cache = NewCache();
    if (!cache) return nullptr;
    if (!cache->Create(w, h, b)) {
      LOG(MSG_ERROR) << "Unable to create cache even after flushing old memory buffers...";
      delete cache;
      return nullptr;
    }
  }
  cache->description = Describe(*cache, sourceFile, function, line, "New");
  used_.push_back(cache);
  peak_ = std::max(peak_, static_cast<int32_t>(used_.size() + free_.size()));
  return cache;
}

// The pool keeps ownership, and a later Acquire may hand out or delete the cache, so the caller
// must drop its pointer. lastUsed is not touched: idle time runs from the last EndRender.
void ImageCachePool::Release(ImageCache* cache) {
  if (!cache) return;
  cache->FreeBackup();
  Graphics* g = Graphics::Instance();
  if (releaseOnReturn || (g && g->lowTextureMemory)) cache->ReleaseGpu();
  free_.push_back(cache);
  RemoveFirst(used_, cache);
}

// Takes both caches before returning either, since otherwise the second request would match the
// first cache and only one would be pooled.
void ImageCachePool::Reserve() {
  // The position names this pool's own source line for the status dump.
  reserving_ = true;
  ImageCache* a = Acquire(1024, 1024, 32, "image_cache", "ImageCachePool::Reserve", 66);
  ImageCache* b = Acquire(1024, 1024, 32, "image_cache", "ImageCachePool::Reserve", 66);
  reserving_ = false;
  Release(a);
  Release(b);
}

void ImageCachePool::DeleteFree() {
  for (ImageCache* c : free_) delete c;
  free_.clear();
}

// Deletes caches still in use as well, so no pointer from Acquire outlives this call or the pool.
void ImageCachePool::DeleteAll() {
  for (ImageCache* c : used_) delete c;
  used_.clear();
  DeleteFree();
}

// Leaves the cache objects in their lists, so pointers already handed out stay valid. Acquire
// limits it to free caches when a creation fails, which spares those in use.
void ImageCachePool::ReleaseGpuAll(bool freeBackups, bool freeCachesOnly) {
  auto release = [freeBackups](ImageCache* c) {
    if (freeBackups) c->FreeBackup();
    c->ReleaseGpu();
  };
  if (!freeCachesOnly)
    for (ImageCache* c : used_) release(c);
  for (ImageCache* c : free_) release(c);
}

// Locks shows begins against ends; unequal numbers point to a render that was not ended.
void ImageCachePool::DumpStatus() const {
  const float now = Now();
  auto line = [now](const ImageCache& c) {
    char text[768];
    std::snprintf(text, sizeof(text), "%s : Locks[%i/%i], Last Used %f secs ago", c.description.c_str(),
                  static_cast<int>(c.begins), static_cast<int>(c.ends), static_cast<double>(now - c.lastUsed));
    return std::string(text);
  };
  LOG(MSG_ERROR) << "Render Cache status";
  LOG(MSG_ERROR) << "Used : " << static_cast<int32_t>(used_.size());
  LOG(MSG_ERROR) << "Free : " << static_cast<int32_t>(free_.size());
  LOG(MSG_ERROR) << "Peak : " << peak_;
  LOG(MSG_ERROR) << "Used Render targets: ";
  int32_t i = 0;
  for (const ImageCache* c : used_) LOG(MSG_ERROR) << "Target #" << i++ << " : " << line(*c);
  LOG(MSG_ERROR) << "Free Render targets: ";
  i = 0;
  for (const ImageCache* c : free_) LOG(MSG_ERROR) << "Target #" << i++ << " : " << line(*c);
}
