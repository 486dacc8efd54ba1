#pragma once
// hom::HOMMinigameCombiVariSwitch ("combi_variswitch"): a code entry. The
// switches are the places of the code, filled one after another; key
// items (entries whose CustomData is "trigger[n]") each enter variation n
// into the next empty place, and a reset item (CustomData "reset") starts
// the entry again. A full code that is wrong stays on show for
// "RevertCounter" seconds, then the places return to their start.

#include <cstdint>
#include <vector>

#include "core/counter.h"
#include "hom/minigame/combi/hom_minigame_combi.h"

namespace hom {

class HOMMinigameCombiVariSwitch : public HOMMinigameCombi {
 public:
  struct VariTrigger {
    HOMItem* item = nullptr;
    int32_t index = 0;
  };

  explicit HOMMinigameCombiVariSwitch(HOMRoom* owner) : HOMMinigameCombi(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCombiVariSwitch(room); }

  bool IsResetEnabled() override { return false; }
  void ReadOptions() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void Solve() override;
  bool IsBusy() override;
  int32_t OnPieceClick(HOMGameItem* click, bool alternate) override;
  bool IsEntryExcluded(const ItemListEntry* entry) override;
  // The keys and the reset item are found afresh with the places.
  void CollectPieceEntries(std::vector<const ItemListEntry*>& out) override;
  int32_t GiveHint(int32_t kind) override;

  // Enters the key's variation into the place; false when the place has no
  // such variation.
  virtual bool ApplyTrigger(const VariTrigger& trigger, COMBI_ITEM& piece);
  // A full entry: a wrong one starts the revert countdown. Solved or not.
  virtual bool CheckEntryComplete();
  virtual void Revert();
  // The revert happens on the next tick.
  virtual void StartRevertNow();
  virtual bool AdvancesOnTrigger() { return true; }
  virtual bool RevertsOnWrong() { return false; }

  std::vector<VariTrigger> triggers;
  HOMItem* resetItem = nullptr;
  math::Counter revertTimer{1.0f, 1.0f};
  int32_t entered = 0;
  bool reverting = false;
};

}  // namespace hom
