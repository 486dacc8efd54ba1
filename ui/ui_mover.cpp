/*
 * Runs a mover through its delay, its timed Apply calls and its end action. An update spent on the
 * delay does nothing else, so even a delay of 0 uses up one update.
 */
#include "ui/ui_mover.h"

#include "ui/ui_manager.h"

namespace ui {

UIMover::UIMover(UIWidget* t, float delaySeconds, float durationSeconds, bool finish)
    : target(t),
      duration(durationSeconds, durationSeconds),
      delay(delaySeconds, delaySeconds),
      finishAtEnd(finish),
      instant(durationSeconds <= 0.0f) {}

UIMover::~UIMover() = default;

void UIMover::Update(float dt) {
  if (delay.remaining >= 0.0f) {
    delay.Tick(dt);
    return;
  }
  if (instant) {
    OnEnd();
    done = true;
    return;
  }
  done = duration.remaining < 0.0f;
  Apply(dt);
  if (duration.start > 0.0f) {
    duration.Tick(dt);
    if (duration.remaining < 0.0f && !cancelled) OnEnd();
  }
}

void UIMover::OnEnd() {
  // A cancelled mover runs neither script nor callback.
  if (cancelled) return;
  if (finishAtEnd) done = true;
  if (!endScript.empty() && UIManagerAlive) {
    // Raised only around the script, so code it reaches can ask IsRunningScript.
    runningScript = true;
    UIManager::Instance().RunScript(endScript);
    runningScript = false;
  }
  if (endCallback) endCallback(this);
}

void UIMover::Cancel() {
  cancelled = true;
  duration.remaining = -1.0f;
}

}  // namespace ui
