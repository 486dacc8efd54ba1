// The letterbox bars: they open in a second and close in half of one, hold
// over a short gap between two scenes, give the interface and the pointer
// back while a modal box is in front, take a skip key while opening without
// stopping anything, read their captions from the scene table, and let go
// of an item that is destroyed while it holds them.

#include <gtest/gtest.h>

#include <string>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/progress/hom_cutscene_bars.h"
#include "ui/ui_manager.h"

namespace cutscene_bars_test {

using hom::HOMCutsceneBars;

// The bars, the interface manager, the popups and the scene table are all shared instances, so
// they are put back both before and after each case. Neither a case here nor another suite then
// sees the other's leftovers.
class CutsceneBarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Restore();
    ui::UIManager::Instance().Reset();
    ui::UIManager::Instance().uiEnabled = true;
    gameflow::UIPopupManager::Instance().Reset();
    // Dropping the table makes the next Instance() read the file again. A case can therefore write
    // its own file, or none, as long as it does so before its first use of the table.
    hom::NonInteractiveScenesData::Destroy();
  }
  void TearDown() override {
    Restore();
    gameflow::UIPopupManager::Instance().Reset();
    ui::UIManager::Instance().Reset();
    ui::UIManager::Instance().uiEnabled = true;
    hom::NonInteractiveScenesData::Destroy();
  }
  // The framework's settings, and no scene.
  static void Restore() {
    // A case's subscribers may be its locals, gone by now: they must not
    // hear the closing below.
    Bars().Started.Clear();
    Bars().Closed.Clear();
    Bars().Reset(true);
    // The timings in the cases rest on these values: with speed 1 the bars open in one second, and
    // with no hold time they start to close as soon as the last owner lets go.
    Bars().holdTime = 0.0f;
    Bars().skipKey = 0;
    Bars().speed = 1.0f;
  }
  static HOMCutsceneBars& Bars() { return HOMCutsceneBars::Instance(); }
  static void Run(float seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole step, so that 0.25 s gives 10 ticks
    // and 1.05 s gives 42 even if the division falls slightly short.
    const int steps = static_cast<int>(seconds / 0.025f + 0.5f);
    for (int i = 0; i < steps; ++i) Bars().Tick(0.025f);
  }
  static int32_t Locks(int32_t lockClass) { return HOMInteractionManager::Instance().GetLockCount(lockClass); }

  // Only the addresses of these two are used, as keys that tell one holder of the bars from
  // another. Their values play no part.
  int owner_ = 0;
  int other_ = 0;
};

TEST_F(CutsceneBarsTest, TheBarsOpenInASecondAndCloseInHalfOfOneWithTheInterfaceOffWhileUp) {
  int started = 0, closed = 0;
  // The lambda captures nothing; the counter's address is handed over at Subscribe and comes back
  // as the second argument. The counter is a local, so the subscription must be cleared before
  // anything fires after the case ends.
  Bars().Started.Subscribe(&started, [](HOMCutsceneBars*, void* o, intptr_t) { ++*static_cast<int*>(o); });
  Bars().Closed.Subscribe(&closed, [](HOMCutsceneBars*, void* o, intptr_t) { ++*static_cast<int*>(o); });
  Bars().Add(&owner_, nullptr);
  // The second Add by the same owner must neither fire Started again nor raise the lock counts to
  // 2. Otherwise the single Remove below would leave the bars held.
  Bars().Add(&owner_, nullptr);
  EXPECT_EQ(Bars().GetEntryCount(), 1u) << "an owner holds the bars once";
  EXPECT_EQ(started, 1);
  for (int32_t c = 0; c <= 3; ++c) EXPECT_EQ(Locks(c), 1) << "cursor-lock class " << c;
  Run(0.25f);
  EXPECT_NEAR(Bars().GetProgress(), 0.25f, 1e-4f);
  EXPECT_TRUE(ui::UIManager::Instance().uiEnabled) << "the interface stays until the bars are up";
  Run(0.5f);
  EXPECT_NEAR(Bars().GetProgress(), 0.75f, 1e-4f);
  Run(0.25f);
  // Forty additions of 0.025f may end a hair below 1. This tiny extra tick carries the progress
  // over the edge, where it is held at exactly 1.
  Bars().Tick(0.001f);
  EXPECT_FLOAT_EQ(Bars().GetProgress(), 1.0f) << "fully up after a second, and no further";
  EXPECT_FALSE(ui::UIManager::Instance().uiEnabled);

  Bars().Remove(&owner_);
  // 0.125 s at double speed takes off 0.25, which leaves 0.75.
  Run(0.125f);
  EXPECT_NEAR(Bars().GetProgress(), 0.75f, 1e-4f) << "closing runs twice as fast";
  Run(0.25f);
  EXPECT_NEAR(Bars().GetProgress(), 0.25f, 1e-4f);
  EXPECT_TRUE(ui::UIManager::Instance().uiEnabled) << "the interface is back below 0.9";
  // Closed is not fired by Remove: the bars are still a quarter open here, and the event comes
  // when the progress reaches 0.
  EXPECT_EQ(closed, 0);
  Run(0.125f);
  EXPECT_EQ(Bars().GetProgress(), 0.0f);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Bars().IsShown());
  // The locks were taken by the first Add, before any tick, and are given back only now that the
  // bars are gone.
  for (int32_t c = 0; c <= 3; ++c) EXPECT_EQ(Locks(c), 0) << "cursor-lock class " << c;
}

