#include "core/math_util.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/screen_metrics.h"

namespace math {

namespace {
constexpr float kNearlyEqual = 0.00001f;
constexpr float kParallel = 0.000001f;
}  // namespace

bool IsNearlyEqual(float a, float b) { return b - kNearlyEqual <= a && a <= b + kNearlyEqual; }

bool NearlyEqual2D(const Vec2& p, const Vec2& q) { return IsNearlyEqual(p.x, q.x) && IsNearlyEqual(p.y, q.y); }

int32_t RoundToInt(float x) {
  double r;
  if (x >= 0.0f) {
    r = std::floor(static_cast<double>(x) + 0.5);
  } else {
    // Negative values are summed in single precision before the floor.
    const float sum = x + 0.5f;
    r = std::floor(static_cast<double>(sum));
  }
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

uint32_t NextPowerOfTwo(int64_t n) {
  for (uint32_t p = 2; p != 0; p <<= 1) {
    if (static_cast<int64_t>(p) >= n) return p;
  }
  return 0;
}

float AngleDiff(float a, float b) {
  const float d = b - a;
  if (d > 180.0f) return d - 360.0f;
  if (d < -180.0f) return d + 360.0f;
  return d;
}

void NormalizeAngle(float& a) {
  // Angles that are not numbers, or so large that adding 360 no longer
  // changes them, would loop for ever: fold them first.
  if (!std::isfinite(a)) {
    a = 0.0f;
    return;
  }
  if (std::fabs(a) >= 36000.0f) a = std::fmod(a, 360.0f);
  while (a < 0.0f) a += 360.0f;
  while (a >= 360.0f) a -= 360.0f;
}

float AngleBetween(const Vec2& u, const Vec2& v) {
  return (std::atan2(v.y, v.x) - std::atan2(u.y, u.x)) * kRadToDeg;
}

float AngleBetweenScreen(const Vec2& u, const Vec2& v) {
  const util::ScreenMetrics& sm = util::ScreenMetrics::Instance();
  const float w = static_cast<float>(sm.width);
  const float h = static_cast<float>(sm.height);
  Vec2 a(u.x * w, u.y * h);
  Vec2 b(v.x * w, v.y * h);
  a.Normalize();
  b.Normalize();
  // Rounding can put the dot product of two unit vectors just beyond 1.
  const float dot = std::clamp(a.Dot(b), -1.0f, 1.0f);
  return std::acos(dot) * kRadToDeg;
}

float DirectionAngle(const Vec2& a, const Vec2& b) {
  return std::atan2(b.x - a.x, b.y - a.y) * kRadToDeg + 180.0f;
}

float DirectionAngleScreen(const Vec2& a, const Vec2& b) {
  const util::ScreenMetrics& sm = util::ScreenMetrics::Instance();
  const float dx = (b.x - a.x) * static_cast<float>(sm.width);
  const float dy = (b.y - a.y) * static_cast<float>(sm.height);
  return std::atan2(dx, dy) * kRadToDeg + 180.0f;
}

float VectorAngle(const Vec2& v) { return std::atan2(v.x, v.y) * kRadToDeg + 180.0f; }

Vec2 AngleToVector(float degrees) {
  const float r = degrees * kDegToRad;
  return Vec2(-std::sin(r), -std::sin(r + kHalfPi));
}

Vec2 AngleToVectorScaledY(float degrees) {
  Vec2 v = AngleToVector(degrees);
  v.y *= util::ScreenMetrics::Instance().widthOverHeight;
  return v;
}

Vec2 AngleToVectorScaledX(float degrees) {
  Vec2 v = AngleToVector(degrees);
  v.x *= util::ScreenMetrics::Instance().heightOverWidth;
  return v;
}

void SnapToSteps(float& v, int32_t n, float min, float max) {
  if (n < 2 || max < min) return;
  if (v < min) {
    v = min;
    return;
  }
  if (v > max) {
    v = max;
    return;
  }
  const float h = (max - min) / static_cast<float>(n);
  float g = min;
  bool found = false;
  // At most n intervals (one more for rounding of the running sum); the cap
  // also ends the search when h is too small to move g.
  for (int32_t i = 0; i <= n && g < max; ++i, g += h) {
    if (v >= g && v <= g + h) {
      found = true;
      break;
    }
  }
  if (!found) return;
  v = (v < g + h / 2.0f) ? g : g + h;
}

void CopyMatrix4(float dst[16], const float src[16]) { std::memcpy(dst, src, 16 * sizeof(float)); }

void SetUnitY4(Vec4& record) { record = Vec4(0.0f, 1.0f, 0.0f, 0.0f); }

Matrix3 RotationMatrix3(float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return Matrix3{{{c, s, 0.0f}, {-s, c, 0.0f}, {0.0f, 0.0f, 1.0f}}};
}

Matrix3 MultiplyMatrix3(const Matrix3& a, const Matrix3& b) {
  Matrix3 r{};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
  return r;
}

bool RectsOverlap(const Vec2& min1, const Vec2& max1, const Vec2& min2, const Vec2& max2) {
  const Vec2 c1 = (min1 + max1) * 0.5f;
  const Vec2 c2 = (min2 + max2) * 0.5f;
  const Vec2 h1 = (max1 - min1) * 0.5f;
  const Vec2 h2 = (max2 - min2) * 0.5f;
  return std::fabs(c2.x - c1.x) < h1.x + h2.x && std::fabs(c2.y - c1.y) < h1.y + h2.y;
}

Vec2 ClosestPointOnSegment(const Vec2& a, const Vec2& b, const Vec2& p, bool clamp) {
  const Vec2 ab = b - a;
  const float len2 = ab.LengthSquared();
  if (len2 == 0.0f) return a;
  float t = ab.Dot(p - a) / len2;
  if (clamp) t = std::clamp(t, 0.0f, 1.0f);
  return a + ab * t;
}

float DistanceToSegment(const Vec2& a, const Vec2& b, const Vec2& p) {
  return (p - ClosestPointOnSegment(a, b, p, true)).Length();
}

bool SegmentIntersect(const Vec2& p1, const Vec2& p2, const Vec2& q1, const Vec2& q2, Vec2& out) {
  const Vec2 r = p2 - p1;
  const Vec2 s = q2 - q1;
  const float den = r.x * s.y - s.x * r.y;
  if (-kParallel < den && den < kParallel) return false;
  const float t = (s.x * (p1.y - q1.y) - (p1.x - q1.x) * s.y) / den;
  if (t < 0.0f || t > 1.0f) return false;
  const float u = (r.x * (p1.y - q1.y) - (p1.x - q1.x) * r.y) / den;
  if (u < 0.0f || u > 1.0f) return false;
  out = p1 + r * t;
  return true;
}

bool PointInQuad(const Vec2 quad[4], const Vec2& p) {
  bool inside = false;
  for (int i = 0; i < 4; ++i) {
    const Vec2& first = quad[i];
    const Vec2& second = quad[(i + 3) % 4];
    if ((p.y < first.y) != (p.y < second.y)) {
      const float x = first.x + (p.y - first.y) * (second.x - first.x) / (second.y - first.y);
      if (x > p.x) inside = !inside;
    }
  }
  return inside;
}

bool PointInRotatedRect(const Vec2& p, const Vec2& pos, const Vec2& size, float angle, bool centred) {
  const Vec2 d = AngleToVector(angle);
  const Vec2 s(-d.y, d.x * util::ScreenMetrics::Instance().widthOverHeight);
  const float w = size.x;
  const float h = size.y;
  Vec2 quad[4];
  quad[0] = centred ? pos + s * (w / 2.0f) - d * (h / 2.0f) : pos;
  quad[1] = quad[0] + d * h;
  quad[2] = quad[1] - s * w;
  quad[3] = quad[2] - d * h;
  return PointInQuad(quad, p);
}

bool CircleSegmentContact(const Vec2& p, const Vec2& a, const Vec2& b, float r1, float r2, float& depth,
                          Vec2& normal) {
  const Vec2 e = b - a;
  if (e.Length() < kParallel) return false;
  const float t = e.Dot(p - a) / e.Dot(e);
  const Vec2 c = t < 0.0f ? a : (t > 1.0f ? b : a + e * t);
  const float dist = (p - c).Length();
  if (dist > r1 + r2) return false;
  depth = (r1 + r2) - dist;
  normal = (p - c).Normalized();
  return true;
}

uint32_t BoxOutcode(const Vec3& v, const Vec3& max, const Vec3& min) {
  uint32_t code = 0;
  if (v.x > max.x) code |= 1;
  else if (v.x < min.x) code |= 2;
  if (v.y > max.y) code |= 4;
  else if (v.y < min.y) code |= 8;
  if (v.z > max.z) code |= 0x20;
  else if (v.z < min.z) code |= 0x10;
  return code;
}

namespace {
float Axis(const Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
}  // namespace

bool ClipSegmentToBox(const Vec3& max, const Vec3& min, const Vec3& s, const Vec3& e, Vec3& out) {
  const uint32_t cs = BoxOutcode(s, max, min);
  if (cs == 0) {
    out = s;
    return true;
  }
  const uint32_t ce = BoxOutcode(e, max, min);
  if (ce == 0) {
    out = e;
    return true;
  }
  if ((cs & ce) != 0) return false;
  for (int axis = 0; axis < 3; ++axis) {
    const float sv = Axis(s, axis);
    const float hi = Axis(max, axis);
    const float lo = Axis(min, axis);
    if (sv <= hi && sv >= lo) continue;
    const float face = sv > hi ? hi : lo;
    const float t = (face - sv) / (Axis(e, axis) - sv);
    Vec3 p = s + (e - s) * t;
    bool within = true;
    for (int other = 0; other < 3; ++other) {
      if (other == axis) continue;
      const float v = Axis(p, other);
      if (v < Axis(min, other) || v > Axis(max, other)) within = false;
    }
    if (within) {
      if (axis == 0) p.x = face;
      else if (axis == 1) p.y = face;
      else p.z = face;
      out = p;
      return true;
    }
  }
  return false;
}

bool SegmentRectEntry(const Vec2& min, const Vec2& max, const Vec2& s, const Vec2& e, Vec2& out) {
  Vec3 hit;
  if (!ClipSegmentToBox(Vec3(max.x, max.y, 1.0f), Vec3(min.x, min.y, -1.0f), Vec3(s.x, s.y, 0.0f),
                        Vec3(e.x, e.y, 0.0f), hit))
    return false;
  out = Vec2(hit.x, hit.y);
  return true;
}

bool SegmentCrossesVolume(const Vec2& min, const Vec2& max, const Vec2& a, const Vec2& b) {
  const Vec2 corners[4] = {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)};
  Vec2 hit;
  for (int i = 0; i < 4; ++i) {
    if (SegmentIntersect(a, b, corners[i], corners[(i + 1) % 4], hit)) return true;
  }
  return false;
}

}  // namespace math
