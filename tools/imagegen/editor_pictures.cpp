// The editors' colour picker, under framework/ (each picture in the top left
// corner of a texture whose sides are powers of two, which is all the game
// takes; the picker shows only the picture's corner):
//   color_wheel.png   195 x 195 in 256 x 256: a ring of pure hues, red at
//                     the top and turning clockwise through yellow, green,
//                     cyan, blue and magenta; clear inside and outside
//   color_mask.png    101 x 101 in 128 x 128: laid over a swatch of the pure
//                     hue, white towards the left (no saturation) and black
//                     towards the bottom (no lightness)
//   alpha_mask.png    32 x 195 in 32 x 256: a grey chequer under white that
//                     grows from clear at the top to opaque at the bottom
//   color_current.png 16 x 16: plain white, the swatches tinted in code
//   color_marker.png  16 x 16: a white ring with a dark rim, the indicators
// and the plain pieces of the panels the editors build in code:
//   blue.png          16 x 16: a see-through navy, a full-screen backdrop
//   dark.png          16 x 16: an almost opaque charcoal under list rows
//   button_off.png    64 x 16: a grey field with a light rim (entries)
//   slider_button.png 16 x 16: a light disc with a dark rim, a slider's thumb

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "picture_file.h"

namespace imagegen {

namespace {

uint32_t Pack(float r, float g, float b, float a) {
  const auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return c(a) << 24 | c(r) << 16 | c(g) << 8 | c(b);
}

// A pure hue (saturation 1, lightness 0.5).
void Hue(float h, float& r, float& g, float& b) {
  const auto f = [](float t) {
    t -= std::floor(t);
    if (6.0f * t < 1.0f) return 6.0f * t;
    if (2.0f * t < 1.0f) return 1.0f;
    if (3.0f * t < 2.0f) return (2.0f / 3.0f - t) * 6.0f;
    return 0.0f;
  };
  r = f(h + 1.0f / 3.0f);
  g = f(h);
  b = f(h - 1.0f / 3.0f);
}

std::vector<uint32_t> Wheel() {
  constexpr uint32_t kSide = 256;
  constexpr float kCentre = 97.5f, kOuter = 97.0f, kInner = 73.0f;
  std::vector<uint32_t> p(kSide * kSide, 0u);
  for (uint32_t y = 0; y < 195; ++y)
    for (uint32_t x = 0; x < 195; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kCentre, dy = static_cast<float>(y) + 0.5f - kCentre;
      const float d = std::sqrt(dx * dx + dy * dy);
      // A pixel of soft edge on both rims.
      const float a = std::clamp(kOuter - d, 0.0f, 1.0f) * std::clamp(d - kInner, 0.0f, 1.0f);
      if (a <= 0.0f) continue;
      float h = std::atan2(dx, -dy) / 6.2831853f;
      if (h < 0.0f) h += 1.0f;
      float r, g, b;
      Hue(h, r, g, b);
      p[y * kSide + x] = Pack(r, g, b, a);
    }
  return p;
}

std::vector<uint32_t> Square() {
  constexpr uint32_t kSide = 128, kUsed = 101;
  std::vector<uint32_t> p(kSide * kSide, 0u);
  for (uint32_t y = 0; y < kUsed; ++y)
    for (uint32_t x = 0; x < kUsed; ++x) {
      const float s = static_cast<float>(x) / (kUsed - 1), d = static_cast<float>(y) / (kUsed - 1);
      // White at (1 - s) over the hue, then black at d over that, as one layer.
      const float alpha = 1.0f - (1.0f - d) * s;
      const float white = alpha > 0.0f ? (1.0f - d) * (1.0f - s) / alpha : 0.0f;
      p[y * kSide + x] = Pack(white, white, white, alpha);
    }
  return p;
}

std::vector<uint32_t> AlphaBar() {
  constexpr uint32_t kWidth = 32, kHeight = 256, kUsed = 195;
  std::vector<uint32_t> p(kWidth * kHeight, 0u);
  for (uint32_t y = 0; y < kUsed; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      const float a = static_cast<float>(y) / (kUsed - 1);
      const float chequer = ((x / 8) + (y / 8)) % 2 ? 0.55f : 0.35f;
      const float v = chequer * (1.0f - a) + a;
      p[y * kWidth + x] = Pack(v, v, v, 1.0f);
    }
  return p;
}

std::vector<uint32_t> Marker() {
  constexpr uint32_t kSide = 16;
  std::vector<uint32_t> p(kSide * kSide, 0u);
  for (uint32_t y = 0; y < kSide; ++y)
    for (uint32_t x = 0; x < kSide; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 8.0f, dy = static_cast<float>(y) + 0.5f - 8.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 7.5f || d < 3.5f) continue;
      const bool rim = d > 6.5f || d < 4.5f;
      p[y * kSide + x] = rim ? 0xFF202020u : 0xFFFFFFFFu;
    }
  return p;
}

// A field of one colour inside a one-pixel rim of another.
std::vector<uint32_t> Framed(uint32_t width, uint32_t height, uint32_t inside, uint32_t rim) {
  std::vector<uint32_t> p(width * height, inside);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      if (x == 0 || y == 0 || x + 1 == width || y + 1 == height) p[y * width + x] = rim;
  return p;
}

std::vector<uint32_t> Thumb() {
  constexpr uint32_t kSide = 16;
  std::vector<uint32_t> p(kSide * kSide, 0u);
  for (uint32_t y = 0; y < kSide; ++y)
    for (uint32_t x = 0; x < kSide; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 8.0f, dy = static_cast<float>(y) + 0.5f - 8.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 7.5f) continue;
      p[y * kSide + x] = d > 6.0f ? 0xFF303030u : 0xFFE0E0E0u;
    }
  return p;
}

}  // namespace

bool WriteEditorPictures(const std::filesystem::path& data) {
  const std::filesystem::path fw = data / "framework";
  return Write(fw / "color_wheel.png", Wheel(), 256, 256) && Write(fw / "color_mask.png", Square(), 128, 128) &&
         Write(fw / "alpha_mask.png", AlphaBar(), 32, 256) &&
         Write(fw / "color_current.png", std::vector<uint32_t>(16 * 16, 0xFFFFFFFFu), 16, 16) &&
         Write(fw / "color_marker.png", Marker(), 16, 16) &&
         Write(fw / "blue.png", std::vector<uint32_t>(16 * 16, 0xC0203060u), 16, 16) &&
         Write(fw / "dark.png", std::vector<uint32_t>(16 * 16, 0xE0181820u), 16, 16) &&
         Write(fw / "button_off.png", Framed(64, 16, 0xFF505058u, 0xFFB0B0B8u), 64, 16) &&
         Write(fw / "slider_button.png", Thumb(), 16, 16);
}

}  // namespace imagegen
