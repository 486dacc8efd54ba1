#include "res/vfs.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/file_io.h"
#include "base/hash.h"
#include "base/log.h"
#include "core/file_list.h"
#include "core/path_util.h"
#include "core/string_util.h"
#include "res/archive.h"

namespace vfs {

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// The names in folders, as read last time, while a folder stays as it was:
// every picture asks for a compressed sibling that is seldom there, and
// each miss would otherwise read the folders of its path again. A folder is
// known by its device and inode and trusted while its change time is what
// it was; one changed within the last seconds is read every time, because
// the change time ticks coarsely and a change in the same tick would not
// show.
class NoCaseFolderListings {
 public:
  std::vector<std::string> Entries(const std::string& folder) {
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    const Key key{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
    const Stamp stamp{static_cast<int64_t>(info.st_mtim.tv_sec), static_cast<int64_t>(info.st_mtim.tv_nsec)};
    {
      std::lock_guard<std::mutex> lock(mutex_);
      const auto it = listings_.find(key);
      if (it != listings_.end() && it->second.stamp == stamp) return it->second.names;
    }
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec))
      names.push_back(it->path().filename().string());
    if (ec || static_cast<int64_t>(std::time(nullptr)) - stamp.seconds < kSettledSeconds) return names;
    std::lock_guard<std::mutex> lock(mutex_);
    if (listings_.size() >= kMaxFolders) listings_.clear();
    listings_[key] = Listing{stamp, names};
    return names;
  }

 private:
  static constexpr int64_t kSettledSeconds = 2;
  static constexpr size_t kMaxFolders = 4096;
  struct Key {
    uint64_t device, inode;
    bool operator==(const Key& o) const { return device == o.device && inode == o.inode; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.inode * 31u + k.device); }
  };
  struct Stamp {
    int64_t seconds, nanoseconds;
    bool operator==(const Stamp& o) const { return seconds == o.seconds && nanoseconds == o.nanoseconds; }
  };
  struct Listing {
    Stamp stamp;
    std::vector<std::string> names;
  };
  std::mutex mutex_;
  std::unordered_map<Key, Listing, KeyHash> listings_;
};

NoCaseFolderListings& NoCaseListings() {
  static NoCaseFolderListings listings;
  return listings;
}

// The entries of folder (empty: the current one) named part regardless of
// case: the exact spelling first, then the rest in name order.
std::vector<std::string> EntriesNoCase(const std::string& folder, const std::string& part) {
  std::vector<std::string> found;
  for (std::string& entry : NoCaseListings().Entries(folder.empty() ? "." : folder))
    if (util::EqualsNoCase(entry, part)) found.push_back(std::move(entry));
  std::sort(found.begin(), found.end(), [&](const std::string& a, const std::string& b) {
    if ((a == part) != (b == part)) return a == part;
    return a < b;
  });
  return found;
}

// The disk's spelling of the parts from parts[at] on below folder, or empty.
std::string FindNoCase(const std::string& folder, const std::vector<std::string>& parts, size_t at) {
  if (at == parts.size()) return folder;
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  for (const std::string& entry : EntriesNoCase(folder, parts[at])) {
    std::string found = FindNoCase(prefix + entry, parts, at + 1);
    if (!found.empty()) return found;
  }
  return {};
}

// The loose data files below the working folder by their archive key, so
// that a name finds the same file loose as in an archive: the archive keeps
// rooms/hall/door_open.png as hall/door_open.png, and a picture named so
// (a state's "+_open" picture, a sprite list's strip) is found on disk too.
// Made on the first name the disk does not hold as written, once for each
// working folder; the walk is bounded in depth and files, does not follow
// links to folders, and of two files of one key keeps the first in name
// order.
class LooseKeys {
 public:
  std::string Find(std::string_view name) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    if (ec) return {};
    std::lock_guard<std::mutex> lock(mutex_);
    if (!built_ || folder != folder_) Build(folder);
    const auto it = keys_.find(util::HashNoCase(FileSystem::NormaliseName(name)));
    return it == keys_.end() ? std::string() : it->second;
  }

 private:
  static constexpr int kMaxDepth = 12;
  static constexpr size_t kMaxFiles = 200000;

  void Build(const std::filesystem::path& folder) {
    built_ = true;
    folder_ = folder;
    keys_.clear();
    std::vector<std::string> files;
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(".", std::filesystem::directory_options::skip_permission_denied,
                                                     ec);
    for (const std::filesystem::recursive_directory_iterator last; !ec && it != last && files.size() < kMaxFiles;
         it.increment(ec)) {
      if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
      std::error_code typeError;
      if (!it->is_regular_file(typeError)) continue;
      std::string path = it->path().lexically_relative(".").generic_string();
      if (!path.empty()) files.push_back(std::move(path));
    }
    std::sort(files.begin(), files.end());
    for (std::string& path : files) keys_.emplace(util::HashNoCase(FileSystem::NormaliseName(path)), std::move(path));
  }

  std::mutex mutex_;
  bool built_ = false;
  std::filesystem::path folder_;
  std::unordered_map<uint32_t, std::string> keys_;
};

