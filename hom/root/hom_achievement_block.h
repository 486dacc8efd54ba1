#pragma once
// The achievements' saved block in the framework's record store: the
// global achievements chunk and each profile's achievements chunk carry the
// block of the application's achievements object. Without that object the
// chunks stay empty and nothing is read from them. The framework's
// composition root registers it.

#include "hom/core/hom_game_rms.h"

class Achievements;

namespace hom {

class HOMAchievementBlock : public HOMSaveBlock {
 public:
  static HOMAchievementBlock& Instance();
  // The object whose block is kept: the application's unless one is set
  // (tests); null goes back to the application's.
  void SetAchievements(Achievements* achievements) { override_ = achievements; }

  bool SaveAll(util::AbstractFile& file) override;
  bool LoadAll(vfs::FileBuffer& buffer) override;
  bool SaveSlot(util::AbstractFile& file, int slot) override;
  bool LoadSlot(vfs::FileBuffer& buffer, int slot) override;
  void ClearSlot(int slot) override;
  void RemoveSlot(int slot) override;
  void ClearAll() override;
  void Dump() override;

 private:
  Achievements* Get() const;
  Achievements* override_ = nullptr;
};

}  // namespace hom
