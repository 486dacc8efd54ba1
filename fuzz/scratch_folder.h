// A private folder for the fuzzers that load saves from disk. A damaged save
// is set aside as a numbered copy rather than overwritten, so without a sweep
// every run would leave one more copy behind: a few minutes of fuzzing would
// fill gigabytes. Each run empties the folder first, and the folder goes at
// exit.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz_scratch {

inline std::string& FolderPath() {
  static std::string path;
  return path;
}

inline void RemoveFolder() {
  std::error_code ignored;
  if (!FolderPath().empty()) std::filesystem::remove_all(FolderPath(), ignored);
}

// Made once per process, under the system's temporary folder; ends in '/'.
inline const std::string& Folder(const char* prefix) {
  static const std::string folder = [prefix] {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = ".";
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return std::string("./");
    FolderPath() = pattern;
    atexit(RemoveFolder);
    return pattern + "/";
  }();
  return folder;
}

// Removes every file the last run left, set-aside copies included.
inline void Empty() {
  if (FolderPath().empty()) return;
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(FolderPath(), error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    std::error_code ignored;
    std::filesystem::remove_all(it->path(), ignored);
  }
}

// Writes the fuzzer's bytes as a file of the folder, for readers that take
// their files by name.
inline bool WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  std::fclose(f);
  return ok;
}

}  // namespace fuzz_scratch
