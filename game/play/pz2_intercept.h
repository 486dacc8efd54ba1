#pragma once
// Three small specialisations of framework objects the game installs: its
// click intercept, through which a readable inventory item (a note, its
// record's property "note") runs its use actions in the room wherever it
// is used; its held item, which cannot be dragged while the journal is the
// top panel and whose failed uses rock back into the bar instead of
// spinning; and its goal manager, which shows the first goal an evaluation
// starts in the HUD's objective panel.

#include <vector>

#include "hom/play/item/hom_item_registry.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_goal_manager.h"

namespace pz2 {

class PZ2Intercept : public hom::HOMIntercept {
 public:
  // Once, at the registration; a second call makes no second hook.
  static void Install();

  bool OnUseInventoryItem(const hom::ItemInfo* itemData, hom::HOMInventory* inventory) override;
};

class PZ2DragItem : public hom::HOMDragItem {
 public:
  // The journal screen's panel.
  static constexpr const char* kJournalPanel = "journal";
  // A rocking return swings this many degrees either way.
  static constexpr float kRockDegrees = 15.0f;

  bool IsLocked() override;
  void DrawReturn(RETURN_ITEM* record, const math::Vec2& offset, float uiScale) override;
  // Two swings for a flagged return, none otherwise.
  void OnReturnStarted(RETURN_ITEM* record, bool flag) override;

  // The swing of a return at progress t with that many rocks, in degrees.
  static float RockAngle(float t, float rocks);
};

class PZ2GoalManager : public hom::HOMGoalManager {
 public:
  void OnGoalEvent(const std::vector<hom::GoalInfo*>* goals) override;
};

}  // namespace pz2
