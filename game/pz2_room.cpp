#include "game/pz2_room.h"

#include <vector>

#include "base/log.h"
#include "core/scripthelper.h"
#include "core/strman.h"
#include "core/utf.h"
#include "hom/play/item/hom_item_links.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace pz2 {

void PZ2Room::ShowMessage(const std::string& key, float seconds, int32_t number) {
  (void)number;
  // The hovered item's tooltip, asked for again every frame, waits while a
  // note (a timed message that is not a tooltip) still shows over that same
  // item; another item under the pointer says what it is.
  if (inTooltip_ && note_ && !message_.empty() && tooltipItem_ == noteOver_) return;
  describing_ = inTooltip_ && !key.empty() && seconds > 0.0f;
  described_ = describing_ ? tooltipItem_ : nullptr;
  if (describing_) describedThisTick_ = true;
  if (key.empty() || seconds <= 0.0f) {
    message_.clear();
    messageTimer_ = math::Counter(0.0f, -1.0f);
    note_ = false;
  } else {
    message_ = key;
    messageTimer_ = math::Counter(seconds, seconds);
    note_ = !inTooltip_;
    if (note_) noteOver_ = GetHoveredItem();
  }
  SetLine(message_);
}

void PZ2Room::ShowItemTooltip(const hom::ItemInfo* info, hom::HOMItem* item) {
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

void PZ2Room::SetLine(const std::string& text) {
  if (!ui::UIManagerAlive) return;
  ui::UIWidget* panel = ui::UIManager::Instance().FindPanel(kMessagePanel);
  ui::UIWidget* line = panel ? panel->FindChild(kMessageWidget) : nullptr;
  if (!line) return;
  // A text key shows its text; a text the table lacks shows as it is.
  const std::u16string own = util::ToWide(text);
  line->SetTextW(text.empty() ? std::u16string() : lang::StrMan::Instance().GetText(text, own));
  line->SetVisible(!text.empty());
}

}  // namespace pz2
