/*
 * Gives one file interface two forms, a disk file over C stdio and a growing block of memory, and
 * adds helpers to test, create and copy on disk. A memory file can take in the whole of another
 * file through LoadFrom, or pack its contents with zlib and hash the result. Its methods keep
 * position_ and size_ within capacity_, and Write enlarges the block when needed. Failures come
 * back as false or 0, some with a log line.
 */
#include "base/file_io.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/hash.h"
#include "base/log.h"

namespace util {

bool AbstractFile::Open(const std::string& path, uint32_t flags) {
  path_ = path;
  flags_ = flags;
  return true;
}

bool AbstractFile::WriteCString(const char* text) { return WriteString(text ? text : ""); }

// ---------------------------------------------------------------- FileIO

FileIO::~FileIO() {
  if (stream_) Close();
}

bool FileIO::Open(const std::string& path, uint32_t flags) {
  if (stream_) Close();
  AbstractFile::Open(path, flags);
  // Append wins over write, and with neither flag the file is opened for reading. Mode "w" empties
  // an existing file.
  std::string mode = (flags & kAppend) ? "a" : (flags & kWrite) ? "w" : "r";
  if (flags & kBinary) mode += 'b';
  stream_ = std::fopen(path.c_str(), mode.c_str());
  open_ = stream_ != nullptr;
  return open_;
}

void FileIO::Close() {
  if (stream_ && std::fclose(stream_) != 0) {
    LOG(MSG_ERROR) << "Failed to close stream: " << path_;
  }
  // fclose ends the stream even when it reports an error, so the pointer is dropped in both cases.
  stream_ = nullptr;
  open_ = false;
}

// Measures by seeking to the end, then returns to the old position so that reads and writes carry
// on where they were.
uint32_t FileIO::GetSize() {
  if (!stream_) return 0;
  const long here = std::ftell(stream_);
  std::fseek(stream_, 0, SEEK_END);
  const long end = std::ftell(stream_);
  std::fseek(stream_, here, SEEK_SET);
  return end < 0 ? 0 : static_cast<uint32_t>(end);
}

uint32_t FileIO::GetPos() {
  if (!stream_) return 0;
  const long pos = std::ftell(stream_);
  return pos < 0 ? 0 : static_cast<uint32_t>(pos);
}

bool FileIO::Write(const void* bytes, uint32_t count) {
  if (!stream_) return false;
  if (count == 0) return true;
  return std::fwrite(bytes, 1, count, stream_) == count;
}

// Text files get the characters alone, other files a closing zero byte as well: "abc" takes 3
// bytes or 4.
bool FileIO::WriteString(const std::string& text) {
  if (!stream_) return false;
  if (flags_ & kText) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), stream_) == text.size();
  }
  return std::fwrite(text.c_str(), 1, text.size() + 1, stream_) == text.size() + 1;
}

bool FileIO::WriteCString(const char* text) { return WriteString(text ? text : ""); }

// A count of 0 is a failure here, unlike in MemoryFile::Read. A short read also gives false,
// though the position has moved by then.
bool FileIO::Read(void* destination, uint32_t count) {
  if (!stream_ || count == 0) return false;
  return std::fread(destination, 1, count, stream_) == count;
}

void FileIO::SetPos(uint32_t position) {
  if (!stream_) return;
  if (std::fseek(stream_, static_cast<long>(position), SEEK_SET) != 0) {
    LOG(MSG_ERROR) << "FileIO::SetPos failed for the file: " << path_ << " pos: " << position;
  }
}

bool FileIO::Flush() { return stream_ && std::fflush(stream_) == 0; }

bool FileIO::Sync() {
  if (!stream_) return false;
  // fdatasync sees only what has reached the system, so the stdio buffer must be flushed first.
  if (std::fflush(stream_) != 0) return false;
  // The data and what reading it back needs (its size, its blocks): the
  // file's times are not worth a second wait for the disk.
  return fdatasync(fileno(stream_)) == 0;
}

// ------------------------------------------------------------ MemoryFile

MemoryFile::~MemoryFile() { std::free(buffer_); }

// The path and flags passed in are ignored.
bool MemoryFile::Open(const std::string&, uint32_t) {
  AbstractFile::Open("memory", kMemory);
  if (!Reserve(kInitialCapacity)) return false;
  open_ = true;
  return true;
}

void MemoryFile::Close() {
  std::free(buffer_);
  buffer_ = nullptr;
  position_ = size_ = capacity_ = 0;
  open_ = false;
}

// Moves the contents to a block of n bytes, larger or smaller. If the allocation fails, the old
// block and its contents stay as they were. When shrinking, size_ is cut to n and position_ to n -
// 1.
bool MemoryFile::Reserve(uint32_t n) {
  if (n == 0) return false;
  uint8_t* fresh = static_cast<uint8_t*>(std::malloc(n));
  if (!fresh) return false;
  if (buffer_) {
    std::memset(fresh, 0, n);
    std::memcpy(fresh, buffer_, n < capacity_ ? n : capacity_);
    std::free(buffer_);
  }
  buffer_ = fresh;
  capacity_ = n;
  if (position_ >= n) position_ = n - 1;
  if (position_ > size_) size_ = position_;
  if (size_ > n) size_ = n;
  return true;
}

