#pragma once
// The vertex and index buffers the screen draw calls stream through: a few
// dynamic device buffers per size class, used round robin so that a buffer
// locked with discard is normally not the one the device still reads.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/device.h"

class GraphicsBuffer {
 public:
  virtual ~GraphicsBuffer();
  // Copies count elements; nothing without a device buffer or when they do
  // not fit.
  virtual void Fill(const void* data, int32_t count);

  bool HasDeviceBuffer() const { return vertexBuffer || indexBuffer; }
  // Makes the device buffer; the set calls it once, when it first hands the
  // buffer out.
  virtual void MakeDeviceBuffer() {}

  int32_t byteSize = 0;
  int32_t capacity = 0;
  int32_t stride = 0;
  int32_t vertexFormat = 0;
  platform::gfx::VertexBufferPtr vertexBuffer;
  platform::gfx::IndexBufferPtr indexBuffer;
  bool tried = false;  // MakeDeviceBuffer has run
};

class DX9VertexBuffer : public GraphicsBuffer {
 public:
  explicit DX9VertexBuffer(int32_t capacity);
  void MakeDeviceBuffer() override;
};

class DX9IndexBuffer : public GraphicsBuffer {
 public:
  explicit DX9IndexBuffer(int32_t capacity);
  void MakeDeviceBuffer() override;
};

class GraphicsBufferSet {
 public:
  virtual ~GraphicsBufferSet();
  // The next buffer in turn, or null for a set without buffers.
  GraphicsBuffer* Next();

  std::vector<std::unique_ptr<GraphicsBuffer>> buffers;
  uint32_t next = 0;
  int32_t capacity = 0;
};

class DX9VBSet : public GraphicsBufferSet {
 public:
  DX9VBSet(int32_t count, int32_t capacity);
};

class DX9IBSet : public GraphicsBufferSet {
 public:
  DX9IBSet(int32_t count, int32_t capacity);
};

// The size classes, in creation order: (buffers, capacity).
struct BufferClass {
  int32_t count;
  int32_t capacity;
};
inline constexpr BufferClass kVertexBufferClasses[] = {{30, 32}, {10, 128}, {5, 1024}, {2, 65536}};
inline constexpr BufferClass kIndexBufferClasses[] = {{30, 32}, {5, 1024}, {5, 65536}};
