#include "hom/state/hom_game_state.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "anim/bg_scene.h"
#include "dialog/checkpoint.h"
#include "dialog/tutorial.h"

#include "app/console.h"
#include "app/game_application.h"
#include "app/game_script.h"
#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "app/window_cursor.h"
#include "base/log.h"
#include "core/path_util.h"
#include "core/string_util.h"
#include "gameflow/achievements.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/transition.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/graphics.h"
#include "gfx/image.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/play/action/hom_checkpoint_hint.h"
#include "hom/core/hom_action_hooks.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/core/hom_room_hooks.h"
#include "hom/core/hom_save_level.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/chapter_data.h"
#include "hom/data/goal_data.h"
#include "hom/data/room_data.h"
#include "hom/data/room_dressing_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/fx/hom_teleport_hint.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_room_loader.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_room_res_man.h"
#include "hom/play/room/hom_tutorial_save_data.h"
#include "hom/play/room/hom_usability_watcher.h"
#include "hom/progress/hom_active_hint.h"
#include "hom/progress/hom_chapter_manager.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_story.h"
#include "hom/progress/hom_tutorial.h"
#include "hom/ui/hom_reward_popup.h"
#include "hom/ui/hom_journal_ui.h"
#include "res/background_loader.h"
#include "res/game_rms.h"
#include "res/resource_file.h"
#include "ui/ui_manager.h"
#include "ui/version_replacer.h"

namespace {

HOMGameState* gCurrent = nullptr;
bool gHintInProgress = false;

// A panel with the inventory's first slot widget.
bool HasInventorySlots(ui::UIWidget* panel) {
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  std::string name = policy ? policy->GetInventorySlotFormat() : std::string("inv_slot%i");
  const size_t at = name.find("%i");
  if (at != std::string::npos) name.replace(at, 2, 1, '1');
  return panel && panel->FindChild(name);
}

// The interaction manager's lock classes the routing reads.
constexpr int32_t kMouseLock = 1;
constexpr int32_t kKeyLock = 2;
// The policy object's option byte that keeps the room running under an
// in-transition that keeps the state running.
constexpr int32_t kOptionRoomUnderInTransition = 7;

HOMPopupManager& Popups() { return HOMPopupManager::Instance(); }

bool Locked(int32_t lockClass) { return HOMInteractionManager::Instance().IsLocked(lockClass); }

// With the developer data check on, every room the game no longer needs
// lets its resources go at once, so that a missing file shows at the next
// room change rather than much later.
void FlushUnneededRooms(hom::HOMRoom* room) {
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (room && policy && policy->ChecksRoomData()) hom::HOMRoomResMan::Instance().FlushRoom(room);
}

bool PolicyOption(int32_t option) {
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  return policy && policy->GetOption(option);
}

bool OverUI(const math::Vec2& position) {
  return ui::UIManagerAlive && ui::UIManager::Instance().IsPointerOverUI(position);
}

bool TextInputHasFocus() {
  return console::Console::Instance().IsOpen() || (ui::UIManagerAlive && ui::UIManager::Instance().HasTextFocus());
}

// A modal overlay is open, or a registered popup that counts as open is shown.
bool ModalOpen() { return Popups().HasModalOverlay() || Popups().GetShownModal() > 0; }

const char* SaveLevelText(int32_t level) {
  static const char* const kTexts[] = {"Save level set to default",
                                       "Save level set to per main room load",
                                       "Save level set to per room load",
                                       "Save level set to minigame completion mode",
                                       "Save level set to per inventory mode",
                                       "Save level set to paranoid mode"};
  return kTexts[level];
}

// A global hint's text shows for this long, in front of the room's other
// messages.
constexpr float kGlobalHintSeconds = 4.0f;
constexpr int32_t kGlobalHintPriority = 99;

void SaveRecordStore() {
  if (GameRMS* store = GameRMS::Instance()) store->Save();
}

}  // namespace

HOMGameState::HOMGameState(camera::AbstractCamera* camera, const std::string& uiFile)
    : gameflow::UIState(camera, uiFile, "", "") {}

HOMGameState::~HOMGameState() {
  CloseParticleEditor();
  gridEditor_.reset();
  EndTutorial();
  if (gCurrent == this) gCurrent = nullptr;
  hom::ItemUsabilityWatcher::Instance().Release(this);
  // The menu entries and hotkeys name this state.
  if (debugMenuBuilt_) RemoveDebugMenu();
  if (hotkeysRegistered_) UnregisterCheatHotkeys();
  UnloadRoom();
}

bool HOMGameState::TakeRoomRequest(std::string& name) {
  if (!room_ || room_->GetRequestedRoom().empty()) return false;
  name = room_->GetRequestedRoom();
  entrySource_ = room_->GetRequestSource();
  room_->ClearRequestedRoom();
  return true;
}

HOMGameState* HOMGameState::Current() { return gCurrent; }

bool HOMGameState::IsHintInProgress() { return gHintInProgress; }

void HOMGameState::RefreshLocalizedContent() {
  hom::HOMRoomCache::Instance().RefreshLocalizedRooms(this);
  gameflow::UIState::RefreshLocalizedContent();
}

// ------------------------------------------------------------------ enter and exit

bool HOMGameState::Enter() {
  gCurrent = this;
  entered_ = true;
  inputBlock_ = kInputEntered;
  pressOnUI_ = pressBlocked_ = releaseSeen_ = false;
  nextState_.clear();
  playTime_ = countedPlayTime_ = 0.0f;
  outTransition_.reset();
  inTransition_.reset();
  // Bound before the room loads, so the watcher sees it arrive.
  hom::ItemUsabilityWatcher::Instance().SetGameState(this);

  bool loadedByChapter = false;
  if (!chapterToStart_.empty()) {
    const std::string name = chapterToStart_;
    chapterToStart_.clear();
    delay_ = -1.0f;
    const bool flag = chapterFlag_;
    chapterFlag_ = true;
    hom::HOMRoom* before = room_;
    StartChapterNow(name, flag, room_ == nullptr);
    // A room the chapter loaded at once is active already.
    loadedByChapter = room_ != before;
  }
  // A chapter start names its room as the entry room.
  if (!entryRoom_.empty()) {
    const std::string name = entryRoom_;
    const std::string source = entrySource_;
    entryRoom_.clear();
    entrySource_.clear();
    delay_ = -1.0f;
    EnterRoom(name, source);
  } else if (room_ && !loadedByChapter) {
    room_->Activate();
  }
  ApplyRoomMusic(true);
  hom::HOMRoomCache::Instance().ClearTickedFlags(this);
  FlushUnneededRooms(room_);
  if (UsesCutsceneBars()) hom::HOMCutsceneBars::Instance().Reset(true);
  if (UsesCheckpoints()) hom::HOMCheckpointManager::Instance().RefreshFromProfile();

  if (hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance(); policy && policy->ShowsDevMenu()) BuildDebugMenu();
  if (CheatHotkeysAllowed()) RegisterCheatHotkeys();
  if (RestartsTutorialOnEnter()) RestartTutorial();
  OnEnteredEvent.Fire(this);
  if (!gameflow::UIState::Enter()) return false;
  // The inventory shows its entries in the slots of the state's panel that
  // has them.
  for (ui::UIWidget* panel : GetPanels())
    if (HasInventorySlots(panel)) {
      hom::HOMInventory::Instance()->Init(panel, 0);
      break;
    }
  if (ReleasesCaches() && !ReleasesCachesOnExit()) ReleaseCaches();
  return true;
}

