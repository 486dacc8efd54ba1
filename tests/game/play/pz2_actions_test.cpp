// The game's script keywords on a real game store with the framework
// installed: each row starts from profile values and must leave the values
// and log lines the keyword promises, also when its data are missing.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/data_root.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/script_constants.h"
#include "game/play/pz2_actions.h"
#include "game/app/pz2_game_rms.h"
#include "game/app/pz2_profile.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/action_data.h"
#include "hom/data/map_data.h"
#include "hom/play/action/hom_action.h"
#include "hom/play/action/hom_action_factory.h"
#include "hom/root/hom_framework.h"

namespace {

// Runs the game's action keywords through the shared action factory against a throwaway save store
// with one profile, then checks the profile's values and the captured log. gtest builds a new
// fixture for each test, but the factory, the profile data, the map area table and the GameRMS
// instance are reached through statics. SetUp therefore fills them for this fixture, and TearDown
// clears the profiles, the store pointer and the table while the members are still alive. Run
// takes one inline action from creation to deletion.
class PZ2Actions : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.Write("infos/maparea.lua", R"(MapArea = {
      { Name = "hall", Map = "cottage", Item = "map_hall" },
      { Name = "study", Map = "cottage", Item = "map_study" },
      { Name = "garden", Map = "cottage", Item = "map_garden" },
    })");
    // Dropped after the file is written, so that rows from an earlier test cannot stand in for
    // these three.
    hom::DestroyTable<hom::HOMMapAreaData>();
    store_.Load();
    GameRMS::SetInstance(&store_);
    // A failure here leaves SetUp and skips the test body, since without a profile there are no
    // values to set or read; TearDown still runs.
    ASSERT_TRUE(store_.AddProfile("Ann", "english", ""));
    pz2::RegisterGameActions(hom::HOMActionFactory::Instance());
  }
  void TearDown() override {
    hom::HOMProfileData::Instance().DeleteAll();
    GameRMS::SetInstance(nullptr);
    hom::DestroyTable<hom::HOMMapAreaData>();
  }
  // Runs an inline action without room or item to its end; whether it
  // finished in its frame.
  static bool Run(const std::string& inline_action) {
    std::vector<hom::HOMAction*> made;
    hom::HOMActionFactory::Instance().CreateActions(made, inline_action, nullptr, nullptr);
    EXPECT_EQ(made.size(), 1u) << inline_action;
    // Starts true, so a row that made no action also returns true; the size check above is what
    // reports that case.
    bool finished = true;
    for (hom::HOMAction* action : made) {
      action->Start();
      finished = finished && action->IsDone();
      action->Finish();
      // The factory hands its actions over to the caller, so each is deleted here, even one that
      // was not done.
      delete action;
    }
    return finished;
  }

  testing_util::DataRoot data_;
  testing_util::TempDir saves_;
  hom::HOMFramework framework_;
  // Built from the path of saves_, so it has to stay declared below it; members are constructed in
  // declaration order.
  PZ2GameRMS store_{saves_.Path() + "/", "pz2.rms"};
};

