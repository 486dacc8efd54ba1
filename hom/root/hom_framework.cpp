#include "hom/root/hom_framework.h"

#include <string_view>

#include "dialog/tutorial.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/room_data.h"
#include "hom/minigame/hom_minigame_answers.h"
#include "hom/minigame/hom_minigame_overlay_anim.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/action/hom_action_answers.h"
#include "hom/play/action/hom_action_sequence.h"
#include "hom/play/action/hom_action_trigger.h"
#include "hom/play/action/hom_progress_calls.h"
#include "hom/play/item/hom_interaction_queue.h"
#include "hom/play/item/hom_item_answers.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "hom/play/room/hom_room_item_calls.h"
#include "hom/play/room/hom_room_save_data.h"
#include "hom/play/room/hom_tutorial_save_data.h"
#include "hom/progress/hom_checkpoint_hooks.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_progress_answers.h"
#include "hom/progress/hom_tutorial.h"
#include "hom/root/hom_achievement_block.h"
#include "hom/root/hom_root_hooks.h"
#include "hom/root/hom_root_rooms.h"
#include "hom/state/hom_game_state.h"

namespace hom {

namespace {

// A stored room the rooms table does not know is dropped when its profile
// is read; a table without any room (its file missing or broken) keeps
// them all, so that bad data never costs a player the rooms they saved.
bool RoomTableHolds(std::string_view roomName) {
  RoomData* rooms = RoomData::Instance();
  return !rooms || rooms->GetRecords().IsEmpty() || rooms->Find(roomName) != nullptr;
}

// The framework's tutorial and trigger of an in-game state, keyed by the
// state's name; the trigger starts its steps through the state.
HOMTutorial* MakeTutorial(HOMGameState* state) {
  if (!state) return nullptr;
  auto* tutorial = new HOMTutorial(state, state->GetName());
  tutorial->SetBusyTest([state] { return state->IsBusy(); });
  return tutorial;
}

HOMTutorialTrigger* MakeTutorialTrigger(HOMGameState* state) {
  if (!state) return nullptr;
  return new HOMTutorialTrigger(
      state->GetName(), [state](const std::string& name) { state->StartTutorial(name); },
      [state] { return state->GetTutorial(); });
}

}  // namespace

struct HOMFramework::Parts {
  FrameworkAudioHooks audio;
  FrameworkDataHooks data;
  FrameworkOverlayHooks overlay;
  FrameworkRoomHooks rooms;
  FrameworkStateServices states;
  FrameworkStateHooks stateHooks;
  RoomItemCalls itemRooms;
  HOMItemAnswers items;
  HOMActionAnswers actions;
  HOMMinigameSaveBlock minigameSaves;
  HOMProgressAnswers progress;
  HOMProgressHookAnswers progressHooks;
  HOMProgressCalls progressCalls;
  HOMMinigameAnswers minigames;
  HOMMinigameHookAnswers minigameHooks;
  HOMMinigameSignalAnswers minigameSignals;
};

HOMFramework::HOMFramework() : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  HOMAudioHooks::Install(&p.audio);
  HOMDataHooks::Install(&p.data);
  HOMOverlayHooks::Install(&p.overlay);
  HOMRoomHooks::Install(&p.rooms);
  HOMStateServices::Install(&p.states);
  HOMStateHooks::Install(&p.stateHooks);
  HOMItemRoomCalls::Install(&p.itemRooms);
  PlugInRooms();
  HOMItemHooks::Install(&p.items);
  HOMActionHooks::Install(&p.actions);
  HOMProgressServices::Install(&p.progress);
  HOMProgressHooks::Install(&p.progressHooks);
  HOMRoomCalls::Install(&p.progressCalls);
  HOMMinigameServices::Install(&p.minigames);
  HOMMinigameHooks::Install(&p.minigameHooks);
  MinigameSignalTarget::Install(&p.minigameSignals);
  HOMGameRMS::SetSaveBlock(HOMGameRMS::kActionTriggers, &HOMTriggerBlock::Instance());
  HOMGameRMS::SetSaveBlock(HOMGameRMS::kActionSequences, &HOMSequenceBlock::Instance());
  HOMGameRMS::SetSaveBlock(HOMGameRMS::kAchievements, &HOMAchievementBlock::Instance());
  HOMGameRMS::SetSaveBlock(HOMGameRMS::kCheckpoints, &HOMCheckpointBlock::Instance());
  HOMGameRMS::SetSaveBlock(HOMGameRMS::kMinigameData, &p.minigameSaves);
  HOMGameRMS::SetSaveBlock(HOMGameRMS::kTutorialData, &HOMTutorialSaveBlock::Instance());
  HOMSysOpt::Defaults().tutorial = &MakeTutorial;
  HOMSysOpt::Defaults().minigameHolder = &MakeMinigameHolder;
  HOMInteractionQueue::SetHolderClick(&ReplayHolderClick);
  RegisterMinigameOverlayAnims();
  HOMSysOpt::Defaults().tutorialTrigger = &MakeTutorialTrigger;
  HOMGameRMS::AddFrameworkChunk(HOMRoomSaveData::Instance());
  HOMRoomSaveData::SetRoomLookup(&RoomTableHolds);
}

