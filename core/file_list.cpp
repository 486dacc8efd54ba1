/*
 * Collects folder entries that match a wildcard pattern and answers questions about them by index.
 * Scan splits the pattern into folder and name parts, filters what readdir returns through
 * Matches, fills an Entry from the file's status and finally sorts just the entries it added. The
 * index getters go through GetEntry, which does the range check, and cut titles and extensions out
 * of the stored path when asked. GetFileNameOfPath stands apart and works on any path string.
 */
#include "core/file_list.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>

namespace util {

namespace {

// Seconds from 1 January 1601 to 1 January 1970.
constexpr int64_t kEpochDifference = 11644473600LL;

size_t LastSeparator(const std::string& path) {
  const size_t slash = path.rfind('/');
  const size_t backslash = path.rfind('\\');
  if (slash == std::string::npos) return backslash;
  if (backslash == std::string::npos) return slash;
  return slash > backslash ? slash : backslash;
}

// The position of the file name's last ".", or npos when the file name has
// none (a "." in a folder name does not count).
size_t ExtensionDot(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t separator = LastSeparator(path);
  if (dot == std::string::npos) return dot;
  // In "a.b/c" the dot at 1 lies before the separator at 3, so the name has no extension.
  if (separator != std::string::npos && dot < separator) return std::string::npos;
  return dot;
}

bool Matches(const std::string& pattern, const char* name) {
  // FNM_NOESCAPE makes a backslash an ordinary character. Without FNM_PERIOD a "*" also matches a
  // leading dot, which is how hidden names, "." and ".." get listed.
  if (fnmatch(pattern.c_str(), name, FNM_NOESCAPE) == 0) return true;
  // The Windows rule that a trailing ".*" also takes names without a dot.
  if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0) {
    // For "save.*" the stem is "save", so a file called just "save" matches; for "*.*" the stem is
    // "*" and takes any name without a dot.
    const std::string stem = pattern.substr(0, pattern.size() - 2);
    const std::string text = name;
    if (text.find('.') == std::string::npos && fnmatch(stem.c_str(), name, FNM_NOESCAPE) == 0) {
      return true;
    }
  }
  return false;
}

// One unit is 100 ns, so a second counts 10000000 and 250 ns adds 2. The start of 1970 gives
// 116444736000000000. A time before 1601 becomes 0, since a negative count would wrap to a huge
// unsigned value.
uint64_t ToFileTime(const struct stat& info) {
  const int64_t seconds = static_cast<int64_t>(info.st_mtim.tv_sec) + kEpochDifference;
  if (seconds < 0) return 0;
  return static_cast<uint64_t>(seconds) * 10000000ULL +
         static_cast<uint64_t>(info.st_mtim.tv_nsec / 100);
}

std::string FormatDate(time_t when) {
  struct tm utc {};
  // A time whose year does not fit the tm fields yields an empty date.
  if (!gmtime_r(&when, &utc)) return std::string();
  char text[64];
  // The fields are padded with spaces, not zeros, and nothing separates hour from minute: 5 March
  // 2021, 09:07 reads " 5: 3:2021- 9 7".
  std::snprintf(text, sizeof(text), "%2i:%2i:%4i-%2i%2i", utc.tm_mday, utc.tm_mon + 1,
                utc.tm_year + 1900, utc.tm_hour, utc.tm_min);
  return text;
}

}  // namespace

