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
#include "gfx/image_cache.h"
#include "hom/core/hom_state_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/overlay/hom_overlay_anim.h"
#include "hom/overlay/hom_overlay_draw.h"
#include "hom/overlay/hom_shadow.h"
#include "vfx/vfx_blur.h"
#include "overlay_fakes.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"

namespace {

using overlay_test::TestOverlay;
namespace pg = platform::gfx;

class OverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed screen size keeps the results independent of what an earlier test left in the shared
    // metrics; TearDown resets them for the next one.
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
    // The host is set before the renderer exists and taken away after the renderer is destroyed.
    // Only its address is passed, so it must be cleared before this fixture goes away.
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    // The renderer runs on a recording system in place of a real device, so tests can read back
    // the draws and make texture creation fail on purpose.
    graphics_ = new Dx9Graphics(pg::CreateRecordingSystem({}));
    Graphics::SetInstance(graphics_);
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(1366, 768, false));
    graphics_->ResetRenderStates();
  }
  void TearDown() override {
    // The overlay goes first, while the renderer is still there, because its animation and
    // background may hold pictures that belong to it.
    overlay_.reset();
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    OverlayTest::TearDown();
  }
  // Each call replaces the overlay of the call before, so a reference from an earlier call is
  // dangling afterwards. Ticks are kept out of the journal so that only drawing shows up there.
  TestOverlay& Opened(const std::string& anim, const std::string& background = "") {
    overlay_ = std::make_unique<TestOverlay>("o");
    overlay_->inAnimation = true;
    overlay_->Open(anim, background);
    return *overlay_;
  }

  // Reports the same size as the display opened in SetUp, so base coordinates and screen pixels
  // agree.
  class Host : public gfx::GraphicsHost {
   public:
    int32_t BaseWidth() override { return 1366; }
    int32_t BaseHeight() override { return 768; }
  } host_;
  // Handed to Graphics by SetInstance and given up by Graphics::Destroy, so the fixture never
  // deletes it.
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
  // Without any animation or background, this answer alone is enough to make the overlay busy.
  o.keepsRunning = true;
  EXPECT_TRUE(o.IsBusy());
  // Unknown names make nothing: the overlay opens and closes without them.
  o.Open("spin[3]", "velvet");
  EXPECT_EQ(o.GetAnimation(), nullptr);
  EXPECT_EQ(o.GetBackground(), nullptr);
  // There is neither a closing animation nor a background to fade out, so the overlay is finished
  // within the call.
  o.Close("");
  EXPECT_TRUE(o.finished);

  testing_util::LogCapture log;
  // Type 6 is a gap: it prints as unknown just like 0, although 7 has a name again.
  for (int32_t type : {0, 6}) {
    o.type = type;
    o.DebugPrint();
  }
  o.type = 7;
  o.DebugPrint();
  // Each DebugPrint must give exactly one line, and the test stops here otherwise, because the
  // checks below index the lines.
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
  // The alpha rises by 1 per second, so five steps of 0.1 give 0.5 and ten give 1.0.
  for (int i = 0; i < 5; ++i) o.Tick(0.1f);
  EXPECT_NEAR(fade->GetAlpha(), 0.5f, 1e-4f);
  EXPECT_TRUE(o.IsSeeThrough());
  for (int i = 0; i < 5; ++i) o.Tick(0.1f);
  EXPECT_NEAR(fade->GetAlpha(), 1.0f, 1e-4f);
  EXPECT_TRUE(fade->IsSettled());
  EXPECT_FALSE(o.IsSeeThrough()) << "an opaque background hides the room";
  // Closing fades it out three times as fast; the overlay finishes after.
  o.Close("");
  // The background is still fading, and that holds back the finish.
  EXPECT_FALSE(o.finished);
  o.Tick(0.1f);
  // One step takes off 3 x 0.1, leaving 0.7; the step of 0.2 takes off 0.6, leaving 0.1; the step
  // of 0.05 would take off 0.15, so the fade is over and the background is removed.
  EXPECT_NEAR(fade->GetAlpha(), 0.7f, 1e-4f);
  o.Tick(0.2f);
  EXPECT_NEAR(fade->GetAlpha(), 0.1f, 1e-4f);
  o.Tick(0.05f);
  EXPECT_EQ(o.GetBackground(), nullptr);
  // With the background gone there is nothing left to wait for, so a second close finishes the
  // overlay at once.
  o.Close("");
  EXPECT_TRUE(o.finished);
}

