#pragma once
// The resources of the recording device: textures, surfaces and buffers
// that keep their bytes in memory and note their locks in the device's
// record. Internal to the recording device.

#include <memory>
#include <vector>

#include "platform/gfx/cpu/pixel_store.h"
#include "platform/gfx/recording_device.h"

namespace platform::gfx::recording {

// What the device and its resources share; resources may outlive the
// device, so they hold it by a shared handle.
struct RecordBook {
  std::vector<RecordedCall> calls;
  std::vector<RecordedDraw> draws;
  std::vector<RecordedResource> resources;  // resources[id - 1]
  bool recording = true;
  uint32_t defaultPoolAlive = 0;
  FaultInjector* faults = nullptr;  // null once the device is gone

  void Add(const RecordedCall& call) {
    if (recording) calls.push_back(call);
  }
  uint32_t Register(const RecordedResource& resource);
  Result TakeFault(FaultPoint point) { return faults ? faults->Take(point) : kOk; }
};
using BookPtr = std::shared_ptr<RecordBook>;

// A resource's id and its entry in the record.
class RecObject {
 public:
  RecObject(BookPtr book, const RecordedResource& resource);
  virtual ~RecObject();
  RecObject(const RecObject&) = delete;
  RecObject& operator=(const RecObject&) = delete;
  uint32_t Id() const { return id_; }

 protected:
  BookPtr book_;
  uint32_t id_ = 0;
  Pool pool_;
};

// A surface whose pixels are in a store.
class RecSurface : public Surface {
 public:
  virtual cpu::PixelStore* Store() = 0;
  virtual SurfaceDesc Desc() const = 0;
  virtual uint32_t ObjectId() const = 0;  // 0 for the back buffer
  Result GetDesc(SurfaceDesc* desc) const override;
};

class RecTexture : public Texture, public RecObject, public std::enable_shared_from_this<RecTexture> {
 public:
  RecTexture(BookPtr book, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, Format format,
             Pool pool);
  uint32_t GetLevelCount() const override { return static_cast<uint32_t>(levels_.size()); }
  Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const override;
  Result GetSurfaceLevel(uint32_t level, SurfacePtr* surface) override;
  Result LockRect(uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) override;
  Result UnlockRect(uint32_t level) override;
  Result AddDirtyRect(const Rect* rect) override;

  cpu::PixelStore* Level(uint32_t level) { return level < levels_.size() ? &levels_[level] : nullptr; }
  SurfaceDesc LevelDesc(uint32_t level) const;
  Pool GetPool() const { return pool_; }
  uint32_t Usage() const { return usage_; }
  Format GetFormat() const { return format_; }

 private:
  std::vector<cpu::PixelStore> levels_;
  uint32_t usage_;
  Format format_;
};

class RecCubeTexture : public CubeTexture, public RecObject {
 public:
  RecCubeTexture(BookPtr book, uint32_t edge, uint32_t levels, uint32_t usage, Format format, Pool pool);
  uint32_t GetLevelCount() const override { return levels_; }
  Result GetLevelDesc(uint32_t level, SurfaceDesc* desc) const override;
  Result LockRect(uint32_t face, uint32_t level, LockedRect* locked, const Rect* rect, uint32_t flags) override;
  Result UnlockRect(uint32_t face, uint32_t level) override;

 private:
  uint32_t levels_;
  uint32_t usage_;
  Format format_;
  std::vector<cpu::PixelStore> stores_;  // face * levels + level
};

// Level `level` of a texture, keeping the texture alive.
class RecLevelSurface : public RecSurface {
 public:
  RecLevelSurface(std::shared_ptr<RecTexture> texture, uint32_t level) : texture_(std::move(texture)), level_(level) {}
  Result LockRect(LockedRect* locked, const Rect* rect, uint32_t flags) override;
  Result UnlockRect() override;
  cpu::PixelStore* Store() override { return texture_->Level(level_); }
  SurfaceDesc Desc() const override { return texture_->LevelDesc(level_); }
  uint32_t ObjectId() const override { return texture_->Id(); }
  RecTexture* GetTexture() const { return texture_.get(); }
  uint32_t GetLevel() const { return level_; }

 private:
  std::shared_ptr<RecTexture> texture_;
  uint32_t level_;
};

// An off-screen plain surface, or the back buffer (no record entry).
class RecPlainSurface : public RecSurface {
 public:
  RecPlainSurface(BookPtr book, uint32_t width, uint32_t height, Format format, Pool pool, uint32_t usage,
                  bool backBuffer);
  ~RecPlainSurface() override;
  Result LockRect(LockedRect* locked, const Rect* rect, uint32_t flags) override;
  Result UnlockRect() override;
  cpu::PixelStore* Store() override { return &store_; }
  SurfaceDesc Desc() const override;
  uint32_t ObjectId() const override { return id_; }

 private:
  BookPtr book_;
  uint32_t id_ = 0;
  Pool pool_;
  uint32_t usage_;
  cpu::PixelStore store_;
};

// A vertex or index buffer of the recording device: its bytes in memory,
// one lock at a time over a checked range (size 0: to the end); every lock
// and unlock is noted in the record.
template <class Interface>
class RecBuffer : public Interface, public RecObject {
 public:
  Result GetDesc(BufferDesc* desc) const override;
  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override;
  Result Unlock() override;
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 protected:
  RecBuffer(BookPtr book, const RecordedResource& resource, const BufferDesc& desc);

  BufferDesc desc_;

 private:
  std::vector<uint8_t> bytes_;
  bool locked_ = false;
};

class RecVertexBuffer : public RecBuffer<VertexBuffer> {
 public:
  RecVertexBuffer(BookPtr book, uint32_t length, uint32_t usage, uint32_t fvf, Pool pool);
};

class RecIndexBuffer : public RecBuffer<IndexBuffer> {
 public:
  RecIndexBuffer(BookPtr book, uint32_t length, uint32_t usage, Format format, Pool pool);
  Format GetFormat() const { return desc_.format; }
};

}  // namespace platform::gfx::recording
