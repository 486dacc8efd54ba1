// The overlay base and its decorations over the recording device: the life
// cycle of an overlay, its animations made by name (durations, skipping,
// cross-fades, the zoom onto a point) and its backgrounds (the fade to
// black, the darkening, the substitutes without render targets).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/graphics_host.h"
#include "hom/overlay/hom_overlay_anim.h"
#include "hom/overlay/hom_shadow.h"
#include "overlay_fakes.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"

namespace {

using overlay_test::TestOverlay;
namespace pg = platform::gfx;

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    util::ScreenMetrics::Instance().Update(1366, 768);
    overlay_test::Journal().clear();
  }
  void TearDown() override {
    overlay_test::Journal().clear();
    util::ScreenMetrics::Instance().Reset();
  }
};

// With a renderer that can make render-target pictures.
class OverlayDrawTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    graphics_ = new Dx9Graphics(pg::CreateRecordingSystem({}));
    Graphics::SetInstance(graphics_);
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(1366, 768, false));
    graphics_->ResetRenderStates();
  }
  void TearDown() override {
    overlay_.reset();
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    OverlayTest::TearDown();
  }
  TestOverlay& Opened(const std::string& anim, const std::string& background = "") {
    overlay_ = std::make_unique<TestOverlay>("o");
    overlay_->inAnimation = true;
    overlay_->Open(anim, background);
    return *overlay_;
  }

  class Host : public gfx::GraphicsHost {
   public:
    int32_t BaseWidth() override { return 1366; }
    int32_t BaseHeight() override { return 768; }
  } host_;
  Dx9Graphics* graphics_ = nullptr;
  std::unique_ptr<TestOverlay> overlay_;
};

TEST_F(OverlayTest, AnOverlayWithoutDecorationsOpensAndFinishesAtOnce) {
  TestOverlay o("plain");
  o.Open("", "");
  EXPECT_TRUE(o.opened);
  EXPECT_FALSE(o.IsBusy());
  EXPECT_EQ(o.GetAnimation(), nullptr);
  EXPECT_EQ(o.GetBackground(), nullptr);
  o.SkipAnim();  // nothing to skip
  o.keepsRunning = true;
  EXPECT_TRUE(o.IsBusy());
  // Unknown names make nothing: the overlay opens and closes without them.
  o.Open("spin[3]", "velvet");
  EXPECT_EQ(o.GetAnimation(), nullptr);
  EXPECT_EQ(o.GetBackground(), nullptr);
  o.Close("");
  EXPECT_TRUE(o.finished);

  testing_util::LogCapture log;
  for (int32_t type : {0, 6}) {
    o.type = type;
    o.DebugPrint();
  }
  o.type = 7;
  o.DebugPrint();
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_NE(log.Lines()[0].text.find("OVERLAY TYPE : Unknown"), std::string::npos);
  EXPECT_NE(log.Lines()[1].text.find("OVERLAY TYPE : Unknown"), std::string::npos);
  EXPECT_NE(log.Lines()[2].text.find("OVERLAY TYPE : Interaction"), std::string::npos);
}

TEST_F(OverlayTest, AFadeToBlackReachesBlackInASecondAndClearsInAThird) {
  TestOverlay o("dark");
  o.Open("", "fadetoblack");
  auto* fade = dynamic_cast<hom::HOMFadeToBlack*>(o.GetBackground());
  ASSERT_NE(fade, nullptr);
  EXPECT_TRUE(o.IsSeeThrough());
  for (int i = 0; i < 5; ++i) o.Tick(0.1f);
  EXPECT_NEAR(fade->GetAlpha(), 0.5f, 1e-4f);
  EXPECT_TRUE(o.IsSeeThrough());
  for (int i = 0; i < 5; ++i) o.Tick(0.1f);
  EXPECT_NEAR(fade->GetAlpha(), 1.0f, 1e-4f);
  EXPECT_TRUE(fade->IsSettled());
  EXPECT_FALSE(o.IsSeeThrough()) << "an opaque background hides the room";
  // Closing fades it out three times as fast; the overlay finishes after.
  o.Close("");
  EXPECT_FALSE(o.finished);
  o.Tick(0.1f);
  EXPECT_NEAR(fade->GetAlpha(), 0.7f, 1e-4f);
  o.Tick(0.2f);
  EXPECT_NEAR(fade->GetAlpha(), 0.1f, 1e-4f);
  o.Tick(0.05f);
  EXPECT_EQ(o.GetBackground(), nullptr);
  o.Close("");
  EXPECT_TRUE(o.finished);
}

TEST_F(OverlayTest, DarkeningStopsAtTwoThirdsPlusAtMostOneStep) {
  TestOverlay o("dim");
  o.Open("", "darken");
  auto* fade = dynamic_cast<hom::HOMFadeToBlack*>(o.GetBackground());
  ASSERT_NE(fade, nullptr);
  for (int i = 0; i < 30; ++i) o.Tick(0.1f);
  EXPECT_GE(fade->GetAlpha(), 0.67f);
  EXPECT_LE(fade->GetAlpha(), 0.67f + 0.1f + 1e-4f);
  EXPECT_TRUE(fade->ShowsBelow());
}

