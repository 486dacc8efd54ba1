// The game's tutorial runner keeps the player's answers in the profile:
// a yes to the starter question raises value 10 and leaves 37 alone, a no
// raises 37, the main chain played out raises 36 while a side tutorial's
// end does not; and it stands still while a watched scene's letterbox
// bars are queued. While its step named "starter" asks its question, the
// Yes/No box on top does not hold the game's input.

#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/temp_dir.h"
#include "core/script_constants.h"
#include "dialog/tutorial.h"
#include "dialog/tutorial_event.h"
#include "gameflow/ui_popup_manager.h"
#include "game/app/pz2_game_rms.h"
#include "game/app/pz2_profile.h"
#include "game/states/pz2_tutorial.h"
#include "hom/core/hom_profile_data.h"
#include "hom/play/item/hom_cutscene_bars.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "hom/root/hom_framework.h"
#include "ui/ui_manager.h"

namespace {

// Exercises the tutorial runner against a real profile store, a letterbox queue and a popup
// manager. Calls on the runner are judged by the three profile values they leave, by its frozen
// state, or by the open flag of the Yes/No box after a tick. The queue, the popups and the loaded
// tutorial steps live in shared instances that outlast a test, so the tests put them back by hand.
class PZ2TutorialValues : public ::testing::Test {
 protected:
  void SetUp() override {
    store_.Load();
    GameRMS::SetInstance(&store_);
    ASSERT_TRUE(store_.AddProfile("Ann", "english", ""));
  }
  void TearDown() override {
    // Bars are queued under the fixture's address, so they have to be gone before the fixture is;
    // this also runs for tests that queued none.
    hom::HOMCutsceneBars::Instance().Remove(this);
    hom::HOMProfileData::Instance().DeleteAll();
    GameRMS::SetInstance(nullptr);
  }
  struct Values {
    int32_t accepted, completed, declined;
    // Comparing all three together means a case also proves that the values it does not name
    // stayed 0.
    bool operator==(const Values&) const = default;
  };
  // The constants' names do not match the fields one for one: a refusal is held in
  // kValueTutorialFinished, and the main chain played out in kValueTutorialStopped.
  static Values Read() {
    return {PZ2GetProfileValue(kValueTutorialStarted), PZ2GetProfileValue(kValueTutorialStopped),
            PZ2GetProfileValue(kValueTutorialFinished)};
  }

  testing_util::DataRoot data_;
  testing_util::TempDir saves_;
  hom::HOMFramework framework_;
  PZ2GameRMS store_{saves_.Path() + "/", "pz2.rms"};
};

TEST_F(PZ2TutorialValues, YesNoAndTheEndOfTheMainChainEachRaiseTheirOwnValue) {
  struct Case {
    const char* what;
    void (*play)(pz2::PZ2Tutorial&);
    Values expected;
  };
  // An empty name starts the main chain, a given name a side tutorial. That is why the same Start
  // and Stop pair gives {0, 1, 0} in one row and {0, 0, 0} in another.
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
         // The refusal ends the chain, so the Stop after it must not count as playing it out: {0,
         // 0, 1}, not {0, 1, 1}.
         t.Start("");
         t.Abort();
         t.Stop();
       },
       {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // The rows share one profile, so a value raised by the previous row would show up in this one.
    for (int32_t v : {kValueTutorialStarted, kValueTutorialStopped, kValueTutorialFinished}) PZ2SetProfileValue(v, 0);
    pz2::PZ2Tutorial tutorial(nullptr, "game");
    c.play(tutorial);
    EXPECT_EQ(Read(), c.expected) << c.what;
  }
}

TEST_F(PZ2TutorialValues, QueuedLetterboxBarsFreezeTheTutorial) {
  // Checks that the queue starts empty; otherwise the later true could come from someone else's
  // bars.
  EXPECT_FALSE(pz2::PZ2Tutorial::IsFrozen());
  hom::NonInteractiveSceneInfo scene;
  scene.name = "arrival";
  hom::HOMCutsceneBars::Instance().Add(this, &scene);
  EXPECT_TRUE(pz2::PZ2Tutorial::IsFrozen()) << "bars queued";
  hom::HOMCutsceneBars::Instance().Remove(this);
  EXPECT_FALSE(pz2::PZ2Tutorial::IsFrozen());
}

