// A hint's sparks drawn on the real OpenGL path at a quarter and three
// quarters of a second: first a wide ring closing in on the area, then the
// small ring circling it. Kept as golden pictures under tests/hom/golden
// (PZ_UPDATE_GOLDEN=1 writes them anew).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "anim/part2d_cache.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "gfx/dx9_graphics.h"
#include "gfx/gfx_fixture.h"
#include "gfx/golden_picture.h"
#include "hom/data/effect_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_effect_part.h"
#include "tools/png_file.h"
#include "ui/ui_sprite.h"

namespace effect_golden_test {

namespace {

using gfx_test::Picture;

constexpr int32_t kWidth = 96;
constexpr int32_t kHeight = 96;

class EffectGoldenTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenGl(kWidth, kHeight));
    util::ScreenMetrics::Instance().Update(kWidth, kHeight);
    ui::UISprite::SkipImageLoading = false;
    part2d::Part2DCache::Instance().Flush();
    ASSERT_TRUE(tools::WritePng("spark.png", std::vector<uint32_t>(16, 0xFFFFE080u), 4, 4));
    // Sparks of a fixed size that stay where they are born for a tenth of
    // a second.
    std::ofstream("spark.p2d")
        << "Part2D = { { Image = 'spark.png', MaxC = 200, GenRate = 0.01,"
           " Lifespan = { 0.1, 0.1 }, SizeFromMin = { 0.03, 0.03 }, SizeFromMax = { 0.03, 0.03 },"
           " SizeToMin = { 0.03, 0.03 }, SizeToMax = { 0.03, 0.03 },"
           " MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 } } }";
    info_.name = "orbit";
    info_.type = "hint";
    info_.file = "spark.p2d";
    info_.duration = 30.0f;
  }
  void TearDown() override {
    part2d::Part2DCache::Instance().Flush();
    util::ScreenMetrics::Instance().Reset();
    RendererTest::TearDown();
  }

  void Compare(const Picture& got, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(PZ_SOURCE_DATA) / "../tests/hom/golden" / name;
    ASSERT_EQ(got.size(), static_cast<size_t>(kWidth) * kHeight);
    if (std::getenv("PZ_UPDATE_GOLDEN")) {
      ASSERT_TRUE(gfx_test::WritePicture(golden, kWidth, kHeight, got));
      return;
    }
    Picture want;
    ASSERT_TRUE(gfx_test::ReadPicture(golden, kWidth, kHeight, want))
        << "missing golden picture " << golden << " (PZ_UPDATE_GOLDEN=1 writes it)";
    EXPECT_TRUE(gfx_test::PicturesMatch(got, want, kWidth, 8, kWidth / 4)) << name;
  }

  gfx_test::WorkingFolder folder_;
  hom::EffectInfo info_;
};

TEST_F(EffectGoldenTest, AHintClosesInOnItsAreaAndThenCirclesIt) {
  num::Random::Global().Seed(3);
  hom::HOMEffectHint hint(false, false, true);
  hint.record = &info_;
  hint.position = {0.4f, 0.4f};
  hint.target = {0.2f, 0.2f};
  // In from the full radius at twice the speed: half-way in at a quarter
  // second, closed in well before three quarters.
  hint.parameters = "RadiusFactor[2.0]";
  hint.Start();
  ASSERT_FALSE(hint.finished);
  ASSERT_NE(hint.GetSystem(), nullptr);
  const auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) hint.Tick(1.0f / 60.0f);
  };
  run(15);
  const Picture quarter = DrawFrame(0xFF202830u, [&] { hint.Render({0.0f, 0.0f}, 1.0f); });
  run(30);
  const Picture threeQuarters = DrawFrame(0xFF202830u, [&] { hint.Render({0.0f, 0.0f}, 1.0f); });
  EXPECT_NEAR(hint.GetRadius(), hint.GetTargetRadius(), 0.001f) << "closed in by then";
  Compare(quarter, "hint_quarter.png");
  Compare(threeQuarters, "hint_three_quarters.png");
  EXPECT_FALSE(gfx_test::PicturesMatch(quarter, threeQuarters, kWidth, 8, kWidth / 4)) << "the ring has moved";
}

}  // namespace

}  // namespace effect_golden_test
