// The switched combination minigames: triggers that step their linked
// switches, the starting arrangement made by virtual presses, hints and
// solving, and the rotating kind's smooth turns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/random.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/combi/hom_minigame_combi_switch.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameCombiSwitch;
using hom::HOMMinigameCombiSwitchRot;
using testing_util::LogCapture;

// An item animation that is busy with the items the test names.
class BusyAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  // Static because the minigame builds the animation itself through Create and the test holds no
  // pointer to it. The value is shared by every instance and outlives a test, so SetUp clears it.
  static inline std::string busyItem;
  void Init() override {}
  void Stop() override {}
  bool IsBusy() override { return false; }
  // Matches by item name and ignores the second argument. IsBusy stays false, so a refused click
  // can only come from this per-item answer.
  bool IsItemBusy(hom::HOMItem* item, int32_t) override { return item && item->Name == busyItem; }
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new BusyAnim(minigame); }
};

class SwitchTest : public minigame_base_test::MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // The generator is global, so without a fixed seed the random starts would depend on which
    // tests ran before.
    num::Random::Global().Seed(11);
    hom::HOMMinigameItemAnim::Factory().Set("test_busy", &BusyAnim::Create);
    BusyAnim::busyItem.clear();
  }
  void TearDown() override {
    // The factory is shared between tests too, so the entry is overwritten before the base fixture
    // is torn down.
    hom::HOMMinigameItemAnim::Factory().Set("test_busy", nullptr);
    MinigameTest::TearDown();
  }
  // A lever of four positions stepping ring_a twice and ring_b once per
  // press, a knob stepping ring_b, and the two rings of four variations.
  void Sundial(const std::string& kind, const std::string& parameters, const std::string& leverStart = "-1",
               const std::string& extra = std::string()) {
    // Positions in the list count from 1 while `current` counts from 0: a leverStart of "2" puts
    // the lever on 1, and the knob's 1 puts it on 0. A lever start of -1 leaves the choice to the
    // parameters or to chance. The last two entries are there to be rejected, one for its single
    // variation and one for its missing CustomData.
    Write("infos/itemlist.lua",
          "ItemList = {"
          " { Name = 'rings', Item = 'lever', VariationC = 4, InitialVariation = " +
              leverStart +
              ", CustomData = 'lever[ring_a:2, ring_b]' },"
              " { Name = 'rings', Item = 'knob', VariationC = 4, InitialVariation = 1, CustomData = 'knob[ring_b]' },"
              " { Name = 'rings', Item = 'outer', VariationC = 4, CustomData = 'ring_a' },"
              " { Name = 'rings', Item = 'inner', VariationC = 4, CustomData = 'RING_B' },"
              " { Name = 'rings', Item = 'flat', VariationC = 1, CustomData = 'ring_a' },"
              " { Name = 'rings', Item = 'bare', VariationC = 3 } }");
    // Load has to follow Write, since it reads the list just written, and both come before Make
    // builds a game from it.
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = '" + kind + "', ItemList = 'rings', Parameters = '" + parameters + "'" + extra +
              " }");
    // Some tests call Sundial more than once on the same room, so items that already exist are
    // kept and not added twice. They also keep the image and rotation they had.
    for (const char* name : {"lever_001", "knob_001", "outer_001", "inner_001"})
      if (!room.FindItem(name)) Item(name);
  }
  template <class Kind = HOMMinigameCombiSwitch>
  std::unique_ptr<Kind> Make(const std::string& kind = "combi_switch") {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, nullptr);
    // The cast gives null when the created game is not a Kind, which the ASSERT_NE checks after
    // Make catch. Otherwise the pointer owns the game and ends it at scope exit or reset().
    return std::unique_ptr<Kind>(dynamic_cast<Kind*>(made));
  }
  // The wrapper lives only for this call. The tests read a result of 1 as a press taken and 0 as a
  // press refused.
  static int32_t Click(hom::HOMMinigameBase& game, hom::HOMItem* item) {
    hom::HOMGameItem wrapper(nullptr, item);
    return game.OnItemClick(&wrapper);
  }
  // Gives -1 for an item that is no switch, such as a trigger, because 0 is a real position: the
  // solved one.
  int32_t Current(HOMMinigameCombiSwitch& game, const std::string& item) {
    HOMMinigameCombiSwitch::COMBI_ITEM* piece = game.FindPiece(room.FindItem(item));
    return piece ? piece->current : -1;
  }
};