TEST_F(OverlayDrawTest, WithoutRenderTargetsBlursDarkenAndTheFrozenSceneFadesToBlack) {
  struct Case {
    const char* name;
    float target;  // 0: not a fade
  };
  const std::vector<Case> table = {{"blur", 0.0f}, {"darkblurzoom", 0.0f}, {"cache", 0.0f}, {"fadetoblack", 1.0f}};
  TestOverlay o("o");
  for (const Case& c : table) {
    std::unique_ptr<hom::HOMShadowBase> made(hom::HOMShadowFactory::Instance().Create(c.name, &o));
    ASSERT_NE(made, nullptr) << c.name;
    auto* fade = dynamic_cast<hom::HOMFadeToBlack*>(made.get());
    EXPECT_EQ(fade != nullptr, c.target > 0.0f) << c.name;
  }
  graphics_->renderTargetsDisabled = true;
  const std::vector<Case> substitutes = {{"blur", 0.67f}, {"darkblur_more", 0.67f}, {"cache", 1.0f}, {"shadow", 0.0f}};
  for (const Case& c : substitutes) {
    std::unique_ptr<hom::HOMShadowBase> made(hom::HOMShadowFactory::Instance().Create(c.name, &o));
    ASSERT_NE(made, nullptr) << c.name;
    auto* fade = dynamic_cast<hom::HOMFadeToBlack*>(made.get());
    if (c.target > 0.0f) {
      ASSERT_NE(fade, nullptr) << c.name;
      EXPECT_FLOAT_EQ(fade->GetTarget(), c.target) << c.name;
    } else {
      EXPECT_EQ(fade, nullptr) << c.name;
    }
  }
  graphics_->renderTargetsDisabled = false;
}

TEST_F(OverlayDrawTest, AnimationsTakeTheirDurationFromTheirNameAndParameter) {
  struct Case {
    const char* name;
    float seconds;
  };
  const std::vector<Case> table = {{"fadein[0.3]", 0.3f},    {"fadein[0]", 0.5f},      {"fadein[soon]", 0.5f},
                                   {"zoomfadeout", 0.5f},    {"statefadein", 1.0f},    {"crossfadein", 1.0f},
                                   {"fastcrossfadein", 0.01f}, {"zoomto", 0.8f},       {"zoomfrom[duration[2.0]]", 2.0f}};
  for (const Case& c : table) {
    TestOverlay& o = Opened(c.name);
    ASSERT_NE(o.GetAnimation(), nullptr) << c.name;
    EXPECT_FLOAT_EQ(o.GetAnimation()->countdown.start, c.seconds) << c.name;
    EXPECT_EQ(o.animState, hom::HOMOverlay::kAnimOpening);
  }
  // Unknown, empty and later kinds' names make nothing.
  for (const char* name : {"gamestart", "cubestart_l", "[0.3]"}) {
    TestOverlay& o = Opened(name);
    EXPECT_EQ(o.GetAnimation(), nullptr) << name;
    EXPECT_FALSE(o.IsBusy());
  }
  // The first registration of a name stays.
  hom::HOMOverlayAnimFactory::Instance().Add("fadein", [](hom::HOMOverlay*) -> hom::HOMOverlayAnim* { return nullptr; });
  EXPECT_NE(Opened("fadein").GetAnimation(), nullptr);
}

TEST_F(OverlayDrawTest, ASkippedAnimationRunsThreeTimesAsFastUntilItEnds) {
  TestOverlay& o = Opened("fadein");
  o.Tick(0.1f);
  EXPECT_NEAR(o.GetAnimation()->countdown.remaining, 0.4f, 1e-5f);
  o.SkipAnim();
  o.Tick(0.1f);
  EXPECT_NEAR(o.GetAnimation()->countdown.remaining, 0.1f, 1e-5f);
  o.Tick(0.05f);
  EXPECT_EQ(o.GetAnimation(), nullptr) << "deleted in the tick in which it ran out";
  EXPECT_EQ(o.animState, hom::HOMOverlay::kAnimNone);
  EXPECT_FALSE(o.finished) << "an opening fade does not finish its overlay";
}

TEST_F(OverlayDrawTest, ClosingAnimationsFinishTheirOverlay) {
  TestOverlay& o = Opened("");
  o.Close("crossfadeout");
  EXPECT_FALSE(o.finished);
  EXPECT_EQ(o.animState, hom::HOMOverlay::kAnimClosing);
  o.Tick(0.01f);
  EXPECT_TRUE(o.finished) << "one tick after it started";

  TestOverlay& z = Opened("");
  z.Close("zoomfadeout");
  auto* anim = dynamic_cast<hom::HOMOverlayZoomFade*>(z.GetAnimation());
  ASSERT_NE(anim, nullptr);
  z.Tick(0.1f);
  EXPECT_NEAR(anim->CurrentAlpha(), 0.8f, 1e-4f);
  EXPECT_NEAR(anim->CurrentSize(1.0f), 0.8f, 1e-4f);
  z.Tick(0.3f);
  EXPECT_NEAR(anim->CurrentAlpha(), 0.2f, 1e-4f);
  EXPECT_FALSE(z.finished);
  z.Tick(0.2f);
  EXPECT_TRUE(z.finished);
}

TEST_F(OverlayDrawTest, ZoomingOntoAPointKeepsItsZoomBetweenOneAndFour) {
  struct Case {
    const char* name;
    float zoom;
  };
  for (const Case& c : std::vector<Case>{{"zoomto", 2.0f}, {"zoomto[zoom[9.0]]", 4.0f}, {"zoomto[zoom[0.5]]", 1.0f},
                                         {"zoomfrom[zoom[3.0]]", 3.0f}}) {
    TestOverlay& o = Opened(c.name);
    auto* anim = dynamic_cast<hom::HOMOverlayZoomTo*>(o.GetAnimation());
    ASSERT_NE(anim, nullptr) << c.name;
    EXPECT_FLOAT_EQ(anim->GetZoom(), c.zoom) << c.name;
  }
}

}  // namespace
