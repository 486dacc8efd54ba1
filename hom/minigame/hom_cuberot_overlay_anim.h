#pragma once
// hom::HOMCubeRotOverlayAnim: a minigame overlay opens ("cubestart_l",
// "cubestart_r") or closes ("cubeend_l", "cubeend_r") by turning its area
// like the face of a cube. An opening turn that finds another minigame
// overlay closing with a cube turn follows it: it takes that turn's area,
// depth, side and time, draws at its progress and ends with it, so one
// minigame turns away while the next turns in. Alone, a turn runs on its own
// countdown.

#include <cstdint>
#include <string>

#include "core/vec.h"
#include "hom/core/hom_types.h"
#include "hom/overlay/hom_overlay_anim.h"

class ImageCache;

namespace hom {

class HOMCubeRotOverlayAnim : public HOMOverlayAnim {
 public:
  static constexpr float kDefaultTime = 0.5f;
  static constexpr float kDefaultDepth = 0.2f;

  // right: the turn's side (the right face comes in from the left, the
  // left face from the right).
  HOMCubeRotOverlayAnim(HOMOverlay* overlay, bool right, bool opening);
  ~HOMCubeRotOverlayAnim() override;
  HOMCubeRotOverlayAnim(const HOMCubeRotOverlayAnim&) = delete;
  HOMCubeRotOverlayAnim& operator=(const HOMCubeRotOverlayAnim&) = delete;

  void Start() override;
  // Ends the turn that follows this one; a closing turn finishes its overlay.
  void OnFinish() override;
  // Runs the countdown and captures the minigame's area while it runs.
  void Tick(float dt) override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  std::string GetName() override { return "cube_rot"; }

  // The progress drawn: the followed turn's when there is one, else its own.
  float DrawnProgress() const;
  // The four corners drawn (top-left, top-right, bottom-right, bottom-left)
  // in screen fractions, before the render position and scale.
  void Corners(math::Vec2 out[4]) const;

  HOMCubeRotOverlayAnim* GetPartner() const { return partner_; }
  HOMCubeRotOverlayAnim* GetFollower() const { return follower_; }
  bool IsOpening() const { return opening_; }
  bool IsRight() const { return right_; }
  bool IsCaptured() const { return captured_; }
  const ImageCache* GetImage() const { return image_; }
  const math::Vec2& GetAreaPos() const { return areaPos_; }
  const math::Vec2& GetAreaSize() const { return areaSize_; }
  float GetDepth() const { return depth_; }

 private:
  void EndNow() { countdown.remaining = -1.0f; }
  // Looks for a closing cube turn of another minigame overlay to follow.
  void Pair();
  void Unlink();

  HOMMinigameBase* minigame_ = nullptr;
  ImageCache* image_ = nullptr;
  math::Vec2 areaPos_{0.0f, 0.0f};
  math::Vec2 areaSize_{1.0f, 1.0f};
  math::Vec2 uvOrigin_{0.0f, 0.0f};
  math::Vec2 uvExtent_{1.0f, 1.0f};
  float depth_ = kDefaultDepth;
  int32_t imageWidth_ = 0;
  int32_t imageHeight_ = 0;
  bool right_;
  bool opening_;
  bool finishes_;
  bool captured_ = false;
  HOMCubeRotOverlayAnim* partner_ = nullptr;
  HOMCubeRotOverlayAnim* follower_ = nullptr;
};

// "cubestart_l", "cubeend_l", "cubestart_r" and "cubeend_r" into the
// overlay-animation factory.
void RegisterCubeRotOverlayAnims();

}  // namespace hom
