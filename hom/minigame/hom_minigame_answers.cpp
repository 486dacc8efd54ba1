#include "hom/minigame/hom_minigame_answers.h"

#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_base.h"

namespace hom {

void HOMMinigameAnswers::WatchMinigames(void* owner, MinigameWatch activated, MinigameWatch gone) {
  MinigameRegistry& registry = MinigameRegistry::Instance();
  registry.activated.Subscribe(owner, activated);
  registry.ended.Subscribe(owner, gone);
  registry.closed.Subscribe(owner, gone);
}

void HOMMinigameAnswers::UnwatchMinigames(void* owner) {
  MinigameRegistry& registry = MinigameRegistry::Instance();
  registry.activated.Unsubscribe(owner);
  registry.ended.Unsubscribe(owner);
  registry.closed.Unsubscribe(owner);
}

int32_t HOMMinigameAnswers::StartItemDragSession(HOMItem* item) {
  return DragSessionRegistry::Instance().StartSession(item, false);
}

void HOMMinigameAnswers::RemoveDragSession(int32_t id) { DragSessionRegistry::Instance().Remove(id); }

int32_t HOMMinigameAnswers::UpdateDragSession(int32_t id, math::Vec2& position, HOMItem*& item, int32_t flags,
                                              int32_t pointer) {
  return DragSessionRegistry::Instance().UpdateSession(id, position, item, flags, pointer);
}

math::Vec2 HOMMinigameAnswers::ItemDragOffset(const HOMItem* item) {
  return DragSessionRegistry::Instance().GetItemOffset(item);
}

}  // namespace hom
