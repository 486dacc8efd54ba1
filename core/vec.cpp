#include "core/vec.h"

#include <cmath>

#include "core/math_util.h"

namespace math {

void Vec2::Rotate(float degrees) {
  const float r = degrees * kDegToRad;
  const float c = std::cos(r);
  const float s = std::sin(r);
  const float nx = c * x - s * y;
  const float ny = c * y + s * x;
  x = nx;
  y = ny;
}

Vec2 PerpendicularUnit(const Vec2& v) {
  Vec2 p(v.y, -v.x);
  p.Normalize();
  return p;
}

Vec3 Vec3::PerpendicularFromZ() const {
  const Vec3 h = std::fabs(z) > 0.99f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(0.0f, 0.0f, 1.0f);
  Vec3 p = h.Cross(*this);
  p.Normalize();
  return p;
}

Vec3 Vec3::PerpendicularFromX() const {
  const Vec3 h = std::fabs(x) > 0.99f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
  Vec3 p = h.Cross(*this);
  p.Normalize();
  return p;
}

namespace {
// Channel * 255 truncated toward zero, low 8 bits. Out-of-range values wrap
// like the integer conversion they come from; values no integer can hold
// (or NaN) give 0 instead of undefined behaviour.
uint32_t ChannelByte(float v) {
  const float scaled = v * 255.0f;
  if (!(std::fabs(scaled) < 9.0e18f)) return 0;
  return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(scaled)) & 0xFFu);
}
}  // namespace

uint32_t PackColor(float r, float g, float b, float a) {
  return (ChannelByte(a) << 24) | (ChannelByte(r) << 16) | (ChannelByte(g) << 8) | ChannelByte(b);
}

}  // namespace math
