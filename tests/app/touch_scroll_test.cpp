#include "app/touch_scroll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/input_mouse.h"
#include "core/screen_metrics.h"
#include "core/timer.h"
#include "common/fake_clock.h"

namespace {

using math::Vec2;

class TouchScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    util::ScreenMetrics::Instance().Reset();
    s.SetBounds(Vec2(0.0f, 0.0f), Vec2(2.0f, 2.0f));
    s.SetZoomRange(0.5f, 4.0f);
    s.Reset();
  }
  void TearDown() override { TouchScroll::SetPointerOverUiQuery(nullptr); }
  TouchScroll s;
};

TEST_F(TouchScrollTest, GlideSlowsByFivePercentThenRests) {
  s.SetPosition(Vec2(0.5f, 0.5f));
  s.SetVelocity(Vec2(1.0f, 0.0f));
  s.SetState(TouchScroll::kGlide, false);
  s.Update(0.01f);
  EXPECT_FLOAT_EQ(s.GetVelocity().x, 0.95f);
  EXPECT_FLOAT_EQ(s.GetPosition().x, 0.5f + 0.0095f);
  int updates = 1;
  while (s.GetState() == TouchScroll::kGlide && updates < 1000) {
    s.Update(0.01f);
    ++updates;
  }
  // 0.95^n falls below 0.0001 at n = 180.
  EXPECT_EQ(updates, 180);
  EXPECT_EQ(s.GetState(), TouchScroll::kSpringBack);
  EXPECT_NEAR(s.GetPosition().x, 0.5f + 0.01f * 0.95f / 0.05f, 0.001f);
  s.Update(0.01f);
  EXPECT_EQ(s.GetState(), TouchScroll::kIdle) << "inside the bounds: nothing to spring back";
}

