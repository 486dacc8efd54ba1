/*
 * Splits each frame in two: Tick draws the visible items with a larger Layer than the surface into
 * its picture and then advances the waves, and Render draws the remaining items from the room's
 * list. The flag captured_ joins the halves. It is cleared at the start of a tick and set only
 * after a finished capture, and without it the room draws itself as usual. Waves come from presses
 * and from the idle timer, and both go through MakeWave.
 */
#include "hom/fx/hom_room_water.h"

#include <vector>

#include "core/random.h"
#include "gfx/graphics.h"
#include "hom/data/room_dressing_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "vfx/vfx_water.h"

namespace hom {

// ---- the surface

HOMWaterSurface::HOMWaterSurface(HOMRoom* room, const std::string& name) : room_(room), name_(name) {
  supported_ = vfx::VFXWater::IsSupported();
  if (WaterData* table = WaterData::Instance()) {
    record_ = table->Find(name);
    if (!record_) record_ = table->Find("old_style");
  }
  // Without a record there is neither an effect nor a fallback picture, and OnStart ends the room
  // effect.
  if (!record_) return;
  if (supported_) {
    effect_ = std::make_unique<vfx::VFXWater>(math::Vec2(0.0f, 0.0f), math::Vec2(1.1f, 1.1f));
    if (!effect_->Create(record_->width, record_->height, record_->surface)) {
      // supported_ stays true here, so Render draws nothing instead of turning to the fallback
      // picture.
      effect_.reset();
      return;
    }
    effect_->tintRed = record_->colorR;
    effect_->tintGreen = record_->colorG;
    effect_->tintBlue = record_->colorB;
    if (record_->randomWave) RestartIdle();
  } else {
    fallback_.Load(record_->surface, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  }
}

// Defined here because the header only forward-declares VFXWater, and the unique_ptr needs the
// full type to delete it.
HOMWaterSurface::~HOMWaterSurface() = default;

void HOMWaterSurface::RestartIdle() {
  if (!record_) return;
  idle_.Start(num::Random::Global().RangeFloat(record_->intervalMin, record_->intervalMax));
}

bool HOMWaterSurface::IsValid() const { return effect_ && effect_->GetTextureCache(); }

bool HOMWaterSurface::BeginCapture(bool withSurface) {
  if (!supported_ || !effect_) return false;
  if (!effect_->BeginBackground({0.0f, 0.0f}, withSurface)) return false;
  // Set only once the background has really begun, so that EndCapture never closes one that was
  // refused.
  capturing_ = true;
  return true;
}

void HOMWaterSurface::EndCapture() {
  if (!supported_ || !capturing_) return;
  effect_->EndBackground();
  capturing_ = false;
}

void HOMWaterSurface::Render(const math::Vec2& offset, float scale) {
  if (supported_) {
    if (effect_) effect_->Render(offset, scale);
    return;
  }
  if (!fallback_.HasImage()) return;
  // Room to screen: at offset (0.2, 0) and scale 1.5 the picture stands at (-0.3, 0) with size
  // 1.5.
  fallback_.pos = (math::Vec2() - offset) * scale;
  fallback_.size = math::Vec2(scale, scale);
  fallback_.colour =
      record_ ? math::PackColor(record_->colorR / 255.0f, record_->colorG / 255.0f, record_->colorB / 255.0f, 0.1f)
              : math::PackColor(1.0f, 1.0f, 1.0f, 0.1f);
  fallback_.Draw();
}

void HOMWaterSurface::Tick(float dt) {
  if (!supported_) {
    fallback_.Tick(dt);
    return;
  }
  if (!effect_) return;
  effect_->Update(dt, {0.0f, 0.0f});
  if (!record_ || !record_->randomWave || !room_) return;
  idle_.Tick(dt);
  if (!idle_.IsExpired()) return;
  math::Vec2 low, high;
  room_->GetScrollBounds(low, high);
  // The drop may land outside the water or on an item in front of it. No wave is made then, and
  // the timer still starts again.
  MakeWave(false, num::Random::Global().RangeVec2(low, high), true);
  // An interval of -1 to -1 expires again at once: an idle wave a frame.
  RestartIdle();
}

int32_t HOMWaterSurface::MakeWave(bool pressed, const math::Vec2& point, bool checkItems) {
  if (!supported_ || !effect_ || !record_) return 0;
  if (!Covers(point)) return 0;
  if (checkItems && room_) {
    HOMItem* top = room_->HitTestItems(point);
    // A smaller Layer is nearer the player. With the water at 10, an item at 5 stops the wave and
    // 5 is returned, while an item at 10 lets it through.
    if (top && top->Layer < layer) return top->Layer;
  }
  effect_->Disturb(point, pressed ? record_->wavePowerPressed : record_->wavePowerIdle);
  ++waves_;
  return 0;
}

void HOMWaterSurface::Disturb(bool buttonDown, const math::Vec2& position, float strength) {
  (void)strength;
  // The pointer resting on the water makes no wave; a press does.
  if (buttonDown) MakeWave(true, position, true);
}

// ---- the room effect

HOMRoomWater::HOMRoomWater(HOMRoom* room) : HOMRoomFX(room) { behind_.ownsObjects = false; }
HOMRoomWater::~HOMRoomWater() = default;

void HOMRoomWater::OnStart() {
  surface_ = std::make_unique<HOMWaterSurface>(GetRoom(), param);
  // A renderer without waves is no reason to finish, since the fallback picture then stands in.
  if (!surface_->GetRecord() || (surface_->IsSupported() && !surface_->IsValid())) finished = true;
}

void HOMRoomWater::Tick(float dt) {
  captured_ = false;
  if (!surface_) return;
  HOMRoom* room = GetRoom();
  // Nothing draws the surface while the scene is hidden; the first frame
  // that shows it again captures first.
  if (surface_->IsValid() && enabled && room && room->IsInSight()) {
    // The list only borrows the room's items. It is filled anew each time and emptied below, so no
    // item pointer is kept until the next tick.
    behind_.items.clear();
    for (HOMItem* item : room->GetItems().items)
      if (item && item->Layer > surface_->layer && item->IsVisible()) behind_.items.push_back(item);
    if (!behind_.items.empty()) {
      // The pictures are drawn before the capture begins, in the room's
      // drawing order, furthest back first.
      ImageCache* picture = surface_->GetEffect() ? surface_->GetEffect()->GetTextureCache() : nullptr;
      behindCache_.Prepare(behind_, {0.0f, 0.0f}, 1.0f, picture);
      // A ground laid over the whole screen hides the surface's picture.
      if (surface_->BeginCapture(!behindCache_.PreparedGroundCoversScreen())) {
        // Must get the same list, offset, scale and picture as Prepare above.
        behindCache_.DrawPrepared(behind_, {0.0f, 0.0f}, 1.0f, picture);
        surface_->EndCapture();
        captured_ = true;
      }
    }
    behind_.items.clear();
  }
  surface_->Tick(dt);
}

void HOMRoomWater::Render(const math::Vec2& offset, float scale) {
  // Opposite of DrawsRoomUnder: when nothing was captured the room draws its own items, and
  // drawing them here too would show them twice.
  if (!captured_ || !surface_ || !surface_->IsSupported()) return;
  HOMRoom* room = GetRoom();
  if (!room) return;
  const std::vector<HOMItem*>& items = room->GetItems().items;
  for (HOMItem* item : items)
    if (item && item->Layer <= surface_->layer && item->IsVisible()) item->Render(offset, scale);
}

bool HOMRoomWater::DrawsRoomUnder() const { return !(surface_ && surface_->IsSupported() && captured_); }

bool HOMRoomWater::DisturbWater(const math::Vec2& position, bool leaving) {
  // Asked first because MakeWave also returns 0 for a point outside the water.
  if (!surface_ || !surface_->Covers(position)) return false;
  (void)leaving;
  return surface_->MakeWave(true, position, true) == 0 && surface_->GetWaveCount() > 0;
}

}  // namespace hom