// Each child ends in a comma, the last one included, which a Lua table accepts.
std::string BoxPanel() {
  std::string children;
  for (const char* name : {"YesNoText", "YesWidget", "NoWidget"})
    children += std::string("{ Name = '") + name + "', Pos = { 0.01, 0.01 }, Size = { 0.1, 0.05 } },";
  return "Panel = { Name = 'Yesno', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = {" + children + "} }\n";
}

TEST_F(PZ2TutorialValues, TheStartersYesNoBoxOnTopLetsTheGamesInputGo) {
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  popups.Reset();
  ui::UIManager::Instance().Reset();
  data_.Write("ui/Yesno.ui", BoxPanel());
  // Two steps share the type and differ in name, so the table can show that the name decides
  // whether the input is released.
  data_.Write("infos/tutorial.lua",
              "Tutorial = {\n"
              "{ Name = 'Starter', Type = 'starter', Message = 'TUT_START', Next = 'wait' },\n"
              "{ Name = 'ask', Type = 'starter', Message = 'TUT_ASK', Next = 'wait' },\n"
              "{ Name = 'wait', Type = 'wait' },\n"
              "}\n");
  // Steps loaded earlier are dropped after the new script is written, so that the next use reads
  // this one.
  tutorial::TutorialData::Destroy();
  struct Case {
    const char* what;
    const char* step;
    bool asFront;
    bool released;
  };
  const Case cases[] = {
      {"the step named starter, its box the topmost", "Starter", false, true},
      {"the step named starter, its box the front popup", "Starter", true, true},
      {"a starter step of another name", "ask", false, false},
  };
  for (const Case& c : cases) {
    pz2::PZ2Tutorial tutorial(nullptr, "game");
    tutorial.Start(c.step);
    // The first tick raises the box; the popup manager's update then brings it to the shown state
    // that the second tick depends on.
    tutorial.Tick(0.1f);
    ASSERT_NE(tutorial.GetCurrent(), nullptr) << c.what;
    gameflow::UIPopup* box = popups.FindPopup(gameflow::UIPopupManager::kYesNoLookup);
    ASSERT_NE(box, nullptr) << c.what;
    if (c.asFront) popups.ShowPopup(gameflow::UIPopupManager::kYesNoLookup, true, true);
    popups.Update();
    ASSERT_TRUE(box->IsShown()) << c.what;
    // Set to true by hand so that the next tick alone decides the outcome: a released row must
    // turn it false, the "ask" row must leave it true.
    box->countsAsOpen = true;
    tutorial.Tick(0.1f);
    EXPECT_EQ(box->countsAsOpen, !c.released) << c.what;
    // Hides the box and lets the manager carry that out, so the next row begins without a box on
    // screen.
    popups.HideAll(false);
    popups.Update();
  }
  // Another popup over the box keeps the box as it is.
  data_.Write("ui/cover.ui", "Panel = { Name = 'cover', Pos = { 0.0, 0.0 }, Size = { 1.0, 1.0 } }\n");
  pz2::PZ2Tutorial tutorial(nullptr, "game");
  tutorial.Start("Starter");
  tutorial.Tick(0.1f);
  popups.Update();
  gameflow::UIPopup* box = popups.FindPopup(gameflow::UIPopupManager::kYesNoLookup);
  ASSERT_TRUE(box && box->IsShown());
  // Same step as the first row, but now with a cover on top: the flag that turned false there must
  // stay true here.
  ASSERT_NE(popups.ShowPopup("cover", true, true), nullptr);
  popups.Update();
  box->countsAsOpen = true;
  tutorial.Tick(0.1f);
  EXPECT_TRUE(box->countsAsOpen) << "the box is not the current popup";
  popups.Reset();
  ui::UIManager::Instance().Reset();
  tutorial::TutorialData::Destroy();
}

}  // namespace
