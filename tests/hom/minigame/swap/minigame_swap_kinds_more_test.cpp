// The part, group, scale, sprite, initial-position and picture swaps on a
// room of test items: which pieces trade places, when a board is solved,
// the weights, tilts, gauges and glides of the scales, the images of the
// sprite swap, the board the room lays out, the cuts of the picture swaps
// and their rounds, and the part swap's board kept in the minigame saves.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/random.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/minigame/swap/hom_minigame_swap_groups.h"
#include "hom/minigame/swap/hom_minigame_swap_pictures.h"
#include "hom/minigame/swap/hom_minigame_swap_scale.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "hom/hom_fakes.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "ui/sprite_set.h"
#include "ui/ui_sprite.h"

namespace {

using hom::HOMMinigameSwapBase;
using testing_util::LogCapture;
using Piece = HOMMinigameSwapBase::SWAP_PIECE;

// The picture the tests cut: 0.5 by 0.25 of the screen, its whole texture.
hom::HOMMinigameAutoPicSwap::Picture FakePicture(const std::string& name) {
  // The name alone picks the result, so a test steers the cut by what it calls its entry: a name
  // containing "broken" gives an invalid picture, one containing "wide" gives a slightly larger
  // one, and anything else the standard size.
  hom::HOMMinigameAutoPicSwap::Picture picture;
  picture.valid = name.find("broken") == std::string::npos;
  // The extra width is two pixels of a screen 1366 wide. Cut into two columns, it makes each piece
  // one pixel wider than a piece of the plain picture.
  picture.size =
      name.find("wide") != std::string::npos ? math::Vec2(0.5f + 2.0f / 1366.0f, 0.25f) : math::Vec2(0.5f, 0.25f);
  return picture;
}

// Fixture shared by all the swap kinds. A test writes its data with Data, builds the game from it
// with Make, then reads or moves the pieces through Slots, At and Arrange. Data has to come first,
// because Make looks up the record "m" that Data writes.
class MoreSwapTest : public minigame_base_test::MinigameTest {
 protected:
  // Gives each test the same start: a fixed random seed, so that shuffles repeat, and mouse, lock
  // and picture-reader state that does not depend on the test run before. Those are process-wide,
  // so they must be set here rather than in a constructor of the game.
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(7);
    input::Mouse::Instance().ResetState();
    HOMInteractionManager::Instance().ResetLocks();
    // ReadPicture hands out a reference to the reader in use. It has to be copied before the next
    // assignment overwrites it, or TearDown would have nothing to put back.
    kept_ = hom::HOMMinigameAutoPicSwap::ReadPicture();
    hom::HOMMinigameAutoPicSwap::ReadPicture() = &FakePicture;
  }
  // Undoes SetUp on the shared state and then lets the base fixture finish. Drag sessions and
  // minigame saves live in singletons, so whatever a test leaves there would otherwise reach the
  // next one.
  void TearDown() override {
    hom::HOMMinigameAutoPicSwap::ReadPicture() = kept_;
    hom::DragSessionRegistry::Instance().DeleteAll();
    hom::HOMMinigameSaveData::Instance().Reset();
    MinigameTest::TearDown();
  }
  // The items p1 .. pn (a tenth wide, in rows of perRow), the entries as
  // written and the minigame "m" of the kind with the parameters.
  void Data(const std::string& kind, const std::string& entries, int32_t n, int32_t perRow,
            const std::string& parameters = std::string(), const std::string& fields = std::string()) {
    // Items fill rows from the left: with perRow 4, p5 has column 4 % 4 = 0 and row 4 / 4 = 1, so
    // it stands at (0.0, 0.2). With n = 0 the loop does not run, and the test supplies its own
    // items.
    for (int32_t i = 1; i <= n; ++i) {
      const std::string name = "p" + std::to_string(i);
      // An item already in the room is kept as it is, so Data can be called again within one test.
      // It also keeps any position the test has given it; a caller that needs it back home must
      // move it there.
      if (!room.FindItem(name))
        Item(name, 10 + i,
             {0.1f * static_cast<float>((i - 1) % perRow), 0.1f + 0.1f * static_cast<float>((i - 1) / perRow)},
             {0.1f, 0.1f});
    }
    // The list is written before it is loaded. A second call to Data replaces the entries, and
    // games made afterwards are built from the new ones.
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    // Parameters stands in double quotes because its text may itself hold single quotes, as in
    // IgnoreRotationGroups['gems;coins']. The text in fields follows directly, so it has to begin
    // with a comma, as ", Rounds = 3" does.
    Minigames("{ Name = 'm', Type = '" + kind + "', ItemList = 'pieces', Parameters = \"" + parameters + "\"" + fields +
              " }");
  }
  // Entries for p1 .. pn with the CustomData texts.
  static std::string Entries(const std::vector<std::string>& data) {
    // An empty text yields an entry with no CustomData field at all, which several kinds treat as
    // a case of its own. Each entry ends in a comma, so further entries can be appended to the
    // result; Lua accepts the comma after the last one.
    std::string out;
    for (size_t i = 0; i < data.size(); ++i)
      out += "{ Name = 'pieces', Item = 'p" + std::to_string(i + 1) + "'" +
             (data[i].empty() ? std::string() : ", CustomData = '" + data[i] + "'") + " },";
    return out;
  }
  template <class Kind>
  std::unique_ptr<Kind> Make(const std::string& kind) {
    // The factory returns the base type, and the cast checks that the name really leads to the
    // class asked for. A null result therefore means that nothing was made or that the kind was
    // another class. The caller owns the game.
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, nullptr);
    return std::unique_ptr<Kind>(dynamic_cast<Kind*>(made));
  }
  // The index is the piece and the value is the slot it holds: {1, 0} says that piece 0 is in slot
  // 1 and piece 1 in slot 0.
  static std::vector<int32_t> Slots(const HOMMinigameSwapBase& game) {
    std::vector<int32_t> slots;
    for (const auto& piece : game.pieces) slots.push_back(piece->currentSlot);
    return slots;
  }
  // The pointer is borrowed from the game and must not be used after the game is reset or its
  // pieces are cleared.
  static Piece* At(HOMMinigameSwapBase& game, size_t i) { return game.pieces[i].get(); }
  // Sends the pieces to the slots given, by exchanges.
  static void Arrange(HOMMinigameSwapBase& game, const std::vector<int32_t>& slots) {
    // Settles the pieces one after another by trading piece i with whichever piece holds its
    // target. From {0,1,2,3,4} to {4,0,3,2,1} the steps are {4,1,2,3,0}, {4,0,2,3,1}, {4,0,3,2,1}.
    // The slots must be a permutation: then no later trade disturbs a settled piece. The starting
    // arrangement does not matter, so calls can follow each other.
    for (size_t i = 0; i < slots.size(); ++i)
      for (size_t j = 0; j < game.pieces.size(); ++j)
        if (j != i && game.pieces[j]->currentSlot == slots[i] && game.pieces[i]->currentSlot != slots[i]) {
          // The qualified name calls the base version directly, so an override in the kind does
          // not run and PiecesMatch is not asked here. That lets a test build boards regardless of
          // the kind's own trading rules.
          game.HOMMinigameSwapBase::SwapTwo(At(game, i), At(game, j));
          break;
        }
  }

 private:
  // The picture reader found by SetUp, held until TearDown puts it back.
  hom::HOMMinigameAutoPicSwap::PictureReader kept_ = nullptr;
};

