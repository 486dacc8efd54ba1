#pragma once
// hom::HOMMinigameHOPair ("ho_pair") and hom::HOMMinigameHOMultiPair
// ("ho_multipair"): hidden-object lists whose objects belong together in
// sets named by their item-list rows' CustomData (pairs, or larger sets for
// the multi kind). The player selects a set's objects one after another and
// the set is found with its last one; ItemC counts sets, not objects.
// Objects of rows that did not make it into the list are hidden.
//
// Options (numbers, on when above 0): ToggleSelection (a click on a
// selected object deselects it), ResetOnWrong (a wrong object or a click on
// empty space drops the selection), HintPair (hints point at a whole set),
// ClickDrag (the set's first selected object follows the cursor, not for
// the multi kind), DragPrimary (with ClickDrag a set starts only with its
// first object), UseActivateSound (sound events 9 and 10 on selecting and
// deselecting).
//
// Saved state: the list as the plain kind saves it; the sets are rebuilt
// from the unfound entries and their rows when it comes back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/ho/hom_minigame_ho.h"

namespace hom {

class HOMMinigameHOPair : public HOMMinigameHO {
 public:
  struct HO_PAIRSET {
    std::string name;
    std::vector<HOMItem*> objects;
  };
  // The framework's sound events of selecting and deselecting.
  static constexpr int32_t kSelectSound = 9;
  static constexpr int32_t kDeselectSound = 10;

  using HOMMinigameHO::HOMMinigameHO;
  static HOMMinigameBase* Create(HOMRoom* room);

  // ---- the base's and the list's operations
  void ReadOptions() override;
  void DrawUpList() override;
  void Stop() override;
  int32_t OnItemClick(HOMGameItem* click) override;
  void OnEmptyClick() override;
  void Solve() override;
  bool LoadState(const MinigameInfo* record) override;
  int32_t GiveHint(int32_t kind) override;
  int32_t GiveHintTo(std::unique_ptr<HOMGameItem>* out) override;
  bool HidesAllUnused() override { return true; }
  // The list's flags, and "selected" for a pair's object picked as a half.
  bool GetItemState(HOMItem* item, int32_t& flags) override;
  void RenderBack(const math::Vec2& origin, float value) override;
  void RenderTop(const math::Vec2& origin, float value) override;

  // ---- the kind's own operation
  virtual bool IsMultiPair() { return false; }

  // The set holding the object, or none.
  HO_PAIRSET* FindSet(HOMItem* item);
  // The set's first selected object, or none.
  static HOMItem* FirstSelected(const HO_PAIRSET* set);

  std::vector<std::unique_ptr<HO_PAIRSET>> sets;
  HO_PAIRSET* currentSet = nullptr;
  bool toggleSelection = false;
  bool resetOnWrong = false;
  bool hintPair = false;
  bool clickDrag = false;
  bool dragPrimary = false;
  bool useActivateSound = false;

 protected:
  void Select(HOMItem* item);
  void Deselect(HOMItem* item);
  // Every selected object of the current set deselected; no current set.
  void DropSelection();
  void CompleteSet(HO_PAIRSET* set);
  // The rebuild of the sets from the unfound entries after a restore.
  bool RebuildSets();
  // The selected object that follows the cursor while drawing, if any.
  HOMItem* dragged_ = nullptr;
};

class HOMMinigameHOMultiPair : public HOMMinigameHOPair {
 public:
  using HOMMinigameHOPair::HOMMinigameHOPair;
  static HOMMinigameBase* Create(HOMRoom* room);
  bool IsMultiPair() override { return true; }
};

}  // namespace hom
