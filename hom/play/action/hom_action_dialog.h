#pragma once
// Commands that open a screen above the room through the popup manager: a
// character dialog (START_DIALOG, START_DIALOG_HIDE; END_DIALOG closes it), a
// story screen (START_STORY, START_STORY_FADE, START_STORY_FADEOUT) and the
// reward popup that shows a gained item (ADD_REWARD). They only open or
// close; the screens run themselves. A screen the framework cannot make is
// one log line and the end of the action, with nothing left open.

#include "hom/play/action/hom_action.h"

namespace hom {

class HOMActionFactory;

class HOMActionStartDialog : public HOMAction {
 public:
  HOMActionStartDialog(HOMItem* target, ActionInfo* row, HOMRoom* owner, bool hide)
      : HOMAction(target, row, owner), hideItem(hide) {}
  void Run() override;
  // START_DIALOG_HIDE: the target item stays hidden while the dialog is open.
  bool hideItem = false;
};

class HOMActionEndDialog : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionStartStory : public HOMAction {
 public:
  HOMActionStartStory(HOMItem* target, ActionInfo* row, HOMRoom* owner, bool in, bool out)
      : HOMAction(target, row, owner), fadeIn(in), fadeOut(out) {}
  void Run() override;
  // While another story shows, the story opens in the first frame after it
  // closed; the wait starts with the action, after its delay.
  void Update(float dt) override;
  bool fadeIn = false;
  bool fadeOut = false;

 private:
  void OpenStory();
  bool waiting_ = false;
};

class HOMActionRewardPopup : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

void RegisterDialogActions(HOMActionFactory& factory);

}  // namespace hom
