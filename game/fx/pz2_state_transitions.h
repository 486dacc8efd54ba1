#pragma once
// The game's screen transitions between flow states. Every transition the
// engine makes lasts BASE_TRANSITION_TIME once SetBaseTime has calibrated the
// engine's base time, and "fade_state", the plain colour fade the game's
// states name when they switch, lasts STATE_TRANSITION_TIME per half
// whatever that base is.

#include <cstdint>

#include "gameflow/transition.h"

namespace pz2 {

class PZ2GameTransition : public gameflow::GameTransition {
 public:
  ~PZ2GameTransition() override;
};

// The phase lasts STATE_TRANSITION_TIME (0.6 s unless the constants say).
class PZ2StateTransition : public PZ2GameTransition {
 public:
  static constexpr float kDefaultTime = 0.6f;
  PZ2StateTransition();
};

// A full-screen quad in the transition's colour whose alpha follows the
// progress: the old state fades into the colour, the new one out of it.
class PZ2StateTransitionFade : public PZ2StateTransition {
 public:
  void RenderOverlay() override;
  // 0xAARRGGBB with the progress x 255 (truncated) as alpha.
  uint32_t OverlayColour() const;
};

struct PZ2StateTransitions {
  static constexpr const char* kFadeName = "fade_state";
  static constexpr float kDefaultBaseTime = 0.5f;
  // Makes every engine transition built afterwards last BASE_TRANSITION_TIME.
  static void SetBaseTime();
  // "fade_state" with the game-flow manager's transitions; a name already
  // taken keeps its kind.
  static void Register();
};

}  // namespace pz2
