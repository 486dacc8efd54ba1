/*
 * Checks how util::Profiler turns timed blocks into per-frame figures, on a clock that moves only
 * when a test advances it. A ProfilingScope charges its lifetime to a named group, BeginFrame
 * resets the running amounts, and EndFrame closes them into last, max and count. A frame start
 * must lie after the clock's origin, so the fixture moves the clock on before any test body runs.
 */
#include "core/profiler.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/fake_clock.h"
#include "core/timer.h"
#include "platform/clock.h"

namespace {

// A profiler on a hand-moved clock whose origin lies one second back.
class ProfilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetClock(&clock_);
    util::Timer::RestartClock();
    util::Timer::GetTime();  // the clock's origin
    // This has to follow the GetTime call that fixes the origin; otherwise BeginFrame would note a
    // start of 0, which counts as no start.
    clock_.Advance(1.0);
  }
  // TearDown runs before the fixture's members are destroyed, so clock_ is unhooked while it still
  // exists.
  void TearDown() override { platform::SetClock(nullptr); }

  // A block that took the given seconds, charged to a group.
  void Block(const char* group, double seconds) {
    // The scope lives until the function returns, so the advance below falls inside it.
    util::ProfilingScope scope(group, profiler_);
    clock_.Advance(seconds);
  }

  platform::FakeClock clock_;
  util::Profiler profiler_;
};

TEST_F(ProfilerTest, DisabledProfilingChargesAndChangesNothing) {
  profiler_.BeginFrame();
  Block("Render", 0.01);
  Block("Unknown", 0.01);
  profiler_.EndFrame();
  EXPECT_EQ(profiler_.GetFrames(), 0);
  EXPECT_EQ(profiler_.GetTotal(), 0.0f);
  EXPECT_EQ(profiler_.FindGroup("Render")->current, 0.0f);
  EXPECT_EQ(profiler_.FindGroup("Render")->count, 0u);
  EXPECT_EQ(profiler_.FindGroup("Unknown"), nullptr);
}

TEST_F(ProfilerTest, FramesCloseEveryGroupIncludingNewAndIdleOnes) {
  profiler_.SetEnabled(true);
  profiler_.BeginFrame();
  Block("Render", 0.004);
  Block("GameLoop", 0.006);  // unknown: made on the spot
  Block("render", 0.001);    // names ignore case
  // Time outside any block still belongs to the frame: 0.004 + 0.006 + 0.001 + 0.002 = 0.013.
  clock_.Advance(0.002);
  profiler_.EndFrame();

  const util::ProfilingGroup* render = profiler_.FindGroup("Render");
  const util::ProfilingGroup* ui = profiler_.FindGroup("UI");
  const util::ProfilingGroup* loop = profiler_.FindGroup("GameLoop");
  ASSERT_TRUE(render && ui && loop);
  EXPECT_EQ(profiler_.GetFrames(), 1);
  EXPECT_NEAR(profiler_.GetFrameTime(), 0.013f, 1e-6f);
  EXPECT_NEAR(render->last, 0.005f, 1e-6f);
  EXPECT_EQ(render->current, 0.0f);
  EXPECT_NEAR(loop->last, 0.006f, 1e-6f);
  EXPECT_EQ(ui->count, 1u);  // no time, still counted
  EXPECT_EQ(ui->last, 0.0f);

  profiler_.BeginFrame();
  Block("Render", 0.003);
  profiler_.EndFrame();
  EXPECT_EQ(profiler_.GetFrames(), 2);
  // The pointers fetched in the first frame are still used here, so groups must stay in place
  // between frames.
  EXPECT_EQ(loop->count, 2u);
  EXPECT_EQ(loop->last, 0.0f);
  EXPECT_NEAR(loop->max, 0.006f, 1e-6f);
  // Idle frames weigh in: (0.006 + 0) / 2 = 0.003.
  EXPECT_NEAR(loop->GetAverage(), 0.003f, 1e-6f);
  EXPECT_NEAR(render->GetAverage(), 0.004f, 1e-6f);
  EXPECT_NEAR(profiler_.GetMax(), 0.013f, 1e-6f);
  // The two frames took 0.013 and 0.003, which average to 0.008.
  EXPECT_NEAR(profiler_.GetAverageFrameTime(), 0.008f, 1e-6f);
}

TEST_F(ProfilerTest, TimeChargedBeforeAFrameStartIsDropped) {
  profiler_.SetEnabled(true);
  Block("Render", 0.5);
  profiler_.BeginFrame();  // resets the groups
  profiler_.EndFrame();
  EXPECT_EQ(profiler_.FindGroup("Render")->last, 0.0f);
  EXPECT_EQ(profiler_.GetFrames(), 1);
}

TEST_F(ProfilerTest, NoFrameIsClosedBeforeAStartWasNoted) {
  profiler_.SetEnabled(true);
  profiler_.EndFrame();  // no start yet
  EXPECT_EQ(profiler_.GetFrames(), 0);

  // A start at the clock's origin counts as none.
  testing_util::FakeClockScope fresh;
  // With no GetTime call after the restart, BeginFrame itself takes the first reading and so
  // starts at 0.
  util::Timer::RestartClock();
  profiler_.BeginFrame();
  fresh.Advance(0.01);
  profiler_.EndFrame();
  EXPECT_EQ(profiler_.GetFrames(), 0);
  EXPECT_EQ(profiler_.FindGroup("UI")->count, 0u);
}

TEST_F(ProfilerTest, ReportLinesAndAveragesBeforeAnyFrame) {
  // With no frames closed, the averages answer 0 instead of dividing by zero.
  EXPECT_EQ(profiler_.GetAverageFrameTime(), 0.0f);
  EXPECT_EQ(profiler_.FindGroup("UI")->GetAverage(), 0.0f);

  profiler_.SetEnabled(true);
  profiler_.BeginFrame();
  Block("Render", 0.25);
  clock_.Advance(0.25);
  profiler_.EndFrame();
  const std::vector<std::string> lines = profiler_.ReportLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Total: 0.5000");
  // Searching leaves the order of the group lines open; only the total has a fixed place.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Render: 0.2500"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "UI: 0.0000"), lines.end());
}

TEST(ProfilerInstanceTest, StartsWithRenderAndUiAndIsOff) {
  util::Profiler& profiler = util::Profiler::Instance();
  EXPECT_EQ(&profiler, &util::Profiler::Instance());
  EXPECT_FALSE(profiler.IsEnabled());
  ASSERT_NE(profiler.FindGroup("Render"), nullptr);
  ASSERT_NE(profiler.FindGroup("UI"), nullptr);
  // This holds only while nothing else in the process adds a group to the shared instance; the
  // fixture's tests use their own profiler.
  EXPECT_EQ(profiler.GetGroups().Count(), 2);
  EXPECT_EQ(profiler.GetGroup("ui"), profiler.FindGroup("UI"));
}

}  // namespace
