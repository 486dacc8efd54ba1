#include "platform/gfx/gl/gl_buffers.h"

#include "platform/gfx/gl/gl_check.h"

namespace platform::gfx::gl {

GlBufferStorage::GlBufferStorage(const SharedPtr& shared, const BufferDesc& desc)
    : shared_(shared), desc_(desc), bytes_(desc.size, 0) {
  glGenBuffers(1, &name_);
  glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
  glBufferData(GL_COPY_WRITE_BUFFER, desc.size, nullptr, GL_DYNAMIC_DRAW);
  if (glGetError() != GL_NO_ERROR) {
    glDeleteBuffers(1, &name_);
    name_ = 0;
    return;
  }
  if (desc_.pool == Pool::kDefault) ++shared_->default_pool_alive;
}

GlBufferStorage::~GlBufferStorage() {
  if (!name_) return;
  if (desc_.pool == Pool::kDefault) --shared_->default_pool_alive;
  shared_->cache.ForgetBuffer(name_);
  glDeleteBuffers(1, &name_);
}

Result GlBufferStorage::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags) {
  if (!data || locked_) return kErrInvalidCall;
  const Result fault = shared_->TakeFault(FaultPoint::kLock);
  if (fault != kOk) return fault;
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
  if (lock_flags_ & kLockReadOnly || lock_size_ == 0) return kOk;
  glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
  if ((lock_flags_ & kLockDiscard) || (lock_offset_ == 0 && lock_size_ == desc_.size)) {
    // New storage: earlier draws keep theirs.
    glBufferData(GL_COPY_WRITE_BUFFER, desc_.size, bytes_.data(), GL_DYNAMIC_DRAW);
  } else {
    glBufferSubData(GL_COPY_WRITE_BUFFER, lock_offset_, lock_size_, bytes_.data() + lock_offset_);
  }
  return CheckErrors("buffer upload") ? kOk : kErrInvalidCall;
}

Result GlVertexBuffer::GetDesc(BufferDesc* desc) const {
  if (!desc) return kErrInvalidCall;
  *desc = const_cast<GlBufferStorage&>(storage_).Desc();
  return kOk;
}

Result GlIndexBuffer::GetDesc(BufferDesc* desc) const {
  if (!desc) return kErrInvalidCall;
  *desc = const_cast<GlBufferStorage&>(storage_).Desc();
  return kOk;
}

StreamBuffer::StreamBuffer(StateCache& cache) : cache_(cache) { glGenBuffers(1, &name_); }

StreamBuffer::~StreamBuffer() {
  cache_.ForgetBuffer(name_);
  glDeleteBuffers(1, &name_);
}

GLuint StreamBuffer::Fill(const void* bytes, size_t size) {
  glBindBuffer(GL_COPY_WRITE_BUFFER, name_);
  glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(size), bytes, GL_STREAM_DRAW);
  return name_;
}

}  // namespace platform::gfx::gl
