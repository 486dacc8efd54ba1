#pragma once
// The answers of the inventory, the held item and the journal to the calls
// of the lower framework layers (the core's progress hooks, the play
// layer's progress services); the framework's composition root installs
// them. Every call goes to the current inventory, the one held item and the
// current journal.

#include "hom/core/hom_progress_hooks.h"
#include "hom/progress/hom_checkpoint_hooks.h"
#include "hom/play/hom_progress_services.h"

namespace hom {

class HOMProgressAnswers : public HOMProgressServices {
 public:
  void TickInventory(float dt) override;
  void UpdateGoals() override;
  // A story overlay for the room: the story, its end actions and its
  // animations; with fadeOut it fades out at its end.
  HOMOverlay* CreateStory(HOMRoom* room, const std::string& first, const std::string& second, const std::string& third,
                          bool fadeOut) override;
  // A room left: a temporary removal is undone, and the slots laid out.
  void ResetInventorySlots() override;
  bool HasInventory() override { return true; }
  bool FindInventoryEntry(const std::string& name, InventoryEntryView* out) override;
  void InventoryEntries(std::vector<InventoryEntryView>& out) override;
  bool InventoryCanAdd(const std::string& name) override;
  bool InventoryTransitionRuns(const ItemInfo* item) override;
  // The current tutorial's hint marker, when it has one, moves to the item
  // or widget.
  void TutorialPointAtItem(HOMItem* item) override;
  void TutorialPointAtWidget(ui::UIWidget* widget) override;
  // Found items go in at once: no transition carries them.
  void InventoryAddItem(const std::string& name, bool flag, int32_t count) override;
  // True when the entry is used up.
  bool InventoryUseItem(const std::string& name, bool wholeStack, bool useUp) override;
  bool InventoryUseItemTemporarily(const std::string& name, bool flag) override;
  void InventoryShowItem(const std::string& name) override;
  void InventoryRelayout() override;
  void InventoryRefresh(bool now, bool later) override;
  int32_t InventoryToggleContainer(const std::string& name) override;
  bool InventoryPutIntoContainer(const ItemInfo* item, const std::string& container) override;
  void InventoryFireCombined(const ItemInfo* item, bool failed) override;
  bool InventoryEntryAt(const math::Vec2& point, InventoryEntryView* out) override;
  const ItemInfo* HeldItem() override;
  void PickUpHeldItem(const ItemInfo* item) override;
  void ReleaseHeldItem(bool returnIt, bool animate) override;
  HOMItem* HeldHitTest(const math::Vec2& point, HOMRoom* room, bool hover, bool heldMode) override;
  bool JournalOn() override;
  // The number of unread entries of the page the entry went to; -1 when
  // it went nowhere.
  int32_t AddJournalEntry(const std::string& entry, const std::string& text, bool flag) override;
  bool OpenJournalScreen(const std::string& page, int32_t index) override;
};

// The checkpoints' answers come with the inventory's: one object answers
// every progress hook.
class HOMProgressHookAnswers : public HOMCheckpointHooks {
 public:
  HOMInventory* CurrentInventory() override;
  int32_t InventoryCount(const ItemInfo* record) override;
  bool InventoryHasItem(HOMInventory* inventory, const std::string& name, bool countAboveZero, bool fullSet) override;
  // Any inventory's added and used events relayed to the watcher.
  void WatchInventory(void* owner, InventoryWatch callback) override;
  void UnwatchInventory(void* owner) override;
  const ItemInfo* HeldItem() override;
  void DumpInventory(HOMInventory* inventory) override;
  void RegisterTutorialKinds() override;
  bool TutorialAllowsItem(const HOMItem* item) override;
  bool TutorialRunning() override;
  std::string TutorialStepName() override;
  bool TutorialAllowsName(const std::string& name) override;
  bool JournalFeatureOn() override;
  void Delete(HOMInventory* inventory) override;
  void Delete(HOMJournal* journal) override;
  bool Write(HOMInventory* inventory, util::AbstractFile& file) override;
  bool Read(HOMInventory* inventory, vfs::FileBuffer& buffer) override;
  bool Write(HOMJournal* journal, util::AbstractFile& file) override;
  bool Read(HOMJournal* journal, vfs::FileBuffer& buffer) override;
};

}  // namespace hom
