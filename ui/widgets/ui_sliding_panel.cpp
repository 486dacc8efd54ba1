/*
 * Moves a widget between outPos and inPos with a four-state machine driven by one timer. SlideIn
 * and SlideOut only change the state and the timer; Tick then places the widget at the eased
 * point, and Finish sets the resting state and the exact end position. Setup must succeed before
 * the standard kind reacts to slides or ticks.
 */
#include "ui/widgets/ui_sliding_panel.h"

#include "core/easing.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace ui {

void UIGenSlidingPanel::Place(const math::Vec2& position) {
  if (!widget) return;
  if (UsesAbsolutePosition()) widget->SetAbsPos(position);
  else widget->SetPos(position);
}

void UIGenSlidingPanel::BringRootToFront() {
  if (BringsToFront() && widget && UIManagerAlive) UIManager::Instance().BringToFront(widget->GetRoot());
}

void UIGenSlidingPanel::SlideIn() {
  if (!IsReady()) return;
  if (state == kOut) {
    timer.Restart();
    state = kSlidingIn;
    if (widget) {
      Place(outPos);
      BringRootToFront();
    }
  } else if (state == kSlidingOut) {
    // Swaps elapsed and remaining time so that the way back takes as long as the way already gone:
    // with start 0.5 and 0.1 remaining, 0.4 remains after the turn.
    timer.remaining = timer.IsExpired() ? timer.start : timer.start - timer.remaining;
    state = kSlidingIn;
    BringRootToFront();
  }
}

void UIGenSlidingPanel::SlideOut() {
  if (!IsReady()) return;
  if (state == kIn) {
    timer.Restart();
    state = kSlidingOut;
    Place(inPos);
  } else if (state == kSlidingIn) {
    timer.remaining = timer.IsExpired() ? timer.start : timer.start - timer.remaining;
    state = kSlidingOut;
  }
}

void UIGenSlidingPanel::Finish(bool in) {
  timer.remaining = -1.0f;
  if (in) {
    state = kIn;
    Place(inPos);
    BringRootToFront();
  } else {
    state = kOut;
    Place(outPos);
  }
}

void UIGenSlidingPanel::Tick(float dt) {
  if (!IsReady() || (state != kSlidingIn && state != kSlidingOut)) return;
  timer.Tick(dt);
  if (timer.IsExpired()) {
    // Finish places the widget exactly on the end position, whatever the last eased step was.
    Finish(state == kSlidingIn);
    return;
  }
  const float t = GetEasedProgress();
  if (state == kSlidingIn) Place(outPos + (inPos - outPos) * t);
  else Place(inPos + (outPos - inPos) * t);
}

float UIGenSlidingPanel::GetEasedProgress() {
  const float p = timer.GetProgress();
  if (easing == 0) return p;
  int32_t code = easing;
  if ((state == kOut || state == kSlidingOut) && MirrorsEasingOut()) code = math::Easing::Reverse(code);
  return math::Easing::Evaluate(code, p, easingParam1, easingParam2);
}

bool UIStdSlidingPanel::Setup(UIWidget* w, int32_t direction, float distance, float duration) {
  if (!w) return false;
  // Setting up the same widget again only snaps it in; the new direction, distance and duration
  // are ignored.
  if (configured && w == widget) {
    Finish(true);
    return true;
  }
  // The old widget is put back at its in position before it is let go. With configured cleared, an
  // unknown direction below leaves the panel not ready.
  if (configured) {
    Finish(true);
    configured = false;
  }
  const math::Vec2 at = UsesAbsolutePosition() ? w->GetPosition() : w->GetRelativePos();
  // With distance 0, a widget 40 high at y 100 that slides up gets its out position at y 60.
  const float d = distance > 0.0f ? distance : (direction == kUp || direction == kDown ? w->GetSize().y : w->GetSize().x);
  math::Vec2 out = at;
  switch (direction) {
    case kUp: out.y = at.y - d; break;
    case kDown: out.y = at.y + d; break;
    case kLeft: out.x = at.x - d; break;
    case kRight: out.x = at.x + d; break;
    default: return false;
  }
  widget = w;
  inPos = at;
  outPos = out;
  if (duration > 0.0f) timer.start = timer.remaining = duration;
  configured = true;
  return true;
}

}  // namespace ui
