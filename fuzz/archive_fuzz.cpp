// Feeds arbitrary bytes to the archive reader as an archive file: the header
// and index checks, then every entry read twice (the second from the cache
// when small). Nothing may crash, leak or read out of bounds.
//
// Random bytes rarely form a zlib stream, so an input whose first byte is odd
// is taken apart instead: byte 1 gives a record count (0..7), the next count
// x 276 bytes are the plain index records, the rest is the entry data; the
// harness compresses the index and writes a well-formed header, so offsets,
// sizes, flags and names are fuzzed directly.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "base/file_io.h"
#include "base/hash.h"
#include "base/log.h"
#include "res/archive.h"
#include "res/vfs.h"

namespace {

void SilenceLog() {
  util::Log& log = util::Log::Instance();
  // The log would keep every line until a file opens; send lines nowhere.
  log.SetHoldUntilOpen(false);
  for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
}

void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Builds an archive image around plain records taken from the input.
std::vector<uint8_t> Structured(const uint8_t* data, size_t size) {
  const uint32_t count = size > 1 ? data[1] % 8 : 0;
  data += size > 1 ? 2 : size;
  size -= size > 1 ? 2 : size;
  std::vector<uint8_t> index(static_cast<size_t>(count) * 276, 0);
  const size_t take = size < index.size() ? size : index.size();
  std::copy(data, data + take, index.begin());
  data += take;
  size -= take;

  uLongf packedSize = compressBound(static_cast<uLong>(index.size()));
  std::vector<uint8_t> packed(packedSize);
  compress(packed.data(), &packedSize, index.data(), static_cast<uLong>(index.size()));
  packed.resize(packedSize);

  std::vector<uint8_t> file(36, 0);
  file[0] = 'C';
  file[1] = 'R';
  file[2] = 'A';
  file[3] = 'T';
  PutU32(&file[4], 1);
  PutU32(&file[8], count);
  PutU32(&file[12], static_cast<uint32_t>(36 + size));
  PutU32(&file[16], static_cast<uint32_t>(packed.size()));
  PutU32(&file[20], static_cast<uint32_t>(index.size()));
  file.insert(file.end(), data, data + size);
  file.insert(file.end(), packed.begin(), packed.end());
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool silenced = (SilenceLog(), true);
  (void)silenced;
  if (size > 0xFFFFFFu) return 0;

  std::vector<uint8_t> built;
  if (size > 0 && (data[0] & 1)) {
    built = Structured(data, size);
    data = built.data();
    size = built.size();
  }
  auto file = std::make_unique<util::MemoryFile>();
  if (!file->Open() || !file->Write(data, static_cast<uint32_t>(size))) return 0;
  file->SetPos(0);

  vfs::Archive archive;
  if (!archive.LoadFrom(std::move(file), "fuzz.arc")) return 0;
  std::vector<std::string> names;
  archive.ForEachName([&](const std::string& name) { names.push_back(name); });
  for (const std::string& name : names) {
    uint32_t offset = 0, stored = 0, length = 0;
    archive.GetEntryInfo(name, offset, stored, length);
    for (int pass = 0; pass < 2; ++pass) {
      vfs::FileBuffer out;
      if (archive.Find(util::HashNoCase(name), out) && out.GetSize() > 0) {
        volatile uint8_t last = out.GetData()[out.GetSize() - 1];
        (void)last;
      }
    }
    archive.IsCached(name);
  }
  return 0;
}
