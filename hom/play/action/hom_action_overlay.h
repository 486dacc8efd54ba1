#pragma once
// Commands that put something in front of the player: the stock message box
// (START_PROMPT), the stock yes/no question whose answer runs one of two
// action lists (START_YESNO), a named game popup (START_GENPOPUP), an
// interactive scene (START_INTERACT), a video overlay (START_VIDEO_OVERLAY)
// and a teleport hint (TELEPORT_HINT). They check the row, build the request
// and hand it to the screen's owner; all but START_YESNO end in the frame
// they start. A screen that cannot start is reported, and nothing of it is
// left open.

#include <cstdint>
#include <memory>

#include "hom/play/action/hom_action.h"

namespace hom {

class HOMActionFactory;

class HOMActionStartPrompt : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

// The question stays until it is answered: the answer runs Var2 (yes) or
// Var3 (no) and ends the action. An action ended before that takes its own
// question back (never another asker's, which may be on the shared box by
// then), and no answer reaches it afterwards. A box closed unanswered by
// something else (every popup closing with the screen) ends the action
// without running either list.
class HOMActionStartYesNo : public HOMAction {
 public:
  using HOMAction::HOMAction;
  ~HOMActionStartYesNo() override;
  void Run() override;
  void Update(float dt) override;
  void OnFinish() override;

  // True while its question is asked.
  bool waiting = false;

 private:
  void Answer(bool yes);
  void TakeBack();
  // The answers' way back to the action: they hold it weakly, so that
  // cutting it at the action's end detaches them.
  std::shared_ptr<HOMActionStartYesNo*> answers_;
  uint32_t question_ = 0;
};

class HOMActionStartGenPopup : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionStartInteract : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionStartVideoOverlay : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionTeleportHint : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

// Runs an action list for an action: on its target item, else through its
// room (no item name, not deferred), else nowhere.
void RunActionList(HOMAction& action, const std::string& list);

void RegisterOverlayActions(HOMActionFactory& factory);

}  // namespace hom
