// Feeds arbitrary bytes to the item save block's reader, as a damaged or
// hostile profile would hand them over. Nothing may crash, hang, leak or
// read out of bounds; what was read must write back and read again to the
// same records.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/file_io.h"
#include "base/log.h"
#include "hom/play/item/hom_item_save_data.h"
#include "res/vfs.h"

namespace {

std::string Bytes(hom::HOMItemSaveData& data) {
  util::MemoryFile file;
  file.Open();
  if (!data.Write(file)) __builtin_trap();
  return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    util::Log& log = util::Log::Instance();
    log.SetHoldUntilOpen(false);
    for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
    return true;
  }();
  (void)quiet;
  vfs::FileBuffer buffer;
  buffer.SetBorrowed(data, static_cast<uint32_t>(size));
  hom::HOMItemSaveData first;
  first.Read(buffer);
  const std::string written = Bytes(first);
  vfs::FileBuffer again;
  again.SetBorrowed(reinterpret_cast<const uint8_t*>(written.data()), static_cast<uint32_t>(written.size()));
  hom::HOMItemSaveData second;
  if (!second.Read(again)) __builtin_trap();
  if (Bytes(second) != written) __builtin_trap();
  return 0;
}
