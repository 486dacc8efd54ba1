#pragma once
// The game's own script keywords beside the framework's: the prompt popup
// with an icon, the way to the map and its areas, the HUD's features (map,
// locket, clockwork) switched on by flying their item to the button, the
// locket's effect requests, the end of the game with its achievements,
// the chapter's no-hint achievement, the end of an item's hint effect, and
// the game's own ADD_INVENTORY in the framework's place. Every action
// finishes in the frame it runs, also after logging a failure, except
// GO_MAP with a question, which waits for the answer.

#include <cstdint>

#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_progress.h"

namespace hom {
class HOMActionFactory;
}

namespace pz2 {

class PZ2ActionPopup : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  void Run() override;
};

class PZ2ActionGoMap : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  ~PZ2ActionGoMap() override;
  void Run() override;
  // An action ended before the answer takes its question back, so that a
  // late answer never reaches it.
  void OnFinish() override;
  bool IsQuestionOpen() const { return questionOpen_; }

 private:
  void Withdraw();
  bool questionOpen_ = false;
  uint32_t question_ = 0;
};

class PZ2ActionGoArea : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  void Run() override;
};

class PZ2ActionOpenArea : public hom::HOMAction {
 public:
  PZ2ActionOpenArea(hom::HOMItem* target, hom::ActionInfo* row, hom::HOMRoom* actionRoom, bool open)
      : HOMAction(target, row, actionRoom), open_(open) {}
  void Run() override;

 private:
  bool open_;
};

class PZ2ActionEnableMap : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  void Run() override;
};

class PZ2ActionEnableLocket : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  void Run() override;
};

class PZ2ActionEnableClockwork : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  void Run() override;
};

class PZ2ActionLocketFX : public hom::HOMAction {
 public:
  PZ2ActionLocketFX(hom::HOMItem* target, hom::ActionInfo* row, hom::HOMRoom* actionRoom, bool start)
      : HOMAction(target, row, actionRoom), start_(start) {}
  void Run() override;

 private:
  bool start_;
};

class PZ2ActionEndGame : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  void Run() override;
};

// The framework's: by names (each with its flight when one starts, else at
// once with the found text), or the target item picked up.
class PZ2ActionAddInventory : public hom::HOMActionAddInventory {
 public:
  using hom::HOMActionAddInventory::HOMActionAddInventory;
};

class PZ2ActionUnhintItem : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  void Run() override;
};

class PZ2ActionTestChapterAchiev : public hom::HOMAction {
 public:
  using hom::HOMAction::HOMAction;
  void Run() override;
};

// Registers the fourteen keywords after the framework's; only
// ADD_INVENTORY takes the framework's name over.
void RegisterGameActions(hom::HOMActionFactory& factory);

// The test hook of the developer's forced end: the last four achievement
// conditions count as met while Ctrl is held (never in the game).
bool& PZ2EndGameDeveloperSwitch();

}  // namespace pz2
