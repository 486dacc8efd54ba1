#pragma once
// The game's own saved-state kinds in the minigame save registry: the picky
// customer keeps its state as the framework's subset kinds do, and the
// combination switch keeps the state of each of its pieces by name.

#include <cstdint>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_save_records.h"

class PZ2SubsetSaveData : public hom::HOSubsetSaveData {
 public:
  using hom::HOSubsetSaveData::HOSubsetSaveData;
  static hom::AbstractMinigameSave* Create(hom::MinigameSaveType* type, hom::MinigameBodyReader reader,
                                           hom::MinigameBodyWriter writer);
  // "pz_pickycustomer", never over an entry already there.
  static void RegisterType();
};

// The body: a count, then per piece its name in a 250-byte field and its
// state, all numbers 32-bit little-endian.
class PZ2CombiswitchSaveData : public hom::AbstractMinigameSave {
 public:
  static constexpr uint32_t kEntrySize = hom::HOMMinigameSaveData::kNameField + 4;
  struct Entry {
    std::string name;
    int32_t state = 0;
    bool operator==(const Entry&) const = default;
  };

  using hom::AbstractMinigameSave::AbstractMinigameSave;
  static hom::AbstractMinigameSave* Create(hom::MinigameSaveType* type, hom::MinigameBodyReader reader,
                                           hom::MinigameBodyWriter writer);
  // "combi_switch", never over an entry already there.
  static void RegisterType();
  static bool WriteBody(util::AbstractFile& file, hom::AbstractMinigameSave* record);
  // A short or damaged body answers false with the position at the end; the
  // entries read before stay.
  static bool ReadBody(vfs::FileBuffer& buffer, hom::AbstractMinigameSave* record);

  bool ApplyTo(hom::HOMMinigameBase* minigame) override;
  bool CaptureFrom(hom::HOMMinigameBase* minigame) override;

  std::vector<Entry> Entries;
};
