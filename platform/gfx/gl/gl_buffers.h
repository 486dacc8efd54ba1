#pragma once
// Vertex and index buffers over OpenGL buffer objects. A lock hands out a
// system copy; the unlock uploads the locked bytes (a discard lock gives the
// buffer fresh storage, so draws still reading the old bytes are not
// disturbed). The stream buffer carries the vertices and indices of draws
// from caller memory.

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
  bool Valid() const { return name_ != 0; }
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
  std::vector<uint8_t> bytes_;
  bool locked_ = false;
  uint32_t lock_offset_ = 0;
  uint32_t lock_size_ = 0;
  uint32_t lock_flags_ = 0;
};

class GlVertexBuffer : public VertexBuffer {
 public:
  GlVertexBuffer(const SharedPtr& shared, const BufferDesc& desc) : storage_(shared, desc) {}
  Result GetDesc(BufferDesc* desc) const override;
  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override {
    return storage_.Lock(offset, size, data, flags);
  }
  Result Unlock() override { return storage_.Unlock(); }
  GlBufferStorage& Storage() { return storage_; }

 private:
  GlBufferStorage storage_;
};

class GlIndexBuffer : public IndexBuffer {
 public:
  GlIndexBuffer(const SharedPtr& shared, const BufferDesc& desc) : storage_(shared, desc) {}
  Result GetDesc(BufferDesc* desc) const override;
  Result Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) override {
    return storage_.Lock(offset, size, data, flags);
  }
  Result Unlock() override { return storage_.Unlock(); }
  GlBufferStorage& Storage() { return storage_; }

 private:
  GlBufferStorage storage_;
};

// One buffer object refilled by every draw from caller memory.
class StreamBuffer {
 public:
  explicit StreamBuffer(StateCache& cache);
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;
  // Fresh storage holding the bytes; answers the buffer's name.
  GLuint Fill(const void* bytes, size_t size);

 private:
  StateCache& cache_;
  GLuint name_ = 0;
};

}  // namespace platform::gfx::gl
