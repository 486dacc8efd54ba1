#pragma once
// The item effects that do more than tint the highlight pass: they draw the
// item's body another way (lifted over its shadow, pulsing, outlined,
// bobbing, rattled by a click), show another picture in its place, spread
// particles over it, or switch a biped's animation or a video's clip while
// the effect is on. The glow registry (hom_item_glow.h) makes them by name;
// the item drives them like every other effect.
//
// A kind that draws the item through the item's own Draw or DrawHighlight
// changes the item's colour, alpha and scale only for that one call.

#include <array>
#include <cstdint>
#include <string>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/play/item/hom_item_glow.h"
#include "ui/ui_sprite.h"

namespace part2d {
class Part2DSystem;
struct Particle;
}  // namespace part2d

namespace hom {

// "float": the item rises out of the scene over its own black shadow while
// the effect is on, and sinks back twice as fast.
class HOMItemFloat : public HOMItemGlow {
 public:
  using HOMItemGlow::HOMItemGlow;
  void SwitchOn() override;
  void SwitchOff() override { on = false; }
  void Update(float dt) override;
  bool DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool DrawsAdditive() override { return false; }
  bool GetOffset(math::Vec2& out) override;
  bool CanTakeOverFrom(HOMItemGlow* other) override;
  bool CanHandOverTo(HOMItemGlow* other) override;

  // The lift at the current intensity, in screen fractions.
  math::Vec2 Lift() const;

  math::Vec2 direction{-5.0f, -5.0f};  // pixels
  float shadowAlpha = 0.75f;
  float intensity = 0.0f;
  float speed = 4.0f;
  float scaleGain = 1.05f;
  bool on = false;
};

// "throb": the item swells and shrinks by a tenth, back and forth.
class HOMItemThrob : public HOMItemGlow {
 public:
  using HOMItemGlow::HOMItemGlow;
  void SwitchOn() override;
  void Update(float dt) override;
  bool DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool DrawHighlight(const math::Vec2&, const math::Vec2&, float) override { return true; }
  uint32_t GetHighlightColor() override;
  bool DrawsAdditive() override { return false; }
  bool CanTakeOverFrom(HOMItemGlow* other) override;
  bool CanHandOverTo(HOMItemGlow* other) override;

  float intensity = 0.0f;
  float speed = 3.0f;
  float scaleGain = 1.1f;
  int32_t direction = 1;
};

// "outline": a black silhouette 4 pixels larger on every side under the
// item. The enlargement is measured once, on the first switch-on.
class HOMItemOutline : public HOMItemGlow {
 public:
  using HOMItemGlow::HOMItemGlow;
  void SwitchOn() override;
  bool DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool DrawsAdditive() override { return false; }

  float outlineScale = 1.0f;
  bool needsScale = true;
};

// "bobbing[amplitude,speed]": the item moves up and down on a sine.
class HOMItemBobbing : public HOMItemGlow {
 public:
  using HOMItemGlow::HOMItemGlow;
  void SwitchOn() override;
  void Update(float dt) override;
  bool DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool DrawHighlight(const math::Vec2&, const math::Vec2&, float) override { return true; }
  bool DrawsAdditive() override { return false; }
  bool CanTakeOverFrom(HOMItemGlow* other) override { return AtRest(other); }
  bool CanHandOverTo(HOMItemGlow* other) override { return AtRest(other); }

  // The vertical displacement in screen fractions.
  float BobOffset() const;
  bool AtRest(HOMItemGlow* other) const;

  // A faster bob, or a taller one, shows nothing a frame can hold.
  static constexpr float kMaxSpeed = 100.0f;
  static constexpr float kMaxAmplitude = 10000.0f;

  float phase = 0.0f;
  float amplitude = 8.0f;  // pixels
  float speed = 1.0f;      // cycles per second
  bool wrapped = false;
  // A parameter held inside its bounds has been logged.
  bool reported = false;
};

// "jiggle_click[factor]": a click rattles a sprite item through a few
// rotations for 0.7 s and puts its rotation back.
class HOMItemJiggle : public HOMItemGlow {
 public:
  static constexpr float kDuration = 0.7f;
  static constexpr float kStepTime = 0.15f;

