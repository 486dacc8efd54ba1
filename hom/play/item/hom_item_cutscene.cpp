/*
 * Runs a cutscene as one item of a room and lets a cutscene reach items of that room. Init chooses
 * the file name, SetImage loads the file, Tick advances it unless the item is hidden or paused,
 * and Draw renders it. Custom actions come back through OnTrigger, which finds the item in
 * userData. The actor class holds bare pointers to a room and an item it does not own, so it
 * listens for room releases and checks the item again before using it.
 */
#include "hom/play/item/hom_item_cutscene.h"

#include "core/string_util.h"
#include "hom/data/room_data.h"
#include "hom/play/item/hom_item_room.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"

namespace hom {

// ---------------------------------------------------------------- the item

HOMItemCutscene::HOMItemCutscene(HOMRoom* owner) : HOMItem(owner) {
  cutscene.userData = this;
  cutscene.customActionCallback = &HOMItemCutscene::OnTrigger;
}

HOMItemCutscene::~HOMItemCutscene() = default;

void HOMItemCutscene::Init(const std::string& name, const std::string& image, int32_t x, int32_t y, int32_t width,
                           int32_t height, int32_t layer, const std::string& param) {
  // The parameter wins over the image, and the image over the item's name. While a room test runs
  // nothing is set here.
  if (!ItemRooms().RoomTestRunning()) SetImage(!param.empty() ? param : !image.empty() ? image : name);
  HOMItem::Init(name, image, x, y, width, height, layer, param);
}

void HOMItemCutscene::SetImage(const std::string& name) {
  HOMItem::SetImage(name);
  if (name.empty()) return;
  const std::string file = "cutscenes/" + name + ".lua";
  // The same file read twice would play every actor twice.
  if (util::EqualsNoCase(file, cutscene.path)) return;
  cutscene.Load(file);
}

void HOMItemCutscene::Tick(float dt) {
  if (TempInvisible || !Visible) return;
  if (!Paused) cutscene.Tick(dt);
  HOMItem::Tick(dt);
}

void HOMItemCutscene::Draw(const math::Vec2&, const math::Vec2& offset, float zoom) { cutscene.Render(offset, zoom); }

void HOMItemCutscene::DrawHighlight(const math::Vec2& drawPos, const math::Vec2& offset, float zoom) {
  HOMItem::DrawHighlight(drawPos, offset, zoom);
  cutscene.Render(offset, zoom);
}

void HOMItemCutscene::OnTrigger(const std::string& actions, const std::string& target, cutscene::Cutscene::Actor*,
                                void* user) {
  auto* self = static_cast<HOMItemCutscene*>(user);
  if (!self) return;
  if (target.empty()) {
    self->RunActions(actions);
    return;
  }
  HOMRoom* room = self->Room;
  if (!room) return;
  const RoomInfo* record = room->GetRoomInfo();
  // Compared without case. The item is looked up only after the room's actions have run, so it
  // sees the list they leave behind.
  if (record && util::EqualsNoCase(record->name, target)) room->RunActions(actions, std::string(), false);
  if (HOMItem* item = room->GetItems().FindByName(target)) item->RunActions(actions);
}

// ---------------------------------------------------------------- the actor

HOMCutsceneItem::HOMCutsceneItem(cutscene::Cutscene* owner) : CutsceneElement(owner) {
  // The cache keeps this pointer, so the destructor must unsubscribe or a later release would call
  // into a dead element.
  HOMRoomCache::Instance().Subscribe(this, &HOMCutsceneItem::OnRoomReleased, 0);
}

HOMCutsceneItem::~HOMCutsceneItem() { HOMRoomCache::Instance().Unsubscribe(this); }

void HOMCutsceneItem::OnRoomReleased(HOMRoom* released, void* self, intptr_t) {
  auto* element = static_cast<HOMCutsceneItem*>(self);
  if (!element || !released || released != element->room) return;
  element->room = nullptr;
  element->item = nullptr;
}

void HOMCutsceneItem::SetData(const std::string& name) {
  // The room is bound once, on the first call that finds one. Later names are looked up in that
  // same room until its release clears it.
  if (!room) room = HOMRoomCache::Instance().GetTopRoom(nullptr);
  if (room) item = room->GetItems().FindByName(name);
}

void HOMCutsceneItem::Tick(float) {
  if (room && item && !room->GetItems().IndexOf(item)) item = nullptr;
}

// The cutscene never ticks an external actor, so the item is looked for in
// its room before each use: one that has left may be gone.
bool HOMCutsceneItem::HitTest(const math::Vec2& point) {
  Tick(0.0f);
  return item && item->HitTest(point);
}

void HOMCutsceneItem::SetAnimation(const std::string& name) {
  Tick(0.0f);
  if (item) item->SetImage(name);
}

void HOMCutsceneItem::Register() {
  cutscene::CutsceneElementFactory::Instance().Register(
      "roomitem", [](cutscene::Cutscene* owner) -> cutscene::CutsceneElement* { return new HOMCutsceneItem(owner); });
}

}  // namespace hom
