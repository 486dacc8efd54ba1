/*
 * Replays one minigame over its room and then leads the player back. StartReplay finds the room,
 * keeps the minigame's name and asks for the change of state; Enter notes where to return to;
 * ChangeRoom loads the room and hands the minigame's overlay to the popup manager. TickContent
 * then waits until no minigame is shown or queued and leaves once, and Exit brings the bonus popup
 * up again. The flags opened_ and finished_ keep this order, so Enter has to reset both for each
 * replay.
 */
#include "game/states/pz2_ce_minigame_state.h"

#include "base/log.h"
#include "core/data_files.h"
#include "gameflow/game_flow_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_overlay.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/state/hom_ce_cutscene_state.h"
#include "hom/ui/hom_ce_content.h"
#include "hom/ui/hom_ce_popup.h"

namespace pz2 {

// The first instance becomes the replay target. The destructor clears the target only if it is
// still this instance, so destroying a second one leaves the first in place.
PZ2CEMinigameState::PZ2CEMinigameState(camera::AbstractCamera* camera) : HOMGameState(camera, kPanelFile) {
  if (!hom::CEMinigameReplayTarget()) hom::CEMinigameReplayTarget() = this;
}

PZ2CEMinigameState::~PZ2CEMinigameState() {
  if (hom::CEMinigameReplayTarget() == this) hom::CEMinigameReplayTarget() = nullptr;
}

bool PZ2CEMinigameState::IsMinigameOpen() const {
  // A queued overlay counts as open: otherwise a minigame still waiting its turn would look closed
  // and end the replay.
  return HOMPopupManager::Exists() &&
         (HOMPopupManager::Instance().FindOverlay("", hom::HOMOverlay::kTypeMinigame) ||
          HOMPopupManager::Instance().IsOverlayQueued("", hom::HOMOverlay::kTypeMinigame));
}

bool PZ2CEMinigameState::Enter() {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // If this state was entered from itself, its own name would lead straight back here; the empty
  // name makes TickContent pick a fallback instead.
  returnName_ = flow.GetPreviousState() == this ? std::string() : flow.GetPreviousStateName();
  opened_ = finished_ = false;
  return HOMGameState::Enter();
}

bool PZ2CEMinigameState::ChangeRoom(const std::string& name) {
  UnloadRoom();
  hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
  hom::HOMRoom* room = cache.AcquireRoom(this, false);
  if (!room->Load(name)) {
    cache.ReleaseRoom(room);
    LOG(MSG_ERROR) << "Bonus replay: room '" << name << "' does not load for minigame '" << minigame_ << "'";
    // Set on failure too: with no minigame open, TickContent can then take the player back instead
    // of waiting for one.
    opened_ = true;
    return false;
  }
  room_ = room;
  room_->Activate();
  // The replay opens the minigame however far the player came.
  auto* overlay = new hom::HOMMinigameOverlay(room_, true);
  if (!overlay->OpenMinigame(minigame_, false)) {
    // This overlay was never handed to the popup manager, so it is deleted here.
    delete overlay;
    LOG(MSG_ERROR) << "Bonus replay: minigame '" << minigame_ << "' does not open";
  } else {
    HOMPopupManager::Instance().AddOverlay(overlay, true, std::string(), std::string(), std::string());
  }
  opened_ = true;
  return true;
}

void PZ2CEMinigameState::TickContent(float dt, bool flag) {
  (void)dt;
  (void)flag;
  if (!opened_ || finished_ || IsMinigameOpen()) return;
  // Set before the change is requested, so that later ticks do not request it again while this
  // state is being left.
  finished_ = true;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // The state to return to may be unknown or not registered; then "bonus" is used if the flow has
  // it, else "main_menu".
  if (returnName_.empty() || !flow.Find(returnName_)) returnName_ = flow.Find("bonus") ? "bonus" : "main_menu";
  SetNextState(returnName_, -1.0f, false);
}

bool PZ2CEMinigameState::Exit() {
  const bool left = HOMGameState::Exit();
  // Raised before the popup is shown, so that the flag is already there when the popup opens.
  hom::GetCEReplayFlags().returningFromReplay = true;
  hom::HOMPopupContainer::Instance().ShowPopup(hom::HOMCEBonusUI::kName, "");
  return left;
}

void PZ2CEMinigameState::StartReplay(const std::string& entry) {
  hom::MinigameReplayInfo* info = hom::MinigameReplayData::Instance()->Find(entry);
  hom::MinigameInfo* minigame = hom::MinigameData::Instance()->Find(entry);
  std::string room = info ? info->Room : std::string();
  if (room.empty() && minigame) room = minigame->room;
  if (room.empty()) {
    LOG(MSG_BADDATA) << "Bonus replay: minigame '" << entry << "' names no room";
    return;
  }
  minigame_ = entry;
  SetEntryRoom(room, -1.0f, false);
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  HOMGameState* current = HOMGameState::Current();
  // A play state that is really the flow's current one makes the change itself. From any other
  // screen the overlays are closed first and the flow does the transition.
  if (current && current == flow.GetCurrentState()) {
    current->SetNextState(kName, -1.0f, true);
    return;
  }
  HOMPopupManager::Instance().CloseAll(true);
  flow.TransitionTo(GetLeaveTransitionName(), kName, "", nullptr);
}

// Keep these tests in step with RegisterBonusReplayStates: with the panel file there, neither
// state registered gives 2, one gives 1, both give 0.
int32_t BonusReplayStateLoads() {
  if (!util::GetDataFiles().Exists(hom::HOMCECutsceneState::kPanelFile)) return 0;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  return (flow.Find(hom::HOMCECutsceneState::kName) ? 0 : 1) + (flow.Find(PZ2CEMinigameState::kName) ? 0 : 1);
}

void RegisterBonusReplayStates(camera::AbstractCamera* camera) {
  // Loose data without the bonus content's files has no replays.
  if (!util::GetDataFiles().Exists(hom::HOMCECutsceneState::kPanelFile)) return;
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!flow.Find(hom::HOMCECutsceneState::kName))
    flow.RegisterState(hom::HOMCECutsceneState::kName,
                       new hom::HOMCECutsceneState(camera, hom::HOMCECutsceneState::kPanelFile));
  if (!flow.Find(PZ2CEMinigameState::kName)) flow.RegisterState(PZ2CEMinigameState::kName, new PZ2CEMinigameState(camera));
}

}  // namespace pz2
