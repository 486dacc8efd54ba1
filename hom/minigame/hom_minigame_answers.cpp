#include "hom/minigame/hom_minigame_answers.h"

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

}  // namespace hom