// ================================================================ part and group

TEST_F(MoreSwapTest, PartSwapShufflesEachPartInsideItsOwnSlots) {
  // The first four items form one part and the next four the other, with home slots 0 to 3 and 4
  // to 7. The fifth entry differs in case on purpose, and the ninth has no CustomData and must be
  // left out.
  Data("partswap", Entries({"left", "left", "left", "left", "RIGHT", "right", "right", "right", ""}), 9, 9);
  LogCapture log;
  auto probe = Make<hom::HOMMinigamePartSwap>("partswap");
  ASSERT_NE(probe, nullptr);
  EXPECT_TRUE(log.Contains("Warning: List item p9 does not contain CustomData; excluding from partswap game!"));
  EXPECT_EQ(probe->pieces.size(), 8u);
  EXPECT_FALSE(probe->PiecesMatch(At(*probe, 0), At(*probe, 5)));
  EXPECT_TRUE(probe->PiecesMatch(At(*probe, 4), At(*probe, 5))) << "parts compare without case";
  // The probe is released before the loop, as the games made there work on the same room items.
  probe.reset();
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    num::CRandom::Seed(seed);
    auto game = Make<hom::HOMMinigamePartSwap>("partswap");
    game->Start();
    const std::vector<int32_t> slots = Slots(*game);
    // Integer division by four gives the part of a slot: piece 5 in slot 7 passes with 7 / 4 = 1 =
    // 5 / 4, while piece 5 in slot 2 would give 0 and fail.
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i] / 4, static_cast<int32_t>(i) / 4) << "seed " << seed;
    // A shuffle must not end on the solved board. One seed could miss that by luck, hence the
    // forty.
    EXPECT_NE(slots, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7})) << "seed " << seed;
    game->Stop();
  }
}

TEST_F(MoreSwapTest, GroupSwapTradesAcrossGroupsOnlyUnlessSameGroupSwap) {
  struct Case {
    const char* parameters;
    bool sameGroup;
  } cases[] = {{"", false}, {"SameGroupSwap", true}};
  // The second pass rewrites the same data with the parameter set. Trades across groups must stay
  // possible both times, so the option adds trades and takes none away.
  for (const Case& c : cases) {
    Data("groupswap", Entries({"shells", "shells", "stones", "stones"}), 4, 4, c.parameters);
    auto game = Make<hom::HOMMinigameGroupSwap>("groupswap");
    ASSERT_EQ(game->groups.size(), 2u);
    EXPECT_EQ(game->PiecesMatch(At(*game, 0), At(*game, 1)), c.sameGroup) << c.parameters;
    EXPECT_TRUE(game->PiecesMatch(At(*game, 0), At(*game, 2))) << c.parameters;
  }
}

TEST_F(MoreSwapTest, AGroupBoardIsSolvedInAnyOrderInsideItsGroups) {
  // By their home slots the shells own 0, 1 and 4 and the stones 2 and 3, so a group's slots need
  // not be adjacent.
  Data("groupswap", Entries({"shells", "shells", "stones", "stones", "shells"}), 5, 5, "SameGroupSwap");
  auto game = Make<hom::HOMMinigameGroupSwap>("groupswap");
  // The shells exchanged among their own slots: still solved.
  Arrange(*game, {4, 0, 3, 2, 1});
  // The shells now hold slots 4, 0 and 1 and the stones 3 and 2. Hardly a piece is at home, yet
  // each slot holds a piece of the group it belongs to.
  EXPECT_TRUE(game->IsBoardSolved());
  // A shell in a stone's slot: not.
  Arrange(*game, {2, 1, 0, 3, 4});
  EXPECT_FALSE(game->IsBoardSolved());
  // Piece 0, a shell, holds slot 2, which belongs to the stones. Piece 1 is in a shell slot and
  // stays correct although the board as a whole is not solved.
  EXPECT_FALSE(game->IsPieceCorrect(At(*game, 0)));
  EXPECT_TRUE(game->IsPieceCorrect(At(*game, 1)));
}

TEST_F(MoreSwapTest, IgnoreRotationGroupsComparesTheNamesAsWritten) {
  Data("groupswap", Entries({"gems", "coins", "Gems", "rocks"}), 4, 4,
       "EnableRotate, IgnoreRotationGroups['gems;coins']");
  auto game = Make<hom::HOMMinigameGroupSwap>("groupswap");
  // The four entries make three groups: gems with Gems, coins, and rocks.
  ASSERT_EQ(game->groups.size(), 3u) << "Gems joins gems: group names ignore case";
  // The record is made by the first entry that names the group: gems.
  struct Case {
    size_t piece;
    bool turnedCorrect;
  } cases[] = {{0, true}, {1, true}, {3, false}};
  for (const Case& c : cases) {
    // The rotation is set directly, with the piece still in its home slot, so the turn is the one
    // thing that can make it incorrect. For gems and coins it is ignored; for rocks it counts.
    At(*game, c.piece)->rotation = 1;
    EXPECT_EQ(game->IsPieceCorrect(At(*game, c.piece)), c.turnedCorrect) << c.piece;
    At(*game, c.piece)->rotation = 0;
    EXPECT_TRUE(game->IsPieceCorrect(At(*game, c.piece))) << c.piece;
  }
  // Written Gems first, the group is not ignored.
  game.reset();
  Data("groupswap", Entries({"Gems", "gems"}), 2, 2, "EnableRotate, IgnoreRotationGroups['gems;coins']");
  auto capital = Make<hom::HOMMinigameGroupSwap>("groupswap");
  ASSERT_EQ(capital->groups.size(), 1u);
  // Both entries again share one group, but its name is now "Gems", which the list 'gems;coins'
  // does not contain. The order of the entries thus decides whether a turn counts, here even for
  // the piece written in lower case.
  EXPECT_TRUE(capital->groups[0]->rotationCounts);
  At(*capital, 1)->rotation = 2;
  EXPECT_FALSE(capital->IsPieceCorrect(At(*capital, 1)));
}

