#include "hom/minigame/hom_minigame_base.h"

namespace hom {

MinigameRegistry& MinigameRegistry::Instance() {
  static MinigameRegistry registry;
  return registry;
}

}  // namespace hom
