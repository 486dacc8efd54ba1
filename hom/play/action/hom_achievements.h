#pragma once
// hom::HOMAchievements: the framework's achievement system, the engine's
// with one change: no notification breaks into a dialog, a story, the
// tutorial, a chapter screen or an interaction popup. Outside the in-game
// screens (the main menu) a notification shows at once; in them the current
// in-game state decides, and a reached achievement waits in the queue until
// it may show. The game derives its own achievement class from it.

#include "gameflow/achievements.h"

namespace hom {

class HOMAchievements : public Achievements {
 public:
  bool CanShowToast() override;
};

}  // namespace hom
