#pragma once
// The game's inventory bar over the framework's: the journal item (the
// design constant "JOURNAL_ITEM") lives in the HUD's journal button rather
// than a slot, so flights carrying it end at the button; and after a quiet
// time the slot of an item the current room needs (its interactive-items
// row names the room, and its shake keyword holds) shakes briefly. The last
// slots of the bar may be tool slots (a slot widget's tag "ToolSlot" gives
// its placeholder name, "empty1", "empty2", ...): an item whose record has
// the property "tool" takes the first free one. It also collects the
// entries the HUD's hint may name for a room.

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/progress/hom_inventory.h"

namespace pz2 {

class PZ2Inventory : public hom::HOMInventory {
 public:
  // A shaking slot moves at most this much of the screen each way.
  static constexpr float kShakeReach = 0.005f;
  static constexpr int32_t kInventoryPanel = 3;
  // The slot widget's tag that makes it a tool slot, its value the
  // placeholder name.
  static constexpr const char* kToolSlotTag = "ToolSlot";

  explicit PZ2Inventory(bool writeAsLua);

  void Init(ui::UIWidget* panel, int32_t slotCount) override;
  void Tick(float dt) override;
  bool GetSlotRectForItem(math::Vec2& outPos, const hom::ItemInfo* item, bool centred, math::Vec2* outSize) override;
  bool GetSlotRectForEntry(math::Vec2& outPos, const hom::InventoryEntry* entry, bool centred,
                           math::Vec2* outSize) override;
  bool IsEntryShown(const hom::InventoryEntry* entry) override;
  void Relayout(bool announce, bool immediate) override;
  bool AddItem(const std::string& name, bool immediate, int32_t amount) override;

  // How many tool slots the bar has (the last slots).
  int32_t GetToolSlotCount() const { return static_cast<int32_t>(reserved_.size()); }

  // The journal item's record; null when the constant names no item.
  static const hom::ItemInfo* GetJournalItem();
  static bool IsJournalItem(const hom::ItemInfo* item);
  bool HasJournalItem() const;
  // The entries whose interactive row's HintRoom names the room, once each,
  // while the row's ShakeKeyword holds (the story still wants the item),
  // then the item the current checkpoint's hint names ("HINT_INV_ITEM[x]").
  void CollectHintEntries(const std::string& room, std::vector<hom::InventoryEntry*>& out) const;

  int32_t GetShakeSlot() const { return shakeSlot_; }
  // The quiet time before the next shake, restarted while nothing may shake.
  const math::Counter& GetShakeDelay() const { return shakeDelay_; }
  const math::Vec2& GetRestPosition(int32_t slot) const;
  void RebuildShakeCandidates();

 protected:
  hom::InventorySlot* CreateSlots(int32_t n) override;
  void OnEntryAdded(hom::InventoryEntry* entry) override;
  void OnEntryRemoved(hom::InventoryEntry* entry) override;

 private:
  // The entry whose slot should shake now, or null.
  hom::InventoryEntry* FindShakeTarget();
  bool JournalButtonRect(math::Vec2& outPos, bool centred, math::Vec2* outSize) const;

  std::vector<hom::InventoryEntry*> shakeCandidates_;
  std::vector<math::Vec2> rest_;
  int32_t shakeSlot_ = -1;
  bool wasShaking_ = false;
  math::Counter shakeDelay_;
  math::Counter shakeDuration_;
  // The panel being bound, whose slot widgets name the tool slots.
  ui::UIWidget* bindingPanel_ = nullptr;
};

// Whether the journal has news for the HUD's button: the first time a
// character's line unlocks or a goal becomes current, once per profile
// (remembered in the profile's string sets), raising value 25 or 26.
class PZ2JournalNews {
 public:
  static constexpr const char* kCharacterSet = "pz2_journaldata_characters";
  static constexpr const char* kGoalSet = "pz2_journaldata_goals";

  static PZ2JournalNews& Instance();
  // The HUD marks the journal as possibly having news.
  void SetDirty() { dirty_ = true; }
  bool IsDirty() const { return dirty_; }
  // Runs both checks when dirty (then clean); true when either found news.
  bool Update();

 private:
  bool dirty_ = false;
};

}  // namespace pz2
