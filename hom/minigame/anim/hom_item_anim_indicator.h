#pragma once
// "indicatoranim": indicator items of a minigame's room (lamps, glows,
// signs) shown while a condition on the pieces holds and hidden otherwise:
// one of the indicator's watched pieces is selected (reported correct, or
// chosen through the item operations), or a piece sits on one of its
// layout waypoints. It changes no piece and declines every change; it only
// listens and re-evaluates, and can make the minigame or the watched pieces
// wait while an indicator fades.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hom/minigame/hom_minigame_item_anim.h"

namespace hom {

struct IndicatorAnimEntry;
struct IndicatorAnimInfo;
struct WaypointInfo;

class HOMMinigameIndicatorAnim : public HOMMinigameItemAnim {
 public:
  struct IndicatorState {
    HOMItem* item = nullptr;
    const IndicatorAnimEntry* entry = nullptr;
    uint8_t shouldShow = 0;
    std::vector<const WaypointInfo*> waypoints;
    std::vector<HOMItem*> watchedItems;
    std::vector<std::string> pendingNames;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Init() override;
  void Stop() override { indicators.clear(); }
  bool IsBusy() override;
  bool IsItemBusy(HOMItem* item, int32_t flag) override;
  void Tick(float dt) override;
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override;
  bool ShowItem(HOMItem* item, int32_t flag) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  bool MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem, const WaypointInfo* waypoint) override;
  bool OnItemCorrect(HOMItem* item, int32_t flag) override;
  bool OnItemWrong(HOMItem* item, int32_t flag) override;
  bool SwapItems(HOMItem* itemA, HOMItem* itemB, int32_t flagA, int32_t flagB, const math::Vec2& destA,
                 const math::Vec2& destB, int32_t c, int32_t d) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;
  void ItemPlaced(HOMItem* item, int32_t flag) override;
  void SetItems(const std::vector<HOMItem*>& items) override;

  void Evaluate();

  std::vector<std::unique_ptr<IndicatorState>> indicators;
  std::vector<HOMItem*> selectedItems;
  const IndicatorAnimInfo* info = nullptr;
  bool dirty = false;
  bool forced = false;
  bool evaluating = false;

 private:
  void Select(HOMItem* item, bool on);
  HOMItem* FindInRoom(const std::string& name) const;
};

namespace item_anim_indicator {
HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);
}  // namespace item_anim_indicator

}  // namespace hom
