#pragma once
// The hit shape of an animated UI element: up to 16 points, scaled and turned
// about the origin on demand, with a convex containment test.

#include <cstdint>

#include "core/vec.h"

namespace math {

class TransformedPolygon {
 public:
  static constexpr int32_t kMaxPoints = 16;

  // Appends a point while fewer than 16 are held; the transformed points are
  // made again on the next use.
  void AddPoint(const Vec2& p);
  void ClearPoints();
  // New scale and angle (degrees); the transformed points are made again.
  void SetTransform(float scaleX, float scaleY, float angleDegrees);

  // Made on the first call after the transformed flag was cleared: each
  // point scaled by (sx, sy), then turned by the angle.
  const Vec2* GetTransformedPoints();
  // True when the point lies on the inner side of every edge of the
  // transformed points (edges included); false with no points. The points of
  // a convex shape are listed in the winding this test expects.
  bool Contains(const Vec2& p);

  int32_t id = -1;
  float param1 = 0.0f;  // kept for the owner; nothing here reads them
  float param2 = 0.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  float angle = 0.0f;
  bool transformed = false;
  int32_t pointCount = 0;
  Vec2 points[kMaxPoints];
  Vec2 transformedPoints[kMaxPoints];
};

}  // namespace math
