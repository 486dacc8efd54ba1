#pragma once
// The game's item transitions: the pictures that fly to the HUD's hint,
// locket and map buttons and to the journal (with its trail), the found
// flights that bow towards the screen's middle and the gem that shatters on
// arrival, the collectible's three-phase show, and the flight into the
// inventory that is also every unnamed pick-up's. PZ2ItemTransitions::
// Register puts them into the framework's registry over its own kinds.

#include <cstdint>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/fx/hom_item_transition_kinds.h"
#include "hom/fx/hom_object_edge.h"
#include "ui/ui_sprite.h"

namespace hom {
class HOMEffect;
}
namespace part2d {
class Part2DSystem;
}
namespace vfx {
class VFXShatterRectFX;
}

namespace pz2 {

class PZ2ItemTransitions {
 public:
  // Once, at the game's registration stage.
  static void Register();
  // The most a small inventory icon is enlarged to reach a third of the
  // screen's diagonal ("ITEM_TRANSITION_MAX_SCALE", 1 by default: never).
  static float MaxIconScale();
  static void SetMaxIconScale(float scale);

  static constexpr float kPopTime = 0.9f;
  static constexpr float kFlightTime = 0.33f;
};

// The flights to a HUD button. Without an item or its record nothing
// flies and the transition ends at its first tick.
class PZ2ItemTransitionGoHudButton : public hom::HOMItemTransitionGenSprite {
 public:
  enum Button : int32_t { kHint = 0, kLocket = 1, kMap = 2 };
  explicit PZ2ItemTransitionGoHudButton(Button which) : button(which) {}
  void Start() override;
  int32_t GetSpinCount() const override { return 1; }
  // The button's centre, else the button's default place.
  math::Vec2 FindTarget() const;

  Button button;
};

class PZ2ItemTransitionGoHint : public PZ2ItemTransitionGoHudButton {
 public:
  PZ2ItemTransitionGoHint() : PZ2ItemTransitionGoHudButton(kHint) {}
};
class PZ2ItemTransitionGoLocket : public PZ2ItemTransitionGoHudButton {
 public:
  PZ2ItemTransitionGoLocket() : PZ2ItemTransitionGoHudButton(kLocket) {}
};
class PZ2ItemTransitionGoMap : public PZ2ItemTransitionGoHudButton {
 public:
  PZ2ItemTransitionGoMap() : PZ2ItemTransitionGoHudButton(kMap) {}
};

class PZ2ItemTransitionGoToJournal : public hom::HOMItemTransitionGenSprite {
 public:
  static constexpr const char* kTrailEffect = "vfx_add_journal";
  explicit PZ2ItemTransitionGoToJournal(bool hides) : hideSource(hides) {}
  ~PZ2ItemTransitionGoToJournal() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& viewOffset, float scale) override;
  void Start() override;
  void OnFinish() override;
  int32_t GetSpinCount() const override { return 1; }
  // The journal picture has no room view to follow: it starts on screen.
  bool FollowsRoomView() const override { return false; }

  hom::HOMEffect* trail = nullptr;
  bool hideSource = true;
};

class PZ2ItemTransitionFoundToUI : public hom::HOMItemTransitionFoundToUI {
 public:
  explicit PZ2ItemTransitionFoundToUI(const hom::HOMItem* source);
  float GetArcHeight() const override { return arc; }
  int32_t GetSpinCount() const override { return 1; }

  float arc = -0.1f;
};

class PZ2ItemTransitionFoundGem : public hom::HOMItemTransitionFoundToUI {
 public:
  float GetArcHeight() const override { return 0.1f; }
  int32_t GetSpinCount() const override { return 1; }
  void OnFinish() override;
  math::Vec2 ShatterCentre() const { return hasFlight ? endPos : startPos; }
};

class PZ2ItemTransitionCollectible : public hom::HOMItemTransition {
 public:
  static constexpr const char* kBurst = "effects/collectibles_burst.p2d";
  static constexpr const char* kShatterParticles = "effects/collectibles_shatter.p2d";
  static constexpr const char* kIcon = "collectible_icon";
  static constexpr float kLength = 2.5f;

  PZ2ItemTransitionCollectible();
  ~PZ2ItemTransitionCollectible() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& viewOffset, float scale) override;
  void Start() override;
  void OnFinish() override;
  bool BlocksInput() const override { return false; }

  // The phase (1 to 3) progress p falls in, and how far into it.
  int32_t PhaseAt(float p) const;
  float LocalProgress(float p) const;
  // Where, how large and how turned the sprite is drawn now.
  void ComputeSprite(math::Vec2& position, float& scale, float& rotation) const;
  float Progress() const { return timer.GetProgress(); }

  std::vector<float> phases;
  ui::UISprite sprite;
  hom::HOMObjectEdge edge;
  part2d::Part2DSystem* burst = nullptr;
  vfx::VFXShatterRectFX* shards = nullptr;
  math::Vec2 from{0.0f, 0.0f};
  math::Vec2 to{0.0f, 0.0f};
  int32_t phase = 0;
  // How many burst particles the start of phase 2 spawned.
  int32_t burstSpawned = 0;
};

class PZ2ItemTransitionGoInv : public hom::HOMItemTransition {
 public:
  static constexpr const char* kParticles = "effects/fx_hint.p2d";
  static constexpr float kRevealTime = 0.9f;
  static constexpr float kFlightTime = 0.33f;
  static constexpr float kHoldTime = 0.1f;
  static constexpr math::Vec2 kDefaultTarget{0.5f, 0.9f};

  PZ2ItemTransitionGoInv();
  ~PZ2ItemTransitionGoInv() override;
  void Tick(float dt) override;
  void Render(const math::Vec2& viewOffset, float scale) override;
  void Start() override;
  void OnFinish() override;
  std::string GetName() const override { return icon.name; }
  bool BlocksInput() const override { return false; }
  bool GoesToInventory() const override { return true; }

  bool Revealing() const { return !revealTimer.IsExpired(); }
  bool Flying() const { return revealTimer.IsExpired() && !flightTimer.IsExpired(); }
  // The flying icon's centre, size factor and turn at flight progress t.
  void FlightFrame(float t, math::Vec2& position, float& s, float& rotation) const;

  ui::UISprite itemImage;
  ui::UISprite icon;
  ui::UISprite endIcon;
  part2d::Part2DSystem* outlineParticles = nullptr;
  part2d::Part2DSystem* trailParticles = nullptr;
  math::Counter revealTimer{kRevealTime, kRevealTime};
  math::Counter flightTimer{kFlightTime, kFlightTime};
  std::string entryName;
  float scale = 1.0f;
  float endScale = 1.0f;
  std::vector<math::Vec2> outlinePoints;
  math::Vec2 outlineOffset{0.0f, 0.0f};
  int32_t nextPoint = 0;
  // The item whose picture fades where it lay (the source item, or the one
  // room item made from the record).
  hom::HOMItem* imageSource = nullptr;
  // The inventory took the unit when the flight started; the landing shows
  // it.
  bool accepted = false;
  int32_t outlineSpawned = 0;
};

}  // namespace pz2
