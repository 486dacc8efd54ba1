#pragma once
// The minigames' answers to the rooms, items and actions below them (see
// hom/play/hom_minigame_services.h): so far the watch of the registry of open
// minigames. The framework's composition root installs it.

#include "hom/play/hom_minigame_services.h"

namespace hom {

class HOMMinigameAnswers : public HOMMinigameServices {
 public:
  void WatchMinigames(void* owner, MinigameWatch activated, MinigameWatch gone) override;
  void UnwatchMinigames(void* owner) override;
};

}  // namespace hom
