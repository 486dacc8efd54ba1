#pragma once
// "pz_selection": the framework's selection with counters. A choice's
// AppData names amounts ("gold[2],silver"; a missing or bad number counts
// as 1), and the room's "widget" items show each counter's total over the
// minigame's choices, decoys left out, in their child widget of the
// counter's name. The totals are worked out again after every change of a
// choice's shown state; they are never saved, since the choices hold them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/selection/hom_minigame_selection.h"

namespace hom {
class HOMItem;
class HOMRoom;
struct ItemListEntry;
}  // namespace hom

class PZ2MinigameSelection : public hom::HOMMinigameSelection {
 public:
  struct IndicatorInfo {
    std::string name;
    int32_t count = 0;
  };

  explicit PZ2MinigameSelection(hom::HOMRoom* owner) : HOMMinigameSelection(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameSelection(room); }

  void Tick(float dt) override;
  void BuildEntries() override;
  void ShowEntrySelected(hom::SELECTION_ENTRY* entry, bool on) override;
  bool HandleListedItem(const std::string& name, const hom::ItemListEntry* entry) override;

  // The counter of the name (compared without case), made at 0 when new.
  IndicatorInfo* Counter(const std::string& name);
  IndicatorInfo* FindCounter(const std::string& name) const;
  void AddAmounts(const std::string& appData, bool reset);
  void Recount(bool reset);

  // In the order first met.
  std::vector<std::unique_ptr<IndicatorInfo>> counters;
  std::vector<hom::HOMItem*> widgetItems;
  bool recountPending = false;
};
