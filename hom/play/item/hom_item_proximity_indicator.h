#pragma once
// The proximity indicator: a warmer-or-colder gauge. It tracks a set of room
// items and a reference point (the pointer, or a target item) and shows how
// near the nearest tracked item is by switching between a series of
// pictures from near to far, cross-fading between neighbours, scaling and
// pulsing, with an optional sound on each pulse. Its settings are a record
// of "infos/minigame_indicators.lua" named by the layer's parameter, image
// or name; minigames can hand it the items to track and switch it off.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/play/item/hom_item.h"
#include "ui/ui_sprite.h"

namespace hom {

struct MinigameIndicatorInfo;

class HOMItemProximityIndicator : public HOMItem {
 public:
  // The item sound event played at each pulse peak.
  static constexpr int32_t kPulseSoundEvent = 9;

  explicit HOMItemProximityIndicator(HOMRoom* owner);
  ~HOMItemProximityIndicator() override;

  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void Tick(float dt) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  void DrawDebug(const math::Vec2& offset, float zoom, bool full) override;
  void SetImage(const std::string& name) override;
  std::string GetTypeName() const override { return "indicatordist"; }

  // The list's non-null items; whether any is left.
  virtual bool SetTrackedItems(const std::vector<HOMItem*>& items);
  virtual void Enable();
  // Freezes the gauge on its first picture until Enable.
  virtual void Disable();

  // The opacities the two pictures are drawn with: the current one at
  // Alpha, the next farther one at the rest, both times the colour's alpha
  // and the pulse.
  float SpriteOpacity() const { return Alpha * Color.w * pulse; }
  float NextSpriteOpacity() const { return (1.0f - Alpha) * Color.w * pulse; }

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemProximityIndicator(owner); }

  ui::UISprite sprite;
  // The next farther picture, for the cross-fade.
  ui::UISprite nextSprite;
  std::vector<HOMItem*> tracked;
  const MinigameIndicatorInfo* record = nullptr;
  HOMItem* target = nullptr;
  bool enabled = true;
  bool resolvePending = false;
  float minScale = 0.0f;
  float maxScale = 1.0f;
  int32_t nearest = -1;
  math::Vec2 reference;
  float pulsePhase = 0.0f;
  float pulse = 1.0f;

 private:
  // A picture of the sprite set into a sprite, fitted to the item.
  void LoadFitted(ui::UISprite& into, const std::string& name);
  void Subscribe(bool on);
  static void OnItemGone(HOMItem* item, void* owner, intptr_t value);
  bool subscribed_ = false;
};

}  // namespace hom