bool HOMGameState::Exit() {
  inputBlock_ = kInputExited;
  musicOnExit_ = 0;
  if (EndsTutorialOnExit()) EndTutorial();
  hom::ItemUsabilityWatcher::Instance().Release(this);
  hom::HOMInteractionQueue::Instance().Clear();
  hom::HOMInventory::Instance()->Init(nullptr, 0);
  // Rewards still waiting are the player's all the same.
  if (hom::HOMRewardPopup::Exists()) hom::HOMRewardPopup::Instance().Flush();
  if (room_) room_->Suspend();
  hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
  Popups().CloseAll(false);
  // The cursor gives the held item back: no other state shows it there.
  hom::HOMDragItem::Instance()->Release(true, false);
  hom::HOMDragItem::Instance()->ClearReturns();
  if (hom::GetSaveLevel() >= 1) SaveRecordStore();
  // Loops the room left fading would otherwise play on where no room
  // ticks them.
  if (musicOnExit_ != 2) hom::HOMAudioManager::Instance().ClearLoops(true);
  pressOnUI_ = pressBlocked_ = releaseSeen_ = false;
  entryRoom_.clear();
  entrySource_.clear();
  nextState_.clear();
  chapterToStart_.clear();
  delay_ = -1.0f;
  chapterFlag_ = true;
  outTransition_.reset();
  inTransition_.reset();
  warmNames_.clear();
  warmed_.clear();
  if (debugMenuBuilt_) RemoveDebugMenu();
  if (hotkeysRegistered_) UnregisterCheatHotkeys();
  if (screenshotNoUI_ && ui::UIManagerAlive) ui::UIManager::Instance().uiEnabled = true;
  screenshotState_ = kScreenshotNone;
  screenshotNoUI_ = false;
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->ExpireTemporaryKeywords(nullptr, true, false, false);
  if (UsesCutsceneBars()) hom::HOMCutsceneBars::Instance().Reset(true);
  EndActiveHint();
  OnExitedEvent.Fire(this);
  if (ReleasesCaches() && ReleasesCachesOnExit()) ReleaseCaches();
  if (gCurrent == this) gCurrent = nullptr;
  return gameflow::UIState::Exit();
}

// ------------------------------------------------------------------ the tutorial

void HOMGameState::StartTutorial(const std::string& name) {
  tutorial_.reset();
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (!policy) return;
  tutorial_.reset(policy->NewTutorial(this));
  if (!tutorial_) return;
  tutorial_->SetTrigger(tutorialTrigger_.get());
  tutorial_->Start(name);
  if (!tutorialTrigger_ && policy->UsesTutorialTrigger() && tutorial::TutorialData::Instance().UsesTriggers())
    CreateTutorialTrigger();
}

void HOMGameState::CreateTutorialTrigger() {
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  tutorialTrigger_.reset(policy ? policy->NewTutorialTrigger(this) : nullptr);
  if (!tutorialTrigger_) return;
  tutorialTrigger_->Collect();
  if (tutorial_) tutorial_->SetTrigger(tutorialTrigger_.get());
}

void HOMGameState::RestartTutorial() {
  EndTutorial();
  const hom::TutorialSaveInfo* saved = hom::HOMTutorialSaveData::Instance().GetSavedState(GetName());
  if (!saved) return;
  // The record may go while the tutorial starts: keep what it says.
  const std::string step = saved->EventName;
  const bool trigger = saved->Trigger != 0;
  if (!step.empty()) StartTutorial(step);
  if (trigger && !tutorialTrigger_ && tutorial::TutorialData::Instance().UsesTriggers()) CreateTutorialTrigger();
}

void HOMGameState::EndTutorial() {
  if (tutorial_) tutorial_->SetTrigger(nullptr);
  tutorialTrigger_.reset();
  tutorial_.reset();
}

bool HOMGameState::TickTutorial(float dt) {
  if (tutorialTrigger_) {
    if (tutorialTrigger_->Check() && tutorial_)
      hom::HOMTutorialSaveData::Instance().SetEventState(GetName(), tutorial_.get(), true);
    if (tutorialTrigger_->GetPending().empty()) {
      OnTutorialTriggerFinished();
      if (tutorial_) tutorial_->SetTrigger(nullptr);
      tutorialTrigger_.reset();
    }
  }
  if (!tutorial_) return false;
  tutorial_->Tick(dt);
  if (tutorial_->IsStopped()) {
    OnTutorialFinished();
    tutorial_.reset();
    return false;
  }
  if (tutorial_->IsGamePaused()) {
    inputBlock_ = std::max(inputBlock_, kInputTutorial);
    return true;
  }
  if (tutorial_->IsNavigationBlocked()) {
    entryRoom_.clear();
    chapterToStart_.clear();
    if (!nextState_.empty() && DropsPendingStateForTutorial(nextState_)) nextState_.clear();
    if (room_) room_->ClearRequestedRoom();
  }
  return false;
}

void HOMGameState::ReleaseCaches() { hom::HOMRoomCache::Instance().DeleteFreeRooms(); }

void HOMGameState::UnloadRoom() {
  CloseParticleEditor();
  if (!room_) return;
  hom::HOMItemTransitionManager::Instance().Stop(nullptr, nullptr);
  hom::HOMRoom* room = room_;
  room_ = nullptr;
  hom::HOMRoomCache::Instance().ReleaseRoom(room);
}

