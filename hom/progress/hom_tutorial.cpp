#include "hom/progress/hom_tutorial.h"

#include "base/log.h"
#include "core/string_util.h"
#include "core/utf.h"
#include "dialog/tutorial_event.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_action_hooks.h"
#include "hom/core/hom_game_rms.h"
#include "hom/data/minigame_data.h"
#include "hom/data/room_data.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/hom_framework_ui_services.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_tutorial_save_data.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/progress/hom_inventory.h"

namespace hom {

namespace {

HOMTutorial* gCurrent = nullptr;

bool KeywordsHold(const std::string& data, tutorial::TutorialEvent*) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->TestKeywords(data, false, nullptr);
}

// An item on its way somewhere leaves the inventory and the room in
// between: a step that pauses the game waits for nothing.
bool TransitionHolds(tutorial::TutorialEvent* step) {
  const bool pauses = step && step->GetRecord() && step->GetRecord()->PauseGame;
  return !pauses && Progress().InventoryTransitionRuns(nullptr);
}

bool InventoryHolds(const std::string& data, tutorial::TutorialEvent* step) {
  if (TransitionHolds(step)) return false;
  HOMInventory* inventory = HOMInventory::Instance();
  return inventory && inventory->HasItem(data, true, false);
}

// An overlay opens, closes or animates. The engine's boxes and the
// tutorial's own message boxes do not count: the message steps show in them
// and must see them close.
bool OverlaysBusy() {
  for (const HOMPopupManager::OverlayEntry& entry : HOMPopupManager::Instance().GetOverlays())
    if (entry.overlay && !entry.overlay->finished && entry.overlay->type != HOMOverlay::kTypeTutorial &&
        entry.overlay->IsBusy())
      return true;
  return false;
}

// The top room of the step's in-game state (the current one without a
// tutorial of its own).
HOMRoom* TopRoomOf(tutorial::TutorialEvent* step) {
  auto* tutorial = step ? dynamic_cast<HOMTutorial*>(step->GetTutorial()) : nullptr;
  return HOMRoomCache::Instance().GetTopRoom(tutorial ? tutorial->GetState() : nullptr);
}

// The named item is not in the top room, or not shown there.
bool RoomItemGone(const std::string& data, tutorial::TutorialEvent* step) {
  if (TransitionHolds(step)) return false;
  HOMRoom* room = TopRoomOf(step);
  if (!room) return false;
  HOMItem* item = room->FindItem(data);
  return !item || !item->IsVisible();
}

bool InRoom(const std::string& data, tutorial::TutorialEvent* step) {
  HOMRoom* room = TopRoomOf(step);
  return room && room->GetRoomInfo() && util::EqualsNoCase(room->GetRoomInfo()->name, data);
}

bool InMinigame(const std::string& data, tutorial::TutorialEvent*) {
  const MinigameInfo* record = HOMMinigameServices::Get().TopMinigameRecord();
  return record && util::EqualsNoCase(record->name, data);
}

bool InMinigameOfType(const std::string& data, tutorial::TutorialEvent*) {
  const MinigameInfo* record = HOMMinigameServices::Get().TopMinigameRecord();
  return record && util::EqualsNoCase(record->type, data);
}

bool LogicHolds(const std::string& data, tutorial::TutorialEvent* step) {
  return HOMActionHooks::Get().EvaluateComplexLogic(data, TopRoomOf(step));
}

// The step's actions run in the top room of the tutorial's state: on the
// named item when a target is given, else on the room.
void RunRoomActions(const std::string& actions, const std::string& target, tutorial::TutorialEvent* step) {
  auto* tutorial = step ? dynamic_cast<HOMTutorial*>(step->GetTutorial()) : nullptr;
  HOMRoom* room = tutorial ? HOMRoomCache::Instance().GetTopRoom(tutorial->GetState()) : nullptr;
  if (!room) return;
  if (target.empty()) {
    room->RunActions(actions, "", false);
  } else if (HOMItem* item = room->FindItem(target)) {
    item->RunActions(actions);
  }
}

// A message step in the engine's message box: the step's name is its title.
class StockBoxMessage : public tutorial::TutorialGenMessage {
 public:
  using TutorialGenMessage::TutorialGenMessage;
  void ShowMessage(const std::string& textKey) override {
    if (textKey.empty()) {
      done_ = true;
      return;
    }
    gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
    if (!popups.ShowPrompt(util::ToWide(record_->Name), util::ToWide(textKey), u"OK_TXT", {})) done_ = true;
  }
  bool IsMessageOpen() override {
    gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
    const gameflow::UIPopup* box = popups.FindPopup(gameflow::UIPopupManager::kPromptName);
    return (box && box->IsShown()) || popups.GetShowRequests().Contains(gameflow::UIPopupManager::kPromptName);
  }
};

// A message step in the framework's message box: the tutorial overlay in the
// "tutorial" panel ("tutorial_over" for the kind shown over everything),
// watched until it has gone; without the panel, the engine's box.
class OverlayMessage : public StockBoxMessage {
 public:
  OverlayMessage(tutorial::Tutorial* tutorial, tutorial::TutorialInfo* record, const char* panel)
      : StockBoxMessage(tutorial, record), panel_(panel) {}
  void ShowMessage(const std::string& textKey) override {
    HOMOverlay* overlay = HOMFxServices::Get().CreateTutorialOverlay(record_, panel_);
    if (!overlay) {
      stockBox_ = true;
      StockBoxMessage::ShowMessage(textKey);
      return;
    }
    HOMPopupManager::Instance().AddOverlay(overlay, true, "", "", "");
  }
  bool IsMessageOpen() override {
    if (stockBox_) return StockBoxMessage::IsMessageOpen();
    HOMPopupManager& popups = HOMPopupManager::Instance();
    return popups.FindOverlay(record_->Name, HOMOverlay::kTypeTutorial) ||
           popups.IsOverlayQueued(record_->Name, HOMOverlay::kTypeTutorial);
  }

