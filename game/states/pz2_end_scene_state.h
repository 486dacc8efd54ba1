#pragma once
// The game's end scene ("endscene"): the closing story plays over the story
// panel, and once it is over the game goes on to the credits (and from
// there back to the main menu). The end of the game starts it with the
// story's name as the position to enter.

#include <string>

#include "hom/state/hom_cutscene_state.h"

namespace pz2 {

class PZ2EndSceneState : public HOMCutsceneState {
 public:
  static constexpr const char* kName = "endscene";
  static constexpr const char* kPanelFile = "ui/story.ui";

  explicit PZ2EndSceneState(camera::AbstractCamera* camera) : HOMCutsceneState(camera, kPanelFile) {}

  std::string GetLeaveTransitionName() override { return "fade_state"; }
  bool ShowsPopupOnFocusLost() override { return false; }
  void OnStoryFinished() override;
};

// Plays the closing story of that name: from an in-game state through its
// own change of state (after a quarter of a second), from any other state
// through the flow's fade (logged, as the end is meant to come from play).
// Nothing for an empty name or without the "endscene" state.
void PZ2StartEndScene(const std::string& story);

// Registers the end scene (once).
void RegisterEndScene(camera::AbstractCamera* camera);

}  // namespace pz2