void HOMGameState::OnFocusLost() {
  gameflow::UIState::OnFocusLost();
  if (gCurrent != this || !ShowsPopupOnFocusLost()) return;
  const std::string name = GetFocusLostPopupName();
  if (!name.empty()) hom::HOMPopupContainer::Instance().ShowPopup(name);
}

// ------------------------------------------------------------------ requests

void HOMGameState::SetEntryRoom(const std::string& name, float delay, bool closePopups, const std::string& source) {
  entryRoom_ = name;
  entrySource_ = source;
  delay_ = delay;
  if (closePopups) Popups().CloseAll(false);
}

void HOMGameState::SetNextState(const std::string& name, float delay, bool closePopups) {
  nextState_ = name;
  delay_ = delay;
  if (closePopups) Popups().CloseAll(false);
}

void HOMGameState::StartChapterLater(const std::string& name, float delay, bool closePopups, bool flag) {
  chapterToStart_ = name;
  delay_ = delay;
  chapterFlag_ = flag;
  if (closePopups) Popups().CloseAll(false);
}

bool HOMGameState::IsBusy() const {
  return outTransition_ || inTransition_ || !nextState_.empty() || !entryRoom_.empty() || !chapterToStart_.empty() ||
         hom::HOMStory::Instance().IsPlaying();
}

void HOMGameState::StartChapterNow(const std::string& name, bool flag, bool noRoom) {
  hom::HOMChapterManager::Instance().StartChapter(name, flag, noRoom);
}

// The pictures read ahead for the rooms the old room might have led to are
// let go once the player has chosen: the next room's own pictures are made
// while they are still held otherwise, the costliest moment of a walk.
void HOMGameState::LetReadAheadGoBut(const std::string& next) {
  hom::RoomPrecacheLoader& loader = hom::RoomPrecacheLoader::Get();
  if (!loader.IsEnabled()) return;
  const std::vector<std::string> keep{next};
  loader.CancelQueuedExcept(&keep);
}

void HOMGameState::StartRoomTransition(const std::string& from, const std::string& to) {
  LetReadAheadGoBut(to);
  // Decoded on the loader's thread while the old room's half runs: the
  // frames here only make their textures.
  hom::PrecacheRoomFirst(to);
  outTransition_.reset();
  inTransition_.reset();
  // The pair named by the two rooms' record; without one, or of a kind the
  // registry cannot make, the engine's fade.
  hom::RoomTransitionData* records = hom::RoomTransitionData::Instance();
  const hom::RoomTransitionInfo* record = records ? records->FindTransition(from, to) : nullptr;
  std::unique_ptr<hom::HOMRoomTransition> out, in;
  if (record && hom::HOMRoomTransitionFactory::Instance().CreatePair(*record, from, to, this, out, in)) {
    outTransition_ = std::move(out);
    inTransition_ = std::move(in);
  } else {
    gameflow::GameFlowManager::Instance().GetTransitions().CreatePair("fade", outTransition_, inTransition_);
    if (inTransition_) inTransition_->reversed = true;
  }
  warmNames_.clear();
  warmed_.clear();
  if (outTransition_) {
    hom::RoomScenePictures(to, warmNames_);
    // Only picture files: a layer may name a sprite or an effect instead.
    warmNames_.erase(std::remove_if(warmNames_.begin(), warmNames_.end(),
                                    [](const std::string& name) {
                                      const std::string ext = util::GetExtensionLower(name);
                                      return ext != "png" && ext != "jpg" && ext != "tga" && ext != "dds" &&
                                             ext != "bmp";
                                    }),
                     warmNames_.end());
    std::reverse(warmNames_.begin(), warmNames_.end());
  }
  OnRoomTransitionStarted();
}

void HOMGameState::WarmNextRoom(bool moreFrames, std::chrono::steady_clock::time_point since) {
  // About a frame's worth of decoding each frame: at least one picture.
  constexpr std::chrono::milliseconds kBudget{16};
  Graphics* g = Graphics::Instance();
  if (!g) warmNames_.clear();
  const auto start = since == std::chrono::steady_clock::time_point{} ? std::chrono::steady_clock::now() : since;
  // A picture missing here is reported by the room's own load.
  const res::QuietMissingFiles quiet;
  vfs::BackgroundLoader& loader = vfs::BackgroundLoader::Instance();
  // Those the loader is about to decode are left for a later frame, or,
  // once the old half is over, to the room's first drawing: decoded here
  // they would cost the frame what the thread does beside it.
  std::vector<std::string> later;
  while (!warmNames_.empty()) {
    std::string name = std::move(warmNames_.back());
    warmNames_.pop_back();
    if (loader.IsPending(name)) {
      later.push_back(std::move(name));
      continue;
    }
    if (std::unique_ptr<Image> image{g->LoadImage(name)}) {
      // A picture given back when its room was left is only made again when
      // bound: bound here on no stage, its decode falls in this frame's
      // budget instead of all of them in the new room's first frame.
      image->Bind(-1);
      warmed_.push_back(std::move(image));
    }
    if (std::chrono::steady_clock::now() - start >= kBudget) break;
  }
  if (moreFrames) warmNames_.insert(warmNames_.end(), later.rbegin(), later.rend());
}

bool HOMGameState::EnterRoom(const std::string& name, const std::string& source) {
  hom::HOMRoom* previous = room_;
  if (ChangeRoom(name)) return true;
  hom::RoomData* rooms = hom::RoomData::Instance();
  const hom::RoomInfo* info = rooms ? rooms->Find(name) : nullptr;
  std::string text = "Unable to enter room '" + name + "'";
  if (info) text += " (scene file '" + info->file + "')";
  if (!source.empty()) text += ", asked for by " + source;
  if (room_) text += "; the player stays in room '" + room_->GetName() + "'";
  LOG(MSG_ERROR) << text;
  // The room the player was in, left for the change, is theirs again.
  if (room_ && room_ == previous && room_->IsDeactivated()) room_->Activate();
  return false;
}

