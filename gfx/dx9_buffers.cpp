/*
 * Hands out vertex and index buffers in turn and copies draw data into them. A set creates its
 * buffer objects at once, but Next makes the device buffer behind each one on its first turn,
 * using the current device context. Callers take a buffer from Next and then Fill it; Fill reports
 * nothing, so data that does not fit is dropped silently.
 */
#include "gfx/dx9_buffers.h"

#include <cstring>

#include "gfx/dx9_device_context.h"

namespace pg = platform::gfx;

namespace {

uint32_t BufferUsage() {
  uint32_t usage = pg::kUsageDynamic | pg::kUsageWriteOnly;
  const gfx::Dx9DeviceContext* context = gfx::CurrentDx9Context();
  // The usage is read when the device buffer is made, so the context's flag must be set before the
  // first turn of each buffer.
  if (context && context->softwareVertexProcessing) usage |= pg::kUsageSoftwareProcessing;
  return usage;
}

}  // namespace

GraphicsBuffer::~GraphicsBuffer() = default;

void GraphicsBuffer::Fill(const void* data, int32_t count) {
  if (!HasDeviceBuffer() || count < 0) return;
  // Computed in 64 bits, so a large count cannot overflow before it is compared with byteSize.
  const int64_t bytes = static_cast<int64_t>(count) * stride;
  if (bytes > byteSize) return;
  void* target = nullptr;
  const pg::Result r = vertexBuffer
                           ? vertexBuffer->Lock(0, static_cast<uint32_t>(bytes), &target, pg::kLockDiscard)
                           : indexBuffer->Lock(0, static_cast<uint32_t>(bytes), &target, pg::kLockDiscard);
  if (pg::Failed(r) || !target) return;
  std::memcpy(target, data, static_cast<size_t>(bytes));
  if (vertexBuffer)
    vertexBuffer->Unlock();
  else
    indexBuffer->Unlock();
}

DX9VertexBuffer::DX9VertexBuffer(int32_t elements) {
  capacity = elements;
  // Bytes in one vertex of the kFvfScreenVertex format; 32 elements take 896 bytes. The two must
  // change together.
  stride = 28;
  byteSize = elements * stride;
  vertexFormat = static_cast<int32_t>(pg::kFvfScreenVertex);
}

void DX9VertexBuffer::MakeDeviceBuffer() {
  // A failure leaves the buffer without device buffer; draws that rotate to
  // it draw nothing.
  if (pg::Device* device = gfx::CurrentDevice())
    if (pg::Failed(device->CreateVertexBuffer(static_cast<uint32_t>(byteSize), BufferUsage(), pg::kFvfScreenVertex,
                                              pg::Pool::kDefault, &vertexBuffer)))
      vertexBuffer.reset();
}

DX9IndexBuffer::DX9IndexBuffer(int32_t elements) {
  capacity = elements;
  // One kIndex16 index takes two bytes, so 65536 elements need 131072.
  stride = 2;
  byteSize = elements * stride;
}

void DX9IndexBuffer::MakeDeviceBuffer() {
  if (pg::Device* device = gfx::CurrentDevice())
    if (pg::Failed(device->CreateIndexBuffer(static_cast<uint32_t>(byteSize), BufferUsage(), pg::Format::kIndex16,
                                             pg::Pool::kDefault, &indexBuffer)))
      indexBuffer.reset();
}

GraphicsBufferSet::~GraphicsBufferSet() = default;

GraphicsBuffer* GraphicsBufferSet::Next() {
  if (buffers.empty()) return nullptr;
  // The counter only grows and the remainder picks the buffer: with 30 buffers, turn 30 is back at
  // buffer 0.
  GraphicsBuffer* b = buffers[next % buffers.size()].get();
  ++next;
  // The device buffer is made the first time the turn comes to it: most
  // screens never fill the larger classes, and a start should not pay for
  // megabytes of buffers its first frames do not draw through.
  if (!b->tried) {
    // Set before the attempt, so a failed creation is not repeated on later turns.
    b->tried = true;
    b->MakeDeviceBuffer();
  }
  return b;
}

DX9VBSet::DX9VBSet(int32_t count, int32_t elements) {
  capacity = elements;
  buffers.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) buffers.push_back(std::make_unique<DX9VertexBuffer>(elements));
}

DX9IBSet::DX9IBSet(int32_t count, int32_t elements) {
  capacity = elements;
  buffers.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) buffers.push_back(std::make_unique<DX9IndexBuffer>(elements));
}
