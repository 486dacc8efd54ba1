#pragma once
// Lists the entries of a disk folder that match a wildcard pattern, with each
// entry's path, size, last write time, a short date text and attribute bits.
// Archives are not searched: this is the loose files on disk only.

#include <cstdint>
#include <string>
#include <vector>

namespace util {

class FileList {
 public:
  // Attribute bits of an entry.
  static constexpr uint8_t kFolder = 0x01;
  static constexpr uint8_t kHidden = 0x02;    // the name starts with "."
  static constexpr uint8_t kSystem = 0x04;    // never set here
  static constexpr uint8_t kReadOnly = 0x08;  // the owner may not write it
  static constexpr uint8_t kArchive = 0x10;   // never set here

  struct Entry {
    // The pattern's folder part followed by the found name.
    std::string path;
    // Last write day, month, year, hour and minute (UTC) as "%2i:%2i:%4i-%2i%2i".
    std::string date;
    uint64_t size = 0;
    // Last write time in 100 ns units since 1 January 1601 (UTC).
    uint64_t writeTime = 0;
    uint8_t attributes = 0;
  };

  FileList() = default;

  // Appends every entry of the folder whose name matches the pattern's last
  // part, in alphabetical order without regard to case (as Windows lists
  // them); the list is not cleared first. Wildcards are "*" and "?". Names match case-sensitively, as Linux
  // file names are, so data files must be named in lower case. As on Windows,
  // a trailing ".*" also matches names without a dot ("*.*" matches all), and
  // "." and ".." are listed when the pattern matches them. The folder part of
  // each path is the pattern up to and including its last "/" or "\", except
  // when that separator is the pattern's first character: then paths are bare
  // names (the root folder is searched).
  void Scan(const std::string& pattern);
  void Clear() { entries_.clear(); }

  int32_t GetCount() const { return static_cast<int32_t>(entries_.size()); }
  // "" out of range.
  const std::string& GetPath(int32_t i) const;
  // The file name between the last separator and the last "."; the whole name
  // when it has no ".". "" out of range.
  std::string GetTitle(int32_t i) const;
  // The text after the last "."; the whole path when the file name has no ".".
  // "" out of range.
  std::string GetExtension(int32_t i) const;
  bool IsFolder(int32_t i) const;
  uint64_t GetSize(int32_t i) const;
  // The entry, or null out of range.
  const Entry* GetEntry(int32_t i) const;

 private:
  std::vector<Entry> entries_;
};

// The file name of a path without its folder, split as the C library splits
// paths ("/", "\" and a drive's ":" end the folder; the extension starts at the
// last "." of the name), with the extension (and its ".") kept when asked.
std::string GetFileNameOfPath(const std::string& path, bool withExtension);

}  // namespace util
