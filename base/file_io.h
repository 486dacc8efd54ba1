#pragma once
// The one file interface of the engine: the same writer can produce a disk
// file or a block of bytes in memory.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace util {

class AbstractFile {
 public:
  static constexpr uint32_t kRead = 0x01;
  static constexpr uint32_t kWrite = 0x02;
  static constexpr uint32_t kBinary = 0x04;
  static constexpr uint32_t kText = 0x08;
  static constexpr uint32_t kMemory = 0x10;
  static constexpr uint32_t kAppend = 0x100;

  virtual ~AbstractFile() = default;
  virtual bool Open(const std::string& path, uint32_t flags);
  virtual void Close() = 0;
  virtual uint32_t GetSize() = 0;
  virtual uint32_t GetPos() = 0;
  virtual bool Write(const void* bytes, uint32_t count) = 0;
  virtual bool WriteString(const std::string& text) = 0;
  virtual bool WriteCString(const char* text);
  virtual bool Read(void* destination, uint32_t count) = 0;
  virtual void SetPos(uint32_t position) = 0;

  const std::string& GetPath() const { return path_; }
  uint32_t GetFlags() const { return flags_; }
  bool IsOpen() const { return open_; }

 protected:
  std::string path_;
  uint32_t flags_ = 0;
  bool open_ = false;
};

class FileIO : public AbstractFile {
 public:
  FileIO() = default;
  ~FileIO() override;
  FileIO(const FileIO&) = delete;
  FileIO& operator=(const FileIO&) = delete;

  bool Open(const std::string& path, uint32_t flags) override;
  void Close() override;
  uint32_t GetSize() override;
  uint32_t GetPos() override;
  // Reports false when the stream takes fewer bytes than given, so a full
  // disk cannot pass for a written save.
  bool Write(const void* bytes, uint32_t count) override;
  bool WriteString(const std::string& text) override;
  bool WriteCString(const char* text) override;
  bool Read(void* destination, uint32_t count) override;
  void SetPos(uint32_t position) override;
  // Pushes buffered bytes to the operating system (they survive the
  // process, not a crash of the system); false when that fails.
  bool Flush();
  // Pushes buffered bytes to the operating system and asks it to put them on
  // disk; false when either fails.
  bool Sync();

 private:
  std::FILE* stream_ = nullptr;
};

class MemoryFile : public AbstractFile {
 public:
  static constexpr uint32_t kInitialCapacity = 65536;

  MemoryFile() = default;
  ~MemoryFile() override;
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  bool Open(const std::string& path = "memory", uint32_t flags = 0) override;
  void Close() override;
  uint32_t GetSize() override { return size_; }
  uint32_t GetPos() override { return position_; }
  bool Write(const void* bytes, uint32_t count) override;
  bool WriteString(const std::string& text) override;
  bool WriteCString(const char* text) override;
  bool Read(void* destination, uint32_t count) override;
  void SetPos(uint32_t position) override;
  bool WriteZeros(uint32_t count);
  bool Reserve(uint32_t n);
  bool LoadFrom(AbstractFile& other);
  // Compresses the content with zlib; the hash is util::HashBytes of the
  // compressed bytes. False when zlib fails.
  bool Compress(std::vector<uint8_t>& out, uint32_t& outHash) const;

  uint32_t GetCapacity() const { return capacity_; }
  const uint8_t* GetBuffer() const { return buffer_; }
  uint8_t* GetBuffer() { return buffer_; }

 private:
  uint32_t position_ = 0;
  uint32_t size_ = 0;
  uint32_t capacity_ = 0;
  uint8_t* buffer_ = nullptr;
};

bool FileExists(const std::string& path);
bool CreateFolder(const std::string& path);
bool CopyFile(const std::string& existing, const std::string& newName);

}  // namespace util
