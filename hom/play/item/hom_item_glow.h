#pragma once
// hom::HOMItemGlow: the highlight an item shows while hovered, selected or
// forced to glow, a small object made by name and owned by the item. An
// effect may tint the item's highlight pass, draw the item itself in another
// way or show another image instead of the item's. The registry
// (HOMItemGlowFactory) makes an effect from its text, name[param]; an
// empty or unknown name makes the effect registered as "default". The kinds
// register themselves where they are built; with none registered the
// registry makes nothing and the item draws without an effect.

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
  static HOMItemGlowFactory& Instance();
  // A new effect owned by the caller, or null when not even "default" is
  // registered.
  HOMItemGlow* Create(const std::string& spec, HOMItem* item) const;
};

}  // namespace hom
