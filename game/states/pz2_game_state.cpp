#include "game/states/pz2_game_state.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <vector>

#include "game/ui/pz2_focus_lost_popup.h"
#include "game/app/pz2_game_rms.h"
#include "game/ui/pz2_game_ui.h"
#include "game/states/pz2_map_state.h"
#include "game/app/pz2_profile.h"
#include "game/app/pz2_sys_opt.h"

#include "app/console.h"
#include "base/log.h"
#include "core/string_util.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "hom/core/hom_save_level.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/chapter_data.h"
#include "hom/data/goal_data.h"
#include "hom/data/map_data.h"
#include "hom/data/room_data.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/action/hom_checkpoint_hint.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_story.h"
#include "hom/progress/hom_strategy_guide.h"
#include "res/game_rms.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace pz2 {

namespace {

bool gOffersTutorial = true;
std::function<int64_t()> gClock;

hom::SubGameInfo* ActiveSubgame() {
  hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent();
  return profile ? profile->GetActive() : nullptr;
}

}  // namespace

PZ2GameState::PZ2GameState(camera::AbstractCamera* camera) : HOMGameState(camera, kPanelFile) {}

void PZ2GameState::ChooseStart() {
  hom::RoomData* rooms = hom::RoomData::Instance();
  if (hom::SubGameInfo* subgame = ActiveSubgame();
      subgame && !subgame->currentRoom.empty() && rooms && rooms->Find(subgame->currentRoom)) {
    SetEntryRoom(subgame->currentRoom);
    return;
  }
  hom::ChapterData* chapters = hom::ChapterData::Instance();
  if (const hom::ChapterInfo* first = chapters ? chapters->GetStartChapter(false) : nullptr) {
    StartChapterLater(first->name);
    return;
  }
  // A game without chapters enters the room table's first room.
  if (const hom::RoomInfo* room = rooms ? rooms->GetDefaultRoom() : nullptr) SetEntryRoom(room->name);
}

namespace {

PZ2GameState* FindGameState() {
  return dynamic_cast<PZ2GameState*>(gameflow::GameFlowManager::Instance().Find(PZ2GameState::kName));
}

// The game is entered through a screen transition, never at once: a switch
// at once would come in the frame of the menu's click, and the tutorial's
// question asked on entering would not show. An in-game caller (the main
// menu) asks for its own state change, which leaves through the transition
// it names for the game.
void GoToGame(HOMGameState* caller) {
  if (caller) caller->SetNextState(PZ2GameState::kName);
  else gameflow::GameFlowManager::Instance().TransitionTo("", PZ2GameState::kName, "", nullptr);
}

}  // namespace

void PZ2GameState::SetClock(std::function<int64_t()> clock) { gClock = std::move(clock); }

int64_t PZ2GameState::Now() { return gClock ? gClock() : static_cast<int64_t>(std::time(nullptr)); }

void PZ2GameState::CountPlayTime(int64_t& entryTime) {
  const int64_t seconds = Now() - entryTime;
  if (seconds < 1) return;
  // A clock set back, or a day-long pause, must not wreck the counters.
  const int32_t counted = static_cast<int32_t>(std::min<int64_t>(seconds, INT32_MAX / 2));
  PZ2AddProfileValue(kValuePlayTime, counted);
  PZ2AddProfileValue(kValueSecondPlayTime, counted);
  entryTime += seconds;
}

void PZ2GameState::AddPlayTime() {
  if (PZ2GameState* game = FindGameState()) CountPlayTime(game->entryTime_);
}

bool PZ2GameState::Exit() {
  SaveRunningStory();
  CountPlayTime(entryTime_);
  return HOMGameState::Exit();
}

void PZ2GameState::ReEnter() {
  if (PZ2GameState* game = FindGameState()) game->UnloadRoom();
}

void PZ2GameState::SaveRunningStory() {
  auto* store = dynamic_cast<PZ2GameRMS*>(GameRMS::Instance());
  if (!store || !HOMPopupManager::Exists()) return;
  if (!util::EqualsNoCase(gameflow::GameFlowManager::Instance().GetCurrentStateName(), kName)) return;
  auto* story =
      dynamic_cast<hom::HOMStoryOverlay*>(HOMPopupManager::Instance().FindOverlay("", hom::HOMOverlay::kTypeStory));
  if (story && !story->GetStoryName().empty()) store->SetStoryScene(story->GetStoryName());
}

bool PZ2GameState::ShowKeptStory() {
  auto* store = dynamic_cast<PZ2GameRMS*>(GameRMS::Instance());
  const std::string scene = store ? store->GetStoryScene() : std::string();
  if (scene.empty() || !room_) return true;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // Not over another overlay, nor before one waiting: it waits its turn.
  if (!popups.GetOverlays().empty() || popups.QueuedCount() > 0) return false;
  auto* story = new hom::HOMStoryOverlay(room_);
  room_->ShowMessage(std::string(), 0.1f, 9999);
  story->Play(scene, std::string(), std::string());
  popups.AddOverlay(story, true, "", "", "");
  store->SetStoryScene(std::string());
  return true;
}