void HOMGameState::ChangeRoomNow() {
  const std::string name = entryRoom_;
  const std::string source = entrySource_;
  entryRoom_.clear();
  entrySource_.clear();
  if (room_) room_->Deactivate();
  Popups().CloseAll(false);
  if (HOMGameRMS* store = HOMGameRMS::Instance()) store->ExpireTemporaryKeywords(nullptr, true, false, false);
  const std::string left = room_ ? room_->GetName() : std::string();
  LetReadAheadGoBut(name);
  EnterRoom(name, source);
  // The room holds its pictures now.
  warmNames_.clear();
  warmed_.clear();
  ApplyRoomMusic(false);
  FlushUnneededRooms(room_);
  // The room left gave its pictures back, and the way back is the likeliest
  // next: decoded again on the loader's thread while the new room comes in,
  // a turn back to it (a page turn has no old half to decode them in) only
  // makes their textures.
  if (room_ && !left.empty() && left != room_->GetName()) hom::PrecacheRoomFirst(left);
  if (WindowCursorManager* cursors = WindowCursorManager::Instance()) cursors->RequestDefaultCursor(true, true);
}

bool HOMGameState::RunPendingRequests(float dt) {
  if (!nextState_.empty()) {
    inputBlock_ = kInputFront;
    delay_ -= dt;
    if (delay_ < 0.0f && !outTransition_ && !inTransition_) {
      const std::string name = nextState_;
      nextState_.clear();
      Popups().CloseAll(false);
      gameflow::GameFlowManager::Instance().TransitionTo(GetLeaveTransitionFor(name), name, "", {});
      return true;
    }
    return false;
  }
  if (chapterToStart_.empty() || outTransition_) {
    if (entryRoom_.empty() && !outTransition_ && !inTransition_) {
      std::string requested;
      entrySource_.clear();
      if (TakeRoomRequest(requested) && !requested.empty()) {
        entryRoom_ = requested;
        delay_ = -1.0f;
      }
    }
    if (!entryRoom_.empty()) {
      // The old room stays frozen under the out-transition.
      if (outTransition_) {
        WarmNextRoom();
        return false;
      }
      inputBlock_ = kInputFront;
      if (delay_ > 0.0f) {
        delay_ -= dt;
        return false;
      }
      if (!inTransition_ && room_ && room_->GetRoomInfo()) {
        StartRoomTransition(room_->GetName(), entryRoom_);
        if (inTransition_) {
          transitionJustStarted_ = true;
          return false;
        }
      }
      // A transition whose old half took no frame (a page turn skips its
      // own) leaves the next room's pictures unmade: a frame's worth is made
      // in this frame, which draws no room, rather than all of them in the
      // new room's first drawing.
      WarmNextRoom(false);
      ChangeRoomNow();
      return true;
    }
  }
  if (!chapterToStart_.empty() && !outTransition_) {
    inputBlock_ = kInputFront;
    if (delay_ > 0.0f) {
      delay_ -= dt;
    } else if (!inTransition_) {
      const std::string name = chapterToStart_;
      chapterToStart_.clear();
      const bool flag = chapterFlag_;
      chapterFlag_ = true;
      StartChapterNow(name, flag, room_ == nullptr);
    }
  }
  return false;
}

// ------------------------------------------------------------------ tick and drawing

bool HOMGameState::TickInTransition(float frameDelta) {
  paused_ = true;
  Tick(frameDelta);
  paused_ = false;
  return gameflow::UIState::TickInTransition(frameDelta);
}

void HOMGameState::AddPlayTime(float dt) {
  if (dt <= 0.0f) return;
  playTime_ += dt;
  if (!paused_ && inputBlock_ < kInputTutorial && !ModalOpen()) countedPlayTime_ += dt;
}

void HOMGameState::TickAchievements(float dt, bool heldByTutorial) {
  GameApp* app = GameApp::Instance();
  auto* achievements = app ? dynamic_cast<Achievements*>(app->GetAchievements()) : nullptr;
  if (!achievements) return;
  if (heldByTutorial) {
    const bool hold = achievements->toastHold;
    achievements->toastHold = true;
    achievements->Tick(0.0f);
    achievements->toastHold = hold;
    return;
  }
  // Time stands still for them while play is held.
  const bool held = inputBlock_ > kInputFront || paused_ || ModalOpen();
  const bool waiting = !achievements->GetToastQueue().empty();
  achievements->Tick(held ? 0.0f : dt);
  gameflow::UIPopup* toast = achievements->GetToastPopup();
  if (waiting && toast && toast->IsShown() && CanShowAchievement()) inputBlock_ = kInputFront;
}

bool HOMGameState::CanShowAchievement() {
  if (inputBlock_ == kInputExited) return false;
  HOMPopupManager& popups = Popups();
  if (popups.GetShownModal() > 0) return false;
  // The tutorial's box is modeless (the room under it stays clickable), yet
  // it speaks to the player: a notice waits until it has gone.
  static const std::vector<int32_t> kTutorial = {hom::HOMOverlay::kTypeTutorial};
  if (popups.HasOverlayOfTypes(kTutorial, nullptr)) return false;
  // The engine's own question and message boxes are not registered with the
  // game's popups, yet they ask the player something: a notice waits for
  // them too, a question waiting its turn included.
  gameflow::UIPopupManager& engine = gameflow::UIPopupManager::Instance();
  if (engine.IsQuestionAsked(engine.GetLastQuestion())) return false;
  for (const char* box : {gameflow::UIPopupManager::kYesNoLookup, gameflow::UIPopupManager::kPromptName})
    if (gameflow::UIPopup* popup = engine.FindPopup(box); popup && popup->IsShown()) return false;
  if (!popups.HasModalOverlay()) return true;
  static const std::vector<int32_t> kInFront = {hom::HOMOverlay::kTypeDialog, hom::HOMOverlay::kTypeStory,
                                                hom::HOMOverlay::kTypeTutorial, hom::HOMOverlay::kTypeChapter,
                                                hom::HOMOverlay::kTypeInteraction};
  return !popups.HasOverlayOfTypes(kInFront, nullptr);
}