 private:
  const char* panel_;
  bool stockBox_ = false;
};

tutorial::TutorialEvent* MakeMessage(tutorial::Tutorial* tutorial, tutorial::TutorialInfo* record) {
  return new OverlayMessage(tutorial, record, "tutorial");
}

tutorial::TutorialEvent* MakeMessageOver(tutorial::Tutorial* tutorial, tutorial::TutorialInfo* record) {
  return new OverlayMessage(tutorial, record, "tutorial_over");
}

// A "dialog" step: the framework's dialog overlay of that name over the top
// room. A step whose dialog could not be shown ends at its next tick, so
// that it never holds the tutorial for ever.
class DialogStep : public tutorial::TutorialGenMessage {
 public:
  using TutorialGenMessage::TutorialGenMessage;
  void ShowMessage(const std::string& name) override {
    HOMRoom* room = TopRoomOf(this);
    HOMOverlay* dialog = room ? HOMFrameworkUIServices::Get().CreateDialog(room, name, name, nullptr) : nullptr;
    if (!dialog) {
      LOG(MSG_BADDATA) << "Tutorial step " << record_->Name << " could not show the dialog " << name
                       << "; the step ends";
      failed_ = true;
      return;
    }
    HOMPopupManager::Instance().AddOverlay(dialog, true, "", "", "");
  }
  bool IsMessageOpen() override {
    HOMPopupManager& popups = HOMPopupManager::Instance();
    return popups.HasOverlayOfTypes({HOMOverlay::kTypeDialog}, nullptr) ||
           popups.IsOverlayQueued("", HOMOverlay::kTypeDialog);
  }
  void Tick(float dt) override {
    TutorialGenMessage::Tick(dt);
    if (failed_ && messageShown_) done_ = true;
  }

 private:
  bool failed_ = false;
};

tutorial::TutorialEvent* MakeDialog(tutorial::Tutorial* tutorial, tutorial::TutorialInfo* record) {
  return new DialogStep(tutorial, record);
}

}  // namespace

HOMTutorial::HOMTutorial(HOMGameState* state, std::string stateName) : state_(state), stateName_(std::move(stateName)) {
  SetListener(&HOMTutorialSaveData::Instance());
  gCurrent = this;
}

HOMTutorial::~HOMTutorial() {
  if (gCurrent == this) gCurrent = nullptr;
}

HOMTutorial* HOMTutorial::Current() { return gCurrent; }

