/*
 * Forwards requests from the play layer and the core to the screens that do the work: dialog,
 * interaction popup, reward popup, room frame, touch scroller and journal. The methods keep no
 * state of their own and fetch the singletons anew on each call. The makers of a dialog or an
 * interaction popup ask the policy object first and use the MakeFramework functions only when
 * there is no policy object, not when its factory returns null. Both overlays go back to the
 * caller set up but not yet opened.
 */
#include "hom/ui/hom_framework_ui_answers.h"

#include "hom/core/hom_sys_opt.h"
#include "hom/ui/hom_dialog.h"
#include "hom/ui/hom_interaction_ui.h"
#include "hom/ui/hom_journal_ui.h"
#include "hom/ui/hom_reward_popup.h"
#include "hom/ui/hom_room_frame.h"
#include "hom/ui/hom_touch_scroll.h"

namespace hom {

HOMOverlay* HOMFrameworkUIAnswers::CreateDialog(HOMRoom* room, const std::string& argument, const std::string& name,
                                                HOMItem* hideItem) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  HOMDialog* dialog = policy ? policy->NewDialog(room, argument) : MakeFrameworkDialog(room, argument);
  if (!dialog) return nullptr;
  dialog->SetScene(name);
  // The speaker is only remembered here; HOMDialog::Open hides it.
  if (hideItem) dialog->SetSpeaker(hideItem);
  return dialog;
}

HOMOverlay* HOMFrameworkUIAnswers::CreateInteraction(HOMRoom* room, const std::string& scene) {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  HOMInteractionUI* popup = policy ? policy->NewInteractionUI(room) : MakeFrameworkInteractionUI(room);
  if (!popup) return nullptr;
  // Init fails when the interaction table has no such scene. The popup is then deleted here, since
  // null is all the caller gets.
  if (popup->Init(scene)) return popup;
  delete popup;
  return nullptr;
}

bool HOMFrameworkUIAnswers::ShowReward(const std::string& item, const std::string& text, int32_t count, HOMRoom* room) {
  return HOMRewardPopup::Instance().Show(item, text, count, room);
}

HOMRoomFrame* HOMFrameworkUIAnswers::CreateRoomFrame(HOMRoom* room, const std::string& name) {
  return CreateFrameForRoom(room, name);
}

void HOMFrameworkUIAnswers::DeleteRoomFrame(HOMRoomFrame* frame) { DeleteFrameOfRoom(frame); }

HOMItem* HOMFrameworkUIAnswers::GetFrameExitItem(HOMRoomFrame* frame) { return frame ? frame->GetExitItem() : nullptr; }

void HOMFrameworkUIAnswers::ComputeFrameBounds(HOMRoomFrame* frame) {
  if (frame) frame->UpdateBounds();
}

bool HOMFrameworkUIAnswers::GetFrameBounds(HOMRoomFrame* frame, math::Vec2& min, math::Vec2& max) {
  // Without a frame, min and max stay as the caller had them.
  if (!frame) return false;
  frame->GetOuterRect(min, max);
  return true;
}

void HOMFrameworkUIAnswers::ResetTouchScroll() { HOMTouchScroll::Instance()->Reset(); }

void HOMFrameworkUIAnswers::InterruptTouchScroll() { HOMTouchScroll::Instance()->Stop(); }

bool HOMFrameworkUIAnswers::ShowJournal(const std::string& entry, int32_t pageIndex) {
  HOMJournalUI* journal = HOMJournalUI::Instance();
  if (!journal || !journal->GetPanel()) return false;
  journal->Show(entry, pageIndex);
  return true;
}

bool HOMFrameworkUIHookAnswers::TouchScrollingOn() { return !HOMTouchScroll::Instance()->IsSuspended(); }

// The scroller keeps the opposite flag, so it is turned round: on = false becomes
// SetSuspended(true).
void HOMFrameworkUIHookAnswers::SetTouchScrolling(bool on) { HOMTouchScroll::Instance()->SetSuspended(!on); }

bool HOMFrameworkUIHookAnswers::InteractionPopupRefuses(const HOMItem* item) {
  return !HOMInteractionUI::AllowsItemClick(item);
}

bool HOMFrameworkUIHookAnswers::InteractionBlocksNavigation() { return HOMInteractionUI::BlocksNavigation(); }

HOMDialog* MakeFrameworkDialog(HOMRoom* room, const std::string& endActions) { return new HOMDialog(room, endActions); }

HOMInteractionUI* MakeFrameworkInteractionUI(HOMRoom* room) { return new HOMInteractionUI(room); }

}  // namespace hom
