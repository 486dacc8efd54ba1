#pragma once
// Two-, three- and four-float vectors and packed colours. A Vec2 is normally a
// position or size in fractions of the virtual screen; a Vec4 is a colour
// (r, g, b, a, each 0..1) or a rectangle (x, y of the top-left corner, width,
// height). Packed colours are 0xAARRGGBB, the form drawing uses.

#include <cmath>
#include <cstdint>

namespace math {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  void SetZero() { x = y = 0.0f; }

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float f) const { return {x * f, y * f}; }
  constexpr Vec2 operator/(float f) const { return {x / f, y / f}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(const Vec2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(const Vec2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float f) {
    x *= f;
    y *= f;
    return *this;
  }
  // Multiplies by the reciprocal, as the engine always has.
  Vec2& operator/=(float f) {
    const float r = 1.0f / f;
    x *= r;
    y *= r;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;

  constexpr float Dot(const Vec2& o) const { return x * o.x + y * o.y; }
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float LengthSquared() const { return x * x + y * y; }

  // Divides by the length; a length of exactly 0 counts as 1, so the zero
  // vector stays zero.
  void Normalize() {
    float len = Length();
    if (len == 0.0f) len = 1.0f;
    x /= len;
    y /= len;
  }
  Vec2 Normalized() const {
    Vec2 v = *this;
    v.Normalize();
    return v;
  }
  // In place by an angle in degrees.
  void Rotate(float degrees);
};

constexpr Vec2 operator*(float f, const Vec2& v) { return v * f; }

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

  void SetZero() { x = y = z = 0.0f; }
  void Assign(const Vec3& o) { *this = o; }

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float f) const { return {x * f, y * f, z * f}; }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr float Dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  constexpr Vec3 Cross(const Vec3& o) const {
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }

  // Zero length counts as 1.
  void Normalize() {
    float len = Length();
    if (len == 0.0f) len = 1.0f;
    x /= len;
    y /= len;
    z /= len;
  }
  // A unit vector at right angles to this one, built with the auxiliary axis
  // z (or y when this vector is nearly along z).
  Vec3 PerpendicularFromZ() const;
  // The same with the auxiliary axis x (or y when nearly along x).
  Vec3 PerpendicularFromX() const;
};

struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vec4() = default;
  constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  void SetZero() { x = y = z = w = 0.0f; }
  void Assign(const Vec4& o) { *this = o; }

  constexpr Vec4 operator+(const Vec4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vec4 operator-(const Vec4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vec4 operator*(float f) const { return {x * f, y * f, z * f, w * f}; }
  Vec4& operator+=(const Vec4& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  Vec4& operator*=(float f) {
    x *= f;
    y *= f;
    z *= f;
    w *= f;
    return *this;
  }
  constexpr bool operator==(const Vec4&) const = default;
};

constexpr Vec4 operator*(float f, const Vec4& v) { return v * f; }

// (y, -x) of a vector, normalised (the zero vector stays zero).
Vec2 PerpendicularUnit(const Vec2& v);

// Packs four channels of 0..1 into 0xAARRGGBB: each channel times 255,
// truncated toward zero, and only its low 8 bits kept. Nothing is clamped,
// so 1.5 wraps to 126 rather than saturating at 255.
uint32_t PackColor(float r, float g, float b, float a);
inline uint32_t PackColor(const Vec4& rgba) { return PackColor(rgba.x, rgba.y, rgba.z, rgba.w); }

// One channel of a packed colour as a float 0..1.
constexpr float ColorAlpha(uint32_t c) { return static_cast<float>((c >> 24) & 0xFFu) / 255.0f; }
constexpr float ColorRed(uint32_t c) { return static_cast<float>((c >> 16) & 0xFFu) / 255.0f; }
constexpr float ColorGreen(uint32_t c) { return static_cast<float>((c >> 8) & 0xFFu) / 255.0f; }
constexpr float ColorBlue(uint32_t c) { return static_cast<float>(c & 0xFFu) / 255.0f; }

}  // namespace math
