#include "game/app/pz2_game_rms.h"

#include "game/states/pz2_game_state.h"
#include "game/app/pz2_profile.h"
#include "gameflow/game_flow_manager.h"
#include "hom/data/map_data.h"
#include "hom/state/hom_game_state.h"

namespace {

bool gLastSaveFailed = false;
std::string gLastSavePath;
std::string gLastSaveFailure;

}  // namespace

PZ2GameRMS::PZ2GameRMS(const std::string& saveFolder, const std::string& saveFileName)
    : HOMGameRMS(saveFolder, saveFileName) {}

void PZ2GameRMS::OnSaveOutcome(bool saved) {
  HOMGameRMS::OnSaveOutcome(saved);
  // Only a loaded store saves: one never loaded writes nothing on purpose.
  gLastSaveFailed = !saved;
  gLastSavePath = GetSavePath();
  gLastSaveFailure = GetSaveFailure();
}

void PZ2GameRMS::OnResetAll() {
  HOMGameRMS::OnResetAll();
  SetHintsOn(true);
}

PZ2GameRMS* PZ2GameRMS::Instance() { return dynamic_cast<PZ2GameRMS*>(GameRMS::Instance()); }

void PZ2GameRMS::UnloadGameRoom() {
  gameflow::GameState* state = gameflow::GameFlowManager::Instance().Find(pz2::PZ2GameState::kName);
  if (auto* game = dynamic_cast<HOMGameState*>(state)) game->UnloadRoom();
}

bool PZ2GameRMS::OnProfileChosen(int index) {
  UnloadGameRoom();
  if (!HOMGameRMS::OnProfileChosen(index)) return false;
  // The player starts where the map's first area is: open and visited. A
  // store that is not the game's (a tool's, a test's) reads no map.
  if (GameRMS::Instance() == this && hom::HOMMapAreaData::Instance()->Count() > 0) PZ2SetMapAreaStateAt(0, true, true);
  // The main menu's player name is refreshed by the main menu itself, once
  // it shows one.
  return true;
}

void PZ2GameRMS::OnProfileSelected(int index) {
  UnloadGameRoom();
  HOMGameRMS::OnProfileSelected(index);
}

void PZ2GameRMS::OnProfileDeleted(int index) {
  // The slots have moved by now: with a profile current, the room's state
  // would be saved into whichever profile took the deleted one's place.
  const int current = GetCurrentIndex();
  GetHeader().currentProfile = -1;
  UnloadGameRoom();
  GetHeader().currentProfile = current;
  HOMGameRMS::OnProfileDeleted(index);
}

std::string PZ2GameRMS::GetStoryScene() {
  std::string scene;
  if (!GetCurrentProfile()) return scene;
  if (!GetStringData().GetString(kStorySceneSet, kStorySceneSet, scene, nullptr, nullptr, 2)) scene.clear();
  return scene;
}

void PZ2GameRMS::SetStoryScene(const std::string& scene) {
  if (GetCurrentProfile()) GetStringData().SetString(kStorySceneSet, kStorySceneSet, scene);
}

bool PZ2GameRMS::LastSaveFailed() { return gLastSaveFailed; }
const std::string& PZ2GameRMS::LastSavePath() { return gLastSavePath; }
const std::string& PZ2GameRMS::LastSaveFailure() { return gLastSaveFailure; }

void PZ2GameRMS::ForgetSaveOutcome() {
  gLastSaveFailed = false;
  gLastSavePath.clear();
  gLastSaveFailure.clear();
}
