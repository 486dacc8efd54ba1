#pragma once
// Drawing headless through the real OpenGL device (SDL_VIDEODRIVER=offscreen)
// and comparing the frame with the picture it must give, kept as a small PNG
// file under golden/. Running with PZ_UPDATE_GOLDEN=1 writes the pictures
// drawn in their place (check them by eye before keeping them).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "core/random.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/texture_loader.h"

namespace anim_golden {

namespace pg = platform::gfx;
using Picture = std::vector<uint32_t>;

inline std::string GoldenPath(const std::string& name) { return std::string(PZ_ANIM_GOLDEN_DIR) + "/" + name; }

// Every pixel within the tolerance on every colour channel, but for a few
// pixels on edges, where rasterisers may round differently.
inline ::testing::AssertionResult Matches(const Picture& got, const Picture& want, uint32_t width, int tolerance,
                                          int allowedMisses) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "size " << got.size();
  int misses = 0;
  std::string report;
  for (size_t i = 0; i < want.size(); ++i) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = (got[i] >> shift) & 0xFF, b = (want[i] >> shift) & 0xFF;
      if (std::abs(a - b) > tolerance) {
        if (++misses <= 5) {
          char line[96];
          std::snprintf(line, sizeof(line), " (%zu,%zu) got %06X want %06X;", i % width, i / width,
                        got[i] & 0xFFFFFF, want[i] & 0xFFFFFF);
          report += line;
        }
        break;
      }
    }
  }
  if (misses > allowedMisses) return ::testing::AssertionFailure() << misses << " pixels differ:" << report;
  return ::testing::AssertionSuccess();
}

class GoldenTest : public gfx_test::RendererTest {
 protected:
  // The renderer on a headless OpenGL context of the size; a run without
  // OpenGL fails.
  void OpenGl(uint32_t width, uint32_t height) {
    width_ = width;
    height_ = height;
    std::string why;
    auto system = pg::CreateHeadlessGlSystem(width, height, &why);
    ASSERT_TRUE(system) << "no OpenGL 3.3 context (" << why << "); run with SDL_VIDEODRIVER=offscreen";
    host_.baseWidth = static_cast<int32_t>(width);
    host_.baseHeight = static_cast<int32_t>(height);
    graphics_ = new Dx9Graphics(std::move(system));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(static_cast<int32_t>(width), static_cast<int32_t>(height), false));
    num::Random::Global().Seed(7);
  }

  // One frame: cleared, drawn, read back.
  Picture Frame(const std::function<void()>& draw, uint32_t clearColour = 0xFF202830u) {
    Dx9Graphics& g = *graphics_;
    EXPECT_TRUE(g.BeginScene());
    g.ResetRenderStates();
    g.Clear(clearColour, 0.0f, 0, 1, false, false);
    g.SetFiltering(false);
    draw();
    g.EndScene();
    pg::SurfacePtr back;
    EXPECT_EQ(g.Device()->GetBackBuffer(&back), pg::kOk);
    Picture pixels;
    EXPECT_EQ(pg::ReadSurfaceArgb(*back, &pixels, nullptr, nullptr), pg::kOk);
    EXPECT_TRUE(g.Present());
    return pixels;
  }

  // Compares with (or, under PZ_UPDATE_GOLDEN, writes) the golden picture
  // of width x height.
  void Compare(const Picture& got, const std::string& name, uint32_t width, uint32_t height, int tolerance = 6,
               int allowedMisses = 24) {
    if (std::getenv("PZ_UPDATE_GOLDEN")) {
      std::vector<uint8_t> png;
      Picture opaque = got;
      for (uint32_t& p : opaque) p |= 0xFF000000u;
      ASSERT_TRUE(pg::EncodePng(opaque.data(), width, height, width * 4, true, &png));
      anim_test::WriteFile(GoldenPath(name), std::string(png.begin(), png.end()));
      return;
    }
    const std::string bytes = anim_test::ReadFile(GoldenPath(name));
    ASSERT_FALSE(bytes.empty()) << "missing " << GoldenPath(name);
    pg::ImageRecord record;
    ASSERT_TRUE(pg::DecodeImage(bytes.data(), bytes.size(), &record));
    ASSERT_EQ(record.width, width);
    ASSERT_EQ(record.height, height);
    ASSERT_FALSE(record.levels.empty());
    Picture want(static_cast<size_t>(width) * height);
    std::memcpy(want.data(), record.levels[0].bytes.data(), want.size() * 4);
    EXPECT_TRUE(Matches(got, want, width, tolerance, allowedMisses));
  }
  void Compare(const Picture& got, const std::string& name) { Compare(got, name, width_, height_); }

  uint32_t width_ = 0;
  uint32_t height_ = 0;
  gfx_test::WorkingFolder folder_;
};

}  // namespace anim_golden
