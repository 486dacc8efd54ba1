// The drop combination: entries read from their Params or CustomData,
// combining on and beside surfaces, verification in both modes, the
// messages and options; then the hint planner.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "hom/minigame/drop/hom_minigame_drop_combi.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using Combi = hom::HOMMinigameDropCombi;
using minigame_base_test::Take;
using testing_util::LogCapture;

// Busy while told so, for the items it names.
class RevealAnim : public minigame_base_test::TestAnim {
 public:
  using TestAnim::TestAnim;
  // Both arguments are ignored, so one flag answers for every item at once. A test cannot hold a
  // single item in its reveal while others are finished.
  bool IsItemBusy(hom::HOMItem*, int32_t) override { return revealing; }
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new RevealAnim(minigame); }
  // Static because the minigame makes its own animation through the factory and the test never
  // holds the instance. The value outlives a test, so SetUp puts it back to false.
  static inline bool revealing = false;
};

// Turns what the minigame tells the player into journal lines, "message <key> <seconds>" and "hint
// <name>,<name>", which the tests then pick out by prefix with Lines().
class CombiRoom : public minigame_base_test::AreaRoom {
 public:
  void ShowMessage(const std::string& key, float seconds, int32_t) override {
    // The cast drops the fraction, so four seconds reads "message m_wrong 4" and not "4.000000".
    room_test::Journal().push_back("message " + key + " " + std::to_string(static_cast<int>(seconds)));
  }
  void HintItems(const std::vector<hom::HOMItem*>& items) override {
    std::string names;
    for (hom::HOMItem* item : items) names += (names.empty() ? "" : ",") + item->Name;
    room_test::Journal().push_back("hint " + names);
  }
};

// Builds a whole drop combination from text. Make() writes the item list and the minigame record,
// has the factory create the game over the room, and the remaining helpers click items and read
// the state back. Make() must run before any helper that uses the game.
class DropCombiTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // A fixed seed gives each test the same random sequence, whatever ran before it.
    num::CRandom::Seed(2);
    RevealAnim::revealing = false;
    // The name must agree with the ItemAnim in the record Make() writes, and it must be registered
    // before Make() creates the game.
    hom::HOMMinigameItemAnim::Factory().Set("reveal_anim", &RevealAnim::Create);
  }
  void TearDown() override {
    // The game was given a pointer to the room, so it goes first, while the room and the
    // animation's factory entry still stand.
    game.reset();
    hom::HOMMinigameItemAnim::Factory().Set("reveal_anim", nullptr);
    MinigameTest::TearDown();
  }
  // The list's rows and the minigame's parameters; every listed item is
  // put in the room.
  void Make(const std::vector<std::string>& rows, const std::string& parameters) {
    std::string text;
    float x = 0.0f;
    for (const std::string& row : rows) {
      text += "{ Name = 'l', " + row + " },";
      // 8 is the length of "Item = '". For a row starting "Item = 'oak'", the name runs from
      // offset 8 to the next quote. Every row must therefore contain that exact spelling, spaces
      // included.
      const size_t at = row.find("Item = '") + 8;
      const std::string name = row.substr(at, row.find('\'', at) - at);
      // "lost" is listed but kept out of the room, to reach the case of a missing item. An item
      // already there is not added again, which lets one test call Make() twice on the same room.
      if (name != "lost" && !room.FindItem(name)) AddItem(room, name, 1, {x, 0.3f}, {0.08f, 0.08f});
      x += 0.09f;
    }
    // The list has to be written and loaded before the game is created below, because the
    // minigame's record refers to it by the name 'l'.
    Write("infos/itemlist.lua", "ItemList = { " + text + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'drop_combi', ItemList = 'l', ItemAnim = 'reveal_anim', Parameters = '" +
              parameters + "' }");
    // The cast gives null if the factory returns nothing or another type, and the assertion below
    // then reports it.
    game.reset(dynamic_cast<Combi*>(hom::HOMMinigameFactory::Instance().Create("drop_combi", Record("m"), &room, nullptr)));
    ASSERT_NE(game, nullptr);
  }
  // A bench, oak and nail ingredients, a plank made on the bench from oak
  // and the shelf goal made from the plank and a nail.
  void Workshop(const std::string& parameters) {
    Make({"Item = 'bench', CustomData = 'id[bench]', IsStatic = true", "Item = 'oak', CustomData = 'id[oak] src'",
          "Item = 'nail', CustomData = 'id[nail] src'", "Item = 'plank', CustomData = 'id[plank] combi[bench+oak]'",
          "Item = 'shelf', CustomData = 'id[shelf] combi[plank+nail] correct'"},
         parameters);
  }
  int32_t Click(const std::string& name) {
    // The click goes straight to the game, with no pointer position and no look at Visible or
    // Active here. That is how a test can still click a bench that has become inactive. The
    // wrapper lives only for this call.
    hom::HOMGameItem wrapper(nullptr, room.FindItem(name));
    return game->OnItemClick(&wrapper);
  }
  // The first click picks up the source and the second applies it to the target. The target may be
  // a surface or something lying on one, as with the nail used on the plank.
  void Use(const std::string& source, const std::string& target) {
    Click(source);
    Click(target);
  }
  // Null when no entry was built for the name, which the entry test relies on.
  Combi::DROP_ITEMSET* E(const std::string& name) { return game->FindEntryByName(name); }
  bool Shown(const std::string& name) { return room.FindItem(name)->Visible; }
  std::vector<std::string> OnBench() {
    std::vector<std::string> names;
    // Names come in the order of the surface's contents. An empty answer means either that the
    // bench has no surface or that nothing lies on it.
    if (auto* s = game->SurfaceOf(E("bench")))
      for (auto* entry : s->contents) names.push_back(entry->item->Name);
    return names;
  }
  // Matches by prefix only: "message m_wrong" also finds "message m_wrong_combi 4". Give the
  // longer start where the two must be told apart.
  static std::vector<std::string> Lines(const std::string& start) {
    std::vector<std::string> out;
    for (const std::string& line : room_test::Journal())
      if (line.rfind(start, 0) == 0) out.push_back(line);
    return out;
  }

  CombiRoom room;
  std::unique_ptr<Combi> game;
};