bool HOMGameState::Tick(float frameDelta) {
  const auto frameStart = std::chrono::steady_clock::now();
  const float dt = frameDelta;
  // A room's save written on its own thread is told of while still playing
  // if it failed.
  if (GameRMS* store = GameRMS::Instance()) store->PollWrite();
  hom::HOMRoomCache& cache = hom::HOMRoomCache::Instance();
  cache.ClearTickedFlags(this);
  AddPlayTime(dt);
  const bool tutorialBlocks = TickTutorial(dt);
  // A blocking tutorial holds the rest of the services, awards included:
  // they tick without time and show no new notice, only so that one on
  // screen makes way for the tutorial's box.
  if (TicksAchievements()) TickAchievements(tutorialBlocks ? 0.0f : dt, tutorialBlocks);

  hom::ItemUsabilityWatcher::Instance().Update();
  if (hom::LayoutEditorView* editor = GetLayoutEditor()) editor->TickView(dt);
  if (UsesCheckpoints()) hom::HOMCheckpointManager::Instance().Tick();
  Popups().Tick(dt);
  roomVisible_ = Popups().IsSceneVisible();

  bool contentTicked = false;
  bool frontOnly = false;
  if (tutorialBlocks) {
    // The tutorial holds the game: the room and its requests wait.
    frontOnly = true;
  } else if (ModalOpen()) {
    // A modal overlay freezes the room; its pending requests wait.
    inputBlock_ = kInputFront;
    if (!nextState_.empty()) Popups().CloseAll(false);
    frontOnly = true;
  } else if (RunPendingRequests(dt)) {
    return true;
  }

  if (!frontOnly) {
    if (outTransition_ || inTransition_) inputBlock_ = kInputFront;
    const bool onlyIn = !outTransition_ && inTransition_;
    const bool keeps = onlyIn && inTransition_->KeepsStateRunning();
    const bool option7 = PolicyOption(kOptionRoomUnderInTransition);
    if (!outTransition_ && (!inTransition_ || (keeps && !option7))) {
      if (!IsRoomFrozen()) {
        inputBlock_ = kInputFree;
        hom::HOMInteractionQueue::Instance().Tick();
        if (room_) room_->Tick(dt);
        if (UsesCheckpoints() && dt > 0.0f && (!room_ || !room_->IsBusy(false)))
          hom::HOMCheckpointManager::Instance().Update(dt);
        TickContent(dt, false);
        contentTicked = true;
      } else {
        inputBlock_ = kInputFront;
        if (room_) room_->Tick(0.0f);
      }
    } else if (keeps && option7) {
      if (room_) room_->Tick(dt);
    } else if (room_) {
      room_->Tick(0.0f);
    }
  }
  if (!contentTicked) TickWhileHeld(dt);
  // A step that disables the game keeps the room from the player's input.
  if (tutorial_ && tutorial_->IsGameDisabled()) inputBlock_ = std::max(inputBlock_, kInputTutorial);
  cache.TickUnticked(this);
  if (UsesCutsceneBars()) hom::HOMCutsceneBars::Instance().Tick(dt);

  if (gameflow::GameTransition* t = outTransition_ ? outTransition_.get() : inTransition_.get()) {
    t->Tick(dt);
    if (t->IsFinished()) {
      if (t == outTransition_.get()) {
        outTransition_.reset();
        // The old half ended in the frame that started it (a page turn,
        // whose old page was just drawn): what that took counts.
        if (transitionJustStarted_) WarmNextRoom(true, frameStart);
      } else {
        inTransition_.reset();
        OnRoomTransitionEnded();
      }
    }
  }
  transitionJustStarted_ = false;
  hom::HOMItemTransitionManager::Instance().Tick(dt);
  // Effects under the popups wait while a dimmed popup is open, those over
  // them while a popup that counts as open shows; a modal overlay (a
  // minigame) holds neither, so what plays over it runs.
  hom::HOMEffectFactory::Instance().Tick(Popups().GetBlockingEnginePopups() > 0 ? 0.0f : dt,
                                         Popups().GetShownModal() > 0 ? 0.0f : dt);
  if (activeHint_) {
    activeHint_->Tick(dt);
    if (activeHint_->IsDone()) activeHint_.reset();
  }
  hom::HOMDragItem::Instance()->Tick(dt);
  // The framework's sound: the ambient loops fade in and out with the
  // frames.
  hom::HOMAudioManager::Instance().Tick(dt);
  if (releaseSeen_) releaseSeen_ = pressOnUI_ = pressBlocked_ = false;
  if (screenshotState_ != kScreenshotNone) TakeScreenshot();
  if (particleEditor_) particleEditor_->Tick(dt);
  if (gridEditor_) {
    gridSet_.Update(dt);
    gridEditor_->Tick(dt);
  }
  return gameflow::UIState::Tick(frameDelta);
}

bool HOMGameState::RenderScene() {
  gameflow::GameTransition* running = outTransition_ ? outTransition_.get() : inTransition_.get();
  if (room_ && roomVisible_ && (!running || running->DrawsScene())) {
    // A minigame standing open over the room hides what lies under its
    // opaque picture.
    hom::HOMOverlay* minigame = Popups().FindOverlay(std::string(), hom::HOMOverlay::kTypeMinigame);
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (minigame && !running && minigame->TakeOpaqueArea(room_, x0, y0, x1, y1)) room_->CoverNextFrame(x0, y0, x1, y1);
    room_->Render({0.0f, 0.0f}, viewFactor);
  }
  if (running) running->RenderScene();
  hom::HOMItemTransitionManager::Instance().Render({0.0f, 0.0f}, viewFactor);
  hom::HOMEffectFactory::Instance().RenderLower({0.0f, 0.0f}, viewFactor);
  if (UsesCutsceneBars()) hom::HOMCutsceneBars::Instance().Render();
  Popups().Render({0.0f, 0.0f}, {viewFactor, viewFactor});
  if (outTransition_)
    outTransition_->RenderOverlay();
  else if (inTransition_)
    inTransition_->RenderOverlay();
  return true;
}

void HOMGameState::RenderTransitionScene() {
  // As a page: laid from the pictures the room's last frames showed, where
  // they still show the same, and opaque all over, so that the picture
  // fades evenly over the next room.
  if (room_) room_->RenderScreenPage({0.0f, 0.0f}, viewFactor);
}