TEST_F(TouchScrollTest, AViewPulledPastAnEdgeSpringsBack) {
  // Largest position at zoom 1 is 2 - 1 = 1 on each axis.
  s.SetPosition(Vec2(-0.5f, 1.5f));
  s.SetVelocity(Vec2(-0.2f, 0.0f));
  s.SetState(TouchScroll::kGlide, false);
  s.Update(0.1f);
  // Outside: the velocity of that axis stops and the view moves back.
  EXPECT_EQ(s.GetVelocity().x, 0.0f);
  EXPECT_FLOAT_EQ(s.GetPosition().x, -0.5f + 0.5f * 0.5f);
  EXPECT_FLOAT_EQ(s.GetPosition().y, 1.5f - 0.5f * 0.5f);
  EXPECT_EQ(s.GetState(), TouchScroll::kSpringBack);
  int updates = 0;
  while (s.GetState() == TouchScroll::kSpringBack && updates < 1000) {
    s.Update(0.1f);
    ++updates;
  }
  EXPECT_EQ(s.GetState(), TouchScroll::kIdle);
  EXPECT_FLOAT_EQ(s.GetPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(s.GetPosition().y, 1.0f);
  // The bars stay visible while anything moves, then fade.
  EXPECT_FALSE(s.GetFadeCounter().IsExpired());
  for (int i = 0; i < 6; ++i) s.Update(0.1f);
  EXPECT_TRUE(s.GetFadeCounter().IsExpired());
}

// Puts the frame timer's smoothing back when the test ends.
class SmoothingScope {
 public:
  explicit SmoothingScope(float smoothing) : saved_(util::Timer::Instance().GetSmoothing()) {
    util::Timer::Instance().SetSmoothing(smoothing);
  }
  ~SmoothingScope() { util::Timer::Instance().SetSmoothing(saved_); }
  SmoothingScope(const SmoothingScope&) = delete;
  SmoothingScope& operator=(const SmoothingScope&) = delete;

 private:
  float saved_;
};

TEST_F(TouchScrollTest, DragFollowsThePointerWithResistancePastAnEdge) {
  testing_util::FakeClockScope clock;
  SmoothingScope unsmoothed(0.0f);
  util::Timer& timer = util::Timer::Instance();
  timer.Tick();  // takes up the test clock
  clock.Advance(0.0625);
  timer.Tick();
  ASSERT_FLOAT_EQ(timer.GetFrameDelta(), 0.0625f);

  s.OnPress(0, Vec2(0.5f, 0.5f));
  EXPECT_EQ(s.GetState(), TouchScroll::kDragging);
  EXPECT_EQ(s.GetDragStart(), Vec2(0.5f, 0.5f));
  s.OnDrag(Vec2(0.5f, 0.5f), Vec2(0.4f, 0.5f));
  EXPECT_EQ(s.GetPosition(), Vec2()) << "no movement before the first dragging update";
  s.Update(0.0625f);
  s.OnDrag(Vec2(0.5f, 0.5f), Vec2(0.4f, 0.5f));
  EXPECT_FLOAT_EQ(s.GetPosition().x, 0.1f);
  EXPECT_FLOAT_EQ(s.GetVelocity().x, 0.1f / 0.0625f);
  // Pulled past the left edge: half as far as the pointer.
  s.Update(0.0625f);
  s.OnDrag(Vec2(0.4f, 0.5f), Vec2(0.6f, 0.5f));
  EXPECT_FLOAT_EQ(s.GetPosition().x, -0.1f);
  s.Update(0.0625f);
  s.OnDrag(Vec2(0.4f, 0.5f), Vec2(0.6f, 0.5f));
  EXPECT_FLOAT_EQ(s.GetPosition().x, -0.2f);

  // The release glides with the mean of the last four velocities, those
  // the updates kept: none before the first drag, then 0.1, -0.2 and -0.2
  // per frame of 1/16 s (the resistance halves the move, not the speed).
  s.Update(0.0625f);
  s.OnRelease(0, Vec2(0.6f, 0.5f));
  EXPECT_EQ(s.GetState(), TouchScroll::kGlide);
  EXPECT_NEAR(s.GetVelocity().x, (0.0f + 1.6f - 3.2f - 3.2f) / 4.0f, 1e-5f);
  EXPECT_EQ(s.GetVelocity().y, 0.0f);
}

TEST_F(TouchScrollTest, ZoomToKeepsTheMiddleFixed) {
  s.SetPosition(Vec2(0.25f, 0.25f));
  s.ZoomTo(2.0f, false, false);
  EXPECT_FALSE(s.CanDrag());
  EXPECT_EQ(s.GetState(), TouchScroll::kZoomingToTarget);
  s.Update(0.1f);
  EXPECT_FLOAT_EQ(s.GetZoom(), 1.3f);
  for (int i = 0; i < 200 && s.GetState() == TouchScroll::kZoomingToTarget; ++i) {
    const float middle = s.GetPosition().x + 0.5f / s.GetZoom();
    EXPECT_NEAR(middle, 0.75f, 1e-5f);
    s.Update(0.1f);
  }
  EXPECT_EQ(s.GetState(), TouchScroll::kSpringBack);
  EXPECT_EQ(s.GetZoom(), 2.0f);
  EXPECT_TRUE(s.CanDrag());

  s.ZoomTo(10.0f, true, false);
  EXPECT_EQ(s.GetZoom(), 4.0f) << "clamped into the zoom range";
}

TEST_F(TouchScrollTest, ZoomWithAVelocity) {
  s.StartZoom(Vec2(0.5f, 0.5f), std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s.GetState(), TouchScroll::kIdle) << "a velocity that is not a number is ignored";
  EXPECT_TRUE(s.CanDrag());
  s.StartZoom(Vec2(0.5f, 0.5f), 10.0f);
  EXPECT_EQ(s.GetState(), TouchScroll::kZooming);
  for (int i = 0; i < 100 && s.GetState() == TouchScroll::kZooming; ++i) s.Update(0.05f);
  EXPECT_EQ(s.GetState(), TouchScroll::kSpringBack);
  EXPECT_TRUE(s.CanDrag());
  EXPECT_GT(s.GetZoom(), 1.0f);
  // A press during a zoom does not drag.
  s.StartZoom(Vec2(0.5f, 0.5f), 1.0f);
  s.OnPress(0, Vec2(0.5f, 0.5f));
  EXPECT_EQ(s.GetState(), TouchScroll::kZooming);
}

TEST_F(TouchScrollTest, AZoomDownToNothingKeepsTheViewInPlace) {
  // The zoom range an owner has not set yet (0 to 0) takes any zoom to 0.
  TouchScroll fresh;
  fresh.SetBounds(Vec2(0.0f, 0.0f), Vec2(2.0f, 2.0f));
  fresh.SetPosition(Vec2(0.25f, 0.5f));
  fresh.StartZoom(Vec2(0.5f, 0.5f), 1.0f);
  fresh.Update(0.1f);
  EXPECT_EQ(fresh.GetZoom(), 0.0f);
  EXPECT_TRUE(std::isfinite(fresh.GetPosition().x) && std::isfinite(fresh.GetPosition().y));
  EXPECT_EQ(fresh.GetPosition(), Vec2(0.75f, 1.0f)) << "the point that was under the focus";
  // Zooming in again from 0 is anchored at where the view stands.
  fresh.SetZoomRange(0.0f, 4.0f);
  fresh.StartZoom(Vec2(0.5f, 0.5f), 10.0f);
  fresh.Update(0.1f);
  EXPECT_FLOAT_EQ(fresh.GetZoom(), 1.0f);
  EXPECT_FLOAT_EQ(fresh.GetPosition().x, 0.25f);
  EXPECT_FLOAT_EQ(fresh.GetPosition().y, 0.5f);
}

TEST_F(TouchScrollTest, TwoPressedPointersStartNoDrag) {
  input::Mouse& mouse = input::Mouse::Instance();
  mouse.ResetState();
  mouse.OnButtonDown(0);
  // Nothing feeds the further pointers; a touch driver would press pointer 1.
  const_cast<input::PointerState&>(mouse.GetPointer(1)).buttons[0].down = true;
  s.OnPress(0, Vec2(0.5f, 0.5f));
  EXPECT_EQ(s.GetState(), TouchScroll::kIdle);
  s.SetMultiTouchTestOff(true);
  s.OnPress(0, Vec2(0.5f, 0.5f));
  EXPECT_EQ(s.GetState(), TouchScroll::kDragging);
  mouse.ResetState();
}

TEST_F(TouchScrollTest, PressesOverTheInterfaceAndRefusedStates) {
  TouchScroll::SetPointerOverUiQuery([](const Vec2& p) { return p.y > 0.9f; });
  s.OnPress(0, Vec2(0.5f, 0.95f));
  EXPECT_EQ(s.GetState(), TouchScroll::kIdle);

  class Fixed : public TouchScroll {
   public:
    bool CanScroll() const override { return false; }
    bool CanZoom() const override { return false; }
  } fixed;
  fixed.SetState(TouchScroll::kGlide, false);
  EXPECT_EQ(fixed.GetState(), TouchScroll::kIdle);
  fixed.StartZoom(Vec2(0.5f, 0.5f), 1.0f);
  EXPECT_EQ(fixed.GetState(), TouchScroll::kIdle);
  fixed.SetState(TouchScroll::kGlide, true);
  EXPECT_EQ(fixed.GetState(), TouchScroll::kGlide);
  ScrollBarQuad quads[4];
  EXPECT_EQ(fixed.BuildBars(quads), 0) << "no bars when it cannot scroll";

  s.SetSuspended(true);
  s.SetState(TouchScroll::kGlide, false);
  s.SetVelocity(Vec2(1.0f, 0.0f));
  s.Update(0.1f);
  EXPECT_EQ(s.GetPosition(), Vec2());
}

TEST_F(TouchScrollTest, BarsFadeAndStayInsideTheRectangle) {
  ScrollBarQuad quads[4];
  s.SetState(TouchScroll::kSnap, false);
  s.SetPosition(Vec2(0.5f, 0.0f));
  s.Update(0.0f);
  ASSERT_EQ(s.BuildBars(quads), 4);
  const float px = 1.0f / 800.0f, py = 1.0f / 600.0f;
  // The horizontal bar: half the width long, starting a quarter across.
  EXPECT_FLOAT_EQ(quads[0].x0, 0.25f);
  EXPECT_FLOAT_EQ(quads[0].x1, 0.75f);
  EXPECT_FLOAT_EQ(quads[0].y1, 1.0f - 2.0f * py);
  EXPECT_NEAR(quads[0].y1 - quads[0].y0, 6.0f * py, 1e-6f);
  EXPECT_EQ(quads[0].colour >> 24, 127u);
  EXPECT_FLOAT_EQ(quads[1].x0, 0.25f + px) << "the fill is inset by a pixel";
  // The vertical bar at the top is held 6 pixels inside.
  EXPECT_FLOAT_EQ(quads[2].y0, 6.0f * py);
  EXPECT_FLOAT_EQ(quads[2].x1, 1.0f - 2.0f * px);

  for (int i = 0; i < 3; ++i) s.Update(0.125f);  // idle: the counter runs
  ASSERT_EQ(s.BuildBars(quads), 4);
  EXPECT_EQ(quads[0].colour >> 24, 63u) << "alpha falls in the second half";
  s.Update(0.0625f);
  ASSERT_EQ(s.BuildBars(quads), 4);
  EXPECT_EQ(quads[0].colour >> 24, 31u) << "and goes on falling to the end";
  s.Update(0.25f);
  EXPECT_EQ(s.BuildBars(quads), 0);

  // A view as large as its bounds has no bars.
  s.SetBounds(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  s.SetState(TouchScroll::kSpringBack, false);
  s.Update(0.0f);
  EXPECT_EQ(s.BuildBars(quads), 0);
}

}  // namespace
