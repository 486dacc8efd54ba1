#pragma once
// A sorted list of breakpoints in 0..1 that splits a running progress into
// phases, with the progress inside the current phase.

#include <cstdint>
#include <vector>

namespace math {

class PhaseList {
 public:
  // Inserts the value in order, unless a breakpoint lies within 0.00001 of it.
  void Add(float value);
  void Clear() { points_.clear(); }
  // The first index from 1 whose breakpoint exceeds t, else the last index
  // (-1 with no breakpoints).
  int32_t SegmentOf(float t) const;
  // Where t lies between the breakpoints before and at SegmentOf (t), clamped
  // to 0..1; 0 with fewer than two breakpoints.
  float LocalProgress(float t) const;

  const std::vector<float>& GetPoints() const { return points_; }

 private:
  std::vector<float> points_;
};

}  // namespace math
