#pragma once
// Commands that add something to be seen or heard: an effect on an item or
// at the pointer (CREATE_EFFECT, CREATE_EFFECT_CURSOR), a room-wide effect
// (ADD_ROOMFX, REMOVE_ROOMFX), a sound, a music or a music set
// (TRIGGER_SOUND), and a cutscene played by a new item of the room
// (START_CUTSCENE). Each starts its effect, sound or item and ends in the
// same frame; what it started runs on its own.

#include "hom/play/action/hom_action.h"

namespace hom {

class HOMActionFactory;

class HOMActionCreateEffect : public HOMAction {
 public:
  HOMActionCreateEffect(HOMItem* target, ActionInfo* row, HOMRoom* owner, bool cursor)
      : HOMAction(target, row, owner), atCursor(cursor) {}
  void Run() override;
  bool atCursor = false;
};

class HOMActionRoomFX : public HOMAction {
 public:
  HOMActionRoomFX(HOMItem* target, ActionInfo* row, HOMRoom* owner, bool adding)
      : HOMAction(target, row, owner), add(adding) {}
  void Run() override;
  bool add = true;
};

class HOMActionTriggerSound : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionStartCutscene : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

void RegisterFxActions(HOMActionFactory& factory);

}  // namespace hom
