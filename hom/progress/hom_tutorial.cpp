#include "hom/progress/hom_tutorial.h"

#include "core/utf.h"
#include "dialog/tutorial_event.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_game_rms.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_cache.h"
#include "hom/play/room/hom_tutorial_save_data.h"
#include "hom/progress/hom_inventory.h"

namespace hom {

namespace {

HOMTutorial* gCurrent = nullptr;

bool KeywordsHold(const std::string& data, tutorial::TutorialEvent*) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store && store->TestKeywords(data, false, nullptr);
}

bool InventoryHolds(const std::string& data, tutorial::TutorialEvent*) {
  HOMInventory* inventory = HOMInventory::Instance();
  return inventory && inventory->HasItem(data, true, false);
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

tutorial::TutorialEvent* MakeMessage(tutorial::Tutorial* tutorial, tutorial::TutorialInfo* record) {
  return new StockBoxMessage(tutorial, record);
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
  tutorial::TutorialActionHandler::Instance().Register("action", &RunRoomActions);
  tutorial::TutorialEventFactory& kinds = tutorial::TutorialEventFactory::Instance();
  kinds.Register("message", &MakeMessage);
  kinds.Register("message_over", &MakeMessage);
}

void HOMTutorial::Start(const std::string& name) {
  gCurrent = this;
  tutorial::Tutorial::Start(name);
}

void HOMTutorial::Tick(float dt) {
  if (busy_ && busy_()) return;
  if (!gCurrent) gCurrent = this;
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
  return (tutorial && !tutorial->IsStopped()) || HOMPopupManager::Instance().IsHoldingScripts();
}

bool HOMTutorialTrigger::AllowsBranch() {
  if (HOMPopupManager::Instance().IsHoldingScripts()) return false;
  HOMTutorial* tutorial = running_ ? running_() : nullptr;
  return !tutorial || tutorial->IsStopped() || tutorial->AcceptsTrigger();
}

bool HOMTutorialTrigger::Matches(tutorial::TutorialInfo* record) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!record || record->TriggerData.empty() || !store || !store->TestKeywords(record->TriggerData, false, nullptr))
    return false;
  HOMPopupManager& popups = HOMPopupManager::Instance();
  if (record->TriggerParams.HasFlag("nopopup") && (!popups.NoPopupsShown() || popups.GetOverlayCount() > 0))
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
