#pragma once
// Commands that reach into an item, a room or an open minigame: an item's
// state (SET_STATE, SEND_STATE_SIGNAL), a click on the player's behalf
// (TRIGGER_ITEM), a scrolling layer (START_SCROLL, STOP_SCROLL,
// RESET_SCROLL), a room's ambient and environment overrides (SET_AMBIENT,
// CLEAR_AMBIENT, SET_ENVIRONMENT, CLEAR_ENVIRONMENT) and a command to an open
// minigame (MINIGAME_SIGNAL). All but TRIGGER_ITEM end in the frame they
// start; TRIGGER_ITEM waits for the click it queued.

#include <cstdint>
#include <string>

#include "hom/play/action/hom_action.h"

namespace hom {

class HOMActionFactory;

// The open minigames as these actions reach them. The minigame framework
// ranks above the actions and installs its registry here; until it does,
// there is none and no minigame counts as open.
class MinigameSignalTarget {
 public:
  virtual ~MinigameSignalTarget() = default;
  virtual HOMMinigameBase* FindByName(const std::string& name) = 0;
  // The open minigame of the room, searching from the top.
  virtual HOMMinigameBase* FindByRoom(HOMRoom* room) = 0;
  // The holder that takes the minigame's queued clicks, or null.
  virtual HOMMinigameHolder* HolderOf(HOMMinigameBase* minigame) = 0;
  virtual void OnWidgetCommand(HOMMinigameBase* minigame, const std::string& command, const std::string& argument,
                               HOMItem* target) = 0;

  static MinigameSignalTarget* Get() { return installed_; }
  static void Install(MinigameSignalTarget* target) { installed_ = target; }

 private:
  static inline MinigameSignalTarget* installed_ = nullptr;
};

class HOMActionItemState : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionSendStateSignal : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionScroll : public HOMAction {
 public:
  enum Mode : int32_t { kStart = 0, kStop = 1, kReset = 2 };
  HOMActionScroll(HOMItem* target, ActionInfo* row, HOMRoom* owner, int32_t how)
      : HOMAction(target, row, owner), mode(how) {}
  void Run() override;
  int32_t mode = kStart;
};

class HOMActionSetAmbient : public HOMAction {
 public:
  HOMActionSetAmbient(HOMItem* target, ActionInfo* row, HOMRoom* owner, bool clearIt)
      : HOMAction(target, row, owner), clear(clearIt) {}
  void Run() override;
  bool clear = false;
};

class HOMActionSetEnvironment : public HOMAction {
 public:
  HOMActionSetEnvironment(HOMItem* target, ActionInfo* row, HOMRoom* owner, bool clearIt)
      : HOMAction(target, row, owner), clear(clearIt) {}
  void Run() override;
  bool clear = false;
};

class HOMActionMinigameSignal : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionTriggerItem : public HOMAction {
 public:
  using HOMAction::HOMAction;
  ~HOMActionTriggerItem() override;
  void Run() override;
  // Waits without a time limit: only the queue letting go of the item ends
  // the wait without the click.
  void Update(float dt) override;

  HOMItem* clicked = nullptr;

 private:
  static void OnClicked(HOMItem* sender, void* owner, intptr_t value);
  void Complete(bool success);
  // Runs a list on the target item, else on the room.
  void RunList(const std::string& list);
  bool subscribed_ = false;
};

void RegisterControlActions(HOMActionFactory& factory);

}  // namespace hom