void HOMTutorial::RegisterKinds() {
  tutorial::TutorialConditionTester& tests = tutorial::TutorialConditionTester::Instance();
  tests.Register("keyword", &KeywordsHold);
  tests.Register("inventory", &InventoryHolds);
  tests.Register("roomitem", &RoomItemGone);
  tests.Register("room", &InRoom);
  tests.Register("minigame", &InMinigame);
  tests.Register("minigame_type", &InMinigameOfType);
  tests.Register("logic", &LogicHolds);
  tutorial::TutorialActionHandler::Instance().Register("action", &RunRoomActions);
  tutorial::TutorialEventFactory& kinds = tutorial::TutorialEventFactory::Instance();
  kinds.Register("message", &MakeMessage);
  kinds.Register("message_over", &MakeMessageOver);
  kinds.Register("dialog", &MakeDialog);
}

bool HOMTutorial::IsAllowed(std::string_view name) const {
  const tutorial::TutorialEvent* step = GetCurrent();
  const tutorial::TutorialInfo* record = step ? step->GetRecord() : nullptr;
  if (name.empty() || !record) return true;
  if (!record->WhiteList.empty()) return record->MatchesWhiteList(name);
  return !record->InBlackList(name);
}

void HOMTutorial::Start(const std::string& name) {
  gCurrent = this;
  tutorial::Tutorial::Start(name);
  if (IsStopped() || companion_) return;
  companion_.reset(CreateCompanion());
  if (companion_) companion_->Start();
}

void HOMTutorial::Tick(float dt) {
  // Nothing moves on while the state changes rooms or plays a scene, while
  // the popups are busy or while an item is on its way.
  if (busy_ && busy_()) return;
  if (OverlaysBusy() || Progress().InventoryTransitionRuns(nullptr)) return;
  if (!gCurrent) gCurrent = this;
  if (companion_) companion_->Tick(dt);
  tutorial::Tutorial::Tick(dt);
}

void HOMTutorial::Abort() {
  if (trigger_) trigger_->ClearPending();
  HOMTutorialSaveData::Instance().SetEventState(stateName_, "", false, false);
  tutorial::Tutorial::Abort();
}

bool HOMTutorial::HasWaitingTriggers() const { return trigger_ && !trigger_->GetPending().empty(); }

HOMTutorialTrigger::HOMTutorialTrigger(std::string stateName, Starter starter, RunningTutorial running)
    : tutorial::TutorialTrigger(std::move(stateName)), starter_(std::move(starter)), running_(std::move(running)) {}

bool HOMTutorialTrigger::IsBusy() {
  HOMTutorial* tutorial = running_ ? running_() : nullptr;
  return (tutorial && !tutorial->IsStopped()) || HOMCutsceneBars::Instance().IsActive() ||
         HOMPopupManager::Instance().IsHoldingScripts();
}

bool HOMTutorialTrigger::AllowsBranch() {
  if (HOMCutsceneBars::Instance().IsActive() || HOMPopupManager::Instance().IsHoldingScripts()) return false;
  HOMTutorial* tutorial = running_ ? running_() : nullptr;
  return !tutorial || tutorial->IsStopped() || tutorial->AcceptsTrigger();
}

bool HOMTutorialTrigger::Matches(tutorial::TutorialInfo* record) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!record || record->TriggerData.empty() || !store || !store->TestKeywords(record->TriggerData, false, nullptr))
    return false;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  if (record->TriggerParams.HasFlag("nopopup") &&
      (!popups.NoPopupsShown() || popups.GetOverlayCount() > 0 || popups.QueuedCount() > 0))
    return false;
  if (record->TriggerParams.HasFlag("nodialog") &&
      popups.HasOverlayOfTypes({HOMOverlay::kTypeDialog, HOMOverlay::kTypeInteraction}, nullptr))
    return false;
  return true;
}

bool HOMTutorialTrigger::Fire(tutorial::TutorialInfo* record) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store || !record) return false;
  HOMTutorial* tutorial = running_ ? running_() : nullptr;
  if (!tutorial || tutorial->IsStopped()) {
    if (starter_) starter_(record->Name);
  } else if (!record->TriggerBranch || !tutorial->Trigger(record->Name)) {
    return false;
  }
  store->SetKeywordList(FiredKeyword(*record), false, nullptr, true);
  return true;
}

bool HOMTutorialTrigger::WasFired(tutorial::TutorialInfo* record) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && record && store->TestKeywords(FiredKeyword(*record), false, nullptr);
}

}  // namespace hom