// ================================================================ scale

TEST_F(MoreSwapTest, WeightsAreReadFromTheCustomDataOrWarnedAbout) {
  // A blank before the number is accepted, while trailing text or a minus sign makes the weight 0
  // with one warning, and a text without the separator makes it 0 with another. A null line stands
  // for a case that must log no warning.
  struct Case {
    const char* data;
    int32_t weight;
    const char* line;
  } cases[] = {{"left| 7", 7, nullptr},
               {"left|7kg", 0, "Warning: List item p1 contains invalid weight 7kg for scaleswap."},
               {"left|-1", 0, "Warning: List item p1 contains invalid weight -1 for scaleswap."},
               {"left", 0, "Warning: List item p1 does not contain proper CustomData for scaleswap."}};
  for (const Case& c : cases) {
    Data("scaleswap", Entries({c.data, "right|2"}), 2, 2);
    // The capture starts after the data is written and before the game is made, so it holds what
    // building the game logs.
    LogCapture log;
    auto game = Make<hom::HOMMinigameScaleSwap>("scaleswap");
    // A bad weight does not drop the piece: the list keeps one weight per piece, so its indices
    // still agree with the pieces.
    ASSERT_EQ(game->weights.size(), 2u) << c.data;
    EXPECT_EQ(game->weights[0], c.weight) << c.data;
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line)) << c.data;
    } else {
      EXPECT_FALSE(log.Contains("Warning")) << c.data;
    }
  }
  // The budget does not grow in step with its argument: ten times as much, 60 instead of 6, raises
  // it from 20 to 30.
  EXPECT_EQ(hom::HOMMinigameScaleSwap::ScrambleBudget(6), 20);
  EXPECT_EQ(hom::HOMMinigameScaleSwap::ScrambleBudget(60), 30);
}

TEST_F(MoreSwapTest, AScaleBalancedAtHomeIsShuffledUntilItTips) {
  // Both pans weigh 4 at home, 3 + 1 against 2 + 2, so the home board already counts as solved and
  // a shuffle has to leave it.
  Data("scaleswap", Entries({"left|3", "left|1", "right|2", "right|2"}), 4, 4);
  auto home = Make<hom::HOMMinigameScaleSwap>("scaleswap");
  // The game has not been started, so the test refreshes the group sums itself before it asks for
  // the balance.
  home->UpdateGroups();
  EXPECT_TRUE(home->IsBalanced());
  EXPECT_TRUE(home->IsBoardSolved());
  EXPECT_FALSE(home->PiecesMatch(At(*home, 0), At(*home, 1))) << "one pan's weights never trade";
  home.reset();
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    num::CRandom::Seed(seed);
    auto game = Make<hom::HOMMinigameScaleSwap>("scaleswap");
    game->Start();
    // Trading the 3 for a 2 gives 3 against 5, which is unbalanced; trading both left weights for
    // both right ones gives 4 against 4 again. A shuffle can therefore come back to balance, and
    // many seeds are tried.
    EXPECT_FALSE(game->IsBalanced()) << "seed " << seed;
    // Trades move weights between the pans without losing any, so the sums always add up to 3 + 1
    // + 2 + 2 = 8.
    EXPECT_EQ(game->groups[0]->currentSum + game->groups[1]->currentSum, 8);
    game->Stop();
  }
}

TEST_F(MoreSwapTest, UnbalancedGroupsAreSolvedAtTheirHomeSumsInAnyOrder) {
  // The home sums are a = 3, b = 3 and c = 5. With UnbalancedGroups these are the goals, and the
  // groups need not be equal to each other.
  Data("scaleswap", Entries({"a|1", "a|2", "b|2", "b|1", "c|5"}), 5, 5, "UnbalancedGroups");
  auto game = Make<hom::HOMMinigameScaleSwap>("scaleswap");
  // a's 1 trades with b's 1, a's 2 with b's 2: every group keeps its sum.
  game->SwapTwo(At(*game, 0), At(*game, 3));
  game->SwapTwo(At(*game, 1), At(*game, 2));
  // SwapTwo was called on the kind itself here, not through Arrange, and the balance is asked for
  // without a call to UpdateGroups in between.
  EXPECT_TRUE(game->IsBalanced());
  EXPECT_TRUE(game->IsPieceCorrect(At(*game, 0))) << "far from home, yet right";
  // Piece 0, of weight 1, now lies in group b and trades with the 5 of group c. That makes b 5 + 2
  // = 7 and c 1, away from their goals of 3 and 5.
  game->SwapTwo(At(*game, 0), At(*game, 4));
  EXPECT_FALSE(game->IsBalanced());
}

TEST_F(MoreSwapTest, TheScrambleOfASingleGroupReturns) {
  Data("scaleswap", Entries({"left|1", "left|2", "left|3"}), 3, 3);
  auto game = Make<hom::HOMMinigameScaleSwap>("scaleswap");
  // The main point is that Start comes back at all: with one group there is no partner for a
  // trade, so a scramble that waited for a changed board would never end.
  game->Start();
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{0, 1, 2})) << "no two pieces can trade";
}

