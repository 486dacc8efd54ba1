#pragma once
// Writes ".arc" archives: entry data first, then the compressed index, then
// the header written again with the index's place. Used by the archive tool
// and by the tests.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "res/archive.h"

namespace util {
class FileIO;
}

namespace vfs {

// zlib at its default level with streams and one output buffer kept from
// entry to entry, without a fresh state and a fresh buffer (and the heap's
// growing and trimming) for every entry.
class Deflater {
 public:
  Deflater();
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // The compressed bytes of the input, valid until the next call; false
  // when zlib fails.
  bool Pack(const void* bytes, uint32_t size);
  const uint8_t* Data() const { return out_.data(); }
  uint32_t Size() const { return size_; }
  // Hands the compressed bytes over by exchanging buffers, so a packer's
  // workers keep one stream each and no copy is made.
  void SwapOutput(std::vector<uint8_t>& other) { out_.swap(other); }

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
  std::vector<uint8_t> out_;
  uint32_t size_ = 0;
};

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
  // Reads and compresses the named files on the given number of threads
  // and adds them in the order given, under the keys of their names, as
  // Add does: the archive holds the same bytes as adding them one by one.
  // read(i, bytes) fills the bytes of file i (false stops the packing and
  // fails it). Entries refused for their names are counted in *refused.
  using FileReader = std::function<bool(size_t index, std::vector<uint8_t>& bytes)>;
  bool AddFiles(const std::vector<std::string>& names, const FileReader& read, unsigned threads,
                int* refused = nullptr);

  // Writes the index and the header and closes the file.
  bool Finish();

  size_t GetCount() const { return records_.size(); }
  // The earlier key a refused key collided with, or "" when it was refused for
  // another reason or not refused.
  const std::string& GetLastCollision() const { return lastCollision_; }

 private:
  // The key is one the reader can serve: not too long, and no earlier
  // entry's hash. Says why when it is not.
  bool AcceptKey(const std::string& key, uint32_t hash);
  // Writes an entry whose bytes (and, when packed is set, their zlib form)
  // are ready.
  // The packed bytes are written in place of the entry's when given.
  bool WriteEntry(const std::string& key, uint32_t hash, const void* bytes, uint32_t size, const uint8_t* packed,
                  uint32_t packedSize);

  std::unique_ptr<util::FileIO> file_;
  Deflater deflater_;
  std::string path_;
  uint64_t position_ = 0;
  std::vector<ArchiveRecord> records_;
  std::unordered_map<uint32_t, size_t> byHash_;
  std::string lastCollision_;
  bool failed_ = false;
};

}  // namespace vfs
