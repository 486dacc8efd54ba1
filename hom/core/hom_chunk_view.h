#pragma once
// Chunks of the framework's save blocks read as buffers of their own: a
// block's reader sees its chunk's content and nothing past it, and the read
// goes on at the chunk's end whatever the reader did.

#include <cstdint>

#include "res/vfs.h"

namespace hom {

struct ChunkSpan {
  uint32_t content = 0;  // the first byte after the head
  uint32_t end = 0;      // never past the data
};

// 1: a chunk starts at the read position (which moves to its content);
// 0: none does (the position stays); -1: a damaged head. Unlike the engine's
// reader it also sees an empty chunk that ends the data.
int NextChunk(vfs::FileBuffer& buffer, ChunkSpan& span);
// The chunk's content as a buffer over the same bytes.
void ViewChunk(vfs::FileBuffer& buffer, const ChunkSpan& span, vfs::FileBuffer& view);

}  // namespace hom
