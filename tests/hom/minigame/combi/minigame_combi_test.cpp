// The combination minigames: switches built from the item list, their
// starting arrangement, the way clicks step them, hints, and switches that
// turn the dials of a combination lock.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/combination.h"
#include "core/random.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/combi/hom_combination_set.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/combi/hom_minigame_combi.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameCombi;
using minigame_base_test::MinigameTest;
using minigame_base_test::Take;
using minigame_base_test::TestUI;
using testing_util::LogCapture;

// Fixture for the combination games. Tests use it in a fixed order: Data() or ThreeSwitches()
// writes the item list and the record, Item() puts the matching items in the room, and Make()
// builds the game from both. Make() comes last because the game picks its switches, and logs what
// it leaves out, while it is being created.
class CombiTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // A fixed seed makes random starting arrangements repeat from run to run.
    num::Random::Global().Seed(77);
    loads_ = HOMMinigameCombi::SpriteLoads();
    // SpriteLoads() hands out a replaceable function pointer. Here every name loads unless it
    // begins with "missing", so a test chooses by name alone which sprites fail and needs no image
    // files.
    HOMMinigameCombi::SpriteLoads() = [](const std::string& name) { return name.rfind("missing", 0) != 0; };
  }
  void TearDown() override {
    // The pointer outlives a single test, so the saved one goes back before the base fixture is
    // torn down.
    HOMMinigameCombi::SpriteLoads() = loads_;
    MinigameTest::TearDown();
  }
  // The item list "switches" and one minigame "m" of the kind with the
  // parameters.
  void Data(const std::string& kind, const std::string& entries, const std::string& parameters,
            const std::string& extra = std::string()) {
    // The list has to be written before Load() reads it, and both come before Make(), which takes
    // its switches from the loaded entries.
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    // The extra text lands inside the record right after Parameters, so it has to bring its own
    // leading comma, as in ", CustomData = 'puzzle/lock.lua'". Parameters sit in single quotes and
    // must not contain one.
    Minigames("{ Name = 'm', Type = '" + kind + "', ItemList = 'switches', Parameters = '" + parameters + "'" + extra +
              " }");
  }
  std::unique_ptr<HOMMinigameCombi> Make(const std::string& kind = "combi") {
    // The factory answers with the base type; the cast gives null if the kind it made is not a
    // combination game. The caller owns the result.
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, nullptr);
    return std::unique_ptr<HOMMinigameCombi>(dynamic_cast<HOMMinigameCombi*>(made));
  }
  // Sends one click the way the game receives it and returns the game's answer: 1 when a switch
  // took the click, 0 when nothing happened. The primary button arrives as OnItemClick, the
  // secondary one as OnItemRelease.
  static int32_t Click(hom::HOMMinigameBase& game, hom::HOMItem* item, bool secondary = false) {
    hom::HOMGameItem wrapper(nullptr, item);
    return secondary ? game.OnItemRelease(&wrapper) : game.OnItemClick(&wrapper);
  }
  // Three switches of n variations: s_a, s_b, s_c (items s_a_001 ...).
  void ThreeSwitches(int32_t n, const std::string& parameters) {
    const std::string v = std::to_string(n);
    Data("combi",
         "{ Name = 'switches', Item = 's_a', VariationC = " + v +
             " }, { Name = 'switches', Item = 's_b', VariationC = " + v +
             " }, { Name = 'switches', Item = 's_c', VariationC = " + v + " }",
         parameters);
    // The room keeps its items between calls, so a test that calls this in a loop must not add the
    // same names twice.
    for (const char* name : {"s_a_001", "s_b_001", "s_c_001"})
      if (!room.FindItem(name)) Item(name);
  }

  HOMMinigameCombi::ImageTest loads_ = nullptr;
};

