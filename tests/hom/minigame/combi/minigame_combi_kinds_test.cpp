// The combination kinds on the combination bases: the unique grid, turning
// switches, code entry, group clicks, lights-out neighbours, the video
// sequence, switches that move between waypoints, and the displays of a
// combination lock's dials.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "core/combination.h"
#include "core/random.h"
#include "hom/data/item_list_data.h"
#include "hom/data/minigame_transition_data.h"
#include "hom/minigame/combi/hom_combination_set.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/combi/hom_minigame_combi_flip.h"
#include "hom/minigame/combi/hom_minigame_combi_rotate.h"
#include "hom/minigame/combi/hom_minigame_combi_switchmove.h"
#include "hom/minigame/combi/hom_minigame_combi_unique.h"
#include "hom/minigame/combi/hom_minigame_combi_vari.h"
#include "hom/minigame/combi/hom_minigame_combi_video.h"
#include "hom/minigame/combi/hom_minigame_combi_xtrig.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/play/item/hom_item_registry.h"
#include "hom/play/room/hom_layout.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::HOMMinigameCombi;
using minigame_base_test::MinigameTest;
using minigame_base_test::Take;
using minigame_base_test::TestUI;
using testing_util::LogCapture;
using Piece = HOMMinigameCombi::COMBI_ITEM;

// A video layer of the room.
class VideoItem : public room_test::TestItem {
 public:
  using TestItem::TestItem;
  // The room tells item kinds apart by this name, and it is the only thing that sets this item
  // apart from a plain TestItem.
  std::string GetTypeName() const override { return "video"; }
};

// Shared ground for the tests of the kinds. A test writes the item list and the minigame record
// with Data, puts the named items in the room, and only then calls Make: the game looks its items
// up while it is being created, as the missing-item log lines checked straight after Make show.
// Start comes next, and after that Click, Tick and the registry's events drive the game.
class CombiKindsTest : public MinigameTest {
 protected:
  void SetUp() override {
    MinigameTest::SetUp();
    // Both generators get a fixed seed, so a start position or a hint that is drawn at random
    // comes out the same on each run.
    num::Random::Global().Seed(5);
    std::srand(5);
    // The hook is reached through a reference and outlives the test, so the present one is kept
    // before it is replaced. The replacement says yes to any image name, and names such as
    // sym_ship or num3 need no picture files.
    loads_ = HOMMinigameCombi::SpriteLoads();
    HOMMinigameCombi::SpriteLoads() = [](const std::string&) { return true; };
  }
  void TearDown() override {
    // Put back before the base class cleans up. Left in place, the yes-to-everything hook would
    // still answer in later tests of the same process.
    HOMMinigameCombi::SpriteLoads() = loads_;
    MinigameTest::TearDown();
  }
  // The item list "pieces" of the entries and one minigame "m".
  void Data(const std::string& kind, const std::string& entries, const std::string& parameters,
            const std::string& extra = std::string()) {
    // The entries are pasted in as Lua text. Entry ends its text with a comma, which Lua accepts
    // before the closing brace, so entries can simply be added together.
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    // The parameters land inside a single-quoted Lua string and so must not hold a single quote
    // themselves. The extra text follows outside that string as further fields of the record,
    // which is why callers begin it with a comma.
    Minigames("{ Name = 'm', Type = '" + kind + "', ItemList = 'pieces', Parameters = '" + parameters + "'" + extra +
              " }");
  }
  template <class Kind>
  std::unique_ptr<Kind> Make(const std::string& kind) {
    // The caller owns the created game through the returned pointer. The record is looked up by
    // the fixed name that Data writes, so Data has to run first.
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, nullptr);
    auto* typed = dynamic_cast<Kind*>(made);
    // A game of another class is freed here and null is returned, so one null check in the test
    // covers both a failed creation and a wrong type. Deleting null does nothing.
    if (!typed) delete made;
    return std::unique_ptr<Kind>(typed);
  }
  static int32_t Click(hom::HOMMinigameBase& game, hom::HOMItem* item, bool secondary = false) {
    // The wrapper lives only for this call. The answer is the game's own: in these tests 1 goes
    // with a click that is taken, 0 with one that is ignored and 3 with one that is refused.
    hom::HOMGameItem wrapper(nullptr, item);
    return secondary ? game.OnItemRelease(&wrapper) : game.OnItemClick(&wrapper);
  }
  static std::string Entry(const std::string& item, int variations, const std::string& more = std::string()) {
    // Entry("a", 1) gives { Name = 'pieces', Item = 'a', VariationC = 1 }, with a trailing comma.
    // As in Data, the further fields in more have to start with a comma of their own.
    return "{ Name = 'pieces', Item = '" + item + "', VariationC = " + std::to_string(variations) + more + " },";
  }
  // The journal's right and wrong signals.
  static std::vector<std::string> Signals() {
    std::vector<std::string> seen;
    // Taking the journal also empties it, so two calls in a row report separate stretches of play.
    // A test that wants only the signals of its next click calls Take first and drops the result.
    for (const std::string& line : Take())
      if (line.rfind("ui correct", 0) == 0 || line.rfind("ui wrong", 0) == 0) seen.push_back(line);
    return seen;
  }
  // The numbers come in the order of the game's pieces, which follows the item list, so they can
  // be compared with a plain list.
  static std::vector<int32_t> Currents(const HOMMinigameCombi& game) {
    std::vector<int32_t> out;
    for (const auto& piece : game.pieces) out.push_back(piece->current);
    return out;
  }

  HOMMinigameCombi::ImageTest loads_ = nullptr;
};

// ---------------------------------------------------------------- unique

