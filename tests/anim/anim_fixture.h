#pragma once
// A renderer on the recording device, run in a fresh working folder where
// the test writes its data files (scripts, images, packs) by relative name,
// with both random generators seeded and the particle cache emptied.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "anim/part2d_cache.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "gfx/gfx_fixture.h"
#include "platform/gfx/image/image_file.h"

namespace anim_test {

// Bytes of a PNG of w x h pixels of one colour (0xAARRGGBB).
inline std::string PngBytes(uint32_t w, uint32_t h, uint32_t argb) {
  const std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, argb);
  std::vector<uint8_t> png;
  platform::gfx::EncodePng(pixels.data(), w, h, w * 4, true, &png);
  return std::string(png.begin(), png.end());
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  const std::filesystem::path p(path);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void ExpectVec(const math::Vec2& got, float x, float y, float tolerance = 1e-5f) {
  EXPECT_NEAR(got.x, x, tolerance);
  EXPECT_NEAR(got.y, y, tolerance);
}

class AnimTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    num::Random::Global().Seed(1234);
    std::srand(99);
    part2d::Part2DCache::Instance().Flush();
    // A white sprite every particle test can draw with.
    WriteFile("p.png", PngBytes(4, 4, 0xFFFFFFFFu));
  }
  void TearDown() override {
    part2d::Part2DCache::Instance().Flush();
    RendererTest::TearDown();
  }

  void SetScreen(uint32_t w, uint32_t h) { util::ScreenMetrics::Instance().Update(w, h); }

  gfx_test::WorkingFolder folder_;
};

}  // namespace anim_test
