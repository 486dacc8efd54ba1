/*
 * Takes the game into the closing story and from there to the credits, whichever kind of state
 * asks for it.
 */
#include "game/states/pz2_end_scene_state.h"

#include "base/log.h"
#include "game/states/pz2_credits_state.h"
#include "gameflow/game_flow_manager.h"

namespace pz2 {

void PZ2EndSceneState::OnStoryFinished() { SetNextState(PZ2CreditsState::kName); }

void PZ2StartEndScene(const std::string& story) {
  if (story.empty()) return;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // A state of another type under this name gives null as well, and nothing starts.
  auto* scene = dynamic_cast<PZ2EndSceneState*>(flow.Find(PZ2EndSceneState::kName));
  if (!scene) return;
  if (HOMGameState* current = HOMGameState::Current()) {
    current->SetNextState(PZ2EndSceneState::kName, 0.25f);
  } else {
    LOG(MSG_WARNING) << "Starting endscene from non-HOM-based state!!";
    flow.TransitionTo("fade_state", PZ2EndSceneState::kName, std::string(), nullptr);
  }
  // The story's name travels as the entry room, set on the end scene itself and not on the state
  // being left.
  scene->SetEntryRoom(story);
}

void RegisterEndScene(camera::AbstractCamera* camera) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!flow.Find(PZ2EndSceneState::kName)) flow.RegisterState(PZ2EndSceneState::kName, new PZ2EndSceneState(camera));
}

}  // namespace pz2