// A 2 x 2 board: a fixed anchor top left, three tiles that cycle anchor,
// ship, star (anchor first: every tile's target is the anchor).
class UniqueTest : public CombiKindsTest {
 protected:
  void Board(const std::string& parameters) {
    // Three variations but only two names in CustomData: the picture the item already carries is
    // variation 0, the ship is 1 and the star is 2. The fixed entry has a single variation and
    // takes its symbol from CustomData.
    Data("combi_unique",
         Entry("fixed", 1, ", CustomData = 'sym_anchor'") + Entry("t_right", 3, ", CustomData = 'sym_ship,sym_star'") +
             Entry("t_down", 3, ", CustomData = 'sym_ship,sym_star'") +
             Entry("t_corner", 3, ", CustomData = 'sym_ship,sym_star'"),
         parameters);
    // The picture on the fixed item is not the symbol given in its CustomData, so the two cannot
    // be mistaken for one another.
    Item("fixed", 1, {0.1f, 0.1f}, {0.2f, 0.2f})->SetImage("other_picture");
    for (const auto& [name, at] : std::vector<std::pair<std::string, math::Vec2>>{
             {"t_right", {0.3f, 0.1f}}, {"t_down", {0.1f, 0.3f}}, {"t_corner", {0.3f, 0.3f}}})
      Item(name, 1, at, {0.2f, 0.2f})->SetImage("sym_anchor");
  }
  // Puts the board into a state without clicking, so no click rules or click signals come into
  // play. The variations are given in the order right, down, corner.
  static void Show(hom::HOMMinigameCombiUnique& game, const std::vector<int32_t>& variations) {
    for (size_t i = 0; i < variations.size(); ++i) {
      Piece& piece = *game.pieces[i];
      piece.current = variations[i];
      // The number and the picture are changed together. Setting current alone would leave the old
      // symbol on the tile.
      game.ApplyVariation(piece.item, piece.name, piece.current);
    }
  }
};

TEST_F(UniqueTest, OneVariationEntriesAreFixedAndGiveNoPieces) {
  // Both 1 and 0 variations make an entry fixed, since there is nothing to cycle through. The room
  // has "a" under its plain name, "b" only as "b_001", and no item for "gone", so two of the three
  // are found.
  Data("combi_unique", Entry("a", 1) + Entry("b", 0) + Entry("gone", 1), "");
  Item("a");
  Item("b_001", 1, {0.3f, 0.1f});
  LogCapture log;
  auto game = Make<hom::HOMMinigameCombiUnique>("combi_unique");
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->pieces.empty());
  EXPECT_EQ(game->fixedItems.size(), 2u) << "found by name, or by the numbered name";
  EXPECT_TRUE(log.Contains("Could not find minigame item 'gone' in room!!"));
  EXPECT_TRUE(log.Contains("Warning: No switches found for minigame m !!!"));
  // With no piece to turn there is nothing to lay out, and the grid stays null. Code that uses the
  // grid has to allow for that.
  EXPECT_EQ(game->grid, nullptr);
}

TEST_F(UniqueTest, SolvedByDistinctRowsAndColumnsWhateverTheTargets) {
  // A grid size of 0 asks for the size to be worked out from the items. The two lock options are
  // passed in so that the checks further down can show this kind leaves them off.
  Board("GridW[0], GridH[0], IsCombinationLock, LockCorrect");
  auto game = Make<hom::HOMMinigameCombiUnique>("combi_unique");
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->grid, nullptr);
  // Derived from the items (the item grid counts one more place than the
  // items' extent holds).
  EXPECT_EQ(game->gridW, 3);
  EXPECT_EQ(game->gridH, 3);
  // Both options stand in the parameters and still read false.
  EXPECT_FALSE(game->isCombinationLock);
  EXPECT_FALSE(game->lockCorrect);
  game->Start();
  struct Case {
    std::vector<int32_t> variations;  // right, down, corner: 0 anchor, 1 ship, 2 star
    bool solved;
  };
  const Case cases[] = {
      {{1, 1, 0}, true},   // a Latin square: no tile on its target but the corner
      {{2, 2, 0}, true},   // another one
      {{1, 2, 0}, true},   // anchor ship / star anchor
      {{1, 2, 1}, false},  // the right column shows the ship twice
      {{0, 1, 1}, false},  // the top row shows the anchor twice, the bottom row the ship
      {{1, 1, 1}, false},  // the bottom row shows the ship twice
  };
  for (const Case& c : cases) {
    // The cases share one started game, so each of them sets all three tiles and depends on
    // nothing left by the one before.
    Show(*game, c.variations);
    std::string label;
    for (int32_t v : c.variations) label += std::to_string(v);
    EXPECT_EQ(game->AreAllCorrect(), c.solved) << label;
  }
  // Every tile on its target: the anchor everywhere, the base test holds.
  Show(*game, {0, 0, 0});
  // Each row and column repeats the anchor here, so the distinctness rule alone would fail the
  // board. Either test is enough to solve it: distinct lines, or the base test of tiles on their
  // targets.
  EXPECT_TRUE(game->AreAllCorrect());
}

TEST_F(UniqueTest, GlobalRefreshTurnsNeighboursWrongEachWithItsSignal) {
  Board("GlobalRefresh");
  auto game = Make<hom::HOMMinigameCombiUnique>("combi_unique");
  TestUI ui(&room);
  // The signals reach the journal through this UI, so it is attached before play begins.
  game->SetUI(&ui);
  game->Start();
  // anchor ship / ship ship: not solved.
  Show(*game, {1, 1, 1});
  ASSERT_FALSE(game->AreAllCorrect());
  // Drops what starting and setting the board wrote, so the next list holds only the signals of
  // one click.
  Take();
  // The corner on to the star: every line distinct, every tile right.
  Click(*game, game->pieces[2]->item, false);
  EXPECT_EQ(game->pieces[2]->current, 2);
  // Only the corner was clicked, from ship to star, yet the other two tiles are signalled as well:
  // the refresh judges the whole board again, in piece order. The board now reads anchor ship /
  // ship star.
  EXPECT_EQ(Signals(), (std::vector<std::string>{"ui correct t_right", "ui correct t_down", "ui correct t_corner"}));
  // The right tile on to the star too: the right column shows it twice, so
  // the corner, untouched, turns wrong with it; the tile below stays right.
  Click(*game, game->pieces[0]->item, false);
  EXPECT_EQ(game->pieces[0]->current, 2);
  EXPECT_EQ(Signals(), (std::vector<std::string>{"ui wrong t_right", "ui correct t_down", "ui wrong t_corner"}));
  // The UI was declared after the game and so is destroyed before it. Detaching it keeps the game
  // from holding a pointer to a dead object while it is destroyed itself.
  game->SetUI(nullptr);
}

// ---------------------------------------------------------------- rotation

class RotateTest : public CombiKindsTest {
 protected:
  void Dials(const std::string& kind, int variations, const std::string& parameters, const std::string& extra = {}) {
    // Three dials of equal size, listed a, b, c. Their places 0, 1 and 2 in the list matter to the
    // tests that tell odd dials from even ones.
    Data(kind, Entry("dial_a", variations) + Entry("dial_b", variations) + Entry("dial_c", variations), parameters,
         extra);
    // Some tests call this several times on one room. The lookup keeps a second item of the same
    // name from being added.
    for (const char* name : {"dial_a_001", "dial_b_001", "dial_c_001"})
      if (!room.FindItem(name)) Item(name);
  }
};

