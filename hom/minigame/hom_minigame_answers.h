#pragma once
// The minigames' answers to the layers below them: to the rooms, items and
// actions (hom/play/hom_minigame_services.h: the watch of the registry of
// open minigames, a minigame's room, layout and UI refresh, the drag
// sessions), to the framework's core (hom/core/hom_minigame_hooks.h: a
// minigame's standing instruction) and to the actions that signal an open
// minigame (hom/play/action/hom_action_control.h). The framework's
// composition root installs them.

#include "hom/core/hom_minigame_hooks.h"
#include "hom/play/action/hom_action_control.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/play/item/hom_interaction_queue.h"

namespace hom {

class HOMMinigameAnswers : public HOMMinigameServices {
 public:
  // START_MINIGAME and the rooms' interactions: a minigame overlay over the
  // room, added to the popup manager when the minigame opened in it.
  bool StartMinigame(HOMRoom* room, const std::string& name, const std::string& next,
                     const std::string& sourceItem) override;
  bool OpenInteraction(HOMRoom* room, const std::string& minigame) override;
  bool CloseMinigame(HOMRoom* room, HOMItem* item, const std::string& name, bool force) override;
  HOMRoom* MinigameRoom(HOMMinigameBase* minigame) override;
  void RefreshMinigameUI(HOMMinigameBase* minigame) override;
  void WatchMinigames(void* owner, MinigameWatch activated, MinigameWatch gone) override;
  void UnwatchMinigames(void* owner) override;
  int32_t StartItemDragSession(HOMItem* item) override;
  bool AnyDragSessionActive() override;
  void RemoveDragSession(int32_t id) override;
  int32_t UpdateDragSession(int32_t id, math::Vec2& position, HOMItem*& item, int32_t flags,
                            int32_t pointer) override;
  bool DragDelta(const HOMItem* item, math::Vec2& out) override;
  HOMLayout* MinigameLayout(HOMRoom* room) override;
  const MinigameInfo* TopMinigameRecord() override;
  bool LeaveMinigamesFrom(HOMRoom* room, bool commit) override;
};

// The interaction queue's replay of a click queued for a holder: a touch
// pointer's replays as the holder's pointer click, any other as its click.
void ReplayHolderClick(HOMMinigameHolder* holder, const HOMInteractionQueue::Entry& entry);

// The framework's own minigame holder, for the policy object's factory.
HOMMinigameHolder* MakeMinigameHolder(HOMRoom* parentRoom);

class HOMMinigameHookAnswers : public HOMMinigameHooks {
 public:
  // The drag-session registry follows rooms, items and panels from the
  // content's registration to the shut-down.
  void PrepareDragSessions() override;
  void ReleaseDragSessions() override;
  // The minigame's room and its record's "HintID".
  bool MinigameInstruction(HOMMinigameBase* minigame, HOMRoom*& room, std::string& text) override;
};

// The registry of open minigames as the control actions reach it.
class HOMMinigameSignalAnswers : public MinigameSignalTarget {
 public:
  HOMMinigameBase* FindByName(const std::string& name) override;
  HOMMinigameBase* FindByRoom(HOMRoom* room) override;
  HOMMinigameHolder* HolderOf(HOMMinigameBase* minigame) override;
  void OnWidgetCommand(HOMMinigameBase* minigame, const std::string& command, const std::string& argument,
                       HOMItem* target) override;
};

}  // namespace hom
