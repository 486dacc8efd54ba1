#include "res/archive_writer.h"

#include <zlib.h>

#include <cstring>

#include "base/file_io.h"
#include "base/hash.h"
#include "base/log.h"
#include "res/vfs.h"

namespace vfs {

namespace {

void PutU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

bool Deflate(const void* bytes, uint32_t size, std::vector<uint8_t>& out) {
  uLongf bound = compressBound(size);
  out.resize(bound);
  const int result = compress2(out.data(), &bound, static_cast<const Bytef*>(bytes), size, Z_BEST_COMPRESSION);
  if (result != Z_OK) return false;
  out.resize(bound);
  return true;
}

}  // namespace

ArchiveWriter::ArchiveWriter() = default;
ArchiveWriter::~ArchiveWriter() = default;

bool ArchiveWriter::Open(const std::string& path) {
  path_ = path;
  records_.clear();
  byHash_.clear();
  failed_ = false;
  file_ = std::make_unique<util::FileIO>();
  if (!file_->Open(path, util::AbstractFile::kWrite | util::AbstractFile::kBinary)) {
    LOG(MSG_ERROR) << "Unable to create archive " << path;
    file_.reset();
    return false;
  }
  // The header is written again once the index's place is known.
  const uint8_t header[kArchiveHeaderSize] = {};
  if (!file_->Write(header, sizeof(header))) failed_ = true;
  position_ = kArchiveHeaderSize;
  return !failed_;
}

bool ArchiveWriter::Add(const std::string& name, const void* bytes, uint32_t size, Storage storage) {
  return AddUnderKey(FileSystem::NormaliseName(name), bytes, size, storage);
}

bool ArchiveWriter::AddUnderKey(const std::string& key, const void* bytes, uint32_t size, Storage storage) {
  lastCollision_.clear();
  if (!file_ || failed_) return false;
  if (key.empty() || key.size() >= kArchiveNameSize || key.find('\0') != std::string::npos) {
    LOG(MSG_WARNING) << "Archive entry name " << key << " is empty or longer than " << (kArchiveNameSize - 1)
                     << " bytes: left out of " << path_;
    return false;
  }
  const uint32_t hash = util::HashNoCase(key);
  auto it = byHash_.find(hash);
  if (it != byHash_.end()) {
    lastCollision_ = records_[it->second].name;
    LOG(MSG_WARNING) << "Archive entry " << key << " has the same key as " << lastCollision_
                     << " (names are compared without case, by hash): left out of " << path_;
    return false;
  }

  ArchiveRecord record;
  record.name = key;
  record.size = size;
  std::vector<uint8_t> packed;
  if (storage != Storage::kRaw && Deflate(bytes, size, packed) &&
      (storage == Storage::kZlib || packed.size() < size)) {
    record.flags = kArchiveFlagCompressed;
    record.storedSize = static_cast<uint32_t>(packed.size());
  } else {
    packed.clear();
    record.storedSize = size;
  }
  const uint32_t inFile = record.IsCompressed() ? record.storedSize : size;
  if (position_ + inFile > 0xFFFFFFFFull) {
    LOG(MSG_ERROR) << "Archive " << path_ << " would pass 4 GiB at entry " << key;
    failed_ = true;
    return false;
  }
  record.offset = static_cast<uint32_t>(position_);
  const void* stored = record.IsCompressed() ? static_cast<const void*>(packed.data()) : bytes;
  if (inFile > 0 && !file_->Write(stored, inFile)) {
    LOG(MSG_ERROR) << "Unable to write archive " << path_;
    failed_ = true;
    return false;
  }
  position_ += inFile;
  byHash_.emplace(hash, records_.size());
  records_.push_back(std::move(record));
  return true;
}

bool ArchiveWriter::Finish() {
  if (!file_) return false;
  bool ok = !failed_;
  const uint64_t rawSize = static_cast<uint64_t>(records_.size()) * kArchiveRecordSize;
  std::vector<uint8_t> index(rawSize, 0);
  for (size_t i = 0; i < records_.size(); ++i) {
    uint8_t* r = index.data() + i * kArchiveRecordSize;
    const ArchiveRecord& rec = records_[i];
    std::memcpy(r, rec.name.data(), rec.name.size());
    PutU32(r + 256, rec.offset);
    PutU32(r + 260, rec.storedSize);
    PutU32(r + 264, 0);
    PutU32(r + 268, rec.size);
    PutU32(r + 272, rec.flags);
  }
  std::vector<uint8_t> packed;
  if (ok && rawSize > 0xFFFFFFFFull) ok = false;
  if (ok && !Deflate(index.data(), static_cast<uint32_t>(rawSize), packed)) ok = false;
  if (ok && position_ + packed.size() > 0xFFFFFFFFull) ok = false;
  if (ok) {
    uint8_t header[kArchiveHeaderSize] = {};
    PutU32(header, kArchiveMagic);
    PutU32(header + 4, kArchiveVersion);
    PutU32(header + 8, static_cast<uint32_t>(records_.size()));
    PutU32(header + 12, static_cast<uint32_t>(position_));
    PutU32(header + 16, static_cast<uint32_t>(packed.size()));
    PutU32(header + 20, static_cast<uint32_t>(rawSize));
    ok = file_->Write(packed.data(), static_cast<uint32_t>(packed.size()));
    file_->SetPos(0);
    ok = ok && file_->Write(header, sizeof(header)) && file_->Sync();
  }
  file_->Close();
  file_.reset();
  if (!ok) LOG(MSG_ERROR) << "Unable to write archive " << path_;
  return ok;
}

}  // namespace vfs
