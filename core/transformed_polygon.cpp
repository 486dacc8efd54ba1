/*
 * Keeps a scaled and turned copy of the points, rebuilt only when asked for after a change. The
 * methods that alter points or transform clear the flag; code writing the public fields directly
 * must clear it too, or the old copy stays in use.
 */
#include "core/transformed_polygon.h"

#include "core/math_util.h"

namespace math {

void TransformedPolygon::AddPoint(const Vec2& p) {
  if (pointCount >= kMaxPoints) return;
  points[pointCount++] = p;
  transformed = false;
}

void TransformedPolygon::ClearPoints() {
  pointCount = 0;
  transformed = false;
}

void TransformedPolygon::SetTransform(float sx, float sy, float angleDegrees) {
  scaleX = sx;
  scaleY = sy;
  angle = angleDegrees;
  transformed = false;
}

const Vec2* TransformedPolygon::GetTransformedPoints() {
  if (!transformed) {
    const Matrix3 scale{{{scaleX, 0.0f, 0.0f}, {0.0f, scaleY, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    const Matrix3 m = MultiplyMatrix3(RotationMatrix3(angle * kDegToRad), scale);
    // The count is a public field, so it is clamped before it bounds an array index.
    const int32_t n = pointCount < 0 ? 0 : (pointCount > kMaxPoints ? kMaxPoints : pointCount);
    for (int32_t i = 0; i < n; ++i) {
      const Vec2& p = points[i];
      transformedPoints[i] = Vec2(m.m[0][0] * p.x + m.m[0][1] * p.y, m.m[1][0] * p.x + m.m[1][1] * p.y);
    }
    transformed = true;
  }
  return transformedPoints;
}

bool TransformedPolygon::Contains(const Vec2& p) {
  const int32_t n = pointCount < 0 ? 0 : (pointCount > kMaxPoints ? kMaxPoints : pointCount);
  if (n == 0) return false;
  const Vec2* t = GetTransformedPoints();
  for (int32_t i = 0; i < n; ++i) {
    const Vec2& a = t[i];
    // The modulo closes the outline by joining the last point to the first.
    const Vec2& b = t[(i + 1) % n];
    // For the edge (0,0) to (0,1) this gives p.x, so the inner side is x >= 0; listing the points
    // the other way round flips the sign.
    if ((b.y - a.y) * (p.x - a.x) + (a.x - b.x) * (p.y - a.y) < 0.0f) return false;
  }
  return true;
}

}  // namespace math
