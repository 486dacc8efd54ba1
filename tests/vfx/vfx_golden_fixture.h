#pragma once
// What the visual effects' golden pictures share: the renderer on a
// headless OpenGL context of the picture's size with two test pictures and
// a disc in the working folder, one frame drawn filtered as the game draws
// and read back, and its comparison with the golden PNG under
// tests/vfx/golden (PZ_UPDATE_GOLDEN=1 writes the pictures anew).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/random.h"
#include "gfx/golden_picture.h"
#include "vfx_fixture.h"

namespace vfx_golden {

using Picture = gfx_test::Picture;

// A picture of w x h pixels from a colour function of (x, y).
inline std::string Pattern(uint32_t w, uint32_t h, const std::function<uint32_t(uint32_t, uint32_t)>& colour) {
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = colour(x, y);
  return vfx_test::PngOf(w, h, pixels);
}

// A disc of the colour on transparency, soft for a pixel at its rim.
inline std::string Disc(uint32_t side, uint32_t rgb) {
  return Pattern(side, side, [=](uint32_t x, uint32_t y) {
    const float r = static_cast<float>(side) / 2.0f;
    const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
    const float a = std::clamp(r - d, 0.0f, 1.0f);
    return (static_cast<uint32_t>(a * 255.0f) << 24) | rgb;
  });
}

// Four coloured quarters with a light grid every 8 pixels.
inline uint32_t Quarters(uint32_t x, uint32_t y, uint32_t side) {
  static const uint32_t kColours[4] = {0xFFD04030u, 0xFF30A050u, 0xFF3060D0u, 0xFFE0C040u};
  const uint32_t q = (x >= side / 2 ? 1u : 0u) + (y >= side / 2 ? 2u : 0u);
  return (x % 8 == 0 || y % 8 == 0) ? 0xFFF0F0F0u : kColours[q];
}

class VfxGoldenTest : public gfx_test::RendererTest {
 protected:
  void Open(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    ASSERT_NO_FATAL_FAILURE(OpenGl(width, height));
    num::Random::Global().Seed(7);
    std::srand(11);
    vfx_test::WriteFile("quarters.png", Pattern(64, 64, [](uint32_t x, uint32_t y) { return Quarters(x, y, 64); }));
    vfx_test::WriteFile("stripes.png", Pattern(64, 64, [](uint32_t x, uint32_t y) {
                          return ((x + y) / 8) % 2 ? 0xFF202040u : 0xFFB0B0D0u;
                        }));
    vfx_test::WriteFile("img/circle.png", Disc(64, 0xFFFFFFu));
  }

  // One frame: cleared, drawn filtered as the game draws, read back.
  Picture Frame(const std::function<void()>& draw, uint32_t clear = 0xFF283038u) {
    return DrawFrame(clear, [&] {
      graphics_->SetFiltering(true);
      draw();
    });
  }

  void Compare(const Picture& got, const std::string& name, int tolerance = 8, int allowedMisses = 0) {
    const std::filesystem::path golden = std::filesystem::path(PZ_TEST_SOURCE) / "vfx/golden" / name;
    const auto w = static_cast<uint32_t>(width_), h = static_cast<uint32_t>(height_);
    ASSERT_EQ(got.size(), static_cast<size_t>(w) * h);
    if (std::getenv("PZ_UPDATE_GOLDEN")) {
      ASSERT_TRUE(gfx_test::WritePicture(golden, w, h, got));
      return;
    }
    Picture want;
    ASSERT_TRUE(gfx_test::ReadPicture(golden, w, h, want))
        << "missing golden picture " << golden << " (PZ_UPDATE_GOLDEN=1 writes it)";
    EXPECT_TRUE(gfx_test::PicturesMatch(got, want, w, tolerance, allowedMisses + w / 4));
  }

  uint32_t At(const Picture& p, int32_t x, int32_t y) const {
    return p[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] & 0xFFFFFFu;
  }

  int32_t width_ = 0;
  int32_t height_ = 0;
  gfx_test::WorkingFolder folder_;
};

}  // namespace vfx_golden
