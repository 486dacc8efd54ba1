#pragma once
// The bytes of a clip, from a file kept open while the clip lives or from
// memory. Used only by the decoder on the thread decoding the clip.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform::video {

class DataSource {
 public:
  virtual ~DataSource() = default;
  // Bytes read, 0 at the end or on a read error.
  virtual size_t Read(void* buffer, size_t bytes) = 0;
  virtual bool Seek(uint64_t offset) = 0;
  virtual uint64_t Size() const = 0;

  // Null when the file cannot be opened; the reason in error.
  static std::unique_ptr<DataSource> OpenFile(const std::string& path, std::string* error);
  static std::unique_ptr<DataSource> FromMemory(std::vector<uint8_t> bytes);
};

}  // namespace platform::video