TEST_F(OverlayTest, DarkeningStopsAtTwoThirdsPlusAtMostOneStep) {
  TestOverlay o("dim");
  o.Open("", "darken");
  auto* fade = dynamic_cast<hom::HOMFadeToBlack*>(o.GetBackground());
  ASSERT_NE(fade, nullptr);
  // Three seconds are far more than the fade needs. In steps of 0.1 the alpha passes 0.6, is still
  // under 0.67, and so takes one more step to 0.7, which is why the upper limit allows a step of
  // overshoot.
  for (int i = 0; i < 30; ++i) o.Tick(0.1f);
  EXPECT_GE(fade->GetAlpha(), 0.67f);
  EXPECT_LE(fade->GetAlpha(), 0.67f + 0.1f + 1e-4f);
  // Even when it has stopped, the darkening is not opaque, so what lies below must go on being
  // drawn.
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
    // The factory hands out a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<hom::HOMShadowBase> made(hom::HOMShadowFactory::Instance().Create(c.name, &o));
    ASSERT_NE(made, nullptr) << c.name;
    auto* fade = dynamic_cast<hom::HOMFadeToBlack*>(made.get());
    EXPECT_EQ(fade != nullptr, c.target > 0.0f) << c.name;
  }
  // The switch is looked at when a background is made, so the same names give other kinds from
  // here on without reopening the display.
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

// A current in-game state whose scene is one white quad; it notes how it
// was asked to draw.
class SceneHooks : public hom::HOMStateHooks {
 public:
  bool HasGameState() override { return true; }
  // The capture flag and the filtering are noted during the call, because a test that looks after
  // the tick would find the flag down again.
  bool RenderGameScene(float viewFactor) override {
    factors.push_back(viewFactor);
    captureFlagUp = hom::HOMBackgroundBlur::IsCaptureRunning();
    filtering = Graphics::Instance()->linearFiltering;
    // An opaque white quad gives the recording device something to count and makes the scene's
    // alpha 255.
    hom::DrawScreenColour(0xFFFFFFFFu);
    return true;
  }
  std::vector<float> factors;
  bool captureFlagUp = false;
  bool filtering = false;
};

class BlurBackgroundTest : public OverlayDrawTest {
 protected:
  void SetUp() override {
    OverlayDrawTest::SetUp();
    hom::HOMStateHooks::Install(&scene_);
  }
  void TearDown() override {
    // The overlay is destroyed while the hooks are still installed; the base's own reset then
    // finds nothing left to do. The hooks are uninstalled before scene_ itself goes away.
    overlay_.reset();
    hom::HOMStateHooks::Uninstall(&scene_);
    OverlayDrawTest::TearDown();
  }
  // The cast holds because SetUp built the renderer on the recording system.
  pg::RecordingDevice& Device() { return *static_cast<pg::RecordingDevice*>(graphics_->Device()); }
  static hom::HOMBackgroundBlur* BlurOf(TestOverlay& o) {
    return dynamic_cast<hom::HOMBackgroundBlur*>(o.GetBackground());
  }
  // The colour of the one quad the overlay's background draws; 0 when it
  // draws nothing.
  uint32_t DrawnColour(TestOverlay& o) {
    // Clearing first leaves only the background's own draws in the record. A quad whose colour is
    // 0 could not be told from no quad at all.
    Device().ClearRecord();
    o.RenderBackground({0.0f, 0.0f}, {1.0f, 1.0f});
    if (Device().Draws().empty()) return 0;
    // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // function that returns a colour.
    EXPECT_EQ(Device().Draws().size(), 1u);
    return Device().Draws()[0].Vertex(0).color;
  }
  static uint32_t Alpha(uint32_t colour) { return colour >> 24; }

  SceneHooks scene_;
};

