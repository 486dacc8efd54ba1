/*
 * Keeps breakpoints sorted as they are added, so that a running value maps to a segment and a
 * fraction within it.
 */
#include "core/phase_list.h"

#include <algorithm>
#include <cmath>

namespace math {

void PhaseList::Add(float value) {
  if (std::isnan(value)) return;  // it has no place in the order
  for (float p : points_) {
    if (std::fabs(p - value) <= 0.00001f) return;
  }
  points_.insert(std::upper_bound(points_.begin(), points_.end(), value), value);
}

int32_t PhaseList::SegmentOf(float t) const {
  const int32_t n = static_cast<int32_t>(points_.size());
  for (int32_t i = 1; i < n; ++i) {
    if (points_[i] > t) return i;
  }
  return n - 1;
}

float PhaseList::LocalProgress(float t) const {
  if (points_.size() < 2) return 0.0f;
  const int32_t i = SegmentOf(t);
  // With points 0, 0.25 and 1, t = 0.4 picks index 2 and gives 0.15 / 0.75 = 0.2.
  const float span = points_[i] - points_[i - 1];
  if (span <= 0.0f) return 1.0f;
  return std::clamp((t - points_[i - 1]) / span, 0.0f, 1.0f);
}

}  // namespace math