bool HOMGameState::RenderOverlay() {
  if (room_) room_->RenderOverlay({0.0f, 0.0f}, 1.0f);
  if (particleEditor_) particleEditor_->Render({0.0f, 0.0f}, 1.0f);
  if (gridEditor_) {
    gridSet_.Render({0.0f, 0.0f}, 1.0f);
    gridEditor_->Render({0.0f, 0.0f}, 1.0f);
  }
  Popups().RenderOverlay({0.0f, 0.0f}, {1.0f, 1.0f});
  hom::HOMJournalUI* journal = hom::HOMJournalUI::Existing();
  if (journal) journal->Render({0.0f, 0.0f}, 1.0f);
  Popups().RenderTop({0.0f, 0.0f}, {1.0f, 1.0f});
  if (journal) journal->RenderTop({0.0f, 0.0f}, 1.0f);
  if (debugDraw_) {
    if (tutorial_) tutorial_->DebugDump();
    else if (tutorialTrigger_) tutorialTrigger_->DebugDump();
  }
  RenderDeveloperOverlay();
  // The layout's labels would lie over a save or load dialog of its editor.
  if (GetLayoutEditor() && !::IsFileDialogOpen()) room_->GetLayout()->RenderDebug({0.0f, 0.0f}, 1.0f);
  if (activeHint_ && debugDraw_) activeHint_->DebugDraw();
  hom::HOMDragItem::Instance()->Render({0.0f, 0.0f}, 1.0f);
  hom::HOMEffectFactory::Instance().RenderUpper({0.0f, 0.0f}, viewFactor);
  return true;
}

void HOMGameState::ApplyRoomMusic(bool entering) {
  (void)entering;
  // The music sets and the room music play through the framework audio
  // once a game names them; the base names none.
}

// ------------------------------------------------------------------ input

bool HOMGameState::IsTransitionBusy() {
  return outTransition_ != nullptr || gameflow::GameFlowManager::Instance().GetTransitions().IsRunning();
}

bool HOMGameState::TransitionHoldsInput() const {
  auto runs = [](const gameflow::GameTransition* t) { return t && !t->IsFinished(); };
  if (runs(outTransition_.get())) return true;
  if (!runs(inTransition_.get())) return false;
  return !(inTransition_->KeepsStateRunning() && !PolicyOption(kOptionRoomUnderInTransition));
}

bool HOMGameState::TopOverlayTakesInput() const { return Popups().GetInputTarget() != nullptr; }

bool HOMGameState::IsInteractionBlocked() { return TopOverlayTakesInput(); }

void HOMGameState::OnMouseDown(const input::ButtonState& button, const input::PointerState& pointer) {
  if (hom::LayoutEditorView* editor = GetLayoutEditor()) {
    if (!OverUI(pointer.position)) editor->MouseDown(static_cast<int32_t>(button.button), pointer.position);
    return;
  }
  pressOnUI_ = OverUI(pointer.position);
  pressBlocked_ = IsTransitionBusy();
  if (releaseSeen_ && (pressOnUI_ || pressBlocked_)) releaseSeen_ = false;
  if (TransitionHoldsInput() || pressOnUI_ || pressBlocked_) return;
  // Presses are not passed to overlays; one that takes input stops them.
  if (TopOverlayTakesInput()) return;
  if (PointerEditor()) {
    PointerEditor()->OnMouseDown(static_cast<int32_t>(button.button), pointer.position);
    return;
  }
  if (background::BGScene* edited = EditedBackground()) {
    edited->OnMouseDown(static_cast<int32_t>(button.button), pointer.position);
    return;
  }
  if (Locked(kMouseLock) || inputBlock_ >= kInputFront) return;
  RoomMouseDown(static_cast<int32_t>(button.button), pointer.position);
  OnRoomMouseDown();
}

void HOMGameState::OnMouseUp(const input::ButtonState& button, const input::PointerState& pointer) {
  if (hom::LayoutEditorView* editor = GetLayoutEditor()) {
    editor->MouseUp(static_cast<int32_t>(button.button), pointer.position);
    return;
  }
  if (PointerEditor()) {
    PointerEditor()->OnMouseUp(static_cast<int32_t>(button.button), pointer.position);
    return;
  }
  if (background::BGScene* edited = EditedBackground()) {
    edited->OnMouseUp(static_cast<int32_t>(button.button), pointer.position);
    return;
  }
  ButtonRelease(static_cast<int32_t>(button.button), pointer.position, false, 0);
}

void HOMGameState::OnPointerUp(int32_t index, const input::ButtonState& button, const input::PointerState& pointer) {
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (policy && policy->UseLargeTouchAreas()) ButtonRelease(static_cast<int32_t>(button.button), pointer.position, true, index);
}

void HOMGameState::ButtonRelease(int32_t button, const math::Vec2& position, bool fromPointer, int32_t index) {
  releaseSeen_ = true;
  // A click during a room transition asks it to hurry (once).
  gameflow::GameTransition* running = outTransition_ ? outTransition_.get() : inTransition_.get();
  if (auto* half = dynamic_cast<hom::HOMRoomTransition*>(running)) half->SpeedUp();
  if (TransitionHoldsInput() || pressBlocked_) return;
  const bool alternate = button != 0;
  if (!pressOnUI_ && !OverUI(position)) {
    if (TopOverlayTakesInput()) return;
    if (BarsTakeClick()) return;
    if (Locked(kMouseLock)) return;
    if (fromPointer ? Popups().OnPointerClick(index, position, alternate) : Popups().OnClick(position, alternate))
      return;
    if (inputBlock_ >= kInputFront) return;
    if (!fromPointer && index == 0)
      RoomMouseUp(button, position, 0);
    else if (fromPointer && index != 0)
      RoomMouseUp(button, position, index);
    else
      return;
    OnRoomMouseUp();
    return;
  }
  if (TopOverlayTakesInput()) return;
  if (BarsTakeClick()) return;
  if (Locked(kMouseLock)) return;
  if (Popups().OnUIClick(position, alternate)) return;
  if (inputBlock_ >= kInputFront) return;
  RoomUIMouseUp(button, position);
  OnUIMouseUp();
}

void HOMGameState::OnMouseClick(const input::ButtonState& button, const input::PointerState& pointer) {
  if (PointerEditor() || EditedBackground() || TopOverlayTakesInput() || Locked(kMouseLock) || inputBlock_ >= kInputFront) return;
  if (CheckpointsHoldClick()) return;
  RoomMouseClick(static_cast<int32_t>(button.button), pointer.position);
}

bool HOMGameState::CheckpointsHoldClick() {
  if (!UsesCheckpoints()) return false;
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (policy && policy->SkipsCheckpointOnClick()) return false;
  // A queued event (every keyword change is one) may still reach a
  // checkpoint whose actions change the room; the click would act on what
  // the player had before. The manager handles one event a frame, so the
  // wait ends.
  hom::HOMCheckpointManager& checkpoints = hom::HOMCheckpointManager::Instance();
  return checkpoints.IsInitialised() && checkpoints.GetPendingCount() > 0;
}

