#include "hom/minigame/hom_minigame_base.h"

namespace hom {

HOMMinigameBase::~HOMMinigameBase() = default;

}  // namespace hom
