#pragma once
// Builds archive bytes by hand from the format's byte tables, independently
// of the archive writer, so tests can also make damaged archives.

#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/le_bytes.h"
#include "common/temp_dir.h"
#include "res/archive_writer.h"
#include "res/vfs.h"

namespace testing_util {

struct ArcRecord {
  std::string name;  // copied into the 256-byte field, at most 256 bytes
  uint32_t offset = 0;
  uint32_t storedSize = 0;
  uint32_t size = 0;
  uint32_t flags = 0;
};

inline std::string Deflate(const std::string& raw) {
  uLongf bound = compressBound(static_cast<uLong>(raw.size()));
  std::string out(bound, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &bound, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  out.resize(bound);
  return out;
}

// Bytes that compress well but not to nothing.
inline std::string SemiRandom(size_t size, uint32_t seed) {
  std::string out(size, '\0');
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < size; ++i) {
    x = x * 1103515245u + 12345u;
    out[i] = static_cast<char>('a' + ((x >> 16) % 8));
  }
  return out;
}

// An archive file image: header, then data, then the compressed index.
class ArcBuilder {
 public:
  // Appends an entry's content, raw or as one zlib stream, and its record.
  ArcRecord& Add(const std::string& name, const std::string& content, bool compress) {
    ArcRecord r;
    r.name = name;
    r.offset = static_cast<uint32_t>(kHeader + data_.size());
    r.size = static_cast<uint32_t>(content.size());
    if (compress) {
      const std::string z = Deflate(content);
      r.storedSize = static_cast<uint32_t>(z.size());
      r.flags = 1;
      data_ += z;
    } else {
      r.storedSize = r.size;
      data_ += content;
    }
    records_.push_back(r);
    return records_.back();
  }
  // Appends bytes as they are (a damaged stream, say) under a record.
  ArcRecord& AddStored(const std::string& name, const std::string& stored, uint32_t size, uint32_t flags) {
    ArcRecord r;
    r.name = name;
    r.offset = static_cast<uint32_t>(kHeader + data_.size());
    r.storedSize = static_cast<uint32_t>(stored.size());
    r.size = size;
    r.flags = flags;
    data_ += stored;
    records_.push_back(r);
    return records_.back();
  }
  std::vector<ArcRecord>& Records() { return records_; }

  std::string IndexBytes() const {
    std::string index(records_.size() * 276, '\0');
    for (size_t i = 0; i < records_.size(); ++i) {
      const ArcRecord& r = records_[i];
      std::memcpy(index.data() + i * 276, r.name.data(), r.name.size() < 256 ? r.name.size() : 256);
      PutU32(index, i * 276 + 256, r.offset);
      PutU32(index, i * 276 + 260, r.storedSize);
      PutU32(index, i * 276 + 264, 0xDEADBEEF);  // the cache slot is ignored
      PutU32(index, i * 276 + 268, r.size);
      PutU32(index, i * 276 + 272, r.flags);
    }
    return index;
  }

  std::string Build() const {
    const std::string index = IndexBytes();
    const std::string packed = Deflate(index);
    std::string out(kHeader, '\0');
    out[0] = 'C';
    out[1] = 'R';
    out[2] = 'A';
    out[3] = 'T';
    PutU32(out, 4, 1);
    PutU32(out, 8, static_cast<uint32_t>(records_.size()));
    PutU32(out, 12, static_cast<uint32_t>(kHeader + data_.size()));
    PutU32(out, 16, static_cast<uint32_t>(packed.size()));
    PutU32(out, 20, static_cast<uint32_t>(index.size()));
    return out + data_ + packed;
  }

  static constexpr size_t kHeader = 36;

 private:
  std::string data_;
  std::vector<ArcRecord> records_;
};

// Packs (name, content) pairs with the archive writer, names under their keys.
inline bool WriteArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files,
                         vfs::ArchiveWriter::Storage storage = vfs::ArchiveWriter::Storage::kAuto) {
  vfs::ArchiveWriter writer;
  if (!writer.Open(path)) return false;
  for (const auto& [name, content] : files)
    if (!writer.Add(name, content.data(), static_cast<uint32_t>(content.size()), storage)) return false;
  return writer.Finish();
}

// Runs a test inside a fresh folder (the file system reads disk files
// relative to the working directory) with no archive mounted.
class InTempFolder {
 public:
  InTempFolder() {
    char here[4096];
    if (getcwd(here, sizeof(here))) previous_ = here;
    if (chdir(dir_.Path().c_str()) != 0) previous_.clear();
    vfs::FileSystem::Instance().UnmountAll();
  }
  ~InTempFolder() {
    vfs::FileSystem::Instance().UnmountAll();
    if (!previous_.empty() && chdir(previous_.c_str()) != 0) previous_.clear();
  }
  InTempFolder(const InTempFolder&) = delete;
  InTempFolder& operator=(const InTempFolder&) = delete;
  const TempDir& Dir() const { return dir_; }

 private:
  TempDir dir_;
  std::string previous_;
};

}  // namespace testing_util
