#pragma once
// "icon_move": pieces cross the minigame as their small icons. A reported
// match takes both pieces out of the room; their pictures cross-fade into
// their icons, a trail follows each, and the two icons fly to meet halfway,
// spinning upright, where the match effect plays; the first piece may then
// fly on to a waypoint as its icon and stay there. A move without a partner
// flies the piece's icon straight to its target. The effects are the
// minigame's name followed by "_onbegin", "_onfollow" and "_onmatch".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/hom_minigame_item_anim.h"
#include "ui/ui_sprite.h"

namespace hom {

class HOMEffect;
class HOMItem;
struct WaypointInfo;

class HOMMinigameItemAnimIconMove : public HOMMinigameItemAnim {
 public:
  // Icons travel this many screen units a second.
  static constexpr float kSpeed = 0.7f;
  static constexpr float kFadeTime = 0.3f;

  struct IconRecord {
    // The piece it carries (not owned), for whoever asks what flies.
    HOMItem* item = nullptr;
    // Centres of the icon, where it leaves and where it lands.
    math::Vec2 start;
    math::Vec2 end;
    math::Counter flightTimer{0.0f, 0.0f};
    math::Counter fadeTimer{kFadeTime, kFadeTime};
    ui::UISprite icon;
    // The piece's own picture, shown first and faded into the icon; empty
    // for a record that flies the icon at once.
    ui::UISprite picture;
    // The record fades from the picture first; a picture whose image is
    // missing is only left out of the drawing, its fade still takes place.
    uint8_t fadesIn = 0;
    float startAngle = 0.0f;
    int32_t spin = 1;
    uint8_t active = 1;
    uint8_t removeWhenDone = 1;
    uint8_t matchEffect = 0;
    HOMEffect* trail = nullptr;
    // Activated on arrival; listed in records as well, not owned here.
    IconRecord* next = nullptr;
  };

  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  static HOMMinigameItemAnim* Create(HOMMinigameBase* minigame);

  void Init() override {}
  // The icons left standing stay until the animation goes.
  void Stop() override {}
  bool IsBusy() override { return busy != 0; }
  void Tick(float dt) override;
  void Render(const math::Vec2& offset, float scale) override;
  void RenderOverlay(const math::Vec2& offset, float scale) override;
  bool MoveItem(HOMItem* item, float x, float y, HOMItem* slotItem, const WaypointInfo* waypoint) override;
  bool SwapItems(HOMItem*, HOMItem*, int32_t, int32_t, const math::Vec2&, const math::Vec2&, int32_t,
                 int32_t) override {
    return false;
  }
  bool ChangeImage(HOMItem*, const std::string&, int32_t, void*) override { return false; }
  bool KeepsItemPositions() override { return false; }

  // The icon's rotation at progress t of a flight.
  static float SpinAngle(float startAngle, int32_t spin, float t);

  std::vector<std::unique_ptr<IconRecord>> records;
  uint8_t busy = 0;

 private:
  // A record carrying the piece's icon between two top-left places.
  IconRecord* AddRecord(HOMItem* item, const math::Vec2& from, const math::Vec2& to, bool withPicture);
  HOMEffect* PlayEffect(const char* suffix, const math::Vec2& position, const math::Vec2& size);
};

}  // namespace hom
