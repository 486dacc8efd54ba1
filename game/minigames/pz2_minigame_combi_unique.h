#pragma once
// "pz_combi_unique": the framework's unique combination whose rows and
// columns each may have an indicator, a room item shown while its line holds
// no picture twice. An item-list entry "indicator[r0]" (row 0) or
// "indicator[c2]" (any other letter: column 2) with fewer than two
// variations declares one; it makes no piece and no fixed tile.

#include <cstdint>
#include <vector>

#include "hom/minigame/combi/hom_minigame_combi_unique.h"

class PZ2MinigameCombiUnique : public hom::HOMMinigameCombiUnique {
 public:
  struct INDICATOR {
    hom::HOMItem* item = nullptr;
    int32_t index = 0;
    bool isRow = false;
  };

  explicit PZ2MinigameCombiUnique(hom::HOMRoom* owner) : HOMMinigameCombiUnique(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameCombiUnique(room); }

  void ReadOptions() override;
  void SignalCorrect(hom::HOMItem* item, bool sound) override;
  void OnItemWrong(hom::HOMItem* item) override;
  void SetupPieces() override;
  bool IsEntryExcluded(const hom::ItemListEntry* entry) override;
  void ScramblePieces() override;

  // Each indicator shown or hidden by its line; at once, or through the
  // show and hide actions. An action still running is finished first.
  void UpdateIndicators(bool immediate);

  std::vector<INDICATOR> indicators;
};
