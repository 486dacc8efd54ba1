#pragma once
// Commands that move the game between places and run other action lists:
// GO_ROOM asks for a change of room, START_MINIGAME and CLOSE_MINIGAME open
// and close a minigame above the room, RANDOM_ACTION runs one of up to three
// lists, ROOM_ACTION runs a list in another room or keeps it for that room
// until it loads. All end in the frame they start; the work they ask for
// happens in the room, the in-game state or the minigame holder.

#include "hom/play/action/hom_action.h"

namespace hom {

class HOMActionGoRoom : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionStartMinigame : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionCloseMinigame : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionRandom : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

class HOMActionRoomAction : public HOMAction {
 public:
  using HOMAction::HOMAction;
  void Run() override;
};

}  // namespace hom