TEST_F(MoreSwapTest, TheTiltFollowsTheRatioOfTheTwoPans) {
  struct Case {
    int32_t left;
    int32_t right;
    float tilt;
    float gauge;
  } cases[] = {{2, 4, 45.0f, 0.25f}, {4, 2, -45.0f, 0.75f}, {3, 3, 0.0f, 0.5f}};
  for (const Case& c : cases) {
    // The third entry has no CustomData, which makes p3 the indicator instead of a weight. With
    // ScaleAngle 90, pans of 2 and 4 tilt by (1 - 2/4) * 90 = 45 degrees, and the same pans
    // exchanged tilt by -45.
    Data("scaleindswap", Entries({"left|" + std::to_string(c.left), "right|" + std::to_string(c.right), ""}), 3, 3,
         "ScaleAngle[90]");
    auto game = Make<hom::HOMMinigameScaleIndicatorSwap>("scaleindswap");
    ASSERT_EQ(game->indicator, room.FindItem("p3"));
    game->UpdateGroups();
    EXPECT_FLOAT_EQ(game->tilt.target, c.tilt) << c.left << ":" << c.right;
    // The gauge is half full when level and moves against the tilt: 0.5 - 45/180 = 0.25 and 0.5 +
    // 45/180 = 0.75.
    EXPECT_FLOAT_EQ(game->GaugeLevel(c.tilt), c.gauge);
    // The follower turns the short way round: below 0 it reads past 360.
    EXPECT_FLOAT_EQ(game->GaugeLevel(c.tilt < 0.0f ? c.tilt + 360.0f : c.tilt), c.gauge);
    game->reverseIndicator = true;
    EXPECT_FLOAT_EQ(game->GaugeLevel(c.tilt), 1.0f - c.gauge);
    // Not a gauge: the item is turned, the tilt reached after a second.
    game->Tick(1.0f);
    // The item's rotation is kept from 0 to 360, so -45 is read as 315. The reversed flag set
    // above affects the gauge level and not this turn, which is why the expected angle is the
    // plain tilt.
    EXPECT_NEAR(room.FindItem("p3")->Rotation, c.tilt < 0.0f ? c.tilt + 360.0f : c.tilt, 0.01f);
  }
}

TEST_F(MoreSwapTest, AnIndicatorScaleWantsTwoPansAndOneIndicator) {
  // This breaks two rules at once: three groups where two are wanted, and two entries without
  // CustomData where one can be the indicator. The first of those, p4, is accepted without
  // complaint; the second, p5, is warned about.
  Data("scaleindswap", Entries({"a|1", "b|2", "c|3", "", ""}), 5, 5, "TurnSpeed[0]");
  LogCapture log;
  auto game = Make<hom::HOMMinigameScaleIndicatorSwap>("scaleindswap");
  EXPECT_TRUE(
      log.Contains("Warning: List item p5 does not contain CustomData; only one such item can be in a scaleswap!"));
  EXPECT_FALSE(log.Contains("excluding from groupswap game"));
  // A turn speed of 0 is not taken over; 45 degrees a second is used in its place.
  EXPECT_FLOAT_EQ(game->tilt.speed, 45.0f);
  game->UpdateGroups();
  EXPECT_TRUE(log.Contains("There should be exactly two groups for scaleswap."));
  // Without exactly two pans there is no ratio to show, so the indicator aims at level.
  EXPECT_FLOAT_EQ(game->tilt.target, 0.0f);
}

TEST_F(MoreSwapTest, MultiScaleShowsEachGroupsShare) {
  Data("multiscaleswap", Entries({"a|1", "a|2", "b|3", "b|4"}), 4, 4);
  auto plain = Make<hom::HOMMinigameMultiScaleSwap>("multiscaleswap");
  EXPECT_EQ(plain->totalWeight, 10);
  // The sum is passed in, so a share can be asked for without moving a piece: 7 of the total 10 is
  // 0.7.
  EXPECT_FLOAT_EQ(plain->GroupValue("b", 7), 0.7f);
  EXPECT_TRUE(plain->PiecesMatch(At(*plain, 0), At(*plain, 1))) << "one pan's weights trade too";
  plain.reset();
  Data("multiscaleswap", Entries({"a|1", "a|2", "b|3", "b|4"}), 4, 4, "UnbalancedGroups, Normalize, MaxWeight[20]");
  LogCapture log;
  auto normal = Make<hom::HOMMinigameMultiScaleSwap>("multiscaleswap");
  EXPECT_TRUE(log.Contains("MaxWeight and Normalize parameters do not work together!!"));
  // When both options are given, Normalize prevails: the 20 of MaxWeight is dropped and the field
  // reads 0.
  EXPECT_EQ(normal->maxWeight, 0);
  // Under Normalize a group is measured against its own home sum, 1 + 2 = 3 for a and 3 + 4 = 7
  // for b. At that sum both show one half, although their weights differ.
  EXPECT_FLOAT_EQ(normal->GroupValue("a", 3), 0.5f);
  EXPECT_FLOAT_EQ(normal->GroupValue("b", 7), 0.5f);
}

TEST_F(MoreSwapTest, PlatformsGlideByTheirGroupsShare) {
  // Ten in all, four of them on the left.
  const std::string entries = Entries({"left|4", "right|6"}) +
                              "{ Name = 'pieces', Item = 'deck_l', CustomData = 'platform[left]' },"
                              "{ Name = 'pieces', Item = 'deck_r', CustomData = 'platform[right]' },"
                              "{ Name = 'pieces', Item = 'gone', CustomData = 'platform[left]' },";
  // The decks are put in the room before the game is made, because it looks for them by name while
  // it is being built. The entry for 'gone' has no such item and draws the warning.
  Item("deck_l", 30, {0.1f, 0.5f}, {0.3f, 0.05f});
  Item("deck_r", 30, {0.6f, 0.5f}, {0.3f, 0.05f});
  Data("movescaleswap", entries, 2, 2);
  LogCapture log;
  auto game = Make<hom::HOMMinigameMoveScaleSwap>("movescaleswap");
  EXPECT_TRUE(log.Contains("Could not find platform item 'gone' in room!!"));
  // Platform entries do not become pieces, so two pieces remain of five entries.
  ASSERT_EQ(game->pieces.size(), 2u);
  ASSERT_EQ(game->shifts.size(), 2u);
  EXPECT_FLOAT_EQ(game->shiftTime, 0.5f);
  game->UpdateGroups();
  EXPECT_TRUE(game->IsBusy());
  // A quarter in: a quarter of the way.
  game->Tick(0.125f);
  // With the largest shift at 0.1, the left group's target is 4/10 * 0.1 = 0.04. After 0.125 of
  // the 0.5 seconds a quarter of that, 0.01, has been covered, and the piece p1 rides along with
  // its deck.
  EXPECT_NEAR(room.FindItem("deck_l")->Position.y, 0.5f + 0.01f, 1e-5f);
  EXPECT_NEAR(room.FindItem("p1")->Position.y, 0.1f + 0.01f, 1e-5f);
  game->Tick(0.375f);
  // The ticks so far add up to exactly 0.5 seconds. This small one carries the glide past its end,
  // so the result does not hang on the boundary.
  game->Tick(0.01f);
  EXPECT_FALSE(game->IsBusy());
  EXPECT_NEAR(room.FindItem("deck_l")->Position.y, 0.54f, 1e-5f);
  EXPECT_NEAR(room.FindItem("deck_r")->Position.y, 0.56f, 1e-5f);
  EXPECT_NEAR(room.FindItem("p2")->Position.y, 0.16f, 1e-5f);
  // A new sum halfway through a glide starts from where the deck stands.
  game->weights[0] = 0;
  // The weight is changed directly, so UpdateGroups must be called for a new glide to start. The
  // left group's target drops from 0.04 to 0, and half the time later the deck is at 0.02.
  game->UpdateGroups();
  game->Tick(0.25f);
  EXPECT_NEAR(room.FindItem("deck_l")->Position.y, 0.52f, 1e-5f);
  game->weights[0] = 10;
  // The target is now 10/10 * 0.1 = 0.1: the total stays at the 10 of the original weights,
  // although 10 and 6 would add up to 16. The glide begins at 0.02 and covers 0.08 * 0.75 = 0.06.
  game->UpdateGroups();
  game->Tick(0.375f);
  // From 0.02 toward 0.1, three quarters of the way.
  EXPECT_NEAR(room.FindItem("deck_l")->Position.y, 0.5f + 0.02f + 0.06f, 1e-5f);
}

