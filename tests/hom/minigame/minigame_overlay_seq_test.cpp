// The keyframe sequence a minigame overlay opens or closes with
// ("gamestart_seq", "gameend_seq") over the recording device: its poses
// from a node set of the table or given inline, the pose drawn a quarter
// and three quarters through a keyframe, turns either way, the twenty
// keyframes it holds at most, and what it does when it cannot run.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/log_capture.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/graphics_host.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/minigame/hom_minigame_overlay_anim.h"
#include "hom/minigame/hom_minigame_overlay_anim_seq.h"
#include "hom/overlay/hom_overlay_anim.h"
#include "minigame_holder_fixture.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"

namespace minigame_holder_test {

namespace {

using testing_util::LogCapture;
namespace pg = platform::gfx;
using Sequence = hom::HOMMinigameOverlayAnimSequence;
// The box's area sits on whole pixels of the 1366 wide screen: its centre
// is within a pixel of the middle.
constexpr float kAreaPixel = 1.0f / 1366.0f;

class MinigameOverlaySeqTest : public HolderTest {
 protected:
  void SetUp() override {
    HolderTest::SetUp();
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    graphics_ = new Dx9Graphics(pg::CreateRecordingSystem({}));
    Graphics::SetInstance(graphics_);
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(1366, 768, false));
    graphics_->ResetRenderStates();
    hom::RegisterMinigameOverlayAnims();
    Minigames("{ Name = 'box', Type = 'holder_kind', Room = 'box' }");
    // In from below and fading in; the second set names an item that is
    // not there.
    Write("infos/minigame_transition_anim.lua", R"(MinigameTransitionAnim = {
      { Name = 'rise', Alpha = 0, PosX = 0.5, PosY = 1.5, Duration = 0 },
      { Name = 'rise', Alpha = 1, ScaleX = 5, ScaleY = 0.5, Duration = 0.4 },
      { Name = 'rise', Alpha = 0.5, PosX = 0.2, PosY = 0.2, OffsetX = 0.1, RotateC = -1, Duration = 20 },
      { Name = 'lost', Item = 'ghost', Duration = 0 },
      { Name = 'lost', Duration = 0.3 },
    })");
    hom::MinigameOverlayAnimData::Instance()->Reload();
  }
  void TearDown() override {
    HOMPopupManager::Destroy();
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    HolderTest::TearDown();
  }
  std::unique_ptr<hom::HOMMinigameOverlay> Overlay(const std::string& name) {
    auto overlay = std::make_unique<hom::HOMMinigameOverlay>(parent_, false);
    EXPECT_TRUE(overlay->OpenMinigame(name, false)) << name;
    return overlay;
  }
  static void ExpectPose(const Sequence& anim, const math::Vec2& centre, const math::Vec2& size, float alpha,
                         float angle) {
    math::Vec2 c, s;
    float a = -1.0f, r = -1.0f;
    ASSERT_TRUE(anim.CurrentPose(c, s, a, r));
    EXPECT_NEAR(c.x, centre.x, kAreaPixel);
    EXPECT_NEAR(c.y, centre.y, 1e-4f);
    EXPECT_NEAR(s.x, size.x, 1e-4f);
    EXPECT_NEAR(s.y, size.y, 1e-4f);
    EXPECT_NEAR(a, alpha, 1e-4f);
    EXPECT_NEAR(r, angle, 1e-3f);
  }
  pg::RecordingDevice& Device() { return *static_cast<pg::RecordingDevice*>(graphics_->Device()); }

  class Host : public gfx::GraphicsHost {
   public:
    int32_t BaseWidth() override { return 1366; }
    int32_t BaseHeight() override { return 768; }
  } host_;
  Dx9Graphics* graphics_ = nullptr;
};

}  // namespace

