#include "game/pz2_main_menu_state.h"

#include "app/game_application.h"
#include "res/game_rms.h"
#include "gameflow/achievements.h"
#include "gameflow/game_settings.h"
#include "gameflow/game_flow_manager.h"

namespace pz2 {

PZ2MainMenuState::PZ2MainMenuState(GameApp& app, camera::AbstractCamera* camera)
    : UIState(camera, kPanelFile, "", ""), app_(app) {}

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