// Steps wrap at four. The second lever press takes ring_a from 2 by 2 to 4, which is 0, and ring_b
// from 1 to 2; two knob presses then take ring_b to 4, again 0. The lever itself rests on 2 at
// that point, so solving depends on the rings and not on the triggers.
TEST_F(SwitchTest, TriggersStepTheirLinkedSwitchesByTheirMultipliers) {
  // The capture must exist before Make, because the rejected entries are logged while the game is
  // being created.
  LogCapture log;
  Sundial("combi_switch", "", "2");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(log.Contains("Item flat does not have enough variations for combination minigame!!!"));
  EXPECT_TRUE(log.Contains("Item bare does not have valid CustomData for switched combination minigame!!!"));
  ASSERT_EQ(game->triggers.size(), 2u);
  ASSERT_EQ(game->pieces.size(), 2u);
  // A link written without a number, like ring_b, counts as one step per press. The switch spells
  // its name RING_B and is still found.
  EXPECT_EQ(game->triggers[0].links, (std::vector<std::pair<std::string, int32_t>>{{"ring_a", 2}, {"ring_b", 1}}));
  game->Start();
  // The lever starts on 1: ring_a was stepped by 2, ring_b by 1 (the knob
  // starts on 0 and stepped nothing).
  EXPECT_EQ(game->triggers[0].current, 1);
  EXPECT_EQ(Current(*game, "outer_001"), 2);
  EXPECT_EQ(Current(*game, "inner_001"), 1);
  EXPECT_EQ(room.FindItem("lever_001")->Image, "lever_002");
  // A press shows on the lever at once and on the rings at the next tick.
  EXPECT_EQ(Click(*game, room.FindItem("lever_001")), 1);
  EXPECT_EQ(game->triggers[0].current, 2);
  EXPECT_EQ(room.FindItem("lever_001")->Image, "lever_003");
  EXPECT_EQ(Current(*game, "outer_001"), 2);
  game->Tick(0.01f);
  EXPECT_EQ(Current(*game, "outer_001"), 0);
  EXPECT_EQ(Current(*game, "inner_001"), 2);
  EXPECT_EQ(room.FindItem("inner_001")->Image, "inner_003");
  // Switches are not clicked themselves.
  EXPECT_EQ(Click(*game, room.FindItem("outer_001")), 0);
  EXPECT_EQ(Current(*game, "outer_001"), 0);
  // Two more presses of the knob bring ring_b home.
  Click(*game, room.FindItem("knob_001"));
  Click(*game, room.FindItem("knob_001"));
  game->Tick(0.01f);
  EXPECT_TRUE(game->AreAllCorrect());
  // A false result here does not mean unsolved; the win shows in `won`.
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_TRUE(game->won);
}

TEST_F(SwitchTest, AnUnavoidableSolvedStartIsLoggedAndPlayedSolved) {
  // Every trigger starts on 0: no press moves a ring.
  Sundial("combi_switch", "InitialVariation[1]");
  LogCapture log;
  auto game = Make();
  game->Start();
  EXPECT_TRUE(log.Contains("Cannot shuffle items to non-correct combination!"));
  EXPECT_TRUE(game->AreAllCorrect());
  // A random start is never solved when it can be avoided.
  game.reset();
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    num::Random::Global().Seed(seed);
    Sundial("combi_switch", "");
    auto random = Make();
    random->Start();
    // This asks for more than an unsolved board. A lever on 2 steps ring_a by 4, back to 0, so
    // only 1 and 3 leave both rings away from home.
    EXPECT_TRUE(random->IsNoneCorrect()) << "seed " << seed;
  }
}

TEST_F(SwitchTest, HintsAndSolveClickTheTriggersOrSetTheSwitches) {
  Sundial("combi_switch", "", "2");
  auto game = Make();
  game->Start();
  // The lever is on 1 of 4: three presses take it round to 0.
  ASSERT_EQ(game->GiveHint(0), 2);
  auto* clicks = dynamic_cast<hom::HOMMinigameAutomateClicks*>(game->GetAutomators().front());
  ASSERT_NE(clicks, nullptr);
  EXPECT_EQ(clicks->items, std::vector<hom::HOMItem*>(3, room.FindItem("lever_001")));
  // The automator makes the presses over several ticks; the limit of 40 keeps a stuck one from
  // hanging the test. The extra tick afterwards lets the last press reach the rings. Three presses
  // add 6 to ring_a's 2 and 3 to ring_b's 1, giving 8 and 4, both 0 after wrapping.
  for (int i = 0; i < 40 && !game->GetAutomators().empty(); ++i) game->Tick(0.3f);
  game->Tick(0.01f);
  EXPECT_EQ(game->triggers[0].current, 0);
  EXPECT_TRUE(game->AreAllCorrect()) << "the presses undo the start";
  game.reset();

  // "StaticTriggers": the look never changes, hints and Solve set the
  // switches directly.
  Sundial("combi_switch", "StaticTriggers", "2");
  hom::HOMItem* lever = room.FindItem("lever_001");
  // A name that matches no variation, set before the game exists, so any image change by the start
  // or a press would show.
  lever->SetImage("lever_still");
  auto still = Make();
  still->Start();
  EXPECT_TRUE(still->hintSkipItems);
  EXPECT_TRUE(still->IsNoneCorrect());
  ASSERT_EQ(still->GiveHint(0), 2);
  EXPECT_TRUE(still->GetAutomators().empty());
  int32_t right = 0;
  for (const auto& piece : still->pieces) right += still->IsPieceCorrect(*piece) ? 1 : 0;
  EXPECT_EQ(right, 1) << "one switch set at once";
  // The press still counts and moves the rings, so Solve has work to do whichever ring the hint
  // set: ring_a and ring_b go from 0 and 1 to 2 and 2, or from 2 and 0 to 0 and 1.
  Click(*still, lever);
  still->Tick(0.01f);
  EXPECT_EQ(still->triggers[0].current, 2);
  EXPECT_EQ(lever->Image, "lever_still");
  still->Solve();
  EXPECT_TRUE(still->AreAllCorrect());
}

