#pragma once
// Little-endian reads and writes of the animation files' fixed layouts. A
// read past the end of the bytes gives zeros and leaves the position at the
// end, so a header cut short reads as zeros.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/file_io.h"

namespace bones::detail {

class ByteReader {
 public:
  ByteReader(const uint8_t* data, uint32_t size) : data_(data), size_(size) {}

  // False (zeros copied) when fewer than n bytes remain.
  bool Read(void* out, uint32_t n) {
    if (n > size_ - pos_) {
      std::memset(out, 0, n);
      pos_ = size_;
      return false;
    }
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  int32_t I32() {
    uint8_t b[4];
    Read(b, 4);
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
  uint32_t U32() { return static_cast<uint32_t>(I32()); }
  int16_t I16() {
    uint8_t b[2];
    Read(b, 2);
    return static_cast<int16_t>(static_cast<uint16_t>(b[0] | b[1] << 8));
  }
  float F32() {
    const uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  uint8_t U8() {
    uint8_t b = 0;
    Read(&b, 1);
    return b;
  }
  // A zero-terminated text in a field of n bytes (at most n - 1 characters).
  std::string Text(uint32_t n) {
    std::string field(n, '\0');
    Read(field.data(), n);
    field.resize(std::strlen(field.c_str()));
    return field;
  }
  void Skip(uint32_t n) { pos_ = n > size_ - pos_ ? size_ : pos_ + n; }
  uint32_t Remaining() const { return size_ - pos_; }
  uint32_t Position() const { return pos_; }
  void SetPosition(uint32_t p) { pos_ = p > size_ ? size_ : p; }
  const uint8_t* Data() const { return data_; }

 private:
  const uint8_t* data_;
  uint32_t size_;
  uint32_t pos_ = 0;
};

class ByteWriter {
 public:
  explicit ByteWriter(util::AbstractFile& file) : file_(file) {}
  void Bytes(const void* data, uint32_t n) {
    if (!file_.Write(data, n)) ok_ = false;
  }
  void I32(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                          static_cast<uint8_t>(u >> 24)};
    Bytes(b, 4);
  }
  void U32(uint32_t v) { I32(static_cast<int32_t>(v)); }
  void I16(int16_t v) {
    const uint16_t u = static_cast<uint16_t>(v);
    const uint8_t b[2] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8)};
    Bytes(b, 2);
  }
  void F32(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    U32(bits);
  }
  void U8(uint8_t v) { Bytes(&v, 1); }
  // The text cut to n - 1 bytes, then zeros to fill the field.
  void Text(const std::string& text, uint32_t n) {
    std::string field(n, '\0');
    std::memcpy(field.data(), text.data(), text.size() < n ? text.size() : n - 1);
    Bytes(field.data(), n);
  }
  bool Ok() const { return ok_; }

 private:
  util::AbstractFile& file_;
  bool ok_ = true;
};

// Creates the folder of a path about to be written, when it has one.
inline void MakeParentFolder(const std::string& path) {
  const size_t sep = path.find_last_of("/\\");
  std::error_code ec;
  // Every missing folder on the way: a pack may go to a cache folder that
  // does not exist yet.
  if (sep != std::string::npos && sep > 0) std::filesystem::create_directories(path.substr(0, sep), ec);
}

// Writes a whole file so that a reader (another copy of the game starting
// beside this one) sees either the old file or the complete new one, never
// a part: the bytes go to a file of a name of their own beside the target,
// which then replaces it. False, with nothing left behind, on a failure.
bool WriteWholeFile(const std::string& path, const uint8_t* bytes, uint32_t size);

// A float times 1000 truncated toward zero, held inside the 32-bit range.
// The product is kept in double: 0.7 gives 699, as the stored files have it.
inline int32_t Thousandths(float value) {
  const double v = static_cast<double>(value) * 1000.0;
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace bones::detail