TEST_F(RotateTest, SpeedRules) {
  struct Case {
    const char* parameters;
    float speed;  // degrees a second of a turn of a 4-variation dial
  };
  // The sign of the speed is dropped, and a speed of 10 ends up at the same 180 as no speed at
  // all. A duration beats a speed: a quarter turn in 2 seconds is 90 / 2 = 45 degrees a second,
  // not the 30 that was also given.
  const Case cases[] = {
      {"RotateSpeed[-90]", 90.0f},
      {"RotateSpeed[10]", 180.0f},
      {"", 180.0f},
      {"RotateSpeed[45]", 45.0f},
      {"RotateDuration[0.5]", 180.0f},  // 90 degrees in half a second
      {"RotateDuration[2], RotateSpeed[30]", 45.0f},
  };
  for (const Case& c : cases) {
    Dials("combi_rot", 4, std::string("InitialVariation[1], ") + c.parameters);
    auto game = Make<hom::HOMMinigameCombiRotate>("combi_rot");
    ASSERT_NE(game, nullptr);
    game->Start();
    // The speed can be read only after a click, because a rotation entry exists only while a dial
    // has turns to make.
    ASSERT_EQ(Click(*game, game->pieces[0]->item), 1);
    ASSERT_EQ(game->rotations.size(), 1u) << c.parameters;
    EXPECT_FLOAT_EQ(game->rotations[0]->follower.speed, c.speed) << c.parameters;
    // The dials stay in the room and serve the next case too, so this game is stopped before
    // another is built on them.
    game->Stop();
  }
}

TEST_F(RotateTest, QuickClicksQueueAtMostOneMoreAngleThanVariations) {
  // InitialVariation counts from 1 while current counts from 0, so the dial starts on current 0.
  // At 90 degrees a second one step of a 4-variation dial takes one second.
  Dials("combi_rot", 4, "InitialVariation[1], RotateSpeed[90]");
  auto game = Make<hom::HOMMinigameCombiRotate>("combi_rot");
  game->Start();
  hom::HOMItem* item = game->pieces[0]->item;
  // The queue limit is the number of variations plus one, here 4 + 1 = 5, so five clicks are taken
  // before the dial has moved at all.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Click(*game, item), 1) << "click " << i + 1;
  EXPECT_EQ(Click(*game, item), 0) << "the sixth is ignored";
  ASSERT_EQ(game->rotations.size(), 1u);
  EXPECT_EQ(game->rotations[0]->queue.size(), 5u);
  // The number runs ahead of the picture: five steps from 0 on a dial of 4 give 5 mod 4 = 1 at
  // once, while the item has yet to turn.
  EXPECT_EQ(game->pieces[0]->current, 1);
  EXPECT_TRUE(game->IsBusy());
  EXPECT_FALSE(game->CanReset());
  // A quarter of the first step, then three quarters: the item follows.
  game->Tick(0.125f);
  game->Tick(0.125f);
  // Two ticks make 0.25 s, and 0.25 x 90 = 22.5 degrees.
  EXPECT_NEAR(item->Rotation, 22.5f, 0.01f);
  for (int i = 0; i < 4; ++i) game->Tick(0.125f);
  // Four more ticks bring the time to 0.75 s, and 0.75 x 90 = 67.5 degrees.
  EXPECT_NEAR(item->Rotation, 67.5f, 0.01f);
  // Once the first angle is reached the queue makes room again.
  game->Tick(0.3f);
  // The time is now 1.05 s, just past the 1 s the first quarter turn takes, so one of the five
  // angles is done.
  EXPECT_EQ(game->rotations[0]->queue.size(), 4u);
  EXPECT_EQ(Click(*game, item), 1);
  // The count of 200 ticks is a stop for a turn that never ends: the test then fails instead of
  // hanging.
  for (int i = 0; i < 200 && !game->rotations.empty(); ++i) game->Tick(0.1f);
  EXPECT_TRUE(game->rotations.empty());
  // Six quarter turns add up to 540 degrees, but the item ends on 180, which is 90 x 2. The angle
  // is brought back within one full turn once the queue is empty.
  EXPECT_FLOAT_EQ(item->Rotation, 90.0f * static_cast<float>(game->pieces[0]->current));
  EXPECT_EQ(game->pieces[0]->current, 2);
}

TEST_F(RotateTest, ADragSnapsToTheNearestStep) {
  struct Case {
    float angle;
    int32_t variation;
  };
  // With 4 variations a step is 90 degrees and the change-over lies halfway, at 45. The 316 case
  // wraps: 316 / 90 is about 3.5, which rounds up to step 4, the same as step 0. 200 / 90 is about
  // 2.2 and gives 2.
  const Case cases[] = {{44.0f, 0}, {46.0f, 1}, {134.0f, 1}, {316.0f, 0}, {200.0f, 2}};
  for (const Case& c : cases) {
    Dials("combi_dragrot", 4, "InitialVariation[3]");
    auto game = Make<hom::HOMMinigameCombiDragRotate>("combi_dragrot");
    ASSERT_NE(game, nullptr);
    game->Start();
    hom::HOMItem* item = game->pieces[0]->item;
    // The game learns of drags through the item registry, so firing the event stands in for a
    // press by the player.
    hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kDragStart, item);
    EXPECT_TRUE(game->IsBusy());
    // A hint is refused while a dial is held, with the same 3 that a refused click gets.
    EXPECT_EQ(game->GiveHint(0), 3);
    // Stands in for the pointer's movement. The angle left on the item when the drag ends is what
    // the snap works from.
    item->Rotation = c.angle;
    hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kDragEnd, item);
    EXPECT_FALSE(game->dragging);
    EXPECT_EQ(game->pieces[0]->current, c.variation) << c.angle;
    // The item itself is moved onto the exact step, so 46 degrees becomes 90 and does not stay as
    // dropped.
    EXPECT_FLOAT_EQ(item->Rotation, 90.0f * static_cast<float>(c.variation)) << c.angle;
    game->Stop();
  }
  // A press let go without moving starts a drag that never ends: the
  // minigame stops waiting once nothing is held.
  Dials("combi_dragrot", 4, "InitialVariation[3]");
  auto game = Make<hom::HOMMinigameCombiDragRotate>("combi_dragrot");
  game->Start();
  hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kDragStart, game->pieces[0]->item);
  EXPECT_TRUE(game->IsBusy());
  game->Tick(0.01f);
  EXPECT_FALSE(game->dragging);
  EXPECT_FALSE(game->IsBusy());
}

