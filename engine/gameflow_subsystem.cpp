/*
 * Passes life-cycle calls on to the game flow's shared objects; the application reference serves
 * only to read the links option at start-up.
 */
#include "engine/gameflow_subsystem.h"

#include "app/game_application.h"
#include "base/log.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_link.h"
#include "gameflow/screen_scale.h"
#include "gameflow/ui_popup_manager.h"

namespace engine {

void GameFlowSubsystem::StartUp() { gameflow::GameLinkHelper::Instance().Startup(app_.UseLinksOption()); }

void GameFlowSubsystem::Frame() { gameflow::GameFlowManager::Instance().Update(); }

void GameFlowSubsystem::Teardown() {
  // The popups go first, so the reset runs with none left.
  gameflow::UIPopupManager::Instance().RemoveAll();
  gameflow::GameFlowManager::Instance().Reset();
}

void GameFlowSubsystem::Shutdown() {
  gameflow::ScreenScale::Release();
  gameflow::GameFlowManager::Instance().Shutdown();
  LOG(MSG_INIT) << "Gameflow manager shutdown";
}

void GameFlowSubsystem::ReleaseDevice() { gameflow::ScreenScale::Release(); }
void GameFlowSubsystem::RestoreDevice() { gameflow::ScreenScale::Restore(); }

// Goes through the manager's whole list, not just the current state, so states off screen are
// refreshed too.
void GameFlowSubsystem::LanguageChanged() {
  for (gameflow::GameState* state : gameflow::GameFlowManager::Instance()) state->RefreshLocalizedContent();
}

}  // namespace engine
