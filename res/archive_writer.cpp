/*
 * Builds an archive front to back: a blank header, the entry data, the packed index, and last the
 * real header over the blank one. The order of calls is Open, any number of adds, then Finish. An
 * add passes AcceptKey and then WriteEntry, which advance position_, records_ and byHash_
 * together; Finish turns records_ into the index. A failed write sets failed_, after which adds
 * are refused and Finish returns false. AddFiles spreads reading and packing over threads, but
 * only the calling thread touches the file and these members.
 */
#include "res/archive_writer.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "base/file_io.h"
#include "base/hash.h"
#include "base/log.h"
#include "res/vfs.h"

namespace vfs {

namespace {

// Least significant byte first, the order the reader expects: 276 (0x114) is stored as 14 01 00
// 00.
void PutU32(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

// Whether an entry is stored in its zlib form: packed when asked, else when
// the packed form is smaller.
bool StoresPacked(ArchiveWriter::Storage storage, Deflater& deflater, const void* bytes, uint32_t size) {
  // Pack must run before Size is compared, and kRaw skips it altogether. When this is true the
  // deflater holds this entry's stream, to be used before the next Pack. In automatic mode equal
  // sizes stay raw, and a zlib failure falls back to raw even for kZlib.
  return storage != ArchiveWriter::Storage::kRaw && deflater.Pack(bytes, size) &&
         (storage == ArchiveWriter::Storage::kZlib || deflater.Size() < size);
}

}  // namespace

// One zlib stream for each window size, made when first needed: a small
// entry packed with the full window would spend more on the stream's
// bookkeeping than on its bytes.
struct Deflater::Stream {
  // Windows from 512 bytes to 32 KiB; slot k of the arrays belongs to a window of k + 9 bits.
  static constexpr int kMinBits = 9, kMaxBits = 15;
  z_stream z[kMaxBits - kMinBits + 1]{};
  bool made[kMaxBits - kMinBits + 1]{};
  // Remembers a refused initialisation, so it is not tried again for every entry of that size.
  bool failed[kMaxBits - kMinBits + 1]{};
  // The stream whose window just holds the input, or nullptr when zlib
  // could not make it.
  z_stream* For(uint32_t size) {
    // A size of 600 passes 512 and stops at 1024, giving 10 bits and slot 1; anything above 16384
    // gets the full 15 bits.
    int bits = kMinBits;
    while (bits < kMaxBits && (uint32_t{1} << bits) < size) ++bits;
    const int k = bits - kMinBits;
    if (!made[k] && !failed[k]) {
      // The default memory level and strategy, at zlib's default level.
      made[k] = deflateInit2(&z[k], Z_DEFAULT_COMPRESSION, Z_DEFLATED, bits, 8, Z_DEFAULT_STRATEGY) == Z_OK;
      failed[k] = !made[k];
    } else if (made[k] && deflateReset(&z[k]) != Z_OK) {
      // made stays set here, so the destructor still releases the stream.
      return nullptr;
    }
    return made[k] ? &z[k] : nullptr;
  }
};

Deflater::Deflater() : stream_(std::make_unique<Stream>()) {}

Deflater::~Deflater() {
  // Only slots that deflateInit2 accepted hold zlib state to release.
  for (int k = 0; k <= Stream::kMaxBits - Stream::kMinBits; ++k)
    if (stream_->made[k]) deflateEnd(&stream_->z[k]);
}

bool Deflater::Pack(const void* bytes, uint32_t size) {
  z_stream* zs = stream_->For(size);
  if (!zs) return false;
  z_stream& z = *zs;
  // With room for the bound, a single deflate call with Z_FINISH can complete the stream. The
  // buffer only grows here, so its length is capacity and size_ is what counts. It is checked on
  // each call because SwapOutput may have left a smaller buffer.
  const uLong bound = deflateBound(&z, size);
  if (out_.size() < bound) out_.resize(bound);
  z.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(bytes));
  z.avail_in = size;
  z.next_out = out_.data();
  z.avail_out = static_cast<uInt>(out_.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) return false;
  size_ = static_cast<uint32_t>(z.total_out);
  return true;
}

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
  // Reserves the header's 36 bytes, so the first entry starts at offset 36. A file left unfinished
  // begins with zeros and fails the reader's version check.
  if (!file_->Write(header, sizeof(header))) failed_ = true;
  position_ = kArchiveHeaderSize;
  return !failed_;
}

bool ArchiveWriter::Add(const std::string& name, const void* bytes, uint32_t size, Storage storage) {
  return AddUnderKey(FileSystem::NormaliseName(name), bytes, size, storage);
}

