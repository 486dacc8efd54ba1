/*
 * Turns the compressed index of an archive into a lookup by name hash and hands out entry contents
 * on demand. LoadFrom has ReadArchiveIndex check and decode the records, then keeps the first
 * record of a name in entries_. Find goes through ReadContent, either straight into the caller's
 * buffer or by way of the entry's cache, which ReadEntry fills and counts. Reads share one file
 * position and the cache counters without a lock, so callers must not read from the same archive
 * on two threads at once.
 */
#include "res/archive.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/file_io.h"
#include "base/hash.h"
#include "base/log.h"
#include "res/vfs.h"

namespace vfs {

namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of p matters: the bytes
// 43 52 41 54 give 0x54415243.
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// The most bytes a stream of storedSize bytes can inflate to.
uint64_t MaxInflated(uint64_t storedSize) { return storedSize * kMaxInflateRatio + kInflateSlack; }

void LogInflateError(const std::string& path, int result) {
  LOG(MSG_ERROR) << "Uncompress error reading archive " << path
                 << ": uncompressed returned non-zerro result: " << ZlibResultName(result);
}

// The text in what is joined directly to the path, so callers pass their own ": " in front.
void LogLoadError(const std::string& path, const char* what) {
  LOG(MSG_ERROR) << "Unable to load archive " << path << what;
}

void LogCacheReadError(const std::string& path) {
  LOG(MSG_ERROR) << "Unable to CacheEntry from archive " << path << " error reading from the file.";
  LOG(MSG_ERROR) << "Unable to CacheEntry from archive " << path;
}

}  // namespace

const char* ZlibResultName(int result) {
  switch (result) {
    case Z_OK: return "Z_OK";
    case Z_STREAM_END: return "Z_STREAM_END";
    case Z_NEED_DICT: return "Z_NEED_DICT";
    case Z_ERRNO: return "Z_ERRNO";
    case Z_STREAM_ERROR: return "Z_STREAM_ERROR";
    case Z_DATA_ERROR: return "Z_DATA_ERROR";
    case Z_MEM_ERROR: return "Z_MEM_ERROR";
    case Z_BUF_ERROR: return "Z_BUF_ERROR";
    case Z_VERSION_ERROR: return "Z_VERSION_ERROR";
    default: return "Z_UNKNOWN_RESULT";
  }
}

// On failure out stays empty: it is cleared first and filled only after the header, the ranges and
// the inflate have all passed.
bool ReadArchiveIndex(util::AbstractFile& file, const std::string& path, std::vector<ArchiveRecord>& out) {
  out.clear();
  const uint64_t fileSize = file.GetSize();

  // A short file leaves the rest of the header zero, so an empty file fails
  // on its version, which is tested before the magic.
  uint8_t header[kArchiveHeaderSize] = {};
  file.SetPos(0);
  const uint32_t headerBytes = fileSize < kArchiveHeaderSize ? static_cast<uint32_t>(fileSize) : kArchiveHeaderSize;
  // A failed read may have filled part of the header. Clearing it makes that case fail on the
  // version like an empty file.
  if (headerBytes > 0 && !file.Read(header, headerBytes)) std::memset(header, 0, sizeof(header));
  if (ReadU32(header + 4) != kArchiveVersion) {
    LogLoadError(path, ": illegal version number");
    return false;
  }
  if (ReadU32(header) != kArchiveMagic) {
    LogLoadError(path, ": illegal magic number");
    return false;
  }
  // These four values are unchecked input until the tests below have passed. Bytes 24 to 35 of the
  // header are not looked at.
  const uint32_t count = ReadU32(header + 8);
  const uint32_t indexOffset = ReadU32(header + 12);
  const uint32_t indexStored = ReadU32(header + 16);
  const uint32_t indexRaw = ReadU32(header + 20);

  // Every size is checked against the file before anything is allocated.
  if (static_cast<uint64_t>(indexOffset) + indexStored > fileSize || indexStored == 0) {
    LOG(MSG_ERROR) << "Archive index of " << indexStored << " bytes at offset " << indexOffset
                   << " does not lie inside the file of " << fileSize << " bytes: " << path;
    LogLoadError(path, ": read error");
    return false;
  }
  // Widened before multiplying, because a large count times 276 does not fit 32 bits. An index of
  // 100 stored bytes can inflate to at most 100 * 1032 + 1024 = 104224 bytes, so 377 records
  // (104052 bytes) pass and 378 (104328) are refused.
  const uint64_t recordBytes = static_cast<uint64_t>(count) * kArchiveRecordSize;
  if (recordBytes > MaxInflated(indexStored)) {
    LOG(MSG_ERROR) << "Archive index claims " << count << " entries, more than its " << indexStored
                   << " bytes can hold: " << path;
    LogLoadError(path, ": uncompress error");
    LogInflateError(path, Z_DATA_ERROR);
    return false;
  }

  // The nothrow form turns a lack of memory into a logged failure instead of an exception.
  std::unique_ptr<uint8_t[]> stored(new (std::nothrow) uint8_t[indexStored]);
  if (!stored) {
    LogLoadError(path, ": read error");
    return false;
  }
  file.SetPos(indexOffset);
  if (!file.Read(stored.get(), indexStored)) {
    LogLoadError(path, ": read error");
    return false;
  }

  // Records the stream does not reach stay zero: an empty name.
  std::unique_ptr<uint8_t[]> records(new (std::nothrow) uint8_t[recordBytes ? recordBytes : 1]());
  if (!records) {
    LogLoadError(path, ": uncompress error");
    LogInflateError(path, Z_MEM_ERROR);
    return false;
  }
  // The smaller size is the limit, so uncompress cannot write past records whatever the header
  // claims. A stream that holds more than this limit makes it fail, and the load with it.
  uLongf capacity = static_cast<uLongf>(indexRaw < recordBytes ? indexRaw : recordBytes);
  const int result = uncompress(records.get(), &capacity, stored.get(), indexStored);
  if (result != Z_OK) {
    LogLoadError(path, ": uncompress error");
    LogInflateError(path, result);
    return false;
  }

  out.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* r = records.get() + static_cast<size_t>(i) * kArchiveRecordSize;
    ArchiveRecord record;
    // The name field is read bounded: a damaged record may have no terminator.
    const char* name = reinterpret_cast<const char*>(r);
    record.name.assign(name, strnlen(name, kArchiveNameSize));
    // The u32 at offset 264 is passed over, which is why size comes from 268 and not from right
    // after storedSize.
    record.offset = ReadU32(r + 256);
    record.storedSize = ReadU32(r + 260);
    record.size = ReadU32(r + 268);
    record.flags = ReadU32(r + 272);
    out.push_back(std::move(record));
  }
  return true;
}

