/*
 * Answers the core's loads, existence checks and searches from the FileSystem singleton, through
 * one shared adapter that is registered and withdrawn by pointer.
 */
#include "res/data_files_vfs.h"

#include "core/data_files.h"
#include "res/vfs.h"

namespace vfs {

namespace {

class FileSystemDataFiles : public util::DataFiles {
 public:
  bool LoadFile(const std::string& name, util::DataFile& out) override {
    FileBuffer buffer;
    if (!FileSystem::Instance().LoadFile(name, buffer)) return false;
    // The buffer's own name wins; the requested one fills in when it is empty.
    out.name = buffer.GetName().empty() ? name : buffer.GetName();
    out.bytes.assign(buffer.View());
    return true;
  }
  bool Exists(const std::string& name) override { return FileSystem::Instance().Exists(name); }
  int FindFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension) override {
    return FileSystem::Instance().FindFiles(out, folder, extension);
  }
};

// A function-local static outlives the call, so the registered pointer stays valid between install
// and uninstall.
FileSystemDataFiles& Road() {
  static FileSystemDataFiles road;
  return road;
}

}  // namespace

void InstallDataFiles() { util::SetDataFiles(&Road()); }

void UninstallDataFiles() { util::SetDataFiles(nullptr); }

}  // namespace vfs