TEST_F(CutsceneBarsTest, ASceneThatFollowsWithinTheHoldTimeKeepsTheBarsUp) {
  Bars().holdTime = 0.1f;
  int closed = 0;
  Bars().Closed.Subscribe(&closed, [](HOMCutsceneBars*, void* o, intptr_t) { ++*static_cast<int*>(o); });
  Bars().Add(&owner_, nullptr);
  Run(1.05f);
  Bars().Remove(&owner_);
  // Half of the 0.1 s hold has passed when the next owner steps in.
  Run(0.05f);
  EXPECT_FLOAT_EQ(Bars().GetProgress(), 1.0f) << "the hold keeps them fully up";
  Bars().Add(&other_, nullptr);
  // This is far longer than the hold, so it is now the new entry and not the hold that keeps the
  // bars up.
  Run(0.5f);
  EXPECT_FLOAT_EQ(Bars().GetProgress(), 1.0f);
  EXPECT_EQ(closed, 0);
  Bars().Remove(&other_);
  // The hold takes up about 0.1 s of this, and the remaining 0.05 s closes the bars by roughly a
  // tenth. The check therefore asks only for less than 1.
  Run(0.15f);
  EXPECT_LT(Bars().GetProgress(), 1.0f) << "past the hold they close";
}

TEST_F(CutsceneBarsTest, AModalBoxInFrontGivesTheInterfaceAndThePointerBack) {
  testing_util::DataRoot root;
  // The box is built from a panel file, so the case brings a small one of its own with the text
  // and the two buttons.
  root.Write("ui/Yesno.ui",
             "Panel = { Name = 'Yesno', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.4 }, Children = {"
             "{ Name = 'YesNoText', Pos = { 0, 0 }, Size = { 0.1, 0.05 } },"
             "{ Name = 'YesWidget', Pos = { 0, 0.1 }, Size = { 0.1, 0.05 } },"
             "{ Name = 'NoWidget', Pos = { 0.2, 0.1 }, Size = { 0.1, 0.05 } } } }\n");
  Bars().Add(&owner_, nullptr);
  Run(1.05f);
  // A tick of no length gives the bars one more pass at full height without moving their clock.
  Bars().Tick(0.0f);
  ASSERT_FALSE(ui::UIManager::Instance().uiEnabled);
  ASSERT_EQ(Locks(0), 1);
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  ASSERT_NE(popups.ShowYesNo(u"Quit?", {}, {}, true), nullptr);
  // The popups are updated first, and the tick of the bars that follows takes the change up. The
  // bars notice the box in their Tick, not at the moment it is shown.
  popups.Update();
  Bars().Tick(0.05f);
  EXPECT_TRUE(ui::UIManager::Instance().uiEnabled);
  // Only lock class 0 is given up for the box. Class 1 keeps its count, because the scene behind
  // the box is still running.
  EXPECT_EQ(Locks(0), 0) << "the box needs the interface's input";
  EXPECT_EQ(Locks(1), 1) << "the room stays locked";
  popups.Reset();
  // The owner never let go, so once the box has gone a single tick takes the interface and lock
  // class 0 back without a new Add.
  Bars().Tick(0.05f);
  EXPECT_FALSE(ui::UIManager::Instance().uiEnabled);
  EXPECT_EQ(Locks(0), 1);
}