void PZ2GameState::ContinueGame(const std::string& room, HOMGameState* caller, bool tutorial) {
  PZ2GameState* game = FindGameState();
  if (!game) return;
  // Back to the room the player left: it is still loaded and stays as it is.
  if (!game->GetRoom() || !util::EqualsNoCase(game->GetRoom()->GetName(), room)) game->SetEntryRoom(room);
  if (tutorial) PZ2SetProfileValue(kValueTutorialDue, 1);
  GoToGame(caller);
}

void PZ2GameState::StartChapter(const std::string& chapter, HOMGameState* caller, bool tutorial, bool reached) {
  PZ2GameState* game = FindGameState();
  if (!game) return;
  game->StartChapterLater(chapter, -1.0f, false, reached);
  if (tutorial) PZ2SetProfileValue(kValueTutorialDue, 1);
  GoToGame(caller);
}

void PZ2GameState::SetOffersTutorial(bool on) { gOffersTutorial = on; }

void PZ2GameState::ShowHintButton() {
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  ui::UIWidget* panel = GetPanels().empty() ? nullptr : GetPanels().front();
  ui::UIWidget* button = policy && panel ? panel->FindChild(policy->GetHintButtonName()) : nullptr;
  GameRMS* store = GameRMS::Instance();
  if (button) button->SetVisible(!store || store->HintsOn());
}

bool PZ2GameState::OffersTutorial() { return gOffersTutorial; }

bool PZ2GameState::Enter() {
  // Play chose already; another way in (a developer's jump) chooses here.
  if (!room_ && GetEntryRoom().empty() && GetChapterToStart().empty()) ChooseStart();
  if (!PZ2GameUI::Instance().GetPanelWidget()) PZ2GameUI::Instance().Load();
  // Set first: an exit after a failed entry counts nothing.
  entryTime_ = Now();
  if (!HOMGameState::Enter()) return false;
  storyCheckPending_ = true;
  ShowHintButton();
  PZ2GameUI::Instance().OnEnter();
  return true;
}

bool PZ2GameState::Tick(float frameDelta) {
  const bool ticked = HOMGameState::Tick(frameDelta);
  PZ2GameUI::Instance().Tick(frameDelta);
  return ticked;
}

void PZ2GameState::TickContent(float dt, bool flag) {
  (void)dt;
  (void)flag;
  if (storyCheckPending_) {
    if (HOMPopupManager::Exists() && !ShowKeptStory()) return;
    storyCheckPending_ = false;
    return;
  }
  if (PZ2GetProfileValue(kValueTutorialDue) < 1) return;
  if (PZ2GetProfileValue(kValueDifficulty) < 2) {
    // Not over a story, a dialog or any other overlay: it waits.
    if (HOMPopupManager::Exists()) {
      HOMPopupManager& popups = HOMPopupManager::Instance();
      if (!popups.GetOverlays().empty() || popups.QueuedCount() > 0) return;
    }
    // A tutorial taken up again where it was left is not started anew.
    if (gOffersTutorial && !GetTutorial()) {
      StartTutorial("");
      // The tutorial has begun for this player: a game continued later
      // does not make it due again.
      if (GetTutorial()) PZ2SetProfileValue(kValueTutorialStarted, 1);
    }
  }
  PZ2SetProfileValue(kValueTutorialStage, 1);
  PZ2SetProfileValue(kValueTutorialDue, 0);
}

bool PZ2GameState::CheatHotkeysAllowed() {
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  return policy && policy->AreCheatsAllowed();
}

bool PZ2GameState::RoomHint(int32_t kind) {
  hom::HOMRoom* room = GetRoom();
  if (!room || IsRoomBusy()) return HOMGameState::RoomHint(kind);
  std::vector<hom::HOMItem*> story;
  hom::HOMCheckpointHint::Instance().CollectHintItems(room, story, true);
  if (story.empty() && PZ2GameUI::Instance().HintDueItem()) return true;
  return HOMGameState::RoomHint(kind);
}

bool PZ2GameState::CustomHint(int32_t kind) {
  (void)kind;
  return PZ2GameUI::Instance().HintUsableItem();
}

bool PZ2GameState::ShowCustomGlobalHint(hom::GlobalHintInfo* record, int32_t kind, hom::HOMRoom* room) {
  if (!record || !room) return false;
  const int32_t difficulty = PZ2GetProfileValue(kValueDifficulty);
  if (difficulty == 0 || difficulty == 1)
    PZ2GameUI::Instance().ShowGlobalHintMessage(room->GetHintText(record->hint + hom::HintSuffix(kind)));
  return true;
}

