// Feeds arbitrary bytes to the tutorial records' readers, flat and per
// profile slot, as a damaged or hostile store file would hand them over.
// Nothing may crash, hang, leak or read out of bounds; what was read must
// write back and read again to the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/file_io.h"
#include "base/log.h"
#include "hom/play/room/hom_tutorial_save_data.h"
#include "res/vfs.h"

namespace {

using hom::HOMTutorialSaveData;

template <class Write>
std::string Bytes(Write write) {
  util::MemoryFile file;
  file.Open();
  if (!write(file)) __builtin_trap();
  return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}

vfs::FileBuffer View(const uint8_t* data, size_t size) {
  vfs::FileBuffer buffer;
  buffer.SetBorrowed(data, static_cast<uint32_t>(size));
  return buffer;
}

vfs::FileBuffer View(const std::string& bytes) {
  return View(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    util::Log& log = util::Log::Instance();
    log.SetHoldUntilOpen(false);
    for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
    return true;
  }();
  (void)ready;
  HOMTutorialSaveData& records = HOMTutorialSaveData::Instance();
  records.ClearAll();
  // The first byte picks the form and the slot.
  if (size == 0) return 0;
  const int slot = data[0] % HOMTutorialSaveData::kSlots;
  const bool flat = data[0] & 0x80;
  vfs::FileBuffer input = View(data + 1, size - 1);
  // A failed read may keep the records read before the failure; they must
  // still write and read back.
  if (flat) {
    records.ReadAll(input);
    const std::string written = Bytes([&](util::AbstractFile& f) { return records.WriteAll(f); });
    vfs::FileBuffer again = View(written);
    if (!records.ReadAll(again)) __builtin_trap();
    if (Bytes([&](util::AbstractFile& f) { return records.WriteAll(f); }) != written) __builtin_trap();
  } else {
    records.ReadProfile(input, slot);
    const std::string written = Bytes([&](util::AbstractFile& f) { return records.WriteProfile(f, slot); });
    vfs::FileBuffer again = View(written);
    if (!records.ReadProfile(again, slot)) __builtin_trap();
    if (Bytes([&](util::AbstractFile& f) { return records.WriteProfile(f, slot); }) != written) __builtin_trap();
  }
  return 0;
}
