/*
 * Gives loaders one process-wide reader: the installed one, or else a disk reader for the working
 * directory. The disk reader turns names into paths through PathOf, for loading and existence
 * checks alike.
 */
#include "core/data_files.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace util {

namespace {

std::atomic<DataFiles*> g_installed{nullptr};

DiskDataFiles& WorkingDirectoryFiles() {
  static DiskDataFiles files;
  return files;
}

}  // namespace

std::string DiskDataFiles::PathOf(const std::string& name) const {
  // With root "data", "a.lua" becomes "data/a.lua", while "/tmp/a.lua" is left alone.
  if (root_.empty() || name.empty() || name[0] == '/') return name;
  return root_ + "/" + name;
}

bool DiskDataFiles::LoadFile(const std::string& name, DataFile& out) {
  if (name.empty()) return false;
  const std::string path = PathOf(name);
  // A folder opens as a stream on Linux; only regular files are data.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  // Filled only after the whole read succeeded, so a failed load leaves out untouched.
  out.name = name;
  out.bytes = std::move(bytes);
  return true;
}

bool DiskDataFiles::Exists(const std::string& name) {
  if (name.empty()) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(name), ec);
}

int DiskDataFiles::FindFiles(std::vector<std::string>&, const std::string&, const std::string&) { return 0; }

DataFiles& GetDataFiles() {
  // Pairs with the release store in SetDataFiles, so a thread that sees the pointer also sees the
  // object set up before it.
  DataFiles* files = g_installed.load(std::memory_order_acquire);
  return files ? *files : WorkingDirectoryFiles();
}

void SetDataFiles(DataFiles* files) { g_installed.store(files, std::memory_order_release); }

}  // namespace util