LooseKeys& Loose() {
  static LooseKeys keys;
  return keys;
}

// Data names use either separator and any case; the disk wants '/' and
// its own spelling: the name itself when such a file or folder exists,
// otherwise the first spelling on disk that matches each part without
// regard to case (exact parts first, then in name order), otherwise the
// loose file of the name's archive key; the name with '/' when none is.
std::string DiskName(std::string_view name) {
  std::string out(name);
  std::replace(out.begin(), out.end(), '\\', '/');
  std::error_code ec;
  if (out.empty() || std::filesystem::exists(out, ec)) return out;
  std::vector<std::string> parts;
  util::Tokenize(parts, out, "/", false);
  const std::string found = FindNoCase(out[0] == '/' ? "/" : "", parts, 0);
  if (!found.empty()) return found;
  if (out[0] == '/') return out;
  const std::string keyed = Loose().Find(out);
  return keyed.empty() ? out : keyed;
}

// Ends the preload cache's reading bracket however LoadFile leaves.
class ReadingBracket {
 public:
  explicit ReadingBracket(PreloadCache& cache) : cache_(cache) { cache_.SetMainThreadReading(true); }
  ~ReadingBracket() { cache_.SetMainThreadReading(false); }
  ReadingBracket(const ReadingBracket&) = delete;
  ReadingBracket& operator=(const ReadingBracket&) = delete;

 private:
  PreloadCache& cache_;
};

}  // namespace

// --------------------------------------------------------------- FileBuffer

FileBuffer::~FileBuffer() {
  Release();
  name_.clear();
}

FileBuffer::FileBuffer(FileBuffer&& other) noexcept
    : name_(std::move(other.name_)),
      size_(other.size_),
      data_(other.data_),
      position_(other.position_),
      owns_(other.owns_) {
  other.data_ = nullptr;
  other.size_ = other.position_ = 0;
  other.owns_ = true;
}

FileBuffer& FileBuffer::operator=(FileBuffer&& other) noexcept {
  if (this != &other) {
    Release();
    name_ = std::move(other.name_);
    size_ = other.size_;
    data_ = other.data_;
    position_ = other.position_;
    owns_ = other.owns_;
    other.data_ = nullptr;
    other.size_ = other.position_ = 0;
    other.owns_ = true;
  }
  return *this;
}

uint8_t* FileBuffer::AllocateBytes(uint32_t size) {
  uint8_t* data = new (std::nothrow) uint8_t[static_cast<size_t>(size) + 1];
  if (data) data[size] = 0;
  return data;
}

void FileBuffer::FreeBytes(uint8_t* data) { delete[] data; }

void FileBuffer::Release() {
  if (owns_) FreeBytes(data_);
  data_ = nullptr;
  size_ = 0;
  position_ = 0;
}

bool FileBuffer::Read(void* destination, uint32_t n) {
  if (static_cast<uint64_t>(position_) + n > size_) {
    position_ = size_;
    return false;
  }
  if (n > 0) std::memcpy(destination, data_ + position_, n);
  position_ += n;
  return true;
}

void FileBuffer::Skip(uint32_t n) {
  const uint64_t to = static_cast<uint64_t>(position_) + n;
  position_ = to > size_ ? size_ : static_cast<uint32_t>(to);
}

bool FileBuffer::AssignCopy(const void* bytes, uint32_t size) {
  uint8_t* copy = AllocateBytes(size);
  if (!copy) return false;
  if (size > 0) std::memcpy(copy, bytes, size);
  Adopt(copy, size);
  return true;
}

