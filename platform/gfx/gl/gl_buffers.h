#pragma once
// Vertex and index buffers. A lock hands out a system copy. Dynamic buffers
// (refilled for nearly every draw) live only there: each draw copies the
// vertices and indices it uses into the device's ring buffer, so thousands
// of small draws a frame cost one copy each and no GL state change. Other
// buffers are GL buffer objects, uploaded at unlock. The ring also carries
// the draws from caller memory.

#include <vector>

#include "platform/gfx/device.h"
#include "platform/gfx/gl/gl_shared.h"

namespace platform::gfx::gl {

class GlBufferStorage {
 public:
  GlBufferStorage(const SharedPtr& shared, const BufferDesc& desc);
  ~GlBufferStorage();
  GlBufferStorage(const GlBufferStorage&) = delete;
  GlBufferStorage& operator=(const GlBufferStorage&) = delete;
  bool Valid() const { return valid_; }
  // Streamed through the ring at draw time (no GL buffer of its own).
  bool Streamed() const { return name_ == 0; }
  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
  Result Unlock();
  GLuint Name() const { return name_; }
  const BufferDesc& Desc() const { return desc_; }
  // The system copy of the contents.
  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  SharedPtr shared_;
  BufferDesc desc_;
  GLuint name_ = 0;
  bool valid_ = false;
  std::vector<uint8_t> bytes_;
  bool locked_ = false;
  uint32_t lock_offset_ = 0;
  uint32_t lock_size_ = 0;
  uint32_t lock_flags_ = 0;
};

// Vertex and index buffers differ only in the interface they answer.
template <class Base>
class GlBuffer : public Base {
 public:
  GlBuffer(const SharedPtr& shared, const BufferDesc& desc) : storage_(shared, desc) {}
  Result GetDesc(BufferDesc* desc) const override {
    if (!desc) return kErrInvalidCall;
    *desc = storage_.Desc();
    return kOk;
  }
  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override {
    return storage_.Lock(offset, size, data, flags);
  }
  Result Unlock() override { return storage_.Unlock(); }
  GlBufferStorage& Storage() { return storage_; }

 private:
  GlBufferStorage storage_;
};

using GlVertexBuffer = GlBuffer<VertexBuffer>;
using GlIndexBuffer = GlBuffer<IndexBuffer>;

// One buffer object filled at growing offsets; when full it gets fresh
// storage (draws still reading the old storage keep it) and starts over.
class RingBuffer {
 public:
  RingBuffer(StateCache& cache, size_t capacity);
  ~RingBuffer();
  RingBuffer(const RingBuffer&) = delete;
  RingBuffer& operator=(const RingBuffer&) = delete;
  // Copies the bytes in at an offset that is a multiple of `align`;
  // answers the offset.
  size_t Push(const void* bytes, size_t size, size_t align);
  GLuint Name() const { return name_; }

 private:
  StateCache& cache_;
  GLuint name_ = 0;
  size_t capacity_;
  size_t position_ = 0;
};

}  // namespace platform::gfx::gl
