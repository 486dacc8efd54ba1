#pragma once
// hom::HOMItemGlow: the highlight an item shows while hovered, selected or
// forced to glow, a small object made by name and owned by the item. An
// effect may tint the item's highlight pass, draw the item itself in another
// way or show another image instead of the item's. The registry
// (HOMItemGlowFactory) makes an effect from its text, name[param]; an
// empty or unknown name makes the effect registered as "default". The
// registry knows every effect name from its first use; the colour kinds
// below tint the item's highlight pass; the kinds that move, enlarge,
// outline or replace the item are in hom_item_selection_fx.h.

#include <cstdint>
#include <string>

#include "core/meta_factory.h"
#include "core/vec.h"

namespace hom {

class HOMItem;

class HOMItemGlow {
 public:
  explicit HOMItemGlow(HOMItem* owner) : item(owner) {}
  virtual ~HOMItemGlow() = default;
  HOMItemGlow(const HOMItemGlow&) = delete;
  HOMItemGlow& operator=(const HOMItemGlow&) = delete;

  virtual void Init() {}
  virtual void Detach() {}
  virtual void SwitchOn() { active = true; }
  virtual void SwitchOff() { active = false; }
  virtual void StopNow() { active = false; }
  virtual void OnClick() {}
  virtual void Update(float dt) { (void)dt; }
  virtual void OnHighlightedFrame() {}
  virtual void PreDraw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
    (void)drawPos;
    (void)offset;
    (void)zoom;
  }
  // True when the effect drew the item's body itself.
  virtual bool DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
    (void)drawPos;
    (void)offset;
    (void)zoom;
    return false;
  }
  // True when the effect drew the highlight pass itself.
  virtual bool DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
    (void)drawPos;
    (void)offset;
    (void)zoom;
    return false;
  }
  virtual uint32_t GetTint() { return 0xFFFFFFFFu; }
  // The colour the item's highlight pass multiplies in; 0xFFFFFFFF for none.
  virtual uint32_t GetHighlightColor() { return 0xFFFFFFFFu; }
  virtual bool DrawsAdditive() { return true; }
  virtual bool IsActive() { return active; }
  virtual bool KeepsUpdating() { return false; }
  virtual bool GetOffset(math::Vec2& out) {
    (void)out;
    return false;
  }
  virtual bool CanTakeOverFrom(HOMItemGlow* other) {
    (void)other;
    return true;
  }
  virtual bool CanHandOverTo(HOMItemGlow* other) {
    (void)other;
    return true;
  }
  // An image the effect shows instead of the item's own.
  virtual bool GetImageName(std::string& out) {
    (void)out;
    return false;
  }

  HOMItem* item;
  std::string name;
  std::string param;
  bool active = false;
};

class HOMItemGlowFactory : public num::MetaFactory1<HOMItemGlow, HOMItem*> {
 public:
  // Filled with every effect name on first use.
  static HOMItemGlowFactory& Instance();
  // A new effect owned by the caller, or null when not even "default" is
  // registered.
  HOMItemGlow* Create(const std::string& spec, HOMItem* item) const;

 private:
  HOMItemGlowFactory();
};

// "default" and "glow": a white highlight that rises while the item is
// highlighted, falls by itself and pulses; glow[0.5] peaks at half alpha.
class HOMItemGlowFX : public HOMItemGlow {
 public:
  using HOMItemGlow::HOMItemGlow;
  void Init() override;
  void SwitchOn() override;
  void SwitchOff() override {}
  void OnHighlightedFrame() override;
  void Update(float dt) override;
  uint32_t GetHighlightColor() override;

  float intensity = 0.0f;
  float fadeSpeed = 10.0f;
  float riseFactor = 2.0f;
  float strength = 1.0f;
};

// "highlight", "highlight_s", "highlight_f": a white highlight that fades in
// and out linearly at the name's speed.
class HOMItemHighlight : public HOMItemGlow {
 public:
  HOMItemHighlight(HOMItem* owner, float fadeSpeed) : HOMItemGlow(owner), speed(fadeSpeed) {}
  void SwitchOn() override;
  void SwitchOff() override { on = false; }
  void Update(float dt) override;
  uint32_t GetHighlightColor() override;

  float intensity = 0.0f;
  float speed;
  bool on = false;
};

// The "colorize_" names: a coloured highlight fading at 10 per second.
class HOMItemColorize : public HOMItemHighlight {
 public:
  HOMItemColorize(HOMItem* owner, int32_t kind) : HOMItemHighlight(owner, 10.0f), colorKind(kind) {}
  uint32_t GetHighlightColor() override;

  int32_t colorKind;
};

// The "spectral" names: the coloured highlight fades in while the body
// fades out.
class HOMItemSpectral : public HOMItemColorize {
 public:
  using HOMItemColorize::HOMItemColorize;
  bool DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
};

// The "spec_glow" names: a steady cross-fade between the body and the
// coloured highlight, switched on and off at once.
class HOMItemSpectralGlow : public HOMItemGlow {
 public:
  HOMItemSpectralGlow(HOMItem* owner, int32_t kind) : HOMItemGlow(owner), colorKind(kind) {}
  void Update(float dt) override;
  bool DrawItem(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  uint32_t GetHighlightColor() override;

  float intensity = 0.9f;
  int32_t direction = -1;
  float speed = 1.5f;
  int32_t colorKind;
};

// "none": on and off at once, no colour of its own.
class HOMItemGlowNone : public HOMItemGlow {
 public:
  using HOMItemGlow::HOMItemGlow;
};

}  // namespace hom
