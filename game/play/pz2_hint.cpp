/*
 * Runs the hint's charge on one counter that serves twice. Use starts it for the drain, Tick
 * restarts it for the recharge once the drain is over, and an expired counter without draining
 * means charged. UpdateProgress turns that state into the bar's fill and tells OnProgress.
 */
#include "game/play/pz2_hint.h"

#include "game/app/pz2_profile.h"
#include "ui/ui_widget.h"
#include "ui/widgets/ui_progress.h"

namespace pz2 {

void PZ2Hint::Attach(ui::UIWidget* panel) {
  ui::UIWidget* found = panel ? panel->FindChild(GetProgressWidgetName()) : nullptr;
  progress_ = dynamic_cast<ui::UIProgress*>(found);
  Reset();
}

void PZ2Hint::Reset() {
  draining_ = false;
  counter_.start = GetRechargeTime();
  // A negative rest counts as expired, so Reset ends charged and doesn't begin a recharge.
  counter_.remaining = -1.0f;
  UpdateProgress();
}

void PZ2Hint::Use() {
  draining_ = DrainsOnUse();
  counter_.Restart();
  UpdateProgress();
}

void PZ2Hint::Tick(float dt) {
  if (counter_.IsExpired() && !draining_) return;
  // The drain runs through the whole recharge time at a higher speed: 60 seconds at the default 15
  // take 4.
  counter_.Tick(draining_ ? dt * GetDrainSpeed() : dt);
  if (counter_.IsExpired()) {
    if (draining_) {
      draining_ = false;
      counter_.Restart();
      OnDrained();
    } else {
      OnCharged();
    }
  }
  UpdateProgress();
}

float PZ2Hint::GetRechargeTime() { return PZ2GetHOTimer(); }

float PZ2Hint::GetSecondsToCharge() const {
  if (!enabled_ || draining_) return counter_.start;
  return counter_.IsExpired() ? 0.0f : counter_.remaining;
}

void PZ2Hint::SetEnabled(bool on) {
  enabled_ = on;
  if (progress_) progress_->SetVisible(on);
}

void PZ2Hint::UpdateProgress() {
  if (enabled_ && counter_.IsExpired()) {
    shown_ = 1.0f;
    if (progress_) progress_->SetProgress(1.0f, true);
    OnProgress(draining_ ? 0.0f : 1.0f);
    return;
  }
  const float p = counter_.GetProgress();
  shown_ = !enabled_ ? 0.0f : draining_ ? 1.0f - p : p;
  if (progress_) progress_->SetProgress(shown_, true);
  OnProgress(shown_);
}

}  // namespace pz2