// ------------------------------------------------------------------ Archive

Archive::Archive() = default;
Archive::~Archive() {
  // file_ is null when nothing was loaded or when the index was refused.
  if (file_) file_->Close();
}

bool Archive::Load(const std::string& path) {
  path_ = path;
  auto file = std::make_unique<util::FileIO>();
  if (!file->Open(path, util::AbstractFile::kRead | util::AbstractFile::kBinary)) {
    // Most archives are optional (the bonus content, a language's pack,
    // "data.arc" beside loose data): one that is not there is no fault; one
    // that is there and cannot be read is.
    std::error_code ec;
    // The overload with an error code does not throw when the query itself fails, so Load still
    // ends in a plain false.
    if (!std::filesystem::exists(path, ec))
      LOG(MSG_COMMENT) << "Unable to load archive " << path << ": there is no such file";
    else
      LOG(MSG_ERROR) << "Unable to load archive " << path << ": " << std::strerror(errno);
    return false;
  }
  return LoadFrom(std::move(file), path);
}

// Takes over the file and starts from an empty set with zeroed cache counters. When the index is
// refused the file is closed and dropped and the set stays empty, so a later Find returns false
// without reading.
bool Archive::LoadFrom(std::unique_ptr<util::AbstractFile> file, const std::string& path) {
  path_ = path;
  entries_.DeleteAll();
  cachedEntries_ = cachedBytes_ = 0;
  file_ = std::move(file);
  if (!file_) return false;
  // Taken once; ReadContent measures entry ranges against this value, so the file must not shrink
  // while it is mounted.
  fileSize_ = file_->GetSize();

  std::vector<ArchiveRecord> records;
  if (!ReadArchiveIndex(*file_, path, records)) {
    file_->Close();
    file_.reset();
    return false;
  }
  for (ArchiveRecord& record : records) {
    // The first record of a name (or of a name hash) wins.
    if (entries_.Contains(record.name)) continue;
    auto* entry = new FileEntry;
    entry->record = std::move(record);
    // The key comes from the entry because the move above left record.name unspecified.
    entries_.Insert(entry->record.name, entry);
  }
  return true;
}