bool MemoryFile::Write(const void* bytes, uint32_t count) {
  if (!open_ || !buffer_) return false;
  // The sum is taken in 64 bits so that it cannot wrap. An exact fit also grows the block, which
  // leaves position_ below capacity_ after the write: capacity 100, position 90 and 10 more bytes
  // give floor(110 * 1.5) = 165.
  if (static_cast<uint64_t>(position_) + count >= capacity_) {
    const double grown = std::floor((static_cast<double>(capacity_) + count) * 1.5);
    if (grown >= 4294967295.0 || !Reserve(static_cast<uint32_t>(grown))) return false;
  }
  if (count) std::memcpy(buffer_ + position_, bytes, count);
  position_ += count;
  if (position_ > size_) size_ = position_;
  if (size_ > capacity_) size_ = capacity_;
  return true;
}

bool MemoryFile::WriteString(const std::string& text) {
  return Write(text.data(), static_cast<uint32_t>(text.size()));
}

// Null writes nothing and succeeds. Neither string method here adds a closing zero, unlike FileIO
// outside text mode.
bool MemoryFile::WriteCString(const char* text) {
  if (!text) return true;
  return Write(text, static_cast<uint32_t>(std::strlen(text)));
}

// Writes in blocks of up to 4096 bytes, so 10000 go out as 4096, 4096 and 1808. After a failure
// the earlier blocks remain written.
bool MemoryFile::WriteZeros(uint32_t count) {
  static const uint8_t kZeros[4096] = {};
  while (count > 0) {
    const uint32_t n = count < sizeof(kZeros) ? count : static_cast<uint32_t>(sizeof(kZeros));
    if (!Write(kZeros, n)) return false;
    count -= n;
  }
  return true;
}

bool MemoryFile::Read(void* destination, uint32_t count) {
  // All or nothing: a request past size_ copies no byte and leaves the position alone.
  if (!buffer_ || static_cast<uint64_t>(position_) + count > size_) return false;
  if (count) std::memcpy(destination, buffer_ + position_, count);
  position_ += count;
  return true;
}

// Moving past the end extends the file. With capacity 100 and size 10, position 40 makes the size
// 40, while 500 is cut to 99.
void MemoryFile::SetPos(uint32_t position) {
  if (capacity_ == 0) return;
  position_ = position >= capacity_ ? capacity_ - 1 : position;
  if (position_ > size_) size_ = position_;
  if (size_ > capacity_) size_ = capacity_;
}

// The source must stand at its start, because its full size is read from wherever it is. The old
// contents are freed first and are lost even if loading fails.
bool MemoryFile::LoadFrom(AbstractFile& other) {
  const uint32_t n = other.GetSize();
  std::free(buffer_);
  // An empty source still gets one byte, so that a null buffer_ means only a failed allocation.
  // Read is skipped for it, since FileIO refuses a count of 0.
  buffer_ = static_cast<uint8_t*>(std::malloc(n ? n : 1));
  size_ = capacity_ = n;
  position_ = 0;
  if (buffer_ && (n == 0 || other.Read(buffer_, n))) {
    // A memory file filled this way can be read at once.
    open_ = true;
    flags_ = kMemory;
    path_ = "memory";
    return true;
  }
  LOG(MSG_ERROR) << "Unable to cache data!";
  std::free(buffer_);
  buffer_ = nullptr;
  size_ = capacity_ = position_ = 0;
  return false;
}

bool MemoryFile::Compress(std::vector<uint8_t>& out, uint32_t& outHash) const {
  // Room for data that does not shrink: 1000 bytes get 1022. compress2 takes this as the limit and
  // puts the real length in its place, to which out is then cut.
  uLongf length = static_cast<uLongf>(std::floor(size_ * 1.01 + 12));
  out.assign(length, 0);
  static const Bytef kEmpty = 0;
  const int rc = compress2(out.data(), &length, buffer_ ? buffer_ : &kEmpty, size_, Z_DEFAULT_COMPRESSION);
  if (rc != Z_OK) {
    LOG(MSG_ERROR) << "Memory file compression failed (zlib error " << rc << ")";
    out.clear();
    outHash = HashBytes(nullptr, 0);
    return false;
  }
  out.resize(length);
  // The hash covers the compressed bytes, not the original ones.
  outHash = HashBytes(out.data(), static_cast<uint32_t>(out.size()));
  return true;
}

// ---------------------------------------------------------- disk helpers

bool FileExists(const std::string& path) {
  FileIO f;
  if (!f.Open(path, AbstractFile::kRead | AbstractFile::kBinary)) return false;
  // The C library here opens a folder for reading too; no byte of it can be read.
  struct stat info {};
  const bool folder = stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  f.Close();
  return !folder;
}

bool CreateFolder(const std::string& path) {
  if (path.empty()) return false;
  if (mkdir(path.c_str(), 0755) == 0) return true;
  struct stat st {};
  // A folder that already exists counts as success, a plain file of that name does not. Only the
  // last part of the path is created, so its parent must exist.
  return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CopyFile(const std::string& existing, const std::string& newName) {
  struct stat st {};
  // An existing target is never overwritten.
  if (stat(newName.c_str(), &st) == 0) return false;
  std::FILE* in = std::fopen(existing.c_str(), "rb");
  if (!in) return false;
  std::FILE* out = std::fopen(newName.c_str(), "wb");
  if (!out) {
    std::fclose(in);
    return false;
  }
  char block[65536];
  bool ok = true;
  size_t n;
  while ((n = std::fread(block, 1, sizeof(block), in)) > 0) {
    if (std::fwrite(block, 1, n, out) != n) {
      ok = false;
      break;
    }
  }
  if (std::ferror(in)) ok = false;
  std::fclose(in);
  // Buffered bytes may reach the disk only at the close, so a full disk can show up here. A failed
  // copy is removed rather than left incomplete.
  if (std::fclose(out) != 0) ok = false;
  if (!ok) std::remove(newName.c_str());
  return ok;
}

}  // namespace util