void HOMGameState::OnMouseMove(const math::Vec2& previous, const math::Vec2& position) {
  if (hom::LayoutEditorView* editor = GetLayoutEditor()) {
    editor->MouseMove(position);
    return;
  }
  if (PointerEditor()) {
    PointerEditor()->OnMouseMove(previous, position);
    return;
  }
  if (background::BGScene* edited = EditedBackground()) {
    edited->OnMouseMove(previous, position);
    return;
  }
  if (pressOnUI_ || pressBlocked_) return;
  if (TopOverlayTakesInput()) return;
  // Overlays see moves before the locks and the input block.
  if (Popups().OnMouseMove(position.x, position.y)) return;
  if (Locked(kMouseLock) || inputBlock_ >= kInputFront) return;
  RoomMouseMove(position);
}

void HOMGameState::OnMouseWheel(int32_t step, const input::PointerState& pointer) {
  (void)pointer;
  if (hom::LayoutEditorView* editor = GetLayoutEditor()) {
    editor->MouseWheel(step);
    return;
  }
  if (PointerEditor()) {
    PointerEditor()->OnMouseWheel(step);
    return;
  }
  if (background::BGScene* edited = EditedBackground()) {
    edited->OnMouseWheel(step);
    return;
  }
  if (TopOverlayTakesInput() || Locked(kMouseLock) || inputBlock_ >= kInputFront) return;
  RoomMouseWheel(step);
}

void HOMGameState::OnKeyHeld(const input::KeyState& key) {
  if (TextInputHasFocus()) return;
  if (hom::LayoutEditorView* editor = GetLayoutEditor()) {
    editor->KeyRepeat(static_cast<int32_t>(key.code));
    return;
  }
  if (HandleParticleEditorKey(key.code, true)) return;
  if (HandleGridEditorKey(key.code, true)) return;
  if (HandleBackgroundKey(key.code, true)) return;
  if (TopOverlayTakesInput() || Locked(kKeyLock) || inputBlock_ >= kInputFront) return;
  RoomKey(key.code);
}

void HOMGameState::OnKeyDown(const input::KeyState& key) {
  if (TextInputHasFocus()) return;
  // While the layout editor is open every key is the editor's; its key
  // (F1) closes it.
  if (hom::LayoutEditorView* editor = GetLayoutEditor()) {
    if (!HandleLayoutEditorKey(key)) editor->KeyDown(static_cast<int32_t>(key.code));
    return;
  }
  if (HandleSaveLevelKey(key)) return;
  if (HandleParticleEditorKey(key.code, false)) return;
  if (HandleGridEditorKey(key.code, false)) return;
  // An open background editor keeps every key.
  if (EditedBackground() && HandleBackgroundKey(key.code, false)) return;
  if (HandleDeveloperKey(key)) return;
  // The popup manager closes the engine's top popup on Escape first, then
  // asks its overlays from the top: a running minigame hands the keys it
  // does not use to its own room.
  if (Popups().OnKey(key)) return;
  if (UsesCutsceneBars() && hom::HOMCutsceneBars::Instance().IsActive() &&
      hom::HOMCutsceneBars::Instance().SkipByKey(static_cast<int32_t>(key.code)))
    return;
  if (HandleBackgroundKey(key.code, false)) return;
  if (Locked(kKeyLock)) return;
  // After the popups: a minigame's own editor takes the same key first.
  if (HandleLayoutEditorKey(key)) return;
  if (inputBlock_ <= kInputFree) RoomKey(key.code);
}

bool HOMGameState::HandleSaveLevelKey(const input::KeyState& key) {
  if (key.code < '1' || key.code > '6' || !input::IsCtrlDown() || !input::IsAltDown()) return false;
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (!policy || !policy->AreCheatsAllowed()) return false;
  AnnounceSaveLevel(static_cast<int32_t>(key.code) - '1');
  return true;
}

void HOMGameState::AnnounceSaveLevel(int32_t level) {
  hom::SetSaveLevel(level);
  LOG(MSG_COMMENT) << SaveLevelText(hom::GetSaveLevel());
}

// ------------------------------------------------------------------ hints

int32_t HOMGameState::RequestHint(int32_t kind) {
  if (outTransition_ || !entryRoom_.empty() || !nextState_.empty() || !chapterToStart_.empty() ||
      gameflow::GameFlowManager::Instance().GetTransitions().IsRunning())
    return kHintBusy;
  struct Switch {
    bool was = gHintInProgress;
    Switch() { gHintInProgress = true; }
    ~Switch() { gHintInProgress = was; }
  } hintSwitch;
  if (!skipPopupHints_) {
    const int32_t answer = Popups().OnHint(kind);
    if (answer >= kHintShown && answer <= kHintBusy) return answer;
    if (room_) {
      if (IsRoomBusy()) return kHintBusy;
      hintLedElsewhere_ = false;
      if (RoomHint(kind)) return hintLedElsewhere_ ? kHintElsewhere : kHintShown;
    }
    if (CustomHint(kind)) return kHintShown;
  }
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (policy && policy->TestsCheckpointHints()) {
    if (TestCheckpointHint(kind)) return policy->CheckpointHintCountsAsHint() ? kHintShown : kHintElsewhere;
  } else if (policy && policy->UsesCheckpointHints() && ShowCheckpointHint(kind)) {
    return kHintElsewhere;
  }
  return ShowGlobalHint(kind, nullptr) ? kHintShown : kHintNone;
}

bool HOMGameState::IsRoomBusy() { return room_ && room_->IsBusy(true); }

bool HOMGameState::RoomHint(int32_t kind) {
  if (!room_) return false;
  if (LeadToDueStepElsewhere(kind)) return true;
  return room_->FindHint(kind);
}

bool HOMGameState::LeadToDueStepElsewhere(int32_t kind) {
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  if (!room_ || !policy || !policy->UsesCheckpointHints() || policy->TestsCheckpointHints()) return false;
  std::vector<hom::HOMItem*> here;
  hom::HOMCheckpointHint::Instance().CollectHintItems(room_, here, true);
  if (!here.empty() || !ShowCheckpointHint(kind)) return false;
  hintLedElsewhere_ = true;
  return true;
}