TEST_F(RotateTest, AlternateDirectionCountsOddDialsBackwardsForSolveAndHint) {
  // Every dial on variation 1 of 4: three clicks forward, one backward.
  Dials("combi_rot", 4, "InitialVariation[2], AlternateDirection");
  auto game = Make<hom::HOMMinigameCombiRotate>("combi_rot");
  game->Start();
  game->Solve();
  ASSERT_EQ(game->GetAutomators().size(), 1u);
  // One automator carries the clicks for the whole board in a single list, where a dial that needs
  // several clicks appears several times.
  auto* clicks = dynamic_cast<hom::HOMMinigameAutomateClicks*>(game->GetAutomators().front());
  ASSERT_NE(clicks, nullptr);
  EXPECT_TRUE(clicks->immediate);
  const auto count = [&](const char* name) {
    return std::count(clicks->items.begin(), clicks->items.end(), room.FindItem(name));
  };
  // Variation 1 of 4 needs 4 - 1 = 3 steps forward to come round to 0. The middle dial, at place
  // 1, turns backwards and needs just one.
  EXPECT_EQ(count("dial_a_001"), 3);
  EXPECT_EQ(count("dial_b_001"), 1);
  EXPECT_EQ(count("dial_c_001"), 3);
  for (int i = 0; i < 200 && (game->IsBusy()); ++i) game->Tick(0.1f);
  EXPECT_TRUE(game->AreAllCorrect());
  // The first game is destroyed before the data it was made from is replaced and a second game is
  // made on the same dials.
  game.reset();
  // A hint on the odd dial alone.
  Data("combi_rot", Entry("dial_a", 4, ", InitialVariation = 1") + Entry("dial_b", 4),
       "InitialVariation[2], AlternateDirection");
  auto hinted = Make<hom::HOMMinigameCombiRotate>("combi_rot");
  hinted->Start();
  // The entry's own InitialVariation of 1 overrides the 2 in the parameters, so dial_a starts at
  // home and dial_b is the only one the hint can pick.
  ASSERT_EQ(hinted->GiveHint(0), 2);
  auto* hint = dynamic_cast<hom::HOMMinigameAutomateClicks*>(hinted->GetAutomators().front());
  ASSERT_NE(hint, nullptr);
  // A single click, because dial_b turns backwards from 1 to 0. Counted forwards it would appear
  // three times.
  EXPECT_EQ(hint->items, (std::vector<hom::HOMItem*>{room.FindItem("dial_b_001")}));
}

TEST_F(RotateTest, AHintOnALockTurnsToTheNextDigitAndAnswersTwo) {
  // The combination carries the item's full name, dial_a_001, and that name is how the set finds
  // the dial below.
  Write("puzzle/compass.lua", "Combinations = { { Name = 'dial_a_001', Positions = 8, Combination = { 3, 1, 4 } } }");
  Data("combi_rot", Entry("dial_a", 8), "IsCombinationLock, InitialVariation[1]",
       ", CustomData = 'puzzle/compass.lua'");
  Item("dial_a_001");
  auto game = Make<hom::HOMMinigameCombiRotate>("combi_rot");
  ASSERT_NE(game->combinationSet, nullptr);
  game->Start();
  num::Combination* dial = game->combinationSet->Find("dial_a_001");
  ASSERT_EQ(dial->GetPosition(), 0);
  // The first digit is 3 and the dial stands at 0, so the hint turns it three places. The dial's
  // logic and the piece's number move at once, and the picture follows over the next ticks.
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(dial->GetPosition(), 3);
  EXPECT_EQ(game->pieces[0]->current, 3);
  EXPECT_EQ(game->rotations.size(), 1u) << "the dial turns in sight";
  for (int i = 0; i < 100 && game->IsBusy(); ++i) game->Tick(0.1f);
  // Next the dial goes back, against its last turn, to 1.
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_EQ(dial->GetPosition(), 1);
  // Turning back is what accepts the 3, so the index goes from 0 to 1. The 1 now under the mark is
  // not accepted yet.
  EXPECT_EQ(dial->GetIndex(), 1);
}

// ---------------------------------------------------------------- code entry

class VariTest : public CombiKindsTest {
 protected:
  // Four places of three variations, six keys (indexes 0 to 5) and a reset.
  void Code(const std::string& parameters) {
    std::string entries;
    for (const char* place : {"place_a", "place_b", "place_c", "place_d"}) entries += Entry(place, 3);
    // A key has 0 variations and is told apart by its CustomData. The number in trigger[] is the
    // variation the key enters, so keys 0 to 2 fit places of three variations and keys 3 to 5 do
    // not.
    for (int k = 0; k < 6; ++k)
      entries += Entry("key" + std::to_string(k), 0, ", CustomData = 'trigger[" + std::to_string(k) + "]'");
    entries += Entry("reset_lever", 0, ", CustomData = 'reset'");
    Data("combi_variswitch", entries, parameters);
    // Places exist under their numbered names, while the keys and the lever go by their plain
    // ones. The lookup accepts either form.
    for (const char* name : {"place_a_001", "place_b_001", "place_c_001", "place_d_001", "reset_lever"}) Item(name);
    for (int k = 0; k < 6; ++k) Item("key" + std::to_string(k));
  }
  hom::HOMItem* Key(int k) { return room.FindItem("key" + std::to_string(k)); }
};

TEST_F(VariTest, KeysFillThePlacesInOrder) {
  Code("InitialVariation[2]");
  auto game = Make<hom::HOMMinigameCombiVariSwitch>("combi_variswitch");
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->pieces.size(), 4u);
  ASSERT_EQ(game->triggers.size(), 6u);
  EXPECT_EQ(game->resetItem, room.FindItem("reset_lever"));
  TestUI ui(&room);
  game->SetUI(&ui);
  game->Start();
  Take();
  // Key 3 has no place of three variations: wrong, refused, not entered.
  EXPECT_EQ(Click(*game, Key(3)), 3);
  EXPECT_EQ(game->entered, 0);
  // The signal names the place that was waiting for an entry, not the key that was pressed.
  EXPECT_EQ(Signals(), (std::vector<std::string>{"ui wrong place_a_001"}));
  EXPECT_EQ(Click(*game, Key(2)), 1);
  EXPECT_EQ(game->pieces[0]->current, 2);
  EXPECT_EQ(game->entered, 1);
  // No such item exists, so the wrapper carries null. The click is ignored with 0, not refused
  // with 3.
  EXPECT_EQ(Click(*game, room.FindItem("nothing")), 0);
  game->SetUI(nullptr);
}