TEST_F(MinigameOverlaySeqTest, TheFactoryMakesBothDirections) {
  auto overlay = Overlay("box");
  for (const char* name : {"gamestart_seq[rise]", "gameend_seq[rise]"}) {
    std::unique_ptr<hom::HOMOverlayAnim> anim(hom::HOMOverlayAnimFactory::Instance().Create(name, overlay.get()));
    ASSERT_NE(dynamic_cast<Sequence*>(anim.get()), nullptr) << name;
    EXPECT_EQ(anim->parameter, "rise");
  }
}

TEST_F(MinigameOverlaySeqTest, ANodeSetsPosesAreReachedEachOverItsOwnTime) {
  auto overlay = Overlay("box");
  // The box's area is the middle quarter of the screen: 0.5 by 0.5 about
  // the centre.
  Sequence anim(overlay.get(), true);
  anim.parameter = "rise";
  anim.Start();
  EXPECT_EQ(anim.GetCurrent(), 1);
  // Scales are held to 3, times to 10 s; the animation runs the poses'
  // times after the first.
  EXPECT_FLOAT_EQ(anim.GetKeyframe(1).scale.x, 3.0f);
  EXPECT_FLOAT_EQ(anim.GetKeyframe(2).countdown.start, 10.0f);
  EXPECT_FLOAT_EQ(anim.countdown.start, 10.4f);
  // A pose without a position stands on the area's centre; an offset moves
  // it.
  EXPECT_NEAR(anim.GetKeyframe(1).position.x, 0.5f, kAreaPixel);
  EXPECT_NEAR(anim.GetKeyframe(2).position.x, 0.3f, 1e-4f);
  EXPECT_FALSE(anim.GetKeyframe(3).used);

  // A quarter and three quarters of the way up from below.
  anim.Tick(0.1f);
  ExpectPose(anim, {0.5f, 1.25f}, {0.5f * 1.5f, 0.5f * 0.875f}, 0.25f, 0.0f);
  anim.Tick(0.2f);
  ExpectPose(anim, {0.5f, 0.75f}, {0.5f * 2.5f, 0.5f * 0.625f}, 0.75f, 0.0f);
  // Then the second pose, turning once the other way: the angle runs down
  // from 360.
  anim.Tick(0.15f);
  EXPECT_EQ(anim.GetCurrent(), 2);
  anim.Tick(2.5f);
  ExpectPose(anim, {0.45f, 0.425f}, {0.5f * 2.5f, 0.5f * 0.625f}, 0.875f, 270.0f);
  anim.Tick(5.0f);
  ExpectPose(anim, {0.35f, 0.275f}, {0.5f * 1.5f, 0.5f * 0.875f}, 0.625f, 90.0f);
  EXPECT_GE(anim.countdown.remaining, 0.0f);
  anim.Tick(2.6f);
  EXPECT_LT(anim.countdown.remaining, 0.0f) << "over once every pose is reached";
}

TEST_F(MinigameOverlaySeqTest, InlinePosesTakeTheirPiecesAndTwentyAtMost) {
  auto overlay = Overlay("box");
  Sequence anim(overlay.get(), false);
  std::string text = "alpha[1]|alpha[0],scale[2],pos[(0.1,0.9)],offset[(0.1,0)],time[0.8]|scale_x[0.5],rotate[2],time[3]";
  for (int i = 0; i < 22; ++i) text += "|time[1]";
  anim.parameter = text;
  anim.Start();
  for (int32_t k = 0; k < Sequence::kKeyframes; ++k) EXPECT_TRUE(anim.GetKeyframe(k).used) << k;
  // 0.8 + 3 and seventeen more of a second: the pieces past twenty go.
  EXPECT_FLOAT_EQ(anim.countdown.start, 0.8f + 3.0f + 17.0f);
  const Sequence::Keyframe& first = anim.GetKeyframe(1);
  EXPECT_FLOAT_EQ(first.alpha, 0.0f);
  EXPECT_FLOAT_EQ(first.scale.x, 2.0f);
  EXPECT_FLOAT_EQ(first.scale.y, 2.0f);
  EXPECT_NEAR(first.position.x, 0.2f, 1e-4f);
  EXPECT_NEAR(first.position.y, 0.9f, 1e-4f);
  const Sequence::Keyframe& second = anim.GetKeyframe(2);
  EXPECT_FLOAT_EQ(second.scale.x, 0.5f);
  EXPECT_FLOAT_EQ(second.scale.y, 1.0f);
  EXPECT_EQ(second.turns, 2);
  EXPECT_NEAR(second.position.x, 0.5f, kAreaPixel) << "no position: the area's centre";
  // Two turns over three seconds: at a quarter, half a turn on.
  anim.Tick(0.85f);
  anim.Tick(0.75f);
  math::Vec2 c, s;
  float a = 0.0f, r = 0.0f;
  ASSERT_TRUE(anim.CurrentPose(c, s, a, r));
  EXPECT_EQ(anim.GetCurrent(), 2);
  EXPECT_NEAR(r, 180.0f, 1e-3f);
}

