// The colour-drop group minigame: groups from the CustomData, targets right
// exactly when their whole group holds the asked numbers, group-wide
// signals, the scramble's retries, hints and the restored state.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "hom/minigame/drop/hom_minigame_drop_group.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using Group = hom::HOMMinigameColorDropperGroup;
using minigame_base_test::Take;
using testing_util::LogCapture;

// Notes the group notices and the placed items.
class DropGroupAnim : public minigame_base_test::TestAnim {
 public:
  using TestAnim::TestAnim;
  // Writes one line per notice, such as "notify group a 1", where the last number is the flag as
  // passed. The refresh tests filter on the start "notify group", so the order of the parts
  // matters.
  bool Notify(const std::string& kind, const std::string& name, int32_t flag, void*) override {
    room_test::Journal().push_back("notify " + kind + " " + name + " " + std::to_string(flag));
    return true;
  }
  // Leaves one line per placed item, which lets the scramble test count tries by counting the
  // lines of a single target.
  void ItemPlaced(hom::HOMItem* item, int32_t) override { room_test::Journal().push_back("placed " + item->Name); }
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new DropGroupAnim(minigame); }
};

class GroupHintRoom : public minigame_base_test::AreaRoom {
 public:
  // Names the source first and the target second, in the order the arguments come, so a test can
  // tell which way the hint points.
  void HintCombination(hom::HOMItem* a, hom::HOMItem* b) override {
    room_test::Journal().push_back("hint " + a->Name + " to " + b->Name);
  }
};

class DropGroupTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // Both generators get a fixed seed, so the draws behind scrambles and hints repeat from run to
    // run.
    num::CRandom::Seed(9);
    num::Random::Global().Seed(9);
    hom::HOMMinigameItemAnim::Factory().Set("group_anim", &DropGroupAnim::Create);
  }
  void TearDown() override {
    // The factory is shared by the whole process, so the entry set in SetUp is taken out again
    // before the next test.
    hom::HOMMinigameItemAnim::Factory().Set("group_anim", nullptr);
    MinigameTest::TearDown();
  }
  // A red and a blue pot, targets t1..t3 in group a and t4 in group b (each
  // asking for red), with the CustomData and parameters given.
  std::unique_ptr<Group> Make(const std::string& customData, const std::string& parameters,
                              const std::string& anim = "group_anim") {
    // An item is found in the room by its entry name plus its property: 'pot_' with red is
    // pot_red. t3 asks for group 'A' in upper case and still has to land in group a.
    Write("infos/itemlist.lua",
          "ItemList = { { Name = 'l', Item = 'pot_', CustomData = 'source[red]' },"
          " { Name = 'l', Item = 'jar_', CustomData = 'source[blue]' },"
          " { Name = 'l', Item = 't1_', CustomData = 'red', Params = 'GroupID[a]' },"
          " { Name = 'l', Item = 't2_', CustomData = 'red', Params = 'GroupID[a]' },"
          " { Name = 'l', Item = 't3_', CustomData = 'red', Params = 'GroupID[A]' },"
          " { Name = 'l', Item = 't4_', CustomData = 'red', Params = 'GroupID[b]' } }");
    // The list is loaded after it is written and before the minigame is created, because creation
    // builds its sources and targets from it.
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'g', Type = 'colordropgroup', ItemList = 'l', ItemAnim = '" + anim + "', CustomData = '" +
              customData + "', Parameters = '" + parameters + "' }");
    float x = 0.0f;
    for (const char* name : {"pot_red", "jar_blue", "t1_red", "t2_red", "t3_red", "t4_red"}) {
      // A test may call Make twice on the same room, so items already there are kept. x moves on
      // either way, which gives each name the same place in both calls.
      if (!room.FindItem(name)) AddItem(room, name, 1, {x, 0.5f}, {0.1f, 0.1f});
      x += 0.15f;
    }
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("colordropgroup", Record("g"), &room, nullptr);
    // A null or a different kind from the factory becomes an empty pointer here, which ASSERT_NE
    // in the tests reports before anything is used.
    auto game = std::unique_ptr<Group>(dynamic_cast<Group*>(made));
    if (game) game->SetUI(&ui);
    return game;
  }
  int32_t Click(hom::HOMMinigameBase& game, const std::string& name) {
    hom::HOMGameItem wrapper(nullptr, room.FindItem(name));
    return game.OnItemClick(&wrapper);
  }
  // The first click makes the source the selected one and the second gives its colour to the
  // target. A source still held from an earlier drop is replaced by the new one.
  void Drop(Group& game, const std::string& source, const std::string& target) {
    Click(game, source);
    Click(game, target);
  }
  // An unknown name also gives false, so names passed to EXPECT_FALSE must be spelt exactly as in
  // Make.
  static bool Correct(Group& game, const std::string& name) {
    for (const auto& set : game.itemSets)
      if (set->item && set->item->Name == name) return set->isCorrect;
    return false;
  }
  // rfind with position 0 can match at the start alone, so this is a prefix test. The lines kept
  // stay in journal order, and the tests compare that order too.
  static std::vector<std::string> Only(const std::vector<std::string>& lines, const std::string& start) {
    std::vector<std::string> out;
    for (const std::string& line : lines)
      if (line.rfind(start, 0) == 0) out.push_back(line);
    return out;
  }

  // The room is declared before the UI because the UI is built with its address, and members are
  // destroyed in reverse order.
  GroupHintRoom room;
  minigame_base_test::TestUI ui{&room};
};

