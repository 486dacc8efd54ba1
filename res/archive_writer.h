#pragma once
// Writes ".arc" archives: entry data first, then the compressed index, then
// the header written again with the index's place. Used by the archive tool
// and by the tests.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "res/archive.h"

namespace util {
class FileIO;
}

namespace vfs {

class ArchiveWriter {
 public:
  // How an entry is stored: zlib when that is smaller (automatic), or forced.
  enum class Storage { kAuto, kRaw, kZlib };

  ArchiveWriter();
  ~ArchiveWriter();
  ArchiveWriter(const ArchiveWriter&) = delete;
  ArchiveWriter& operator=(const ArchiveWriter&) = delete;

  bool Open(const std::string& path);
  // Adds a file under the archive key of its name (FileSystem::NormaliseName).
  // False, with a warning, when the key is too long or its case-insensitive
  // hash equals an earlier entry's: the reader would only ever serve the first.
  bool Add(const std::string& name, const void* bytes, uint32_t size, Storage storage = Storage::kAuto);
  // The same under a key used exactly as given.
  bool AddUnderKey(const std::string& key, const void* bytes, uint32_t size, Storage storage = Storage::kAuto);
  // Writes the index and the header and closes the file.
  bool Finish();

  size_t GetCount() const { return records_.size(); }
  // The earlier key a refused key collided with, or "" when it was refused for
  // another reason or not refused.
  const std::string& GetLastCollision() const { return lastCollision_; }

 private:
  std::unique_ptr<util::FileIO> file_;
  std::string path_;
  uint64_t position_ = 0;
  std::vector<ArchiveRecord> records_;
  std::unordered_map<uint32_t, size_t> byHash_;
  std::string lastCollision_;
  bool failed_ = false;
};

}  // namespace vfs
