/*
 * Moves a view each frame, either by a timed glide between two points or by the pointer near a
 * screen edge. Update tries AutoScroll first and EdgeScroll only when no glide runs; both leave
 * their outcome in moved, which decides between clamping and the end notice. The pointer source is
 * one unowned pointer shared by all instances.
 */
#include "core/scrolling.h"

#include <algorithm>

namespace math {

namespace {
const ScrollPointerSource* gPointerSource = nullptr;
}  // namespace

ScrollPointerSource::~ScrollPointerSource() = default;

Scrolling::Scrolling() : scrollCounter(1.0f, -1.0f) {}

Scrolling::~Scrolling() = default;

void Scrolling::SetPointerSource(const ScrollPointerSource* source) { gPointerSource = source; }

const ScrollPointerSource* Scrolling::GetPointerSource() { return gPointerSource; }

void Scrolling::Update(float dt) {
  if (!IsScrollEnabled()) return;
  // Saved first because both scroll steps reset moved; OnScrollEnd then fires once, on the first
  // still frame after movement.
  const bool movedBefore = moved;
  if (!AutoScroll(dt)) EdgeScroll(dt);
  if (moved) {
    Vec2 min;
    Vec2 max;
    GetScrollBounds(min, max);
    ClampToBounds(position, min, max, zoom);
  } else if (movedBefore) {
    OnScrollEnd();
  }
}

bool Scrolling::AutoScroll(float dt) {
  moved = false;
  if (scrollCounter.remaining < 0.0f) return false;
  scrollCounter.Tick(dt);
  // The frame that runs out lands exactly on the target and still returns true, so edge scrolling
  // waits for the next frame.
  if (scrollCounter.remaining < 0.0f) {
    scrollCounter.remaining = -1.0f;
    position = to;
  } else {
    position = from + (to - from) * scrollCounter.GetProgress();
  }
  moved = true;
  return true;
}

bool Scrolling::EdgeScroll(float dt) {
  moved = false;
  if (!IsEdgeScrollEnabled()) return false;
  const ScrollPointerSource* source = gPointerSource;
  if (!source) return false;
  const float e = GetEdgeSize();
  const float s = GetEdgeSpeed();
  Vec2 mouse = source->GetPointerPosition();
  if (UseAspectMouse() && source->IsFullscreenFourThree()) {
    // Maps 0.125..0.875 of the screen to 0..1; a pointer beside the 4:3 picture counts as at its
    // edge.
    mouse.x = std::clamp((mouse.x - 0.125f) * 1.3333333f, 0.0f, 1.0f);
  }
  // Speed grows with depth into the border: edge 0.1, speed 1.5, dt 0.02 and m 0.05 give -0.0015.
  auto step = [&](float m) {
    if (m < e) return -s * dt * (e - m);
    if (m > 1.0f - e) return s * dt * (m - (1.0f - e));
    return 0.0f;
  };
  const float dx = step(mouse.x);
  const float dy = step(mouse.y);
  if (dx * dx + dy * dy > 0.0f) {
    moved = true;
    position += Vec2(dx, dy) * zoom;
  }
  return moved;
}

void Scrolling::FinishAutoScroll() {
  scrollCounter.remaining = -1.0f;
  position = to;
}

void Scrolling::ClampToBounds(Vec2& position, const Vec2& min, const Vec2& max, float zoom) {
  if (!(zoom > 0.0f)) return;
  const Vec2 upper = max * zoom - Vec2(1.0f / zoom, 1.0f / zoom);
  if (position.x > upper.x) position.x = upper.x;
  if (position.y > upper.y) position.y = upper.y;
  if (position.x < min.x) position.x = min.x;
  if (position.y < min.y) position.y = min.y;
}

}  // namespace math
