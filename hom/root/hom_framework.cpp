/*
 * Connects the framework's layers when HOMFramework is made and disconnects them when it goes. The
 * constructor hands out the addresses of the answer objects in Parts, sets makers in HOMSysOpt's
 * defaults and registers save blocks with HOMGameRMS, through which other layers reach the
 * subsystems. The destructor starts with makers and save blocks that are still its own, then tears
 * down popups, rooms and singletons while the calls they need are installed, and takes the answer
 * tables out last, before Parts is freed.
 */
#include "hom/root/hom_framework.h"

#include <string_view>

#include "dialog/dialog_data.h"
#include "dialog/tutorial.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/data/room_data.h"
#include "hom/fx/hom_cursor_fx.h"
#include "hom/fx/hom_fx_answers.h"
#include "hom/minigame/hom_minigame_answers.h"
#include "hom/minigame/hom_minigame_fx_answers.h"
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
#include "hom/progress/hom_active_hint.h"
#include "hom/progress/hom_chapter_manager.h"
#include "hom/progress/hom_checkpoint_hooks.h"
#include "hom/progress/hom_checkpoint_manager.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/progress/hom_drag_item.h"
#include "hom/progress/hom_goal_manager.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_journal.h"
#include "hom/progress/hom_progress_answers.h"
#include "hom/progress/hom_tutorial.h"
#include "hom/root/hom_achievement_block.h"
#include "hom/root/hom_root_hooks.h"
#include "hom/root/hom_root_rooms.h"
#include "hom/state/hom_game_state.h"
#include "hom/tools/hom_cheat_minigame_ho.h"
#include "hom/tools/hom_editor_makers.h"
#include "hom/tools/hom_tools_answers.h"
#include "hom/ui/hom_framework_ui_answers.h"
#include "hom/ui/hom_help_ui.h"
#include "hom/ui/hom_journal_ui.h"
#include "hom/ui/hom_reward_popup.h"
#include "hom/ui/hom_room_frame.h"
#include "hom/ui/hom_touch_scroll.h"

namespace hom {

namespace {

// A stored room the rooms table does not know is dropped when its profile
// is read; a table without any room (its file missing or broken) keeps
// them all, so that bad data never costs a player the rooms they saved.
bool RoomTableHolds(std::string_view roomName) {
  RoomData* rooms = RoomData::Instance();
  // The order matters: a missing instance or an empty table answers true before the name is looked
  // up. With only "hall" and "attic" in the table, a stored "cellar" gives false and is dropped.
  return !rooms || rooms->GetRecords().IsEmpty() || rooms->Find(roomName) != nullptr;
}

// The framework's tutorial and trigger of an in-game state, keyed by the
// state's name; the trigger starts its steps through the state.
HOMTutorial* MakeTutorial(HOMGameState* state) {
  if (!state) return nullptr;
  auto* tutorial = new HOMTutorial(state, state->GetName());
  // The test holds the bare state pointer, so the tutorial must not outlive the state that owns
  // it.
  tutorial->SetBusyTest([state] { return state->IsBusy(); });
  return tutorial;
}

// The framework's progress objects of a sub-game and the held item; the
// inventory writes its Lua form when the policy's switch asks for it.
HOMInventory* MakeInventory(bool writeAsLua) { return new HOMInventory(writeAsLua, nullptr); }
HOMJournal* MakeJournal() { return new HOMJournal; }
HOMDragItem* MakeDragItem() { return new HOMDragItem; }
// The slots come from array new, so they must be released with delete[]. The count must not be
// negative: the cast would turn -1 into the largest size_t.
InventorySlot* MakeInventorySlots(int32_t count) { return new InventorySlot[static_cast<size_t>(count)]; }
HOMCursorFXManager* MakeCursorFX() { return new HOMCursorFXManager; }

HOMTouchScroll* MakeTouchScroll() { return new HOMTouchScroll; }

HOMActiveHint* MakeActiveHint(HOMGameState* state) { return new HOMActiveHint(state); }

// Both callbacks hold the bare state pointer, so the trigger must not be used after the state is
// gone. The tutorial is asked for on each call instead of being stored, so one made or replaced
// later is seen.
HOMTutorialTrigger* MakeTutorialTrigger(HOMGameState* state) {
  if (!state) return nullptr;
  return new HOMTutorialTrigger(
      state->GetName(), [state](const std::string& name) { state->StartTutorial(name); },
      [state] { return state->GetTutorial(); });
}

}  // namespace

// The answer objects, held in one allocation so that their addresses stay fixed while they are
// installed. They die with HOMFramework, so each one handed out in the constructor has to be
// withdrawn in the destructor; a new member needs both steps.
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
  HOMCutsceneBarsAnswers cutsceneBars;
  HOMProgressHookAnswers progressHooks;
  HOMProgressCalls progressCalls;
  HOMMinigameAnswers minigames;
  HOMMinigameHookAnswers minigameHooks;
  HOMMinigameSignalAnswers minigameSignals;
  HOMFrameworkUIAnswers frameworkUI;
  HOMFrameworkUIHookAnswers frameworkUIHooks;
  HOMFxAnswers fx;
  HOMFxHookAnswers fxHooks;
  HOMFxEffectAnswers fxEffects;
  HOMMinigameFxAnswers minigameFx;
  HOMMinigameEyeAnswers minigameEyes;
  HOMToolsAnswers tools;
  HOMToolsEditorMakers editorMakers;
};

