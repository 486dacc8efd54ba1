/*
 * Gives the decoder one way to read, reposition and measure a clip, whether its bytes sit in an
 * open file or in a vector. Both kinds accept a seek up to and including the end, where the next
 * read gives 0, and refuse one beyond it.
 */
#include "platform/video/data_source.h"

#include <cerrno>
#include <cstring>

namespace platform::video {

namespace {

class FileSource : public DataSource {
 public:
  FileSource(FILE* file, uint64_t size) : file_(file), size_(size) {}
  ~FileSource() override { std::fclose(file_); }
  size_t Read(void* buffer, size_t bytes) override { return std::fread(buffer, 1, bytes, file_); }
  bool Seek(uint64_t offset) override {
    // fseeko itself accepts positions past the end, so the bound is checked first.
    return offset <= size_ && fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0;
  }
  uint64_t Size() const override { return size_; }

 private:
  FILE* file_;
  uint64_t size_;
};

class MemorySource : public DataSource {
 public:
  explicit MemorySource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  size_t Read(void* buffer, size_t bytes) override {
    // pos_ never exceeds the size, so the difference cannot wrap; at the end it is 0 and nothing
    // is copied.
    const size_t n = std::min(bytes, bytes_.size() - pos_);
    if (n) std::memcpy(buffer, bytes_.data() + pos_, n);
    pos_ += n;
    return n;
  }
  bool Seek(uint64_t offset) override {
    if (offset > bytes_.size()) return false;
    pos_ = static_cast<size_t>(offset);
    return true;
  }
  uint64_t Size() const override { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace

std::unique_ptr<DataSource> DataSource::OpenFile(const std::string& path, std::string* error) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    if (error) *error = "cannot open file: " + std::string(std::strerror(errno));
    return nullptr;
  }
  // Stays -1 when the seek to the end fails, so one test covers both failures.
  off_t size = -1;
  if (fseeko(file, 0, SEEK_END) == 0) size = ftello(file);
  if (size < 0 || fseeko(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    if (error) *error = "cannot read file";
    return nullptr;
  }
  return std::make_unique<FileSource>(file, static_cast<uint64_t>(size));
}

std::unique_ptr<DataSource> DataSource::FromMemory(std::vector<uint8_t> bytes) {
  return std::make_unique<MemorySource>(std::move(bytes));
}

}  // namespace platform::video
