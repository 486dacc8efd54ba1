/*
 * Turns rows of an action list into message boxes, questions, popups, overlays and hints. Most
 * actions do all their work in Run: they set done first, check the row and pass a request to the
 * manager or service that shows it. The yes/no action instead stays alive across frames, tied to
 * its box by a question number and by a shared pointer that its callbacks hold weakly. An answer,
 * a vanished box or the action's own end each cut that tie, so only the first of them counts.
 */
#include "hom/play/action/hom_action_overlay.h"

#include <string>
#include <utility>

#include "base/log.h"
#include "core/utf.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/hom_framework_ui_services.h"
#include "hom/play/hom_fx_services.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"

namespace hom {

void RunActionList(HOMAction& action, const std::string& list) {
  if (action.item) action.item->RunActions(list);
  else if (action.room) action.room->RunActions(list, "", false);
}

// ---------------------------------------------------------------- prompt

void HOMActionStartPrompt::Run() {
  done = true;
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Start Prompt requires at least Var1 set!!";
    return;
  }
  // message[title]: split at the first "[" and the last "]".
  std::string message = Var1();
  std::string title;
  const size_t open = message.find('[');
  const size_t close = message.rfind(']');
  // "Locked[Door]" gives the title "Door" and the message "Locked"; "Locked[]" gives an empty
  // title. Brackets in the wrong order, or only one of them, leave the whole text as the message.
  if (open != std::string::npos && close != std::string::npos && close > open) {
    title = message.substr(open + 1, close - open - 1);
    // Cuts from the "[" to the end, so text after the "]" is dropped as well.
    message.erase(open);
  }
  gameflow::UIPopupManager::Instance().ShowPrompt(util::ToWide(title), util::ToWide(message), u"OK_TXT", {});
}

// ---------------------------------------------------------------- yes/no

HOMActionStartYesNo::~HOMActionStartYesNo() { TakeBack(); }

void HOMActionStartYesNo::Run() {
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Start Prompt requires at least Var1 set!!";
    done = true;
    return;
  }
  // This member is the one lasting owner of the pointer. Resetting it makes lock() fail in both
  // callbacks, so a late click cannot reach an action that has gone.
  answers_ = std::make_shared<HOMActionStartYesNo*>(this);
  const std::weak_ptr<HOMActionStartYesNo*> yesWay = answers_;
  const std::weak_ptr<HOMActionStartYesNo*> noWay = answers_;
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  gameflow::UIPopup* box = popups.ShowYesNo(
      util::ToWide(Var1()),
      [yesWay](int32_t, ui::UIWidget*) {
        if (const auto action = yesWay.lock()) (*action)->Answer(true);
      },
      [noWay](int32_t, ui::UIWidget*) {
        if (const auto action = noWay.lock()) (*action)->Answer(false);
      },
      false, u"YES_TXT", u"NO_TXT");
  if (!box) {
    // The box said why; there is nothing to wait for.
    answers_.reset();
    done = true;
    return;
  }
  // Read straight after asking, while the last question is still this one. The number later tells
  // it from other questions.
  question_ = popups.GetLastQuestion();
  waiting = true;
}

void HOMActionStartYesNo::Answer(bool yes) {
  // Only the first answer counts.
  if (!waiting) return;
  waiting = false;
  answers_.reset();
  question_ = 0;
  // Ended before the list runs: the list may flush the actions of its room.
  done = true;
  // A copy, because running the list may remove this action, and its row's text should not be
  // needed by then. The state is cleared above for the same reason: a TakeBack during the list
  // finds nothing to withdraw.
  const std::string list = yes ? Var2() : Var3();
  if (!list.empty()) RunActionList(*this, list);
}

void HOMActionStartYesNo::Update(float dt) {
  HOMAction::Update(dt);
  if (!waiting) return;
  // The question waits for the player, not for the default run time.
  timer.Restart();
  if (!gameflow::UIPopupManager::Instance().IsQuestionAsked(question_)) {
    // Its box went without an answer.
    waiting = false;
    answers_.reset();
    question_ = 0;
    done = true;
  }
}

