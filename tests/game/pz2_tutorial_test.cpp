// The game's tutorial runner keeps the player's answers in the profile:
// a yes to the starter question raises value 10 and leaves 37 alone, a no
// raises 37, the main chain played out raises 36 while a side tutorial's
// end does not; and it stands still while a watched scene's letterbox
// bars are queued.

#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/temp_dir.h"
#include "core/script_constants.h"
#include "game/pz2_game_rms.h"
#include "game/pz2_profile.h"
#include "game/pz2_tutorial.h"
#include "hom/core/hom_profile_data.h"
#include "hom/play/item/hom_cutscene_bars.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/root/hom_framework.h"

namespace {

// Runs the tutorial against a real profile store in a temporary folder and checks what each way of
// ending it leaves in the profile. The store is installed as the global GameRMS instance, through
// which the free profile-value functions are expected to reach it. The letterbox test uses the
// fixture's own address as the key under which its bars are queued.
class PZ2TutorialValues : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.Load();
    GameRMS::SetInstance(&store_);
    ASSERT_TRUE(store_.AddProfile("Ann", "english", ""));
  }
  // The bars, profile data and store pointer are global and would outlast the fixture; the pointer
  // is cleared while store_ still exists, since members are destroyed after TearDown.
  void TearDown() override {
    hom::HOMCutsceneBars::Instance().Remove(this);
    hom::HOMProfileData::Instance().DeleteAll();
    GameRMS::SetInstance(nullptr);
  }
  struct Values {
    int32_t accepted, completed, declined;
    bool operator==(const Values&) const = default;
  };
  // Field names follow the outcome, not the constants: Stopped is read as completed and Finished
  // as declined, so a refusal reads {0, 0, 1}.
  static Values Read() {
    return {PZ2GetProfileValue(kValueTutorialStarted), PZ2GetProfileValue(kValueTutorialStopped),
            PZ2GetProfileValue(kValueTutorialFinished)};
  }

  testing_util::DataRoot data_;
  testing_util::TempDir saves_;
  hom::HOMFramework framework_;
  // Declared after saves_, whose path it needs at construction.
  PZ2GameRMS store_{saves_.Path() + "/", "pz2.rms"};
};

TEST_F(PZ2TutorialValues, YesNoAndTheEndOfTheMainChainEachRaiseTheirOwnValue) {
  struct Case {
    const char* what;
    void (*play)(pz2::PZ2Tutorial&);
    Values expected;
  };
  const Case cases[] = {
      {"yes", [](pz2::PZ2Tutorial& t) { t.OnStarterAccepted(); }, {1, 0, 0}},
      {"no", [](pz2::PZ2Tutorial& t) { t.Abort(); }, {0, 0, 1}},
      {"main chain completed",
       [](pz2::PZ2Tutorial& t) {
         t.Start("");
         t.Stop();
       },
       {0, 1, 0}},
      {"side tutorial ended",
       [](pz2::PZ2Tutorial& t) {
         t.Start("tutorial_collectible");
         t.Stop();
       },
       {0, 0, 0}},
      {"refused, then stopped",
       [](pz2::PZ2Tutorial& t) {
         t.Start("");
         t.Abort();
         t.Stop();
       },
       {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // All cases share one profile, so without this reset an earlier case's 1 would show up in the
    // next comparison.
    for (int32_t v : {kValueTutorialStarted, kValueTutorialStopped, kValueTutorialFinished}) PZ2SetProfileValue(v, 0);
    pz2::PZ2Tutorial tutorial(nullptr, "game");
    c.play(tutorial);
    EXPECT_EQ(Read(), c.expected) << c.what;
  }
}

TEST_F(PZ2TutorialValues, QueuedLetterboxBarsFreezeTheTutorial) {
  EXPECT_FALSE(pz2::PZ2Tutorial::IsFrozen());
  hom::NonInteractiveSceneInfo scene;
  scene.name = "arrival";
  hom::HOMCutsceneBars::Instance().Add(this, &scene);
  EXPECT_TRUE(pz2::PZ2Tutorial::IsFrozen()) << "bars queued";
  // Also needed because scene is a local whose address was handed to Add.
  hom::HOMCutsceneBars::Instance().Remove(this);
  EXPECT_FALSE(pz2::PZ2Tutorial::IsFrozen());
}

}  // namespace
