#pragma once
// The answers of the inventory and the held item to the calls of the lower
// framework layers (the core's progress hooks, the play layer's progress
// services); the framework's composition root installs them.

#include "hom/core/hom_progress_hooks.h"
#include "hom/progress/hom_checkpoint_hooks.h"
#include "hom/play/hom_progress_services.h"

namespace hom {

class HOMProgressAnswers : public HOMProgressServices {
 public:
  void TickInventory(float dt) override;
  void ResetInventorySlots() override;
  bool HasInventory() override { return true; }
  bool FindInventoryEntry(const std::string& name, InventoryEntryView* out) override;
  void InventoryEntries(std::vector<InventoryEntryView>& out) override;
  bool InventoryCanAdd(const std::string& name) override;
  void InventoryAddItem(const std::string& name, bool flag, int32_t count) override;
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
};

// The checkpoints' answers come with the inventory's: one object answers
// every progress hook.
class HOMProgressHookAnswers : public HOMCheckpointHooks {
 public:
  HOMInventory* CurrentInventory() override;
  int32_t InventoryCount(const ItemInfo* record) override;
  bool InventoryHasItem(HOMInventory* inventory, const std::string& name, bool countAboveZero, bool fullSet) override;
  // The inventory's change event (an entry added or removed, a count
  // changed) relayed to the watcher with its owner.
  void WatchInventory(void* owner, InventoryWatch callback) override;
  void UnwatchInventory(void* owner) override;
  const ItemInfo* HeldItem() override;
  void RegisterTutorialKinds() override;
  bool TutorialAllowsItem(const HOMItem* item) override;
  bool TutorialRunning() override;
  std::string TutorialStepName() override;
  bool TutorialAllowsName(const std::string& name) override;
};

}  // namespace hom
