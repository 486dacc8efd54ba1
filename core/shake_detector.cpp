/*
 * Turns a stream of drag positions into a shake level. Update finds the turns and grades the
 * strokes between them, while Tick must be called with the elapsed time for the timeout to work.
 * Start clears the count but keeps the parameters.
 */
#include "core/shake_detector.h"

namespace math {

ShakeDetector::ShakeDetector(int32_t strokes, float timeout, float mag1, float mag2, float mag3)
    : requiredStrokes_(strokes), timeout_(timeout), mag1_(mag1), mag2_(mag2), mag3_(mag3) {}

void ShakeDetector::Setup(int32_t strokes, float timeout, float mag1, float mag2, float mag3) {
  requiredStrokes_ = strokes;
  timeout_ = timeout;
  mag1_ = mag1;
  mag2_ = mag2;
  mag3_ = mag3;
  strokeCount_ = 0;
  strongest_ = 0;
  timer_ = 0.0f;
  tracking_ = false;
}

void ShakeDetector::Start(const Vec2* position) {
  timer_ = 0.0f;
  strokeCount_ = 0;
  strongest_ = 0;
  if (position) {
    lastPosition_ = *position;
    turningPoint_ = *position;
    direction_.SetZero();
    tracking_ = true;
  } else {
    tracking_ = false;
  }
}

void ShakeDetector::Tick(float dt) {
  if (!tracking_) return;
  timer_ += dt;
  // The timer restarts at a turn, not at every movement, so a single straight stroke longer than
  // the timeout also drops the count.
  if (timer_ > timeout_) {
    const Vec2 last = lastPosition_;
    Start(&last);
  }
}

int32_t ShakeDetector::Update(const Vec2& position, bool& turned) {
  turned = false;
  if (!tracking_) {
    Start(&position);
    return 0;
  }
  const Vec2 delta = position - lastPosition_;
  lastPosition_ = position;
  if (delta.x == 0.0f && delta.y == 0.0f) return 0;
  if (direction_.x == 0.0f && direction_.y == 0.0f) {
    direction_ = delta.Normalized();
    timer_ = 0.0f;
    return 0;
  }
  const float d = (position - turningPoint_).Length();
  const Vec2 u = delta.Normalized();
  // A negative dot product means a turn of more than 90 degrees from the stroke's first movement;
  // direction_ stays fixed in between.
  if (direction_.Dot(u) < 0.0f) {
    turningPoint_ = position;
    timer_ = 0.0f;
    direction_ = u;
    turned = true;
    int32_t level = 0;
    // Tested from the largest down: with limits 0.1, 0.2 and 0.3, a stroke of 0.25 is level 2.
    if (d >= mag3_) level = 3;
    else if (d >= mag2_) level = 2;
    else if (d >= mag1_) level = 1;
    if (level > 0) {
      ++strokeCount_;
      if (level > strongest_) strongest_ = level;
    }
    // The count is not cleared here, so further turns keep reporting until a restart.
    if (strokeCount_ >= requiredStrokes_) return strongest_;
  }
  return 0;
}

}  // namespace math
