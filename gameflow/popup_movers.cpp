/*
 * Drives the timed effects of popup panels on a target widget. The move and fade set an in-between
 * value in Apply from the current progress and the exact end value in OnEnd, while the image and
 * hide movers have no duration and do all their work in OnEnd. A cancelled mover skips that end
 * step but still passes on to UIMover::OnEnd. The target may be null, so it is tested before each
 * use.
 */
#include "gameflow/popup_movers.h"

#include "anim/part2d_cache.h"
#include "anim/part2d_system.h"
#include "ui/ui_widget.h"

namespace gameflow {

PopupMoveMover::PopupMoveMover(ui::UIWidget* target, float delay, float duration, const math::Vec2& from,
                               const math::Vec2& to)
    : UIMover(target, delay, duration, true), from_(from), to_(to) {}

void PopupMoveMover::Apply(float /*dt*/) {
  // From (100, 0) to (300, 0), a progress of 0.25 places the widget at (150, 0).
  const float t = duration.GetProgress();
  if (target) target->SetAbsPos(from_ + (to_ - from_) * t);
}

void PopupMoveMover::OnEnd() {
  // Sets the end place itself, so the result does not depend on a last Apply at full progress.
  if (!cancelled && target) target->SetAbsPos(to_);
  UIMover::OnEnd();
}

PopupFadeMover::PopupFadeMover(ui::UIWidget* target, float delay, float duration, float from, float to)
    : UIMover(target, delay, duration, true), from_(from), to_(to) {}

void PopupFadeMover::SetAlpha(float alpha) {
  if (!target) return;
  // Reads the colour back at each step, so a tint changed while the fade runs is kept.
  const uint32_t c = target->GetColor();
  target->SetColorPacked(math::PackColor(math::ColorRed(c), math::ColorGreen(c), math::ColorBlue(c), alpha));
}

void PopupFadeMover::Apply(float /*dt*/) { SetAlpha(from_ + (to_ - from_) * duration.GetProgress()); }

void PopupFadeMover::OnEnd() {
  if (!cancelled) SetAlpha(to_);
  UIMover::OnEnd();
}

PopupImageMover::PopupImageMover(ui::UIWidget* target, float delay, const std::string& image)
    : UIMover(target, delay, 0.0f, true), image_(image) {}

void PopupImageMover::OnEnd() {
  if (!cancelled && target) target->SetStateImage(ui::UIWidget::kStateNormal, image_);
  UIMover::OnEnd();
}

PopupHideMover::PopupHideMover(ui::UIWidget* target, float delay) : UIMover(target, delay, 0.0f, true) {}

void PopupHideMover::OnEnd() {
  if (!cancelled && target) target->SetVisible(false);
  UIMover::OnEnd();
}

PopupParticleMover::PopupParticleMover(ui::UIWidget* target, const std::string& file, float delay, float duration)
    : UIMover(target, delay, duration, true), file_(file) {}

PopupParticleMover::~PopupParticleMover() {
  // The system belongs to the cache, so it is handed back rather than deleted, and only while the
  // cache still exists.
  if (system_ && part2d::Part2DCache::IsAlive()) part2d::Part2DCache::Instance().Release(system_);
}

void PopupParticleMover::Apply(float dt) {
  if (!tried_) {
    // Set before the attempt, so a file that yields no system is not asked for again on every
    // step.
    tried_ = true;
    if (part2d::Part2DCache::IsAlive()) system_ = part2d::Part2DCache::Instance().Acquire(file_);
  }
  if (!system_ || !target) return;
  // Position and size are read at each step, so the particles follow a panel that moves.
  system_->Emit(dt, target->GetPosition(), target->GetSize(), true);
  system_->Update(dt);
}

void PopupParticleMover::RenderAfter() {
  if (system_) system_->Render({0.0f, 0.0f}, 1.0f);
}

}  // namespace gameflow