TEST_F(VariTest, ResetIsRefusedBeforeAnyEntryAndRevertsOnTheNextTickAfter) {
  Code("InitialVariation[2]");
  auto game = Make<hom::HOMMinigameCombiVariSwitch>("combi_variswitch");
  game->Start();
  hom::HOMItem* reset = room.FindItem("reset_lever");
  // With nothing entered there is nothing to take back, so the lever answers as a wrong key does.
  EXPECT_EQ(Click(*game, reset), 3);
  Click(*game, Key(0));
  Click(*game, Key(2));
  ASSERT_EQ(game->entered, 2);
  // The lever only asks for the revert. The entries are still there when the call returns, and the
  // game counts as busy until a tick clears them.
  EXPECT_EQ(Click(*game, reset), 1);
  EXPECT_TRUE(game->IsBusy());
  // A thousandth of a second is enough: a revert asked for by the lever does not wait.
  game->Tick(0.001f);
  EXPECT_EQ(game->entered, 0);
  EXPECT_FALSE(game->reverting);
  // The places return to their starting variation, index 1 from InitialVariation[2], and not to 0.
  EXPECT_EQ(Currents(*game), (std::vector<int32_t>{1, 1, 1, 1})) << "back to the start";
}

TEST_F(VariTest, AWrongFullCodeShowsForTheRevertTimeThenReverts) {
  Code("InitialVariation[2], RevertCounter[2.5]");
  auto game = Make<hom::HOMMinigameCombiVariSwitch>("combi_variswitch");
  game->Start();
  // Enters 0, 0, 1, 0. The right code is 0 in each place, so only the third entry is wrong, and
  // that shows only after the fourth key fills the row.
  for (int i = 0; i < 4; ++i) Click(*game, Key(i == 2 ? 1 : 0));
  ASSERT_EQ(game->entered, 4);
  EXPECT_TRUE(game->reverting);
  EXPECT_EQ(Click(*game, Key(0)), 3) << "all places are filled";
  EXPECT_FALSE(game->CheckFinished());
  // The ticks add up to 0.6, then 2.4, then 2.6 seconds, which puts one check on either side of
  // the 2.5 second limit.
  game->Tick(0.6f);
  EXPECT_EQ(Currents(*game), (std::vector<int32_t>{0, 0, 1, 0}));
  game->Tick(1.8f);  // 2.4 s
  EXPECT_EQ(game->entered, 4);
  game->Tick(0.2f);  // 2.6 s
  EXPECT_EQ(game->entered, 0);
  EXPECT_EQ(Currents(*game), (std::vector<int32_t>{1, 1, 1, 1}));
  // The right code wins.
  for (int i = 0; i < 4; ++i) Click(*game, Key(0));
  EXPECT_FALSE(game->reverting);
  // The answer is false although the game is won, so the won flag is what tells, not the returned
  // value.
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_TRUE(game->won);
}

TEST_F(VariTest, SolveFillsEveryPlace) {
  Code("InitialVariation[2]");
  auto game = Make<hom::HOMMinigameCombiVariSwitch>("combi_variswitch");
  game->Start();
  // Puts a wrong entry in the first place, so Solve has to overwrite it as well as fill the three
  // empty places.
  Click(*game, Key(1));
  game->Solve();
  EXPECT_EQ(game->entered, 4);
  EXPECT_EQ(Currents(*game), (std::vector<int32_t>{0, 0, 0, 0}));
  game->CheckFinished();
  EXPECT_TRUE(game->won);
}

// ---------------------------------------------------------------- group clicks

TEST_F(CombiKindsTest, AClickClicksTheGroupsItsTriggerNames) {
  struct Case {
    const char* label;
    const char* kind;
    const char* aParams;
    const char* bParams;
    const char* parameters;
    bool forced;
    std::vector<int32_t> after;  // A, B, C from 1, 1, 1 after a click on A
    int32_t answer;
  };
  // The switches start at index 1 of 0 to 2. A click steps the members of the groups that the
  // trigger names, and the clicked switch moves only if it is a member: in the two-group case A is
  // in neither, so only B steps. B is in both and still steps once. When forced, the clicked
  // switch alone steps. With LockCorrect, switches already at 0 ignore the click.
  const Case cases[] = {
      {"row",
       "combi_xtrig",
       "trigger['row1'], group['row1']",
       "group['row1,col1']",
       "InitialVariation[2]",
       false,
       {2, 2, 1},
       1},
      {"two groups step B once",
       "combi_xtrig",
       "trigger['x:y']",
       "group['x;y']",
       "InitialVariation[2]",
       false,
       {1, 2, 1},
       1},
      {"forced finish",
       "combi_xtrig",
       "trigger['row1'], group['row1']",
       "group['row1,col1']",
       "InitialVariation[2]",
       true,
       {2, 1, 1},
       1},
      {"no such group", "combi_xtrig", "trigger['none']", "group['row1']", "InitialVariation[2]", false, {1, 1, 1}, 1},
      {"lock correct",
       "combi_xtrig",
       "trigger['row1'], group['row1']",
       "group['row1,col1']",
       "InitialVariation[1], LockCorrect",
       false,
       {0, 0, 0},
       0},
      {"turning",
       "combi_xtrigrot",
       "trigger['row1'], group['row1']",
       "group['row1,col1']",
       "InitialVariation[2]",
       false,
       {2, 2, 1},
       1},
  };
  for (const Case& c : cases) {
    // The Params field is wrapped in double quotes because its value holds single quotes.
    Data(c.kind,
         Entry("a", 3, std::string(", Params = \"") + c.aParams + "\"") +
             Entry("b", 3, std::string(", Params = \"") + c.bParams + "\"") +
             Entry("c", 3, ", Params = \"group['col1']\""),
         c.parameters);
    for (const char* name : {"a_001", "b_001", "c_001"})
      if (!room.FindItem(name)) Item(name);
    // Two different kinds run through this table, so the game is held by their common base type.
    auto game = Make<HOMMinigameCombi>(c.kind);
    ASSERT_NE(game, nullptr) << c.label;
    game->Start();
    game->forced = c.forced;
    EXPECT_EQ(Click(*game, game->pieces[0]->item), c.answer) << c.label;
    EXPECT_EQ(Currents(*game), c.after) << c.label;
    game->Stop();
  }
}