void HOMActionStartYesNo::OnFinish() { TakeBack(); }

// Reached from both OnFinish and the destructor, so a second call must do nothing: waiting is
// false by then. The callbacks are cut and waiting is cleared before the question is withdrawn, so
// nothing set off by the withdrawal can answer or withdraw it again.
void HOMActionStartYesNo::TakeBack() {
  answers_.reset();
  if (!waiting) return;
  waiting = false;
  gameflow::UIPopupManager::Instance().WithdrawQuestion(question_);
  question_ = 0;
}

// ---------------------------------------------------------------- popups and overlays

void HOMActionStartGenPopup::Run() {
  done = true;
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " start gen popup requires at least VAR1 set!!";
    return;
  }
  HOMPopupContainer::Instance().ShowPopup(Var1(), Var2());
}

void HOMActionStartInteract::Run() {
  done = true;
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << "Interaction needs at least Var1 set!!";
    return;
  }
  if (!room) {
    LOG(MSG_BADDATA) << RowName() << "Interaction function needs a valid room!!";
    return;
  }
  HOMOverlay* overlay = HOMFrameworkUIServices::Get().CreateInteraction(room, Var1());
  if (!overlay) {
    LOG(MSG_BADDATA) << "Failed to start interaction: " << Var1();
    return;
  }
  HOMPopupManager::Instance().AddOverlay(overlay, true, "", "", "");
}

void HOMActionStartVideoOverlay::Run() {
  done = true;
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " start_video_overlay action requires at least Var1 set!";
    return;
  }
  const std::string wrapper = Var2().empty() ? std::string("video") : Var2();
  // The action's own room comes first, then the item's room; with neither, the service is given
  // null.
  HOMRoom* where = room ? room : (item ? item->Room : nullptr);
  HOMOverlay* overlay = HOMFxServices::Get().CreateVideoOverlay(Var1(), wrapper, where);
  if (!overlay) {
    LOG(MSG_BADDATA) << "Failed to start video overlay '" << Var1() << "' !!";
    return;
  }
  HOMPopupManager::Instance().AddOverlay(overlay, true, "", "", "");
}

void HOMActionTeleportHint::Run() {
  done = true;
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << "Teleport Hint needs at least Var1 set!!";
    return;
  }
  // The two values travel as one text: "cellar" and "door" become "cellar[door]", and an empty
  // Var2 leaves plain "cellar".
  const std::string request = Var2().empty() ? Var1() : Var1() + "[" + Var2() + "]";
  // A refusal is only a warning, as it concerns the moment and not a bad row.
  if (!HOMFxServices::Get().RequestTeleportHint(request))
    LOG(MSG_WARNING) << RowName() << "Unable to activate teleport hint at this time";
}

void RegisterOverlayActions(HOMActionFactory& factory) {
  using Creator = HOMAction* (*)(HOMItem*, ActionInfo*, HOMRoom*);
  // The lambdas capture nothing, so they convert to plain function pointers and fit one table.
  // Each must spell out the HOMAction* return type: a deduced derived pointer would not match
  // Creator. A new command needs its row here to be known to the factory.
  const std::pair<const char*, Creator> kinds[] = {
      {"START_PROMPT",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionStartPrompt(t, r, m); }},
      {"START_YESNO",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionStartYesNo(t, r, m); }},
      {"START_GENPOPUP",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionStartGenPopup(t, r, m); }},
      {"START_INTERACT",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionStartInteract(t, r, m); }},
      {"START_VIDEO_OVERLAY",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionStartVideoOverlay(t, r, m); }},
      {"TELEPORT_HINT",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionTeleportHint(t, r, m); }},
  };
  for (const auto& [keyword, create] : kinds) factory.Register(keyword, create, false);
}

}  // namespace hom
