#include "core/angle_follower.h"

#include <cmath>

#include "core/math_util.h"

namespace math {

namespace {
// One correction per tick, no loop: an angle that drifted further is brought
// back over the following ticks.
void WrapOnce(float& a) {
  if (a >= 360.0f) a -= 360.0f;
  else if (a < 0.0f) a += 360.0f;
}
}  // namespace

float AngleFollower::GetDistance() const {
  const float x = std::fabs(target - current);
  return x > 180.0f ? 360.0f - x : x;
}

void AngleFollower::Tick(float dt) {
  float step = speed * dt;
  WrapOnce(current);
  WrapOnce(target);
  const float d = std::fabs(target - current);
  if (d > 180.0f) step = -step;  // the short way crosses 0/360
  const float f = std::fabs(2.0f * step);
  if (d < f || d > 360.0f - f) {
    current = target;
    return;
  }
  current = current < target ? current + step : current - step;
}

Vec2 AngleFollower::GetDirection() const {
  const float r = current * kDegToRad;
  return Vec2(-std::sin(r + kHalfPi), -std::sin(r + kPi));
}

}  // namespace math
