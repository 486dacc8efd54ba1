/*
 * Puts the game's own behaviour behind the framework's hooks for using an inventory item, for a
 * dragged item's way back and for goal events. On the way back OnReturnStarted stores the number
 * of rocks in the record, and DrawReturn reads it for each drawing. Goal events go to the
 * framework first and then to the HUD.
 */
#include "game/play/pz2_intercept.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/utf.h"
#include "game/ui/pz2_game_ui.h"
#include "hom/core/hom_game_ui.h"
#include "hom/data/item_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace pz2 {

namespace {

std::unique_ptr<PZ2Intercept>& Installed() {
  static std::unique_ptr<PZ2Intercept> hook;
  return hook;
}

}  // namespace

void PZ2Intercept::Install() {
  // A second call keeps the hook already there.
  if (!Installed()) Installed() = std::make_unique<PZ2Intercept>();
}

bool PZ2Intercept::OnUseInventoryItem(const hom::ItemInfo* itemData, hom::HOMInventory* inventory) {
  (void)inventory;
  // Only items with a "note" property above 0 are handled here. False means the use was not
  // handled, which is also the answer when there is no room to run the item's actions in.
  if (!itemData || itemData->properties.GetInt("note", 0) <= 0) return false;
  HOMGameState* state = HOMGameState::Current();
  hom::HOMRoom* room = state ? hom::HOMRoomCache::Instance().GetTopRoom(state) : nullptr;
  if (!room) return false;
  room->RunActions(itemData->onUse, std::string(), false);
  return true;
}

bool PZ2DragItem::IsLocked() {
  if (!ui::UIManagerAlive) return false;
  ui::UIWidget* top = ui::UIManager::Instance().GetTopPanel(true);
  return top && top->IsVisible() && util::EqualsNoCase(top->GetName(), kJournalPanel);
}

float PZ2DragItem::RockAngle(float t, float rocks) {
  if (rocks < 1.0f) return 0.0f;
  // One rock is a full sine wave over the flight. With 2 rocks, t = 0.125 gives the sine of a
  // quarter turn, the full kRockDegrees, and t = 1 gives about 0. A whole number of rocks is
  // needed for the item to arrive upright.
  return kRockDegrees * std::sin(t * 6.28318f * rocks);
}

void PZ2DragItem::DrawReturn(RETURN_ITEM* record, const math::Vec2& offset, float uiScale) {
  if (!record) return;
  // Clamped so that position, alpha and scale stay between their start and end values.
  const float t = std::clamp(record->counter.GetProgress(), 0.0f, 1.0f);
  const math::Vec2 position = record->start + (record->end - record->start) * t;
  const float alpha = record->startAlpha + t * (record->endAlpha - record->startAlpha);
  const float scale = record->startScale + t * (record->endScale - record->startScale);
  const uint32_t colour = math::PackColor(math::Vec4(1.0f, 1.0f, 1.0f, alpha));
  record->Render(offset, uiScale, position, RockAngle(t, record->spinFactor), scale, colour);
}

void PZ2DragItem::OnReturnStarted(RETURN_ITEM* record, bool flag) {
  if (record) record->spinFactor = flag ? 2.0f : 0.0f;
}

void PZ2GoalManager::OnGoalEvent(const std::vector<hom::GoalInfo*>* goals) {
  HOMGoalManager::OnGoalEvent(goals);
  auto* hud = dynamic_cast<PZ2GameUI*>(hom::HOMGameUI::Instance());
  if (!hud || !goals || goals->empty()) return;
  // A goal just started may be journal news.
  hud->RequestJournalCheck();
  // Only the first goal of the list is announced, and its entry may be null.
  if (goals->front()) hud->ShowObjective(goals->front()->name);
}

}  // namespace pz2