TEST_F(DropGroupTest, TheGroupsAreReadFromTheCustomData) {
  LogCapture log;
  // Four groups are joined by '+', and two survive. b has no text, d has a colour without a
  // number, and c loses blue because 0 is no valid count but lives on with green:1.
  auto game = Make("a[red:2]+b[]+c[blue:0,green:1]+d[blue]", "");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetFamilyCode(), hom::HOMMinigameBase::kFamilyDrop);
  ASSERT_EQ(game->groups.Count(), 2);
  const Group::DROP_GROUPSET* a = game->groups.Find("a");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->colours.size(), 1u);
  EXPECT_EQ(a->colours[0].required, 2);
  const Group::DROP_GROUPSET* c = game->groups.Find("c");
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->colours.size(), 1u);
  EXPECT_EQ(c->colours[0].colour, "green");
  // The list text stays as it was written, the rejected blue:0 included, while the records hold
  // the valid colours.
  EXPECT_EQ(c->colourList, "blue:0,green:1");
  EXPECT_EQ(game->groups.Find("b"), nullptr);
  EXPECT_EQ(game->groups.Find("d"), nullptr);
  EXPECT_FALSE(log.Contains("Group 'b'")) << "an empty text is passed over quietly";
  EXPECT_TRUE(log.Contains("Group 'c' property 'blue' is invalid!!"));
  EXPECT_TRUE(log.Contains("Group 'd' property '' is invalid!!"));
  EXPECT_TRUE(log.Contains("Group 'd' is empty!!"));
  EXPECT_FALSE(log.Contains("No groups were found"));
  game.reset();  // its record goes with the table made again below
  LogCapture none;
  auto empty = Make("", "");
  EXPECT_TRUE(none.Contains("No groups were found for minigame 'g' !!"));
}

TEST_F(DropGroupTest, AGroupIsRightWithExactlyTheAskedNumbers) {
  auto game = Make("a[red:2]+b[red:1]", "");
  ASSERT_NE(game, nullptr);
  // Red in group a goes 1, 2, then stays 2 when t3 turns blue, so the group is right from the
  // second drop on. Turning t3 red makes 3 against the asked 2, and all three targets become wrong
  // together.
  Drop(*game, "pot_red", "t1_red");
  EXPECT_FALSE(Correct(*game, "t1_red"));
  Drop(*game, "pot_red", "t2_red");
  Drop(*game, "jar_blue", "t3_red");
  // Blue is no property of the group and counts for nothing.
  for (const char* name : {"t1_red", "t2_red", "t3_red"}) EXPECT_TRUE(Correct(*game, name)) << name;
  EXPECT_EQ(game->completeGroups, 1);
  Drop(*game, "pot_red", "t3_red");
  for (const char* name : {"t1_red", "t2_red", "t3_red"}) EXPECT_FALSE(Correct(*game, name)) << "three is not two";
  Drop(*game, "pot_red", "t4_red");
  EXPECT_TRUE(Correct(*game, "t4_red"));
  // Still one, but another group: a dropped out with three reds, and b came in with its single red
  // on t4.
  EXPECT_EQ(game->completeGroups, 1);
}

TEST_F(DropGroupTest, GlobalRefreshSignalsEveryGroupedItem) {
  auto game = Make("a[red:2]+b[red:1]", "GlobalRefresh[1]");
  ASSERT_NE(game, nullptr);
  Drop(*game, "pot_red", "t1_red");
  Drop(*game, "pot_red", "t2_red");
  // Empties the journal of the first two drops, so the lines compared below come from the third
  // drop alone.
  Take();
  Drop(*game, "jar_blue", "t3_red");
  const std::vector<std::string> lines = Take();
  EXPECT_EQ(Only(lines, "ui correct"),
            (std::vector<std::string>{"ui correct t1_red", "ui correct t2_red", "ui correct t3_red"}));
  EXPECT_EQ(Only(lines, "ui wrong"), (std::vector<std::string>{"ui wrong t4_red"}));
  EXPECT_EQ(Only(lines, "notify group"), (std::vector<std::string>{"notify group a 1", "notify group b 0"}));
}

