/*
 * Moves buffer contents from system memory to GL. Lock checks a range and hands out a pointer into
 * the system copy, and Unlock uploads that range if the buffer has a GL object; RingBuffer packs
 * pushed data into one shared object. Uploads bind GL_COPY_WRITE_BUFFER, which leaves the vertex
 * and index buffer bindings alone.
 */
#include "platform/gfx/gl/gl_buffers.h"

#include "platform/gfx/gl/gl_check.h"

namespace platform::gfx::gl {

GlBufferStorage::GlBufferStorage(const SharedPtr& shared, const BufferDesc& desc)
    : shared_(shared), desc_(desc), bytes_(desc.size, 0) {
  // A dynamic buffer keeps name_ at 0, which Streamed, Unlock and the destructor all test.
  if (!(desc.usage & kUsageDynamic)) {
    glGenBuffers(1, &name_);
    glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
    glBufferData(GL_COPY_WRITE_BUFFER, desc.size, nullptr, GL_STATIC_DRAW);
    if (glGetError() != GL_NO_ERROR) {
      glDeleteBuffers(1, &name_);
      name_ = 0;
      return;
    }
  }
  valid_ = true;
  if (desc_.pool == Pool::kDefault) ++shared_->defaultPoolAlive;
}

GlBufferStorage::~GlBufferStorage() {
  // A failed construction was never counted in defaultPoolAlive, so it must not be subtracted
  // either.
  if (!valid_) return;
  if (desc_.pool == Pool::kDefault) --shared_->defaultPoolAlive;
  if (!name_) return;
  // GL may give a deleted name to a new buffer, so the cache has to drop it first.
  shared_->cache.ForgetBuffer(name_);
  glDeleteBuffers(1, &name_);
}

Result GlBufferStorage::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
  if (!data || locked_) return kErrInvalidCall;
  const Result fault = shared_->TakeFault(FaultPoint::kLock);
  if (fault != kOk) return fault;
  // Size 0 means up to the end: offset 40 in a 100-byte buffer locks 60 bytes. An offset past the
  // end keeps size 0 and is refused by the next check, whose 64-bit sum cannot wrap.
  if (size == 0) size = offset <= desc_.size ? desc_.size - offset : 0;
  if (static_cast<uint64_t>(offset) + size > desc_.size) return kErrInvalidCall;
  *data = bytes_.data() + offset;
  locked_ = true;
  lock_offset_ = offset;
  lock_size_ = size;
  lock_flags_ = flags;
  return kOk;
}

Result GlBufferStorage::Unlock() {
  if (!locked_) return kErrInvalidCall;
  locked_ = false;
  if (!name_ || lock_flags_ & kLockReadOnly || lock_size_ == 0) return kOk;
  glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
  // A discard uploads the whole system copy, not only the locked range, because the new storage
  // starts without contents.
  if ((lock_flags_ & kLockDiscard) || (lock_offset_ == 0 && lock_size_ == desc_.size)) {
    // New storage: earlier draws keep theirs.
    glBufferData(GL_COPY_WRITE_BUFFER, desc_.size, bytes_.data(), GL_DYNAMIC_DRAW);
  } else {
    glBufferSubData(GL_COPY_WRITE_BUFFER, lock_offset_, lock_size_, bytes_.data() + lock_offset_);
  }
  return CheckErrors("buffer upload") ? kOk : kErrInvalidCall;
}

RingBuffer::RingBuffer(StateCache& cache, size_t capacity) : cache_(cache), capacity_(capacity) {
  glGenBuffers(1, &name_);
  glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
}

RingBuffer::~RingBuffer() {
  cache_.ForgetBuffer(name_);
  glDeleteBuffers(1, &name_);
}

size_t RingBuffer::Push(const void* bytes, size_t size, size_t align) {
  if (align == 0) align = 1;
  // Rounds up by division, so align need not be a power of two: position 10 with align 12 gives
  // 12.
  size_t at = (position_ + align - 1) / align * align;
  glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
  // Capacity grows only when the data alone would not fit: 3000 bytes in a 1024-byte ring double
  // it to 4096. It must start above zero, or doubling would not raise it.
  if (at + size > capacity_) {
    // Fresh storage; the old one lives on while draws still read it.
    while (size > capacity_) capacity_ *= 2;
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    at = 0;
  }
  glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(size), bytes);
  position_ = at + size;
  return at;
}

}  // namespace platform::gfx::gl
