// Feeds arbitrary bytes to the minigame save stream's reader with every
// save kind of the framework and the game's own kinds registered, as a damaged or hostile store file
// would hand them over. Nothing may crash, hang, leak or read out of bounds;
// what was read must write back and read again to the same bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/file_io.h"
#include "base/log.h"
#include "game/minigames/pz2_minigame_saves.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "res/vfs.h"

namespace {

std::string Bytes() {
  util::MemoryFile file;
  file.Open();
  if (!hom::HOMMinigameSaveData::Instance().WriteStream(file)) __builtin_trap();
  return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetSize());
}

bool Read(const uint8_t* data, size_t size) {
  vfs::FileBuffer buffer;
  buffer.SetBorrowed(data, static_cast<uint32_t>(size));
  return hom::HOMMinigameSaveData::Instance().ReadStream(buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    util::Log& log = util::Log::Instance();
    log.SetHoldUntilOpen(false);
    for (int level = 0; level < 8; ++level) log.SetLevelOutputs(level, 0);
    for (const char* kind : {"colordrop", "ho_normal", "ho_extgroups", "ho_pair", "ho_reverse", "ho_reverse_uiset",
                             "ho_tabbed", "ho_slave", "ho_subset", "ho_sequence", "ho_inv", "timer", "traceline",
                             "musicnotes", "password", "itemstates", "untangle", "pictureswap", "partswap"})
      hom::RegisterMinigameSaveKind(kind);
    PZ2SubsetSaveData::RegisterType();
    PZ2CombiswitchSaveData::RegisterType();
    return true;
  }();
  (void)ready;
  // A failed read may keep the records read before the failure; they must
  // still write and read back.
  Read(data, size);
  const std::string written = Bytes();
  if (!Read(reinterpret_cast<const uint8_t*>(written.data()), written.size())) __builtin_trap();
  if (Bytes() != written) __builtin_trap();
  return 0;
}
