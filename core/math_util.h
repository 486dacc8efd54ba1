#pragma once
// Angles in degrees, float comparisons, rounding and the hit and
// intersection tests of 2D screen geometry. Plain value code: nothing here
// allocates, logs or fails.

#include <cstdint>

#include "core/vec.h"

namespace math {

// The engine's stored conversion factors; every conversion uses exactly these
// values (0.01745 is not quite pi / 180).
constexpr float kDegToRad = 0.01745f;
constexpr float kRadToDeg = 57.2957f;
constexpr float kHalfPi = 1.57079f;
constexpr float kPi = 3.14158f;

// Float comparisons: a within [b - 0.00001, b + 0.00001], both ends inclusive.
bool IsNearlyEqual(float a, float b);
bool NearlyEqual2D(const Vec2& p, const Vec2& q);

// Rounding: floor(x + 0.5), halves toward plus infinity; a result outside the
// 32-bit range (or a NaN) gives -2147483648.
int32_t RoundToInt(float x);
// The smallest power of two from 2 up to 2^31 that is not below n; 0 when none.
uint32_t NextPowerOfTwo(int64_t n);

// Angles (degrees).
float AngleDiff(float a, float b);  // b - a wrapped once into [-180, 180]
void NormalizeAngle(float& a);      // into [0, 360)
float AngleBetween(const Vec2& u, const Vec2& v);
float AngleBetweenScreen(const Vec2& u, const Vec2& v);  // 0..180, measured in pixels
float DirectionAngle(const Vec2& a, const Vec2& b);
float DirectionAngleScreen(const Vec2& a, const Vec2& b);
float VectorAngle(const Vec2& v);
// Angle 0 points to negative y (up on screen).
Vec2 AngleToVector(float degrees);
Vec2 AngleToVectorScaledY(float degrees);  // y multiplied by W/H
Vec2 AngleToVectorScaledX(float degrees);  // x multiplied by H/W
// Moves v to the nearer end of the one of n equal steps of [min, max] that
// holds it (a tie goes up); values outside are clamped. Nothing happens when
// n < 2 or max < min.
void SnapToSteps(float& v, int32_t n, float min, float max);

// Matrices.
void CopyMatrix4(float dst[16], const float src[16]);
void SetUnitY4(Vec4& record);  // (0, 1, 0, 0)
struct Matrix3 {
  float m[3][3];
};
// Rows (cos a, sin a, 0), (-sin a, cos a, 0), (0, 0, 1); a in radians.
Matrix3 RotationMatrix3(float radians);
Matrix3 MultiplyMatrix3(const Matrix3& a, const Matrix3& b);

// Geometry, in the caller's units (normally screen fractions).

// Boxes given by their corners; touching boxes do not overlap.
bool RectsOverlap(const Vec2& min1, const Vec2& max1, const Vec2& min2, const Vec2& max2);
// The point of the line through a and b nearest to p; with clamp it stays on
// the segment. A segment of length 0 answers a.
Vec2 ClosestPointOnSegment(const Vec2& a, const Vec2& b, const Vec2& p, bool clamp);
float DistanceToSegment(const Vec2& a, const Vec2& b, const Vec2& p);
// End points count as hits; parallel (and collinear) segments never do.
bool SegmentIntersect(const Vec2& p1, const Vec2& p2, const Vec2& q1, const Vec2& q2, Vec2& out);
// Even-odd test against the polygon of the corners quad[0..3].
bool PointInQuad(const Vec2 quad[4], const Vec2& p);
// The rectangle of the given size turned by angle degrees; with centred the
// position is its centre, else the corner the turn is made about.
bool PointInRotatedRect(const Vec2& p, const Vec2& pos, const Vec2& size, float angle, bool centred);
// A circle of radius r1 at p against a segment a..b thickened by r2: on contact
// the depth of the overlap and the unit normal from the segment toward p.
bool CircleSegmentContact(const Vec2& p, const Vec2& a, const Vec2& b, float r1, float r2,
                          float& depth, Vec2& normal);
// Outcode bits: 1 x > max.x, 2 x < min.x, 4 y > max.y, 8 y < min.y,
// 0x20 z > max.z, 0x10 z < min.z.
uint32_t BoxOutcode(const Vec3& v, const Vec3& max, const Vec3& min);
// Where the segment s..e enters the box (s or e themselves when inside).
bool ClipSegmentToBox(const Vec3& max, const Vec3& min, const Vec3& s, const Vec3& e, Vec3& out);
bool SegmentRectEntry(const Vec2& min, const Vec2& max, const Vec2& s, const Vec2& e, Vec2& out);
// True when the segment a..b crosses the outline of the rectangle from min to
// max (a layout volume); a segment wholly inside or outside does not.
bool SegmentCrossesVolume(const Vec2& min, const Vec2& max, const Vec2& a, const Vec2& b);

}  // namespace math
