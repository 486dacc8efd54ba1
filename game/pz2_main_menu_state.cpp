#include "game/pz2_main_menu_state.h"

#include "app/game_application.h"
#include "game/pz2_showcase.h"
#include "gameflow/achievements.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_settings.h"
#include "res/game_rms.h"
#include "ui/ui_widget.h"

namespace pz2 {

PZ2MainMenuState::PZ2MainMenuState(GameApp& app, camera::AbstractCamera* camera)
    : UIState(camera, kPanelFile, "", ""), app_(app) {
  // The showcase belongs to the menu alone: as one of its panels it is shown
  // on entering the menu and hidden on leaving it, for the game, the map,
  // the credits or any other screen.
  if (ui::UIWidget* showcase = LoadShowcasePanel()) {
    showcase->SetVisible(false);
    panels_.push_back(showcase);
  }
}

bool PZ2MainMenuState::Enter() {
  const bool entered = UIState::Enter();
  GameRMS* store = app_.GetStore();
  if (store && store->GetProfileCount() == 0) {
    if (auto* settings = dynamic_cast<GameSettings*>(app_.GetSettings())) settings->OpenProfilePopup();
  }
  return entered;
}

bool PZ2MainMenuState::Tick(float frameDelta) {
  const bool ticked = UIState::Tick(frameDelta);
  if (auto* achievements = dynamic_cast<Achievements*>(app_.GetAchievements())) achievements->Tick(frameDelta);
  return ticked;
}

void RegisterMainMenuState(GameApp& app, camera::AbstractCamera* camera) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!flow.Find(PZ2MainMenuState::kName)) flow.RegisterState(PZ2MainMenuState::kName, new PZ2MainMenuState(app, camera));
}

}  // namespace pz2