// Four entries go in and two switches come out: "flat" has a single variation and "gone" has no
// gone_001 in the room. Both are logged and skipped, while the unloadable sprite costs "gem" only
// that one picture.
TEST_F(CombiTest, SwitchesComeFromTheEntriesWithVariationsOrSprites) {
  // The CustomData of "gem" separates its sprites with a comma, a semicolon and a bar in turn, so
  // all three separators are covered.
  Data("combi",
       "{ Name = 'switches', Item = 'dial', VariationC = 3 }, { Name = 'switches', Item = 'flat', VariationC = 1 },"
       " { Name = 'switches', Item = 'gem', CustomData = 'gem_red, missing_blue; gem_green | gem_gold' },"
       " { Name = 'switches', Item = 'gone', VariationC = 2 }",
       "");
  Item("dial_001");
  Item("flat_001");
  // The picture is set before Make() because the item's current image becomes variation 0 of its
  // sprite list.
  Item("gem")->SetImage("gem_clear");
  LogCapture log;
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetFamilyCode(), hom::HOMMinigameBase::kFamilyCombi);
  EXPECT_TRUE(log.Contains("Item flat does not have enough variations for combination minigame!!!"));
  EXPECT_TRUE(log.Contains("Warning: could not load and use sprite image missing_blue !!"));
  EXPECT_TRUE(log.Contains("Warning: Could not find switch gone_001 in room!!!"));
  ASSERT_EQ(game->pieces.size(), 2u);
  EXPECT_EQ(game->pieces[0]->item, room.FindItem("dial_001"));
  EXPECT_EQ(game->pieces[0]->variations, 3);
  // Three loadable sprites after the item's own picture: four variations.
  const HOMMinigameCombi::COMBI_ITEM& gem = *game->pieces[1];
  EXPECT_EQ(gem.item, room.FindItem("gem"));
  EXPECT_EQ(gem.variations, 4);
  EXPECT_EQ(gem.sprites, (std::vector<std::string>{"gem_clear", "gem_red", "gem_green", "gem_gold"}));
  // Variations count from 0. With sprites the number indexes the list: 0 gem_clear, 1 gem_red, 2
  // gem_green.
  game->ApplyVariation(gem.item, gem.name, 2);
  EXPECT_EQ(gem.item->Image, "gem_green");
  // Without sprites the image name is built from the switch name and the variation plus one in
  // three digits, so 2 gives dial_003.
  game->ApplyVariation(game->pieces[0]->item, "dial", 2);
  EXPECT_EQ(game->pieces[0]->item->Image, "dial_003");
}

TEST_F(CombiTest, TheStartingArrangement) {
  // Two variations: a random start is always the other one.
  Data("combi",
       "{ Name = 'switches', Item = 'a', VariationC = 2 }, { Name = 'switches', Item = 'b', VariationC = 2 },"
       " { Name = 'switches', Item = 'c', VariationC = 5, InitialVariation = 4 }",
       "");
  for (const char* name : {"a_001", "b_001", "c_001"}) Item(name);
  // Twenty seeds show that the result does not depend on luck: variation 0 is the solution, so a
  // random start has to avoid it, and with two variations only 1 is left.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    num::Random::Global().Seed(seed);
    auto game = Make();
    game->Start();
    EXPECT_EQ(game->pieces[0]->current, 1);
    EXPECT_EQ(game->pieces[1]->current, 1);
    // InitialVariation counts from 1 in the data and from 0 in the game, so 4 becomes 3.
    EXPECT_EQ(game->pieces[2]->current, 3) << "the entry's own start";
    EXPECT_EQ(game->pieces[0]->item->Image, "a_002");
    game->Stop();
  }
  // "InitialVariation" 1 starts every switch right: won at the first poll.
  ThreeSwitches(3, "InitialVariation[1]");
  auto game = Make();
  game->Start();
  EXPECT_TRUE(game->AreAllCorrect());
  // The poll that discovers the win still answers false; it only sets won and over.
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_TRUE(game->won);
  EXPECT_TRUE(game->over);
}

// Follows the polls after a win: the first marks the game won and starts the effect, later ones
// keep answering false while it runs, and only a poll after its end answers true.
TEST_F(CombiTest, AWonGameFinishesOnceItsEndEffectIsDone) {
  ThreeSwitches(3, "InitialVariation[1]");
  // Replaces the record ThreeSwitches() wrote with one that also names an end effect. The earlier
  // call is still needed for the item list and the room items.
  Write("infos/minigames.lua",
        "Minigames = { { Name = 'm', Type = 'combi', ItemList = 'switches', "
        "Parameters = 'InitialVariation[1]', EndDelayFX = 'test_end' } }");
  hom::MinigameData::Instance()->Load();
  auto game = Make();
  game->Start();
  EXPECT_FALSE(game->CheckFinished()) << "won, its end effect starts";
  EXPECT_TRUE(game->won);
  ASSERT_TRUE(game->IsEndEffectRunning(false));
  EXPECT_FALSE(game->CheckFinished());
  game->FinishEndEffect(true);
  // The effect ends through ticks, not inside FinishEndEffect(). The limit of ten keeps a
  // never-ending effect from hanging the test; the assertion below then reports it.
  for (int i = 0; i < 10 && !game->IsEndEffectDone(); ++i) game->Tick(0.01f);
  ASSERT_TRUE(game->IsEndEffectDone());
  EXPECT_TRUE(game->CheckFinished()) << "finished once the effect is done";
}

