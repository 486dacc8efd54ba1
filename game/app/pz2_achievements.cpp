/*
 * Layers toast timing, a hover panel and a one-time tutorial over the base achievements class.
 * Tick drives it all: it puts the toast away or brings it back, runs the base tick, ages the
 * toast, then updates either the hover panel or the tutorial countdown. ShowToastPopup starts the
 * toast's clock, and ShowNextToast may arm the countdown. RefreshRows must have found the list
 * popup before the hover panel can react.
 */
#include "game/app/pz2_achievements.h"

#include "app/input_mouse.h"
#include "game/app/pz2_profile.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/fx/hom_item_transition.h"
#include "hom/progress/hom_tutorial.h"
#include "hom/state/hom_game_state.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace {

constexpr const char* kListPopup = "show_achievement";

bool RunsTutorial(HOMGameState* state) { return state && state->GetTutorial() && state->GetTutorial()->GetCurrent(); }

}  // namespace

void PZ2Achievements::CreateToastPopup() {
  HOMAchievements::CreateToastPopup();
  if (gameflow::UIPopup* toast = GetToastPopup()) {
    toast->countsAsOpen = false;
    toast->closable = false;
    toast->noDimmer = true;
  }
}

// Zeroing toastShown_ is what starts the timing in Tick; without a popup it stays negative and
// nothing is timed.
void PZ2Achievements::ShowToastPopup() {
  if (gameflow::UIPopup* toast = GetToastPopup()) {
    gameflow::UIPopupManager::Instance().ShowPopup(toast->name, false, false);
    toastShown_ = 0.0f;
  }
}

void PZ2Achievements::RefreshRows() {
  HOMAchievements::RefreshRows();
  // The widgets are looked up once; later refreshes stop here and leave the hover panel's texts as
  // they are.
  if (hoverPopup_) return;
  hoverPopup_ = gameflow::UIPopupManager::Instance().GetPopup(kListPopup, false, false);
  if (!hoverPopup_ || !hoverPopup_->panel) {
    // Left null so that the next refresh looks again, and so that Tick skips the hover panel until
    // then.
    hoverPopup_ = nullptr;
    return;
  }
  hovered_ = nullptr;
  ui::UIWidget* root = hoverPopup_->panel;
  title_ = root->FindChild("title_text");
  description_ = root->FindChild("desc_text");
  progressText_ = root->FindChild("progress_text");
  progressBar_ = root->FindProgress("progress_bar");
  if (title_) title_->SetText("");
  if (description_) description_->SetText("SELECT_ACHIEVEMENT_TXT");
  if (progressText_) progressText_->SetText("");
  if (progressBar_) progressBar_->SetVisible(false);
}

void PZ2Achievements::UpdateHoverPanel() {
  const math::Vec2 mouse = input::Mouse::Instance().GetPosition(0);
  const AchievementRow* under = nullptr;
  for (const auto& row : GetRows())
    if (row->icon && row->icon->ContainsPoint(mouse)) {
      under = row.get();
      break;
    }
  // Work is done only when the row changes. Leaving all rows gives null, which also counts as a
  // change and brings the prompt back below.
  if (under == hovered_) return;
  hovered_ = under;
  ++hoverChanges_;
  if (under && under->info && IsListed(under->info)) {
    float fraction = 0.0f;
    const std::string progress = ProgressText(under->info, &fraction);
    std::string suffix;
    GetLevel(under->info, &suffix);
    if (title_) title_->SetText(under->info->header + suffix);
    if (description_) description_->SetText(under->info->body + suffix);
    // A negative fraction means there is no progress to show, so text and bar are both cleared of
    // the previous row's values.
    if (fraction < 0.0f) {
      if (progressText_) progressText_->SetText("");
      if (progressBar_) progressBar_->SetVisible(false);
    } else {
      if (progressText_) progressText_->SetText(progress);
      if (progressBar_) {
        progressBar_->SetVisible(true);
        progressBar_->SetProgress(fraction);
      }
    }
    return;
  }
  if (title_) title_->SetText("");
  if (description_) description_->SetText("SELECT_ACHIEVEMENT_TXT");
  if (progressText_) progressText_->SetText("");
  if (progressBar_) progressBar_->SetVisible(false);
}

void PZ2Achievements::TickTutorialCountdown() {
  if (tutorialCountdown_ == 0) return;
  HOMGameState* state = HOMGameState::Current();
  if (!state) {
    // Outside a game state the count starts over, whereas the busy checks below merely pause it.
    tutorialCountdown_ = kTutorialDelay;
    return;
  }
  if (RunsTutorial(state) || hom::HOMItemTransitionManager::Instance().IsBusy() ||
      gameflow::UIPopupManager::Instance().CountVisible(false, nullptr) > 0)
    return;
  // From 3, two quiet ticks leave 2 and then 1, and the third reaches 0 and starts the tutorial.
  if (--tutorialCountdown_ > 0) return;
  state->StartTutorial(kTutorial);
  // This stored value keeps ShowNextToast from arming the countdown again.
  PZ2SetProfileValue(kValueAchievementsTutorial, 1);
}

void PZ2Achievements::Tick(float dt) {
  gameflow::UIPopup* toast = GetToastPopup();
  // A notice on screen makes way for what comes in front of the room (the
  // tutorial's box, a chapter card, a dialog, a story) and comes back, for
  // the rest of its time, once that has gone; the next waits behind it.
  if (toast && toastShown_ >= 0.0f) {
    const bool inFront = !CanShowToast();
    if (inFront && !toastAway_ && toast->IsShown()) {
      toastAway_ = true;
      // At once and past the popups' queue, which leaves alone a panel whose
      // input the screen in front has blocked.
      if (toast->panel) toast->panel->DeleteMovers();
      toast->HideNow();
    } else if (!inFront && toastAway_) {
      toastAway_ = false;
      // Shown directly, since ShowToastPopup would reset the clock: a toast put away after 1.5
      // seconds returns for its remaining 2.5.
      gameflow::UIPopupManager::Instance().ShowPopup(toast->name, false, false);
    }
  }
  // Runs after toastAway_ is settled, because IsToastSuppressed answers from that flag.
  HOMAchievements::Tick(dt);
  if (toast && toastShown_ >= 0.0f && !toastAway_) {
    // Held time (a zero step) holds the toast too.
    toastShown_ += dt;
    if (toastShown_ >= kToastSeconds) {
      toastShown_ = -1.0f;
      gameflow::UIPopupManager::Instance().HidePopup(toast->name, false);
    }
  }
  // While the list is open and at rest the early return also pauses the tutorial countdown.
  if (hoverPopup_ && hoverPopup_->panel && hoverPopup_->panel->IsVisible() && !hoverPopup_->panel->HasMovers()) {
    UpdateHoverPanel();
    return;
  }
  TickTutorialCountdown();
}

AchievementInfo* PZ2Achievements::ShowNextToast() {
  AchievementInfo* shown = HOMAchievements::ShowNextToast();
  if (!shown) return nullptr;
  HOMGameState* state = HOMGameState::Current();
  // Requiring a zero countdown keeps a second toast from restarting one under way.
  if (PZ2GetProfileValue(kValueTutorialStarted) > 0 && tutorialCountdown_ == 0 &&
      PZ2GetProfileValue(kValueAchievementsTutorial) == 0 && state && !RunsTutorial(state))
    tutorialCountdown_ = kTutorialDelay;
  return shown;
}
