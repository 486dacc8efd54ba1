// Snow, a smoke plume and a lightning strike drawn together through the real
// OpenGL path (SDL_VIDEODRIVER=offscreen) at fixed times with seeded random
// draws, read back and compared with their golden picture within a small
// tolerance. Set PZ_UPDATE_GOLDEN=1 to write it anew after a deliberate
// change (and look at it before keeping it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/random.h"
#include "gfx/golden_picture.h"
#include "vfx/bg_weather_fx.h"
#include "vfx/lightning.h"
#include "vfx/vfx_smoke.h"
#include "vfx/vfx_snow.h"
#include "vfx_fixture.h"

namespace weather_golden_test {

using Picture = gfx_test::Picture;

// A soft disc (white) or puff (pale grey) on transparency.
std::string Soft(uint32_t side, uint32_t rgb, float peak) {
  std::vector<uint32_t> pixels(static_cast<size_t>(side) * side);
  const float r = static_cast<float>(side) / 2.0f;
  for (uint32_t y = 0; y < side; ++y)
    for (uint32_t x = 0; x < side; ++x) {
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
      const float a = peak * std::clamp(1.0f - d * d, 0.0f, 1.0f);
      pixels[static_cast<size_t>(y) * side + x] = (static_cast<uint32_t>(a * 255.0f) << 24) | rgb;
    }
  return vfx_test::PngOf(side, side, pixels);
}

// The bolt's strip: bright across the middle of u.
std::string Strip() {
  std::vector<uint32_t> pixels(32 * 8);
  for (uint32_t y = 0; y < 8; ++y)
    for (uint32_t x = 0; x < 32; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / 16.0f - 1.0f;
      pixels[y * 32 + x] = (static_cast<uint32_t>(255.0f * std::exp(-6.0f * u * u)) << 24) | 0xFFFFFFu;
    }
  return vfx_test::PngOf(32, 8, pixels);
}

class WeatherGoldenTest : public gfx_test::RendererTest {
 protected:
  static constexpr int32_t kWidth = 256;
  static constexpr int32_t kHeight = 192;

  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenGl(kWidth, kHeight));
    num::Random::Global().Seed(21);
    num::CRandom::Seed(8);
    vfx_test::WriteFile("flake.png", Soft(16, 0xFFFFFF, 1.0f));
    for (int i = 1; i <= 4; ++i) vfx_test::WriteFile("effects/mist_" + std::to_string(i) + ".png", Soft(32, 0xD8D4CC, 0.7f));
    vfx_test::WriteFile(vfx::Lightning::kImage, Strip());
  }

  gfx_test::WorkingFolder folder_;
};

TEST_F(WeatherGoldenTest, SnowSmokeAndALightningStrikeAtFixedTimes) {
  vfx::VFXSnow snow;
  snow.SetSpeed(0.3f);
  snow.SetWind({0.1f, 0.0f});
  snow.AddLayer("flake.png", 40, {0.3f, 0.5f});
  snow.AddLayer("flake.png", 15, {0.8f, 1.0f});

  // The menu scene's plume: puffs that rise and grow as they go.
  background::BGSmokeFX::Plume smoke;
  smoke.Configure(0.3f, 4, "mist", 4);
  smoke.spawnPosition = {0.75f, 0.9f};
  smoke.rise = 0.12f;
  smoke.scale = 1.5f;
  smoke.changeTime = {0.6f, 0.9f};
  vfx::Lightning lightning;
  lightning.rayWidth = 2.0f;
  lightning.colour = {0.8f, 0.85f, 1.0f, 1.0f};

  // Two seconds of weather in frames of a thirtieth, the strike after 1.93 s.
  for (int frame = 0; frame < 60; ++frame) {
    if (frame == 58) lightning.Strike({0.3f, 0.0f}, {0.45f, 0.8f}, nullptr, nullptr);
    snow.Update(1.0f / 30.0f);
    smoke.Update(1.0f / 30.0f);
    lightning.Update(1.0f / 30.0f);
  }
  const Picture got = DrawFrame(0xFF1C3A5Eu, [&] {
    graphics_->SetFiltering(true);
    smoke.Render({0, 0}, 1.0f);
    snow.Render({0, 0}, 1.0f);
    lightning.Render({0, 0}, 1.0f);
  });

  const std::filesystem::path golden = std::filesystem::path(PZ_TEST_SOURCE) / "vfx/golden/weather.png";
  if (std::getenv("PZ_UPDATE_GOLDEN")) {
    ASSERT_TRUE(gfx_test::WritePicture(golden, kWidth, kHeight, got));
    return;
  }
  Picture want;
  ASSERT_TRUE(gfx_test::ReadPicture(golden, kWidth, kHeight, want))
      << "missing golden picture " << golden << " (PZ_UPDATE_GOLDEN=1 writes it)";
  EXPECT_TRUE(gfx_test::PicturesMatch(got, want, kWidth, 8, kWidth / 4));

  // The strike's bolt is bright near the line from its start to its end.
  int lit = 0;
  for (int y = 20; y < 140; y += 4) {
    const float t = static_cast<float>(y) / (0.8f * kHeight);
    const int cx = static_cast<int>((0.3f + 0.15f * t) * kWidth);
    for (int x = std::max(cx - 20, 0); x < std::min(cx + 20, kWidth); ++x)
      if ((got[static_cast<size_t>(y) * kWidth + x] & 0xFF) > 0xC0) {
        ++lit;
        break;
      }
  }
  EXPECT_GT(lit, 20) << "the bolt";
}

}  // namespace weather_golden_test
