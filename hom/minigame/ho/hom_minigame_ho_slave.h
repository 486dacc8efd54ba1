#pragma once
// hom::HOMMinigameHOSlave ("ho_slave"): the hidden-object list of a
// close-up opened over a hidden-object list (its parent). It takes as its
// own entries the objects of its room that the parent's list asks for,
// hands every click, hint, display and save to the parent and mirrors the
// parent's found state, so a find in the close-up ticks the parent's list
// at once. The close-up closes when the parent's list is solved or the
// parent goes away. It keeps no saved state of its own: its list is drawn
// anew from the parent at every opening.

#include <cstdint>
#include <memory>
#include <string>

#include "hom/minigame/ho/hom_minigame_ho.h"

namespace hom {

class HOMMinigameHOSlave : public HOMMinigameHO {
 public:
  explicit HOMMinigameHOSlave(HOMRoom* owner);
  ~HOMMinigameHOSlave() override;
  static HOMMinigameBase* Create(HOMRoom* room);

  // ---- the base's and the list's operations
  void SetInfo(const MinigameInfo* record) override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void UpdateUI() override;
  void Solve() override;
  int32_t OnItemClick(HOMGameItem* click) override;
  int32_t OnItemDrop(HOMGameItem* item, const InventoryEntry* held) override;
  int32_t OnItemHover(HOMGameItem* item, const InventoryEntry* held) override;
  void ShowUIFor(HOMMinigameBase* child) override;
  HOMMinigameUIBase* GetUI() override;
  bool SaveState(const MinigameInfo* record) override;
  void BuildItemList(const std::vector<HOMItem*>& objects) override;
  bool IsSlaveList() override { return true; }
  bool FilterItem(HOMItem* item) override;
  bool IsItemFree(HOMItem* item) override;
  bool UIHasEntry(const std::string& name) override;
  bool ReportsWrongItem() override;
  void RevealItems(bool everything, HOMRoom* where) override;
  std::string GetFoundTransition() override;
  void CollectHintCandidates(HintList& list) override;

  // ---- the kind's own operations
  // Whether a slave without its own BlackList takes the parent's.
  virtual bool InheritsBlackList() { return true; }
  virtual void OnSlaveCorrect(HOMItem* item);
  virtual void OnSlaveWrong(HOMItem* item);

  HOMMinigameHO* GetParent() const { return parent; }

  // ---- the fields
  HOMMinigameHO* parent = nullptr;
  bool allowGroups = false;
  bool showAllItems = false;
  bool dontCloseEmpty = false;
  bool ignoreVisibleCheck = false;

 private:
  // The parent went away (deactivated or closed): forget it and close.
  static void OnMinigameGone(HOMMinigameBase* sender, HOMMinigameBase* info, void* owner, intptr_t value);
  void Detach();
};

}  // namespace hom