HOMFramework::~HOMFramework() {
  Parts& p = *parts_;
  HOMRoomSaveData::SetRoomLookup(nullptr);
  if (HOMSysOpt::Defaults().tutorial == &MakeTutorial) HOMSysOpt::Defaults().tutorial = nullptr;
  if (HOMSysOpt::Defaults().minigameHolder == &MakeMinigameHolder) HOMSysOpt::Defaults().minigameHolder = nullptr;
  HOMInteractionQueue::SetHolderClick(nullptr);
  if (HOMSysOpt::Defaults().tutorialTrigger == &MakeTutorialTrigger) HOMSysOpt::Defaults().tutorialTrigger = nullptr;
  HOMGameRMS::RemoveFrameworkChunk(HOMRoomSaveData::Instance());
  if (HOMGameRMS::GetSaveBlock(HOMGameRMS::kAchievements) == &HOMAchievementBlock::Instance())
    HOMGameRMS::SetSaveBlock(HOMGameRMS::kAchievements, nullptr);
  if (HOMGameRMS::GetSaveBlock(HOMGameRMS::kMinigameData) == &p.minigameSaves)
    HOMGameRMS::SetSaveBlock(HOMGameRMS::kMinigameData, nullptr);
  if (HOMGameRMS::GetSaveBlock(HOMGameRMS::kCheckpoints) == &HOMCheckpointBlock::Instance())
    HOMGameRMS::SetSaveBlock(HOMGameRMS::kCheckpoints, nullptr);
  if (HOMGameRMS::GetSaveBlock(HOMGameRMS::kTutorialData) == &HOMTutorialSaveBlock::Instance())
    HOMGameRMS::SetSaveBlock(HOMGameRMS::kTutorialData, nullptr);
  // The rooms no state holds go first, while their items still have the
  // calls they make on the way out.
  // The overlays and game popups go before the rooms they may show.
  HOMPopupManager::Destroy();
  HOMPopupContainer::Destroy();
  UnplugRooms();
  HOMInteractionQueue::Instance().Clear();
  HOMDragItem::Instance().Reset();
  HOMInventory::DestroyDefault();
  HOMCheckpointManager::Instance().Shutdown();
  // The next start reads the tutorial's table again, as it does the
  // checkpoints'.
  tutorial::TutorialData::Destroy();
  ActionSequenceManager::Instance().Reset();
  ActionTriggerManager::Instance().Reset();
  if (HOMGameRMS::GetSaveBlock(HOMGameRMS::kActionTriggers) == &HOMTriggerBlock::Instance())
    HOMGameRMS::SetSaveBlock(HOMGameRMS::kActionTriggers, nullptr);
  if (HOMGameRMS::GetSaveBlock(HOMGameRMS::kActionSequences) == &HOMSequenceBlock::Instance())
    HOMGameRMS::SetSaveBlock(HOMGameRMS::kActionSequences, nullptr);
  if (MinigameSignalTarget::Get() == &p.minigameSignals) MinigameSignalTarget::Install(nullptr);
  HOMMinigameHooks::Uninstall(&p.minigameHooks);
  HOMMinigameServices::Uninstall(&p.minigames);
  HOMRoomCalls::Uninstall(&p.progressCalls);
  HOMProgressHooks::Uninstall(&p.progressHooks);
  HOMProgressServices::Uninstall(&p.progress);
  HOMActionHooks::Uninstall(&p.actions);
  HOMItemHooks::Uninstall(&p.items);
  HOMItemRoomCalls::Uninstall(&p.itemRooms);
  HOMStateHooks::Uninstall(&p.stateHooks);
  HOMStateServices::Uninstall(&p.states);
  HOMRoomHooks::Uninstall(&p.rooms);
  HOMOverlayHooks::Uninstall(&p.overlay);
  HOMDataHooks::Uninstall(&p.data);
  HOMAudioHooks::Uninstall(&p.audio);
}

}  // namespace hom
