#pragma once
// hom::HOMMinigameHOInventory ("ho_inv"): the hidden-object list in which
// finding an object can hand the player a result item. The result flies in
// ("go_inv_ho[result]"), is held by the minigame and shows as an extra line
// of the list; it has to be used on the scene through the inventory's
// combinations before the game can end. A row's result is its Params'
// found[name], else the item record's AddInventory. Hints also point at
// what a held result combines with.
//
// Options (numbers, on when above 0): "ordered" (the list's lines, held
// results among them, in the item list's order).
//
// Saved state: the list as the plain kind saves it, and the held results by
// name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/ho/hom_minigame_ho.h"

namespace hom {

class HOMInventory;
struct ItemInfo;

class HOMMinigameHOInventory : public HOMMinigameHO, public HOInventorySaveTarget {
 public:
  // A row's record and the result its find hands over (none for the
  // records of results), with the row's place in the item list.
  struct InvItemInfo {
    const ItemInfo* item = nullptr;
    const ItemInfo* result = nullptr;
    int32_t order = 0;
  };

  using HOMMinigameHO::HOMMinigameHO;
  ~HOMMinigameHOInventory() override;
  static HOMMinigameBase* Create(HOMRoom* room);

  // ---- the base's and the list's operations
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Solve() override;
  bool IsSolved() override;
  void OnItemFound(HOMItem* item, HO_GROUP* group) override;
  std::string GetFoundTransition() override { return "go_inv_ho"; }
  std::string GetItemFoundTransition(HOMItem* item, HO_GROUP* group) override;
  void OnFoundTransitionStarted(HOMItemTransition* transition) override;
  void OnListDisplayed(int32_t& count) override;
  bool SupportsGroups() override { return false; }
  void CollectHintCandidates(HintList& list) override;
  void AddSlaveHints(HintList& list, HOMRoom* where) override;
  void ApplyCombinationHint(const HOMRoom::HintRecord& record, std::unique_ptr<HOMGameItem>* out) override;
  std::vector<const ItemInfo*>& InventoryItems() override { return held; }
  using HOMMinigameHO::OwnsItem;
  // Whether the record is a result the minigame holds.
  bool OwnsItem(const ItemInfo* record) const;

  // ---- the kind's own operations
  virtual void AddInventoryHints(HintList& list, HOMRoom* where);
  virtual std::string GetHintEffectName() { return "vfx_hint"; }
  virtual void HintInventoryCombination(const ItemInfo* held, HOMItem* item);
  // The current inventory reports the record used.
  virtual void OnInventoryItemUsed(const ItemInfo* record);
  // Whether a held result stays held while its uses last.
  virtual bool ChecksReuse() { return false; }

  std::vector<const ItemInfo*> held;
  num::NamedSet<InvItemInfo*> infos{true, true, false};
  bool ordered = false;

 private:
  void PrepareHeldList();
  void Unsubscribe();
  static void OnUsed(const ItemInfo* record, void* owner, intptr_t value);
  // The inventory whose uses the list hears, while it hears them.
  HOMInventory* usedEvents_ = nullptr;
};

}  // namespace hom