TEST_F(MinigameOverlaySeqTest, ItDrawsOneQuadOfTheCapturedArea) {
  auto overlay = Overlay("box");
  overlay->GetHolder()->SetOpenAnim("gamestart_seq[rise]");
  overlay->Open("", "");
  auto* anim = dynamic_cast<Sequence*>(overlay->GetAnimation());
  ASSERT_NE(anim, nullptr);
  ASSERT_NE(anim->GetImage(), nullptr);
  EXPECT_TRUE(anim->IsCaptured());
  overlay->Tick(0.3f);  // three quarters of the first pose's time
  Device().ClearRecord();
  overlay->Render({0.0f, 0.0f}, {1.0f, 1.0f});
  ASSERT_EQ(Device().Draws().size(), 1u);
  const pg::RecordedDraw& quad = Device().Draws()[0];
  float minY = 1e9f, maxY = -1e9f;
  for (uint32_t i = 0; i < quad.vertexCount; ++i) {
    minY = std::min(minY, quad.Vertex(i).y);
    maxY = std::max(maxY, quad.Vertex(i).y);
  }
  EXPECT_NEAR((minY + maxY) * 0.5f, 0.75f * 768.0f, 1.0f);
  EXPECT_NEAR(maxY - minY, 0.5f * 0.625f * 768.0f, 1.0f);
  EXPECT_EQ(quad.Vertex(0).color >> 24, 191u);
}

TEST_F(MinigameOverlaySeqTest, ASequenceThatCannotRunEndsAtOnceAndStillClosesItsOverlay) {
  auto overlay = Overlay("box");
  {
    LogCapture log;
    Sequence anim(overlay.get(), true);
    anim.parameter = "nothing_by_that_name";
    anim.Start();
    EXPECT_LT(anim.countdown.remaining, 0.0f);
    EXPECT_TRUE(log.Contains("minigame overlay anim cannot find parameter set: nothing_by_that_name", MSG_ERROR));
  }
  {
    LogCapture log;
    Sequence anim(overlay.get(), true);
    anim.parameter = "lost";
    anim.Start();
    EXPECT_TRUE(log.Contains("Overlay anim could not find item ghost !", MSG_ERROR));
    EXPECT_NEAR(anim.GetKeyframe(0).position.x, 0.5f, kAreaPixel) << "the area's centre instead";
    EXPECT_GE(anim.countdown.remaining, 0.0f);
  }
  // Without a pose to reach, a closing sequence ends and its overlay closes.
  hom::HOMMinigameOverlay empty(parent_, false);
  Sequence none(&empty, false);
  none.parameter = "alpha[1]";
  none.Start();
  EXPECT_LT(none.countdown.remaining, 0.0f);
  none.Tick(0.0f);
  EXPECT_TRUE(empty.finished);
}

}  // namespace minigame_holder_test