TEST_F(MoreSwapTest, ShiftTimeAndMaxShiftFallBackWhenNotAboveZero) {
  // One value is exactly zero and the other negative, which covers both ways of not being above
  // zero.
  Data("movescaleswap", Entries({"left|1", "right|1"}), 2, 2, "ShiftTime[0], MaxShift[-1]");
  auto game = Make<hom::HOMMinigameMoveScaleSwap>("movescaleswap");
  EXPECT_FLOAT_EQ(game->shiftTime, 0.5f);
  EXPECT_FLOAT_EQ(game->maxShift, 0.1f);
}

// ================================================================ sprite and initial

TEST_F(MoreSwapTest, SpritePiecesShowTheVariantOfTheSlotTheyHold) {
  // These names are the entry's Item followed by its suffix: 'gem' with 'jewel[_red]' means the
  // room item gem_red. The text before the bracket is the prefix that decides which pieces may
  // trade.
  for (const char* name : {"gem_red", "ring_blue", "coin_gold", "plain_a", "plain_b"}) Item(name, 5);
  Data("spriteswap",
       "{ Name = 'pieces', Item = 'gem', CustomData = 'jewel[_red]' },"
       "{ Name = 'pieces', Item = 'ring', CustomData = 'jewel[_blue]' },"
       "{ Name = 'pieces', Item = 'coin', CustomData = 'coin[_gold]' },"
       "{ Name = 'pieces', Item = 'plain', CustomData = '_a' },"
       "{ Name = 'pieces', Item = 'plain', CustomData = '_b' },"
       "{ Name = 'pieces', Item = 'gem', CustomData = 'other[_red]' },",
       0, 1);
  LogCapture log;
  auto game = Make<hom::HOMMinigameSpriteSwap>("spriteswap");
  // The sixth entry also leads to gem_red. Its different prefix does not make it a new piece,
  // since one room item can belong to one piece only.
  EXPECT_TRUE(log.Contains("Warning! Duplicate item gem_red found! Ignoring for spriteswap minigame..."));
  ASSERT_EQ(game->pieces.size(), 5u);
  hom::HOMItem* gem = room.FindItem("gem_red");
  hom::HOMItem* ring = room.FindItem("ring_blue");
  const math::Vec2 gemAt = gem->Position;
  // The images change while the items stay put: gem now holds the slot of ring_blue, so its own
  // name is joined with that slot's suffix to "gem_blue". The second exchange brings back the
  // first images.
  game->SwapAndNotify(At(*game, 0), At(*game, 1));
  EXPECT_EQ(gem->Image, "gem_blue");
  EXPECT_EQ(ring->Image, "ring_red");
  EXPECT_EQ(gem->Position, gemAt) << "the items stay where they are";
  game->SwapAndNotify(At(*game, 0), At(*game, 1));
  EXPECT_EQ(gem->Image, "gem_red");
  EXPECT_EQ(ring->Image, "ring_blue");
  EXPECT_TRUE(game->IsBoardSolved());
  EXPECT_FALSE(game->PiecesMatch(At(*game, 0), At(*game, 2))) << "jewel and coin";
  EXPECT_TRUE(game->PiecesMatch(At(*game, 3), At(*game, 4))) << "no prefixes";
  // A piece with a prefix does not match one without, while two pieces that both lack a prefix do.
  EXPECT_FALSE(game->PiecesMatch(At(*game, 0), At(*game, 3)));
}

TEST_F(MoreSwapTest, TheInitialBoardIsTheRoomAsLaidOut) {
  Data("initswap", Entries({"", "", ""}), 4, 4, "LockCorrect");
  // p1 and p2 stand on each other's places; p3 where nothing was laid out.
  room.FindItem("p1")->Position = room.FindItem("p2")->HomePosition;
  // The positions must be changed before the game is made, for it reads the board from them while
  // it is built. HomePosition stays as laid out and tells which slot a place belongs to.
  room.FindItem("p2")->Position = room.FindItem("p1")->HomePosition;
  room.FindItem("p3")->Position = {0.9f, 0.9f};
  LogCapture log;
  auto game = Make<hom::HOMMinigameInitSwap>("initswap");
  EXPECT_TRUE(log.Contains("m cannot find correct position for p3, item will be ignored."));
  ASSERT_EQ(game->pieces.size(), 2u);
  // Each piece is matched to the slot whose home place it stands on, so the two exchanged items
  // read as {1, 0}.
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{1, 0}));
  game->Start();
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{1, 0})) << "no scramble";
  EXPECT_FALSE(game->IsResetEnabled());
  // Nothing moved: solved at once, every piece locked.
  game.reset();
  // The item p4 is new and starts at home, while p1 to p3 are kept by Data where the first half
  // left them. That is why they are moved back by hand before the next game is made.
  Data("initswap", Entries({"", "", "", ""}), 4, 4, "LockCorrect");
  room.FindItem("p1")->Position = room.FindItem("p1")->HomePosition;
  room.FindItem("p2")->Position = room.FindItem("p2")->HomePosition;
  room.FindItem("p3")->Position = room.FindItem("p3")->HomePosition;
  auto still = Make<hom::HOMMinigameInitSwap>("initswap");
  ASSERT_EQ(still->pieces.size(), 4u);
  EXPECT_TRUE(still->IsBoardSolved());
  // With LockCorrect a piece that is already right cannot be picked up, which shows as an inactive
  // item.
  for (const auto& piece : still->pieces) EXPECT_FALSE(piece->item->Active) << piece->item->Name;
}

