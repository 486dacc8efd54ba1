#include "game/pz2_room.h"

#include <vector>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/utf.h"
#include "hom/play/item/hom_item_links.h"
#include "hom/progress/hom_inventory.h"

namespace pz2 {

void PZ2Room::ShowMessage(const std::string& key, float seconds, int32_t number) {
  // The hovered item's tooltip, asked for again every frame, waits while a
  // note (a timed message that is not a tooltip) still shows over that same
  // item; another item under the pointer says what it is.
  if (inTooltip_ && note_ && !message_.empty() && tooltipItem_ == noteOver_) return;
  PZ2GameUI& hud = PZ2GameUI::Instance();
  if (key.empty() || seconds <= 0.0f) {
    // Only the room's own message leaves the line; another's (a global
    // hint, the word that there is no hint) stays.
    if (!message_.empty() && hud.GetMessage().text == util::ToWide(message_)) hud.ClearMessage();
    Forget();
    return;
  }
  const std::u16string wide = util::ToWide(key);
  hud.ShowMessage(wide, seconds, number);
  // The line keeps a message of a higher priority until it is almost over.
  if (hud.GetMessage().text != wide) return;
  describing_ = inTooltip_;
  described_ = describing_ ? tooltipItem_ : nullptr;
  if (describing_) describedThisTick_ = true;
  message_ = key;
  messageTimer_ = math::Counter(seconds, seconds);
  note_ = !inTooltip_;
  if (note_) noteOver_ = GetHoveredItem();
}

void PZ2Room::Forget() {
  describing_ = false;
  described_ = nullptr;
  message_.clear();
  messageTimer_ = math::Counter(0.0f, -1.0f);
  note_ = false;
}

void PZ2Room::ShowItemTooltip(const hom::ItemInfo* info, hom::HOMItem* item) {
  if (!item) {
    // An inventory entry under the pointer (or none): the interface names it
    // above its slot.
    hom::HOMInventory* inventory = hom::HOMInventory::Instance();
    const hom::InventoryEntry* entry = info && inventory ? inventory->FindEntry(info->name) : nullptr;
    PZ2GameUI::Instance().ShowEntryTooltip(entry);
    if (info) return;
  }
  inTooltip_ = true;
  tooltipItem_ = item;
  HOMRoom::ShowItemTooltip(info, item);
  inTooltip_ = false;
  tooltipItem_ = nullptr;
}

void PZ2Room::Tick(float dt) {
  describedThisTick_ = false;
  HOMRoom::Tick(dt);
  // The hover shows an object's description again every tick it rests on
  // the object: a tick without it means the pointer left the object (for a
  // bird, a barometer or the bare wall, which say nothing).
  if (describing_ && described_ && !describedThisTick_) ShowMessage(std::string(), 0.0f, 9999);
  if (message_.empty()) return;
  // Another message took the line, or the line's own time ran out.
  if (PZ2GameUI::Instance().GetMessage().text != util::ToWide(message_)) {
    Forget();
    return;
  }
  messageTimer_.Tick(dt);
  if (messageTimer_.IsExpired()) ShowMessage(std::string(), 0.0f, 9999);
}

void PZ2Room::Unload() {
  if (!message_.empty()) ShowMessage(std::string(), 0.0f, 9999);
  HOMRoom::Unload();
}

void PZ2Room::OnSceneParsed(script::LuaState* state) {
  HOMRoom::OnSceneParsed(state);
  AddSceneLinks(state);
}

// Links = { { Name, Image, LayerID, Color = { r, g, b, a },
//             Points = { { x, y }, ... } (pixels of the scene) }, ... }
void PZ2Room::AddSceneLinks(script::LuaState* state) {
  const script::LuaObject list = script::GetGlobal(state, "Links");
  if (!list.IsTable() || width_ <= 0 || height_ <= 0) return;
  for (int i = 1; i <= list.GetLength(); ++i) {
    const script::LuaObject entry = list[i];
    if (!entry.IsTable()) continue;
    std::vector<math::Vec2> points;
    const script::LuaObject given = script::GetField(entry, "Points");
    if (given.IsTable())
      for (int p = 1; p <= given.GetLength(); ++p) {
        const math::Vec2 at = script::LuaObjectToVec2(given[p], {0.0f, 0.0f});
        points.emplace_back(at.x * inverseWidth_, at.y * inverseHeight_);
      }
    const std::string name = script::ReadString(entry, "Name", "");
    auto* links = new hom::HOMItemLinks(this);
    links->InitFromFractions(name, script::ReadString(entry, "Image", ""), {0.0f, 0.0f}, {1.0f, 1.0f},
                             script::ReadInt(entry, "LayerID", 0), std::string());
    const math::Vec4 colour = script::ReadVec4(entry, "Color", {1.0f, 1.0f, 1.0f, 1.0f});
    if (links->AddLink(points, 0, math::PackColor(colour), false) == 0)
      LOG(MSG_BADDATA) << "Scene link " << name << " needs two points or more";
    items_.Add(links);
  }
  SortItemsByLayer(false);
}

}  // namespace pz2
