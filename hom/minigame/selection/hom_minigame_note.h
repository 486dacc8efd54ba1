#pragma once
// hom::HOMMinigameNote ("note"): a close-up that shows a readable note, a
// letter or a sign in its own small room. On start it gives the room's
// text items, back to front, the keys <name>_note1, <name>_note2, ... and
// the items of its item list their images (from the entry's ImageSet by
// its CustomData, or the CustomData itself). With "ClickThru" clicks pass
// through to the room below and hints stay with the note; with
// "ClickThru" or "AutoClose" the note closes with the minigame it was
// opened over, and with "AutoClose" also whenever another minigame opens.
// A note opened with a tag ("name[tag]", the base's group tag) closes when
// the inventory item whose interaction names it so is used up.

#include <cstdint>
#include <string>

#include "hom/minigame/closeup/hom_minigame_cu.h"

namespace hom {

struct ItemListEntry;
struct ItemInfo;
class HOMInventory;

class HOMMinigameNote : public HOMMinigameCU {
 public:
  explicit HOMMinigameNote(HOMRoom* owner) : HOMMinigameCU(owner) {}
  ~HOMMinigameNote() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameNote(room); }

  bool IsIrregularShape() override { return irregularSize; }
  bool IsClickThrough() override { return clickThru; }
  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  bool HintToParent() override { return !clickThru; }
  bool HintToParentFirst() override { return clickThru ? false : HintToParent(); }

  virtual void SetupTexts();
  virtual void SetTextItem(HOMItem* item, int32_t index, int32_t count);
  virtual void SetupListItem(HOMItem* item, const ItemListEntry* entry);
  virtual bool AcceptsTextItem(HOMItem*) { return true; }

  bool irregularSize = false;
  bool disableText = false;
  bool clickThru = false;
  bool autoClose = false;

 private:
  void Leave();
  void Unsubscribe();
  static void OnMinigameEnded(HOMMinigameBase* sender, HOMMinigameBase* other, void* owner, intptr_t value);
  static void OnMinigameOpened(HOMMinigameBase* sender, HOMMinigameBase* other, void* owner, intptr_t value);
  static void OnItemUsed(HOMInventory* inventory, const ItemInfo* item, void* owner, intptr_t value);
  bool watchesRegistry = false;
  bool watchesInventory = false;
};

}  // namespace hom