void FileBuffer::Adopt(uint8_t* data, uint32_t size) {
  Release();
  data_ = data;
  size_ = size;
  position_ = 0;
  // Every loaded array belongs to the buffer.
  owns_ = true;
}

void FileBuffer::SetBorrowed(const uint8_t* data, uint32_t size) {
  Release();
  data_ = const_cast<uint8_t*>(data);
  size_ = size;
  position_ = 0;
  owns_ = false;
}

bool FileBuffer::LoadFromDisk(const std::string& path, int /*mode*/) {
  // Only regular files: a folder opens as a stream on Linux but has no size.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  util::FileIO file;
  if (!file.Open(path, util::AbstractFile::kRead | util::AbstractFile::kBinary)) return false;
  const uint32_t size = file.GetSize();
  uint8_t* data = AllocateBytes(size);
  if (!data) {
    LOG(MSG_ERROR) << "Out of memory loading " << path << " (" << size << " bytes)";
    return false;
  }
  // An empty file loads as size 0 (over a one-byte zeroed array).
  if (size > 0 && !file.Read(data, size)) {
    FreeBytes(data);
    return false;
  }
  Adopt(data, size);
  name_ = path;
  return true;
}

// --------------------------------------------------------------- FileSystem

FileSystem& FileSystem::Instance() {
  static FileSystem instance;
  return instance;
}

FileSystem::~FileSystem() { UnmountAll(); }

void FileSystem::UnmountAll() { archives_.clear(); }

Archive* FileSystem::GetArchive(size_t index) const {
  return index < archives_.size() ? archives_[index].get() : nullptr;
}

Archive* FileSystem::MountArchive(const std::string& path, bool atFront) {
  auto archive = std::make_unique<Archive>();
  if (!archive->Load(path)) return nullptr;
  Archive* mounted = archive.get();
  if (atFront) {
    archives_.insert(archives_.begin(), std::move(archive));
  } else {
    archives_.push_back(std::move(archive));
  }
  return mounted;
}

std::string FileSystem::NormaliseName(std::string_view name) {
  size_t sep = name.find_last_of("/\\");
  if (sep == std::string_view::npos) return std::string(name);
  const std::string_view file = name.substr(sep + 1);
  const std::string_view dir = name.substr(0, sep);
  const size_t dirSep = dir.find_last_of("/\\");
  if (dirSep == std::string_view::npos) {
    std::string key(dir);
    key += '/';
    key += file;
    return key;
  }
  const std::string_view last = dir.substr(dirSep + 1);
  if (util::EqualsNoCase(last, "data")) return std::string(file);
  std::string key(last);
  key += '/';
  key += file;
  return key;
}

namespace {
std::vector<std::string>& AllowedFolders() {
  static std::vector<std::string> folders;
  return folders;
}
}  // namespace

void FileSystem::AllowReadsUnder(const std::string& folder) {
  std::string f = folder;
  std::replace(f.begin(), f.end(), '\\', '/');
  if (f.empty() || f[0] != '/' || f.find("..") != std::string::npos) return;
  if (f.back() != '/') f += '/';
  std::vector<std::string>& folders = AllowedFolders();
  if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
}

bool FileSystem::IsReadablePath(std::string_view name) {
  if (IsSafeDataPath(name)) return true;
  if (name.empty() || name[0] != '/' || name.find("..") != std::string_view::npos) return false;
  for (const std::string& folder : AllowedFolders())
    if (name.size() > folder.size() && name.substr(0, folder.size()) == folder) return true;
  return false;
}

