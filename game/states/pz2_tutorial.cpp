/*
 * Wraps the framework's tutorial runner so that each override adds one thing around the base call:
 * a freeze check before the tick, or a profile value after an answer. Start remembers whether the
 * run is the main chain and Stop reads that. Abort and Stop sample IsStopped before the base call,
 * so a run already stopped on entry writes no value.
 */
#include "game/states/pz2_tutorial.h"

#include "core/string_util.h"
#include "dialog/tutorial_event.h"
#include "game/app/pz2_profile.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/progress/hom_story.h"

namespace pz2 {

bool PZ2Tutorial::IsFrozen() {
  return hom::HOMCutsceneBars::Instance().GetEntryCount() > 0 || hom::HOMStory::Instance().IsPlaying();
}

void PZ2Tutorial::Tick(float dt) {
  if (IsFrozen()) return;
  hom::HOMTutorial::Tick(dt);
  ReleaseStarterBox();
}

void PZ2Tutorial::ReleaseStarterBox() {
  const tutorial::TutorialEvent* step = GetCurrent();
  if (!step || !step->GetRecord() || !util::EqualsNoCase(step->GetName(), "starter")) return;
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  gameflow::UIPopup* box = popups.GetPopup(gameflow::UIPopupManager::kYesNoLookup, false, false);
  if (!box) return;
  // The front popup is the current one; without one, the topmost shown.
  gameflow::UIPopup* current = popups.GetFrontPopup();
  if (!current) current = popups.TopVisiblePopup();
  // Compared by pointer, so a Yes/No box lying beneath another popup keeps its flag.
  if (current == box) box->countsAsOpen = false;
}

void PZ2Tutorial::OnStarterAccepted() {
  hom::HOMTutorial::OnStarterAccepted();
  PZ2SetProfileValue(kValueTutorialStarted, 1);
}

void PZ2Tutorial::Abort() {
  const bool wasStopped = IsStopped();
  hom::HOMTutorial::Abort();
  if (!wasStopped) PZ2SetProfileValue(kValueTutorialFinished, 1);
}

void PZ2Tutorial::Start(const std::string& name) {
  // An empty name marks the main chain; every Start sets this afresh, so a side tutorial clears
  // it.
  mainChain_ = name.empty();
  hom::HOMTutorial::Start(name);
}

void PZ2Tutorial::Stop() {
  const bool refused = IsStopped();
  hom::HOMTutorial::Stop();
  if (!refused && mainChain_) PZ2SetProfileValue(kValueTutorialStopped, 1);
}

}  // namespace pz2
