// The hint's charge on a fake clock: a hint drains the bar fifteen times
// faster than it fills, the bar fills over the difficulty's recharge time,
// and only a full bar counts as charged.

#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/temp_dir.h"
#include "core/script_constants.h"
#include "game/app/pz2_game_rms.h"
#include "game/play/pz2_hint.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_profile_data.h"
#include "hom/root/hom_framework.h"

namespace {

// Drives the hint's charge by hand with fixed ticks, using recharge times of 30 and 60 seconds
// from a constants file written for the test. The difficulty is read from a profile value, so
// SetUp also needs a store with a profile in it. Each test sets the difficulty first, then
// attaches or resets the hint, and moves time on with Run.
class PZ2HintCharge : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.Write("infos/constants.lua", R"(Constants = {
      { Name = "HO_TIMER_EASY", Data = 30 },
      { Name = "HO_TIMER_MEDIUM", Data = 60 },
    })");
    script::ScriptConstants::Instance().Load();
    store_.Load();
    GameRMS::SetInstance(&store_);
    ASSERT_TRUE(store_.AddProfile("Ann", "english", ""));
  }
  void TearDown() override {
    hom::HOMProfileData::Instance().DeleteAll();
    GameRMS::SetInstance(nullptr);
    // The constants outlive the fixture, so the file is replaced and loaded again to keep these
    // times out of later tests.
    data_.Write("infos/constants.lua", "");
    script::ScriptConstants::Instance().Load();
  }
  // Runs the hint for a time in frames of a sixtieth of a second.
  static void Run(pz2::PZ2Hint& hint, float seconds) {
    // The half rounds to the nearest frame; a product just under 33 would otherwise be cut to 32
    // ticks.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) hint.Tick(1.0f / 60.0f);
  }

  testing_util::DataRoot data_;
  testing_util::TempDir saves_;
  hom::HOMFramework framework_;
  PZ2GameRMS store_{saves_.Path() + "/", "pz2.rms"};
};

TEST_F(PZ2HintCharge, OnEasyAHintDrainsInTwoSecondsAndTheBarIsFullAgainThirtySecondsLater) {
  PZ2SetProfileValue(kValueDifficulty, 0);
  pz2::PZ2Hint hint;
  hint.Attach(nullptr);
  EXPECT_TRUE(hint.IsCharged()) << "a hint starts charged";
  EXPECT_EQ(hint.GetSecondsToCharge(), 0.0f);
  EXPECT_EQ(hint.GetShown(), 1.0f);

  hint.Use();
  EXPECT_FALSE(hint.IsCharged());
  // The 2 s of draining are not counted in: 30, not 32.
  EXPECT_FLOAT_EQ(hint.GetSecondsToCharge(), 30.0f) << "a whole recharge lies ahead while it drains";
  Run(hint, 0.5f);
  EXPECT_NEAR(hint.GetShown(), 0.75f, 0.01f) << "a quarter drained";
  Run(hint, 1.0f);
  EXPECT_NEAR(hint.GetShown(), 0.25f, 0.01f) << "three quarters drained";
  EXPECT_TRUE(hint.IsDraining());
  // 0.5 s of draining is left; the extra 0.05 s covers rounding in the summed ticks and fills at
  // most 0.05 / 30, under 0.002 of the bar.
  Run(hint, 0.55f);
  EXPECT_FALSE(hint.IsDraining()) << "empty after 2 s";
  EXPECT_LT(hint.GetShown(), 0.01f);

  Run(hint, 7.5f);
  EXPECT_NEAR(hint.GetShown(), 0.25f, 0.01f) << "a quarter filled";
  EXPECT_NEAR(hint.GetSecondsToCharge(), 22.5f, 0.1f);
  Run(hint, 15.0f);
  EXPECT_NEAR(hint.GetShown(), 0.75f, 0.01f) << "three quarters filled";
  EXPECT_FALSE(hint.IsCharged());
  // Brings the time since the drain to about 30.1 s, just past the full recharge.
  Run(hint, 7.6f);
  EXPECT_TRUE(hint.IsCharged()) << "full 30 s after the drain";
  EXPECT_EQ(hint.GetShown(), 1.0f);
}

TEST_F(PZ2HintCharge, AnOffHintIsNeverChargedAndAResetTakesTheDifficultysTime) {
  PZ2SetProfileValue(kValueDifficulty, 1);
  pz2::PZ2Hint hint;
  hint.Reset();
  hint.SetEnabled(false);
  EXPECT_FALSE(hint.IsCharged());
  EXPECT_FLOAT_EQ(hint.GetSecondsToCharge(), 60.0f) << "medium's recharge";
  // No tick has run since the hint was switched off, so the shown level is refreshed by hand
  // before it is read.
  hint.UpdateProgress();
  EXPECT_EQ(hint.GetShown(), 0.0f);
  hint.SetEnabled(true);
  hint.Use();
  // Medium drains in 60 / 15 = 4 s, so 10 s leave the bar about a tenth full, and only the reset
  // can explain the charge.
  Run(hint, 10.0f);
  hint.Reset();
  EXPECT_TRUE(hint.IsCharged()) << "a reset charges at once";
}

}  // namespace