// Parts is complete before the first Install, so no table receives the address of an unbuilt
// object. A new subsystem goes in after the calls it uses while being plugged in.
HOMFramework::HOMFramework() : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  HOMAudioHooks::Install(&p.audio);
  HOMDataHooks::Install(&p.data);
  HOMOverlayHooks::Install(&p.overlay);
  HOMRoomHooks::Install(&p.rooms);
  HOMStateServices::Install(&p.states);
  HOMStateHooks::Install(&p.stateHooks);
  HOMItemRoomCalls::Install(&p.itemRooms);
  // Runs once the state, room and item-room calls are in. Its counterpart UnplugRooms runs in the
  // destructor before any of those are taken out.
  PlugInRooms();
  HOMItemHooks::Install(&p.items);
  HOMActionHooks::Install(&p.actions);
  HOMProgressServices::Install(&p.progress);
  HOMCutsceneBarsCalls::Install(&p.cutsceneBars);
  HOMProgressHooks::Install(&p.progressHooks);
  HOMRoomCalls::Install(&p.progressCalls);
  HOMMinigameServices::Install(&p.minigames);
  HOMMinigameHooks::Install(&p.minigameHooks);
  MinigameSignalTarget::Install(&p.minigameSignals);
  HOMFrameworkUIServices::Install(&p.frameworkUI);
  HOMFrameworkUIHooks::Install(&p.frameworkUIHooks);
  HOMFxServices::Install(&p.fx);
  HOMFxHooks::Install(&p.fxHooks);
  HOMToolsServices::Install(&p.tools);
  HOMCheatMinigameHO::Install();
  HOMFxEffects::Install(&p.fxEffects);
  HOMFxMinigameCalls::Install(&p.minigameFx);
  HOMFxEyeCalls::Install(&p.minigameEyes);
  HOMMinigameEditorMakers::Install(&p.editorMakers);
  // The makers are plain function pointers, so they carry no data of this object and the
  // destructor can recognise them by address.
  HOMSysOpt::Defaults().cursorFXManager = &MakeCursorFX;
  HOMGameRMS::SetSaveBlock(HOMGameRMS::kActionTriggers, &HOMTriggerBlock::Instance());
  HOMGameRMS::SetSaveBlock(HOMGameRMS::kActionSequences, &HOMSequenceBlock::Instance());
  HOMGameRMS::SetSaveBlock(HOMGameRMS::kAchievements, &HOMAchievementBlock::Instance());
  HOMGameRMS::SetSaveBlock(HOMGameRMS::kCheckpoints, &HOMCheckpointBlock::Instance());
  // Unlike the blocks around it, this one is a member of Parts, so leaving it registered after
  // destruction would leave the store with a dangling pointer.
  HOMGameRMS::SetSaveBlock(HOMGameRMS::kMinigameData, &p.minigameSaves);
  HOMGameRMS::SetSaveBlock(HOMGameRMS::kTutorialData, &HOMTutorialSaveBlock::Instance());
  HOMSysOpt::Defaults().tutorial = &MakeTutorial;
  HOMSysOpt::Defaults().minigameHolder = &MakeMinigameHolder;
  HOMInteractionQueue::SetHolderClick(&ReplayHolderClick);
  RegisterMinigameOverlayAnims();
  InstallHintVideoPlayer();
  HOMSysOpt::Defaults().tutorialTrigger = &MakeTutorialTrigger;
  HOMSysOpt::Defaults().dialog = &MakeFrameworkDialog;
  HOMSysOpt::Defaults().interactionUI = &MakeFrameworkInteractionUI;
  HOMSysOpt::Defaults().roomFrame = &MakeFrameworkRoomFrame;
  HOMSysOpt::Defaults().helpUI = &MakeFrameworkHelpUI;
  HOMSysOpt::Defaults().journalUI = &MakeFrameworkJournalUI;
  HOMSysOpt::Defaults().touchScroll = &MakeTouchScroll;
  HOMSysOpt::Defaults().inventory = &MakeInventory;
  HOMSysOpt::Defaults().journal = &MakeJournal;
  HOMSysOpt::Defaults().dragItem = &MakeDragItem;
  HOMSysOpt::Defaults().inventorySlots = &MakeInventorySlots;
  HOMSysOpt::Defaults().activeHint = &MakeActiveHint;
  HOMGameRMS::AddFrameworkChunk(HOMRoomSaveData::Instance());
  HOMRoomSaveData::SetRoomLookup(&RoomTableHolds);
}

