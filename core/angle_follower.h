#pragma once
// An angle (degrees) that turns toward a target angle at a speed in degrees
// per second, the short way round.

#include "core/vec.h"

namespace math {

class AngleFollower {
 public:
  AngleFollower(float speed, float angle) : current(angle), target(angle), speed(speed) {}

  void Set(float angle) { current = target = angle; }
  void SetTarget(float angle) { target = angle; }
  // The shorter way between current and target, 0..180.
  float GetDistance() const;
  // Moves the current angle one step of speed * dt toward the target, and
  // lands on it once it is closer than two steps.
  void Tick(float dt);
  // About (-cos a, sin a) of the current angle.
  Vec2 GetDirection() const;

  float current;
  float target;
  float speed;
  bool enabled = true;  // set by the constructor; read by owners only
};

}  // namespace math
