// The weather effects' pictures, under effects/:
//   mist_1.png .. mist_4.png  64 x 64: soft pale puffs of smoke, each a
//                             cluster of blurred blobs of its own shape
//   lightning.png             32 x 8: the bolt's strip, a white core across
//                             the width fading to clear at both edges (u
//                             runs across a strip, v along it)
// and the dark rooms' pictures:
//   decals/spr_glow_007.png   128 x 128: a white light, full at the centre
//                             and easing to clear at the rim
//   decals/lantern_light.png  512 x 512: the carried lantern's warm light,
//                             full over a broad middle a player can search
//                             by, easing to clear at the rim
//   ui_img/black_bg.png       32 x 32: the night's darkness, opaque black
//   ui_img/night_veil.png     32 x 32: the lit night's dusk, a see-through
//                             deep blue
//   ui_img/lens_mask.png      256 x 256: a lens's round window, opaque
//                             white inside a clear rim

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "picture_file.h"

namespace imagegen {

namespace {

struct Blob {
  float x, y, r;
};

// Soft blobs summed and eased into an alpha of at most 0.75, a pale warm
// grey so the smoke reads against the night sky.
std::vector<uint32_t> Mist(const std::vector<Blob>& blobs) {
  constexpr uint32_t kSide = 64;
  std::vector<uint32_t> p(kSide * kSide);
  for (uint32_t y = 0; y < kSide; ++y)
    for (uint32_t x = 0; x < kSide; ++x) {
      float density = 0.0f;
      for (const Blob& b : blobs) {
        const float dx = (static_cast<float>(x) + 0.5f - b.x) / b.r, dy = (static_cast<float>(y) + 0.5f - b.y) / b.r;
        density += std::exp(-2.5f * (dx * dx + dy * dy));
      }
      // Clear at the picture's rim, whatever the blobs say.
      const float cx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f, cy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
      const float rim = std::clamp((1.0f - std::sqrt(cx * cx + cy * cy)) * 4.0f, 0.0f, 1.0f);
      const float a = 0.75f * (1.0f - std::exp(-1.6f * density)) * rim;
      p[y * kSide + x] = static_cast<uint32_t>(a * 255.0f + 0.5f) << 24 | 0xD8D4CCu;
    }
  return p;
}

std::vector<uint32_t> Strip() {
  constexpr uint32_t kWidth = 32, kHeight = 8;
  std::vector<uint32_t> p(kWidth * kHeight);
  for (uint32_t y = 0; y < kHeight; ++y)
    for (uint32_t x = 0; x < kWidth; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / 16.0f - 1.0f;
      const float a = std::exp(-6.0f * u * u) * std::clamp((1.0f - std::fabs(u)) * 3.0f, 0.0f, 1.0f);
      p[y * kWidth + x] = static_cast<uint32_t>(a * 255.0f + 0.5f) << 24 | 0xFFFFFFu;
    }
  return p;
}

// A round light: white, its alpha easing from full at the centre to none
// at the rim.
std::vector<uint32_t> Light() {
  constexpr uint32_t kSide = 128;
  std::vector<uint32_t> p(kSide * kSide);
  for (uint32_t y = 0; y < kSide; ++y)
    for (uint32_t x = 0; x < kSide; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / 64.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / 64.0f - 1.0f;
      const float d = std::clamp(std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      const float a = (1.0f - d * d) * (1.0f - d);
      p[y * kSide + x] = static_cast<uint32_t>(a * 255.0f + 0.5f) << 24 | 0xFFFFFFu;
    }
  return p;
}

// The lantern's light: full out to a third of the radius, so what lies
// in it can be told, then easing to clear at the rim; a little warm.
std::vector<uint32_t> LanternLight() {
  constexpr uint32_t kSide = 512;
  std::vector<uint32_t> p(kSide * kSide);
  for (uint32_t y = 0; y < kSide; ++y)
    for (uint32_t x = 0; x < kSide; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / 256.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / 256.0f - 1.0f;
      const float d = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.35f) / 0.65f, 0.0f, 1.0f);
      const float a = (1.0f - d * d) * (1.0f - d);
      p[y * kSide + x] = static_cast<uint32_t>(a * 255.0f + 0.5f) << 24 | 0xFFF4DCu;
    }
  return p;
}

// A round window: opaque white within the circle, clear outside it, a
// pixel of soft edge between.
std::vector<uint32_t> Lens() {
  constexpr uint32_t kSide = 256;
  std::vector<uint32_t> p(kSide * kSide);
  for (uint32_t y = 0; y < kSide; ++y)
    for (uint32_t x = 0; x < kSide; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 128.0f, dy = static_cast<float>(y) + 0.5f - 128.0f;
      const float a = std::clamp(126.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      p[y * kSide + x] = static_cast<uint32_t>(a * 255.0f + 0.5f) << 24 | 0xFFFFFFu;
    }
  return p;
}

}  // namespace

bool WriteWeatherPictures(const std::filesystem::path& data) {
  const std::filesystem::path fx = data / "effects";
  return Write(fx / "mist_1.png", Mist({{32, 34, 14}, {22, 28, 9}, {42, 26, 10}}), 64, 64) &&
         Write(fx / "mist_2.png", Mist({{30, 32, 12}, {40, 38, 11}, {24, 40, 8}, {36, 22, 8}}), 64, 64) &&
         Write(fx / "mist_3.png", Mist({{34, 30, 15}, {20, 36, 8}, {44, 40, 7}}), 64, 64) &&
         Write(fx / "mist_4.png", Mist({{28, 28, 10}, {38, 34, 12}, {26, 42, 9}, {44, 24, 6}}), 64, 64) &&
         Write(fx / "lightning.png", Strip(), 32, 8) &&
         Write(data / "decals" / "spr_glow_007.png", Light(), 128, 128) &&
         Write(data / "decals" / "lantern_light.png", LanternLight(), 512, 512) &&
         Write(data / "ui_img" / "black_bg.png", std::vector<uint32_t>(32 * 32, 0xFF000000u), 32, 32) &&
         Write(data / "ui_img" / "night_veil.png", std::vector<uint32_t>(32 * 32, 0xB40A1430u), 32, 32) &&
         Write(data / "ui_img" / "lens_mask.png", Lens(), 256, 256);
}

}  // namespace imagegen
