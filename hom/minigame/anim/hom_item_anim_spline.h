#pragma once
// Item animations that carry pieces between places of the minigame's layout
// when the minigame moves them, typically a matched pair flying together.
// "spline_move": every shown piece wanders over the layout's waypoints on a
// smooth curve; a move takes it off its wander on a curve to the meeting
// point (and on to a waypoint). "match_move": a moved piece and its partner
// travel straight to their meeting point, turning as they go. Both announce
// the moves with the minigame's "_onbegin", "_onmatch" and "_onfollow"
// effects while the match effect is on.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/angle_follower.h"
#include "core/counter.h"
#include "core/spline.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_item_anim.h"

namespace hom {

struct SplineAnimInfo;
class HOMEffect;

class HOMMinigameSplineAnim : public HOMMinigameItemAnim {
 public:
  static constexpr int32_t kCurveNodes = 50;
  struct SplineMoveRecord {
    HOMItem* item = nullptr;
    float speed = 0.05f;
    math::Spline2D curve{kCurveNodes};
    math::Counter distance{1.0f, 1.0f};
    uint8_t moving = 0;
    uint8_t removeWhenDone = 1;
    uint8_t playMatch = 0;
    float rotationBase = 0.0f;
    SplineMoveRecord* partner = nullptr;
    uint8_t active = 1;
    math::AngleFollower turner{180.0f, 0.0f};
    std::vector<const WaypointInfo*> visited;
    float Travelled() const { return distance.start - distance.remaining; }
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Init() override;
  void Stop() override { records.clear(); }
  bool IsBusy() override;
  void Tick(float dt) override;
  void RenderBack(const math::Vec2& offset, float scale) override;
  void Render(const math::Vec2& offset, float scale) override;
  void RenderOverlay(const math::Vec2& offset, float scale) override;
  bool AddItem(HOMItem* item, int32_t flag, void* extra) override;
  // The collection minigames show their pieces rather than add them: a
  // shown piece wanders too, and the minigame still shows it itself.
  bool ShowItem(HOMItem* item, int32_t flag) override {
    AddItem(item, flag, nullptr);
    return false;
  }
  bool FinishItem(HOMItem* item, int32_t, void*) override { return Remove(item); }
  bool HideItem(HOMItem* item, int32_t) override { return Remove(item); }
  void ForgetItem(HOMItem* item, int32_t) override { Remove(item); }
  bool MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem, const WaypointInfo* waypoint) override;
  bool SwapItems(HOMItem*, HOMItem*, int32_t, int32_t, const math::Vec2&, const math::Vec2&, int32_t,
                 int32_t) override {
    return false;
  }
  bool KeepsItemPositions() override { return false; }

  // One step of d along the record's curve; false once it has ended.
  bool Advance(SplineMoveRecord& record, float d);
  // A waypoint more on the wandering curve; false (logged) when none can be.
  bool Extend(SplineMoveRecord& record);
  SplineMoveRecord* RecordOf(const HOMItem* item);

  const SplineAnimInfo* info = nullptr;
  std::vector<std::unique_ptr<SplineMoveRecord>> records;

 private:
  bool Remove(HOMItem* item);
  void PlayEffect(const char* suffix, HOMItem* item);
  float FoundSpeed() const;
};

class HOMMinigameItemAnimMatch : public HOMMinigameItemAnim {
 public:
  struct MatchMoveRecord {
    HOMItem* item = nullptr;
    math::Vec2 from, to;
    float rotFrom = 0.0f;
    float rotTo = 0.0f;
    int32_t spins = 1;
    math::Counter timer;
    uint8_t removeWhenDone = 1;
    MatchMoveRecord* partner = nullptr;
    uint8_t active = 1;
    uint8_t playMatch = 0;
    HOMEffect* followEffect = nullptr;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  void Init() override {}
  void Stop() override { records.clear(); }
  bool IsBusy() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  bool MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem, const WaypointInfo* waypoint) override;
  bool FinishItem(HOMItem* item, int32_t, void*) override { return Remove(item); }
  bool HideItem(HOMItem* item, int32_t) override { return Remove(item); }
  void ForgetItem(HOMItem* item, int32_t) override { Remove(item); }
  bool ChangeImage(HOMItem*, const std::string&, int32_t, void*) override { return false; }
  bool KeepsItemPositions() override { return false; }

  std::vector<std::unique_ptr<MatchMoveRecord>> records;

 private:
  bool Remove(HOMItem* item);
  void Begin(MatchMoveRecord& record);
};

namespace item_anim_spline {
HOMMinigameItemAnim* CreateSpline(HOMMinigameBase* minigame);
HOMMinigameItemAnim* CreateMatch(HOMMinigameBase* minigame);
}  // namespace item_anim_spline

}  // namespace hom
