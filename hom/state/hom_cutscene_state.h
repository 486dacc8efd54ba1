#pragma once
// HOMCutsceneState: the in-game state that plays a story instead of a room.
// Its room change starts the story of that name; once the story has ended
// and no modal overlay is open, the state marks it done, fires its
// story-finished event and lets the game decide where to go
// (OnStoryFinished). Leaving the state stops the story.

#include <string>

#include "hom/state/hom_game_state.h"

class HOMCutsceneState : public HOMGameState {
 public:
  HOMCutsceneState(camera::AbstractCamera* camera, const std::string& uiFile) : HOMGameState(camera, uiFile) {}

  bool Enter() override;
  bool Exit() override;
  // Starts the story of that name; whether it runs.
  bool ChangeRoom(const std::string& name) override;
  bool RenderScene() override;
  void TickContent(float dt, bool flag) override;
  std::string GetTypeName() const override { return "hom_cutscene_state"; }

  bool TicksAchievements() override { return false; }
  bool CanShowAchievement() override { return false; }
  bool UsesCutsceneBars() override { return false; }
  bool TicksRoomInBackground() override { return false; }
  bool UsesCheckpoints() override { return false; }
  bool WatchesItemUsability() override { return false; }

  // Where the game goes once the story is over.
  virtual void OnStoryFinished() = 0;
  // The story's "no panel" switch.
  virtual bool StoryFlag() { return false; }

  bool IsStoryDone() const { return storyDone_; }

 private:
  bool storyDone_ = false;
};