// False has two meanings: the writer cannot go on, or just this key is refused. AddFiles tells
// them apart by failed_.
bool ArchiveWriter::AcceptKey(const std::string& key, uint32_t hash) {
  lastCollision_.clear();
  if (!file_ || failed_) return false;
  // At most 255 bytes, so the 256-byte name field keeps a terminating zero. A zero inside the key
  // would cut the name short when it is read back.
  if (key.empty() || key.size() >= kArchiveNameSize || key.find('\0') != std::string::npos) {
    LOG(MSG_WARNING) << "Archive entry name " << key << " is empty or longer than " << (kArchiveNameSize - 1)
                     << " bytes: left out of " << path_;
    return false;
  }
  auto it = byHash_.find(hash);
  if (it != byHash_.end()) {
    lastCollision_ = records_[it->second].name;
    LOG(MSG_WARNING) << "Archive entry " << key << " has the same key as " << lastCollision_
                     << " (names are compared without case, by hash): left out of " << path_;
    return false;
  }
  return true;
}

bool ArchiveWriter::AddUnderKey(const std::string& key, const void* bytes, uint32_t size, Storage storage) {
  const uint32_t hash = util::HashNoCase(key);
  // Tested before packing, so a refused key costs no compression.
  if (!AcceptKey(key, hash)) return false;
  const bool packed = StoresPacked(storage, deflater_, bytes, size);
  return WriteEntry(key, hash, bytes, size, packed ? deflater_.Data() : nullptr, packed ? deflater_.Size() : 0);
}

bool ArchiveWriter::WriteEntry(const std::string& key, uint32_t hash, const void* bytes, uint32_t size,
                               const uint8_t* packed, uint32_t packedSize) {
  ArchiveRecord record;
  record.name = key;
  record.size = size;
  record.storedSize = packed ? packedSize : size;
  if (packed) record.flags = kArchiveFlagCompressed;
  const uint32_t inFile = record.storedSize;
  // Offsets are stored as u32, so the end of the entry has to fit: at position 0xFFFFFFF0, 15 more
  // bytes pass and 16 do not.
  if (position_ + inFile > 0xFFFFFFFFull) {
    LOG(MSG_ERROR) << "Archive " << path_ << " would pass 4 GiB at entry " << key;
    failed_ = true;
    return false;
  }
  record.offset = static_cast<uint32_t>(position_);
  const void* stored = packed ? static_cast<const void*>(packed) : bytes;
  if (inFile > 0 && !file_->Write(stored, inFile)) {
    LOG(MSG_ERROR) << "Unable to write archive " << path_;
    // Part of the bytes may have reached the file, so position_ can no longer be relied on and the
    // whole archive counts as failed.
    failed_ = true;
    return false;
  }
  position_ += inFile;
  // Must come before the push_back, while records_.size() is still the index of the new record. An
  // index also stays valid when the vector reallocates.
  byHash_.emplace(hash, records_.size());
  records_.push_back(std::move(record));
  return true;
}

