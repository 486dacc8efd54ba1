/*
 * Drives math::Scrolling with a scripted pointer and checks where the view ends up. Each Update
 * takes the seconds passed and either advances a running auto scroll or turns a pointer near the
 * window's edge into a step, then keeps the position inside the bounds. The pointer source is
 * shared by all scrollers, so the fixture sets it before each test and clears it afterwards.
 */
#include "core/scrolling.h"

#include <gtest/gtest.h>

namespace {

using math::Vec2;

// Starts in the middle of the window, outside every edge band, so nothing moves until a test
// places the pointer.
class FakePointer : public math::ScrollPointerSource {
 public:
  Vec2 GetPointerPosition() const override { return pointer; }
  bool IsFullscreenFourThree() const override { return fourThree; }
  Vec2 pointer{0.5f, 0.5f};
  bool fourThree = false;
};

class TestScroll : public math::Scrolling {
 public:
  void GetScrollBounds(Vec2& min, Vec2& max) override {
    min = boundsMin;
    max = boundsMax;
  }
  void OnScrollEnd() override { ++ends; }
  bool IsScrollEnabled() const override { return enabled; }
  bool UseAspectMouse() const override { return aspect; }

  // Wide enough that clamping does not affect the step tests; the bounds test narrows them.
  Vec2 boundsMin{-100.0f, -100.0f};
  Vec2 boundsMax{100.0f, 100.0f};
  int ends = 0;
  bool enabled = true;
  bool aspect = true;
};

class ScrollingTest : public ::testing::Test {
 protected:
  void SetUp() override { math::Scrolling::SetPointerSource(&pointer); }
  // The source is held by address, so it is cleared before the fixture and its pointer member are
  // destroyed.
  void TearDown() override { math::Scrolling::SetPointerSource(nullptr); }
  FakePointer pointer;
  TestScroll view;
};

TEST_F(ScrollingTest, StartsIdle) {
  EXPECT_EQ(view.position, Vec2());
  EXPECT_FLOAT_EQ(view.zoom, 1.0f);
  EXPECT_FLOAT_EQ(view.scrollCounter.start, 1.0f);
  // A negative remaining time means that no auto scroll is running.
  EXPECT_FLOAT_EQ(view.scrollCounter.remaining, -1.0f);
  EXPECT_FALSE(view.moved);
  EXPECT_TRUE(view.CanScroll());
  EXPECT_FLOAT_EQ(view.GetEdgeSize(), 0.1f);
  EXPECT_FLOAT_EQ(view.GetEdgeSpeed(), 1.5f);
}

TEST_F(ScrollingTest, EdgeStepGrowsWithDepthIntoTheBand) {
  const struct {
    float mouseX;
    bool fourThree;
    float dx;
  } cases[] = {
      {0.05f, false, -0.0075f},  // 1.5 * 0.1 * (0.1 - 0.05)
      {0.5f, false, 0.0f},
      {0.97f, false, 0.0105f},   // 1.5 * 0.1 * (0.97 - 0.9)
      {0.0f, false, -0.015f},    // s * e per second at the very edge
      // Full screen 4:3: x is taken relative to the centred picture, so the
      // window's 0.15 is the picture's 0.0333.
      {0.15f, true, -1.5f * 0.1f * (0.1f - (0.15f - 0.125f) * 1.3333333f)},
      {0.05f, true, -0.015f},    // left of the picture clamps to its edge
  };
  for (const auto& c : cases) {
    // Back to the origin each time, so the position equals one single step.
    view.position = Vec2();
    pointer.pointer = Vec2(c.mouseX, 0.5f);
    pointer.fourThree = c.fourThree;
    view.Update(0.1f);
    EXPECT_NEAR(view.position.x, c.dx, 1e-6f) << c.mouseX;
    EXPECT_FLOAT_EQ(view.position.y, 0.0f);
    EXPECT_EQ(view.moved, c.dx != 0.0f);
  }
  // Without the aspect mapping the window position is used as it is.
  view.aspect = false;
  view.position = Vec2();
  pointer.pointer = Vec2(0.15f, 0.5f);
  pointer.fourThree = true;
  view.Update(0.1f);
  // 0.15 lies outside the 0.1 band, so the pointer that moved the view when mapped to the picture
  // does nothing here.
  EXPECT_FLOAT_EQ(view.position.x, 0.0f);
}

TEST_F(ScrollingTest, ZoomScalesTheEdgeStep) {
  view.zoom = 2.0f;
  pointer.pointer = Vec2(0.5f, 0.97f);
  view.Update(0.1f);
  // 0.97 is 0.07 deep in the band: 2 * 1.5 * 0.1 * 0.07 = 0.021.
  EXPECT_NEAR(view.position.y, 0.021f, 1e-6f);
}

TEST_F(ScrollingTest, AutoScrollRunsAtConstantSpeedThenFallsBack) {
  view.from = Vec2();
  view.to = Vec2(1, 0);
  view.scrollCounter.Start(2.0f);
  pointer.pointer = Vec2(0.97f, 0.5f);  // edge scrolling waits while the auto scroll runs
  view.Update(0.5f);
  EXPECT_NEAR(view.position.x, 0.25f, 1e-6f);
  view.Update(1.0f);
  EXPECT_NEAR(view.position.x, 0.75f, 1e-6f);
  view.Update(1.0f);
  // 2.5 seconds have passed on a 2 second scroll; the view stops exactly on the target instead of
  // running on to 1.25.
  EXPECT_EQ(view.position, Vec2(1, 0));
  EXPECT_FLOAT_EQ(view.scrollCounter.remaining, -1.0f);
  EXPECT_TRUE(view.moved);
  view.Update(0.1f);  // back to edge scrolling
  EXPECT_NEAR(view.position.x, 1.0105f, 1e-6f);
}

TEST_F(ScrollingTest, FinishAutoScrollJumpsToTheTarget) {
  view.to = Vec2(0.3f, 0.2f);
  view.scrollCounter.Start(5.0f);
  // Takes effect at once, without an Update.
  view.FinishAutoScroll();
  EXPECT_EQ(view.position, Vec2(0.3f, 0.2f));
  EXPECT_FLOAT_EQ(view.scrollCounter.remaining, -1.0f);
}

TEST_F(ScrollingTest, StaysInsideTheBounds) {
  view.boundsMin = Vec2(0, 0);
  view.boundsMax = Vec2(2, 1);
  pointer.pointer = Vec2(1.0f, 1.0f);
  // At the very edge a step is 0.015, so 200 of them cover 3 units, more than the whole range. At
  // zoom 1 the view is 1 wide and 1 high, which leaves x from 0 to 1 and y only 0.
  for (int i = 0; i < 200; ++i) view.Update(0.1f);
  EXPECT_FLOAT_EQ(view.position.x, 1.0f);
  EXPECT_FLOAT_EQ(view.position.y, 0.0f);
  pointer.pointer = Vec2(0.0f, 0.0f);
  for (int i = 0; i < 200; ++i) view.Update(0.1f);
  EXPECT_EQ(view.position, Vec2(0, 0));
}

TEST_F(ScrollingTest, OnScrollEndOnceWhenTheViewStops) {
  pointer.pointer = Vec2(0.0f, 0.5f);
  view.Update(0.1f);
  view.Update(0.1f);
  EXPECT_EQ(view.ends, 0);
  pointer.pointer = Vec2(0.5f, 0.5f);
  view.Update(0.1f);
  view.Update(0.1f);
  view.Update(0.1f);
  // The first update without movement reports the end; the two idle ones after it must not report
  // it again.
  EXPECT_EQ(view.ends, 1);
}

TEST_F(ScrollingTest, DisabledOrWithoutPointerNothingMoves) {
  pointer.pointer = Vec2(0.0f, 0.0f);
  view.enabled = false;
  view.Update(0.1f);
  EXPECT_EQ(view.position, Vec2());
  // Enabled again, so that only the absent pointer source can be what keeps the view still.
  view.enabled = true;
  math::Scrolling::SetPointerSource(nullptr);
  view.Update(0.1f);
  EXPECT_EQ(view.position, Vec2());
  EXPECT_FALSE(view.moved);
}

TEST(ScrollingClamp, Table) {
  const struct {
    Vec2 in;
    Vec2 min, max;
    float zoom;
    Vec2 out;
  } cases[] = {
      {Vec2(5, 5), Vec2(0, 0), Vec2(2, 1), 1.0f, Vec2(1, 0)},
      {Vec2(-1, -1), Vec2(0, 0), Vec2(2, 1), 1.0f, Vec2(0, 0)},
      {Vec2(5, 5), Vec2(0, 0), Vec2(2, 1), 2.0f, Vec2(3.5f, 1.5f)},  // max * zoom - 1 / zoom
      {Vec2(5, -5), Vec2(0, 0), Vec2(2, 1), 0.0f, Vec2(5, -5)},      // zoom 0: nothing clamped
      {Vec2(5, -5), Vec2(0, 0), Vec2(2, 1), -1.0f, Vec2(5, -5)},
      {Vec2(5, 5), Vec2(3, 3), Vec2(1, 1), 1.0f, Vec2(3, 3)},        // crossing limits: the lower wins
  };
  for (const auto& c : cases) {
    Vec2 p = c.in;
    // The upper limit is max * zoom - 1 / zoom: for max (2, 1) at zoom 2 that is 4 - 0.5 = 3.5 and
    // 2 - 0.5 = 1.5. In the last case it is 1 - 1 = 0, below the minimum of 3, and the minimum is
    // kept.
    math::Scrolling::ClampToBounds(p, c.min, c.max, c.zoom);
    EXPECT_EQ(p, c.out) << c.zoom;
  }
}

}  // namespace