// Each row covers one way of reading an entry: Params winning over CustomData, CustomData alone,
// Params alone, an item absent from the room, and a result with several alternatives.
TEST_F(DropCombiTest, EntriesAreReadFromParamsOrElseFromTheirCustomData) {
  LogCapture log;
  Make({"Item = 'oak', CustomData = 'ignored', Params = 'id[oak] src'", "Item = 'bench', CustomData = 'id[bench]'",
        "Item = 'empty', Params = 'id[x]'", "Item = 'lost', CustomData = 'id[lost]'",
        "Item = 'board', CustomData = 'id[board] combi[oak, bench+oak+nail ; x]'"},
       "");
  ASSERT_NE(E("oak"), nullptr);
  EXPECT_TRUE(E("oak")->isSource);
  EXPECT_EQ(E("oak")->property, "oak");
  ASSERT_NE(E("bench"), nullptr);
  EXPECT_EQ(E("bench")->property, "bench");
  EXPECT_FALSE(E("bench")->isSource);
  EXPECT_EQ(E("empty"), nullptr) << "no CustomData: not built";
  EXPECT_EQ(E("lost"), nullptr);
  EXPECT_TRUE(log.Contains("Could not find item lost in room!"));
  EXPECT_TRUE(log.Contains("Cannot add board combination: must contain more than one property."));
  // The board's text holds three alternatives, split by a comma and a semicolon: "oak",
  // "bench+oak+nail" and "x". Only the middle one has more than one id, so one combination
  // remains.
  ASSERT_EQ(game->combinations.size(), 1u) << "the single ids are passed over";
  EXPECT_EQ(game->combinations[0].properties, (std::vector<std::string>{"bench", "oak", "nail"}));
  EXPECT_EQ(game->combinations[0].owner, "board");
  // The item list's record keeps its Params as they were.
  EXPECT_EQ(E("bench")->entry->params.Count(), 0);
  EXPECT_TRUE(E("bench")->entry->paramsText.empty());
  EXPECT_FALSE(Shown("board")) << "a result hides until made";
}

TEST(DropCombiMatching, CountsMustAgreeAndEveryIdOccur) {
  const Combi::COMBINATION oakOak{{"oak", "oak"}, "x"};
  const Combi::COMBINATION three{{"bench", "oak", "nail"}, "x"};
  // Two ids against two, and "oak" is found for both entries of the combination. The spare "bench"
  // does not stop the match, since the check runs from the combination to the given ids and not
  // back.
  EXPECT_TRUE(Combi::Matches(oakOak, {"oak", "bench"}));
  // Both given ids are wanted, but two against three fails on the count.
  EXPECT_FALSE(Combi::Matches(three, {"bench", "oak"}));
  // Order plays no part.
  EXPECT_TRUE(Combi::Matches(three, {"nail", "bench", "oak"}));
  EXPECT_FALSE(Combi::Matches(oakOak, {"Oak", "bench"})) << "exact comparison";
}