TEST_F(BlurBackgroundTest, ABlurCapturesTheSceneSmallerOnceThenFadesInAndOut) {
  struct Case {
    const char* name;
    float factor;
    uint32_t tint;
  };
  for (const Case& c : {Case{"blur", 0.25f, 0xFFFFFFu}, Case{"darkblur_more", 0.125f, 0x808080u}}) {
    SCOPED_TRACE(c.name);
    scene_.factors.clear();
    // Filtering is switched off beforehand, so finding it on inside the scene hook shows that the
    // capture turned it on.
    graphics_->SetFiltering(false);
    TestOverlay& o = Opened("", c.name);
    hom::HOMBackgroundBlur* blur = BlurOf(o);
    ASSERT_NE(blur, nullptr);
    EXPECT_FALSE(blur->IsReady());
    EXPECT_EQ(DrawnColour(o), 0u) << "no picture yet: nothing drawn";
    EXPECT_TRUE(o.IsSeeThrough());
    o.Tick(0.1f);
    EXPECT_TRUE(scene_.factors.empty()) << "a lone blur waits a tick";
    o.Tick(0.1f);
    ASSERT_EQ(scene_.factors.size(), 1u);
    EXPECT_FLOAT_EQ(scene_.factors[0], c.factor);
    EXPECT_TRUE(scene_.captureFlagUp);
    EXPECT_TRUE(scene_.filtering) << "the smaller picture is drawn filtered";
    EXPECT_FALSE(hom::HOMBackgroundBlur::IsCaptureRunning());
    EXPECT_TRUE(o.drawn);
    ASSERT_TRUE(blur->IsReady());
    // With the framework's stacking switch the blur fades in to full strength
    // at 2 per second.
    EXPECT_FLOAT_EQ(blur->GetTargetStrength(), 1.0f);
    // The tick that captured the scene also made the first fade step: 0.1 x 2 = 0.2, and 0.2 x 255
    // = 51. Two more ticks give 0.6, which is 153.
    uint32_t colour = DrawnColour(o);
    EXPECT_EQ(Alpha(colour), 51u);
    EXPECT_EQ(colour & 0xFFFFFFu, c.tint);
    o.Tick(0.1f);
    o.Tick(0.1f);
    EXPECT_EQ(Alpha(DrawnColour(o)), 153u);
    EXPECT_TRUE(o.IsSeeThrough());
    for (int i = 0; i < 3; ++i) o.Tick(0.1f);
    EXPECT_TRUE(blur->IsSettled());
    EXPECT_EQ(Alpha(DrawnColour(o)), 255u);
    EXPECT_FALSE(o.IsSeeThrough()) << "a full blur hides the room";
    EXPECT_EQ(scene_.factors.size(), 1u) << "captured once";
    // Without this request the picture would be kept for as long as the blur lives; the next tick
    // draws the scene a second time.
    blur->RequestRecapture();
    o.Tick(0.1f);
    EXPECT_EQ(scene_.factors.size(), 2u);
    // Closing fades it out at 3 per second.
    o.Close("");
    // Closing keeps the same background object alive, so the blur pointer stays valid until the
    // fade has run out.
    ASSERT_EQ(o.GetBackground(), blur);
    o.Tick(0.1f);
    EXPECT_NEAR(blur->GetStrength(), 0.7f, 1e-4f);
    o.Tick(0.2f);
    EXPECT_NEAR(blur->GetStrength(), 0.1f, 1e-4f);
    o.Tick(0.05f);
    EXPECT_EQ(o.GetBackground(), nullptr);
  }
}

TEST_F(BlurBackgroundTest, WithoutAPictureABlurDrawsNothingAndHidesNothing) {
  // Without render targets the blur cannot make its picture.
  TestOverlay o("o");
  // The blur is driven by hand here and not through the overlay. It is declared after o, so it is
  // destroyed before the overlay it points to.
  hom::HOMBackgroundBlur blur(&o, 0.25f, 0.67f, 5, 1.0f, 1.0f, 1.0f);
  graphics_->renderTargetsDisabled = true;
  Dx9Graphics::CurrentDevice()->Faults().FailAlways(pg::FaultPoint::kCreateTexture);
  // A free picture left in the pool could be reused without creating a texture, which would get
  // round the failure set up above.
  graphics_->GetImageCachePool()->DeleteFree();
  blur.OnStart();
  for (int i = 0; i < 5; ++i) blur.Tick(0.1f);
  EXPECT_FALSE(blur.IsReady());
  EXPECT_TRUE(blur.ShowsBelow());
  Device().ClearRecord();
  blur.Render({0.0f, 0.0f}, {1.0f, 1.0f});
  EXPECT_TRUE(Device().Draws().empty());
  // The scene was not even drawn, since there was no picture to draw it into.
  EXPECT_TRUE(scene_.factors.empty());
  blur.Stop();
  EXPECT_TRUE(blur.done) << "nothing to fade out";
  graphics_->renderTargetsDisabled = false;
}

