#include "game/minigames/pz2_minigame_combi_video.h"

int32_t PZ2MinigameCombiVideo::GiveHint(int32_t kind) {
  const int32_t given = HOMMinigameCombiVideo::GiveHint(kind);
  if (given < 1 || given == 3) return given;
  // A switch set at once may have completed the combination; one set by the
  // hint's clicks is looked at when they are done.
  if (AreAllCorrect()) StartSequence();
  else hinting_ = true;
  return given;
}

void PZ2MinigameCombiVideo::OnAutomatorDone() {
  HOMMinigameCombiVideo::OnAutomatorDone();
  if (!hinting_) return;
  hinting_ = false;
  if (AreAllCorrect()) StartSequence();
}
