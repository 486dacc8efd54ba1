#pragma once
// hom::HOMItemEffect: an item whose whole content is one named visual effect
// (sparkles on an object, a glint where to click, a burst played once), so
// that effects are drawn in layer order, saved as deleted when they end and
// removed with the room like any other object. Scene layers of kind
// "effect" make one; the room spawns one when an action or a rule plays an
// effect on an item. An effect item may watch another item: it follows it,
// ends when the item leaves play, and notices when the player clicks, drags
// or combines it.

#include <cstdint>
#include <string>

#include "hom/play/item/hom_item.h"

namespace hom {

class HOMEffect;
class HOMOverlay;

class HOMItemEffect : public HOMItem {
 public:
  using FinishedCallback = void (*)(HOMItemEffect* item, void* user);

  HOMItemEffect(HOMRoom* owner, HOMItem* effectOwner) : HOMItem(owner), EffectOwner(effectOwner) {}
  ~HOMItemEffect() override;

  // The effect of the parameter, else of the image, else of the name.
  void Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
            int32_t height, int32_t layer, const std::string& param) override;
  void Tick(float dt) override;
  void PreDraw(const math::Vec2& offset, float zoom) override;
  void Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) override;
  // Replaces the effect by a new one of that name, started at the item's
  // rectangle and layer.
  void SetImage(const std::string& effectName) override;
  std::string GetTypeName() const override { return "effect"; }
  void* GetKindId() override { return Effect; }

  void SetWatchedItem(HOMItem* item);
  // Listens for clicks, drag starts and combinations of the watched item
  // and for overlays opening and closing; only with a watched item and a
  // room.
  void SetSubscribed(bool on);
  // The room's stop: the effect ends now, or is told to stop unless it has
  // finished; the watched item is forgotten either way.
  void StopEffect(bool now);

  static HOMItem* Create(HOMRoom* owner) { return new HOMItemEffect(owner, nullptr); }

  HOMEffect* Effect = nullptr;
  HOMItem* EffectOwner = nullptr;
  HOMItem* WatchedItem = nullptr;
  bool WatchedTempHidden = false;
  bool FollowWatched = false;
  bool Subscribed = false;
  bool WatchedTouched = false;
  FinishedCallback OnFinished = nullptr;
  void* OnFinishedUser = nullptr;

 private:
  // Whether the watched item is still in play as it was when watching
  // began.
  bool WatchGoesOn() const;
  void DeleteEffect();
  static void OnItemEvent(HOMItem* item, void* owner, intptr_t value);
  static void OnOverlayEvent(HOMOverlay* overlay, void* owner, intptr_t value);
};

}  // namespace hom
