#include "hom/minigame/hom_minigame_answers.h"

#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/hom_minigame_registry.h"

namespace hom {

HOMRoom* HOMMinigameAnswers::MinigameRoom(HOMMinigameBase* minigame) {
  return minigame ? minigame->GetRoom() : nullptr;
}

void HOMMinigameAnswers::RefreshMinigameUI(HOMMinigameBase* minigame) {
  if (minigame) minigame->UpdateUI();
}

void HOMMinigameAnswers::WatchMinigames(void* owner, MinigameWatch activated, MinigameWatch gone) {
  MinigameRegistry& registry = MinigameRegistry::Instance();
  registry.Activated.Subscribe(owner, activated);
  registry.Ended.Subscribe(owner, gone);
  registry.Closed.Subscribe(owner, gone);
}

void HOMMinigameAnswers::UnwatchMinigames(void* owner) {
  MinigameRegistry& registry = MinigameRegistry::Instance();
  registry.Activated.Unsubscribe(owner);
  registry.Ended.Unsubscribe(owner);
  registry.Closed.Unsubscribe(owner);
}

int32_t HOMMinigameAnswers::StartItemDragSession(HOMItem* item) {
  return DragSessionRegistry::Instance().StartItemSession(item, false);
}

void HOMMinigameAnswers::RemoveDragSession(int32_t id) { DragSessionRegistry::Instance().Remove(id); }

int32_t HOMMinigameAnswers::UpdateDragSession(int32_t id, math::Vec2& position, HOMItem*& item, int32_t flags,
                                              int32_t pointer) {
  return DragSessionRegistry::Instance().UpdateSession(id, position, item, flags, nullptr, nullptr, pointer);
}

bool HOMMinigameAnswers::DragDelta(const HOMItem* item, math::Vec2& out) {
  return DragSessionRegistry::Instance().GetDragDelta(item, out);
}

HOMLayout* HOMMinigameAnswers::MinigameLayout(HOMRoom* room) {
  HOMMinigameBase* minigame = room ? MinigameRegistry::Instance().FindByRoom(room, -1, nullptr) : nullptr;
  return minigame ? minigame->GetLayout() : nullptr;
}

void HOMMinigameHookAnswers::PrepareDragSessions() { DragSessionRegistry::Instance().Subscribe(); }

void HOMMinigameHookAnswers::ReleaseDragSessions() { DragSessionRegistry::Instance().Unsubscribe(); }

bool HOMMinigameHookAnswers::MinigameInstruction(HOMMinigameBase* minigame, HOMRoom*& room, std::string& text) {
  const MinigameInfo* info = minigame ? minigame->GetRecord() : nullptr;
  if (!info || info->hintID.empty() || !minigame->GetRoom()) return false;
  room = minigame->GetRoom();
  text = info->hintID;
  return true;
}

HOMMinigameBase* HOMMinigameSignalAnswers::FindByName(const std::string& name) {
  return MinigameRegistry::Instance().FindByName(name);
}

HOMMinigameBase* HOMMinigameSignalAnswers::FindByRoom(HOMRoom* room) {
  return MinigameRegistry::Instance().FindByRoom(room, -1, nullptr);
}

HOMMinigameHolder* HOMMinigameSignalAnswers::HolderOf(HOMMinigameBase* minigame) {
  return minigame ? minigame->GetHolder() : nullptr;
}

void HOMMinigameSignalAnswers::OnWidgetCommand(HOMMinigameBase* minigame, const std::string& command,
                                               const std::string& argument, HOMItem* target) {
  if (minigame) minigame->OnWidgetCommand(command, argument, target);
}

}  // namespace hom