// ================================================================ pictures

TEST_F(MoreSwapTest, TheCutOptionsAreKeptInTheirRanges) {
  // Each value lies outside its range: a width of 1 and a height of 0 are raised to 2, and a
  // border of 0.8 is lowered to 0.5.
  Data("autopicswap", "{ Name = 'pieces', Item = 'statue' },", 0, 1, "Width[1], Height[0], Border[0.8]");
  auto game = Make<hom::HOMMinigameAutoPicSwap>("autopicswap");
  EXPECT_EQ(game->width, 2);
  EXPECT_EQ(game->height, 2);
  EXPECT_FLOAT_EQ(game->border, 0.5f);
}

TEST_F(MoreSwapTest, APictureIsCutRowByRowIntoItemsShowingTheirPart) {
  Data("autopicswap", "{ Name = 'pieces', Item = 'statue', Params = 'pos[(0.2,0.3)], layer[4]' },", 0, 1,
       "Width[3], Height[2]");
  auto game = Make<hom::HOMMinigameAutoPicSwap>("autopicswap");
  // Calling SetupRound directly cuts the picture without the scramble of Start, so the pieces are
  // still in the order of the cut.
  game->SetupRound(0);
  ASSERT_EQ(game->pieces.size(), 6u);
  // The numbers in a name are the column and then the row, both from 1, with the columns running
  // fastest. Index 4 has c = 1 and r = 1 and is therefore "2_2".
  const char* names[] = {"statue_autopicswap1_1", "statue_autopicswap2_1", "statue_autopicswap3_1",
                         "statue_autopicswap1_2", "statue_autopicswap2_2", "statue_autopicswap3_2"};
  for (size_t i = 0; i < 6; ++i) {
    hom::HOMItem* item = At(*game, i)->item;
    EXPECT_EQ(item->Name, names[i]);
    auto* piece = dynamic_cast<hom::HOMItemSwapPiece*>(item);
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->MatchesSpriteSet("SwapPiece"));
    EXPECT_EQ(piece->GetTypeName(), "sprite");
    const float c = static_cast<float>(i % 3);
    const float r = static_cast<float>(i / 3);
    const auto* rect = static_cast<const math::Vec4*>(piece->FindSubImage("swappiece"));
    ASSERT_NE(rect, nullptr);
    EXPECT_NEAR(rect->x, c / 3.0f, 1e-6f) << i;
    EXPECT_NEAR(rect->y, r / 2.0f, 1e-6f) << i;
    // The last two members are the right and bottom edges and not a width and height. For index 4
    // the rectangle runs from (1/3, 1/2) to (2/3, 1).
    EXPECT_NEAR(rect->z, (c + 1.0f) / 3.0f, 1e-6f) << i;
    EXPECT_NEAR(rect->w, (r + 1.0f) / 2.0f, 1e-6f) << i;
    // The picture's corner comes from Params, and one column is 0.5 / 3 wide. Index 4 should lie
    // near (0.367, 0.425); a difference of one pixel at 1366 by 768 is allowed.
    EXPECT_NEAR(item->Position.x, 0.2f + c * 0.5f / 3.0f, 1.0f / 1366.0f) << i;
    EXPECT_NEAR(item->Position.y, 0.3f + r * 0.125f, 1.0f / 768.0f) << i;
    EXPECT_EQ(item->Layer, 4);
    EXPECT_FALSE(item->SavesState);
  }
  game->ClearPieces();
  EXPECT_TRUE(game->pieces.empty());
  // A cleared item may be gone from the room or still be there marked as deleted; either counts as
  // removed.
  EXPECT_TRUE(room.FindItem("statue_autopicswap1_1") == nullptr || room.FindItem("statue_autopicswap1_1")->Deleted);
}

TEST_F(MoreSwapTest, PiecesAndStripsShowTheSpriteTheCutMeasuredUnderItsRecord) {
  // The picture is a sprite-set entry, as the cut finds it; no file of
  // that name lies in a room folder. The entry is made without its image,
  // which the test has not drawn.
  ui::UISprite::SkipImageLoading = true;
  const bool made = ui::SpriteSet::Instance().AddSprite("statue", "rooms/elsewhere/statue.png", 1, 0, false, false, 0,
                                                        0, false, 0, false, false, 0, 0) != nullptr;
  // The flag is static and would affect later tests. It is switched back before the assertion,
  // because a failing ASSERT leaves the function at once.
  ui::UISprite::SkipImageLoading = false;
  ASSERT_TRUE(made);
  Data("autopicswap", "{ Name = 'pieces', Item = 'statue' },", 0, 1, "Width[2], Height[2], Border[0.2]");
  Items("{ Name = 'statue' }");
  auto game = Make<hom::HOMMinigameAutoPicSwap>("autopicswap");
  // The capture has to be running before the round is set up, as the check for "cannot be loaded"
  // concerns messages logged during the cut.
  LogCapture log;
  game->SetupRound(0);
  ASSERT_EQ(game->pieces.size(), 4u);
  std::vector<hom::HOMItem*> shown;
  for (const auto& piece : game->pieces) shown.push_back(piece->item);
  for (const char* strip : {"statue_border_top", "statue_border_bottom", "statue_border_left", "statue_border_right"})
    shown.push_back(room.FindItem(strip));
  for (hom::HOMItem* item : shown) {
    auto* piece = dynamic_cast<hom::HOMItemSwapPiece*>(item);
    ASSERT_NE(piece, nullptr);
    // Pieces and strips have names of their own that are not in the sprite set, so they must all
    // point to the one entry of the whole picture.
    EXPECT_EQ(piece->sprite.instance, ui::SpriteSet::Instance().Find("statue")) << piece->Name;
    // The pointer finds only items with a record: the picture's.
    EXPECT_EQ(piece->Info, hom::ItemData::Instance()->Find("statue")) << piece->Name;
  }
  EXPECT_FALSE(log.Contains("cannot be loaded"));
  game->ClearPieces();
  // The sprite set is shared by the whole process and must be emptied for the next test. The
  // pieces are cleared first because they point to its sprite.
  ui::SpriteSet::Instance().Clear();
}