TEST_F(DropCombiTest, AResultReplacesTheItemItWasMadeOnAndTheGoalIsAccepted) {
  Workshop("");
  Use("oak", "bench");
  EXPECT_TRUE(Shown("plank"));
  EXPECT_EQ(OnBench(), (std::vector<std::string>{"plank"}));
  EXPECT_EQ(game->selected, nullptr);
  // The target is now the plank, since it took the oak's place on the bench. Plank and nail then
  // make the shelf.
  Use("nail", "plank");
  EXPECT_FALSE(Shown("plank"));
  EXPECT_TRUE(Shown("shelf"));
  EXPECT_EQ(OnBench(), (std::vector<std::string>{"shelf"}));
  // Making the goal does not count as reaching it. Without AutoVerify the shelf stays unverified,
  // and the game unfinished, until it is clicked.
  EXPECT_FALSE(E("shelf")->isCorrect);
  game->CheckFinished();
  EXPECT_FALSE(game->over);
  Click("shelf");
  EXPECT_TRUE(E("shelf")->isCorrect);
  game->CheckFinished();
  EXPECT_TRUE(game->over);
  // A made goal is not made again on that surface.
  EXPECT_TRUE(game->IsDisabled("shelf"));
}

TEST_F(DropCombiTest, AWrongResultIsTakenOffAndTold) {
  Workshop("");
  Use("oak", "bench");
  Take();
  // The plank is a step and carries no "correct", so verifying it by a click counts as wrong.
  Click("plank");
  EXPECT_FALSE(Shown("plank"));
  EXPECT_TRUE(OnBench().empty());
  EXPECT_EQ(Lines("message"), (std::vector<std::string>{"message m_wrong 4"}));
}


class SurfaceTest : public DropCombiTest {
 protected:
  // Each "_on" result carries the same id as its source. Oak used on the bench leaves oak_on with
  // id "oak", and adding nail_on gives the set {oak, nail}, which matches the stool. Glue can be
  // laid too but belongs to no goal, so it serves as the wrong ingredient.
  void Bench(const std::string& parameters) {
    Make({"Item = 'bench', CustomData = 'id[bench] single_active', IsStatic = true",
          "Item = 'oak', CustomData = 'id[oak] src'", "Item = 'nail', CustomData = 'id[nail] src'",
          "Item = 'glue', CustomData = 'id[glue] src'",
          "Item = 'oak_on', CustomData = 'id[oak] combi[bench+oak]'",
          "Item = 'nail_on', CustomData = 'id[nail] combi[bench+nail]'",
          "Item = 'glue_on', CustomData = 'id[glue] combi[bench+glue]'",
          "Item = 'stool', CustomData = 'id[stool] combi[oak+nail] correct'"},
         parameters);
  }
};

TEST_F(SurfaceTest, AWrongSetClearsTheSurfaceAndTellsOnlyWithTheOption) {
  for (const char* parameters : {"SurfaceCombi[1]", "SurfaceCombi[1], WrongCombiTooltip[1]"}) {
    Bench(parameters);
    Use("oak", "bench");
    Use("glue", "bench");
    EXPECT_EQ(OnBench(), (std::vector<std::string>{"oak_on", "glue_on"}));
    EXPECT_FALSE(room.FindItem("oak_on")->Active) << "results lie inactive in the surface mode";
    EXPECT_FALSE(room.FindItem("bench")->Active) << "single-active";
    Take();
    // In the surface mode a click on the bench verifies everything lying on it as one set. Oak
    // with glue matches no combination, so both are removed.
    Click("bench");
    EXPECT_TRUE(OnBench().empty());
    EXPECT_FALSE(Shown("oak_on"));
    const bool told = !Lines("message m_wrong_combi").empty();
    EXPECT_EQ(told, std::string(parameters).find("WrongCombiTooltip") != std::string::npos) << parameters;
    // The old game is destroyed before the next round. Make() creates the new one before its
    // reset() frees the old, so without this the two would exist side by side over one room.
    game.reset();
  }
}

TEST_F(SurfaceTest, TheRightSetMakesTheGoalOncePerSurface) {
  Bench("SurfaceCombi[1]");
  Use("oak", "bench");
  Use("nail", "bench");
  // The ids on the bench are now oak and nail. This one click both makes the stool and marks it
  // correct, with no second click on the stool itself.
  Click("bench");
  EXPECT_TRUE(E("stool")->isCorrect);
  EXPECT_TRUE(Shown("stool"));
  game->CheckFinished();
  EXPECT_TRUE(game->over);
  EXPECT_TRUE(game->IsDisabled("stool"));
  EXPECT_FALSE(game->CanCombine(E("oak"), E("nail"))) << "a verified goal is not made again";
}

