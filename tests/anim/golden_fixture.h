#pragma once
// Drawing headless through the real OpenGL device (SDL_VIDEODRIVER=offscreen)
// and comparing the frame with the picture it must give, kept as a small PNG
// file under golden/. Running with PZ_UPDATE_GOLDEN=1 writes the pictures
// drawn in their place (check them by eye before keeping them).

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "anim_fixture.h"
#include "core/random.h"
#include "gfx/golden_picture.h"

namespace anim_golden {

namespace pg = platform::gfx;
using Picture = gfx_test::Picture;

inline std::string GoldenPath(const std::string& name) { return std::string(PZ_ANIM_GOLDEN_DIR) + "/" + name; }

class GoldenTest : public gfx_test::RendererTest {
 protected:
  // The renderer on a headless OpenGL context of the size; a run without
  // OpenGL fails. The random numbers start from a known seed.
  void OpenGl(uint32_t width, uint32_t height) {
    width_ = width;
    height_ = height;
    RendererTest::OpenGl(static_cast<int32_t>(width), static_cast<int32_t>(height));
    num::Random::Global().Seed(7);
  }

  // One frame: cleared, drawn unfiltered, read back.
  Picture Frame(const std::function<void()>& draw, uint32_t clearColour = 0xFF202830u) {
    return DrawFrame(clearColour, [&] {
      graphics_->SetFiltering(false);
      draw();
    });
  }

  // Compares with (or, under PZ_UPDATE_GOLDEN, writes) the golden picture
  // of width x height.
  void Compare(const Picture& got, const std::string& name, uint32_t width, uint32_t height, int tolerance = 6,
               int allowedMisses = 24) {
    if (std::getenv("PZ_UPDATE_GOLDEN")) {
      ASSERT_TRUE(gfx_test::WritePicture(GoldenPath(name), width, height, got));
      return;
    }
    Picture want;
    ASSERT_TRUE(gfx_test::ReadPicture(GoldenPath(name), width, height, want))
        << "missing or mis-sized " << GoldenPath(name);
    EXPECT_TRUE(gfx_test::PicturesMatch(got, want, width, tolerance, allowedMisses));
  }
  void Compare(const Picture& got, const std::string& name) { Compare(got, name, width_, height_); }

  uint32_t width_ = 0;
  uint32_t height_ = 0;
  gfx_test::WorkingFolder folder_;
};

}  // namespace anim_golden
