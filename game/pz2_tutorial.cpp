/*
 * Wraps the framework's tutorial so that it stands still during cutscene bars or a story, and
 * records its milestones in profile values.
 */
#include "game/pz2_tutorial.h"

#include "game/pz2_profile.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/progress/hom_story.h"

namespace pz2 {

bool PZ2Tutorial::IsFrozen() {
  return hom::HOMCutsceneBars::Instance().GetEntryCount() > 0 || hom::HOMStory::Instance().IsPlaying();
}

void PZ2Tutorial::Tick(float dt) {
  if (IsFrozen()) return;
  hom::HOMTutorial::Tick(dt);
}

void PZ2Tutorial::OnStarterAccepted() {
  hom::HOMTutorial::OnStarterAccepted();
  PZ2SetProfileValue(kValueTutorialStarted, 1);
}

void PZ2Tutorial::Abort() {
  // Read before the base call, which may change the answer: a tutorial already stopped records
  // nothing.
  const bool wasStopped = IsStopped();
  hom::HOMTutorial::Abort();
  if (!wasStopped) PZ2SetProfileValue(kValueTutorialFinished, 1);
}

void PZ2Tutorial::Start(const std::string& name) {
  // An empty name means the main chain, the one whose Stop is recorded.
  mainChain_ = name.empty();
  hom::HOMTutorial::Start(name);
}

void PZ2Tutorial::Stop() {
  const bool refused = IsStopped();
  hom::HOMTutorial::Stop();
  if (!refused && mainChain_) PZ2SetProfileValue(kValueTutorialStopped, 1);
}

}  // namespace pz2