TEST_F(BlurBackgroundTest, ABlurOpenedOverAnotherTakesOverFromIt) {
  class NoStacking : public hom::HOMSysOpt {
    bool StackBlurs() override { return false; }
  };
  for (bool stacking : {true, false}) {
    SCOPED_TRACE(stacking ? "stacking" : "no stacking");
    // Nothing is called on policy: that the object is alive is what sets the stacking rule for
    // this pass. It is declared before the two overlays, so it outlives them.
    std::unique_ptr<hom::HOMSysOpt> policy(stacking ? new hom::HOMSysOpt : new NoStacking);
    scene_.factors.clear();
    TestOverlay lower("lower");
    lower.Open("", "blur");
    // One second covers the waiting tick, the capture and the whole fade at 2 per second, so the
    // lower blur is settled before the upper one opens.
    for (int i = 0; i < 10; ++i) lower.Tick(0.1f);
    hom::HOMBackgroundBlur* below = BlurOf(lower);
    ASSERT_TRUE(below && below->IsSettled());
    const float full = stacking ? 1.0f : 0.67f;
    EXPECT_FLOAT_EQ(below->GetStrength(), full);
    TestOverlay upper("upper");
    upper.Open("", "blur");
    hom::HOMBackgroundBlur* above = BlurOf(upper);
    lower.Tick(0.1f);
    // A single tick is enough to make the upper blur ready, because it copies a picture and does
    // not have to wait like a lone one.
    upper.Tick(0.1f);
    EXPECT_EQ(scene_.factors.size(), 1u) << "the new blur copies the picture of the oldest";
    EXPECT_TRUE(below->IsSuppressed());
    ASSERT_TRUE(above->IsReady());
    if (stacking) {
      EXPECT_EQ(Alpha(DrawnColour(upper)), 51u) << "fades in from nothing";
      EXPECT_EQ(Alpha(DrawnColour(lower)), 255u) << "the lower one draws on meanwhile";
      // Four more steps of 0.2 on top of the first bring the upper blur to 1.0. From then on it
      // hides the lower one completely, so the lower one stops drawing.
      for (int i = 0; i < 4; ++i) upper.Tick(0.1f);
      EXPECT_TRUE(above->IsSettled());
      EXPECT_EQ(DrawnColour(lower), 0u);
      upper.Close("");
      EXPECT_TRUE(above->IsFadingOut()) << "the lower one is ready: the upper fades out";
      upper.Tick(0.1f);
      EXPECT_NEAR(above->GetStrength(), 0.7f, 1e-4f);
      // The strength goes from 0.7 to 0.4 to 0.1 and then runs out in the third tick, which
      // removes the background.
      for (int i = 0; i < 3; ++i) upper.Tick(0.1f);
    } else {
      EXPECT_NEAR(above->GetStrength(), full, 1e-4f) << "starts at the lower one's strength";
      EXPECT_EQ(DrawnColour(lower), 0u) << "the lower one gives way at once";
      // Without stacking there is no fade-out: the background is gone right after the close, with
      // no tick in between, and the lower blur takes over.
      upper.Close("");
    }
    EXPECT_EQ(upper.GetBackground(), nullptr);
    EXPECT_FALSE(below->IsSuppressed()) << "the lower one is the newest again";
    // The strength is rounded to a byte: 1.0 gives 255, and 0.67 x 255 + 0.5 = 171.35 gives 171.
    EXPECT_EQ(Alpha(DrawnColour(lower)), static_cast<uint32_t>(full * 255.0f + 0.5f));
  }
}

