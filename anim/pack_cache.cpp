/*
 * Places pack files under one shared folder prefix and decides whether a pack still matches its
 * sources. SourceStamp turns the sources into text, WritePackStamp stores it beside the pack, and
 * PackIsCurrent compares the stored text with a fresh one.
 */
#include "anim/pack_cache.h"

#include <cinttypes>
#include <cstdio>

#include "anim/byte_io.h"
#include "base/file_io.h"
#include "base/hash.h"
#include "res/vfs.h"

namespace bones {

namespace {

std::string gPackFolder;

std::string StampPath(const std::string& packPath) { return packPath + ".sources"; }

}  // namespace

void SetPackFolder(const std::string& folder) {
  gPackFolder = folder;
  // PackPath simply joins the strings, so the separator must be there. An empty folder stays
  // empty, keeping paths relative.
  if (!gPackFolder.empty() && gPackFolder.back() != '/') gPackFolder += '/';
}

std::string PackPath(const std::string& relative) { return gPackFolder + relative; }

std::string SourceStamp(const std::vector<std::string>& paths) {
  std::string stamp;
  char line[64];
  for (const std::string& path : paths) {
    vfs::FileBuffer buffer;
    const bool read = vfs::FileSystem::Instance().LoadFile(path, buffer);
    const uint32_t hash = read ? util::HashBytes(buffer.GetData(), buffer.GetSize()) : 0;
    std::snprintf(line, sizeof line, " %" PRIu64 " %08" PRIx32 "\n", read ? static_cast<uint64_t>(buffer.GetSize()) : 0,
                  hash);
    stamp += path;
    // A source that cannot be read gets its own mark, so it differs from an empty file and the
    // stamp changes once it becomes readable.
    stamp += read ? line : " unreadable\n";
  }
  return stamp;
}

bool PackIsCurrent(const std::string& packPath, const std::string& stamp) {
  const std::string stampPath = StampPath(packPath);
  if (!util::FileExists(stampPath)) return true;
  util::FileIO file;
  util::MemoryFile memory;
  if (!file.Open(stampPath, util::AbstractFile::kRead | util::AbstractFile::kBinary) || !memory.Open() ||
      !memory.LoadFrom(file))
    return false;
  // Compared byte for byte, so a different order of sources also counts as a change.
  return std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize()) == stamp;
}

bool WritePackStamp(const std::string& packPath, const std::string& stamp) {
  return detail::WriteWholeFile(StampPath(packPath), reinterpret_cast<const uint8_t*>(stamp.data()),
                                static_cast<uint32_t>(stamp.size()));
}

}  // namespace bones
