#pragma once
// The road by which the core's loaders (Lua scripts, localised text tables,
// the constants and name-filter files) read data. The virtual file system
// lives in a library above the core, so it plugs itself in here at start-up;
// until something is installed, files are read from disk relative to the
// working directory.

#include <string>
#include <vector>

namespace util {

// One whole data file in memory.
struct DataFile {
  // The name messages show: the archive key or the disk path it came from.
  std::string name;
  std::string bytes;
};

class DataFiles {
 public:
  virtual ~DataFiles() = default;
  // The whole file into out; false when it is neither in an archive nor on disk.
  virtual bool LoadFile(const std::string& name, DataFile& out) = 0;
  virtual bool Exists(const std::string& name) = 0;
  // Appends the archive entries of a folder with an extension; the count
  // found. A reader without archives finds none.
  virtual int FindFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension) = 0;
};

// Loose files on disk. A relative name is read below the root folder (the
// working directory when the root is empty); an absolute one as it stands.
class DiskDataFiles : public DataFiles {
 public:
  explicit DiskDataFiles(std::string root = {}) : root_(std::move(root)) {}
  bool LoadFile(const std::string& name, DataFile& out) override;
  bool Exists(const std::string& name) override;
  int FindFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension) override;

 private:
  std::string PathOf(const std::string& name) const;
  std::string root_;
};

// The reader in use. Set once at start-up (and by tests); the installer
// keeps the object alive while it is installed. Null restores the disk
// reader of the working directory.
DataFiles& GetDataFiles();
void SetDataFiles(DataFiles* files);

}  // namespace util
