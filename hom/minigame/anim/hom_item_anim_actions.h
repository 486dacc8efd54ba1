#pragma once
// Designer-scripted item animations. "actionanim" runs a named action list
// per piece and event from "infos/minigame_actionanim.lua": a row may
// replace the minigame's own change (BlockAnim) or only accompany it, and
// may keep the piece (BlockItem) or the whole minigame (BlockGame) busy
// until its actions are done. "widgetanim" declines every change but, once
// the minigame is idle after one, sums its counters anew from the pieces'
// states and shows them in the room's widget and indicator-set items.

#include <cstdint>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "hom/minigame/hom_minigame_item_anim.h"

namespace hom {

struct MinigameActionAnimInfo;
struct MinigameActionAnimSet;
struct MinigameWidgetItemSet;

class HOMMinigameActionAnim : public HOMMinigameItemAnim {
 public:
  struct ActionAnimRun {
    HOMItem* item = nullptr;
    const MinigameActionAnimInfo* row = nullptr;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Init() override;
  void Stop() override;
  bool IsBusy() override { return blockingCount > 0; }
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  void Tick(float dt) override;
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override;
  bool ShowItem(HOMItem* item, int32_t flag) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  bool MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem, const WaypointInfo* waypoint) override;
  bool OnItemCorrect(HOMItem* item, int32_t flag) override;
  bool OnItemWrong(HOMItem* item, int32_t flag) override;
  bool SwapAtSlots(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const WaypointInfo* waypointA,
                   const WaypointInfo* waypointB, const math::Vec2& offsetA, const math::Vec2& offsetB, int32_t c,
                   int32_t d) override;
  bool SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                 const math::Vec2& destB, int32_t c, int32_t d) override;
  bool ChangeImage(HOMItem* item, const std::string& image, int32_t flag, void* extra) override;
  bool ToggleItem(HOMItem* item, const std::string& image, bool on, int32_t flag, void* extra) override;
  bool RotateItem(HOMItem* item, float fromAngle, float toAngle, math::Vec2 point, int32_t flag,
                  void* extra) override;
  bool LinkItems(HOMItem* itemA, HOMItem* itemB) override;
  bool UnlinkItems(HOMItem* itemA, HOMItem* itemB) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;
  void ItemPlaced(HOMItem* item, int32_t flag) override;

  // The row serving the item (its own, else the set's default).
  const MinigameActionAnimInfo* RowFor(const HOMItem* item) const;
  bool OneItemEvent(int field, HOMItem* item);
  bool TwoItemEvent(int field, HOMItem* first, HOMItem* second);

  const MinigameActionAnimSet* set = nullptr;
  std::vector<ActionAnimRun> running;
  int32_t blockingCount = 0;

 private:
  bool RunList(const MinigameActionAnimInfo& row, HOMItem* item, const std::string& list);
};

class HOMMinigameWidgetAnim : public HOMMinigameItemAnim {
 public:
  struct WidgetTarget {
    HOMItem* item = nullptr;
    bool indicatorSet = false;
  };
  struct WidgetValues {
    std::string name;
    float sum = 0.0f;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Init() override;
  void Stop() override;
  bool IsBusy() override { return false; }
  void Tick(float dt) override;
  bool AddItem(HOMItem*, int32_t, void*) override { return Dirty(); }
  bool FinishItem(HOMItem*, int32_t, void*) override { return Dirty(); }
  bool ShowItem(HOMItem*, int32_t) override { return Dirty(); }
  bool HideItem(HOMItem*, int32_t) override { return Dirty(); }
  bool MoveItem(HOMItem*, float, float, HOMItem*, const WaypointInfo*) override { return Dirty(); }
  bool OnItemCorrect(HOMItem*, int32_t) override { return Dirty(); }
  bool OnItemWrong(HOMItem*, int32_t) override { return Dirty(); }
  bool SwapAtSlots(HOMItem*, HOMItem*, int32_t, int32_t, const WaypointInfo*, const WaypointInfo*,
                   const math::Vec2&, const math::Vec2&, int32_t, int32_t) override {
    return Dirty();
  }
  bool SwapItems(HOMItem*, HOMItem*, int32_t, int32_t, const math::Vec2&, const math::Vec2&, int32_t,
                 int32_t) override {
    return Dirty();
  }
  bool ChangeImage(HOMItem*, const std::string&, int32_t, void*) override { return Dirty(); }
  bool ToggleItem(HOMItem*, const std::string&, bool, int32_t, void*) override { return Dirty(); }
  bool RotateItem(HOMItem*, float, float, math::Vec2, int32_t, void*) override { return Dirty(); }
  bool LinkItems(HOMItem*, HOMItem*) override { return Dirty(); }
  bool UnlinkItems(HOMItem*, HOMItem*) override { return Dirty(); }
  void ForgetItem(HOMItem*, int32_t) override { dirty = true; }
  void ItemPlaced(HOMItem*, int32_t) override { dirty = true; }

  void Refresh(bool initial);
  // The counter's sum, or 0 for none of that name.
  float SumOf(const std::string& counter) const;

  const MinigameWidgetItemSet* set = nullptr;
  bool dirty = false;
  std::vector<WidgetTarget> targets;
  num::NamedSet<WidgetValues*> counters{true, true, false};
  std::vector<WidgetValues*> order;

 private:
  bool Dirty() {
    dirty = true;
    return false;
  }
};

namespace item_anim_actions {
HOMMinigameItemAnim* CreateAction(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateWidget(HOMMinigameBase* minigame);
}  // namespace item_anim_actions

}  // namespace hom