TEST_F(DropGroupTest, RefreshGroupOnlySignalsTheDroppedItemAndTellsTheGroups) {
  auto game = Make("a[red:2]+b[red:1]", "RefreshGroupOnly[1]");
  ASSERT_NE(game, nullptr);
  // RefreshGroupOnly switches refreshAll on as well, without GlobalRefresh being given.
  EXPECT_TRUE(game->refreshAll);
  Drop(*game, "pot_red", "t1_red");
  Drop(*game, "pot_red", "t2_red");
  Take();
  Drop(*game, "jar_blue", "t3_red");
  const std::vector<std::string> lines = Take();
  // t1 and t2 are right and t4 is wrong, yet none of them is signalled; the notices for both
  // groups are still sent.
  EXPECT_EQ(Only(lines, "ui correct"), (std::vector<std::string>{"ui correct t3_red"}));
  EXPECT_TRUE(Only(lines, "ui wrong").empty());
  EXPECT_EQ(Only(lines, "notify group"), (std::vector<std::string>{"notify group a 1", "notify group b 0"}));
}

TEST_F(DropGroupTest, TheScrambleTriesFiveTimesAtMost) {
  // Every arrangement completes b (one red target, only reds and blues).
  auto game = Make("b[red:1]+a[blue:9]", "");
  ASSERT_NE(game, nullptr);
  // With the blue source turned red, t4 can get nothing but red, so b is complete after each try
  // and the limit has to end the loop. Group a asks for 9 blues from three targets and stays
  // incomplete, which leaves the count at 1.
  for (const auto& set : game->itemSets)
    if (set->isSource && set->property == "blue") set->property = "red";
  Take();
  game->Scramble();
  EXPECT_EQ(Only(Take(), "placed t4_red").size(), 5u);
  EXPECT_EQ(game->completeGroups, 1);
  EXPECT_FALSE(game->recounting);
  // A board that can be left incomplete stops at the first such try.
  game.reset();
  // How many tries this takes depends on the draws, so the test asks for at least one and for a
  // board left incomplete.
  auto other = Make("a[red:2]", "");
  ASSERT_NE(other, nullptr);
  Take();
  other->Scramble();
  const size_t tries = Only(Take(), "placed t1_red").size();
  EXPECT_GE(tries, 1u);
  EXPECT_EQ(other->completeGroups, 0);
}

TEST_F(DropGroupTest, AHintPointsFromASourceToATargetItsGroupNeeds) {
  auto game = Make("a[red:2,blue:1]", "");
  ASSERT_NE(game, nullptr);
  Drop(*game, "pot_red", "t1_red");
  Drop(*game, "pot_red", "t2_red");
  Take();
  // 2 means a hint was given; a board with nothing left to hint answers 0. One pair alone fits
  // here, so the seed has no say in the result.
  EXPECT_EQ(game->GiveHint(0), 2);
  const std::vector<std::string> lines = Only(Take(), "hint");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "hint jar_blue to t3_red") << "red is complete: only blue is still needed, on the third target";
}

TEST_F(DropGroupTest, AHintAskedForAnItemHandsTheTargetBackAndShowsNothing) {
  auto game = Make("a[red:2,blue:1]", "");
  ASSERT_NE(game, nullptr);
  Drop(*game, "pot_red", "t1_red");
  Drop(*game, "pot_red", "t2_red");
  Take();
  std::unique_ptr<hom::HOMGameItem> given;
  // Asked as the holder asks any kind: through the base's query.
  hom::HOMMinigameBase& asked = *game;
  EXPECT_EQ(asked.GiveHintTarget(0, &given), 2);
  ASSERT_NE(given, nullptr);
  ASSERT_NE(given->GetItem(), nullptr);
  EXPECT_EQ(given->GetItem()->Name, "t3_red") << "the target its group still needs";
  EXPECT_TRUE(Only(Take(), "hint").empty()) << "the caller shows it, the room does not";
  // A complete board has nothing to ask for: the plain hint answers.
  Drop(*game, "jar_blue", "t3_red");
  Drop(*game, "pot_red", "t4_red");
  // Emptied first, so that the null check below shows the call itself handed nothing back.
  given.reset();
  EXPECT_EQ(game->GiveHint(0, &given), 0);
  EXPECT_EQ(given, nullptr);
}

TEST_F(DropGroupTest, AResetRecountsWithThePlainRule) {
  auto game = Make("a[red:2]", "");
  ASSERT_NE(game, nullptr);
  Drop(*game, "pot_red", "t1_red");
  Drop(*game, "pot_red", "t2_red");
  EXPECT_TRUE(Correct(*game, "t1_red"));
  // Two reds met the asked number before; the reset takes the colours away, so the recount must
  // clear both the targets' marks and the number of complete groups.
  game->Reset(false);
  EXPECT_FALSE(Correct(*game, "t1_red"));
  EXPECT_EQ(game->completeGroups, 0);
  EXPECT_FALSE(game->recounting);
}

}  // namespace