  using HOMItemGlow::HOMItemGlow;
  void Init() override;
  void OnClick() override;
  void SwitchOn() override;
  void SwitchOff() override {}
  void Update(float dt) override;
  bool DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool DrawHighlight(const math::Vec2&, const math::Vec2&, float) override { return true; }

  bool running = false;
  math::Counter counter{kDuration, kDuration};
  float lastStep = 0.0f;
  std::array<float, 6> angles{-8.2897043f, 8.8590317f, -11.346675f, 6.1163378f, -11.029279f, 0.0f};
  float savedRotation = 0.0f;
  bool rotationSaved = false;
  int32_t step = 0;
  float angleScale = 1.0f;
};

// "sprite[image]": another picture in place of the item's.
class HOMItemSelectionSprite : public HOMItemGlow {
 public:
  using HOMItemGlow::HOMItemGlow;
  ~HOMItemSelectionSprite() override;
  void Init() override;
  bool DrawItem(const math::Vec2&, const math::Vec2&, float) override { return true; }
  bool DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool GetImageName(std::string& out) override;

  ui::UISprite sprite;

 protected:
  // The sprite at the item's rectangle in the item's colour (or colour).
  void DrawFace(ui::UISprite& face, uint32_t colour, const math::Vec2& drawPos, const math::Vec2& offset,
                float zoom);
  uint32_t ItemColour() const;
};

// "postcat[suffix]": a variant of the item's own picture, its name with the
// suffix before the extension (key.png shows key_sel.png).
class HOMItemSelectionSpritePostcat : public HOMItemSelectionSprite {
 public:
  using HOMItemSelectionSprite::HOMItemSelectionSprite;
  void Init() override;
  void SwitchOn() override;

  // The variant's name for the item's current picture; bare is set for an
  // image name without a file extension.
  std::string VariantName(bool* bare) const;

 private:
  void LoadVariant();
};

// "button[normal,pressed]": a two-state face, pressed while the primary
// mouse button is down.
class HOMItemButton : public HOMItemGlow {
 public:
  using HOMItemGlow::HOMItemGlow;
  ~HOMItemButton() override;
  void Init() override;
  bool DrawItem(const math::Vec2&, const math::Vec2&, float) override { return true; }
  bool DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool GetImageName(std::string& out) override;

  // The face the next draw shows.
  ui::UISprite& Face();

  ui::UISprite normal;
  ui::UISprite pressed;
};

// "partfx[file]" and "partfx_in[file]": the particles of effects/file.p2d
// spread over the item's rectangle; the "_in" kind lets none live where the
// item is transparent.
class HOMItemGlowPart2D : public HOMItemGlow {
 public:
  HOMItemGlowPart2D(HOMItem* owner, bool inside) : HOMItemGlow(owner), insideOnly(inside) {}
  ~HOMItemGlowPart2D() override;
  void Init() override;
  void SwitchOn() override;
  void SwitchOff() override;
  void Update(float dt) override;
  bool DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  bool DrawsAdditive() override { return false; }

  part2d::Part2DSystem* system = nullptr;
  bool on = false;
  bool insideOnly;

 private:
  static void OnSpawn(part2d::Particle* particle, void* user);
};

// "animate[animation]": another animation on a biped item while on.
class HOMItemSelectionAnim : public HOMItemGlow {
 public:
  using HOMItemGlow::HOMItemGlow;
  void Init() override;
  void SwitchOn() override;
  void SwitchOff() override;
  bool DrawHighlight(const math::Vec2&, const math::Vec2&, float) override { return true; }

  std::string savedAnimation;

 private:
  bool OnBipedWithInstance() const;
};

// "video[clip]": another clip on a video item while on.
class HOMItemSelectionVideo : public HOMItemGlow {
 public:
  using HOMItemGlow::HOMItemGlow;
  ~HOMItemSelectionVideo() override;
  void SwitchOn() override;
  void SwitchOff() override;
  bool DrawHighlight(const math::Vec2&, const math::Vec2&, float) override { return true; }

  std::string savedClip;
  bool listening = false;

 private:
  static void OnFinished(HOMItem* sender, void* owner, intptr_t value);
  HOMItem* subscribedTo_ = nullptr;
};

}  // namespace hom