// Undoes the constructor in an order that matters: makers and save blocks first, then the objects
// that may still call into the framework, and the tables of calls at the end. Moving an Uninstall
// above the teardown could leave a dying room or popup without the answers it asks for.
HOMFramework::~HOMFramework() {
  Parts& p = *parts_;
  HOMRoomSaveData::SetRoomLookup(nullptr);
  HOMCheatMinigameHO::Uninstall();
  // A maker is cleared only if it is still the one set here. If other code has since put its own
  // function in tutorial, the comparison fails and that function stays.
  if (HOMSysOpt::Defaults().tutorial == &MakeTutorial) HOMSysOpt::Defaults().tutorial = nullptr;
  if (HOMSysOpt::Defaults().minigameHolder == &MakeMinigameHolder) HOMSysOpt::Defaults().minigameHolder = nullptr;
  HOMInteractionQueue::SetHolderClick(nullptr);
  if (HOMSysOpt::Defaults().tutorialTrigger == &MakeTutorialTrigger) HOMSysOpt::Defaults().tutorialTrigger = nullptr;
  if (HOMSysOpt::Defaults().dialog == &MakeFrameworkDialog) HOMSysOpt::Defaults().dialog = nullptr;
  if (HOMSysOpt::Defaults().interactionUI == &MakeFrameworkInteractionUI)
    HOMSysOpt::Defaults().interactionUI = nullptr;
  if (HOMSysOpt::Defaults().inventory == &MakeInventory) HOMSysOpt::Defaults().inventory = nullptr;
  if (HOMSysOpt::Defaults().journal == &MakeJournal) HOMSysOpt::Defaults().journal = nullptr;
  if (HOMSysOpt::Defaults().dragItem == &MakeDragItem) HOMSysOpt::Defaults().dragItem = nullptr;
  if (HOMSysOpt::Defaults().inventorySlots == &MakeInventorySlots) HOMSysOpt::Defaults().inventorySlots = nullptr;
  if (HOMSysOpt::Defaults().activeHint == &MakeActiveHint) HOMSysOpt::Defaults().activeHint = nullptr;
  HOMGameRMS::RemoveFrameworkChunk(HOMRoomSaveData::Instance());
  // The same ownership rule holds for the save blocks: a slot that has since been given another
  // block is left alone.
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
  // The overlays and game popups go before the rooms they may show, the
  // reward popup (bound to its panel) before them.
  HOMRewardPopup::Destroy();
  HOMJournalUI::Destroy();
  if (HOMSysOpt::Defaults().journalUI == &MakeFrameworkJournalUI) HOMSysOpt::Defaults().journalUI = nullptr;
  HOMPopupManager::Destroy();
  HOMPopupContainer::Destroy();
  // The overlays that may show a room are gone by here, and the item, action and state calls are
  // still installed, so the rooms go with no popup left pointing at them.
  UnplugRooms();
  HOMInteractionQueue::Instance().Clear();
  HOMDragItem::Destroy();
  HOMInventory::ResetDefault();
  // The managers reached through Instance() are not members of Parts and do not go with it, so
  // they are shut down or reset here; otherwise a second HOMFramework in the same process could
  // meet the first one's state.
  HOMCheckpointManager::Instance().Shutdown();
  HOMChapterManager::Instance().Shutdown();
  HOMGoalManager::Destroy();
  NonInteractiveScenesData::Destroy();
  // The next start reads the tutorial's table again, as it does the
  // checkpoints'.
  tutorial::TutorialData::Destroy();
  cutscene::DialogSceneData::Destroy();
  cutscene::DialogCharAnimData::Destroy();
  ActionSequenceManager::Instance().Reset();
  ActionTriggerManager::Instance().Reset();
  if (HOMGameRMS::GetSaveBlock(HOMGameRMS::kActionTriggers) == &HOMTriggerBlock::Instance())
    HOMGameRMS::SetSaveBlock(HOMGameRMS::kActionTriggers, nullptr);
  if (HOMGameRMS::GetSaveBlock(HOMGameRMS::kActionSequences) == &HOMSequenceBlock::Instance())
    HOMGameRMS::SetSaveBlock(HOMGameRMS::kActionSequences, nullptr);
  // Checked by hand because Install(nullptr) alone would also remove a target that other code had
  // installed since.
  if (MinigameSignalTarget::Get() == &p.minigameSignals) MinigameSignalTarget::Install(nullptr);
  if (HOMSysOpt::Defaults().cursorFXManager == &MakeCursorFX) HOMSysOpt::Defaults().cursorFXManager = nullptr;
  // Each Uninstall is given the address that was installed, which names the table to remove. The
  // sequence runs roughly backwards through the constructor, upper subsystems before the layers
  // they call, with the audio calls, installed first, coming out last.
  HOMToolsServices::Uninstall(&p.tools);
  HOMFxEyeCalls::Uninstall(&p.minigameEyes);
  HOMMinigameEditorMakers::Uninstall(&p.editorMakers);
  HOMFxMinigameCalls::Uninstall(&p.minigameFx);
  HOMFxEffects::Uninstall(&p.fxEffects);
  HOMFxHooks::Uninstall(&p.fxHooks);
  HOMFxServices::Uninstall(&p.fx);
  HOMMinigameHooks::Uninstall(&p.minigameHooks);
  HOMFrameworkUIHooks::Uninstall(&p.frameworkUIHooks);
  HOMFrameworkUIServices::Uninstall(&p.frameworkUI);
  HOMMinigameServices::Uninstall(&p.minigames);
  HOMRoomCalls::Uninstall(&p.progressCalls);
  HOMProgressHooks::Uninstall(&p.progressHooks);
  HOMCutsceneBarsCalls::Uninstall(&p.cutsceneBars);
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
