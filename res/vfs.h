#pragma once
// The virtual file system: every data file of the program is read through it,
// first from the files read ahead (its preload cache: the background loader),
// then from the mounted archives in mount order, and finally from disk
// relative to the working directory. A load always gives the whole file in
// memory. The file system alone turns a name into an archive key.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vfs {

class Archive;

// One whole file in memory. No terminating zero is promised: readers use the
// size (the buffers this class allocates do keep one zero byte past the end).
class FileBuffer {
 public:
  FileBuffer() = default;
  ~FileBuffer();
  FileBuffer(const FileBuffer&) = delete;
  FileBuffer& operator=(const FileBuffer&) = delete;
  FileBuffer(FileBuffer&& other) noexcept;
  FileBuffer& operator=(FileBuffer&& other) noexcept;

  // Frees the bytes (when owned); the name stays.
  void Release();
  // Copies n bytes from the read position; past the end the position moves
  // to the end and nothing is copied.
  bool Read(void* destination, uint32_t n);
  void Skip(uint32_t n);

  // Reads a disk file as it is named: no case change, no check of the path.
  // This is the road for paths the program itself chose (its save folder,
  // test fixtures); names that come from data go through FileSystem::LoadFile.
  // mode only selects a binary read, as every mode does here.
  bool LoadFromDisk(const std::string& path, int mode = 0);

  // Makes the buffer hold a copy of size bytes; it owns them.
  bool AssignCopy(const void* bytes, uint32_t size);
  // Takes over an array made by AllocateBytes(size).
  void Adopt(uint8_t* data, uint32_t size);
  // Points at bytes that someone else keeps alive; they are never freed here.
  void SetBorrowed(const uint8_t* data, uint32_t size);
  // size bytes plus one zero byte past them; null when memory is short.
  static uint8_t* AllocateBytes(uint32_t size);
  static void FreeBytes(uint8_t* data);

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  uint32_t GetSize() const { return size_; }
  const uint8_t* GetData() const { return data_; }
  uint8_t* GetData() { return data_; }
  std::string_view View() const {
    return data_ ? std::string_view(reinterpret_cast<const char*>(data_), size_) : std::string_view();
  }
  uint32_t GetPosition() const { return position_; }
  void SetPosition(uint32_t position) { position_ = position < size_ ? position : size_; }
  bool Owns() const { return owns_; }

 private:
  std::string name_;
  uint32_t size_ = 0;
  uint8_t* data_ = nullptr;
  uint32_t position_ = 0;
  bool owns_ = true;
};

// Files read ahead of the loading thread, which the file system asks first.
// The file system owns the interface and the reader of files ahead plugs in
// (FileSystem::SetPreloadCache); without one nothing is read ahead. Names are
// as LoadFile takes them (lower case, not reduced to archive keys).
class PreloadCache {
 public:
  virtual ~PreloadCache() = default;
  // A file read ahead: its bytes go into out's own storage (out's name
  // stays) and the file stays held for later loads. False when none of that
  // name is held.
  virtual bool TakeFile(const std::string& /*name*/, FileBuffer& /*out*/) { return false; }
  // The file system read the file itself: what is held or queued of it goes.
  virtual void DropFile(const std::string& /*name*/) {}
  // Brackets the file system's own reads, so the reader yields the disk.
  virtual void SetMainThreadReading(bool /*on*/) {}
};

// Where a data file lies, as LoadFile would find it.
struct FileLocation {
  enum class Kind { kNone, kArchive, kDisk, kRefused };
  Kind kind = Kind::kNone;
  // The archive's path, or the path on disk.
  std::string path;
  // The archive entry: where its bytes start, their stored (compressed)
  // size, 0 when stored raw, and the file's size.
  uint32_t offset = 0;
  uint32_t storedSize = 0;
  uint32_t size = 0;
  // The archive keeps the entry in memory already.
  bool cached = false;
};

// The one file system. It holds no lock: one thread at a time uses it (the
// main thread, or a loading step's thread while the main thread only draws).
class FileSystem {
 public:
  static FileSystem& Instance();

  FileSystem(const FileSystem&) = delete;
  FileSystem& operator=(const FileSystem&) = delete;

  // Opens an archive and puts it at the front or the end of the search order;
  // null when it cannot be opened (the archive logs why).
  Archive* MountArchive(const std::string& path, bool atFront = false);
  // Mounts title + extension for every "localization/*.bin" on disk.
  int MountLanguageArchives(const std::string& extension);
  // Closes every archive; the list is empty afterwards.
  void UnmountAll();
  size_t GetArchiveCount() const { return archives_.size(); }
  Archive* GetArchive(size_t index) const;

  bool LoadFile(const std::string& name, FileBuffer& out);
  // Where LoadFile would read the file from: the first mounted archive that
  // holds its archive key, else the disk; kRefused for a name that may not
  // reach the disk, kNone when it is nowhere.
  FileLocation Locate(const std::string& name) const;
  bool Exists(const std::string& name);
  int FindFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension);
  int FindFilesContaining(std::vector<std::string>& out, const std::string& text, const std::string& extensions);
  void GetCacheTotals(uint32_t& bytes, uint32_t& entries) const;

  // The archive key of a path: its last folder and file name ("a/b/c/x.png"
  // gives "c/x.png"), the file name alone under a folder named "data".
  static std::string NormaliseName(std::string_view name);

  // Names that come from data or saves may only reach files below the working
  // directory: no absolute name, no drive letter, no ".." component.
  static bool IsSafeDataPath(std::string_view name);
  // A folder outside the working directory whose files may be read as well
  // (the editors' snapshots in the save folder); absolute, without "..".
  static void AllowReadsUnder(const std::string& folder);
  // Safe, or an absolute name below an allowed folder with no ".." in it.
  static bool IsReadablePath(std::string_view name);

  // The reader of files ahead; null goes back to none. The installer keeps
  // it alive while it is installed.
  void SetPreloadCache(PreloadCache* cache) { preload_ = cache ? cache : &noPreload_; }
  PreloadCache& GetPreloadCache() const { return *preload_; }

 private:
  FileSystem() = default;
  ~FileSystem();

  std::vector<std::unique_ptr<Archive>> archives_;
  PreloadCache noPreload_;
  PreloadCache* preload_ = &noPreload_;
};

}  // namespace vfs
