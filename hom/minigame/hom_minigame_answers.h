#pragma once
// The minigames' answers to the rooms, items and actions below them (see
// hom/play/hom_minigame_services.h): the watch of the registry of open
// minigames and the drag sessions. The framework's composition root
// installs it.

#include "hom/play/hom_minigame_services.h"

namespace hom {

class HOMMinigameAnswers : public HOMMinigameServices {
 public:
  void WatchMinigames(void* owner, MinigameWatch activated, MinigameWatch gone) override;
  void UnwatchMinigames(void* owner) override;
  int32_t StartItemDragSession(HOMItem* item) override;
  void RemoveDragSession(int32_t id) override;
  int32_t UpdateDragSession(int32_t id, math::Vec2& position, HOMItem*& item, int32_t flags,
                            int32_t pointer) override;
  math::Vec2 ItemDragOffset(const HOMItem* item) override;
};

}  // namespace hom