TEST_F(SurfaceTest, AutoVerifyWaitsForTheRevealToEnd) {
  Bench("AutoVerify[1]");
  // Outside the surface mode: the stool made from the oak on the bench.
  Use("oak", "bench");
  ASSERT_EQ(game->pending.size(), 1u);
  // Set after the oak is laid but before the first Tick, so that Tick finds the item busy and
  // leaves it pending.
  RevealAnim::revealing = true;
  game->Tick(0.01f);
  EXPECT_EQ(game->pending.size(), 1u) << "still revealing";
  EXPECT_TRUE(Shown("oak_on"));
  RevealAnim::revealing = false;
  Take();
  game->Tick(0.01f);
  EXPECT_TRUE(game->pending.empty());
  EXPECT_FALSE(Shown("oak_on")) << "not a goal: verified wrong and taken off";
  EXPECT_FALSE(Lines("message m_wrong").empty());
}

// Verified as each thing lands, a set on its way to a combination waits for
// the rest; a step made takes the place of what made it, so that the next
// ingredient meets it alone; a set that can become nothing is swept off.
TEST_F(DropCombiTest, WithAutoVerifyAChainIsLaidStepByStepOnTheSurface) {
  // Unlike Bench(), the stool here needs an intermediate step: oak and nail make the frame, and
  // frame and glue make the stool.
  Make({"Item = 'bench', CustomData = 'id[bench]', IsStatic = true", "Item = 'oak', CustomData = 'id[oak] src'",
        "Item = 'nail', CustomData = 'id[nail] src'", "Item = 'glue', CustomData = 'id[glue] src'",
        "Item = 'oak_on', CustomData = 'id[oak] combi[bench+oak]'",
        "Item = 'nail_on', CustomData = 'id[nail] combi[bench+nail]'",
        "Item = 'glue_on', CustomData = 'id[glue] combi[bench+glue]'",
        "Item = 'frame', CustomData = 'id[frame] combi[oak+nail]'",
        "Item = 'stool', CustomData = 'id[stool] combi[frame+glue] correct'"},
       "SurfaceCombi[1], AutoVerify[1]");
  Use("oak", "bench");
  // The reveal flag is false throughout this test, so a single Tick after each use is enough to
  // verify what was laid.
  game->Tick(0.01f);
  EXPECT_TRUE(game->pending.empty());
  EXPECT_EQ(OnBench(), (std::vector<std::string>{"oak_on"})) << "the oak waits for its nail";
  EXPECT_TRUE(Shown("oak_on"));
  Take();
  // No combination holds both oak and glue: the oak leads to the frame, while the glue is wanted
  // only beside a finished frame. Glue laid too early therefore clears the oak as well.
  Use("glue", "bench");
  game->Tick(0.01f);
  EXPECT_TRUE(OnBench().empty()) << "oak and glue make nothing and never will";
  EXPECT_FALSE(Shown("oak_on") || Shown("glue_on"));
  EXPECT_FALSE(Lines("message m_wrong").empty());

  Use("oak", "bench");
  game->Tick(0.01f);
  Use("nail", "bench");
  game->Tick(0.01f);
  EXPECT_EQ(OnBench(), (std::vector<std::string>{"frame"})) << "the frame in place of its oak and nail";
  EXPECT_TRUE(Shown("frame"));
  EXPECT_FALSE(Shown("oak_on") || Shown("nail_on"));
  // With its oak and nail replaced, the frame is alone on the bench, so the set becomes exactly
  // {frame, glue}.
  Use("glue", "bench");
  game->Tick(0.01f);
  EXPECT_TRUE(E("stool")->isCorrect) << "the frame and the glue make the stool";
  EXPECT_TRUE(Shown("stool"));
  game->CheckFinished();
  EXPECT_TRUE(game->over);
}

// ---- the hint planner

TEST_F(SurfaceTest, WithoutTheSurfaceModeThereIsNoHint) {
  Bench("");
  // 0 is the answer when there is nothing to hint. The tests below get 2 both when an item is
  // taken off and when ingredients are pointed out.
  EXPECT_EQ(game->GiveHint(0), 0);
}