// The caller owns the returned array, and size is written only on success. The range and the
// claimed size are tested before the allocation, so a damaged record cannot ask for memory its
// stored bytes could not fill.
uint8_t* Archive::ReadContent(const ArchiveRecord& record, uint32_t& size) {
  const bool compressed = record.IsCompressed();
  // For a raw entry storedSize is ignored: size alone says how many bytes lie in the file.
  const uint32_t inFile = compressed ? record.storedSize : record.size;
  // The sum is made in 64 bits: offset 0xFFFFFFF0 plus 0x20 bytes gives 0x100000010 and is
  // refused, where 32 bits would wrap to 0x10.
  if (!file_ || static_cast<uint64_t>(record.offset) + inFile > fileSize_) {
    LOG(MSG_ERROR) << "Archive entry " << record.name << " (" << inFile << " bytes at offset " << record.offset
                   << ") lies beyond the end of " << path_;
    LogCacheReadError(path_);
    return nullptr;
  }
  // Raw entries need no such test, since the range check already bounds their size by the file. A
  // stream of 10 stored bytes may claim up to 11344.
  if (compressed && record.size > MaxInflated(record.storedSize)) {
    LOG(MSG_ERROR) << "Archive entry " << record.name << " claims " << record.size << " bytes from a stream of "
                   << record.storedSize << " bytes in " << path_;
    LOG(MSG_ERROR) << "Unable to CacheEntry from archive " << path_;
    LogInflateError(path_, Z_DATA_ERROR);
    return nullptr;
  }
  uint8_t* content = FileBuffer::AllocateBytes(record.size);
  if (!content) {
    LOG(MSG_ERROR) << "Out of memory for archive entry " << record.name << " (" << record.size << " bytes)";
    LOG(MSG_ERROR) << "Unable to CacheEntry from archive " << path_;
    return nullptr;
  }
  // Entries are read in whatever order they are asked for, so the position must be set before each
  // read.
  file_->SetPos(record.offset);
  if (!compressed) {
    // An empty entry has nothing to read (a read of 0 bytes reports failure).
    if (record.size > 0 && !file_->Read(content, record.size)) {
      FileBuffer::FreeBytes(content);
      LogCacheReadError(path_);
      return nullptr;
    }
    size = record.size;
    return content;
  }
  std::unique_ptr<uint8_t[]> stored(new (std::nothrow) uint8_t[record.storedSize ? record.storedSize : 1]);
  if (!stored || (record.storedSize > 0 && !file_->Read(stored.get(), record.storedSize))) {
    FileBuffer::FreeBytes(content);
    LogCacheReadError(path_);
    return nullptr;
  }
  // Goes in as the room available and comes back as the real length. A stream longer than
  // record.size fails; a shorter one succeeds and reports its smaller length.
  uLongf inflated = record.size;
  const int result = uncompress(content, &inflated, stored.get(), record.storedSize);
  if (result != Z_OK) {
    FileBuffer::FreeBytes(content);
    LOG(MSG_ERROR) << "Unable to CacheEntry from archive " << path_;
    LogInflateError(path_, result);
    return nullptr;
  }
  // When the stream fills the claimed size, this zero lands one past the content, so the array
  // from AllocateBytes must have room for a byte beyond record.size.
  content[inflated] = 0;
  size = static_cast<uint32_t>(inflated);
  return content;
}

// False also means the cache was already filled, so a caller has to test the cache first, as Find
// does.
bool Archive::ReadEntry(FileEntry& entry) {
  if (entry.cache) return false;
  uint32_t size = 0;
  uint8_t* content = ReadContent(entry.record, size);
  if (!content) return false;
  entry.cache.reset(content);
  // The real length replaces the index's claim, so the copy made in Find and the byte counter work
  // with the same number.
  entry.record.size = size;
  cachedBytes_ += size;
  ++cachedEntries_;
  return true;
}

// An unknown hash leaves out untouched. Once the entry is found, out is released, even if the read
// then fails.
bool Archive::Find(uint32_t hash, FileBuffer& out) {
  FileEntry* found = entries_.FindValue(hash);
  if (!found) return false;
  FileEntry& entry = *found;
  out.Release();

  if (!entry.cache && entry.record.size > kArchiveCacheLimit) {
    // A large entry would be cached, copied and freed at once: read it
    // straight into the buffer instead, with the same result.
    uint32_t size = 0;
    uint8_t* content = ReadContent(entry.record, size);
    if (!content) return false;
    // The limit is tested against this corrected size next time: an entry that claimed 20000 bytes
    // but inflates to 10000 goes through the cache from its second Find on.
    entry.record.size = size;
    out.Adopt(content, size);
    return true;
  }

  if (!entry.cache && !ReadEntry(entry)) return false;
  const uint32_t size = entry.record.size;
  if (!out.AssignCopy(entry.cache.get(), size)) return false;
  // Holds for a large entry whose cache was filled by a direct call of ReadEntry. It is dropped
  // after the copy, and the counters give back what ReadEntry added.
  if (size > kArchiveCacheLimit) {
    entry.cache.reset();
    cachedBytes_ -= size;
    --cachedEntries_;
  }
  return true;
}

const Archive::FileEntry* Archive::FindEntry(std::string_view name) const {
  return entries_.Find(name);
}

bool Archive::Contains(const std::string& name) const { return FindEntry(name) != nullptr; }

// The outputs are untouched when the name is absent. size is the index's claim until the first
// successful read, and the real length after it.
bool Archive::GetEntryInfo(const std::string& name, uint32_t& offset, uint32_t& storedSize, uint32_t& size) const {
  const FileEntry* entry = FindEntry(name);
  if (!entry) return false;
  offset = entry->record.offset;
  storedSize = entry->record.IsCompressed() ? entry->record.storedSize : 0;
  size = entry->record.size;
  return true;
}

// Stays false for a large entry that Find has read, since such content bypasses the cache.
bool Archive::IsCached(const std::string& name) const {
  const FileEntry* entry = FindEntry(name);
  return entry && entry->cache;
}

// The visitor gets a reference to the entry's own name, so it must not load this archive anew
// during the walk.
void Archive::ForEachName(const std::function<void(const std::string&)>& visit) const {
  for (const FileEntry* entry : entries_) visit(entry->record.name);
}

}  // namespace vfs