TEST_F(CombiKindsTest, AGroupHintStepsOneSwitchAlone) {
  Data("combi_xtrig",
       Entry("a", 3, ", Params = \"trigger['row1'], group['row1']\"") + Entry("b", 3, ", Params = \"group['row1']\""),
       "InitialVariation[2]");
  Item("a_001");
  Item("b_001");
  auto game = Make<hom::HOMMinigameCombiXTrig>("combi_xtrig");
  game->Start();
  ASSERT_EQ(game->GiveHint(0), 2);
  // A switch at 1 of 3 needs two steps to reach 0, and the automator plays them over several
  // ticks. Twenty ticks of 0.3 s bound the wait.
  for (int i = 0; i < 20 && !game->GetAutomators().empty(); ++i) game->Tick(0.3f);
  const std::vector<int32_t> now = Currents(*game);
  // Which of the two the hint picks is left open, so the values are counted instead of compared in
  // order. Stepping the group as a normal click does would have moved both.
  EXPECT_EQ(std::count(now.begin(), now.end(), 0), 1) << "one switch home, the other untouched";
  EXPECT_EQ(std::count(now.begin(), now.end(), 1), 1);
}

// ---------------------------------------------------------------- lights out

class FlipTest : public CombiKindsTest {
 protected:
  // A 3 x 3 board of touching tiles 0.1 wide, t0 top left, row by row.
  void Board(const std::string& parameters) {
    std::string entries;
    for (int i = 0; i < 9; ++i) entries += Entry("t" + std::to_string(i), 3);
    Data("combi_flip", entries, parameters);
    // The remainder gives the column and the whole division the row, so t5 lies in column 2, row
    // 1, at 0.3, 0.2.
    for (int i = 0; i < 9; ++i)
      Item("t" + std::to_string(i) + "_001", 1,
           {0.1f + 0.1f * static_cast<float>(i % 3), 0.1f + 0.1f * static_cast<float>(i / 3)}, {0.1f, 0.1f});
  }
};

TEST_F(FlipTest, NeighboursOfAThreeByThreeBoard) {
  Board("InitialVariation[1], AltClick");
  auto game = Make<hom::HOMMinigameCombiFlip>("combi_flip");
  ASSERT_NE(game, nullptr);
  // Corners have two neighbours, edges three and the centre four. Diagonal tiles do not count.
  const std::vector<size_t> counts{2, 3, 2, 3, 4, 3, 2, 3, 2};
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(game->NeighboursOf(*game->pieces[i]).size(), counts[i]) << "t" << i;
  const auto& centre = game->NeighboursOf(*game->pieces[4]);
  ASSERT_EQ(centre.size(), 4u);
  EXPECT_EQ(centre[0], game->pieces[5].get()) << "right, left, below, above";
  EXPECT_EQ(centre[1], game->pieces[3].get());
  EXPECT_EQ(centre[2], game->pieces[7].get());
  EXPECT_EQ(centre[3], game->pieces[1].get());
  game->Start();
  Click(*game, game->pieces[4]->item);
  // The clicked tile steps along with its four neighbours, from 0 to 1, and the corners stay.
  EXPECT_EQ(Currents(*game), (std::vector<int32_t>{0, 1, 0, 1, 1, 1, 0, 1, 0}));
  // The alternate click turns the centre back, its neighbours on.
  Click(*game, game->pieces[4]->item, true);
  // The centre goes from 1 back to 0, while the neighbours step forward again, from 1 to 2.
  EXPECT_EQ(Currents(*game), (std::vector<int32_t>{0, 2, 0, 2, 0, 2, 0, 2, 0}));
}

TEST_F(FlipTest, NeighboursFurtherThanTwoItemSizesAreNotFound) {
  struct Case {
    float gap;  // between the edges, in item widths
    bool found;
  };
  // The reach of two widths counts from the centre of the tile, so it ends 1.5 widths past the
  // edge. That lets 1.45 in and keeps 1.55 out.
  const Case cases[] = {{0.0f, true}, {0.9f, true}, {1.45f, true}, {1.55f, false}, {3.0f, false}};
  int n = 0;
  for (const Case& c : cases) {
    // The tiles of earlier cases stay in the room, so each pair gets names of its own. The number
    // goes up only after the second name is made, which gives both tiles the same one.
    const std::string l = "l" + std::to_string(n), r = "r" + std::to_string(n++);
    Data("combi_flip", Entry(l, 2) + Entry(r, 2), "");
    Item(l + "_001", 1, {0.1f, 0.1f}, {0.1f, 0.1f});
    Item(r + "_001", 1, {0.2f + 0.1f * c.gap, 0.1f}, {0.1f, 0.1f});
    auto game = Make<hom::HOMMinigameCombiFlip>("combi_flip");
    EXPECT_EQ(game->NeighboursOf(*game->pieces[0]).size(), c.found ? 1u : 0u) << c.gap;
  }
}

TEST_F(FlipTest, AHintStepsNoNeighbour) {
  Board("InitialVariation[2]");
  auto game = Make<hom::HOMMinigameCombiFlip>("combi_flip");
  game->Start();
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_TRUE(game->GetAutomators().empty()) << "set right at once";
  const std::vector<int32_t> now = Currents(*game);
  EXPECT_EQ(std::count(now.begin(), now.end(), 0), 1);
  // The other eight tiles still stand at 1. A normal click would have stepped the neighbours of
  // the tile as well.
  EXPECT_EQ(std::count(now.begin(), now.end(), 1), 8);
  EXPECT_TRUE(game->propagate);
}

// ---------------------------------------------------------------- videos

class VideoTest : public CombiKindsTest {
 protected:
  void Sequence(const std::string& parameters, const std::string& firstWrong = "a_bad") {
    // A video entry names the switch it depends on, then the video for the right setting, then the
    // one for the wrong setting. The order of these entries is the order of play, and the lever
    // starts it.
    Data("combi_video",
         Entry("sw_a", 2) + Entry("sw_b", 2) + Entry("sw_c", 2) +
             Entry("v1", 0, ", CustomData = 'video[sw_a_001:a_ok:" + firstWrong + "]'") +
             Entry("v2", 0, ", CustomData = 'video[sw_b_001:b_ok:b_bad]'") +
             Entry("v3", 0, ", CustomData = 'video[sw_c_001:c_ok:c_bad]'") +
             Entry("lever", 0, ", CustomData = 'starter'"),
         parameters);
    for (const char* name : {"sw_a_001", "sw_b_001", "sw_c_001", "lever"}) Item(name);
    for (const char* name : {"v1", "v2", "v3"}) {
      // Built by hand so that the item reports the type "video". The room's item list takes the
      // bare pointer, and the test does not delete it.
      auto* video = new VideoItem(&room);
      video->Name = name;
      video->Layer = video->BaseLayer = 1;
      video->Size = {0.5f, 0.5f};
      room.GetItems().Add(video);
    }
  }
  hom::HOMItem* V(int n) { return room.FindItem("v" + std::to_string(n)); }
  // No video really plays here. This event stands in for the end of one, and the sequence moves on
  // only when it arrives.
  void End(int n) { hom::HOMItemRegistry::Instance().Fire(hom::HOMItemRegistry::kAnimationFinished, V(n)); }
  std::string Shown() {
    std::string out;
    // A hidden layer gives a dash and a shown one its image name, with a space after each, which
    // is why the expected strings end in a space.
    for (int n = 1; n <= 3; ++n) out += V(n)->Visible ? V(n)->Image + " " : std::string("- ");
    return out;
  }
};