TEST_F(SwitchTest, AnAnimatedSwitchCanBlockItsTriggers) {
  Sundial("combi_switch", "ItemAnimBlocksTrigger", "2", ", ItemAnim = 'test_busy'");
  auto game = Make();
  game->Start();
  // The inner ring is linked to both the lever and the knob, so one busy switch holds back both.
  // The refused press leaves the lever on 1 and is not kept for later.
  BusyAnim::busyItem = "inner_001";
  EXPECT_EQ(Click(*game, room.FindItem("lever_001")), 0);
  EXPECT_EQ(Click(*game, room.FindItem("knob_001")), 0);
  EXPECT_EQ(game->triggers[0].current, 1);
  BusyAnim::busyItem = "somewhere_else";
  EXPECT_EQ(Click(*game, room.FindItem("lever_001")), 1);
  game.reset();
  // Without the option the busy switch does not hold the trigger back.
  Sundial("combi_switch", "", "2", ", ItemAnim = 'test_busy'");
  auto free = Make();
  free->Start();
  BusyAnim::busyItem = "inner_001";
  EXPECT_EQ(Click(*free, room.FindItem("lever_001")), 1);
}

TEST_F(SwitchTest, TheRotatingKindsSpeed) {
  struct Case {
    const char* parameters;
    float speed;
  };
  // A negative speed loses its sign, 15 is accepted as it is, and 10 falls back to the default of
  // 180. The hint interval stays the same at every speed.
  for (const Case& c : {Case{"", 180.0f}, Case{"RotateSpeed[10]", 180.0f}, Case{"RotateSpeed[-90]", 90.0f},
                        Case{"RotateSpeed[15]", 15.0f}}) {
    Sundial("combi_switchrot", c.parameters, "2");
    auto game = Make<HOMMinigameCombiSwitchRot>("combi_switchrot");
    ASSERT_NE(game, nullptr);
    EXPECT_FLOAT_EQ(game->rotateSpeed, c.speed) << c.parameters;
    EXPECT_FLOAT_EQ(game->hintInterval, 0.001f);
  }
}

TEST_F(SwitchTest, TwoQuickPressesTurnASwitchOneTargetAfterTheOther) {
  Sundial("combi_switchrot", "RotateSpeed[90]", "2");
  auto game = Make<HOMMinigameCombiSwitchRot>("combi_switchrot");
  game->Start();
  hom::HOMItem* inner = room.FindItem("inner_001");
  // Four variations make 90 degrees a step, so ring_b on 1 stands at 90. This kind turns the item
  // and leaves its image alone.
  EXPECT_FLOAT_EQ(inner->Rotation, 90.0f) << "set at once while scrambling";
  EXPECT_EQ(inner->Image, "inner_001");
  hom::HOMItem* knob = room.FindItem("knob_001");
  Click(*game, knob);
  Click(*game, knob);
  // A tick of zero length hands over the presses without turning anything yet. The ring's
  // `current` jumps straight to 3, while the drawn angle follows: one turn runs towards 180 and
  // the second target waits in its queue.
  game->Tick(0.0f);  // the presses reach the ring
  ASSERT_EQ(game->turns.size(), 1u);
  EXPECT_EQ(game->turns[0]->queued.size(), 1u);
  EXPECT_EQ(Current(*game, "inner_001"), 3);
  EXPECT_FALSE(game->CheckFinished()) << "nothing finishes while a switch turns";
  // At 90 degrees a second, half a second adds 45 to the starting 90. One more second passes 180
  // without a pause and reaches 225, and the last half second ends on 270. The final loop allows
  // more ticks than needed and stops once no turn is left.
  for (int i = 0; i < 2; ++i) game->Tick(0.25f);
  EXPECT_FLOAT_EQ(inner->Rotation, 135.0f);
  for (int i = 0; i < 4; ++i) game->Tick(0.25f);
  EXPECT_FLOAT_EQ(inner->Rotation, 225.0f);
  for (int i = 0; i < 4 && !game->turns.empty(); ++i) game->Tick(0.25f);
  EXPECT_TRUE(game->turns.empty());
  EXPECT_FLOAT_EQ(inner->Rotation, 270.0f);
}

}  // namespace
