/*
 * Moves fixed-width values and tagged chunks between memory and save data. ChunkWriter appends a
 * head with length 0, lets the caller write content straight to the file, and patches the length
 * in End. ChunkReader works on the buffer's own read position: the Next calls build on each other,
 * and a non-zero length_ marks a current chunk, which Skip, Rewind and Remaining depend on. After
 * a result of 2 the position is already past the head, so callers Skip or Rewind.
 */
#include "res/chunk.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "save data is read and written as little-endian memory");

namespace res {

bool ReadU32(vfs::FileBuffer& buffer, uint32_t& value) { return buffer.Read(&value, 4); }
bool ReadI32(vfs::FileBuffer& buffer, int32_t& value) { return buffer.Read(&value, 4); }
bool ReadU16(vfs::FileBuffer& buffer, uint16_t& value) { return buffer.Read(&value, 2); }
bool ReadU8(vfs::FileBuffer& buffer, uint8_t& value) { return buffer.Read(&value, 1); }

bool WriteU32(util::AbstractFile& file, uint32_t value) { return file.Write(&value, 4); }
bool WriteI32(util::AbstractFile& file, int32_t value) { return file.Write(&value, 4); }
bool WriteU16(util::AbstractFile& file, uint16_t value) { return file.Write(&value, 2); }
bool WriteU8(util::AbstractFile& file, uint8_t value) { return file.Write(&value, 1); }

std::string_view FieldText(const char* field, size_t size) {
  const void* nul = std::memchr(field, 0, size);
  return std::string_view(field, nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : size);
}

void SetFieldText(char* field, size_t size, std::string_view text) {
  if (size == 0) return;
  // One byte is held back for the NUL: with size 4, "abcdef" gives n = 3 and the field holds "abc"
  // and a zero.
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, size - n);
}

}  // namespace res

// ------------------------------------------------------------ ChunkWriter

bool ChunkWriter::Begin() {
  start_ = file_.GetSize();
  open_ = true;
  return res::WriteU32(file_, kChunkTag) && res::WriteU32(file_, 0);
}

bool ChunkWriter::BeginWithId(uint32_t id) { return Begin() && res::WriteU32(file_, id); }

bool ChunkWriter::BeginWithIdVersion(uint32_t id, uint32_t version) {
  return BeginWithId(id) && res::WriteU32(file_, version);
}

// A chunk begun at 100 with 20 content bytes ends at 128, so 28 goes into bytes 104 to 107.
// Clearing open_ first makes a second End a no-op, even after a failure.
bool ChunkWriter::End() {
  if (!open_) return true;
  open_ = false;
  const uint32_t end = file_.GetSize();
  if (static_cast<uint64_t>(end) < static_cast<uint64_t>(start_) + kChunkHeadSize) return false;
  file_.SetPos(start_ + 4);
  if (!res::WriteU32(file_, end - start_)) return false;
  // Back to the end, so that the next write follows this chunk instead of overwriting its content.
  file_.SetPos(end);
  return file_.GetSize() == end;
}

// ------------------------------------------------------------ ChunkReader

int ChunkReader::Next() {
  length_ = 0;
  const uint32_t p = buffer_.GetPosition();
  if (static_cast<uint64_t>(p) + kChunkHeadSize >= buffer_.GetSize()) return 0;
  uint32_t tag = 0;
  if (!res::ReadU32(buffer_, tag) || tag != kChunkTag) {
    // The tag read has moved the position; putting it back lets another reader try the same bytes.
    buffer_.SetPosition(p);
    return 0;
  }
  uint32_t length = 0;
  // length_ is still 0 on this return, so Skip and Rewind leave the position alone.
  if (!res::ReadU32(buffer_, length) || length < kChunkHeadSize) return -1;
  start_ = p;
  length_ = length;
  return 1;
}

int ChunkReader::NextWithId(uint32_t id) {
  const int r = Next();
  if (r != 1) return r;
  uint32_t value = 0;
  if (!res::ReadU32(buffer_, value)) return -1;
  return value == id ? 1 : 2;
}

int ChunkReader::NextWithIdVersion(uint32_t id, uint32_t& version) {
  const int r = NextWithId(id);
  if (r != 1) return r;
  uint32_t v = 0;
  if (!res::ReadU32(buffer_, v)) return -1;
  // version carries the newest version the caller knows in, and the stored one out; it stays
  // unchanged when the id differs.
  const uint32_t known = version;
  version = v;
  return v > known ? 2 : 1;
}

int ChunkReader::NextWithIdAndVersion(uint32_t& id, uint32_t& version) {
  const int r = Next();
  if (r != 1) return r;
  if (res::BytesLeft(buffer_) < 9) return 2;
  if (!res::ReadU32(buffer_, id) || !res::ReadU32(buffer_, version)) return -1;
  return 1;
}

bool ChunkReader::Skip() {
  if (length_ == 0) return true;
  // A length that runs past the buffer stops at its end.
  const uint64_t end = static_cast<uint64_t>(start_) + length_;
  buffer_.SetPosition(end < buffer_.GetSize() ? static_cast<uint32_t>(end) : buffer_.GetSize());
  return true;
}

bool ChunkReader::Rewind() {
  if (length_ != 0) buffer_.SetPosition(start_);
  return true;
}

// For a chunk at 100 of length 28, position 110 gives -18 and 130 gives 2, so a loop over inner
// chunks runs while this is negative.
int64_t ChunkReader::Remaining(uint32_t position) const {
  if (length_ == 0) return 0;
  return static_cast<int64_t>(position) - (static_cast<int64_t>(start_) + length_);
}