// Opening with a cross-fade draws the scene as it was, then the overlay over
// it at the animation's progress; closing with one the overlay draws itself
// until it finishes a tick later.
TEST_F(BlurBackgroundTest, ACrossfadeFadesTheOverlayInOverTheScene) {
  TestOverlay& o = Opened("crossfadein");
  ASSERT_NE(o.GetAnimation(), nullptr);
  // Renders once and returns the alpha of each recorded quad in drawing order. It also empties the
  // journal first, so afterwards the journal tells whether the overlay drew itself in that one
  // render.
  auto drawn = [&] {
    Device().ClearRecord();
    overlay_test::Journal().clear();
    o.Render({0.0f, 0.0f}, {1.0f, 1.0f});
    std::vector<uint32_t> alphas;
    for (size_t i = 0; i < Device().Draws().size(); ++i) alphas.push_back(Alpha(Device().Draws()[i].Vertex(0).color));
    return alphas;
  };
  // The animation lasts one second, so a step of 0.25 means 0.25 x 255 = 63.75, rounded to 64;
  // after 0.75 seconds it is 191.25, rounded to 191.
  o.Tick(0.25f);
  EXPECT_EQ(drawn(), (std::vector<uint32_t>{255u, 64u})) << "the scene opaque, the overlay a quarter in";
  EXPECT_TRUE(overlay_test::Journal().empty()) << "the overlay is shown through its picture";
  o.Tick(0.5f);
  EXPECT_EQ(drawn(), (std::vector<uint32_t>{255u, 191u}));
  // The total is now 1.05 seconds, past the end, so the animation is dropped. An opening animation
  // leaves the overlay running.
  o.Tick(0.3f);
  EXPECT_EQ(o.GetAnimation(), nullptr);
  EXPECT_FALSE(o.finished);

  o.Close("crossfadeout");
  ASSERT_NE(o.GetAnimation(), nullptr);
  // Called for the journal entry alone; the alphas are not needed.
  drawn();
  EXPECT_EQ(overlay_test::Journal(), std::vector<std::string>{"draw o"}) << "closing, the overlay draws itself";
  o.Tick(0.01f);
  EXPECT_TRUE(o.finished);
}

TEST_F(BlurBackgroundTest, AZoomingBlurZoomsInAtFullStrengthAndBackOutBeforeFading) {
  TestOverlay& o = Opened("", "blurzoom");
  auto* blur = dynamic_cast<hom::HOMBackgroundBlurZoom*>(o.GetBackground());
  ASSERT_NE(blur, nullptr);
  // The first tick only waits, and each of the other three adds 0.3, which gives 0.9.
  for (int i = 0; i < 4; ++i) o.Tick(0.1f);  // 0.3, 0.6, 0.9
  EXPECT_NEAR(blur->GetStrength(), 0.9f, 1e-4f);
  EXPECT_FLOAT_EQ(blur->GetZoom(), 1.0f) << "no zoom before full strength";
  // The fifth tick reaches full strength and already zooms by 0.06. The third value would be 1.18
  // but is held at 1.15.
  const std::vector<float> zoomIn = {1.06f, 1.12f, 1.15f, 1.15f};
  for (float want : zoomIn) {
    o.Tick(0.1f);
    EXPECT_NEAR(blur->GetZoom(), want, 1e-4f);
    EXPECT_NEAR(blur->GetEffect()->zoom, want, 1e-4f);
  }
  o.Close("");
  ASSERT_TRUE(blur->IsFadingOut());
  // The first tick after the close leaves the zoom as it is; then it falls by 0.06 a tick, and the
  // last step, which would give 0.97, stops at 1.0.
  const std::vector<float> zoomOut = {1.15f, 1.09f, 1.03f, 1.0f};
  for (float want : zoomOut) {
    o.Tick(0.1f);
    EXPECT_NEAR(blur->GetZoom(), want, 1e-4f);
    EXPECT_FLOAT_EQ(blur->GetStrength(), 1.0f) << "full strength while zooming out";
  }
  o.Tick(0.1f);
  // Only now does the strength fall, by 0.45 in a tick of 0.1: 0.55, then 0.1, then nothing, so
  // the third tick removes the background.
  EXPECT_NEAR(blur->GetStrength(), 0.55f, 1e-4f);
  o.Tick(0.1f);
  o.Tick(0.1f);
  EXPECT_EQ(o.GetBackground(), nullptr);
}

