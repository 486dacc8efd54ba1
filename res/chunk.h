#pragma once
// Everything a subsystem keeps in the save file beyond the fixed header and
// profile slots travels as tagged, length-prefixed chunks: 'CHNK', a u32 total
// length that counts its own 8-byte head, then the content. ChunkWriter writes
// one into a file and patches its length at the end; ChunkReader finds chunks
// in a loaded buffer and can skip the ones it does not understand.

#include <cstdint>
#include <string_view>

#include "base/file_io.h"
#include "res/vfs.h"

// The value of a four-character constant such as 'CHNK': the first character
// is the most significant byte, so on disk (little-endian) the bytes appear
// reversed ("KNHC").
constexpr uint32_t FourCC(const char (&text)[5]) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) |
         static_cast<uint32_t>(static_cast<uint8_t>(text[3]));
}

constexpr uint32_t kChunkTag = FourCC("CHNK");
constexpr uint32_t kChunkHeadSize = 8;

namespace res {

// Little-endian values of save data. The readers fail (and leave the position
// at the end, as vfs::FileBuffer::Read does) when too few bytes remain.
bool ReadU32(vfs::FileBuffer& buffer, uint32_t& value);
bool ReadI32(vfs::FileBuffer& buffer, int32_t& value);
bool ReadU16(vfs::FileBuffer& buffer, uint16_t& value);
bool ReadU8(vfs::FileBuffer& buffer, uint8_t& value);
// The bytes between the read position and the end.
inline uint32_t BytesLeft(const vfs::FileBuffer& buffer) { return buffer.GetSize() - buffer.GetPosition(); }

bool WriteU32(util::AbstractFile& file, uint32_t value);
bool WriteI32(util::AbstractFile& file, int32_t value);
bool WriteU16(util::AbstractFile& file, uint16_t value);
bool WriteU8(util::AbstractFile& file, uint8_t value);

// The text of a fixed-size field read from a file: up to its first NUL, and
// never past the field when no NUL is there.
std::string_view FieldText(const char* field, size_t size);
// Copies text into a fixed-size field, cut to size - 1 bytes, the rest zero.
void SetFieldText(char* field, size_t size, std::string_view text);

}  // namespace res

class ChunkWriter {
 public:
  explicit ChunkWriter(util::AbstractFile& file) : file_(file) {}

  // Writes the tag and a length of 0 at the end of the file.
  bool Begin();
  bool BeginWithId(uint32_t id);
  bool BeginWithIdVersion(uint32_t id, uint32_t version);
  // Patches the length of the chunk begun last; true when none was begun.
  // Chunks do not nest within one writer: nested chunks use one writer each.
  bool End();

 private:
  util::AbstractFile& file_;
  uint32_t start_ = 0;
  bool open_ = false;
};

class ChunkReader {
 public:
  explicit ChunkReader(vfs::FileBuffer& buffer) : buffer_(buffer) {}

  // 1: a chunk starts at the position (the position moves past its head);
  // 0: no chunk there (the position stays); -1: a damaged head. A chunk of
  // 8 bytes that ends exactly at the end of the buffer is not seen.
  int Next();
  // Next, then the u32 id: 1 when it equals id, 2 for another chunk.
  int NextWithId(uint32_t id);
  // NextWithId, then the u32 version into version: 2 when it is newer than
  // the version given.
  int NextWithIdVersion(uint32_t id, uint32_t& version);
  // Next, then id and version; 2 when fewer than 9 bytes follow the head.
  int NextWithIdAndVersion(uint32_t& id, uint32_t& version);
  // Moves to the end of the current chunk (never past the end of the buffer).
  bool Skip();
  // Moves back to the current chunk's tag.
  bool Rewind();
  // position - the current chunk's end: negative inside the chunk, 0 at its
  // end, 0 without a current chunk.
  int64_t Remaining(uint32_t position) const;

  uint32_t GetStart() const { return start_; }
  uint32_t GetLength() const { return length_; }

 private:
  vfs::FileBuffer& buffer_;
  uint32_t start_ = 0;
  uint32_t length_ = 0;
};

// One kind of saved data. The record store writes each registered kind as an
// inner chunk (id, version, data) of a chunk block, once per profile and once
// for the whole store, and hands the chunk back to its kind on load.
class GameRMSChunk {
 public:
  virtual ~GameRMSChunk() = default;
  virtual void OnCreated() {}
  virtual void OnRelease() {}
  virtual bool HasProfileData() { return true; }
  // Reads the kind's data of one profile; the reading must stop exactly at
  // the end of the inner chunk, or the rest of the block cannot be read.
  virtual bool ReadProfile(vfs::FileBuffer& buffer, int profile, uint32_t version) = 0;
  virtual bool WriteProfile(util::AbstractFile& file, int profile) = 0;
  virtual bool HasGlobalData() { return true; }
  virtual bool ReadGlobal(vfs::FileBuffer& buffer, uint32_t version) = 0;
  virtual bool WriteGlobal(util::AbstractFile& file) = 0;
  // Unique within one store; by convention util::HashNoCase of the kind's name.
  virtual uint32_t GetId() = 0;
  virtual uint32_t GetVersion() = 0;
  // A persisting chunk is not deleted when the store releases its chunks.
  virtual bool Persists() { return false; }
  virtual void OnReset() {}
  virtual void ClearProfile(int profile) { (void)profile; }
  virtual void OnProfileDeleted(int profile) { (void)profile; }
  virtual void OnProfileSelected(int profile) { (void)profile; }
};