TEST_F(CombiTest, ClicksStepBySwitchPlaceOptionsAndButton) {
  struct Case {
    const char* parameters;
    int piece;
    bool secondary;
    int32_t expected;  // from variation 0 of 3: 1 forwards, 2 backwards
  };
  // Three things each flip the direction: ReverseDirection, an odd place under AlternateDirection,
  // and the secondary button under AltClick. An odd number of flips steps backwards, from 0 round
  // to 2; an even number steps forwards to 1. The last row has all three flips and so ends on 2.
  const Case cases[] = {
      {"", 0, false, 1},
      {"", 1, false, 1},
      {"ReverseDirection", 0, false, 2},
      {"AlternateDirection", 0, false, 1},
      {"AlternateDirection", 1, false, 2},
      {"AlternateDirection", 2, false, 1},
      {"AlternateDirection, ReverseDirection", 1, false, 1},
      {"AltClick", 0, true, 2},
      {"AltClick, AlternateDirection", 1, true, 1},
      {"AltClick, ReverseDirection", 0, true, 1},
      {"AltClick, AlternateDirection, ReverseDirection", 1, true, 2},
  };
  for (const Case& c : cases) {
    ThreeSwitches(3, std::string("InitialVariation[1], ") + c.parameters);
    auto game = Make();
    game->Start();
    hom::HOMItem* item = game->pieces[static_cast<size_t>(c.piece)]->item;
    EXPECT_EQ(Click(*game, item, c.secondary), 1) << c.parameters;
    EXPECT_EQ(game->pieces[static_cast<size_t>(c.piece)]->current, c.expected)
        << c.parameters << " piece " << c.piece << (c.secondary ? " secondary" : "");
    game->Stop();
  }
  // Without "AltClick" the secondary button does nothing.
  ThreeSwitches(3, "InitialVariation[1]");
  auto game = Make();
  game->Start();
  EXPECT_EQ(Click(*game, game->pieces[0]->item, true), 0);
  EXPECT_EQ(game->pieces[0]->current, 0);
  // The room has no such item, so the click belongs to no switch and is not taken.
  EXPECT_EQ(Click(*game, room.FindItem("nothing")), 0);
}

TEST_F(CombiTest, LockCorrectKeepsARightSwitch) {
  // Starting on variation 1 of 3 puts the switch two forward clicks from its target: 1 to 2, then
  // 2 to 0, where the lock takes hold.
  ThreeSwitches(3, "InitialVariation[2], LockCorrect");
  auto game = Make();
  game->Start();
  hom::HOMItem* item = game->pieces[0]->item;
  int32_t flags = 0;
  ASSERT_TRUE(game->GetItemState(item, flags));
  EXPECT_EQ(flags, hom::HOMMinigameBase::kItemClickable);
  EXPECT_EQ(Click(*game, item), 1);
  EXPECT_EQ(Click(*game, item), 1);
  EXPECT_EQ(game->pieces[0]->current, 0);
  EXPECT_EQ(Click(*game, item), 0) << "a right switch takes no more clicks";
  EXPECT_EQ(game->pieces[0]->current, 0);
  // Cleared first, so that the bits compared can only come from this call.
  flags = 0;
  game->GetItemState(item, flags);
  EXPECT_EQ(flags, hom::HOMMinigameBase::kItemCorrect);
  game.reset();
  // Without the option a right switch stays clickable.
  ThreeSwitches(3, "InitialVariation[1]");
  auto open = Make();
  open->Start();
  flags = 0;
  open->GetItemState(open->pieces[0]->item, flags);
  EXPECT_EQ(flags, hom::HOMMinigameBase::kItemCorrect | hom::HOMMinigameBase::kItemClickable);
  EXPECT_FALSE(open->GetItemState(room.FindItem("nothing"), flags));
}