TEST_F(VideoTest, AllRightPlaysEveryVideoThenWins) {
  Sequence("InitialVariation[1]");
  auto game = Make<hom::HOMMinigameCombiVideo>("combi_video");
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->steps.size(), 3u);
  EXPECT_EQ(game->pieces.size(), 3u);
  EXPECT_EQ(Shown(), "- - - ") << "the layers are hidden";
  game->Start();
  // The switches already stand on their targets, but for this kind that is not enough to win.
  EXPECT_FALSE(game->CheckFinished()) << "not before the sequence played";
  EXPECT_FALSE(game->won);
  EXPECT_EQ(Click(*game, room.FindItem("lever")), 1);
  EXPECT_EQ(Shown(), "a_ok - - ");
  EXPECT_EQ(Click(*game, game->pieces[0]->item), 3) << "switches wait while it plays";
  EXPECT_EQ(game->GiveHint(0), 3);
  End(1);
  EXPECT_EQ(Shown(), "- b_ok - ");
  // Layer 1 is no longer the step being played. Were its late event taken, the sequence would jump
  // ahead to the third video.
  End(1);
  EXPECT_EQ(Shown(), "- b_ok - ") << "a stale end changes nothing";
  End(2);
  EXPECT_EQ(Shown(), "- - c_ok ");
  End(3);
  EXPECT_TRUE(game->finished);
  EXPECT_EQ(Shown(), "- - c_ok ") << "the last stays";
  game->CheckFinished();
  EXPECT_TRUE(game->won);
}

TEST_F(VideoTest, AWrongFirstSwitchWithoutAWrongVideoStartsNothing) {
  Sequence("InitialVariation[2]", "");
  auto game = Make<hom::HOMMinigameCombiVideo>("combi_video");
  game->Start();
  EXPECT_EQ(Click(*game, room.FindItem("lever")), 1);
  // The lever's click is taken, with answer 1, and still no step begins. A current step of -1
  // means that nothing is playing.
  EXPECT_EQ(game->currentStep, -1);
  EXPECT_EQ(Shown(), "- - - ");
  EXPECT_FALSE(game->IsBusy());
}

TEST_F(VideoTest, AWrongThirdSwitchPlaysItsWrongVideoThenStops) {
  Sequence("InitialVariation[1]");
  auto game = Make<hom::HOMMinigameCombiVideo>("combi_video");
  game->Start();
  // Sets the third switch wrong directly, so the first two steps still play their right videos.
  game->pieces[2]->current = 1;
  Click(*game, room.FindItem("lever"));
  End(1);
  End(2);
  EXPECT_EQ(Shown(), "- - c_bad ");
  EXPECT_TRUE(game->playingWrong);
  End(3);
  // A wrong video is hidden when it ends, unlike the last right one, which stays on screen.
  EXPECT_EQ(Shown(), "- - - ");
  EXPECT_EQ(game->currentStep, -1);
  EXPECT_FALSE(game->finished);
  EXPECT_FALSE(game->IsBusy());
  // The switch can be changed again, and the sequence starts afresh.
  EXPECT_EQ(Click(*game, game->pieces[2]->item), 1);
  // With two variations the click takes the switch from 1 round to 0, its right setting.
  EXPECT_EQ(game->pieces[2]->current, 0);
  Click(*game, room.FindItem("lever"));
  // The new run begins with the first video, not with the step where the last run broke off.
  EXPECT_EQ(Shown(), "a_ok - - ");
}

TEST_F(VideoTest, ResetHidesTheShownVideos) {
  Sequence("InitialVariation[1]");
  auto game = Make<hom::HOMMinigameCombiVideo>("combi_video");
  game->Start();
  Click(*game, room.FindItem("lever"));
  End(1);
  ASSERT_EQ(Shown(), "- b_ok - ");
  EXPECT_FALSE(game->CanReset()) << "not while it plays";
  // Reset works here although CanReset has just said no. The question is for the caller to ask:
  // Reset does not hold back by itself.
  game->Reset(false);
  EXPECT_EQ(Shown(), "- - - ");
  EXPECT_EQ(game->currentStep, -1);
  EXPECT_FALSE(game->IsBusy());
}

// ---------------------------------------------------------------- moving switches

