/*
 * Plays one bonus story as a game-flow state and then takes the player back. StartReplay stores
 * the entry and sends the game here, Enter notes the state before this one, ChangeRoom plays the
 * story, OnStoryFinished requests the noted state and Exit reopens the bonus menu. The viewer
 * registered as the cutscene list's replay target is shared through one file-level pointer.
 */
#include "hom/state/hom_ce_cutscene_state.h"

#include "base/log.h"
#include "gameflow/game_flow_manager.h"
#include "hom/data/room_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/room/hom_room.h"
#include "hom/progress/hom_story.h"
#include "hom/ui/hom_ce_content.h"
#include "hom/ui/hom_ce_popup.h"
#include "hom/ui/hom_ce_soundtrack.h"

namespace hom {

namespace {

// Not owned: the viewer sets it when constructed and clears it when destroyed.
HOMCECutsceneState* gViewer = nullptr;

// The current in-game state's music while it is the flow's current state:
// the soundtrack gives it back when it closes. A state that names no music
// of its own plays its room's, which the room started when it loaded.
bool CurrentGameMusic(std::string& music) {
  HOMGameState* state = HOMGameState::Current();
  // The in-game state can exist while the flow shows another one; its music does not count then.
  if (!state || state != gameflow::GameFlowManager::Instance().GetCurrentState()) return false;
  music = state->GetMusicName();
  if (music.empty())
    if (HOMRoom* room = state->GetRoom())
      if (const RoomInfo* info = room->GetRoomInfo()) music = info->music;
  return !music.empty();
}

}  // namespace

HOMCECutsceneState::HOMCECutsceneState(camera::AbstractCamera* camera, const std::string& uiFile)
    : HOMCutsceneState(camera, uiFile) {
  // A later viewer leaves the first one registered. The destructor checks for the same object, so
  // destroying a second viewer does not disconnect the first.
  if (!gViewer) {
    gViewer = this;
    CECutsceneReplayTarget() = this;
  }
  // A source already installed is kept. This one refers to no viewer, so it stays valid after the
  // object is gone.
  if (!HOMCESoundtrackUI::GameMusicSource()) HOMCESoundtrackUI::GameMusicSource() = &CurrentGameMusic;
}

HOMCECutsceneState::~HOMCECutsceneState() {
  if (gViewer == this) {
    gViewer = nullptr;
    CECutsceneReplayTarget() = nullptr;
  }
}

HOMCECutsceneState* HOMCECutsceneState::Viewer() { return gViewer; }

std::string HOMCECutsceneState::PreviousName() const {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  std::string name = flow.GetPreviousStateName();
  // The pointer test also catches this viewer running under a name other than kName.
  if (name == kName || flow.GetPreviousState() == this) name.clear();
  return name;
}

bool HOMCECutsceneState::Enter() {
  returnName_ = PreviousName();
  return HOMCutsceneState::Enter();
}

void HOMCECutsceneState::OnStoryFinished() {
  // Enter may have found no name, so the flow is asked once more before falling back.
  if (returnName_.empty()) returnName_ = PreviousName();
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  // A finished replay never leaves the player stuck on it: without a state
  // to go back to, the bonus screen (or the main menu) takes them.
  if (returnName_.empty() || !flow.Find(returnName_)) {
    const std::string fallback = flow.Find("bonus") ? "bonus" : "main_menu";
    LOG(MSG_WARNING) << "Bonus replay: no state '" << returnName_ << "' to return to; going to " << fallback;
    returnName_ = fallback;
  }
  SetNextState(returnName_, -1.0f, false);
}

bool HOMCECutsceneState::Exit() {
  const bool left = HOMCutsceneState::Exit();
  if (ReopensBonusMenu()) {
    // Raised before the popup is shown, so the menu finds it set while it opens.
    GetCEReplayFlags().returningFromReplay = true;
    HOMPopupContainer::Instance().ShowPopup(HOMCEBonusUI::kName, "");
  }
  return left;
}

bool HOMCECutsceneState::ChangeRoom(const std::string& name) {
  const bool playing = HOMCutsceneState::ChangeRoom(name);
  HOMStoryObj* story = HOMStory::Instance().GetObject();
  // A story already finished right after its start is logged as well; the result is still the base
  // class's.
  if (!playing || !story || story->IsFinished()) {
    const CutsceneData* table = CutsceneData::Instance();
    LOG(MSG_BADDATA) << "Bonus replay: the row '" << name << "' of "
                     << (table ? table->GetFileName() : std::string("the cutscene list"))
                     << " names no story; the replay ends";
  }
  return playing;
}

void HOMCECutsceneState::StartReplay(const std::string& entry) {
  // Set before the change is requested, because entering plays the story that the entry room
  // names.
  SetEntryRoom(entry, -1.0f, false);
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  HOMGameState* current = HOMGameState::Current();
  // A running in-game state is asked to lead here itself. From any other screen the popups are
  // closed and the flow is sent here directly.
  if (current && current == flow.GetCurrentState()) {
    current->SetNextState(kName, -1.0f, true);
    return;
  }
  HOMPopupManager::Instance().CloseAll(true);
  flow.TransitionTo(GetLeaveTransitionName(), kName, "", nullptr);
}

}  // namespace hom
