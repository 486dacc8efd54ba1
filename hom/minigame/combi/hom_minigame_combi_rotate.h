#pragma once
// hom::HOMMinigameCombiRotate ("combi_rot"): a combination minigame whose
// switches show their variation as a turn of their item, one step being a
// full turn divided by the switch's variation count. A click turns the
// switch smoothly ("RotateSpeed" degrees a second, at least 15, or
// "RotateDuration" seconds a step); clicks that come while it turns queue
// their angles, at most one more than the switch has variations.
// "DarkenIncorrect" greys the switches that are not right. Solving and
// hints click the switches home through a click automator; a hint on a
// switch of a combination lock turns it to the next digit of its dial.
//
// hom::HOMMinigameCombiDragRotate ("combi_dragrot"): the same, but the
// player turns switches that have a state machine by dragging them round;
// letting go snaps the switch to the nearest step.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "core/angle_follower.h"
#include "hom/minigame/combi/hom_minigame_combi.h"

namespace hom {

class HOMMinigameCombiRotate : public HOMMinigameCombi {
 public:
  static constexpr float kDefaultSpeed = 180.0f;
  static constexpr float kSlowestSpeed = 15.0f;

  // One switch turning: the angles it still has to reach, the first being
  // the follower's target.
  struct RotateAnim {
    COMBI_ITEM* piece = nullptr;
    math::AngleFollower follower{kDefaultSpeed, 0.0f};
    std::deque<float> queue;
  };

  explicit HOMMinigameCombiRotate(HOMRoom* owner) : HOMMinigameCombi(owner) {}
  ~HOMMinigameCombiRotate() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCombiRotate(room); }

  bool CanReset() override;
  void ReadOptions() override;
  void Start() override { HOMMinigameCombi::Start(); }
  void Stop() override;
  void Tick(float dt) override;
  void Solve() override;
  int32_t GiveHint(int32_t kind) override;
  bool IsBusy() override;
  int32_t OnPieceClick(HOMGameItem* click, bool alternate) override;
  void ApplyVariation(HOMItem* item, const std::string& name, int32_t index) override;

  // The switch's final angle at once, and its shade with DarkenIncorrect.
  virtual void ApplyRotation(COMBI_ITEM& piece);

  RotateAnim* FindRotation(const COMBI_ITEM* piece);

  std::vector<std::unique_ptr<RotateAnim>> rotations;
  float rotateSpeed = kDefaultSpeed;
  float rotateDuration = -1.0f;
  bool clicking = false;
  bool darkenIncorrect = false;
};

class HOMMinigameCombiDragRotate : public HOMMinigameCombiRotate {
 public:
  explicit HOMMinigameCombiDragRotate(HOMRoom* owner);
  ~HOMMinigameCombiDragRotate() override;
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameCombiDragRotate(room); }

  void Solve() override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  void Win() override;
  int32_t GiveHint(int32_t kind) override;
  bool IsBusy() override;
  int32_t OnPieceClick(HOMGameItem* click, bool alternate) override;
  void ScramblePieces() override;

  // A switch let go after a drag: its turn snapped to a step.
  void OnDragEnd(HOMItem* item);

  void Tick(float dt) override;

  bool dragging = false;
  // The item whose drag set dragging.
  HOMItem* dragItem = nullptr;

 private:
  static void DragStarted(HOMItem* item, void* owner, intptr_t value);
  static void DragEnded(HOMItem* item, void* owner, intptr_t value);
};

}  // namespace hom
