/*
 * Runs the in-game screen: picks an entry room, swaps rooms through the room cache and hides the
 * showcase panel while the screen is up. RegisterGameScreen puts the state into the game flow and
 * points the main menu's button at it.
 */
#include "game/pz2_game_state.h"

#include "base/log.h"
#include "gameflow/game_flow_manager.h"
#include "hom/data/room_data.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace pz2 {

namespace {

constexpr const char* kShowcasePanel = "Showcase";

}  // namespace

PZ2GameState::PZ2GameState(camera::AbstractCamera* camera) : HOMGameState(camera, "ui/gameui.ui") {}

bool PZ2GameState::Enter() {
  if (!room_ && entryRoom_.empty()) {
    hom::RoomData* rooms = hom::RoomData::Instance();
    if (const hom::RoomInfo* first = rooms ? rooms->GetDefaultRoom() : nullptr) entryRoom_ = first->name;
  }
  if (ui::UIWidget* showcase = ui::UIManager::Instance().FindPanel(kShowcasePanel)) {
    // Remembers whether the panel was visible, so that Exit shows again only what was hidden here.
    showcaseHidden_ = showcase->IsVisible();
    showcase->SetVisible(false);
  }
  return HOMGameState::Enter();
}

bool PZ2GameState::Exit() {
  if (ui::UIWidget* showcase = ui::UIManager::Instance().FindPanel(kShowcasePanel); showcase && showcaseHidden_)
    showcase->SetVisible(true);
  showcaseHidden_ = false;
  return HOMGameState::Exit();
}

bool PZ2GameState::ChangeRoom(const std::string& name) {
  // The old room goes before the new one is acquired. When loading fails, the new room returns to
  // the cache and the old one does not come back.
  UnloadRoom();
  hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
  hom::HOMRoom* room = cache.AcquireRoom(this, false);
  if (!room->Load(name)) {
    cache.ReleaseRoom(room);
    return false;
  }
  room_ = room;
  room_->Activate();
  return true;
}

void RegisterGameScreen(camera::AbstractCamera* camera) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!flow.Find(PZ2GameState::kName)) flow.RegisterState(PZ2GameState::kName, new PZ2GameState(camera));
  if (auto* menu = dynamic_cast<gameflow::UIState*>(flow.Find("MainMenu")))
    menu->BindTransitionButton("PLAY_GAME", PZ2GameState::kName, "", nullptr);
}

}  // namespace pz2