TEST_F(SurfaceTest, AnItemThatBelongsToNoGoalIsTakenOffFirst) {
  Bench("SurfaceCombi[1]");
  Use("glue", "bench");
  Use("oak", "bench");
  Take();
  // The stool needs oak and nail, so glue_on is in its way while oak_on is of use. One call
  // removes the first and leaves the second, though the glue was laid earlier.
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(OnBench(), (std::vector<std::string>{"oak_on"}));
  EXPECT_FALSE(Shown("glue_on"));
}

TEST_F(SurfaceTest, AGoalWhoseIdsAreAllAvailableIsHintedByItsIngredients) {
  Bench("SurfaceCombi[1]");
  Take();
  EXPECT_EQ(game->GiveHint(0), 2);
  // The hint names the source items to pick up, not the "_on" results they leave on the bench.
  EXPECT_EQ(Lines("hint"), (std::vector<std::string>{"hint oak,nail"}));
  ASSERT_EQ(game->plans.size(), 1u);
  // Made once, the goal is no longer planned for the bench.
  Use("oak", "bench");
  Use("nail", "bench");
  Click("bench");
  // The stool is the only goal and the bench the only surface, so once it is made and verified
  // nothing is left to plan.
  EXPECT_EQ(game->GiveHint(0), 0);
  EXPECT_TRUE(game->plans.empty());
}

TEST_F(DropCombiTest, APlanNeedingAnotherGoalFirstIsAbandoned) {
  // The chair needs a seat, which needs the stool goal made first; the
  // table lists the stool directly as a sub-step and is kept.
  Make({"Item = 'bench', CustomData = 'id[bench]', IsStatic = true", "Item = 'oak', CustomData = 'id[oak] src'",
        "Item = 'nail', CustomData = 'id[nail] src'",
        "Item = 'stool', CustomData = 'id[stool] combi[oak+nail] correct'",
        "Item = 'seat', CustomData = 'id[seat] combi[stool+oak]'",
        "Item = 'chair', CustomData = 'id[chair] combi[seat+nail] correct'",
        "Item = 'table', CustomData = 'id[table] combi[stool+nail] correct'"},
       "SurfaceCombi[1]");
  EXPECT_EQ(game->GiveHint(0), 2);
  std::vector<std::string> goals;
  for (const auto& plan : game->plans) goals.push_back(plan->goal.owner);
  // The kept plans follow the order of the item list, with the chair missing between them.
  EXPECT_EQ(goals, (std::vector<std::string>{"stool", "table"}));
  // The stool (nothing missing, score 0) is the best step: its ingredients.
  EXPECT_EQ(Lines("hint"), (std::vector<std::string>{"hint oak,nail"}));
}

TEST_F(DropCombiTest, TheStepWithTheBestScoreIsChosen) {
  // The box's ids are both on the bench already (score -2); on the empty
  // table, planned first, the crate and the box score 0.
  Make({"Item = 'table', CustomData = 'id[table]', IsStatic = true",
        "Item = 'bench', CustomData = 'id[bench]', IsStatic = true", "Item = 'oak', CustomData = 'id[oak] src'",
        "Item = 'nail', CustomData = 'id[nail] src'", "Item = 'glue', CustomData = 'id[glue] src'",
        "Item = 'oak_on', CustomData = 'id[oak] combi[bench+oak]'",
        "Item = 'nail_on', CustomData = 'id[nail] combi[bench+nail]'",
        "Item = 'crate', CustomData = 'id[crate] combi[glue+oak] correct'",
        "Item = 'box', CustomData = 'id[box] combi[oak+nail] correct'"},
       "SurfaceCombi[1]");
  // Puts both of the box's ids on the bench and leaves the table empty, so the same goal scores
  // differently on the two surfaces.
  Use("oak", "bench");
  Use("nail", "bench");
  Take();
  EXPECT_EQ(game->GiveHint(0), 2);
  std::vector<Combi::HINT_STEP*> goals, others, removals;
  game->RankSteps(goals, others, removals);
  // The lowest score wins. The bench's box at -2 beats the table's steps at 0, and only steps with
  // the best score stay in the list.
  ASSERT_EQ(goals.size(), 1u) << "the worse goal steps planned before were dropped";
  EXPECT_EQ(goals[0]->combination->owner, "box");
  // Tells the bench's box from the table's, where none of its ids would be in place.
  EXPECT_EQ(goals[0]->placedCount, 2);
  // Oak and nail both belong to a goal, so nothing on the bench has to be cleared away.
  EXPECT_TRUE(removals.empty());
}

}  // namespace
