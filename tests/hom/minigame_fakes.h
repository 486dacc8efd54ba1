#pragma once
// A minigame as the parts below the minigame families see it: a name, a
// record of the minigames table, a room and a family code, all set by the
// test.

#include <string>

#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_base.h"

namespace minigame_testing {

class FakeMinigame : public hom::HOMMinigameBase {
 public:
  const std::string& GetName() const override { return name; }
  const hom::MinigameInfo* GetRecord() const override { return record; }
  hom::HOMRoom* GetRoom() const override { return room; }
  int32_t GetFamilyCode() const override { return family; }
  std::string name = "game";
  const hom::MinigameInfo* record = nullptr;
  hom::HOMRoom* room = nullptr;
  int32_t family = 0;
};

}  // namespace minigame_testing
