#pragma once
// Counts back-and-forth strokes of a dragged object. Each turn of direction
// ends a stroke; a stroke at least mag1, mag2 or mag3 long counts at level 1,
// 2 or 3. Once the required number of strokes has been counted the detector
// reports the strongest level. A pause longer than the timeout drops the
// strokes counted so far.

#include <cstdint>

#include "core/vec.h"

namespace math {

class ShakeDetector {
 public:
  ShakeDetector(int32_t strokes, float timeout, float mag1, float mag2, float mag3);

  // New parameters; counts and timer cleared, tracking stopped, points kept.
  void Setup(int32_t strokes, float timeout, float mag1, float mag2, float mag3);
  // Starts tracking at the position; null stops tracking.
  void Start(const Vec2* position);
  // The names the item states know these by.
  void Init(int32_t strokes, float timeout, float mag1, float mag2, float mag3) {
    Setup(strokes, timeout, mag1, mag2, mag3);
  }
  void Reset(const Vec2* position) { Start(position); }
  void Tick(float dt);
  // Feeds the next drag position: 0, or the strongest level 1..3 once enough
  // strokes were counted. turned tells whether the movement turned here.
  int32_t Update(const Vec2& position, bool& turned);

  int32_t GetStrokeCount() const { return strokeCount_; }
  int32_t GetStrongestLevel() const { return strongest_; }
  bool IsTracking() const { return tracking_; }

 private:
  int32_t requiredStrokes_;
  float timeout_;
  float mag1_;
  float mag2_;
  float mag3_;
  Vec2 turningPoint_;
  Vec2 lastPosition_;
  Vec2 direction_;
  int32_t strokeCount_ = 0;
  float timer_ = 0.0f;
  int32_t strongest_ = 0;
  bool tracking_ = false;
};

}  // namespace math