TEST_F(MoreSwapTest, ABorderFramesThePictureAndThePiecesFillTheMiddle) {
  Data("autopicswap", "{ Name = 'pieces', Item = 'statue', Params = 'pos[(0.1,0.1)]' },", 0, 1,
       "Width[2], Height[2], Border[0.2]");
  auto game = Make<hom::HOMMinigameAutoPicSwap>("autopicswap");
  game->SetupRound(0);
  ASSERT_EQ(game->pieces.size(), 4u);
  // One and a half pixels of tolerance leave room for edges that are rounded to whole pixels.
  const float px = 1.5f / 1366.0f;
  hom::HOMItem* left = room.FindItem("statue_border_left");
  hom::HOMItem* right = room.FindItem("statue_border_right");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  ASSERT_NE(room.FindItem("statue_border_top"), nullptr);
  ASSERT_NE(room.FindItem("statue_border_bottom"), nullptr);
  // The border of 0.2 is split between opposite sides: each side strip is 0.1 of the picture's
  // width, 0.5 * 0.1 = 0.05. The middle keeps 0.4, so the right strip begins at 0.1 + 0.05 + 0.4 =
  // 0.55.
  EXPECT_NEAR(left->Size.x, 0.05f, px);
  EXPECT_NEAR(right->Position.x, 0.1f + 0.05f + 0.4f, px);
  EXPECT_FALSE(left->Active) << "strips are never pieces";
  EXPECT_NEAR(At(*game, 0)->item->Position.x, 0.15f, px);
  // The right edge is the sum of a position and a size that can each be off, hence twice the
  // tolerance.
  EXPECT_NEAR(At(*game, 1)->item->Position.x + At(*game, 1)->item->Size.x, 0.55f, 2.0f * px);
  const auto* rect = static_cast<const math::Vec4*>(At(*game, 0)->item->FindSubImage("swappiece"));
  EXPECT_NEAR(rect->x, 0.1f, 1e-6f) << "the texture shrinks by the frame too";
}

TEST_F(MoreSwapTest, RoundsCutOnePictureEachAndAnEmptyRoundIsTold) {
  Data("autopicswap",
       "{ Name = 'pieces', Item = 'one', RoundMin = 1, RoundMax = 1 },"
       "{ Name = 'pieces', Item = 'two', RoundMin = 2, RoundMax = 2 },"
       "{ Name = 'pieces', Item = 'four', RoundMin = 4, RoundMax = 4 },",
       0, 1, "Width[2], Height[2]", ", Rounds = 3");
  // Three rounds are played, but the pictures cover rounds 1, 2 and 4, so the third has nothing to
  // cut.
  auto game = Make<hom::HOMMinigameAutoPicSwap>("autopicswap");
  EXPECT_EQ(game->rounds, 3);
  game->Start();
  EXPECT_EQ(game->GetRound(), 1);
  EXPECT_EQ(At(*game, 0)->item->Name, "one_autopicswap1_1");
  for (int32_t expected = 2; expected <= 3; ++expected) {
    Arrange(*game, {0, 1, 2, 3});
    // Winning a round does not by itself build the next one. That happens in the following Tick,
    // for which a step of zero seconds is enough.
    game->Win();
    EXPECT_FALSE(game->over) << "a round won, not the puzzle";
    EXPECT_FALSE(game->CheckFinished());
    LogCapture log;
    game->Tick(0.0f);
    EXPECT_EQ(game->GetRound(), expected);
    if (expected == 2) {
      EXPECT_EQ(At(*game, 0)->item->Name, "two_autopicswap1_1");
    }
    if (expected == 3) {
      EXPECT_TRUE(log.Contains("No valid nodes available for minigame 'm' during round 3 !!"));
      // The pieces of round 2 are cleared even though none take their place, so the board is empty
      // and not left over from the round before.
      EXPECT_TRUE(game->pieces.empty());
    }
  }
  game->Win();
  EXPECT_TRUE(game->over) << "the last round ends the puzzle";
}

TEST_F(MoreSwapTest, EachBaseGetsAPictureOfItsOwn) {
  Item("base_a", 9, {0.05f, 0.1f}, {0.1f, 0.1f});
  Item("base_b", 9, {0.05f, 0.6f}, {0.1f, 0.1f});
  Item("base_c", 9, {0.6f, 0.6f}, {0.1f, 0.1f});
  const std::string bases =
      "{ Name = 'pieces', Item = 'base_a', CustomData = 'base' },"
      "{ Name = 'pieces', Item = 'base_b', CustomData = 'base' },";
  Data("multipicswap",
       bases +
           "{ Name = 'pieces', Item = 'pic_a' },{ Name = 'pieces', Item = 'pic_b' },{ Name = 'pieces', Item = "
           "'pic_c' },",
       0, 1, "Width[2], Height[2]");
  // Three pictures compete for two bases, so which ones are cut is open. The checks below
  // therefore compare entries and positions and name no picture.
  auto game = Make<hom::HOMMinigameMultiPicSwap>("multipicswap");
  game->SetupRound(0);
  ASSERT_EQ(game->bases.size(), 2u);
  ASSERT_EQ(game->pieces.size(), 8u);
  // The pieces of all bases share one list. Two by two cuts make four pieces per base, so the
  // second base begins at index 4.
  EXPECT_EQ(game->bases[1].firstPiece, 4);
  EXPECT_NE(At(*game, 0)->entry, At(*game, 4)->entry) << "two different pictures";
  EXPECT_NEAR(At(*game, 4)->item->Position.y, 0.6f, 1.0f / 768.0f);
  // The bases lie on layer 9 and the pieces are expected on 8.
  EXPECT_EQ(At(*game, 0)->item->Layer, 8);
  EXPECT_FALSE(game->PiecesMatch(At(*game, 0), At(*game, 4))) << "inside one picture only";
  EXPECT_TRUE(game->PiecesMatch(At(*game, 0), At(*game, 3)));
  // The next round builds at its own bases only.
  game->SetupRound(1);
  // Setting up another round replaces the pieces and does not add to them, so the counts stay at
  // two bases and eight pieces.
  EXPECT_EQ(game->bases.size(), 2u);
  EXPECT_EQ(game->pieces.size(), 8u);
  // Three bases, two pictures.
  game.reset();
  Data("multipicswap",
       bases +
           "{ Name = 'pieces', Item = 'base_c', CustomData = 'base' },{ Name = 'pieces', Item = 'pic_a' },{ Name "
           "= 'pieces', Item = 'pic_b' },",
       0, 1, "Width[2], Height[2]");
  LogCapture log;
  auto short_of = Make<hom::HOMMinigameMultiPicSwap>("multipicswap");
  short_of->SetupRound(0);
  EXPECT_TRUE(log.Contains("Insufficient items to cover all bases for multipicswap!!"));
  EXPECT_EQ(short_of->pieces.size(), 8u);
  // A first piece of -1 marks a base that got no picture. It adds no pieces and does not keep the
  // board from being solved.
  EXPECT_EQ(short_of->bases[2].firstPiece, -1);
  EXPECT_TRUE(short_of->IsBoardSolved());
}

