#pragma once
// "move": a minigame's pieces wander between the waypoints of its layout
// like small creatures, each steering towards a free waypoint, pausing
// there and choosing another. A reported match sends the piece and its
// partner, turning sharply and faster, to meet halfway, where the
// minigame's "_onmatch" effect may play, and on to a waypoint or out of
// sight. The parameters name the tuning record of "infos/itemanim.lua".

#include <cstdint>
#include <memory>
#include <vector>

#include "core/angle_follower.h"
#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_item_anim.h"

namespace hom {

class HOMItem;
struct ItemAnimInfo;
struct WaypointInfo;

class HOMMinigameItemAnimMove : public HOMMinigameItemAnim {
 public:
  struct WanderRecord {
    HOMItem* item = nullptr;
    math::Vec2 position;
    math::AngleFollower heading{90.0f, 0.0f};
    uint8_t arrived = 1;
    uint8_t wander = 1;
    uint8_t drawnByAnim = 0;
    uint8_t finishOnArrival = 0;
    uint8_t matchPending = 0;
    const WaypointInfo* waypoint = nullptr;
    std::vector<math::Vec2> path;
    float speed = 0.0f;
    math::Counter holdTimer{0.0f, -1.0f};
    math::Counter pauseTimer{0.0f, -1.0f};
  };

  // A matched piece turns this fast, so it heads almost straight home.
  static constexpr float kMatchTurnSpeed = 3600.0f;
  static constexpr float kMatchHold = 0.5f;
  // A piece never picks a waypoint this close (squared) to where it stands.
  static constexpr float kMinWaypointDistanceSq = 0.025f;

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);

  void Init() override;
  void Stop() override;
  bool IsBusy() override { return busy != 0; }
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  bool FinishItem(HOMItem* item, int32_t solved, void* extra) override;
  bool HideItem(HOMItem* item, int32_t flag) override;
  // The collections show their pieces rather than add them: a shown piece
  // starts wandering, and the minigame shows it itself (false).
  bool ShowItem(HOMItem* item, int32_t flag) override;
  bool MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem, const WaypointInfo* waypoint) override;
  void ForgetItem(HOMItem* item, int32_t flag) override;
  bool WantsAllItems() override { return true; }
  void SetItems(const std::vector<HOMItem*>& items) override;

  // Ends the item's record, giving its waypoint back; the item itself is
  // left as it is.
  void RemoveItem(HOMItem* item);
  WanderRecord* FindRecord(const HOMItem* item);

  std::vector<std::unique_ptr<WanderRecord>> records;
  std::vector<const WaypointInfo*> freeWaypoints;
  float wanderSpeed = 0.1f;
  float moveSpeed = 0.6f;
  float turnSpeed = 90.0f;
  uint8_t noFacing = 0;
  const ItemAnimInfo* info = nullptr;
  uint8_t busy = 0;

 private:
  void TickRecord(WanderRecord& record, float dt);
  void ChooseWaypoint(WanderRecord& record);
};

}  // namespace hom
