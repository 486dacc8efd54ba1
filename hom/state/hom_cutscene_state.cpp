/*
 * Drives the shared HOMStory through the base state's hooks: ChangeRoom starts it, TickContent
 * advances it and RenderScene draws it after the base scene.
 */
#include "hom/state/hom_cutscene_state.h"

#include "hom/overlay/hom_popup_manager.h"
#include "hom/progress/hom_story.h"

bool HOMCutsceneState::Enter() {
  storyDone_ = false;
  return HOMGameState::Enter();
}

bool HOMCutsceneState::Exit() {
  hom::HOMStory::Instance().Stop();
  return HOMGameState::Exit();
}

bool HOMCutsceneState::ChangeRoom(const std::string& name) {
  hom::HOMStory& story = hom::HOMStory::Instance();
  story.Start(name, StoryFlag());
  // A story that is over at once counts as a failed change, which EnterRoom logs as an error.
  return story.IsPlaying() && !story.HasEnded();
}

bool HOMCutsceneState::RenderScene() {
  HOMGameState::RenderScene();
  hom::HOMStory::Instance().Render(false);
  return true;
}

void HOMCutsceneState::TickContent(float dt, bool flag) {
  (void)flag;
  if (storyDone_) return;
  hom::HOMStory& story = hom::HOMStory::Instance();
  story.Tick(dt);
  if (!story.HasEnded() || HOMPopupManager::Instance().HasModalOverlay()) return;
  // Set before the event and hook run, so a nested tick cannot report the ending twice.
  storyDone_ = true;
  OnStoryFinishedEvent.Fire(this);
  OnStoryFinished();
}
