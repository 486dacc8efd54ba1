/*
 * Runs a remaining time down and derives progress and elapsed time from it.
 */
#include "core/counter.h"

#include <algorithm>

namespace math {

Counter::~Counter() = default;

void Counter::Tick(float dt) { remaining -= dt; }

void Counter::TickClamped(float dt) {
  Tick(dt);
  if (remaining < -0.00001f) remaining = -0.00001f;
}

float Counter::GetProgress() const {
  // Start 4 with remaining 1 gives q = 0.25, progress 0.75.
  const float q = start > 0.00001f ? remaining / start : 0.0f;
  return std::clamp(1.0f - q, 0.0f, 1.0f);
}

float Counter::GetElapsed() const { return remaining >= 0.0f ? start - remaining : start; }

}  // namespace math