TEST_F(OverlayDrawTest, AnimationsTakeTheirDurationFromTheirNameAndParameter) {
  struct Case {
    const char* name;
    float seconds;
  };
  // A duration of 0 or one that is not a number falls back to the kind's own default, 0.5 for a
  // fade. The zoom kinds take named parameters, each in its own inner brackets.
  const std::vector<Case> table = {{"fadein[0.3]", 0.3f},    {"fadein[0]", 0.5f},      {"fadein[soon]", 0.5f},
                                   {"zoomfadeout", 0.5f},    {"statefadein", 1.0f},    {"crossfadein", 1.0f},
                                   {"fastcrossfadein", 0.01f}, {"zoomto", 0.8f},       {"zoomfrom[duration[2.0]]", 2.0f}};
  for (const Case& c : table) {
    TestOverlay& o = Opened(c.name);
    ASSERT_NE(o.GetAnimation(), nullptr) << c.name;
    EXPECT_FLOAT_EQ(o.GetAnimation()->countdown.start, c.seconds) << c.name;
    EXPECT_EQ(o.animState, hom::HOMOverlay::kAnimOpening);
  }
  // Unknown and empty names make nothing.
  for (const char* name : {"no_such_turn", "[0.3]"}) {
    TestOverlay& o = Opened(name);
    EXPECT_EQ(o.GetAnimation(), nullptr) << name;
    EXPECT_FALSE(o.IsBusy());
  }
  // Later kinds' names are not the overlay's own: only the minigame layer
  // adds them, to the one factory the whole program shares, so a factory of
  // the overlay's kinds alone is asked.
  const hom::HOMOverlayAnimFactory own;
  for (const char* name : {"gamestart", "cubestart_l", "pageflipstart_f"}) EXPECT_FALSE(own.Has(name)) << name;
  EXPECT_EQ(own.Create("gamestart", &Opened("")), nullptr);
  // The first registration of a name stays.
  hom::HOMOverlayAnimFactory::Instance().Add("fadein", [](hom::HOMOverlay*) -> hom::HOMOverlayAnim* { return nullptr; });
  // The function added above makes nothing, so getting an animation here proves that it did not
  // replace the one already registered under this name.
  EXPECT_NE(Opened("fadein").GetAnimation(), nullptr);
}

TEST_F(OverlayDrawTest, ASkippedAnimationRunsThreeTimesAsFastUntilItEnds) {
  TestOverlay& o = Opened("fadein");
  o.Tick(0.1f);
  EXPECT_NEAR(o.GetAnimation()->countdown.remaining, 0.4f, 1e-5f);
  // Skipping does not end the animation, it speeds it up: 0.4 - 3 x 0.1 leaves 0.1, and the
  // following step of 0.05 counts as 0.15 and runs it out.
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

  // This call destroys the overlay behind o, so o must not be used from here on.
  TestOverlay& z = Opened("");
  z.Close("zoomfadeout");
  auto* anim = dynamic_cast<hom::HOMOverlayZoomFade*>(z.GetAnimation());
  ASSERT_NE(anim, nullptr);
  z.Tick(0.1f);
  // After 0.1 of 0.5 seconds four fifths are left, and alpha and size both follow that share;
  // after 0.4 seconds it is 0.2.
  EXPECT_NEAR(anim->CurrentAlpha(), 0.8f, 1e-4f);
  EXPECT_NEAR(anim->CurrentSize(1.0f), 0.8f, 1e-4f);
  z.Tick(0.3f);
  EXPECT_NEAR(anim->CurrentAlpha(), 0.2f, 1e-4f);
  EXPECT_FALSE(z.finished);
  // This passes the end of the 0.5 seconds, and only then is the overlay finished, unlike the
  // cross-fade above, which needs a single tick.
  z.Tick(0.2f);
  EXPECT_TRUE(z.finished);
}

TEST_F(OverlayDrawTest, ZoomingOntoAPointKeepsItsZoomBetweenOneAndFour) {
  struct Case {
    const char* name;
    float zoom;
  };
  // A zoom of 9.0 is cut to 4 and one of 0.5 is raised to 1, while 3.0 lies inside the range and
  // is kept. Without a parameter the zoom is 2.
  for (const Case& c : std::vector<Case>{{"zoomto", 2.0f}, {"zoomto[zoom[9.0]]", 4.0f}, {"zoomto[zoom[0.5]]", 1.0f},
                                         {"zoomfrom[zoom[3.0]]", 3.0f}}) {
    TestOverlay& o = Opened(c.name);
    auto* anim = dynamic_cast<hom::HOMOverlayZoomTo*>(o.GetAnimation());
    ASSERT_NE(anim, nullptr) << c.name;
    EXPECT_FLOAT_EQ(anim->GetZoom(), c.zoom) << c.name;
  }
}

}  // namespace