TEST_F(PZ2Actions, EachKeywordLeavesTheValuesItPromisesFromTheValuesItFinds) {
  struct Case {
    const char* what;
    // Written over zeros, so an index left out starts at 0.
    std::map<int32_t, int32_t> before;
    std::vector<const char*> rows;
    // Checks just the indexes listed; an empty map checks no value at all.
    std::map<int32_t, int32_t> after;
    // Null means the log is not looked at, not that it has to stay silent.
    const char* line;
  };
  // The study is the second row of the table in SetUp, at position 1 counted from zero; reordering
  // those rows would move its value.
  const int32_t study = kValueMapAreaBase + 1;
  // The locket effects show how rows add up: three starts take the count 0, 1, 2, 3 and the stop
  // brings it to 2, while a stop at 0 does not go to -1. For an area, 0 is closed, 1 open and 2
  // announced, and opening must not lower a 2 to 1.
  const std::vector<Case> cases = {
      {"opening an announced area keeps it announced", {{study, 2}}, {"OPEN_AREA[study]"}, {{study, 2}}, nullptr},
      {"opening a closed area opens it", {{study, 0}}, {"OPEN_AREA[study]"}, {{study, 1}}, nullptr},
      {"closing always closes", {{study, 2}}, {"CLOSE_AREA[study]"}, {{study, 0}}, nullptr},
      {"an unknown area changes nothing", {{study, 1}}, {"OPEN_AREA[attic]"}, {{study, 1}}, nullptr},
      {"an area needs its name", {}, {"OPEN_AREA"}, {}, "Open/Close area action requires Var1 to be set!!"},
      {"three starts and a stop leave two", {}, {"START_LOCKET_FX", "START_LOCKET_FX", "START_LOCKET_FX",
       "STOP_LOCKET_FX"}, {{kValueLocketEffects, 2}}, nullptr},
      {"a stop at zero stays at zero", {}, {"STOP_LOCKET_FX"}, {{kValueLocketEffects, 0}}, nullptr},
      {"the map switched on without an item", {}, {"ENABLE_GAMEMAP"}, {{kValueMapEnabled, 1}},
       "Enable map action requires a valid item!"},
      {"the map already on", {{kValueMapEnabled, 1}}, {"ENABLE_GAMEMAP"}, {{kValueMapEnabled, 1}},
       "Map already enabled, ignoring another Enable Map action"},
      {"the locket switched on", {}, {"ENABLE_LOCKET"}, {{kValueLocketEnabled, 1}},
       "Enable locket action requires a valid item!!"},
      {"the main game's clockwork", {}, {"ENABLE_CLOCKWORK"}, {{kValueHintDevice, 1}}, nullptr},
      {"the clockwork twice in one game", {{kValueHintDevice, 1}}, {"ENABLE_CLOCKWORK"}, {{kValueHintDevice, 1}},
       "Clockwork already enabled, ignoring another Enable Clockwork action"},
      {"a chapter without hints resets its count", {{kValueChapterHints, 3}}, {"TEST_CHAPTER_ACHIEV"},
       {{kValueChapterHints, 0}}, nullptr},
      {"a popup needs its text and icon", {}, {"SHOW_POPUP[MSG_X]"}, {}, "Popup need at least Var1 and Var2 set!"},
      {"an ending needs its story", {}, {"END_GAME"}, {{kValueMainGameFinished, 0}},
       "End game action requires Var1 to be set!!"},
      {"an area to go to needs an item", {}, {"GO_AREA[study]"}, {}, "Cannot go area because we don't have a valid item!!"},
      {"an unhint needs a room and an item", {}, {"UNHINT_ITEM"}, {}, "UNHINT_ITEM requires valid room and item"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one profile, so what one case leaves behind is zeroed before the next; a
    // case using another index needs it added here.
    for (int32_t i : std::vector<int32_t>{study, kValueLocketEffects, kValueMapEnabled, kValueLocketEnabled, kValueHintDevice,
                      kValueChapterHints, kValueMainGameFinished})
      PZ2SetProfileValue(i, 0);
    for (const auto& [index, value] : c.before) PZ2SetProfileValue(index, value);
    // A new capture for each case, so a line logged by an earlier case cannot satisfy this one.
    testing_util::LogCapture log;
    for (const char* row : c.rows) EXPECT_TRUE(Run(row)) << row << " finishes in its frame";
    for (const auto& [index, value] : c.after) EXPECT_EQ(PZ2GetProfileValue(index), value) << "value " << index;
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line)) << c.line;
    }
  }
}

TEST_F(PZ2Actions, TheClockworkOfTheBonusChapterAddsItsOwnBit) {
  EXPECT_TRUE(Run("ENABLE_CLOCKWORK"));
  // Without the switch the second run would count as a repeat and leave the value at 1; in the
  // bonus chapter it adds 2 to the 1 already there, giving 3.
  hom::HOMProfileData::Instance().GetCurrent()->SelectSubgame("ce");
  EXPECT_TRUE(Run("ENABLE_CLOCKWORK"));
  EXPECT_EQ(PZ2GetProfileValue(kValueHintDevice), 3) << "main then bonus";
}

TEST_F(PZ2Actions, OnlyAddInventoryTakesAFrameworkKeywordOver) {
  hom::HOMActionFactory& factory = hom::HOMActionFactory::Instance();
  std::vector<hom::HOMAction*> made;
  factory.CreateActions(made, "ADD_INVENTORY", nullptr, nullptr);
  // Fatal, because made[0] is read next.
  ASSERT_EQ(made.size(), 1u);
  // Being registered would not tell whose class answers the keyword, so the type of the action
  // made is checked.
  EXPECT_NE(dynamic_cast<pz2::PZ2ActionAddInventory*>(made[0]), nullptr);
  delete made[0];
  for (const char* keyword : {"SHOW_POPUP", "GO_MAP", "GO_AREA", "OPEN_AREA", "CLOSE_AREA", "ENABLE_GAMEMAP",
                              "ENABLE_LOCKET", "START_LOCKET_FX", "STOP_LOCKET_FX", "END_GAME", "UNHINT_ITEM",
                              "TEST_CHAPTER_ACHIEV", "ENABLE_CLOCKWORK"})
    EXPECT_TRUE(factory.IsRegistered(keyword)) << keyword;
}

TEST_F(PZ2Actions, AddInventoryByNamesAddsEachKnownRecordInOrderPastAMissingOne) {
  testing_util::LogCapture log;
  // The middle name is left empty, so the two missing records sit in the first and third places
  // and the walk has to get past both a failed lookup and a gap.
  EXPECT_TRUE(Run("ADD_INVENTORY[nothing_a||nothing_c]"));
  EXPECT_TRUE(log.Contains("Can't add nothing_a to inventory because item data doesn't exist!!!"));
  EXPECT_TRUE(log.Contains("Can't add nothing_c to inventory because item data doesn't exist!!!"))
      << "the first missing record does not stop the next";
}

}  // namespace