// A hint does not set the switch directly. It queues an automator holding one entry per click
// needed, and the ticks then play those clicks. From variation 2 of 4 the way is 2, 3, 0, hence
// two entries for the same item.
TEST_F(CombiTest, AHintClicksTheSwitchHomeStepByStep) {
  ThreeSwitches(4, "InitialVariation[3]");
  auto game = Make();
  game->Start();
  // Every switch on variation 2 of 4: two forward clicks from its target.
  ASSERT_EQ(game->GiveHint(0), 2);
  ASSERT_EQ(game->GetAutomators().size(), 1u);
  auto* clicks = dynamic_cast<hom::HOMMinigameAutomateClicks*>(game->GetAutomators().front());
  ASSERT_NE(clicks, nullptr);
  ASSERT_EQ(clicks->items.size(), 2u);
  EXPECT_EQ(clicks->items[0], clicks->items[1]);
  // The test asks the automator which switch was chosen instead of assuming one, and does so
  // before the ticks empty the list.
  HOMMinigameCombi::COMBI_ITEM* piece = game->FindPiece(clicks->items[0]);
  ASSERT_NE(piece, nullptr);
  for (int i = 0; i < 20 && !game->GetAutomators().empty(); ++i) game->Tick(0.3f);
  EXPECT_EQ(piece->current, 0);
  EXPECT_TRUE(game->IsPieceCorrect(*piece));
  // Backwards, and with the odd-place flip.
  game->reverseDirection = true;
  // A loose switch, not one of the game's pieces: the step count needs only its variations, its
  // current one and whether its place is odd.
  HOMMinigameCombi::COMBI_ITEM sample;
  sample.variations = 4;
  sample.current = 1;
  EXPECT_EQ(game->StepsToTarget(sample, false), 1);
  // The odd place has no effect while alternateDirection is off: backwards from 1 it is still one
  // step to 0.
  EXPECT_EQ(game->StepsToTarget(sample, true), 1);
  game->alternateDirection = true;
  // Reverse and odd place cancel out, leaving the forward way 1, 2, 3, 0.
  EXPECT_EQ(game->StepsToTarget(sample, true), 3) << "an odd switch then steps forwards";
  game->alternateDirection = false;
  game->reverseDirection = false;
  sample.current = 0;
  EXPECT_EQ(game->StepsToTarget(sample, false), 4) << "a full turn when already there";
}

TEST_F(CombiTest, ResetRestoresTheStartAndSolveSetsEverySwitch) {
  ThreeSwitches(5, "");
  auto game = Make();
  game->Start();
  std::vector<int32_t> start;
  // The start is random here, so it is recorded after Start() for the comparison below.
  for (const auto& piece : game->pieces) start.push_back(piece->current);
  Click(*game, game->pieces[0]->item);
  Click(*game, game->pieces[2]->item);
  game->Reset(false);
  for (size_t i = 0; i < start.size(); ++i) EXPECT_EQ(game->pieces[i]->current, start[i]);
  // The arrangement is back without a single tick, and no reset is left in progress.
  EXPECT_FALSE(game->resetting);
  game->Solve();
  EXPECT_TRUE(game->AreAllCorrect());
  // Solving also updates the pictures: variation 0 shows the image numbered 001.
  EXPECT_EQ(game->pieces[1]->item->Image, "s_b_001");
}

// The lock: one dial of four positions, dialled 2 then 0.
class CombiLockTest : public CombiTest {
 protected:
  void SetUp() override {
    CombiTest::SetUp();
    // The dial is found by the full name of the switch's room item, wheel_001, not by the entry's
    // name "wheel".
    Write("puzzle/lock.lua", "Combinations = { { Name = 'wheel_001', Positions = 4, Combination = { 2, 0 } } }");
  }
};

