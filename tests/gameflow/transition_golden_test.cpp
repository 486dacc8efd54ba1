// Screen transitions drawn through the real OpenGL path, headless, over a
// white frame and read back: the fade's black veil and the grid's diagonal
// wipe half-way, compared with their golden pictures; and the fade, the
// roll, the iris and the loading screen's own fade-in at a quarter and
// three quarters of their way, where a motion run backwards shows (half-way
// it looks the same either way). Set PZ_UPDATE_GOLDEN=1 to write the
// pictures anew after a deliberate change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "gameflow/game_flow_manager.h"
#include "gameflow/loading_state.h"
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

  // The runner's picture of the kind with the given part of its phase run.
  Picture After(const std::string& kind, bool in, float run) {
    gameflow::TransitionManager& runner = gameflow::GameFlowManager::Instance().GetTransitions();
    std::unique_ptr<gameflow::GameTransition> out, back;
    EXPECT_TRUE(runner.CreatePair(kind, out, back));
    gameflow::GameTransition* t = in ? back.get() : out.get();
    t->phase.remaining = t->phase.start * (1.0f - run);
    return DrawFrame(kWhite, [&] {
      graphics_->ResetRenderStates();
      t->RenderOverlay();
    });
  }
  Picture HalfWay(const std::string& kind, bool in) { return After(kind, in, 0.5f); }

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

// The out-transition covers the old state as it runs, the in-transition
// uncovers the new one: a grey of the veil's alpha over white.
TEST_F(TransitionGolden, TheFadeDarkensOutAndLightensIn) {
  struct Case {
    bool in;
    float run;
    int grey;
  } cases[] = {{false, 0.25f, 192}, {false, 0.75f, 64}, {true, 0.25f, 64}, {true, 0.75f, 192}};
  for (const Case& c : cases) {
    const uint32_t got = At(After("fade", c.in, c.run), 0.5f, 0.5f);
    EXPECT_NEAR(static_cast<int>(got & 0xFF), c.grey, 3) << (c.in ? "in" : "out") << " after " << c.run;
  }
}

// Which points the quad-drawn kinds cover at a quarter and three quarters:
// the roll grows from the left edge and slides off to the right; the iris
// closes on the centre and opens from it.
TEST_F(TransitionGolden, TheRollAndTheIrisMoveTheirOwnWayOutAndIn) {
  struct Case {
    const char* kind;
    bool in;
    float run;
    float x, y;
    bool covered;
  } cases[] = {
      {"roll", false, 0.25f, 0.1f, 0.5f, true},    {"roll", false, 0.25f, 0.5f, 0.5f, false},
      {"roll", false, 0.75f, 0.5f, 0.5f, true},    {"roll", false, 0.75f, 0.9f, 0.5f, false},
      {"roll", true, 0.25f, 0.1f, 0.5f, false},    {"roll", true, 0.25f, 0.5f, 0.5f, true},
      {"roll", true, 0.75f, 0.5f, 0.5f, false},    {"roll", true, 0.75f, 0.9f, 0.5f, true},
      {"iris", false, 0.25f, 0.02f, 0.02f, true},  {"iris", false, 0.25f, 0.05f, 0.5f, false},
      {"iris", false, 0.75f, 0.05f, 0.5f, true},   {"iris", false, 0.75f, 0.5f, 0.5f, false},
      {"iris", true, 0.25f, 0.05f, 0.5f, true},    {"iris", true, 0.25f, 0.5f, 0.5f, false},
      {"iris", true, 0.75f, 0.02f, 0.02f, true},   {"iris", true, 0.75f, 0.05f, 0.5f, false},
  };
  for (const Case& c : cases) {
    const uint32_t got = At(After(c.kind, c.in, c.run), c.x, c.y);
    EXPECT_EQ(got, c.covered ? 0x000000u : 0xFFFFFFu)
        << c.kind << (c.in ? " in" : " out") << " after " << c.run << " at " << c.x << ", " << c.y;
  }
}

// The loading screen fades in from black over its fade-in time once its
// units start loading.
class FadingLoading : public gameflow::LoadingState {
 public:
  FadingLoading() : LoadingState(nullptr) {}
  float FadeInTime() override { return 2.0f; }
  bool UseThreads() override { return false; }
  void EnterUnits() {
    stage_ = 2;
    EnterStage2();
  }
};

TEST_F(TransitionGolden, TheLoadingScreenFadesInFromBlack) {
  FadingLoading loading;
  loading.EnterUnits();
  const int greys[] = {64, 192};
  for (int grey : greys) {
    loading.TickUnits(0.5f);
    const Picture got = DrawFrame(kWhite, [&] {
      graphics_->ResetRenderStates();
      loading.RenderOverlay();
    });
    EXPECT_NEAR(static_cast<int>(At(got, 0.5f, 0.5f) & 0xFF), grey, 3);
    loading.TickUnits(0.5f);
  }
  loading.TickUnits(0.5f);
  const Picture done = DrawFrame(kWhite, [&] { loading.RenderOverlay(); });
  EXPECT_EQ(At(done, 0.5f, 0.5f), 0xFFFFFFu) << "no veil once faded in";
  loading.Exit();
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
