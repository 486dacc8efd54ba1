// The game's state fade and popup fade drawn through the real OpenGL path,
// headless, and read back: "fade_state" half-way over a white frame, and a
// popup's plate half faded in from its snapshot, compared with their golden
// pictures; both sampled at a quarter and three quarters as well, where a
// fade run backwards shows. Set PZ_UPDATE_GOLDEN=1 to write the pictures
// anew after a deliberate change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/fx/pz2_popup_animations.h"
#include "game/fx/pz2_state_transitions.h"
#include "gfx/gfx_fixture.h"
#include "gfx/golden_picture.h"
#include "tools/png_file.h"
#include "ui/ui_manager.h"
#include "ui/ui_sprite.h"
#include "ui/ui_widget.h"

namespace {

using Picture = gfx_test::Picture;

constexpr int32_t kWidth = 160;
constexpr int32_t kHeight = 96;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

class FadeGolden : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenGl(kWidth, kHeight));
  }
  void TearDown() override {
    pz2::PZ2PopupAnimations::Destroy();
    ui::UIManager::Instance().Reset();
  }
  void Compare(const Picture& got, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden" / name;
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
  static uint32_t At(const Picture& p, float x, float y) {
    return p[static_cast<size_t>(y * kHeight) * kWidth + static_cast<size_t>(x * kWidth)] & 0xFFFFFF;
  }

  gfx_test::WorkingFolder folder_;
};

// The fade's picture with the given part of its phase run.
Picture FadeAfter(FadeGolden* test, Dx9Graphics* g, float run, bool in,
                  const std::function<Picture(uint32_t, const std::function<void()>&)>& draw) {
  pz2::PZ2StateTransitionFade fade;
  fade.red = 0x20;
  fade.green = 0x40;
  fade.blue = 0x80;
  fade.reversed = in;
  fade.phase.remaining = fade.phase.start * (1.0f - run);
  (void)test;
  return draw(kWhite, [&] {
    g->ResetRenderStates();
    fade.RenderOverlay();
  });
}

TEST_F(FadeGolden, FadeStateHalfWayIsAnEvenVeilOfItsColour) {
  const auto draw = [&](uint32_t clear, const std::function<void()>& f) { return DrawFrame(clear, f); };
  const Picture half = FadeAfter(this, graphics_, 0.5f, false, draw);
  // Alpha 127 of 0x204080 over white, everywhere.
  for (float x : {0.05f, 0.5f, 0.95f}) {
    const uint32_t c = At(half, x, 0.5f);
    EXPECT_NEAR(static_cast<int>((c >> 16) & 0xFF), 0xFF - (0xFF - 0x20) * 127 / 255, 3) << x;
    EXPECT_NEAR(static_cast<int>(c & 0xFF), 0xFF - (0xFF - 0x80) * 127 / 255, 3) << x;
  }
  Compare(half, "fade_state_half.png");
  // A quarter of the way out is light, a quarter of the way in is dark.
  const uint32_t outQuarter = At(FadeAfter(this, graphics_, 0.25f, false, draw), 0.5f, 0.5f);
  const uint32_t inQuarter = At(FadeAfter(this, graphics_, 0.25f, true, draw), 0.5f, 0.5f);
  EXPECT_NEAR(static_cast<int>((outQuarter >> 16) & 0xFF), 0xFF - (0xFF - 0x20) * 63 / 255, 3);
  EXPECT_NEAR(static_cast<int>((inQuarter >> 16) & 0xFF), 0xFF - (0xFF - 0x20) * 191 / 255, 3);
}

TEST_F(FadeGolden, APopupHalfFadedInShowsItsPlateHalfOverTheFrame) {
  ui::UISprite::SkipImageLoading = false;
  // A dark red plate with a yellow band, no sparkles (no particle file here).
  std::vector<uint32_t> plate(32 * 32, 0xFF802020u);
  for (int y = 12; y < 20; ++y)
    for (int x = 0; x < 32; ++x) plate[static_cast<size_t>(y) * 32 + x] = 0xFFF0D040u;
  ASSERT_TRUE(tools::WritePng("plate.png", plate, 32, 32));
  ui::UIManager& ui = ui::UIManager::Instance();
  ui::UIWidget* panel = ui.CreatePanel("plate");
  panel->Setup("plate", {0.25f, 0.25f}, {0.5f, 0.5f});
  panel->SetStateImage(0, "plate.png");
  panel->SetVisible(true);
  ui.Tick(0.0f);
  const auto fadeTo = [&](float part) {
    panel->DeleteMovers();
    auto* fade = new pz2::PZ2UIFade(panel, 0.0f, 0.25f, 0.0f, 1.0f);
    panel->AddMover(fade);
    EXPECT_TRUE(fade->DrawsFromSnapshot());
    ui.Tick(0.001f);  // the delay of 0 takes a frame
    fade->duration.remaining = 0.25f * (1.0f - part);
    return DrawFrame(kWhite, [&] {
      graphics_->ResetRenderStates();
      ui.Render({0.0f, 0.0f}, 1.0f);
    });
  };
  const Picture half = fadeTo(0.5f);
  // The plate's red half over white inside it, white beside it.
  const uint32_t inside = At(half, 0.3f, 0.3f);
  EXPECT_NEAR(static_cast<int>((inside >> 8) & 0xFF), 0xFF - (0xFF - 0x20) * 127 / 255, 6);
  EXPECT_EQ(At(half, 0.1f, 0.1f), 0xFFFFFFu) << "the snapshot is clear around the plate";
  Compare(half, "popup_half_in.png");
  const uint32_t quarter = At(fadeTo(0.25f), 0.3f, 0.3f), threeQuarters = At(fadeTo(0.75f), 0.3f, 0.3f);
  EXPECT_GT((quarter >> 8) & 0xFF, (threeQuarters >> 8) & 0xFF) << "more of the plate as it comes in";
  EXPECT_NEAR(static_cast<int>((quarter >> 8) & 0xFF), 0xFF - (0xFF - 0x20) * 63 / 255, 6);
}

}  // namespace