bool FileSystem::IsSafeDataPath(std::string_view name) {
  if (name.empty()) return false;
  if (IsSeparator(name[0])) return false;
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z')))
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool FileSystem::LoadFile(const std::string& given, FileBuffer& out) {
  if (given.empty()) return false;

  if (given.size() > util::kMaxFormattedLength) {
    LOG(MSG_ERROR) << "File name too long to load: " << given.substr(0, 200) << "...";
    return false;
  }
  std::string name = given;
  if (given[0] != '/') {
    name = util::ToLower(given);
    if (name != given) {
      LOG(MSG_ERROR) << "Case sensitivity error! The filename you're using is case sensitive. Use lowercase only! : "
                     << given << " corrected to " << name;
    }
  }

  if (preload_->TakeFile(name, out)) return true;

  ReadingBracket reading(*preload_);
  const std::string key = NormaliseName(name);
  const uint32_t hash = util::HashNoCase(key);
  bool found = false;
  for (const auto& archive : archives_) {
    if (archive->Find(hash, out)) {
      out.SetName(key);
      found = true;
      break;
    }
  }
  if (!found) {
    if (!IsReadablePath(name)) {
      LOG(MSG_ERROR) << "Refusing to read a file outside the game folder: " << given;
      return false;
    }
    if (!out.LoadFromDisk(DiskName(name), 0)) return false;
  }
  preload_->DropFile(name);
  return true;
}

FileLocation FileSystem::Locate(const std::string& name) const {
  FileLocation where;
  const std::string key = NormaliseName(name);
  for (const auto& archive : archives_) {
    if (!archive->GetEntryInfo(key, where.offset, where.storedSize, where.size)) continue;
    where.kind = FileLocation::Kind::kArchive;
    where.path = archive->GetPath();
    where.cached = archive->IsCached(key);
    return where;
  }
  if (!IsSafeDataPath(name)) {
    where.kind = FileLocation::Kind::kRefused;
    return where;
  }
  where.path = DiskName(name);
  std::error_code ec;
  if (std::filesystem::is_regular_file(where.path, ec)) where.kind = FileLocation::Kind::kDisk;
  return where;
}

bool FileSystem::Exists(const std::string& name) {
  if (name.empty()) return false;
  const std::string key = NormaliseName(name);
  for (const auto& archive : archives_)
    if (archive->Contains(key)) return true;
  if (!IsSafeDataPath(name)) {
    LOG(MSG_ERROR) << "Refusing to look for a file outside the game folder: " << name;
    return false;
  }
  return util::FileExists(DiskName(name));
}

int FileSystem::FindFiles(std::vector<std::string>& out, const std::string& folder, const std::string& extension) {
  int found = 0;
  for (const auto& archive : archives_) {
    archive->ForEachName([&](const std::string& entry) {
      if (entry.size() <= folder.size()) return;
      const size_t sep = entry.find_last_of("/\\");
      const std::string_view dir =
          (sep != std::string::npos && sep > 0) ? std::string_view(entry).substr(0, sep) : std::string_view();
      if (!util::EqualsNoCase(dir, folder)) return;
      if (!extension.empty()) {
        const size_t dot = entry.rfind('.');
        const std::string_view ext =
            (dot != std::string::npos && dot > 0) ? std::string_view(entry).substr(dot + 1) : std::string_view();
        if (!util::EqualsNoCase(ext, extension)) return;
      }
      out.push_back(entry);
      ++found;
    });
  }
  return found;
}

int FileSystem::FindFilesContaining(std::vector<std::string>& out, const std::string& text,
                                    const std::string& extensions) {
  std::vector<std::string> wanted;
  util::Tokenize(wanted, extensions, ",;|");
  int found = 0;
  for (const auto& archive : archives_) {
    archive->ForEachName([&](const std::string& entry) {
      if (!wanted.empty()) {
        const std::string ext = util::GetExtensionLower(entry);
        if (std::find(wanted.begin(), wanted.end(), ext) == wanted.end()) return;
      }
      if (entry.find(text) == std::string::npos) return;
      out.push_back(entry);
      ++found;
    });
  }
  return found;
}

void FileSystem::GetCacheTotals(uint32_t& bytes, uint32_t& entries) const {
  bytes = entries = 0;
  for (const auto& archive : archives_) {
    bytes += archive->GetCachedBytes();
    entries += archive->GetCachedEntries();
  }
}

int FileSystem::MountLanguageArchives(const std::string& extension) {
  // One archive per text table, in the order the folder lists them.
  util::FileList list;
  list.Scan("localization/*.bin");
  int mounted = 0;
  for (int32_t i = 0; i < list.GetCount(); ++i) {
    if (list.IsFolder(i)) continue;
    if (MountArchive(util::ToLower(list.GetTitle(i)) + extension, false)) ++mounted;
  }
  return mounted;
}

}  // namespace vfs
