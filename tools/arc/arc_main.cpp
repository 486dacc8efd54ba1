// arc pack FOLDER OUT.arc    packs every file below FOLDER under its archive key
// arc list FILE.arc          prints one entry name a line
// arc extract FILE.arc DIR   writes every entry below DIR
//
// Entries are stored raw or as zlib streams, whichever is smaller. Keys are
// the file system's archive keys, compared without case by hash, so two files
// whose keys collide cannot both be read: the later one is left out with a
// warning.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/file_io.h"
#include "base/hash.h"
#include "base/log.h"
#include "platform/system/os_services.h"
#include "res/archive.h"
#include "res/archive_writer.h"
#include "res/vfs.h"

namespace fs = std::filesystem;

namespace {

// The tool's messages go to the terminal, not to a log file.
void PrintLine(uint32_t level, const char* text, void*) {
  if (level > MSG_WARNING) return;
  std::fputs("arc: ", stderr);
  std::fputs(text, stderr);
}

int Usage() {
  std::fprintf(stderr,
               "usage: arc pack FOLDER OUT.arc\n"
               "       arc list FILE.arc\n"
               "       arc extract FILE.arc FOLDER\n");
  return 2;
}

// The whole file in bytes (kept from call to call: no new buffer for each
// file); one open and one status query.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  size_t size = ok ? static_cast<size_t>(st.st_size) : 0;
  // One byte more than the size said: a file grown since is read to its end.
  bytes.resize(size + 1);
  size_t got = 0;
  while (ok) {
    if (got == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  bytes.resize(got);
  return ok;
}

int Pack(const std::string& folder, const std::string& outPath) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    std::fprintf(stderr, "arc: %s is not a folder\n", folder.c_str());
    return 1;
  }
  // An earlier output inside the folder is not packed into the new one: only
  // a file of the output's name is asked whether it is that file.
  struct stat out {};
  const bool outExists = stat(outPath.c_str(), &out) == 0;
  const std::string outName = fs::path(outPath).filename().string();
  // Sorted, so the same folder always packs to the same archive.
  std::vector<std::string> names;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path& path = it->path();
    if (outExists && path.filename() == outName) {
      struct stat st {};
      if (stat(path.c_str(), &st) == 0 && st.st_dev == out.st_dev && st.st_ino == out.st_ino) continue;
    }
    names.push_back(path.lexically_relative(folder).generic_string());
  }
  if (ec) {
    std::fprintf(stderr, "arc: cannot list %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  std::sort(names.begin(), names.end());

  vfs::ArchiveWriter writer;
  if (!writer.Open(outPath)) return 1;
  const std::string base = folder + (folder.empty() || folder.back() == '/' ? "" : "/");
  std::atomic<size_t> unread{names.size()};
  auto read = [&](size_t i, std::vector<uint8_t>& bytes) {
    if (ReadWholeFile(base + names[i], bytes)) return true;
    unread.store(i);
    return false;
  };
  // The writer has said why an entry was left out (a collision or a long name).
  int skipped = 0;
  const bool packed = writer.AddFiles(names, read, platform::UsableProcessorCount(), &skipped);
  if (!packed && unread.load() < names.size()) {
    std::fprintf(stderr, "arc: cannot read %s\n", names[unread.load()].c_str());
    return 1;
  }
  if (!writer.Finish() || !packed) return 1;
  std::printf("%zu entries written to %s", writer.GetCount(), outPath.c_str());
  if (skipped) std::printf(" (%d left out)", skipped);
  std::printf("\n");
  return 0;
}

bool OpenArchive(const std::string& path, std::vector<vfs::ArchiveRecord>& records) {
  util::FileIO file;
  if (!file.Open(path, util::AbstractFile::kRead | util::AbstractFile::kBinary)) {
    std::fprintf(stderr, "arc: cannot open %s\n", path.c_str());
    return false;
  }
  return vfs::ReadArchiveIndex(file, path, records);
}

int List(const std::string& path) {
  std::vector<vfs::ArchiveRecord> records;
  if (!OpenArchive(path, records)) return 1;
  for (const vfs::ArchiveRecord& r : records) std::printf("%s\n", r.name.c_str());
  return 0;
}

// An entry name may only name a file below the output folder.
bool IsSafeEntryName(const std::string& name) {
  return !name.empty() && vfs::FileSystem::IsSafeDataPath(name) && name.back() != '/' && name.back() != '\\';
}

int Extract(const std::string& path, const std::string& folder) {
  std::vector<vfs::ArchiveRecord> records;
  if (!OpenArchive(path, records)) return 1;
  vfs::Archive archive;
  if (!archive.Load(path)) return 1;

  int failures = 0;
  std::unordered_set<uint32_t> seen;
  for (const vfs::ArchiveRecord& r : records) {
    const uint32_t hash = util::HashNoCase(r.name);
    // Only the first record of a key can be read back.
    if (!seen.insert(hash).second) continue;
    std::string name = r.name;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (!IsSafeEntryName(name)) {
      std::fprintf(stderr, "arc: refusing entry name that leaves the output folder: %s\n", r.name.c_str());
      ++failures;
      continue;
    }
    vfs::FileBuffer buffer;
    if (!archive.Find(hash, buffer)) {
      std::fprintf(stderr, "arc: cannot read entry %s\n", r.name.c_str());
      ++failures;
      continue;
    }
    const fs::path target = fs::path(folder) / name;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
    if (!out) {
      std::fprintf(stderr, "arc: cannot write %s\n", target.string().c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  util::Log& log = util::Log::Instance();
  log.SetDecorate(false);
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
  log.AddListener(&PrintLine, nullptr);

  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "pack" && argc == 4) return Pack(argv[2], argv[3]);
  if (command == "list" && argc == 3) return List(argv[2]);
  if (command == "extract" && argc == 4) return Extract(argv[2], argv[3]);
  return Usage();
}
