/*
 * Shows a set of eyes configured from a named record of the eye table. SetImage looks the record
 * up and feeds it to the eyes object, Tick moves the pupils, and PreDraw and Draw keep the eyes
 * centred on the item's rectangle.
 */
#include "hom/play/item/hom_item_eyes.h"

#include "base/log.h"
#include "hom/data/effect_data.h"
#include "hom/play/item/hom_item_room.h"

namespace hom {

HOMItemEyes::~HOMItemEyes() = default;

void HOMItemEyes::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                       int32_t height, int32_t layerId, const std::string& param) {
  HOMItem::Init(name, image, x, y, width, height, layerId, param);
  SetImage(!param.empty() ? param : !image.empty() ? image : name);
}

void HOMItemEyes::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  EyesFXData* table = EyesFXData::Instance();
  // A missing table is treated like a missing record: it is logged, and info and eyes keep their
  // earlier state.
  const EyesFXInfo* record = table ? table->Find(name) : nullptr;
  if (!record) {
    LOG(MSG_BADDATA) << "Eyes data " << name << " does not exist!!";
    return;
  }
  info = record;
  eyes.Setup(record->background, record->pupil, record->foreground, Position, record->useMask,
             record->isAdditive);
  eyes.SetMoveTime(record->duration);
  eyes.SetRangeX(record->maxRangeH);
  eyes.SetRangeY(record->maxRangeV);
  eyes.SetBehavior(record->behavior);
  for (const math::Vec2& offset : record->offsets) eyes.AddEye(offset);
}

void HOMItemEyes::Tick(float dt) {
  if (!Paused) eyes.Update(dt);
  HOMItem::Tick(dt);
}

// Position is the rectangle's corner, so half the size is added: position (100, 50) with size (40,
// 20) centres the eyes at (120, 60).
void HOMItemEyes::PreDraw(const math::Vec2& /*offset*/, float /*zoom*/) { eyes.SetPosition(Position + Size * 0.5f); }

void HOMItemEyes::Draw(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  const math::Vec2 kept = eyes.centre;
  eyes.SetPosition(drawPos + Size * 0.5f);
  eyes.Render(offset, zoom);
  eyes.SetPosition(kept);
}

bool HOMItemEyes::HitTest(const math::Vec2& point) {
  if (!HOMItem::HitTest(point)) return false;
  if (HasHotspot()) return true;
  // The base test has passed by now, so this only narrows the hit to the eyes' picture. The point
  // is converted to room coordinates first when there is a room.
  return eyes.HitTest(Room ? ItemRooms().ToRoomPoint(Room, point) : point);
}

}  // namespace hom