TEST_F(MoreSwapTest, PicturesOfOneSizeAreWholeInEitherRegion) {
  Item("base_a", 9, {0.05f, 0.1f}, {0.1f, 0.1f});
  Item("base_b", 9, {0.05f, 0.6f}, {0.1f, 0.1f});
  const std::string bases =
      "{ Name = 'pieces', Item = 'base_a', CustomData = 'base' },"
      "{ Name = 'pieces', Item = 'base_b', CustomData = 'base' },";
  Data("multipicgroupswap", bases + "{ Name = 'pieces', Item = 'pic_a' },{ Name = 'pieces', Item = 'pic_b' },", 0, 1,
       "Width[2], Height[2]");
  auto game = Make<hom::HOMMinigameMultiPicGroupSwap>("multipicgroupswap");
  game->SetupRound(0);
  ASSERT_EQ(game->pieces.size(), 8u);
  EXPECT_TRUE(game->allowXSwap);
  // Four pieces make one picture. This is the number of slots that a whole picture occupies in
  // either region.
  EXPECT_EQ(game->groupSize, 4);
  EXPECT_TRUE(game->PiecesMatch(At(*game, 0), At(*game, 4)));
  // The two pictures exchanged region for region: both whole.
  Arrange(*game, {4, 5, 6, 7, 0, 1, 2, 3});
  EXPECT_TRUE(game->IsBoardSolved());
  EXPECT_TRUE(game->IsPieceCorrect(At(*game, 0)));
  // Pieces 0 and 1 trade places within the second region, so the first picture is no longer in
  // order. Piece 2 still has the right place relative to its picture, yet it counts as incorrect
  // until the whole board is solved.
  Arrange(*game, {5, 4, 6, 7, 0, 1, 2, 3});
  EXPECT_FALSE(game->IsBoardSolved());
  EXPECT_FALSE(game->IsPieceCorrect(At(*game, 2))) << "no piece is right before the board is";
  // One pixel wider: no cross-swapping, every piece must go home.
  game.reset();
  Data("multipicgroupswap", bases + "{ Name = 'pieces', Item = 'pic_a' },{ Name = 'pieces', Item = 'pic_wide' },", 0, 1,
       "Width[2], Height[2]");
  LogCapture log;
  auto uneven = Make<hom::HOMMinigameMultiPicGroupSwap>("multipicgroupswap");
  uneven->SetupRound(0);
  EXPECT_TRUE(log.Contains("Not all pics in multipicswap are identical size; cross-swapping is disabled!!"));
  EXPECT_FALSE(uneven->allowXSwap);
  // The group size of -1 goes with disabled cross-swapping.
  EXPECT_EQ(uneven->groupSize, -1);
  Arrange(*uneven, {4, 5, 6, 7, 0, 1, 2, 3});
  // This is the same arrangement that solved the board of equal pictures above.
  EXPECT_FALSE(uneven->IsBoardSolved());
}

// ================================================================ saves

class PartSwapSaveTest : public MoreSwapTest {
 protected:
  // Adds a save store with a selected profile and registers the save kind for "partswap", which
  // the save test needs before it makes a game.
  void SetUp() override {
    MoreSwapTest::SetUp();
    store_ = std::make_unique<hom_testing::TestStore>(dir_.Path());
    store_->Load();
    ASSERT_TRUE(store_->AddProfile("Ann", "english", ""));
    store_->SelectProfile(0);
    ASSERT_TRUE(hom::RegisterMinigameSaveKind("partswap"));
  }
  // The store is closed before the base fixture resets the shared minigame saves.
  void TearDown() override {
    store_.reset();
    MoreSwapTest::TearDown();
  }
  // Declared before store_ so that it is destroyed after it: members go in reverse order, and the
  // store works in this directory.
  testing_util::TempDir dir_;
  std::unique_ptr<hom_testing::TestStore> store_;
};

TEST_F(PartSwapSaveTest, AHalfDoneBoardComesBackExactly) {
  Data("partswap", Entries({"left", "left", "left", "right", "right", "right"}), 6, 6);
  auto game = Make<hom::HOMMinigamePartSwap>("partswap");
  game->Start();
  ASSERT_TRUE(game->SaveState(Record("m")));
  const std::vector<int32_t> slots = Slots(*game);
  // A board still at home could not show whether a save was restored, so the test insists on a
  // shuffled one.
  ASSERT_NE(slots, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
  std::vector<math::Vec2> places;
  for (const auto& piece : game->pieces) places.push_back(piece->item->Position);
  game.reset();
  // The items are put back to their home places by hand. After that the shuffled positions can
  // come back only through the save.
  for (int i = 1; i <= 6; ++i) room.FindItem("p" + std::to_string(i))->SetPosition({0.1f * (i - 1), 0.1f}, true);
  // Another seed makes sure that a fresh scramble cannot repeat the saved board by drawing the
  // same numbers.
  num::CRandom::Seed(99);
  auto back = Make<hom::HOMMinigamePartSwap>("partswap");
  // The game already knows after construction that it continues a save, and Start must then keep
  // the board and not shuffle it.
  EXPECT_FALSE(back->fresh);
  back->Start();
  EXPECT_EQ(Slots(*back), slots);
  for (size_t i = 0; i < back->pieces.size(); ++i) EXPECT_EQ(At(*back, i)->item->Position, places[i]) << i;
  // The parts still hold after the restore.
  for (size_t i = 0; i < 6; ++i)
    for (size_t j = 0; j < 6; ++j)
      EXPECT_EQ(back->PiecesMatch(At(*back, i), At(*back, j)), slots[i] / 3 == slots[j] / 3) << i << " " << j;
}

}  // namespace