bool HOMGameState::ShowCheckpointHint(int32_t kind) {
  (void)kind;
  // The current checkpoint's hint targets: "room[items]" entries; the first
  // that names another room than this one leads the way there.
  checkpoint::CheckpointInfo* current = hom::HOMCheckpointManager::Instance().GetCurrentCheckpoint();
  if (!current || current->HintData.empty()) return false;
  std::vector<std::string> entries;
  util::Tokenize(entries, current->HintData, ",;|", true, "[]");
  for (const std::string& entry : entries) {
    const size_t open = entry.find('[');
    const size_t close = entry.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) continue;
    const std::string roomName = util::Trim(entry.substr(0, open));
    if (room_ && util::EqualsNoCase(roomName, room_->GetName())) continue;
    StartActiveHint(roomName, entry.substr(open + 1, close - open - 1));
    return activeHint_ != nullptr;
  }
  return false;
}

void HOMGameState::StartActiveHint(const std::string& room, const std::string& items) {
  EndActiveHint();
  hom::HOMSysOpt* policy = hom::HOMSysOpt::Instance();
  activeHint_.reset(policy ? policy->NewActiveHint(this) : nullptr);
  if (activeHint_ && !activeHint_->Start(room, items)) activeHint_.reset();
}

void HOMGameState::EndActiveHint() { activeHint_.reset(); }

bool HOMGameState::BarsTakeClick() {
  return UsesCutsceneBars() && hom::HOMCutsceneBars::Instance().IsActive() &&
         hom::HOMCutsceneBars::Instance().SkipByClick();
}

bool HOMGameState::TestCheckpointHint(int32_t kind) {
  (void)kind;
  // The current checkpoint's hint targets, offered by the teleport hint.
  checkpoint::CheckpointInfo* current = hom::HOMCheckpointManager::Instance().GetCurrentCheckpoint();
  if (!current || current->HintData.empty()) return false;
  return hom::HOMTeleportHintUI::RequestFromList(current->HintData, this);
}

hom::GlobalHintInfo* HOMGameState::PickGlobalHint() {
  if (hintGuard_) {
    LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! ---";
    return nullptr;
  }
  hom::GlobalHintData* table = hom::GlobalHintData::Instance();
  if (!table) return nullptr;
  hintGuard_ = true;
  hom::GlobalHintInfo* found = nullptr;
  for (int32_t i = table->GetCurrentHint(); i < table->GetHintCount(); ++i) {
    hom::GlobalHintInfo* record = table->GetHintAt(i);
    if (!IsGlobalHintValid(record)) continue;
    table->SetCurrentHint(i);
    found = record;
    break;
  }
  hintGuard_ = false;
  return found;
}

bool HOMGameState::GlobalHintCheckpointPasses(const std::vector<std::string>& checkpoints) {
  hom::HOMCheckpointManager& manager = hom::HOMCheckpointManager::Instance();
  hom::ChapterData* chapters = hom::ChapterData::Instance();
  const hom::ChapterInfo* chapter = chapters ? chapters->GetCurrentChapter() : nullptr;
  for (const std::string& name : checkpoints) {
    // A chapter's checkpoints form the group named after it.
    if (chapter ? manager.IsInGroup(name, chapter->name) && manager.CheckByName(name, false, false)
                : manager.IsAvailableByName(name, false, true))
      return true;
  }
  return false;
}

bool HOMGameState::IsGlobalHintValid(hom::GlobalHintInfo* record) {
  if (!record) return false;
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (store && !record->version.empty() && !UIVersionReplacer::Instance().TestConditions(record->version)) return false;
  // A record that names checkpoints is decided by them alone.
  if (!record->checkpoint.empty()) return GlobalHintCheckpointPasses(record->checkpoint);
  if (store && !record->chapter.empty()) {
    hom::ChapterData* chapters = hom::ChapterData::Instance();
    if (!chapters || !chapters->IsCurrentChapter(record->chapter, false)) return false;
  }
  if (!record->condition.empty() && !hom::HOMActionHooks::Get().EvaluateComplexLogic(record->condition, room_))
    return false;
  if (!store) return true;
  for (const std::string& keyword : record->includeKeywords)
    if (store->GetKeywordLevel(keyword) <= 0) return false;
  for (const std::string& keyword : record->excludeKeywords) {
    if (store->GetKeywordLevel(keyword) <= 0) continue;
    // A hint whose exclusions are set is passed over for good.
    hom::GlobalHintData* table = hom::GlobalHintData::Instance();
    if (table && table->GetHintAt(table->GetCurrentHint()) == record) table->SetCurrentHint(table->GetCurrentHint() + 1);
    return false;
  }
  return true;
}

bool HOMGameState::ShowGlobalHint(int32_t kind, hom::HOMRoom* room) {
  hom::GlobalHintInfo* record = PickGlobalHint();
  if (!record) return false;
  if (!room) room = room_;
  if (!room) return false;
  if (!record->hint.empty() && !ShowCustomGlobalHint(record, kind, room)) {
    // The room looks the text up with the kind's suffix.
    const hom::InventoryEntry* carried = nullptr;
    if (!record->item.empty())
      if (hom::HOMInventory* inventory = hom::HOMInventory::Instance()) carried = inventory->FindEntry(record->item);
    if (carried && carried->count >= 1)
      room->ShowHintText(record->hint, carried->item, kGlobalHintSeconds, kGlobalHintPriority, kind);
    else room->ShowHintText(record->hint, kGlobalHintSeconds, kGlobalHintPriority, kind);
  }
  if (!record->actions.empty()) {
    bool here = record->actionRooms.empty();
    for (const std::string& name : record->actionRooms)
      if (room_ && util::EqualsNoCase(name, room_->GetName())) here = true;
    if (here) room->RunActions(record->actions, std::string(), false);
  }
  return true;
}

// ------------------------------------------------------------------ the room's input

void HOMGameState::RoomMouseDown(int32_t button, const math::Vec2& position) {
  if (room_) room_->OnMouseDown(button, position);
}

void HOMGameState::RoomMouseUp(int32_t button, const math::Vec2& position, int32_t pointer) {
  if (!room_) return;
  if (pointer == 0) room_->OnMouseUp(button, position);
  else room_->OnMouseUpIndexed(pointer, button, position);
}

void HOMGameState::RoomUIMouseUp(int32_t button, const math::Vec2& position) {
  if (room_) room_->OnMouseUpFromUI(button, position);
}