bool PZ2GameState::ChangeRoom(const std::string& name) {
  // A room whose scene cannot be read is refused before the player's room
  // goes: they stay where they are.
  if (room_ && !hom::HOMRoom::IsSceneReadable(name)) return false;
  const std::string previous = room_ ? room_->GetName() : std::string();
  PZ2GameUI::Instance().ClearMessage();
  UnloadRoom();
  if (LoadRoom(name)) {
    // The player has been there, however they came (the map's travel
    // comes without a room transition): its area is no longer new.
    MarkAreaVisited(name);
    // A tutorial due is dropped when the player moves on to another room
    // before it started.
    if (!previous.empty() && !util::EqualsNoCase(previous, name) && PZ2GetProfileValue(kValueTutorialDue) >= 1)
      PZ2SetProfileValue(kValueTutorialDue, 0);
    return true;
  }
  // The scene read but the room did not load after all: the room the player
  // was in comes back.
  if (!previous.empty() && LoadRoom(previous))
    LOG(MSG_ERROR) << "Room '" << name << "' failed to load; room '" << previous << "' is loaded again";
  return false;
}

void PZ2GameState::OnFocusLost() {
  HOMGameState::OnFocusLost();
  PZ2FocusLostPopup::Instance().Show();
}

void PZ2GameState::OnKeyDown(const input::KeyState& key) {
  if (console::Console::Instance().IsOpen() || ui::UIManager::Instance().HasTextFocus()) return;
  // While the layout editor is open every key is the editor's: its Esc
  // hides the editor's room list and must not pause the game under it.
  if (key.code == kEscapeKey && !IsInteractionBlocked() && !GetLayoutEditor()) {
    gameflow::UIPopupManager& engine = gameflow::UIPopupManager::Instance();
    // The popup on top is closed, and the key goes no further: it closes
    // one popup, not the next one too.
    if (engine.CloseTopPopup(false, nullptr, true)) return;
    const bool scenesQueued = hom::HOMCutsceneBars::Instance().IsActive();
    // A notice that lies over play without a dimmer (an achievement's
    // toast) does not stand in the way.
    int32_t notices = 0;
    const bool popupUp = engine.CountVisible(true, &notices) - notices > 0;
    if (!scenesQueued && !popupUp && hom::HOMPopupContainer::Instance().Find(kPausePopup))
      hom::HOMPopupContainer::Instance().ShowPopup(kPausePopup);
  }
  HOMGameState::OnKeyDown(key);
}

void PZ2GameState::StartRoomTransition(const std::string& from, const std::string& to) {
  if (!PZ2IsInBonusChapter()) {
    HOMGameRMS* store = HOMGameRMS::Instance();
    const bool deviceUnset = (PZ2GetProfileValue(kValueHintDevice) & 1) == 0;
    if (store && ((deviceUnset && store->GetKeywordLevel("rm003_clockdragon_taken") > 0) ||
                  store->GetKeywordLevel("rm003_map_won") > 0)) {
      PZ2SetProfileValue(kValueHintDevice, 0);
      PZ2GameUI::Instance().UpdateHintButton(false);
    }
  }
  HOMGameState::StartRoomTransition(from, to);
  MarkAreaVisited(to);
}

void PZ2GameState::MarkAreaVisited(const std::string& room) {
  if (hom::HOMMapAreaData* areas = hom::HOMMapAreaData::Instance())
    if (const hom::MapAreaInfo* area = areas->FindAreaForRoom(room)) PZ2SetMapAreaState(area->name, true, true);
}

bool PZ2GameState::LoadRoom(const std::string& name) {
  hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
  hom::HOMRoom* room = cache.AcquireRoom(this, false);
  if (!room->Load(name)) {
    cache.ReleaseRoom(room);
    return false;
  }
  room_ = room;
  room_->Activate();
  if (hom::ProfileInfo* profile = hom::HOMProfileData::Instance().GetCurrent()) profile->SetCurrentRoom(name, false);
  // The slots are laid out for the room entered before it is first drawn.
  if (hom::HOMInventory* inventory = hom::HOMInventory::Instance()) inventory->Relayout(false, true);
  // The main-room save point: higher levels save at every room load instead.
  // Written on a thread of its own: the frame that loads the room would
  // otherwise wait for the disk.
  if (hom::GetSaveLevel() == 1) {
    if (GameRMS* store = GameRMS::Instance()) store->SaveInBackground();
  }
  return true;
}

void PZ2GameState::OnHintButton() { PZ2GameUI::Instance().OnHintButton(); }

void RegisterGameScreen(camera::AbstractCamera* camera) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  if (!flow.Find(PZ2GameState::kName)) flow.RegisterState(PZ2GameState::kName, new PZ2GameState(camera));
  auto* game = dynamic_cast<PZ2GameState*>(flow.Find(PZ2GameState::kName));
  RegisterMapScreen(camera, game);
  // The hint button asks the game screen for a hint.
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (game && policy)
    game->SetWidgetCallback(policy->GetHintButtonName(), ui::UIWidget::kEventLmbRelease,
                            [game] { game->OnHintButton(); });
  // The guide button opens the guide at the page of where the player is.
  if (game)
    game->SetWidgetCallback(PZ2GameState::kGuideButton, ui::UIWidget::kEventLmbRelease, [] {
      if (hom::HOMStrategyGuide* guide = hom::HOMStrategyGuide::Instance()) guide->Open(std::string(), std::string());
    });
}

}  // namespace pz2