// read is called from several threads at once for different indices, so it must allow that. Keys
// are checked on the calling thread in list order, so the earlier of two colliding names wins
// whichever was packed first.
bool ArchiveWriter::AddFiles(const std::vector<std::string>& names, const FileReader& read, unsigned threads,
                             int* refused) {
  if (refused) *refused = 0;
  if (!file_ || failed_) return false;
  if (threads < 1) threads = 1;
  // A ring of slots, each entry read and packed by a worker into the slot of
  // its index and written from there in order; the slots' buffers serve
  // entry after entry.
  struct Slot {
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> packedBytes;
    uint32_t packedSize = 0;
    bool packed = false;
    // Marks who owns the slot: its worker while false, the writer while true. That is why the
    // other fields are used without the lock.
    bool ready = false;
    bool readFailed = false;
  };
  // Small files pass through a slot in microseconds: a short ring would have
  // the workers and the writer wake each other for every entry.
  const size_t ringSize = std::min<size_t>(static_cast<size_t>(threads) * 16, std::max<size_t>(names.size(), 1));
  // 4 threads and 1000 names make 64 slots, 3 names make 3, and an empty list still makes one.
  std::vector<Slot> ring(ringSize);
  std::mutex mutex;
  std::condition_variable readyChanged, roomChanged;
  // Guarded by the mutex, like written and the ready flags.
  bool writerWaits = false;
  size_t written = 0;  // entries written (or left out) so far
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};

  auto work = [&]() {
    Deflater deflater;
    for (;;) {
      const size_t i = next.fetch_add(1);
      if (i >= names.size()) return;
      {
        std::unique_lock<std::mutex> lock(mutex);
        // Entry i shares its slot with entry i - ringSize and must wait until that one is written.
        // With 64 slots, entry 70 needs slot 6, free once written reaches 7.
        roomChanged.wait(lock, [&] { return stop.load() || i < written + ringSize; });
        if (stop.load()) return;
      }
      Slot& slot = ring[i % ringSize];
      // WriteEntry takes a 32-bit size, so a larger file is treated as a failed read.
      const bool ok = read(i, slot.bytes) && slot.bytes.size() <= 0xFFFFFFFFu;
      slot.readFailed = !ok;
      slot.packed = ok && StoresPacked(Storage::kAuto, deflater, slot.bytes.data(),
                                       static_cast<uint32_t>(slot.bytes.size()));
      if (slot.packed) {
        // The swapped buffer may be longer than the stream, so its length has to be kept beside
        // it. The deflater gets the slot's old buffer in return.
        slot.packedSize = deflater.Size();
        deflater.SwapOutput(slot.packedBytes);
      }
      bool wake;
      {
        std::lock_guard<std::mutex> lock(mutex);
        slot.ready = true;
        // The writer sets writerWaits and tests ready under this same lock, so either it sees the
        // slot ready or the worker sees it waiting, and no wake-up is lost.
        wake = writerWaits;
      }
      if (wake) readyChanged.notify_one();
    }
  };
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);

  bool ok = true;
  for (size_t i = 0; i < names.size() && ok; ++i) {
    Slot& slot = ring[i % ringSize];
    {
      std::unique_lock<std::mutex> lock(mutex);
      writerWaits = true;
      readyChanged.wait(lock, [&] { return slot.ready; });
      writerWaits = false;
    }
    if (slot.readFailed) {
      ok = false;
    } else {
      const std::string key = FileSystem::NormaliseName(names[i]);
      const uint32_t hash = util::HashNoCase(key);
      if (AcceptKey(key, hash)) {
        ok = WriteEntry(key, hash, slot.bytes.data(), static_cast<uint32_t>(slot.bytes.size()),
                        slot.packed ? slot.packedBytes.data() : nullptr, slot.packed ? slot.packedSize : 0);
      } else if (failed_) {
        ok = false;
      } else if (refused) {
        ++*refused;
      }
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Cleared together with the advance of written, so the writer's next turn at this slot waits
      // for new content.
      slot.ready = false;
      ++written;
      if (!ok) stop.store(true);
    }
    // Workers wait for different indices, so waking just one might pick a worker whose slot is
    // still taken.
    roomChanged.notify_all();
  }
  {
    // Taking the lock keeps the change from falling between a worker's test of stop and its sleep,
    // which would leave the join below waiting.
    std::lock_guard<std::mutex> lock(mutex);
    stop.store(true);
  }
  roomChanged.notify_all();
  // The workers use the locals of this call by reference, so they must end before it returns.
  for (std::thread& t : workers) t.join();
  return ok;
}

bool ArchiveWriter::Finish() {
  if (!file_) return false;
  bool ok = !failed_;
  const uint64_t rawSize = static_cast<uint64_t>(records_.size()) * kArchiveRecordSize;
  std::vector<uint8_t> index(rawSize, 0);
  for (size_t i = 0; i < records_.size(); ++i) {
    uint8_t* r = index.data() + i * kArchiveRecordSize;
    const ArchiveRecord& rec = records_[i];
    // No terminator is copied: the index was filled with zeros and AcceptKey keeps names under 256
    // bytes.
    std::memcpy(r, rec.name.data(), rec.name.size());
    PutU32(r + 256, rec.offset);
    PutU32(r + 260, rec.storedSize);
    PutU32(r + 264, 0);
    PutU32(r + 268, rec.size);
    PutU32(r + 272, rec.flags);
  }
  // Tested before the cast below; up to 15561475 records fit. With no records Pack still yields a
  // non-empty stream, which the reader requires.
  if (ok && rawSize > 0xFFFFFFFFull) ok = false;
  if (ok && !deflater_.Pack(index.data(), static_cast<uint32_t>(rawSize))) ok = false;
  if (ok && position_ + deflater_.Size() > 0xFFFFFFFFull) ok = false;
  if (ok) {
    uint8_t header[kArchiveHeaderSize] = {};
    PutU32(header, kArchiveMagic);
    PutU32(header + 4, kArchiveVersion);
    PutU32(header + 8, static_cast<uint32_t>(records_.size()));
    PutU32(header + 12, static_cast<uint32_t>(position_));
    PutU32(header + 16, deflater_.Size());
    PutU32(header + 20, static_cast<uint32_t>(rawSize));
    // The file position still stands behind the last entry, at position_. The header follows only
    // if this write succeeds, so a failure here leaves the blank one.
    ok = file_->Write(deflater_.Data(), deflater_.Size());
    file_->SetPos(0);
    ok = ok && file_->Write(header, sizeof(header)) && file_->Sync();
  }
  // Closed and dropped on failure too, so a second Finish or a later add returns false.
  file_->Close();
  file_.reset();
  if (!ok) LOG(MSG_ERROR) << "Unable to write archive " << path_;
  return ok;
}

}  // namespace vfs