TEST_F(CombiLockTest, TheDialsDecideAndReportEachTurn) {
  // AlternateDirection is asked for on purpose, to show that a lock overrides it.
  // InitialVariation[1] starts the wheel at position 0.
  Data("combi", "{ Name = 'switches', Item = 'wheel', VariationC = 4 }",
       "IsCombinationLock, AlternateDirection, InitialVariation[1]", ", CustomData = 'puzzle/lock.lua'");
  Item("wheel_001");
  auto game = Make();
  ASSERT_NE(game->combinationSet, nullptr);
  EXPECT_TRUE(game->altClick) << "a lock turns both ways";
  EXPECT_FALSE(game->alternateDirection);
  TestUI ui(&room);
  game->SetUI(&ui);
  game->Start();
  hom::HOMItem* wheel = game->pieces[0]->item;
  num::Combination* dial = game->combinationSet->Find("wheel_001");
  ASSERT_NE(dial, nullptr);
  EXPECT_EQ(dial->GetPosition(), 0);
  // Makes one turn, back with the secondary button, and returns only the right and wrong reports
  // it caused. The first Take() throws away lines left over from earlier steps.
  const auto turn = [&](bool back) {
    Take();
    Click(*game, wheel, back);
    std::vector<std::string> seen;
    for (const std::string& line : Take())
      if (line.rfind("ui correct", 0) == 0 || line.rfind("ui wrong", 0) == 0) seen.push_back(line);
    return seen;
  };
  using Lines = std::vector<std::string>;
  // A turn that neither accepts a digit nor breaks off reports once. The turns below that accept,
  // fail or solve report twice.
  const Lines wrong{"ui wrong wheel_001"};
  EXPECT_EQ(turn(false), wrong);  // 1
  EXPECT_EQ(turn(false), wrong);  // 2, on the first digit
  // Turning back on the digit accepts it (result 2): right, though the
  // dial is not solved yet.
  EXPECT_EQ(turn(true), (Lines{"ui correct wheel_001", "ui wrong wheel_001"}));
  EXPECT_EQ(dial->GetIndex(), 1);
  // Turning forward again off the digit is wrong (result 4) and starts over.
  EXPECT_EQ(turn(false), (Lines{"ui wrong wheel_001", "ui wrong wheel_001"}));
  EXPECT_EQ(dial->GetIndex(), 0);
  EXPECT_FALSE(game->IsPieceCorrect(*game->pieces[0]));
  // The dial stays where the wrong turn left it (2) with its direction
  // forgotten: down to 1 and up to 2 rests on the digit again, then back to
  // 1 (accepted) and 0 (solved, result 3).
  EXPECT_EQ(dial->GetPosition(), 2);
  turn(true);
  turn(false);
  EXPECT_EQ(dial->GetPosition(), 2);
  turn(true);
  // The last digit needs no turning back: reaching 0 solves the dial at once.
  EXPECT_EQ(turn(true), (Lines{"ui correct wheel_001", "ui correct wheel_001"}));
  EXPECT_TRUE(dial->IsSolved());
  EXPECT_TRUE(game->IsPieceCorrect(*game->pieces[0]));
  EXPECT_EQ(HOMMinigameCombi::LockDebugText(*dial), "Combi Lock: wheel_001\nStatus: 0 / 0 / 4\nWe're at step 2 / 2");
  // Hints are not given over a lock.
  EXPECT_EQ(game->GiveHint(0), 0);
  // The interface is declared after the game and so is destroyed first; detaching it keeps the
  // game from holding a dead pointer.
  game->SetUI(nullptr);
}

TEST_F(CombiLockTest, LockDataProblemsAreLoggedAndMended) {
  // The lock data describes one dial of 4 positions, so this list disagrees with it in three ways:
  // two switches for one dial, a knob without data, and a wheel with 6 variations.
  Data("combi",
       "{ Name = 'switches', Item = 'wheel', VariationC = 6 }, { Name = 'switches', Item = 'knob', VariationC = 3 }",
       "IsCombinationLock", ", CustomData = 'puzzle/lock.lua'");
  Item("wheel_001");
  Item("knob_001");
  // Capturing starts before Make() because the warnings are logged during creation.
  LogCapture log;
  auto game = Make();
  EXPECT_TRUE(log.Contains("Warning!! Number of switches and combination locks for minigame m do not match!!"));
  EXPECT_TRUE(log.Contains("Warning!! Could not find combination data for item knob_001 !!"));
  EXPECT_TRUE(log.Contains(
      "Warning!! Number of positions for combination index 0 does not math data wheel that has 6 variations!!"));
  // The switch wins over the lock data: the dial is widened from 4 positions to the 6 variations
  // of the wheel.
  EXPECT_EQ(game->combinationSet->Find("wheel_001")->GetPositions(), 6);
  game.reset();
  // Without CustomData the switches are plain ones, turned both ways.
  Data("combi", "{ Name = 'switches', Item = 'knob', VariationC = 3 }", "IsCombinationLock, AlternateDirection");
  LogCapture plain;
  auto free = Make();
  EXPECT_TRUE(plain.Contains("Warning!! Minigame m requires CustomData in order to use combination lock properly!!"));
  // No set is created, yet both lock settings still apply: the secondary button works and
  // alternation is off.
  EXPECT_EQ(free->combinationSet, nullptr);
  EXPECT_TRUE(free->altClick);
  EXPECT_FALSE(free->alternateDirection);
  free.reset();
  // No test writes this file, so loading fails, which is a different warning from having no
  // CustomData at all.
  Data("combi", "{ Name = 'switches', Item = 'knob', VariationC = 3 }", "IsCombinationLock",
       ", CustomData = 'puzzle/none.lua'");
  LogCapture missing;
  auto none = Make();
  EXPECT_TRUE(missing.Contains("Warning!! Minigame m unable to load combination puzzle/none.lua !!"));
}

}  // namespace