TEST_F(CombiKindsTest, AMovingSwitchGoesBetweenItsWaypoints) {
  // The three waypoints differ in what is tested: b carries a rotation of 90, and c has alignment
  // 1 where the others have 0.
  Write("layouts/chart_ships.lua",
        "Settings = { OrigWidth = 1366, OrigHeight = 768 }\n"
        "Waypoints = {\n"
        " { UID = 1, Pos = { 0.2, 0.2 }, Type = 1, Rot = 0, Layer = 20, Alignment = 0, CustomType = -1, Tag = 'a' },\n"
        " { UID = 2, Pos = { 0.5, 0.2 }, Type = 1, Rot = 90, Layer = 20, Alignment = 0, CustomType = -1, Tag = 'b' },\n"
        " { UID = 3, Pos = { 0.8, 0.6 }, Type = 1, Rot = 0, Layer = 20, Alignment = 1, CustomType = -1, Tag = 'c' },\n"
        "}\n");
  Data("combi_switchmove",
       Entry("wind", 4, ", CustomData = 'wind[ship]'") +
           Entry("ship", 4, ", CustomData = 'ship', Params = \"wp['a:b:c']\""),
       "UseLayoutRotate", ", Layout = 'chart_ships'");
  Item("wind_001");
  Item("ship_001", 1, {0.0f, 0.0f}, {0.1f, 0.1f});
  auto game = Make<hom::HOMMinigameCombiSwitchMove>("combi_switchmove");
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->GetLayout(), nullptr);
  // Two entries give one piece, and the list of waypoint tags runs alongside the pieces.
  ASSERT_EQ(game->pieces.size(), 1u);
  ASSERT_EQ(game->waypointTags.size(), 1u);
  EXPECT_EQ(game->waypointTags[0], (std::vector<std::string>{"a", "b", "c"}));
  hom::HOMItem* ship = game->pieces[0]->item;
  struct Case {
    int32_t variation;
    math::Vec2 at;
    float rotation;
  };
  // The item is 0.1 by 0.1 and its position is the top left corner. Centred on a that gives 0.2 -
  // 0.05 = 0.15 both ways. On c the bottom centre is on the waypoint, so x is 0.8 - 0.05 = 0.75
  // and y is 0.6 - 0.1 = 0.5. The last case relies on the order: it stays where the third one left
  // it.
  const Case cases[] = {
      {0, {0.15f, 0.15f}, 0.0f},   // centred on a
      {1, {0.45f, 0.15f}, 90.0f},  // centred on b, turned as b is
      {2, {0.75f, 0.5f}, 0.0f},    // bottom-centre on c
      {3, {0.75f, 0.5f}, 0.0f},    // no fourth waypoint: stays
  };
  for (const Case& c : cases) {
    game->ApplyVariation(ship, "ship", c.variation);
    EXPECT_NEAR(ship->Position.x, c.at.x, 1e-4f) << c.variation;
    EXPECT_NEAR(ship->Position.y, c.at.y, 1e-4f) << c.variation;
    EXPECT_FLOAT_EQ(ship->Rotation, c.rotation) << c.variation;
  }
  // The hint presses the wind home at once, moving the ship with it.
  game->Start();
  // Makes sure the start is not already solved, as the hint would then have nothing to show.
  ASSERT_FALSE(game->AreAllCorrect());
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_TRUE(game->GetAutomators().empty());
  EXPECT_TRUE(game->AreAllCorrect());
  // Back at waypoint a, the place for variation 0.
  EXPECT_NEAR(ship->Position.x, 0.15f, 1e-4f);
}

// ---------------------------------------------------------------- lock displays

class LockDisplayTest : public CombiKindsTest {
 protected:
  void SetUp() override {
    CombiKindsTest::SetUp();
    Write("infos/combilockdisplay.lua",
          "CombiLockDisplay = { { Name = 'compass', BaseItem = 'digit', BaseImage = 'num', EmptyImage = 'blank',"
          " ShowCurrent = true }, { Name = '', BaseItem = 'digit' } }");
    // The display data is a single shared instance, so a newly written file counts only after it
    // is read again.
    hom::CombiLockDisplayData::Instance()->Reload();
  }
  void TearDown() override {
    // An empty table is written and read before the base class cleans up, so that no display
    // records reach later tests.
    Write("infos/combilockdisplay.lua", "CombiLockDisplay = { }");
    hom::CombiLockDisplayData::Instance()->Reload();
    CombiKindsTest::TearDown();
  }
};

TEST_F(LockDisplayTest, DisplaysShowEnteredDigitsTheLiveDialAndBlanks) {
  // There is no digit4, and the row is gathered by counting up from 1 until a name is missing.
  for (const char* name : {"digit1", "digit2", "digit3", "digit5"}) Item(name);
  hom::HOMCombinationSet set(&room);
  num::Combination* dial = set.combinations.Add(8, "compass");
  dial->Init({3, 1, 4});
  set.combinations.Add(8, "plain")->Init({2});
  // Displays are made for the dials already in the set, so the dials have to be added first.
  set.BuildDisplays();
  ASSERT_EQ(set.displays.size(), 1u) << "a dial without a record has no display";
  // The dial was added as "compass", so finding it in capitals shows that the lookup ignores case.
  const hom::HOMCombinationSet::CombiSetItems* display = set.FindDisplay("COMPASS");
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->items.size(), 3u) << "digit5 is never reached";
  const auto images = [&] {
    // The images change only when the displays are updated, so the update comes before the
    // reading.
    set.UpdateDisplays();
    std::string out;
    for (const char* name : {"digit1", "digit2", "digit3"}) out += room.FindItem(name)->Image + " ";
    return out;
  };
  dial->Reset(0);
  // Nothing is accepted yet: the first place follows the dial at 0, and the places after it are
  // blank.
  EXPECT_EQ(images(), "num0 blank blank ");
  // 3, back to 2 (3 accepted), on back to 7: the second digit being dialled.
  dial->Turn(3);
  dial->Turn(-1);
  // From 2 back by 3 is -1, which on a dial of 8 positions is 7.
  dial->Turn(-3);
  ASSERT_EQ(dial->GetIndex(), 1);
  ASSERT_EQ(dial->GetPosition(), 7);
  EXPECT_EQ(images(), "num3 num7 blank ");
  dial->SetSolved(true);
  // Once solved, the row shows the whole combination, whatever position the dial was left on.
  EXPECT_EQ(images(), "num3 num1 num4 ");
}

TEST_F(LockDisplayTest, ARowStopsAtTheFirstMissingItemAndDropsGoneItems) {
  for (const char* name : {"digit1", "digit2", "digit4"}) Item(name);
  // The two events are handled alike. The set is built afresh for each of them, while the items in
  // the room are used again.
  for (hom::HOMItemRegistry::Event event : {hom::HOMItemRegistry::kDestroyed, hom::HOMItemRegistry::kRemoved}) {
    hom::HOMCombinationSet set(&room);
    set.combinations.Add(8, "compass")->Init({3, 1, 4});
    set.BuildDisplays();
    ASSERT_EQ(set.FindDisplay("compass")->items.size(), 2u);
    hom::HOMItem* first = room.FindItem("digit1");
    // Firing only announces the event. The item itself stays in the room, so it can still be
    // looked at here and found again in the second round.
    hom::HOMItemRegistry::Instance().Fire(event, first);
    EXPECT_EQ(set.FindDisplay("compass")->items, (std::vector<hom::HOMItem*>{room.FindItem("digit2")}));
    // A marker value: an update that still reached the dropped item would overwrite it.
    first->Image = "untouched";
    set.UpdateDisplays();
    EXPECT_EQ(first->Image, "untouched");
    EXPECT_EQ(room.FindItem("digit2")->Image, "num0") << "now the first place: the live dial";
  }
}

}  // namespace
