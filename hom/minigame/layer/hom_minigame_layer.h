#pragma once
// The layer minigames: puzzles about the drawing order of overlapping room
// items. A click sends an item to the back of the pile, every item that lay
// behind it moving one place forward.
//
// hom::HOMMinigameLayerBase keeps the puzzle's items with their starting
// layers, lets the item under the pointer glow and makes the move; its
// kinds choose the items, scramble them and judge them.
// hom::HOMMinigameLayerGroup ("layergroup") names a group for each item in
// its CustomData and is solved when every group lies in one unbroken run of
// layers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_base.h"

namespace hom {

struct ItemListEntry;

class HOMMinigameLayerBase : public HOMMinigameBase {
 public:
  struct LAYER_ENTRY {
    HOMItem* item = nullptr;
    const ItemListEntry* listEntry = nullptr;
    int32_t startLayer = 0;
  };

  explicit HOMMinigameLayerBase(HOMRoom* owner) : HOMMinigameBase(owner) { familyCode = kFamilyLayer; }

  void SetInfo(const MinigameInfo* record) override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void UpdateUI() override;
  int32_t OnItemClick(HOMGameItem* item) override;
  bool GetItemState(HOMItem* item, int32_t& flags) override;

  virtual void BuildEntries() = 0;
  virtual void Scramble() = 0;
  virtual bool IsEntryUsable(const LAYER_ENTRY& entry) = 0;
  virtual bool IsEntryCorrect(const LAYER_ENTRY& entry) = 0;
  bool IsSolved() override = 0;
  virtual void ComputeLayerRange();
  virtual LAYER_ENTRY* AddEntry(const std::string& name, const ItemListEntry* listEntry);
  virtual int32_t GetMinLayer() { return minLayer; }
  virtual void MoveToLayer(LAYER_ENTRY& entry, int32_t layer);

  LAYER_ENTRY* FindEntry(const HOMItem* item);
  // By their items' layers, highest first.
  void SortEntries();

  std::vector<std::unique_ptr<LAYER_ENTRY>> entries;
  LAYER_ENTRY* hovered = nullptr;
  int32_t minLayer = 0;
  int32_t maxLayer = 1;

 private:
  void SetHovered(LAYER_ENTRY* entry);
};

class HOMMinigameLayerGroup : public HOMMinigameLayerBase {
 public:
  explicit HOMMinigameLayerGroup(HOMRoom* owner) : HOMMinigameLayerBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameLayerGroup(room); }

  void BuildEntries() override;
  void Scramble() override;
  bool IsEntryUsable(const LAYER_ENTRY& entry) override {
    (void)entry;
    return true;
  }
  bool IsEntryCorrect(const LAYER_ENTRY& entry) override;
  bool IsSolved() override;
  void MoveToLayer(LAYER_ENTRY& entry, int32_t layer) override;
  void Solve() override;

  bool moved = false;
};

}  // namespace hom
