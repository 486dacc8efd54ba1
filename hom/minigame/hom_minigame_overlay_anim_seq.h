#pragma once
// hom::HOMMinigameOverlayAnimSequence: a minigame overlay's opening
// ("gamestart_seq") or closing ("gameend_seq") animation that moves, scales,
// turns and fades the minigame's picture through up to twenty poses. Its
// parameter names a node set of "infos/minigame_transition_anim.lua"
// ("gamestart_seq[slide_in]") or gives the poses inline, one per "|"-piece
// ("alpha[0],pos[(0.5,1.5)]|time[0.4]"). The first pose is where it starts;
// each later one is reached over its own time.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_overlay_anim.h"

namespace hom {

class HOMMinigameOverlayAnimSequence : public HOMMinigameOverlayAnim {
 public:
  static constexpr int32_t kKeyframes = 20;
  // Longest time of one pose, in seconds.
  static constexpr float kMaxKeyTime = 10.0f;
  static constexpr float kMaxScale = 3.0f;

  struct Keyframe {
    float alpha = 1.0f;
    math::Vec2 scale{1.0f, 1.0f};
    math::Vec2 position{0.5f, 0.5f};
    // Whole turns over the pose's time; negative turns the other way.
    int32_t turns = 0;
    math::Counter countdown{0.5f, 0.5f};
    bool used = false;
  };

  HOMMinigameOverlayAnimSequence(HOMOverlay* overlay, bool opening);

  void Start() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& position, const math::Vec2& scale) override;
  // A node set's name, or the poses inline; the animation's time becomes
  // the sum of the poses' times after the first.
  void ParseParams(const std::string& text) override;

  const Keyframe& GetKeyframe(int32_t index) const { return keys_[static_cast<size_t>(index)]; }
  int32_t GetCurrent() const { return current_; }
  // The pose drawn now: the picture's centre, size (before the render
  // scale), alpha and angle in degrees; false when nothing is drawn.
  bool CurrentPose(math::Vec2& centre, math::Vec2& size, float& alpha, float& angle) const;

 private:
  void ReadNodeSet(const std::string& name);
  void ReadInline(const std::vector<std::string>& pieces);
  // The centre of the visible room item of the name, or the fallback
  // (logged) when there is none.
  math::Vec2 ItemCentre(const std::string& name, const math::Vec2& fallback) const;

  std::array<Keyframe, kKeyframes> keys_;
  int32_t current_ = 0;
};

// "gamestart_seq" and "gameend_seq" into the overlay-animation factory.
void RegisterMinigameOverlayAnimSequences();

}  // namespace hom