TEST_F(CutsceneBarsTest, ASkipKeyWhileOpeningIsTakenButStopsNothing) {
  Bars().skipKey = 27;
  // A true result means that the key was used up, not that a scene was skipped. Callers cannot
  // read it as a sign that something ended.
  EXPECT_TRUE(Bars().SkipByKey(27)) << "no scene: the key is taken all the same";
  Bars().Add(&owner_, nullptr);
  Run(0.5f);
  EXPECT_FALSE(Bars().SkipByKey(13));
  EXPECT_TRUE(Bars().SkipByKey(27));
  // The entry is still held although the key was taken: at half height the scene goes on.
  EXPECT_EQ(Bars().GetEntryCount(), 1u);
  EXPECT_FALSE(Bars().SkipByClick()) << "clicks skip only when the game says so";
}

TEST_F(CutsceneBarsTest, TheSceneTableGivesCaptionsShownOnceTheBarsAreNearlyUp) {
  testing_util::DataRoot root;
  // The list under Cutscenes adds a bare record for each name not yet known. 'arrival' is new and
  // 'study_glint' is already there, so with the nameless record dropped the table holds two.
  root.Write("infos/noninteractive_scenes.lua",
             "NoninteractiveScenes = { { Name = 'study_glint', TextTop = 'GLINT_TOP', TextBottom = 'GLINT_BOTTOM' },"
             " { TextTop = 'nameless' } }\n"
             "Cutscenes = { 'arrival', 'study_glint' }\n");
  hom::NonInteractiveScenesData& table = hom::NonInteractiveScenesData::Instance();
  EXPECT_EQ(table.Count(), 2) << "the nameless record goes, a listed cutscene comes";
  const hom::NonInteractiveSceneInfo* glint = table.Find("STUDY_GLINT");
  ASSERT_NE(glint, nullptr);
  // The record names no font, so this is the default.
  EXPECT_EQ(glint->fontTop, "smallfont");
  ASSERT_NE(table.Find("arrival"), nullptr);
  EXPECT_TRUE(table.Find("arrival")->textTop.empty());

  Bars().Add(&owner_, glint);
  Run(0.9f);
  // The captions asked for below are those of the last Render, so each check needs a Render after
  // the ticks before it.
  Bars().Render();
  EXPECT_EQ(Bars().GetShownTop(), "") << "no captions before the bars are nearly up";
  Run(0.1f);
  Bars().Render();
  EXPECT_EQ(Bars().GetShownTop(), "GLINT_TOP");
  EXPECT_EQ(Bars().GetShownBottom(), "GLINT_BOTTOM");
}

TEST_F(CutsceneBarsTest, AMissingTableIsLoggedAndAnItemDestroyedWhileHoldingTheBarsLetsThemGo) {
  // SetUp dropped the table and this case writes no file, so the Instance() call below has to
  // attempt the load while the capture is listening.
  testing_util::LogCapture log;
  EXPECT_EQ(hom::NonInteractiveScenesData::Instance().Count(), 0);
  EXPECT_TRUE(log.Contains("Error loading script infos/noninteractive_scenes.lua!!"));
  // There is no item behind this pointer; it is an address that serves as a key. It works only as
  // long as nothing that receives it looks inside.
  auto* item = reinterpret_cast<hom::HOMItem*>(&owner_);
  Bars().Add(item, nullptr);
  // The bars listen to the registry themselves, so the owner needs no Remove of its own before it
  // is destroyed.
  hom::HOMItemRegistry::Instance().GetEvent(hom::HOMItemRegistry::kDestroyed).Fire(item);
  // The entry goes at once, but the bars may stay visible while they close. That is why IsShown is
  // asked only after half a second.
  EXPECT_FALSE(Bars().IsActive());
  Run(0.5f);
  EXPECT_FALSE(Bars().IsShown());
}

}  // namespace cutscene_bars_test
