#pragma once
// A keyframed scene that plays once each time the player clicks it (a lever
// that moves, a door that swings) and whose click actions run only when the
// scene has ended. The click waits in the item interaction queue while the
// scene plays; between clicks the scene stands still. With "ReturnOnEnd" the
// scene jumps back to its first frame after each run.

#include "hom/play/item/hom_item_vfxentry.h"

namespace hom {

class HOMItemVideoSwitch : public HOMItemVideo {
 public:
  explicit HOMItemVideoSwitch(HOMRoom* owner) : HOMItemVideo(owner) {}

  bool IsInteractive() override { return true; }
  // Starts a run when idle; refuses a click while one plays or waits.
  bool CanQueueInteraction() override;
  // True once after a run has ended.
  bool IsInteractionReady() override;
  // The scene stands still unless a click runs it.
  void Update(float dt, bool force) override;
  void OnFinished() override;
  // The scene's own skip flag stays off, so a click never skips; the scene
  // is hit-tested over all its objects.
  bool IsSkippable() const override { return true; }
  void ApplyParams() override;
  void OnShow() override;
  std::string GetTypeName() const override { return "videoswitch"; }

  // Back to idle; with restart the scene goes back to its start as well.
  void ResetSwitch(bool restart);

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemVideoSwitch(owner); }

  bool returnOnEnd = false;
  bool playing = false;
  bool finished = false;
};

}  // namespace hom
