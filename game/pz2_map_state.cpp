/*
 * Runs the map screen as a state of the game flow. Entering stamps the time, and leaving hands
 * that stamp to PZ2GameState to be counted as play time. Choosing a room stores it in the game
 * state before the switch to that state is asked for.
 */
#include "game/pz2_map_state.h"

#include "game/pz2_focus_lost_popup.h"
#include "game/pz2_game_state.h"
#include "gameflow/game_flow_manager.h"
#include "hom/data/map_data.h"
#include "hom/play/item/hom_item.h"

namespace pz2 {

namespace {
constexpr const char* kGameScreen = "game";
constexpr const char* kMapButton = "map_btn";
}  // namespace

PZ2MapState::PZ2MapState(camera::AbstractCamera* camera) : HOMMapState(camera, kPanelFile) {}

bool PZ2MapState::Enter() {
  // Set first: an exit after a failed entry counts nothing.
  entryTime_ = PZ2GameState::Now();
  return HOMMapState::Enter();
}

void PZ2MapState::OnFocusLost() {
  HOMMapState::OnFocusLost();
  PZ2FocusLostPopup::Instance().Show();
}

bool PZ2MapState::Exit() {
  PZ2GameState::CountPlayTime(entryTime_);
  return HOMMapState::Exit();
}

void PZ2MapState::GoToRoom(const std::string& room) {
  auto* game = dynamic_cast<HOMGameState*>(gameflow::GameFlowManager::Instance().Find(kGameScreen));
  // The cast also gives null when the registered state is of another type; in that case, or
  // without a room name, the map stays open.
  if (!game || room.empty()) return;
  game->SetEntryRoom(room);
  SetNextState(kGameScreen);
}

bool PZ2MapState::IsAreaAvailable(hom::MapAreaInfo* area) { return area != nullptr; }

bool PZ2MapState::IsAreaNew(hom::MapAreaInfo* area) {
  (void)area;
  return false;
}

void PZ2MapState::OnAreaClicked(hom::MapAreaRecord& record) {
  if (record.state != hom::MapAreaRecord::kOpen && record.state != hom::MapAreaRecord::kCurrent) return;
  if (IsBusy()) return;
  // The current area leads to the room in record.current, an open one to the area's main room.
  EnterArea(record.area, record.state == hom::MapAreaRecord::kCurrent ? record.current : record.main);
}

void RegisterMapScreen(camera::AbstractCamera* camera, gameflow::UIState* gameScreen) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // Find prevents a second state under the same name, while the button is bound on each call that
  // passes a screen.
  if (!flow.Find(PZ2MapState::kName)) flow.RegisterState(PZ2MapState::kName, new PZ2MapState(camera));
  if (gameScreen) gameScreen->BindTransitionButton(kMapButton, PZ2MapState::kName, "", nullptr);
}

}  // namespace pz2
