#pragma once
// One mounted ".arc" archive: a 36-byte header, a zlib-compressed index of
// 276-byte entry records, and the entry data, each entry raw or one zlib
// stream. The header and the index are read once; the file stays open and
// small entries stay cached after their first read.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"

namespace util {
class AbstractFile;
}

namespace vfs {

class FileBuffer;

// The multi-character constant 'TARC' read as a little-endian u32: the bytes
// on disk are "CRAT".
constexpr uint32_t kArchiveMagic = 0x54415243;
constexpr uint32_t kArchiveVersion = 1;
constexpr uint32_t kArchiveHeaderSize = 36;
constexpr uint32_t kArchiveRecordSize = 276;
constexpr uint32_t kArchiveNameSize = 256;
constexpr uint32_t kArchiveFlagCompressed = 0x01;
// Entries of this size or less stay cached for the archive's lifetime.
constexpr uint32_t kArchiveCacheLimit = 16384;
// The most a deflate stream can expand (258 bytes from two bits); a claimed
// inflated size beyond this many times the stored bytes cannot be genuine.
constexpr uint64_t kMaxInflateRatio = 1032;
constexpr uint64_t kInflateSlack = 1024;

// One index record as stored (the cache slot is not kept).
struct ArchiveRecord {
  std::string name;
  uint32_t offset = 0;
  uint32_t storedSize = 0;
  uint32_t size = 0;
  uint32_t flags = 0;
  bool IsCompressed() const { return (flags & kArchiveFlagCompressed) != 0; }
};

// The zlib result names used in the inflate error line.
const char* ZlibResultName(int result);

// Reads and checks the header and the index of an archive from an open file,
// writing the archive's error lines under path. The records come in index
// order, duplicates included.
bool ReadArchiveIndex(util::AbstractFile& file, const std::string& path, std::vector<ArchiveRecord>& out);

class Archive {
 public:
  struct FileEntry {
    ArchiveRecord record;
    // The entry's bytes once read, or none.
    std::unique_ptr<uint8_t[]> cache;
  };

  Archive();
  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  bool Load(const std::string& path);
  // The same over a file already open (a memory file in tests and fuzzing).
  bool LoadFrom(std::unique_ptr<util::AbstractFile> file, const std::string& path);

  // The entry under the case-insensitive hash of its archive key: a fresh copy
  // of its content. False when absent or unreadable.
  bool Find(uint32_t hash, FileBuffer& out);
  // Fills the entry's cache from the file; false when already filled or unreadable.
  bool ReadEntry(FileEntry& entry);

  bool Contains(const std::string& name) const;
  // storedSize is 0 for a raw entry.
  bool GetEntryInfo(const std::string& name, uint32_t& offset, uint32_t& storedSize, uint32_t& size) const;
  bool IsCached(const std::string& name) const;

  const std::string& GetPath() const { return path_; }
  uint32_t GetCachedEntries() const { return cachedEntries_; }
  uint32_t GetCachedBytes() const { return cachedBytes_; }
  size_t GetEntryCount() const { return static_cast<size_t>(entries_.Count()); }
  // Entry names in index order (the first record of each name).
  void ForEachName(const std::function<void(const std::string&)>& visit) const;

 private:
  const FileEntry* FindEntry(std::string_view name) const;
  // Reads the entry's content into a new array of its size; null on failure,
  // after the entry's error lines. size receives the inflated length.
  uint8_t* ReadContent(const ArchiveRecord& record, uint32_t& size);

  std::string path_;
  std::unique_ptr<util::AbstractFile> file_;
  uint64_t fileSize_ = 0;
  // Owned, found by the case-insensitive hash of their name, kept in index order.
  num::NamedSet<FileEntry*> entries_;
  uint32_t cachedEntries_ = 0;
  uint32_t cachedBytes_ = 0;
};

}  // namespace vfs
