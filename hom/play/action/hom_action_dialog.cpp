/*
 * Opens and closes dialogs, story screens and reward popups on behalf of action rows. Each Run
 * checks its Vars and asks a services object for the screen; dialogs and stories then go to
 * HOMPopupManager as overlays, while ShowReward does the whole job for a reward. These actions are
 * done within Run and do not follow the screen they opened, except that a story may first wait in
 * Update until no other story is present.
 */
#include "hom/play/action/hom_action_dialog.h"

#include <utility>

#include "base/log.h"
#include "core/string_util.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/play/hom_framework_ui_services.h"
#include "hom/play/hom_progress_services.h"
#include "hom/play/room/hom_room.h"

namespace hom {

namespace {

// An overlay of the name and type is open or waits to open: a second
// request made in the same frame as the first sees the first.
bool OverlayPresent(const std::string& name, int32_t type) {
  HOMPopupManager& popups = HOMPopupManager::Instance();
  // A type of -1 asks by name alone and takes the IsOverlayOpen lookup; a real type goes through
  // FindOverlay.
  if (type == -1 ? popups.IsOverlayOpen(name, false) : popups.FindOverlay(name, type) != nullptr) return true;
  return popups.IsOverlayQueued(name, type);
}

}  // namespace

void HOMActionStartDialog::Run() {
  done = true;
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Start dialog need at least Var1 to be set!";
    return;
  }
  if (OverlayPresent(Var1(), -1)) {
    LOG(MSG_BADDATA) << RowName() << " Adding the same dialog twice.";
    return;
  }
  // Var1 is the name that the duplicate test above and END_DIALOG look up, yet Var2 goes before it
  // in this call.
  HOMOverlay* dialog = HOMFrameworkUIServices::Get().CreateDialog(room, Var2(), Var1(), hideItem ? item : nullptr);
  if (!dialog) {
    LOG(MSG_BADDATA) << RowName() << " Start dialog could not make the dialog " << Var1() << "!";
    return;
  }
  HOMPopupManager::Instance().AddOverlay(dialog, true, "", "", Var3());
}

void HOMActionEndDialog::Run() {
  done = true;
  if (HOMOverlay* dialog = HOMPopupManager::Instance().FindOverlay(Var1(), HOMOverlay::kTypeDialog)) dialog->Close("");
}

void HOMActionStartStory::Run() {
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Start story needs at least Var1 to be set!";
    done = true;
    return;
  }
  // Var1 takes no part in this test, so a different story blocks this one just as the same story
  // would. The action stays undone and Update takes over.
  if (OverlayPresent("", HOMOverlay::kTypeStory)) {
    waiting_ = true;
    return;
  }
  OpenStory();
}

void HOMActionStartStory::Update(float dt) {
  HOMAction::Update(dt);
  // Run is what sets waiting_, so before the action has started there is nothing to poll.
  if (!waiting_ || done) return;
  // A waiting story outlives the default run time: it opens when the story
  // before it has closed, however long that one shows.
  timer.Restart();
  // Of two waiting stories only one opens: its overlay is present once added, and the other goes
  // on waiting.
  if (!OverlayPresent("", HOMOverlay::kTypeStory)) OpenStory();
}

void HOMActionStartStory::OpenStory() {
  // Both flags are settled before the story is made, so a failed CreateStory ends the action
  // instead of being tried again each frame.
  waiting_ = false;
  done = true;
  HOMOverlay* story = HOMProgressServices::Get().CreateStory(room, Var1(), Var2(), Var3(), fadeOut);
  if (!story) {
    LOG(MSG_BADDATA) << RowName() << " Start story could not make the story " << Var1() << "!";
    return;
  }
  // A null room skips only this message; the story is still added.
  if (room) room->ShowMessage("", 0.1f, 9999);
  HOMPopupManager::Instance().AddOverlay(story, true, "", "", fadeIn ? "fadetoblack" : "");
}

void HOMActionRewardPopup::Run() {
  done = true;
  if (!room) {
    LOG(MSG_BADDATA) << RowName() << " Reward popup needs a valid room!";
    return;
  }
  if (Var1().empty()) {
    LOG(MSG_BADDATA) << RowName() << " Reward popup needs at least Var1 set!";
    return;
  }
  // An empty Var2 means one piece, but a written "0" is passed on as 0.
  const int32_t count = Var2().empty() ? 1 : util::StringToInt(Var2(), 0);
  if (!HOMFrameworkUIServices::Get().ShowReward(Var1(), Var3(), count, room))
    LOG(MSG_BADDATA) << RowName() << " Reward popup could not show " << Var1() << "!";
}

void RegisterDialogActions(HOMActionFactory& factory) {
  using Creator = HOMAction* (*)(HOMItem*, ActionInfo*, HOMRoom*);
  const std::pair<const char*, Creator> kinds[] = {
      {"START_DIALOG",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionStartDialog(t, r, m, false); }},
      {"START_DIALOG_HIDE",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionStartDialog(t, r, m, true); }},
      {"END_DIALOG",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionEndDialog(t, r, m); }},
      {"START_STORY",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* {
         return new HOMActionStartStory(t, r, m, false, false);
       }},
      {"START_STORY_FADE",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* {
         return new HOMActionStartStory(t, r, m, true, false);
       }},
      {"START_STORY_FADEOUT",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* {
         // START_STORY_FADEOUT sets both flags, so it fades in as START_STORY_FADE does.
         return new HOMActionStartStory(t, r, m, true, true);
       }},
      {"ADD_REWARD",
       [](HOMItem* t, ActionInfo* r, HOMRoom* m) -> HOMAction* { return new HOMActionRewardPopup(t, r, m); }},
  };
  for (const auto& [keyword, create] : kinds) factory.Register(keyword, create, false);
}

}  // namespace hom
