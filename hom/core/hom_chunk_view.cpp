/*
 * Finds chunks in a save buffer with the engine's ChunkReader and lends their content out as views
 * over the same bytes, so the buffer must outlive them.
 */
#include "hom/core/hom_chunk_view.h"

#include <cstring>

#include "res/chunk.h"

namespace hom {

int NextChunk(vfs::FileBuffer& buffer, ChunkSpan& span) {
  const uint32_t start = buffer.GetPosition();
  ChunkReader reader(buffer);
  int head = reader.Next();
  if (head == 0 && res::BytesLeft(buffer) == kChunkHeadSize) {
    uint32_t tag = 0, length = 0;
    std::memcpy(&tag, buffer.GetData() + start, 4);
    std::memcpy(&length, buffer.GetData() + start + 4, 4);
    if (tag != kChunkTag) return 0;
    if (length < kChunkHeadSize) return -1;
    buffer.SetPosition(start + kChunkHeadSize);
    span.content = start + kChunkHeadSize;
    span.end = buffer.GetSize();
    return 1;
  }
  if (head != 1) return head;
  // The sum is taken in 64 bits, so a damaged length near 4 GB cannot wrap round. In 100 bytes of
  // data, a chunk at 20 with length 500 ends at 100, not 520.
  const uint64_t end = static_cast<uint64_t>(reader.GetStart()) + reader.GetLength();
  span.content = buffer.GetPosition();
  span.end = end < buffer.GetSize() ? static_cast<uint32_t>(end) : buffer.GetSize();
  if (span.end < span.content) span.end = span.content;
  return 1;
}

void ViewChunk(vfs::FileBuffer& buffer, const ChunkSpan& span, vfs::FileBuffer& view) {
  view.SetBorrowed(buffer.GetData() + span.content, span.end - span.content);
}

}  // namespace hom