void FileList::Scan(const std::string& pattern) {
  const size_t separator = LastSeparator(pattern);
  std::string folder;  // where to look
  std::string prefix;  // what the paths start with
  if (separator == std::string::npos) {
    folder = ".";
  } else if (separator == 0) {
    folder = "/";
  } else {
    prefix = pattern.substr(0, separator + 1);
    folder = pattern.substr(0, separator);
    // Linux treats a backslash as part of a name, so the folder to open needs slashes. The prefix
    // keeps the separators the caller wrote, and so do the listed paths.
    for (char& c : folder) {
      if (c == '\\') c = '/';
    }
  }
  const std::string namePattern =
      separator == std::string::npos ? pattern : pattern.substr(separator + 1);
  // An empty pattern, or one that ends in a separator, adds nothing.
  if (namePattern.empty()) return;

  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  // The folder is never empty here, so back() is valid; the root already ends in a slash and gets
  // no second one.
  const std::string folderSlash = folder.back() == '/' ? folder : folder + "/";
  // Marks where this scan's entries begin, so the sort leaves those of earlier scans in place.
  const size_t first = entries_.size();
  while (const dirent* found = readdir(dir)) {
    // This text belongs to the directory stream and may be overwritten by the next readdir, so the
    // entry stores a copy.
    const char* name = found->d_name;
    if (!Matches(namePattern, name)) continue;

    const std::string full = folderSlash + name;
    struct stat info {};
    // A link whose target is gone is still listed, with the link's own data.
    if (stat(full.c_str(), &info) != 0 && lstat(full.c_str(), &info) != 0) continue;

    Entry entry;
    entry.path = prefix + name;
    entry.date = FormatDate(info.st_mtim.tv_sec);
    entry.writeTime = ToFileTime(info);
    // stat follows links, so a link to a folder is marked as a folder. Folders keep size 0.
    if (S_ISDIR(info.st_mode)) {
      entry.attributes |= kFolder;
    } else {
      entry.size = static_cast<uint64_t>(info.st_size);
    }
    const std::string text = name;
    if (text[0] == '.' && text != "." && text != "..") entry.attributes |= kHidden;
    // Looks at the owner's write bit alone, not at whether this process could write the file.
    if ((info.st_mode & S_IWUSR) == 0) entry.attributes |= kReadOnly;
    entries_.push_back(std::move(entry));
  }
  closedir(dir);
  // Windows lists a folder alphabetically without regard to case, and callers
  // take "the first file found" as a default; Linux gives no order at all.
  std::stable_sort(entries_.begin() + static_cast<std::ptrdiff_t>(first), entries_.end(),
                   [](const Entry& a, const Entry& b) {
                     // Paths from one scan share their prefix, so in effect the names are
                     // compared. The casts matter because tolower is undefined for negative char
                     // values. Names that differ only in case keep the order readdir gave them.
                     return std::lexicographical_compare(a.path.begin(), a.path.end(), b.path.begin(), b.path.end(),
                                                         [](char x, char y) {
                                                           return std::tolower(static_cast<unsigned char>(x)) <
                                                                  std::tolower(static_cast<unsigned char>(y));
                                                         });
                   });
}

const std::string& FileList::GetPath(int32_t i) const {
  // Static, so that the reference returned for a bad index outlives the call. A reference to a
  // real path lasts only until the list changes.
  static const std::string kEmpty;
  const Entry* entry = GetEntry(i);
  return entry ? entry->path : kEmpty;
}

std::string FileList::GetTitle(int32_t i) const {
  const Entry* entry = GetEntry(i);
  if (!entry) return std::string();
  const std::string& path = entry->path;
  const size_t separator = LastSeparator(path);
  const size_t start = separator == std::string::npos ? 0 : separator + 1;
  const size_t dot = ExtensionDot(path);
  const size_t end = dot == std::string::npos ? path.size() : dot;
  // "data/ui/menu.bar.png" gives "menu.bar". The dot found is always after the separator, so the
  // length cannot go negative.
  return path.substr(start, end - start);
}

std::string FileList::GetExtension(int32_t i) const {
  const Entry* entry = GetEntry(i);
  if (!entry) return std::string();
  const size_t dot = ExtensionDot(entry->path);
  return dot == std::string::npos ? entry->path : entry->path.substr(dot + 1);
}

bool FileList::IsFolder(int32_t i) const {
  const Entry* entry = GetEntry(i);
  return entry && (entry->attributes & kFolder) != 0;
}

uint64_t FileList::GetSize(int32_t i) const {
  const Entry* entry = GetEntry(i);
  return entry ? entry->size : 0;
}

// The pointer leads into the vector, so a later Scan or Clear may invalidate it.
const FileList::Entry* FileList::GetEntry(int32_t i) const {
  if (i < 0 || i >= GetCount()) return nullptr;
  return &entries_[static_cast<size_t>(i)];
}

std::string GetFileNameOfPath(const std::string& path, bool withExtension) {
  // Unlike LastSeparator this also stops at a colon: "c:menu.png" gives "menu.png", or "menu"
  // without the extension.
  const size_t end = path.find_last_of("/\\:");
  const std::string name = end == std::string::npos ? path : path.substr(end + 1);
  const size_t dot = name.rfind('.');
  if (withExtension || dot == std::string::npos) return name;
  return name.substr(0, dot);
}

}  // namespace util
