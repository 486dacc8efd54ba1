#include "core/timer.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

// A timer driven by a hand-moved clock that starts well away from zero.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_.Set(1000.0);
    platform::SetClock(&clock_);
    util::Timer::RestartClock();
    timer_ = std::make_unique<util::Timer>();
  }
  void TearDown() override { platform::SetClock(nullptr); }

  // One frame that took the given seconds.
  void Frame(double seconds) {
    clock_.Advance(seconds);
    timer_->Tick();
  }

  platform::FakeClock clock_;
  std::unique_ptr<util::Timer> timer_;
};

TEST_F(TimerTest, SlowFrameIsClampedAndTheNextFrameIsPulledTowardsIt) {
  for (int i = 0; i < 30; ++i) Frame(0.016);
  EXPECT_NEAR(timer_->GetFrameDelta(), 0.016f, 1e-5f);

  Frame(2.0);  // clamped to 0.1, then half of it is the previous 0.016
  EXPECT_NEAR(timer_->GetFrameDelta(), 0.058f, 1e-5f);
  EXPECT_LE(timer_->GetFrameDelta(), 0.1f);

  Frame(0.016);
  EXPECT_NEAR(timer_->GetFrameDelta(), 0.037f, 1e-5f);
  EXPECT_NEAR(timer_->GetTotalTime(), 30 * 0.016f + 2.0f + 0.016f, 1e-3f);
}

// The smoothing is the previous delta's share: with a quarter, a slow
// frame counts three quarters.
TEST_F(TimerTest, TheSmoothingIsThePreviousDeltasShare) {
  timer_->SetSmoothing(0.25f);
  for (int i = 0; i < 30; ++i) Frame(0.016);
  Frame(2.0);
  EXPECT_NEAR(timer_->GetFrameDelta(), 0.1f * 0.75f + 0.016f * 0.25f, 1e-5f);
}

TEST_F(TimerTest, WithoutSmoothingASlowFrameGivesExactlyTheMaxDelta) {
  timer_->SetSmoothing(0.0f);
  Frame(2.0);
  EXPECT_FLOAT_EQ(timer_->GetFrameDelta(), 0.1f);

  timer_->SetMaxDelta(0.02f);
  Frame(1.0);
  EXPECT_FLOAT_EQ(timer_->GetFrameDelta(), 0.02f);
}

TEST_F(TimerTest, StillOrBackwardClockGivesTheFloorAndNoGameTime) {
  Frame(0.0);  // the smoothed half of the floor is raised to the floor again
  EXPECT_FLOAT_EQ(timer_->GetFrameDelta(), util::Timer::kMinDelta);
  EXPECT_EQ(timer_->GetTotalTime(), 0.0f);

  timer_->SetSmoothing(0.0f);
  Frame(0.5);
  const float total = timer_->GetTotalTime();
  Frame(-0.25);  // still above the clock's origin
  EXPECT_FLOAT_EQ(timer_->GetFrameDelta(), util::Timer::kMinDelta);
  EXPECT_EQ(timer_->GetTotalTime(), total);

  // Far below the origin: the origin moves and time is never negative.
  clock_.Set(10.0);
  EXPECT_EQ(util::Timer::GetTime(), 0.0);
  timer_->Tick();
  EXPECT_FLOAT_EQ(timer_->GetFrameDelta(), util::Timer::kMinDelta);
  EXPECT_EQ(timer_->GetTotalTime(), total);
  Frame(0.05);
  EXPECT_NEAR(util::Timer::GetTime(), 0.05, 1e-9);
  EXPECT_NEAR(timer_->GetFrameDelta(), 0.05f, 1e-6f);
}

TEST_F(TimerTest, SettersClampTheirValues) {
  struct Case {
    float given, maxDelta, fpsInterval;
  };
  const Case cases[] = {
      {1.0f, 0.2f, 1.0f}, {0.001f, 0.005f, 0.2f}, {5.0f, 0.2f, 1.0f},
      {0.1f, 0.1f, 0.2f}, {0.05f, 0.05f, 0.2f},   {0.5f, 0.2f, 0.5f},
  };
  for (const Case& c : cases) {
    timer_->SetMaxDelta(c.given);
    timer_->SetFpsInterval(c.given);
    EXPECT_FLOAT_EQ(timer_->GetMaxDelta(), c.maxDelta) << c.given;
    EXPECT_FLOAT_EQ(timer_->GetFpsInterval(), c.fpsInterval) << c.given;
  }
}

TEST_F(TimerTest, FramesPerSecondIsZeroUntilTheFirstIntervalHasPassed) {
  for (int i = 0; i < 3; ++i) Frame(0.25);
  EXPECT_EQ(timer_->GetFps(), 0.0f);
  Frame(0.25);
  EXPECT_FLOAT_EQ(timer_->GetFps(), 4.0f);
  EXPECT_EQ(timer_->GetFrameCount(), 4);

  // The next interval counts afresh; a stalled clock adds frames but no time.
  timer_->SetFpsInterval(0.5f);
  Frame(0.0);
  Frame(0.25);
  EXPECT_FLOAT_EQ(timer_->GetFps(), 4.0f);
  Frame(0.25);
  EXPECT_FLOAT_EQ(timer_->GetFps(), 6.0f);
}

TEST_F(TimerTest, SleepGoesThroughTheProgramClock) {
  const double before = util::Timer::GetTime();
  util::Sleep(250);
  EXPECT_NEAR(util::Timer::GetTime() - before, 0.25, 1e-9);
  EXPECT_FLOAT_EQ(util::Timer::GetTimeF(), static_cast<float>(util::Timer::GetTime()));
}

}  // namespace
