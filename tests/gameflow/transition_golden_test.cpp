// Two screen transitions drawn half-way through the real OpenGL path,
// headless: the fade's black veil and the grid's diagonal wipe, over a
// white frame, read back and compared with their golden pictures. Set
// PZ_UPDATE_GOLDEN=1 to write the pictures anew after a deliberate change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "gameflow/game_flow_manager.h"
#include "gameflow/transition.h"
#include "gfx/gfx_fixture.h"
#include "gfx/golden_picture.h"

namespace {

using Picture = gfx_test::Picture;

constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 96;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class TransitionGolden : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    gameflow::GameTransition::SetBaseTime(1.0f);
    ASSERT_NO_FATAL_FAILURE(OpenGl(kWidth, kHeight));
  }

  // The runner's picture of the kind with its phase half run.
  Picture HalfWay(const std::string& kind, bool in) {
    gameflow::TransitionManager& runner = gameflow::GameFlowManager::Instance().GetTransitions();
    std::unique_ptr<gameflow::GameTransition> out, back;
    EXPECT_TRUE(runner.CreatePair(kind, out, back));
    gameflow::GameTransition* t = in ? back.get() : out.get();
    t->phase.remaining = t->phase.start * 0.5f;
    return DrawFrame(kWhite, [&] {
      graphics_->ResetRenderStates();
      t->RenderOverlay();
    });
  }

  void Compare(const Picture& got, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(PZ_TEST_SOURCE) / "gameflow/golden" / name;
    ASSERT_EQ(got.size(), static_cast<size_t>(kWidth) * kHeight);
    if (std::getenv("PZ_UPDATE_GOLDEN")) {
      ASSERT_TRUE(gfx_test::WritePicture(golden, kWidth, kHeight, got));
      return;
    }
    Picture want;
    ASSERT_TRUE(gfx_test::ReadPicture(golden, kWidth, kHeight, want))
        << "missing golden picture " << golden << " (PZ_UPDATE_GOLDEN=1 writes it)";
    EXPECT_TRUE(gfx_test::PicturesMatch(got, want, kWidth, 6, kWidth));
  }

  uint32_t At(const Picture& p, float x, float y) const {
    return p[static_cast<size_t>(y * kHeight) * kWidth + static_cast<size_t>(x * kWidth)] & 0xFFFFFF;
  }
};

TEST_F(TransitionGolden, TheFadeHalfWayIsAnEvenGreyVeil) {
  const Picture got = HalfWay("fade", false);
  // Alpha 127 of black over white, everywhere.
  for (float x : {0.05f, 0.5f, 0.95f}) {
    const uint32_t c = At(got, x, 0.5f);
    EXPECT_NEAR(static_cast<int>(c & 0xFF), 128, 3) << x;
    EXPECT_EQ((c >> 16) & 0xFF, c & 0xFF) << x;
  }
  Compare(got, "fade_half.png");
}

TEST_F(TransitionGolden, TheGridHalfWayCoversTheTopLeftCornerDiagonally) {
  const Picture out = HalfWay("grid", false);
  EXPECT_EQ(At(out, 0.05f, 0.05f), 0x000000u) << "covered near the top left";
  EXPECT_EQ(At(out, 0.95f, 0.95f), 0xFFFFFFu) << "open at the bottom right";
  Compare(out, "grid_out_half.png");
  // The in-transition's cells are the rest: the corner opens first.
  const Picture in = HalfWay("grid", true);
  EXPECT_EQ(At(in, 0.05f, 0.05f), 0xFFFFFFu);
  EXPECT_EQ(At(in, 0.95f, 0.95f), 0x000000u);
  Compare(in, "grid_in_half.png");
}

}  // namespace
