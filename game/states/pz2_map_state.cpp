#include "game/states/pz2_map_state.h"

#include "game/ui/pz2_focus_lost_popup.h"
#include "game/states/pz2_game_state.h"
#include "game/ui/pz2_map_preview.h"
#include "game/app/pz2_profile.h"

#include "app/console.h"
#include "app/game_application.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/goal_data.h"
#include "hom/data/map_data.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/item/hom_item.h"
#include "hom/progress/hom_goal_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace pz2 {

namespace {
constexpr const char* kMapButton = "MapBtn";
}  // namespace

PZ2MapState::PZ2MapState(camera::AbstractCamera* camera) : HOMMapState(camera, kPanelFile) {}

bool PZ2MapState::Enter() {
  // Set first: an exit after a failed entry counts nothing.
  entryTime_ = PZ2GameState::Now();
  const int32_t difficulty = PZ2GetProfileValue(kValueDifficulty);
  const bool easyOrMedium = difficulty == 0 || difficulty == 1;
  // The map's tutorial once per player, and never once the player has
  // stopped the game's tutorial.
  if (easyOrMedium && HOMGameRMS::Instance() && PZ2GetProfileValue(kValueMapTutorial) == 0 &&
      PZ2GetProfileValue(kValueTutorialStopped) == 0) {
    PZ2SetProfileValue(kValueMapTutorial, 1);
    auto* current = dynamic_cast<HOMGameState*>(gameflow::GameFlowManager::Instance().GetCurrentState());
    if (PZ2GameState::OffersTutorial()) (current ? current : this)->StartTutorial(kTutorial);
  }
  const bool entered = HOMMapState::Enter();
  if (!easyOrMedium) HideMarkers();
  ShowGoalTexts();
  return entered;
}

void PZ2MapState::HideMarkers() {
  hom::HOMMapAreaData* maps = hom::HOMMapAreaData::Instance();
  if (!maps || !currentMap) return;
  std::vector<hom::MapAreaInfo*> list;
  maps->GetAreasForMap(currentMap->name, list);
  for (hom::MapAreaInfo* area : list)
    if (hom::HOMItem* seal = FindTasksItem(area)) Show(seal, false);
}

void PZ2MapState::ShowGoalTexts() {
  hom::HOMGoalManager* goals = hom::HOMGoalManager::Instance();
  if (!goals || !goalFrame_) return;
  const std::vector<hom::GoalInfo*>& current = goals->GetActiveGoals();
  if (current.empty() || !current.front()) return;
  const std::string& name = current.front()->name;
  if (ui::UIWidget* text = goalFrame_->FindChild(kShortDesc)) text->SetText(name + "_shortdesc");
  if (ui::UIWidget* text = goalFrame_->FindChild(kLongDesc)) text->SetText(name + "_longdesc");
}

void PZ2MapState::OnUIHooked(ui::UIWidget* panel) {
  if (panel) goalFrame_ = panel->FindChild(kGoalFrame);
}

bool PZ2MapState::ForcesGuideLines() {
  GameApp* app = GameApp::Instance();
  return app && app->IsCheatMode();
}

void PZ2MapState::OnKeyDown(const input::KeyState& key) {
  if (console::Console::Instance().IsOpen() || ui::UIManager::Instance().HasTextFocus()) return;
  if (key.code == kEscapeKey) {
    if (!gameflow::UIPopupManager::Instance().CloseTopPopup(false, nullptr, true))
      hom::HOMPopupContainer::Instance().ShowPopup(PZ2GameState::kPausePopup);
    return;
  }
  HOMMapState::OnKeyDown(key);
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
  if (room.empty()) return;
  PZ2GameState::ContinueGame(room, this, false);
}

// The player's values hold each area's state: open once the story or a
// visit opened it, new until the player has been there.
bool PZ2MapState::IsAreaAvailable(hom::MapAreaInfo* area) { return area && PZ2IsMapAreaOpen(area->name); }

bool PZ2MapState::IsAreaNew(hom::MapAreaInfo* area) { return area && PZ2IsMapAreaNew(area->name); }

hom::HOMMapPreview* PZ2MapState::CreatePreview() { return new PZ2MapPreview(this); }

void PZ2OpenMapScreen(HOMGameState* caller, bool centre) {
  // This map neither scrolls nor zooms to the player's area: there is
  // nothing to centre.
  (void)centre;
  if (caller) {
    caller->SetNextState(PZ2MapState::kName, -1.0f);
    return;
  }
  gameflow::GameFlowManager::Instance().TransitionTo("fade", PZ2MapState::kName, "", nullptr);
}

void RegisterMapScreen(camera::AbstractCamera* camera, gameflow::UIState* gameScreen) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!flow.Find(PZ2MapState::kName)) flow.RegisterState(PZ2MapState::kName, new PZ2MapState(camera));
  // The game screen's map button opens the map through the game state's
  // own state change, as every other way onto the map does.
  if (gameScreen)
    gameScreen->SetWidgetCallback(kMapButton, ui::UIWidget::kEventLmbRelease,
                                  [gameScreen] { PZ2OpenMapScreen(dynamic_cast<HOMGameState*>(gameScreen), false); });
}

}  // namespace pz2
