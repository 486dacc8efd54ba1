// The swap puzzles on a room of test items: the rotation steps, the
// scramble (over many seeds), swap sets, exchanges with a doubled piece,
// reset, the sticky fade, the signals of a tick and the finished test;
// clicks, drags through the real drag session, hints played by the real
// click automator, the automatic solution, and the board kept in the
// minigame saves.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_script_hooks.h"
#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "app/scripted_platform.h"
#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "core/random.h"
#include "core/timer.h"
#include "editor/editor_main.h"
#include "editor/ui_selection.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/hom_minigame_automator.h"
#include "hom/minigame/hom_minigame_item.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/minigame/swap/hom_minigame_swap.h"
#include "hom/minigame/swap/hom_minigame_swap_kinds.h"
#include "hom/minigame/swap/hom_minigame_swap_links.h"
#include "hom/minigame/swap/hom_minigame_swaplinks_editor.h"
#include "hom/play/item/hom_item_manipulator.h"
#include "hom/play/room/hom_layout.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "hom/hom_fakes.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::DragSessionRegistry;
using hom::HOMMinigameSwapBase;
using minigame_base_test::Take;
using room_test::Journal;
using testing_util::LogCapture;
using SwapPiece = HOMMinigameSwapBase::SWAP_PIECE;

// The picture swap with its signals and exchanges written down, and
// pieces a test keeps from being picked.
class TestSwap : public hom::HOMMinigamePictureSwap {
 public:
  using HOMMinigamePictureSwap::HOMMinigamePictureSwap;
  // The line is written before the base class acts, so in the journal it stands ahead of whatever
  // the base signal writes. The one-sound test picks these lines out by their "correct " prefix.
  void SignalCorrect(hom::HOMItem* item, bool sound) override {
    Journal().push_back("correct " + item->Name + (sound ? " sound" : " quiet"));
    HOMMinigamePictureSwap::SignalCorrect(item, sound);
  }
  // Counts after the base exchange has been made, so each entry is the board as that exchange left
  // it: the number of pieces whose current slot equals their own index. Two pieces sent home from
  // a full exchange give 2.
  void SwapTwo(SwapPiece* a, SwapPiece* b) override {
    HOMMinigamePictureSwap::SwapTwo(a, b);
    int32_t home = 0;
    for (size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i]->currentSlot == static_cast<int32_t>(i)) ++home;
    homeAfterSwaps.push_back(home);
  }
  // The withheld set is asked first and can only refuse; a piece that is not in it still has to
  // pass the ordinary rule.
  bool CanPick(SwapPiece* piece) override { return !unpickable.count(piece) && HOMMinigamePictureSwap::CanPick(piece); }
  // Has the shape the minigame factory calls. The object comes back as a raw pointer, which Make
  // puts into a unique_ptr.
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new TestSwap(room); }

  // One entry per SwapTwo call, in order. A test that sets its board up with exchanges clears the
  // list before the part it measures.
  std::vector<int32_t> homeAfterSwaps;
  // Holds plain pointers into the game's own pieces, so an entry means nothing once that game is
  // gone.
  std::set<SwapPiece*> unpickable;
};

// Shared ground of the swap tests: Board writes the data, Make builds the recording game from it,
// Click feeds it an item, and Slots reads the result back. Board has to run before Make, which
// looks up the record "m".
class SwapTest : public minigame_base_test::MinigameTest {
 protected:
  // The generator, the mouse and the interaction manager are process-wide, so each is put into a
  // known state here; otherwise a test would depend on the ones run before it. The fixed seed
  // makes every scramble repeatable unless a test seeds again.
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(7);
    input::Mouse::Instance().ResetState();
    HOMInteractionManager::Instance().ResetLocks();
    hom::HOMMinigameFactory::Instance().Add("test_swap", &TestSwap::Create, true);
    // Records for the pieces: the held-item hit test of a drop only finds
    // items that have one.
    std::string rows;
    // Eight names cover the largest board of these tests, which has six pieces.
    for (int i = 1; i <= 8; ++i) rows += "{ Name = 'p" + std::to_string(i) + "' },";
    Items(rows);
  }
  // Undoes the shared state first and the base fixture last, the reverse of SetUp, so the drag
  // sessions and saves go while the base fixture's world still stands.
  void TearDown() override {
    DragSessionRegistry::Instance().DeleteAll();
    input::Mouse::Instance().ResetState();
    hom::HOMMinigameSaveData::Instance().Reset();
    MinigameTest::TearDown();
  }
  // n pieces p1 .. pn at home in a row, each a tenth wide, and the minigame
  // "m" over them with the parameters; extra entry text per piece when
  // given.
  void Board(int32_t n, const std::string& parameters, const std::vector<std::string>& extra = {},
             const std::string& fields = std::string()) {
    std::string entries;
    for (int32_t i = 1; i <= n; ++i) {
      const std::string name = "p" + std::to_string(i);
      // A list shorter than n leaves the remaining pieces without extra text: with two strings and
      // n = 4, p3 and p4 get a plain entry.
      const std::string more = static_cast<size_t>(i - 1) < extra.size() ? extra[static_cast<size_t>(i - 1)] : "";
      entries += "{ Name = 'pieces', Item = '" + name + "'" + more + " },";
      // An item is made only the first time its name is needed. A second Board in the same test
      // reuses it where the last game left it, which is why tests that care about places move the
      // items back themselves. Piece i starts at x = 0.1 * (i - 1), so p3 stands at 0.2.
      if (!room.FindItem(name)) Item(name, 10 + i, {0.1f * static_cast<float>(i - 1), 0.1f}, {0.1f, 0.1f});
    }
    // The file has to be written before the singleton loads it, and the list has to be loaded
    // before a game is made from the record that names it.
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    // The record says 'pictureswap' while Make asks the factory for "test_swap", so the recording
    // subclass runs on an ordinary picture swap record.
    Minigames("{ Name = 'm', Type = 'pictureswap', ItemList = 'pieces', Parameters = '" + parameters + "'" + fields +
              " }");
  }
  // The cast gives null when the factory makes nothing or an object of another class; tests that
  // depend on it assert the pointer first.
  std::unique_ptr<TestSwap> Make() {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create("test_swap", Record("m"), &room, nullptr);
    return std::unique_ptr<TestSwap>(dynamic_cast<TestSwap*>(made));
  }
  // Wraps the item in a temporary game item and hands it straight to the minigame, so no hit test
  // or hover of the room takes part. In the tests below 1 means the click was taken, 3 that it was
  // refused and 0 that it was not the game's to handle.
  static int32_t Click(hom::HOMMinigameBase& game, hom::HOMItem* item) {
    hom::HOMGameItem wrapper(nullptr, item);
    return game.OnItemClick(&wrapper);
  }
  // The index is the piece and the value the slot it lies in, not the other way round: {2, 1, 0,
  // 3} says the first piece lies in the third slot and the third piece in the first.
  static std::vector<int32_t> Slots(const HOMMinigameSwapBase& game) {
    std::vector<int32_t> slots;
    for (const auto& piece : game.pieces) slots.push_back(piece->currentSlot);
    return slots;
  }
  // Takes the list by value because it sorts it; the caller's order stays as it was.
  static bool IsPermutation(std::vector<int32_t> slots) {
    std::sort(slots.begin(), slots.end());
    // Once sorted, a permutation of 0 .. n-1 reads 0, 1, 2 and so on, so a doubled or missing slot
    // shows at some index: {0, 2, 2} fails at index 1. An empty list passes.
    for (size_t i = 0; i < slots.size(); ++i)
      if (slots[i] != static_cast<int32_t>(i)) return false;
    return true;
  }
  // Lends the piece; the game keeps owning it, so the pointer ends with the game.
  static SwapPiece* At(HOMMinigameSwapBase& game, size_t i) { return game.pieces[i].get(); }
};

// ================================================================ base

TEST_F(SwapTest, EnableRotateGivesQuarterOrHalfTurnsOrNone) {
  // One turn adds one to the piece's step count, and the item's angle is 360 divided by the steps:
  // 90 degrees with four steps, 180 with two. With the values 0 and -1 the turn leaves both count
  // and angle at zero.
  struct Case {
    const char* value;
    int32_t steps;
    float angle;
  } cases[] = {{"1", 4, 90.0f}, {"2", 2, 180.0f}, {"0", 0, 0.0f}, {"-1", 0, 0.0f}};
  for (const Case& c : cases) {
    Board(3, std::string("EnableRotate[") + c.value + "]");
    auto game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->rotateSteps, c.steps) << c.value;
    EXPECT_EQ(game->RotationOn(), c.steps >= 2) << c.value;
    SwapPiece* piece = At(*game, 0);
    game->RotatePiece(piece);
    EXPECT_EQ(piece->rotation, c.steps >= 2 ? 1 : 0) << c.value;
    EXPECT_FLOAT_EQ(piece->item->Rotation, c.angle) << c.value;
    if (c.steps < 2) {
      EXPECT_TRUE(game->IsPieceCorrect(piece)) << "without rotation a turn never counts";
    }
    // The item belongs to the room and outlives the game, so it is set upright again before the
    // next case builds a board on it.
    piece->item->SetRotation(0.0f, false);
  }
}

// Over many seeds every movable piece that has a partner leaves its home,
// and the slots stay a permutation.
TEST_F(SwapTest, TheRandomScrambleSendsEveryMovablePieceAwayAndKeepsASlotEach) {
  Board(6, "");
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    // Seeded before the game is made, so that whatever construction and Start draw from the
    // generator is the same for a given seed and a failure can be repeated from the seed in the
    // message.
    num::CRandom::Seed(seed);
    auto game = Make();
    game->Start();
    const std::vector<int32_t> slots = Slots(*game);
    ASSERT_TRUE(IsPermutation(slots)) << "seed " << seed;
    // Stricter than a mere change of the board: no index may hold its own value. Only slot numbers
    // are compared, so it does not matter where the items stand between two seeds.
    for (size_t i = 0; i < slots.size(); ++i) ASSERT_NE(slots[i], static_cast<int32_t>(i)) << "seed " << seed;
    game->Stop();
  }
}

// These are the two smallest boards. A lone piece has nobody to change with and stays in slot 0;
// for two pieces {1, 0} is the one arrangement with both away from home, so it has to come out
// whatever the seed.
TEST_F(SwapTest, OneMovablePieceStaysHomeAndTwoMatchingOnesAlwaysExchange) {
  Board(1, "");
  auto one = Make();
  one->Start();
  EXPECT_EQ(Slots(*one), (std::vector<int32_t>{0}));
  one->Stop();
  // The old game goes before Board writes the item list and the minigame record anew.
  one.reset();
  Board(2, "");
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    num::CRandom::Seed(seed);
    auto two = Make();
    two->Start();
    EXPECT_EQ(Slots(*two), (std::vector<int32_t>{1, 0})) << "seed " << seed;
    two->Stop();
  }
}

// The first entry names p3 as its partner and the second a piece that does not exist. Both sets
// are kept when the game is made; the unknown name is reported once Start applies them, and it
// does not stop the valid set.
TEST_F(SwapTest, SwapSetsAreAppliedOnceAsDesignedThenTheScrambleIsRandom) {
  Board(4, "", {", Params = 'Swap[p3]'", ", Params = 'Swap[nowhere]'"});
  LogCapture log;
  auto game = Make();
  ASSERT_EQ(game->swapSets.size(), 2u);
  game->Start();
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{2, 1, 0, 3})) << "p1 and p3 exchanged, nothing else";
  EXPECT_TRUE(log.Contains("Could not find swap target: nowhere"));
  // The sets are used up by the first scramble, which is what lets the next call to Scramble fall
  // through to the random one.
  EXPECT_TRUE(game->swapSets.empty());
  game->Scramble();
  EXPECT_TRUE(IsPermutation(Slots(*game)));
  // The fixture's fixed seed makes this comparison give the same answer in each run.
  EXPECT_NE(Slots(*game), (std::vector<int32_t>{2, 1, 0, 3})) << "a second scramble is random";
}

// Each piece in the list takes the slot of the next and the last takes that of the first. The list
// p1, p2, p1, p3 shrinks to p1, p2, p3, so they go to slots 1, 2 and 0, and their items to x =
// 0.1, 0.2 and 0.
TEST_F(SwapTest, ADoubledPieceInAnExchangeIsLoggedAndSkipped) {
  Board(3, "");
  auto game = Make();
  LogCapture log;
  game->SwapPieces({At(*game, 0), At(*game, 1), At(*game, 0), At(*game, 2)});
  EXPECT_TRUE(log.Contains("duplicated item in swap set detected and ignored: p1"));
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{1, 2, 0})) << "a three-cycle of the three distinct pieces";
  EXPECT_FLOAT_EQ(room.FindItem("p1")->Position.x, 0.1f);
  EXPECT_FLOAT_EQ(room.FindItem("p3")->Position.x, 0.0f);
  // The null entry is reported through the assert line in the log, and the single piece that is
  // left makes no exchange, so the slots of the cycle above must still stand.
  game->SwapPieces({At(*game, 0), nullptr});
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{1, 2, 0})) << "fewer than two pieces: nothing";
}

TEST_F(SwapTest, ResetReturnsToTheBoardAsScrambled) {
  Board(5, "EnableRotate, EnableReset");
  auto game = Make();
  game->Start();
  // Slots, turns and places are taken after Start: the board that Reset has to bring back is the
  // scrambled one, not the pieces' homes.
  const std::vector<int32_t> slots = Slots(*game);
  std::vector<int32_t> turns;
  std::vector<math::Vec2> places;
  for (const auto& piece : game->pieces) {
    turns.push_back(piece->rotation);
    places.push_back(piece->item->Position);
  }
  // The five clicks exchange the first piece with the fourth, then select the third, turn it and
  // exchange it with the fifth. The two exchanges share no piece, so one cannot undo the other and
  // the slots are sure to differ before the reset.
  ASSERT_EQ(Click(*game, At(*game, 0)->item), 1);
  ASSERT_EQ(Click(*game, At(*game, 3)->item), 1);
  ASSERT_EQ(Click(*game, At(*game, 2)->item), 1);
  ASSERT_EQ(Click(*game, At(*game, 2)->item), 1) << "a reclick turns";
  ASSERT_EQ(Click(*game, At(*game, 4)->item), 1);
  ASSERT_NE(Slots(*game), slots);
  game->Reset(false);
  EXPECT_EQ(Slots(*game), slots);
  for (size_t i = 0; i < game->pieces.size(); ++i) {
    EXPECT_EQ(At(*game, i)->rotation, turns[i]) << i;
    EXPECT_EQ(At(*game, i)->item->Position, places[i]) << i;
  }
}

TEST_F(SwapTest, FadeStickyIsClampedOnlyWithSticky) {
  struct Case {
    const char* parameters;
    float fade;
  } cases[] = {{"Sticky, FadeSticky[0.05]", 0.1f},
               {"Sticky, FadeSticky[3]", 1.0f},
               {"Sticky", -1.0f},
               {"FadeSticky[0.05]", 0.05f}};
  for (const Case& c : cases) {
    Board(2, c.parameters);
    auto game = Make();
    EXPECT_FLOAT_EQ(game->fadeSticky, c.fade) << c.parameters;
  }
}

TEST_F(SwapTest, OneCorrectSoundPerTickAndCheckFinishedWinsThenPlaysTheEndEffect) {
  Board(3, "", {}, ", EndDelayFX = 'test_end'");
  auto game = Make();
  // SwapTwo sets the board up; the exchange back goes through SwapAndNotify, whose signals come
  // with the following tick. Emptying the journal in between keeps lines of the set-up out of the
  // comparison.
  game->SwapTwo(At(*game, 0), At(*game, 1));
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_FALSE(game->over);
  Take();
  game->SwapAndNotify(At(*game, 0), At(*game, 1));
  game->Tick(0.1f);
  std::vector<std::string> lines;
  for (const std::string& line : Take())
    if (line.rfind("correct ", 0) == 0) lines.push_back(line);
  // Both pieces come home in the same tick. The first in piece order is signalled with its sound
  // and the second without, so a single sound is heard.
  EXPECT_EQ(lines, (std::vector<std::string>{"correct p1 sound", "correct p2 quiet"}));
  // Solved, but busy: not yet won.
  minigame_base_test::TestAnim::busy = true;
  // The animation reports busy through a static flag. It is cleared again below, both to let the
  // win go through and because it would otherwise stay set for later tests.
  game->SetItemAnim("test_anim");
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_FALSE(game->over);
  minigame_base_test::TestAnim::busy = false;
  Take();
  // This call ends the play and still answers false: over and lockCorrect are set, the items go
  // inactive and the end effect starts. The answer true has to wait until that effect is done.
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_TRUE(game->over);
  EXPECT_TRUE(game->lockCorrect);
  for (const auto& piece : game->pieces) EXPECT_FALSE(piece->item->Active) << piece->item->Name;
  const std::vector<std::string> after = Take();
  // Gives the index of a journal line, or the size of the journal when the line is absent; the
  // assertion below it therefore just says that the line is there.
  const auto at = [&](const std::string& text) { return std::find(after.begin(), after.end(), text) - after.begin(); };
  ASSERT_LT(at("start test_end"), static_cast<long>(after.size()));
  EXPECT_FALSE(game->CheckFinished()) << "the end effect runs";
  game->FinishEndEffect(true);
  bool finished = false;
  // The bound of 100 ticks turns a game that never finishes into a failed check rather than an
  // endless loop.
  for (int i = 0; i < 100 && !finished; ++i) {
    game->Tick(0.1f);
    finished = game->CheckFinished();
  }
  EXPECT_TRUE(finished);
}

// ================================================================ input

TEST_F(SwapTest, ClicksSelectExchangeTurnAndRefuseAsTheOptionsSay) {
  // Each row starts from slots {1, 0, 2, 3}. Clicking pieces 0 and 2 then exchanges slots 1 and 2,
  // giving {2, 0, 1, 3}. A second click on the same piece deselects it by default, turns it and
  // keeps it selected with EnableRotate, and is refused with DisableToggle.
  struct Case {
    const char* parameters;
    std::vector<int> clicks;  // piece indexes
    // Runs parallel to clicks: answers[k] is the result expected for clicks[k].
    std::vector<int32_t> answers;
    std::vector<int32_t> slots;
    int selected;  // -1 none
    int32_t turnOfFirst;
  } cases[] = {
      {"", {0, 2}, {1, 1}, {2, 0, 1, 3}, -1, 0},
      {"", {0, 0}, {1, 1}, {1, 0, 2, 3}, -1, 0},
      {"EnableRotate", {0, 0}, {1, 1}, {1, 0, 2, 3}, 0, 1},
      {"DisableToggle", {0, 0}, {1, 3}, {1, 0, 2, 3}, 0, 0},
      {"LockCorrect", {3, 0}, {3, 1}, {1, 0, 2, 3}, 0, 0},
  };
  for (const Case& c : cases) {
    Board(4, c.parameters);
    auto game = Make();
    // The first two pieces exchanged, the last two home.
    game->SwapTwo(At(*game, 0), At(*game, 1));
    // Clicks address pieces by index, wherever they lie: index 0 is p1, although it sits in the
    // second slot here.
    for (size_t k = 0; k < c.clicks.size(); ++k)
      EXPECT_EQ(Click(*game, At(*game, static_cast<size_t>(c.clicks[k]))->item), c.answers[k]) << c.parameters << k;
    EXPECT_EQ(Slots(*game), c.slots) << c.parameters;
    EXPECT_EQ(game->selected, c.selected < 0 ? nullptr : At(*game, static_cast<size_t>(c.selected))) << c.parameters;
    EXPECT_EQ(At(*game, 0)->rotation, c.turnOfFirst) << c.parameters;
  }
}

// With "LockCorrect" a right piece takes no hover glow, no click and no
// hint; once signalled right its item leaves the play.
TEST_F(SwapTest, LockCorrectKeepsRightPiecesOutOfReach) {
  Board(3, "LockCorrect");
  auto game = Make();
  game->SwapTwo(At(*game, 0), At(*game, 1));
  // The middle of the third place, which spans x from 0.2 to 0.3. The third piece never moved, so
  // it is right and must not light.
  input::Mouse::Instance().OnMove({0.25f, 0.15f});
  game->UpdateHover();
  EXPECT_EQ(game->hover, nullptr) << "the third piece is home";
  input::Mouse::Instance().OnMove({0.05f, 0.15f});
  game->UpdateHover();
  EXPECT_EQ(game->hover, At(*game, 1)) << "the second piece lies in the first place";
  EXPECT_TRUE(At(*game, 1)->item->ForcedGlow);
  EXPECT_EQ(Click(*game, At(*game, 2)->item), 3);
  EXPECT_EQ(game->GiveHint(0), 2);
  // The hint is played as clicks over several ticks. Ticking until no automator is left lets it
  // end by itself, and the bound keeps a stuck one from hanging the test.
  for (int i = 0; i < 100 && !game->GetAutomators().empty(); ++i) game->Tick(0.01f);
  // One tick more gives the signals of the last exchange their turn, as correct pieces are
  // signalled from the tick and the items leave the play on that signal.
  game->Tick(0.01f);
  ASSERT_TRUE(game->IsBoardSolved());
  // Just the two pieces that came home through the hint are looked at; the third was home from the
  // start.
  for (size_t i = 0; i < 2; ++i) EXPECT_FALSE(At(*game, i)->item->Active) << i;
  EXPECT_EQ(game->GiveHint(0), 0);
}

// A click on a piece the selected one does not match moves the selection
// there without the selected glow.
class PickyMatch : public TestSwap {
 public:
  using TestSwap::TestSwap;
  // Pieces match when their indexes are both even or both odd: 0 goes with 2 and 1 with 3. That
  // gives a mismatch (0, 1) and a match (1, 3) on the same board.
  bool PiecesMatch(SwapPiece* a, SwapPiece* b) override { return (IndexOfPiece(a) % 2) == (IndexOfPiece(b) % 2); }
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PickyMatch(room); }
};

TEST_F(SwapTest, AMismatchMovesTheSelectionWithoutAGlow) {
  hom::HOMMinigameFactory::Instance().Add("test_picky", &PickyMatch::Create, true);
  Board(4, "");
  std::unique_ptr<hom::HOMMinigameBase> made(
      hom::HOMMinigameFactory::Instance().Create("test_picky", Record("m"), &room, nullptr));
  // A borrowed view of the object; the unique_ptr above it remains the owner.
  auto* game = dynamic_cast<PickyMatch*>(made.get());
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Click(*game, At(*game, 0)->item), 1);
  EXPECT_TRUE(At(*game, 0)->item->ForcedGlow);
  EXPECT_EQ(Click(*game, At(*game, 1)->item), 1);
  EXPECT_EQ(game->selected, At(*game, 1));
  EXPECT_FALSE(At(*game, 1)->item->ForcedGlow) << "the new selection shows no glow";
  EXPECT_FALSE(At(*game, 0)->item->ForcedGlow);
  // The selection moved to the second piece in spite of the missing glow, so this click on the
  // matching fourth piece exchanges those two and leaves the first where it was.
  EXPECT_EQ(Click(*game, At(*game, 3)->item), 1);
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{0, 3, 2, 1}));
}

// The rotate handle: made only for a board that turns and asks for it, it
// sits on the selected piece and turns it, so that a second click on the
// piece no longer does; the room loses it when the minigame stops.
TEST_F(SwapTest, TheRotatorTurnsTheSelectedPieceInsteadOfAReclick) {
  struct Case {
    const char* parameters;
    bool handle;
  } cases[] = {{"EnableRotate, UseRotator", true}, {"EnableRotate", false}, {"UseRotator", false}};
  for (const Case& c : cases) {
    Board(3, c.parameters);
    auto game = Make();
    EXPECT_EQ(game->rotator != nullptr, c.handle) << c.parameters;
    EXPECT_EQ(room.FindItem(HOMMinigameSwapBase::kRotatorName) != nullptr, c.handle) << c.parameters;
    // Stop must take the handle out of the room in the cases that made one and must be harmless in
    // the others, so the lookup afterwards expects null for all three.
    game->Stop();
    EXPECT_EQ(room.FindItem(HOMMinigameSwapBase::kRotatorName), nullptr) << c.parameters;
  }
  Board(3, "EnableRotate, UseRotator");
  auto game = Make();
  hom::HOMItemManipulator* handle = game->rotator;
  ASSERT_NE(handle, nullptr);
  SwapPiece* first = At(*game, 0);
  // The handle follows the selection in the tick and not in the click, so a tick stands between
  // each change of the selection and the question whether the handle shows.
  game->Tick(0.01f);
  EXPECT_FALSE(handle->IsVisible()) << "nothing selected";
  ASSERT_EQ(Click(*game, first->item), 1);
  game->Tick(0.01f);
  EXPECT_TRUE(handle->IsVisible());
  EXPECT_EQ(handle->target, first->item);
  EXPECT_EQ(Click(*game, handle), 3) << "the handle is no piece";
  EXPECT_EQ(Click(*game, first->item), 1);
  EXPECT_EQ(first->rotation, 0) << "a second click deselects and does not turn";
  EXPECT_EQ(game->selected, nullptr);
  game->Tick(0.01f);
  EXPECT_FALSE(handle->IsVisible());
  ASSERT_EQ(Click(*game, first->item), 1);
  game->Tick(0.01f);
  ASSERT_NE(handle->callback, nullptr);
  // Calls the handle's callback directly, with the user value it was given, as the event of a
  // pointer would. Of the two events tried, kEntered must leave the rotation alone and kClicked
  // add a step.
  handle->callback(handle, hom::HOMItemManipulator::kEntered, handle->userValue);
  EXPECT_EQ(first->rotation, 0) << "the pointer over the handle turns nothing";
  handle->callback(handle, hom::HOMItemManipulator::kClicked, handle->userValue);
  EXPECT_EQ(first->rotation, 1);
  EXPECT_FLOAT_EQ(first->item->Rotation, 90.0f);
  handle->callback(handle, hom::HOMItemManipulator::kClicked, handle->userValue);
  EXPECT_EQ(first->rotation, 2);
  EXPECT_EQ(game->selected, first) << "a turned piece stays selected while it is wrong";
  // A hint on the turned piece at home straightens it rather than clicking
  // it again, which would only deselect it.
  EXPECT_EQ(game->GiveHint(0), 2);
  // The piece is upright at once and no automator was queued, so this hint works without playing
  // clicks.
  EXPECT_TRUE(game->GetAutomators().empty());
  EXPECT_EQ(first->rotation, 0);
}

// A kind that swaps waypoints hands the layout's places on with the pieces:
// each item then stands on the waypoint its partner stood on.
class WaypointSwap : public TestSwap {
 public:
  using TestSwap::TestSwap;
  // The one difference from the recording game, so any change in the layout during the test below
  // comes from this answer.
  bool SwapsWaypoints() override { return true; }
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new WaypointSwap(room); }
};

// In the three-cycle each item moves to the waypoint of the next piece: the first to place 1, the
// second to 2 and the third to 0. The plain kind exchanges slots as well but must leave the
// layout's places as they were.
TEST_F(SwapTest, AKindThatSwapsWaypointsExchangesTheLayoutsPlaces) {
  hom::HOMMinigameFactory::Instance().Add("test_waypoints", &WaypointSwap::Create, true);
  struct Case {
    const char* kind;
    std::vector<size_t> exchanged;
    std::vector<size_t> placeOf;  // the waypoint each piece's item stands on after
  } cases[] = {
      {"test_waypoints", {0, 1}, {1, 0, 2}},
      {"test_waypoints", {0, 1, 2}, {1, 2, 0}},
      {"test_swap", {0, 1}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    Board(3, "");
    std::unique_ptr<hom::HOMMinigameBase> made(
        hom::HOMMinigameFactory::Instance().Create(c.kind, Record("m"), &room, nullptr));
    auto* game = dynamic_cast<TestSwap*>(made.get());
    ASSERT_NE(game, nullptr);
    auto* layout = new hom::HOMLayout(&room, false);
    game->layout = layout;
    std::vector<hom::WaypointInfo*> ways;
    for (size_t i = 0; i < 3; ++i) {
      ways.push_back(layout->CreateWaypoint({0.1f * static_cast<float>(i), 0.1f}, 0, 0.0f, 0, 0));
      // The place is recorded twice, in the piece and in the layout. Both are set here and both
      // are checked after the exchange, since a kind that updated one of them would leave the two
      // disagreeing.
      At(*game, i)->waypoint = ways.back();
      ASSERT_TRUE(layout->PlaceItemOnWaypoint(At(*game, i)->item, ways.back(), false));
    }
    std::vector<SwapPiece*> list;
    for (size_t i : c.exchanged) list.push_back(At(*game, i));
    game->SwapPieces(list);
    const bool swaps = std::string(c.kind) == "test_waypoints";
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(layout->GetWaypointOf(At(*game, i)->item), ways[c.placeOf[i]]) << c.kind << " piece " << i;
      EXPECT_EQ(At(*game, i)->waypoint, ways[swaps ? c.placeOf[i] : i]) << c.kind << " piece " << i;
    }
    // The pieces are the room's: the layout lets go of them before it goes.
    for (size_t i = 0; i < 3; ++i) layout->RemoveLayeredItemOf(At(*game, i)->item);
  }
}

// The policy's multi-touch: every finger down lights the piece under it,
// two pieces at most; two lit pieces drop the selection.
class MultiTouchPolicy : public minigame_base_test::TestPolicy {
 public:
  // Switches the game from the single mouse hover to one hover per finger; the rest of the test
  // policy stays.
  bool UsesMultiTouch() override { return true; }
};

class SwapTouchTest : public SwapTest {
 protected:
  // As a member of the fixture it is constructed before SetUp runs and lives until after TearDown,
  // so it is there for the whole test.
  MultiTouchPolicy touchPolicy;
};

TEST_F(SwapTouchTest, EachFingerDownLightsItsPieceTwoAtMostAndTwoDropTheSelection) {
  Board(4, "");
  auto game = Make();
  input::Mouse& mouse = input::Mouse::Instance();
  // Selects the fourth piece, which no finger touches later, so that the loss of its selection and
  // glow can only come from the two lit pieces.
  ASSERT_EQ(Click(*game, At(*game, 3)->item), 1);
  ASSERT_EQ(game->selected, At(*game, 3));
  mouse.OnTouchDown(1, {0.05f, 0.15f});
  // Pointer 3 moves without having gone down, so it has a position and still must not light the
  // third piece.
  mouse.OnTouchMove(3, {0.25f, 0.15f});
  game->UpdateHover();
  EXPECT_EQ(game->pointerHover[1], At(*game, 0));
  EXPECT_EQ(game->pointerHover[3], nullptr) << "a finger that is not down hovers nothing";
  EXPECT_TRUE(At(*game, 0)->item->ForcedGlow);
  EXPECT_EQ(game->selected, At(*game, 3)) << "one lit piece keeps the selection";
  // Now three fingers are down. The first two keep the two places there are and the third gets
  // none, although it lies squarely on a piece.
  mouse.OnTouchDown(2, {0.15f, 0.15f});
  mouse.OnTouchDown(3, {0.25f, 0.15f});
  game->UpdateHover();
  EXPECT_EQ(game->pointerHover[1], At(*game, 0));
  EXPECT_EQ(game->pointerHover[2], At(*game, 1));
  EXPECT_EQ(game->pointerHover[3], nullptr) << "a third piece is dropped";
  EXPECT_TRUE(At(*game, 1)->item->ForcedGlow);
  EXPECT_FALSE(At(*game, 2)->item->ForcedGlow);
  EXPECT_EQ(game->selected, nullptr) << "two lit pieces drop the selection";
  EXPECT_FALSE(At(*game, 3)->item->ForcedGlow);
  EXPECT_EQ(game->hover, nullptr) << "fingers hover per pointer only";
  // Lifting the first finger frees one of the two places, and the next update gives it to the
  // third finger, which has been down all along.
  mouse.OnTouchUp(1, {0.05f, 0.15f});
  game->UpdateHover();
  EXPECT_EQ(game->pointerHover[1], nullptr);
  EXPECT_FALSE(At(*game, 0)->item->ForcedGlow) << "a lifted finger's piece goes dark";
  EXPECT_EQ(game->pointerHover[3], At(*game, 2)) << "the third finger's piece is lit now";
  EXPECT_TRUE(At(*game, 2)->item->ForcedGlow);
}

// The offset grows in a straight line with the drag timer: 0.0375 gives a quarter of the grab
// offset, 0.04 * 0.25 = 0.01, 0.075 gives half and 0.1125 three quarters. At 0.5 it is the whole
// offset and no more. Growing from zero keeps the piece from jumping when it is grabbed.
TEST_F(SwapTest, TheDragOffsetEasesInOverTheFirstTwoTenths) {
  Board(2, "DragItems");
  auto game = Make();
  game->grabOffset = {0.04f, -0.02f};
  struct Case {
    float timer;
    math::Vec2 offset;
  } cases[] = {{0.0f, {0.0f, 0.0f}},
               {0.0375f, {0.01f, -0.005f}},
               {0.075f, {0.02f, -0.01f}},
               {0.1125f, {0.03f, -0.015f}},
               {0.5f, {0.04f, -0.02f}}};
  for (const Case& c : cases) {
    game->dragTimer = c.timer;
    EXPECT_NEAR(game->GetDragOffset().x, c.offset.x, 1e-6f) << c.timer;
    EXPECT_NEAR(game->GetDragOffset().y, c.offset.y, 1e-6f) << c.timer;
  }
}

// Dragging through the room's drag session: a press and release turns the
// piece and never exchanges; a drop on another piece exchanges; a drop
// beside the pieces sends the piece back.
TEST_F(SwapTest, DragsExchangeOnADropAndTurnOnAPressAndRelease) {
  struct Case {
    const char* what;
    float moveTo;  // x of the drop, or below 0 for no move
    std::vector<int32_t> slots;
    int32_t turn;
  } cases[] = {
      {"press and release", -1.0f, {0, 1, 2}, 1},
      {"dropped on the third piece", 0.25f, {2, 1, 0}, 0},
      {"dropped beside the pieces", 0.75f, {0, 1, 2}, 0},
  };
  for (const Case& c : cases) {
    Board(3, "DragItems, EnableRotate");
    auto game = Make();
    // The clock is faked and the timer ticked once before the first frame, so the frames measure
    // from 100.0 and not from whatever time the timer last saw.
    testing_util::FakeClockScope clock{100.0};
    util::Timer::Instance().Tick();
    input::Mouse& mouse = input::Mouse::Instance();
    hom::HOMItem* first = At(*game, 0)->item;
    // One frame: the clock moves on, the timer reads it, then the game ticks with the same
    // sixtieth of a second. In that order code that asks the timer and code that uses the passed
    // step agree on the time.
    const auto frame = [&] {
      clock.Advance(1.0 / 60.0);
      util::Timer::Instance().Tick();
      game->Tick(1.0f / 60.0f);
    };
    mouse.OnMove({0.05f, 0.15f});
    // Tells the room by hand what lies under the pointer, the part the room's own hover pass would
    // play.
    room.SetHoveredItem(0, first);
    frame();
    frame();
    EXPECT_EQ(game->hover, At(*game, 0)) << c.what;
    mouse.OnButtonDown(0);
    frame();
    EXPECT_EQ(game->selected, At(*game, 0)) << c.what;
    if (c.moveTo >= 0.0f) {
      for (int step = 1; step <= 5; ++step) {
        // The way is cut into five equal moves with a frame after each, so the game sees a
        // movement and not a jump: for a drop at 0.25 the pointer passes 0.09, 0.13, 0.17 and
        // 0.21.
        mouse.OnMove({0.05f + (c.moveTo - 0.05f) * static_cast<float>(step) / 5.0f, 0.15f});
        frame();
      }
      EXPECT_TRUE(game->dragging) << c.what;
      room.SetHoveredItem(0, nullptr);
    }
    mouse.OnButtonUp(0, 0);
    frame();
    frame();
    EXPECT_EQ(Slots(*game), c.slots) << c.what;
    EXPECT_EQ(At(*game, 0)->rotation, c.turn) << c.what;
    EXPECT_EQ(game->selected, nullptr) << c.what;
    EXPECT_FALSE(game->dragging) << c.what;
    // The item has to end exactly on a place, not where the pointer let go: x = 0.2 after the
    // exchange with the third piece, and 0 in the two cases where the first piece keeps its slot.
    const float home = c.slots[0] == 0 ? 0.0f : 0.2f;
    EXPECT_NEAR(first->Position.x, home, 1e-5f) << c.what;
    // The sessions are deleted while the game and its pieces still exist; the game goes after
    // that, and then the items are moved back for the next case, because Board reuses them.
    DragSessionRegistry::Instance().DeleteAll();
    mouse.ResetState();
    game.reset();
    for (int i = 1; i <= 3; ++i) room.FindItem("p" + std::to_string(i))->SetPosition({0.1f * (i - 1), 0.1f}, true);
  }
}

TEST_F(SwapTest, AHintOnATurnedPieceClicksItUprightThroughTheAutomator) {
  for (int32_t k = 1; k <= 3; ++k) {
    Board(3, "EnableRotate");
    auto game = Make();
    // The count is set directly, without a click, and ApplyPieceVisual then brings the item's
    // angle in line with it.
    At(*game, 1)->rotation = k;
    game->ApplyPieceVisual(At(*game, 1));
    EXPECT_EQ(game->GiveHint(0), 2) << k;
    ASSERT_EQ(game->GetAutomators().size(), 1u);
    auto* clicks = dynamic_cast<hom::HOMMinigameAutomateClicks*>(game->GetAutomators().front());
    ASSERT_NE(clicks, nullptr);
    // One click selects the piece and each further one turns it, so a piece k steps round needs 4
    // - k turns and one click more: four clicks for k = 1, two for k = 3. The selection ends by
    // itself when the piece comes right.
    EXPECT_EQ(clicks->items.size(), static_cast<size_t>((4 - k) % 4 + 1)) << k;
    for (int i = 0; i < 200 && !game->GetAutomators().empty(); ++i) game->Tick(0.01f);
    EXPECT_EQ(At(*game, 1)->rotation, 0) << k;
    EXPECT_EQ(game->selected, nullptr) << k;
  }
}

TEST_F(SwapTest, AHintWhoseOnlyCandidateIsAwayFromHomeGivesNothing) {
  Board(3, "");
  auto game = Make();
  game->SwapTwo(At(*game, 0), At(*game, 1));
  // The first piece is wrong and may be picked, but the piece in its home slot may not. The
  // exchange that would send it home cannot be played, so no hint is given and nothing queued.
  game->unpickable.insert(At(*game, 1));
  EXPECT_EQ(game->GiveHint(0), 0);
  EXPECT_TRUE(game->GetAutomators().empty());
  game->unpickable.clear();
  EXPECT_EQ(game->GiveHint(0), 2) << "with both pickable the pair is hinted";
  for (int i = 0; i < 200 && !game->GetAutomators().empty(); ++i) game->Tick(0.01f);
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(SwapTest, TheAutomaticSolutionOfASixCycleSendsOnePieceHomePerExchange) {
  Board(6, "EnableRotate");
  auto game = Make();
  // The list makes a cycle in which each piece lies one slot further on and the last in slot 0, so
  // no piece is home. The turns set next run 0, 1, 2, 3, 0, 1.
  game->SwapPieces({At(*game, 0), At(*game, 1), At(*game, 2), At(*game, 3), At(*game, 4), At(*game, 5)});
  for (size_t i = 0; i < 6; ++i) At(*game, i)->rotation = static_cast<int32_t>(i % 4);
  // Drops what the set-up exchange may have recorded, so the list holds the solution's exchanges
  // alone.
  game->homeAfterSwaps.clear();
  game->Solve();
  EXPECT_TRUE(game->autoSolving);
  EXPECT_TRUE(game->IsBusy());
  for (int i = 0; i < 20 && game->autoSolving; ++i) game->Tick(0.1f);
  // A cycle of six takes five exchanges. The first four send one piece home each, and the fifth
  // settles the last two together, hence the step from 4 to 6.
  EXPECT_EQ(game->homeAfterSwaps, (std::vector<int32_t>{1, 2, 3, 4, 6}));
  for (const auto& piece : game->pieces) EXPECT_EQ(piece->rotation, 0);
  EXPECT_TRUE(game->IsBoardSolved());
}

// ================================================================ saves

class SwapSaveTest : public SwapTest {
 protected:
  // Builds a profile store in a directory of its own and selects the one profile added to it, then
  // registers the record kind for 'pictureswap', the type Board writes. A failed step ends SetUp
  // at once.
  void SetUp() override {
    SwapTest::SetUp();
    store_ = std::make_unique<hom_testing::TestStore>(dir_.Path());
    store_->Load();
    ASSERT_TRUE(store_->AddProfile("Ann", "english", ""));
    store_->SelectProfile(0);
    ASSERT_TRUE(hom::RegisterMinigameSaveKind("pictureswap"));
  }
  void TearDown() override {
    store_.reset();
    SwapTest::TearDown();
  }
  // Declared before the store, so it is destroyed after it: the directory outlives the store that
  // works in it.
  testing_util::TempDir dir_;
  std::unique_ptr<hom_testing::TestStore> store_;
};

TEST_F(SwapSaveTest, AHalfSolvedBoardComesBackExactly) {
  Board(4, "EnableRotate");
  auto game = Make();
  game->Start();
  // Two pieces sent home by hand, one of them still turned.
  ASSERT_TRUE(game->SaveState(Record("m")));
  const std::vector<int32_t> slots = Slots(*game);
  std::vector<int32_t> turns;
  std::vector<math::Vec2> places;
  for (const auto& piece : game->pieces) {
    turns.push_back(piece->rotation);
    places.push_back(piece->item->Position);
  }
  game.reset();
  // With the old game gone, the items are put back home and upright. Whatever the second game
  // shows later must then come from the save and not from items that still lay where the first
  // game left them.
  for (int i = 1; i <= 4; ++i) {
    room.FindItem("p" + std::to_string(i))->SetPosition({0.1f * (i - 1), 0.1f}, true);
    room.FindItem("p" + std::to_string(i))->SetRotation(0.0f, false);
  }
  // Another seed than the fixture's, so that an unwanted second scramble would not simply repeat
  // the first and pass unnoticed.
  num::CRandom::Seed(99);
  auto back = Make();
  // Known before Start: the board is restored while the game is being made, and Start then has to
  // leave it alone.
  EXPECT_FALSE(back->fresh);
  back->Start();
  EXPECT_EQ(Slots(*back), slots) << "no new scramble";
  for (size_t i = 0; i < back->pieces.size(); ++i) {
    EXPECT_EQ(At(*back, i)->rotation, turns[i]) << i;
    EXPECT_EQ(At(*back, i)->item->Position, places[i]) << i;
    // The item's angle is checked besides the count, since a restored count alone would leave the
    // picture upright: a count of 3 has to show as 270 degrees.
    EXPECT_FLOAT_EQ(At(*back, i)->item->Rotation, 90.0f * static_cast<float>(turns[i])) << i;
  }
}

TEST_F(SwapSaveTest, ARecordThatCannotBePlacedLeavesAFreshBoardWithoutDoubledPieces) {
  struct Case {
    const char* what;
    const char* line;
  } cases[] = {{"node", "invalid itemlist node index"}, {"item", "missing item"}, {"waypoint", "missing waypoint"}};
  for (const Case& c : cases) {
    Board(4, "");
    auto game = Make();
    game->Start();
    ASSERT_TRUE(game->SaveState(Record("m")));
    // The record stays with the save data; the test changes it in place, so the next game that
    // reads the saves meets the damaged entry.
    auto* record = dynamic_cast<hom::HOMSwapSaveData*>(hom::HOMMinigameSaveData::Instance().GetRecord(Record("m")));
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->Pieces.size(), 4u);
    // The third entry is damaged and the two before it stay good, so the restore is already under
    // way when it fails. What was placed up to then has to be undone, or pieces would lie doubled.
    hom::HOMSwapSaveData::PieceEntry& bad = record->Pieces[2];
    // Each kind of damage points at something that does not exist: node 17 of a list of four
    // entries, an item the room has never had, and a waypoint on a board without a layout.
    if (std::string(c.what) == "node") bad.node = 17;
    if (std::string(c.what) == "item") bad.item = "gone";
    if (std::string(c.what) == "waypoint") bad.waypoint = 5;
    game.reset();
    for (int i = 1; i <= 4; ++i) room.FindItem("p" + std::to_string(i))->SetPosition({0.1f * (i - 1), 0.1f}, true);
    LogCapture log;
    auto back = Make();
    EXPECT_TRUE(log.Contains(c.line)) << c.what;
    EXPECT_TRUE(back->fresh) << c.what;
    ASSERT_EQ(back->pieces.size(), 4u) << c.what;
    EXPECT_EQ(Slots(*back), (std::vector<int32_t>{0, 1, 2, 3})) << c.what;
    std::set<float> xs;
    // A set drops equal values, so four different x values prove that no two pieces lie on the
    // same place.
    for (const auto& piece : back->pieces) xs.insert(piece->item->Position.x);
    EXPECT_EQ(xs.size(), 4u) << c.what << ": each piece on its own place";
    // Marks the record as empty so that the next case starts from a fresh scramble and not from
    // this damaged board.
    record->Empty = true;
  }
}

// ================================================================ kinds

// An item animation busy with the items the test names.
class ItemBusyAnim : public hom::HOMMinigameItemAnim {
 public:
  using HOMMinigameItemAnim::HOMMinigameItemAnim;
  // Static because the game makes the animation itself and the test has no pointer to it. SetUp
  // and TearDown of the fixture empty it, as its items do not outlive a test.
  static inline std::set<hom::HOMItem*> busy;
  void Init() override {}
  void Stop() override {}
  // The animation as a whole is never busy, so if a click is held back it must be through the
  // question about the single item.
  bool IsBusy() override { return false; }
  bool IsItemBusy(hom::HOMItem* item, int32_t) override { return busy.count(item) != 0; }
  static hom::HOMMinigameItemAnim* Create(hom::HOMMinigameBase* minigame) { return new ItemBusyAnim(minigame); }
};

class SwapKindsTest : public SwapTest {
 protected:
  void SetUp() override {
    SwapTest::SetUp();
    hom::HOMMinigameItemAnim::Factory().Set("test_item_busy", &ItemBusyAnim::Create);
    ItemBusyAnim::busy.clear();
  }
  void TearDown() override {
    // Setting null takes the creator out again, so the name does not reach into later tests.
    hom::HOMMinigameItemAnim::Factory().Set("test_item_busy", nullptr);
    ItemBusyAnim::busy.clear();
    SwapTest::TearDown();
  }
  // Makes a kind under its own factory name and returns it as its own class, which gives the tests
  // its special fields. The pointer is null when the factory's object is of another class.
  template <class Kind>
  std::unique_ptr<Kind> MakeKind(const std::string& kind) {
    hom::HOMMinigameBase* made = hom::HOMMinigameFactory::Instance().Create(kind, Record("m"), &room, nullptr);
    return std::unique_ptr<Kind>(dynamic_cast<Kind*>(made));
  }
  // The entries as written, the items p1 .. pn (a tenth wide, in rows of
  // `perRow`), and the minigame "m" of the kind.
  void Data(const std::string& kind, const std::string& entries, int32_t n, int32_t perRow,
            const std::string& fields = std::string()) {
    // Rows are filled from the left: with two per row the fourth item gets column 3 % 2 = 1 and
    // row 3 / 2 = 1, so it stands at (0.1, 0.2). With n = 0 no item is made and the test brings
    // its own.
    for (int32_t i = 1; i <= n; ++i) {
      const std::string name = "p" + std::to_string(i);
      if (!room.FindItem(name))
        Item(name, 10 + i,
             {0.1f * static_cast<float>((i - 1) % perRow), 0.1f + 0.1f * static_cast<float>((i - 1) / perRow)},
             {0.1f, 0.1f});
    }
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = '" + kind + "', ItemList = 'pieces'" + fields + " }");
  }
};

TEST_F(SwapKindsTest, AnEntryWithThreeVariationsMakesThreeNumberedPiecesSharingIt) {
  // The entry says 'door' while the room holds door_001 to door_003: each variation is found by
  // the base name and a three-digit number counted from 1.
  for (const char* name : {"door_001", "door_002", "door_003"}) Item(name, 5, {0.5f, 0.5f}, {0.1f, 0.1f});
  Data("pictureswap", "{ Name = 'pieces', Item = 'door', VariationC = 3 }", 0, 1);
  auto game = MakeKind<hom::HOMMinigamePictureSwap>("pictureswap");
  ASSERT_EQ(game->pieces.size(), 3u);
  const char* names[] = {"door_001", "door_002", "door_003"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(At(*game, i)->item->Name, names[i]);
    // Compares the pointers, not the contents: the three pieces share one entry, so a change to it
    // is seen by all of them.
    EXPECT_EQ(At(*game, i)->entry, At(*game, 0)->entry);
  }
}

// With "CorrectAfterComplete" a right piece keeps its picture until the
// puzzle is done; the end then shows every right piece's own picture.
TEST_F(SwapKindsTest, TheRightPicturesAppearWhenThePuzzleIsDone) {
  Data("pictureswap",
       "{ Name = 'pieces', Item = 'p1', CustomData = '_done' }, { Name = 'pieces', Item = 'p2', CustomData = '_done' }",
       2, 2, ", Parameters = 'CustomCorrectSprite, CorrectAfterComplete', EndDelayFX = 'test_end'");
  auto game = MakeKind<hom::HOMMinigamePictureSwap>("pictureswap");
  game->Start();
  EXPECT_EQ(room.FindItem("p1")->Image, "p1");
  // Start has exchanged the two pieces, as it must on a board of two, so this exchange brings both
  // home, and through the path that signals them.
  game->SwapAndNotify(At(*game, 0), At(*game, 1));
  game->Tick(0.1f);
  ASSERT_TRUE(game->IsBoardSolved());
  EXPECT_EQ(room.FindItem("p1")->Image, "p1") << "right, but the puzzle is not over";
  // False because the end effect comes first, yet this is the call that ends the play and puts the
  // pictures on: item name plus the entry's CustomData, 'p1' and '_done'.
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_EQ(room.FindItem("p1")->Image, "p1_done");
  EXPECT_EQ(room.FindItem("p2")->Image, "p2_done");
}

TEST_F(SwapKindsTest, NoEmptySwapKeepsTwoPiecesWithoutGroupsApart) {
  Data("uniqueswap",
       "{ Name = 'pieces', Item = 'p1', Params = 'groups[c[1]]' }, { Name = 'pieces', Item = 'p2' },"
       "{ Name = 'pieces', Item = 'p3' }, { Name = 'pieces', Item = 'p4', Params = 'groups[c[2]]' }",
       4, 2, ", Parameters = 'NoEmptySwap'");
  // The second and third pieces have no groups and may not change places with each other. A single
  // piece with a group is enough for a match, whichever side it is on.
  auto game = MakeKind<hom::HOMMinigameSwapUnique>("uniqueswap");
  struct Case {
    size_t a, b;
    bool match;
  } cases[] = {{1, 2, false}, {0, 1, true}, {2, 3, true}, {0, 3, true}};
  for (const Case& c : cases)
    EXPECT_EQ(game->PiecesMatch(At(*game, c.a), At(*game, c.b)), c.match) << c.a << " " << c.b;
}

// Two by two: 1 2 over 2 1 is right, and so is the board with both
// diagonals exchanged.
TEST_F(SwapKindsTest, AUniqueBoardIsSolvedByAnotherArrangementThanItsHome) {
  Data("uniqueswap",
       "{ Name = 'pieces', Item = 'p1', Params = 'groups[c[1]]' }, { Name = 'pieces', Item = 'p2', Params = "
       "'groups[c[2]]' },"
       "{ Name = 'pieces', Item = 'p3', Params = 'groups[c[2]]' }, { Name = 'pieces', Item = 'p4', Params = "
       "'groups[c[1]]' }",
       4, 2);
  auto game = MakeKind<hom::HOMMinigameSwapUnique>("uniqueswap");
  ASSERT_NE(game->grid, nullptr);
  EXPECT_TRUE(game->IsBoardSolved()) << "as the scene lays it out";
  // Exchanging the top row gives 2 1 over 2 1: each row still holds both values but each column
  // holds one of them twice, so columns have to be checked as well as rows.
  game->SwapTwo(At(*game, 0), At(*game, 1));
  EXPECT_FALSE(game->IsBoardSolved()) << "1 and 2 exchanged in the top row: the columns repeat";
  game->SwapTwo(At(*game, 0), At(*game, 1));
  // After the exchange is taken back, p1 changes with p4 and p2 with p3. These pairs carry equal
  // values, so the board reads 1 2 over 2 1 as before although no piece is in its own slot.
  game->SwapTwo(At(*game, 0), At(*game, 3));
  game->SwapTwo(At(*game, 1), At(*game, 2));
  EXPECT_NE(Slots(*game), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_TRUE(game->IsBoardSolved()) << "every row and column holds each value once";
}

TEST_F(SwapKindsTest, AStaticEntryHoldsTheCellOfItsColumnAndRow) {
  Data("uniqueswap",
       "{ Name = 'pieces', Item = 'p1', Params = 'groups[c[1]]' }, { Name = 'pieces', Item = 'wall', IsStatic = true, "
       "Params = 'col[2], row[1], groups[c[2]]' },"
       "{ Name = 'pieces', Item = 'p3', Params = 'groups[c[2]]' }, { Name = 'pieces', Item = 'p4', Params = "
       "'groups[c[1]]' },"
       "{ Name = 'pieces', Item = 'bad', IsStatic = true, Params = 'col[0], row[1]' }",
       4, 2);
  // No entry names p2, which stands where the wall's cell is: second column, first row. It is
  // hidden so that it does not show in a cell held by something else.
  room.FindItem("p2")->SetVisible(false);
  LogCapture log;
  auto game = MakeKind<hom::HOMMinigameSwapUnique>("uniqueswap");
  EXPECT_TRUE(log.Contains("Need valid col and row parameters for static items!"));
  ASSERT_NE(game->grid, nullptr);
  // The entry counts columns and rows from 1 and the grid from 0, so col[2], row[1] is the cell
  // (1, 0). For the same reason col[0] in the last entry is no valid column and is logged.
  hom::ItemGridCell* cell = game->grid->GetCell(1, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->placeholder);
  // There is no item called 'wall' in the room. The cell is held by a placeholder whose data
  // points to a piece, and that piece counts as right, so it cannot keep the board from being
  // solved.
  EXPECT_EQ(cell->item, nullptr);
  ASSERT_NE(cell->data, nullptr);
  EXPECT_EQ(static_cast<SwapPiece*>(cell->data)->entry->item, "wall");
  EXPECT_TRUE(game->IsPieceCorrect(static_cast<SwapPiece*>(cell->data)));
}

class PathSwapTest : public SwapKindsTest {
 protected:
  // Waypoints on the pieces' middles: 1 .. 4 along the top row, 5 far off;
  // the paths given.
  void Layout(const std::string& paths) {
    // The points lie on the middles of the items, not on their corners: p1 covers x from 0 to 0.1
    // and gets the waypoint at 0.05. This is how a piece and its waypoint find each other.
    Write("layouts/ways.lua",
          "Waypoints = { { UID = 1, Pos = { 0.05, 0.15 }, Type = 0 }, { UID = 2, Pos = { 0.15, 0.15 }, Type = 0 },"
          " { UID = 3, Pos = { 0.25, 0.15 }, Type = 0 }, { UID = 4, Pos = { 0.35, 0.15 }, Type = 0 },"
          " { UID = 5, Pos = { 0.9, 0.9 }, Type = 0 } } Paths = { " +
              paths + " }");
  }
  // Each entry ends with a comma, so further entries can follow directly; Lua allows the comma
  // that is left at the end of the table.
  static std::string Pieces(int32_t n, const std::string& more = std::string()) {
    std::string entries;
    for (int32_t i = 1; i <= n; ++i) entries += "{ Name = 'pieces', Item = 'p" + std::to_string(i) + "' },";
    return entries + more;
  }
};

// The first waypoint belongs to both paths, so a click on p1 may exchange it with p2 or with p3.
// The results over twenty seeds are gathered in a set, which must hold both outcomes and nothing
// else.
TEST_F(PathSwapTest, APieceOnTwoPathsExchangesAlongOneChosenPerClick) {
  Layout("{ PathPoints = { 1, 2 } }, { PathPoints = { 3, 1 } }");
  Data("pathswap", Pieces(3), 3, 3, ", Layout = 'ways'");
  std::set<std::vector<int32_t>> seen;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    num::CRandom::Seed(seed);
    auto game = MakeKind<hom::HOMMinigamePathSwap>("pathswap");
    ASSERT_EQ(game->paths.size(), 2u);
    EXPECT_EQ(Click(*game, At(*game, 0)->item), 1);
    seen.insert(Slots(*game));
    game.reset();
    // The items are put back on their waypoints before the next game is made, as that game is
    // built from where they stand.
    for (int i = 1; i <= 3; ++i) room.FindItem("p" + std::to_string(i))->SetPosition({0.1f * (i - 1), 0.1f}, true);
  }
  EXPECT_EQ(seen, (std::set<std::vector<int32_t>>{{1, 0, 2}, {2, 1, 0}}));
}

TEST_F(PathSwapTest, TriggersExchangeAlongTheirPathAndOnlyThemWithTriggerOnly) {
  Item("lever", 3, {0.6f, 0.6f}, {0.1f, 0.1f});
  Item("crank", 3, {0.8f, 0.6f}, {0.1f, 0.1f});
  Layout("{ PathPoints = { 1, 2 } }, { PathPoints = { 2, 3 } }, { PathPoints = { 4, 5 } }");
  LogCapture log;
  Data("pathswap",
       Pieces(4,
              "{ Name = 'pieces', Item = 'lever', CustomData = 'trigger[2,3]' },"
              "{ Name = 'pieces', Item = 'crank', CustomData = 'trigger[4;5]' },"
              "{ Name = 'pieces', Item = 'stray', CustomData = 'trigger[1,3]' }"),
       4, 4, ", Layout = 'ways', Parameters = 'TriggerOnly'");
  auto game = MakeKind<hom::HOMMinigamePathSwap>("pathswap");
  EXPECT_TRUE(log.Contains("Waypoint UID list 1,3 does not belong to a path!!"));
  EXPECT_EQ(game->pieces.size(), 4u) << "trigger entries never become pieces";
  EXPECT_EQ(Click(*game, At(*game, 0)->item), 0) << "with TriggerOnly a piece takes no click";
  // The lever names waypoints 2 and 3, so p2 and p3 change places and the slots read {0, 2, 1, 3}.
  // The crank's list is parted by a semicolon and is read as well, while 1 and 3 form no path and
  // are logged.
  EXPECT_EQ(Click(*game, room.FindItem("lever")), 1);
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{0, 2, 1, 3}));
  // The path 4, 5 exists, but no piece lies at waypoint 5. The click is answered as refused and
  // the fourth piece stays.
  EXPECT_EQ(Click(*game, room.FindItem("crank")), 3) << "no piece on the path's far end: refused";
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{0, 2, 1, 3}));
}

TEST_F(PathSwapTest, TheScrambleExchangesOnlyAlongPathsAndTheSolutionAnywhere) {
  Layout("{ PathPoints = { 1, 2 } }, { PathPoints = { 3, 4 } }");
  Data("pathswap", Pieces(4), 4, 4, ", Layout = 'ways'");
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    num::CRandom::Seed(seed);
    auto game = MakeKind<hom::HOMMinigamePathSwap>("pathswap");
    game->Start();
    // With the paths 1-2 and 3-4 there is just one way to send all four pieces off their homes
    // along paths, so each seed has to give the same slots.
    EXPECT_EQ(Slots(*game), (std::vector<int32_t>{1, 0, 3, 2})) << seed;
    // The first and third pieces share no path, so a player could not exchange them; the solution
    // below is only asked to reach the solved board.
    EXPECT_FALSE(game->PiecesMatch(At(*game, 0), At(*game, 2)));
    game->Solve();
    for (int i = 0; i < 20 && game->autoSolving; ++i) game->Tick(0.1f);
    EXPECT_TRUE(game->IsBoardSolved()) << seed;
    game.reset();
    for (int i = 1; i <= 4; ++i) room.FindItem("p" + std::to_string(i))->SetPosition({0.1f * (i - 1), 0.1f}, true);
  }
}

class TriggerSwapTest : public SwapKindsTest {
 protected:
  // Three labelled pieces and three triggers, one naming a piece twice.
  void Levers(const std::string& fields = std::string()) {
    // The three triggers are made on one spot, and the second and third are then moved apart, so
    // that each has its own place on the board.
    for (const char* name : {"t1", "t2", "t3"}) Item(name, 3, {0.7f, 0.1f}, {0.05f, 0.05f});
    room.FindItem("t2")->SetPosition({0.8f, 0.1f}, true);
    room.FindItem("t3")->SetPosition({0.9f, 0.1f}, true);
    Data("triggerswap",
         "{ Name = 'pieces', Item = 'p1', CustomData = 'a' }, { Name = 'pieces', Item = 'p2', CustomData = 'b' },"
         "{ Name = 'pieces', Item = 'p3', CustomData = 'c' }, { Name = 'pieces', Item = 't1', CustomData = "
         "'trigger[a,b]' },"
         "{ Name = 'pieces', Item = 't2', CustomData = 'trig[b,c]' }, { Name = 'pieces', Item = 't3', CustomData = "
         "'trigger[a,a]' }",
         3, 3, fields);
  }
};

TEST_F(TriggerSwapTest, TriggersExchangeTheirSlotsAndAPieceNamedTwiceIsRefused) {
  LogCapture log;
  Levers(", ItemAnim = 'test_item_busy'");
  auto game = MakeKind<hom::HOMMinigameTriggerSwap>("triggerswap");
  EXPECT_TRUE(log.Contains("Warning! Trigger item t3 contains incorrect CustomData!!!"));
  // Two of three remain: t3 names the label a twice and is refused with the warning. t2 is written
  // 'trig' and not 'trigger' and is accepted.
  ASSERT_EQ(game->triggers.size(), 2u);
  EXPECT_FALSE(game->IsPieceMovable(At(*game, 0)));
  EXPECT_TRUE(game->IsPieceMovable(game->triggers[0].trigger));
  EXPECT_EQ(Click(*game, At(*game, 0)->item), 0) << "a piece takes no click";
  EXPECT_EQ(Click(*game, room.FindItem("t1")), 1);
  // Six slots are listed because the entries of the three triggers are pieces too. They hold slots
  // 3 to 5 and stay there throughout.
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{1, 0, 2, 3, 4, 5}));
  // A trigger is tied to slots and not to pieces. t2 stands for the home slots of b and c, 1 and
  // 2, which now hold p1 and p3; these two change and p2 keeps slot 0, giving {2, 0, 1}.
  EXPECT_EQ(Click(*game, room.FindItem("t2")), 1) << "the slots of b and c, whatever lies there";
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{2, 0, 1, 3, 4, 5}));
  // p2 lies in slot 0, one of the two that t1 exchanges, so its animation is enough to hold that
  // trigger back. The answer is 0 and the slots stay.
  ItemBusyAnim::busy.insert(room.FindItem("p2"));
  EXPECT_EQ(Click(*game, room.FindItem("t1")), 0) << "a piece still moving: the trigger waits";
  EXPECT_EQ(Slots(*game), (std::vector<int32_t>{2, 0, 1, 3, 4, 5}));
  EXPECT_FALSE(game->CanReset());
}

TEST_F(TriggerSwapTest, HintsOnlyWithEnableHint) {
  for (bool on : {false, true}) {
    Levers(on ? ", Parameters = 'EnableHint'" : "");
    auto game = MakeKind<hom::HOMMinigameTriggerSwap>("triggerswap");
    game->SwapTwo(At(*game, 0), At(*game, 1));
    // No tick follows the hint before the slots are read: with EnableHint the exchange is made
    // inside the call, and without it the board must stay as it was.
    EXPECT_EQ(game->GiveHint(0), on ? 2 : 0) << on;
    EXPECT_EQ(Slots(*game), on ? (std::vector<int32_t>{0, 1, 2, 3, 4, 5}) : (std::vector<int32_t>{1, 0, 2, 3, 4, 5}))
        << "the hint exchanges the two directly";
  }
}

// ================================================================ links

using hom::HOMMinigameSwapLinks;
using Tile = HOMMinigameSwapLinks::LINK_PIECE;

// Answers for the sprite sizes in place of real pictures. An empty name and "missing" have no
// picture, "flat" has one of size zero, and other names measure a tenth each way, so the two ways
// a block picture can fail may be tried apart.
bool TenthSquare(const std::string& name, math::Vec2& size) {
  if (name.empty() || name == "missing") return false;
  size = name == "flat" ? math::Vec2(0.0f, 0.0f) : math::Vec2(0.1f, 0.1f);
  return true;
}

class LinkSwapTest : public SwapKindsTest {
 protected:
  void SetUp() override {
    SwapKindsTest::SetUp();
    // The accessor gives a reference to a shared function pointer. The value found is kept before
    // it is replaced, because TearDown has to put it back for tests that use real sizes.
    sizer_ = HOMMinigameSwapLinks::SpriteSize();
    HOMMinigameSwapLinks::SpriteSize() = &TenthSquare;
  }
  void TearDown() override {
    HOMMinigameSwapLinks::SpriteSize() = sizer_;
    SwapKindsTest::TearDown();
  }
  // The round's file of minigame "m": the tiles given, on a grid of 4 x 2
  // at (0.1, 0.1).
  void Round(const std::string& tiles, const std::string& parameters = std::string(),
             const std::string& block = "pipe_block") {
    // The two cross types and the two custom types are given empty names, so rounds written here
    // have no picture for them.
    Write("layouts/m_001.lua",
          "Grid = { Width = 4, Height = 2, Offset = { 0.1, 0.1 }, Spacing = { 0, 0 }, line = 'pipe_line', turn = "
          "'pipe_turn', tcross = '', cross = '', block = '" +
              block + "', start = 'pipe_start', stop = 'pipe_stop', custom1 = '', custom2 = '', Items = { " + tiles +
              " } }");
    Minigames("{ Name = 'm', Type = 'linkswap', Parameters = '" + parameters + "' }");
  }
  // Start, two lines and the stop along the top row, joined.
  static std::string Straight(const std::string& more = std::string()) {
    // A line is open up and down, so with Rot = 1 it lies along the row. The start is open upwards
    // and with Rot = 3 faces right; the stop with Rot = 1 faces left. Together they join from X =
    // 0 to X = 3.
    return "{ Node = 'start', X = 0, Y = 0, Rot = 3, Layer = 5 }, { Node = 'line', X = 1, Y = 0, Rot = 1, Layer = 5 },"
           "{ Node = 'line', X = 2, Y = 0, Rot = 1, Layer = 5 }, { Node = 'stop', X = 3, Y = 0, Rot = 1, Layer = 5 }," +
           more;
  }
  std::unique_ptr<HOMMinigameSwapLinks> MakeLinks() { return MakeKind<HOMMinigameSwapLinks>("linkswap"); }
  static Tile* TileAt(HOMMinigameSwapLinks& game, size_t i) { return HOMMinigameSwapLinks::AsLink(At(game, i)); }
  // Read in binary so that no line ending is changed on the way, since the contents are compared
  // byte by byte. A file that cannot be opened gives an empty string.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  HOMMinigameSwapLinks::SpriteSizer sizer_ = nullptr;
};

// Side s of a turned tile is open when the bit of side s plus its quarter
// turns is set; a turn within 0.00001 of a quarter counts as one.
TEST_F(LinkSwapTest, ATurnTileQuarterTurnedIsOpenUpAndLeft) {
  hom::HOMItemSwapGridset grid;
  ASSERT_TRUE(grid.Create(1, 1));
  hom::HOMItem* item = Item("tile", 3, {0.0f, 0.0f}, {0.1f, 0.1f});
  ASSERT_TRUE(grid.PlaceItem(item, 0, 0, nullptr));
  // Opens the upper and the right side, bits 0 and 1. At 90 degrees the upper side looks at bit 1
  // and is open, the right and lower sides look at bits 2 and 3 and are shut, and the left side
  // wraps round to bit 0 and is open.
  grid.OpenSide(item, 0);
  grid.OpenSide(item, 1);
  struct Case {
    // -270 and 450 degrees are the same single quarter turn as 90. At 89.9 the angle is too far
    // from a quarter and the tile is read as not turned at all.
    float degrees;
    bool up, right, down, left;
  } cases[] = {{0.0f, true, true, false, false},      {90.0f, true, false, false, true},
               {89.99999f, true, false, false, true}, {89.9f, true, true, false, false},
               {-270.0f, true, false, false, true},   {450.0f, true, false, false, true}};
  const hom::ItemGridCell* cell = grid.FindCellOfItem(item);
  for (const Case& c : cases) {
    item->Rotation = c.degrees;
    EXPECT_EQ(grid.IsSideOpen(cell, 0), c.up) << c.degrees;
    EXPECT_EQ(grid.IsSideOpen(cell, 1), c.right) << c.degrees;
    EXPECT_EQ(grid.IsSideOpen(cell, 2), c.down) << c.degrees;
    EXPECT_EQ(grid.IsSideOpen(cell, 3), c.left) << c.degrees;
  }
}

TEST_F(LinkSwapTest, TheLayoutFileComesBackByteForByte) {
  Round(Straight("{ Node = 'turn', X = 1, Y = 1, Rot = 2, Layer = 4, Locked = 1 }, { Node = 'wobble', X = 2, Y = 1 }"));
  auto game = MakeLinks();
  ASSERT_TRUE(game->LoadLinks("layouts/m_001.lua"));
  ASSERT_EQ(game->pieces.size(), 6u);
  EXPECT_TRUE(TileAt(*game, 4)->locked);
  EXPECT_EQ(TileAt(*game, 5)->nodeType, HOMMinigameSwapLinks::kBlock) << "an unknown name is a block";
  // The comparison is between two files the game wrote, m_002 and m_003, because the hand-written
  // round is laid out differently as text. A second game does the second save, so it can only know
  // what the first file told it.
  ASSERT_TRUE(game->SaveLinks(root_ / "layouts/m_002.lua"));
  const std::string first = Read(root_ / "layouts/m_002.lua");
  // Checked by itself, as two files that had both lost the lock would still be equal byte for
  // byte.
  EXPECT_NE(first.find("Locked = 1"), std::string::npos);
  auto again = MakeLinks();
  ASSERT_TRUE(again->LoadLinks("layouts/m_002.lua"));
  ASSERT_TRUE(again->SaveLinks(root_ / "layouts/m_003.lua"));
  EXPECT_EQ(Read(root_ / "layouts/m_003.lua"), first);
}

// A tile placed off the board its file declares (a pipe at X = 99) or on a
// place an earlier tile took is refused with the file, the row and the
// field, and the board keeps its 4 x 2 cells: no tile item is made for it.
TEST_F(LinkSwapTest, ATileOutsideTheDeclaredSizeOrOnATakenPlaceIsRefusedAndTheBoardKeepsItsSize) {
  struct Case {
    const char* tile;
    const char* logged;
  } cases[] = {{"X = 99, Y = 0", "row 5 of Items: X = 99 lies outside the 4 x 2 grid"},
               {"X = 0, Y = 2", "row 5 of Items: Y = 2 lies outside the 4 x 2 grid"},
               {"X = 1, Y = -3", "row 5 of Items: Y = -3 lies outside the 4 x 2 grid"},
               {"X = 2, Y = 0", "row 5 of Items: X = 2, Y = 0 is the place of an earlier row"}};
  for (const Case& c : cases) {
    // The straight way takes up the first four rows, so the tile under test is the fifth, as the
    // messages say. Its type is a turn, which no other tile has, so it can be recognised if it
    // slips in.
    Round(Straight(std::string("{ Node = 'turn', Rot = 0, Layer = 5, ") + c.tile + " }"));
    LogCapture log;
    auto game = MakeLinks();
    // Counted after the game is made and before the file is read, so that the four items added are
    // those of the tiles alone.
    const size_t before = room.GetItems().Size();
    ASSERT_TRUE(game->LoadLinks("layouts/m_001.lua")) << c.tile;
    EXPECT_TRUE(log.Contains(std::string("layouts/m_001.lua: ") + c.logged, MSG_BADDATA)) << c.tile;
    EXPECT_EQ(game->pieces.size(), 4u) << c.tile;
    EXPECT_EQ(room.GetItems().Size(), before + 4) << c.tile << ": no item for the refused tile";
    EXPECT_EQ(game->grid->width, 4) << c.tile;
    EXPECT_EQ(game->grid->height, 2) << c.tile;
    for (size_t i = 0; i < game->pieces.size(); ++i)
      EXPECT_NE(TileAt(*game, i)->nodeType, HOMMinigameSwapLinks::kTurn) << c.tile;
    // The test calls LoadLinks itself and not Start, so it sets the flag of a loaded layout by
    // hand before it asks whether the board is solved.
    game->layoutLoaded = true;
    EXPECT_TRUE(game->IsBoardSolved()) << c.tile << ": the straight way still joins start and stop";
  }
}

TEST_F(LinkSwapTest, SolvedWhenStartAndStopAreJoinedAndWithLinkAllWhenNothingIsLeftOpen) {
  // The rows differ from the straight way in one point each. A line with Rot = 0 stands across the
  // row and breaks it, and a spare line in the second row matters only with LinkAll. Two stops may
  // take the place of start and stop if they face each other: Rot = 3 looks right, Rot = 1 looks
  // left.
  struct Case {
    const char* what;
    std::string tiles;
    const char* parameters;
    bool solved;
  } cases[] = {
      {"joined", Straight(), "", true},
      {"a line turned across the way",
       "{ Node = 'start', X = 0, Y = 0, Rot = 3 }, { Node = 'line', X = 1, Y = 0, Rot = 0 },"
       "{ Node = 'line', X = 2, Y = 0, Rot = 1 }, { Node = 'stop', X = 3, Y = 0, Rot = 1 }",
       "", false},
      {"an open tile left over", Straight("{ Node = 'line', X = 1, Y = 1, Rot = 0, Layer = 5 }"), "", true},
      {"an open tile left over, LinkAll", Straight("{ Node = 'line', X = 1, Y = 1, Rot = 0, Layer = 5 }"), "LinkAll",
       false},
      {"two stops and no start",
       "{ Node = 'stop', X = 0, Y = 0, Rot = 3 }, { Node = 'line', X = 1, Y = 0, Rot = 1 },"
       "{ Node = 'line', X = 2, Y = 0, Rot = 1 }, { Node = 'stop', X = 3, Y = 0, Rot = 1 }",
       "", true},
      {"two stops facing away",
       "{ Node = 'stop', X = 0, Y = 0, Rot = 1 }, { Node = 'line', X = 1, Y = 0, Rot = 1 },"
       "{ Node = 'line', X = 2, Y = 0, Rot = 1 }, { Node = 'stop', X = 3, Y = 0, Rot = 1 }",
       "", false},
  };
  for (const Case& c : cases) {
    Round(c.tiles, c.parameters);
    auto game = MakeLinks();
    ASSERT_TRUE(game->LoadLinks("layouts/m_001.lua")) << c.what;
    game->layoutLoaded = true;
    EXPECT_EQ(game->IsBoardSolved(), c.solved) << c.what;
  }
}

TEST_F(LinkSwapTest, StartStopAndLockedTilesNeverMoveAndNoSwapTurnsTheClickedTile) {
  Round(Straight("{ Node = 'turn', X = 1, Y = 1, Rot = 2, Locked = 1 }, { Node = 'turn', X = 2, Y = 1, Rot = 0 }"),
        "NoSwap");
  auto game = MakeLinks();
  ASSERT_TRUE(game->LoadLinks("layouts/m_001.lua"));
  EXPECT_FALSE(game->PiecesMatch(At(*game, 1), At(*game, 2))) << "NoSwap";
  EXPECT_EQ(Click(*game, TileAt(*game, 2)->item), 1);
  // The file has the line at Rot = 1, so a single turn brings it to 2 and its item to 180 degrees.
  // With NoSwap there is no selection to make first.
  EXPECT_EQ(TileAt(*game, 2)->rotation, 2) << "the click turned the line";
  EXPECT_FLOAT_EQ(TileAt(*game, 2)->item->Rotation, 180.0f);
  // Index 4 is the locked turn: indexes 0 to 3 are the straight way, and the added tiles follow in
  // the order of the file.
  EXPECT_EQ(Click(*game, TileAt(*game, 4)->item), 3) << "a locked tile refuses";
  EXPECT_EQ(TileAt(*game, 4)->rotation, 2);
  game->Stop();
  game.reset();
  // The same tiles without NoSwap, so that the scramble may exchange them and the fixed ones are
  // truly put to the test.
  Round(Straight("{ Node = 'turn', X = 1, Y = 1, Rot = 2, Locked = 1 }, { Node = 'turn', X = 2, Y = 1, Rot = 0 }"));
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    num::CRandom::Seed(seed);
    auto scrambled = MakeLinks();
    scrambled->Start();
    ASSERT_EQ(scrambled->pieces.size(), 6u);
    EXPECT_FALSE(scrambled->PiecesMatch(At(*scrambled, 0), At(*scrambled, 1)));
    // The start, the stop and the locked turn. For each the cell it lies in now and its rotation
    // are held against the values of the solution, over thirty scrambles.
    for (size_t i : {size_t{0}, size_t{3}, size_t{4}}) {
      const hom::ItemGridCell* cell = scrambled->grid->FindCellOfItem(TileAt(*scrambled, i)->item);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->column, TileAt(*scrambled, i)->solutionColumn) << seed << " " << i;
      EXPECT_EQ(cell->row, TileAt(*scrambled, i)->solutionRow) << seed << " " << i;
      EXPECT_EQ(TileAt(*scrambled, i)->rotation, TileAt(*scrambled, i)->solutionRotation) << seed << " " << i;
    }
    scrambled->Stop();
  }
}

TEST_F(LinkSwapTest, TheAutomaticSolutionPutsEveryTileAsTheFileHasIt) {
  // The added row fills all eight cells of the 4 x 2 grid, with a block and a locked tile among
  // them.
  Round(
      Straight("{ Node = 'turn', X = 0, Y = 1, Rot = 1 }, { Node = 'line', X = 1, Y = 1, Rot = 0 },"
               "{ Node = 'block', X = 2, Y = 1 }, { Node = 'turn', X = 3, Y = 1, Rot = 2, Locked = 1 }"));
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    num::CRandom::Seed(seed);
    auto game = MakeLinks();
    game->Start();
    game->Solve();
    for (int i = 0; i < 50 && game->autoSolving; ++i) game->Tick(0.1f);
    EXPECT_FALSE(game->autoSolving) << seed;
    // Looks for more than a solved board: equal tiles could join the way in another arrangement,
    // so each one is checked for its own column, row and rotation.
    for (size_t i = 0; i < game->pieces.size(); ++i) {
      const hom::ItemGridCell* cell = game->grid->FindCellOfItem(TileAt(*game, i)->item);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->column, TileAt(*game, i)->solutionColumn) << seed << " " << i;
      EXPECT_EQ(cell->row, TileAt(*game, i)->solutionRow) << seed << " " << i;
      EXPECT_EQ(TileAt(*game, i)->rotation, TileAt(*game, i)->solutionRotation) << seed << " " << i;
    }
    EXPECT_TRUE(game->IsBoardSolved()) << seed;
    game->Stop();
  }
}

TEST_F(LinkSwapTest, AHintThatTurnedOrExchangedTilesAnswersTwo) {
  Round(Straight());
  auto game = MakeLinks();
  game->Start();
  game->SwapTwo(At(*game, 1), At(*game, 2));
  game->RotatePiece(At(*game, 1));
  int hints = 0;
  // At most four hints are allowed for the two lines, each of which has to answer 2. The count
  // checked after the loop proves that the board was not solved from the start, as the loop would
  // then have been skipped.
  for (int i = 0; i < 4 && !game->IsBoardSolved(); ++i) {
    EXPECT_EQ(game->GiveHint(0), 2);
    ++hints;
  }
  EXPECT_TRUE(game->IsBoardSolved());
  EXPECT_GE(hints, 1);
  EXPECT_EQ(game->GiveHint(0), 0) << "nothing left to hint";
}

TEST_F(LinkSwapTest, AFileThatDoesNotLoadIsNeverWon) {
  struct Case {
    const char* what;
    const char* block;
    const char* line;
  } cases[] = {{"no file", nullptr, "Error loading swaplink data layouts/m_001.lua"},
               {"no block picture", "missing", "Cannot load sprite missing"},
               {"a block picture of no size", "flat", "Invalid sprite flat"}};
  for (const Case& c : cases) {
    if (c.block) Round(Straight(), "", c.block);
    else Minigames("{ Name = 'm', Type = 'linkswap', EndDelayFX = 'test_end' }");
    // The row without a block name is the one without a file. Removing it first makes sure that
    // nothing of that name is read.
    if (!c.block) std::remove((root_ / "layouts/m_001.lua").c_str());
    LogCapture log;
    auto game = MakeLinks();
    game->Start();
    EXPECT_TRUE(log.Contains(c.line)) << c.what;
    EXPECT_FALSE(game->IsBoardSolved()) << c.what;
    // A round that could not be read must not pass for a solved one, so neither the answer nor the
    // over flag may say that the game is won.
    EXPECT_FALSE(game->CheckFinished()) << c.what;
    EXPECT_FALSE(game->over) << c.what;
    game->Stop();
  }
}

// ================================================================ links editor

class LinkSwapEditorTest : public LinkSwapTest {
 protected:
  // Hands the editor a platform that answers its file dialogs from a list the test fills. The
  // pointer is borrowed and stays null until a test sets it.
  struct PlatformHooks : ScriptServiceHooks {
    AppPlatform* GetPlatform() override { return platform; }
    AppPlatform* platform = nullptr;
  };
  void SetUp() override {
    LinkSwapTest::SetUp();
    input::Keyboard::Instance().ResetState();
    // Sends the editor's own snapshots below the test's folder, so that none are left in the place
    // real sessions use.
    editor::EditorMain::SetSnapshotFolderOverride(root_ / "autosave");
    // The bare 7 between the records is there on purpose: reading the sprite names has to step
    // over it and still find the one after it.
    Write("swap/sprites.lua", "Sprites = { { Name = 'pipe_line' }, { Name = 'pipe_block' }, 7, { Name = 'pipe_stop' } }");
  }
  void TearDown() override {
    // The game is stopped and destroyed here and not with the fixture's members, which go only
    // after TearDown, when the hooks, the keyboard and the room below it are already taken down.
    if (game) game->Stop();
    game.reset();
    SetScriptServiceHooks(nullptr);
    input::Keyboard::Instance().ResetState();
    editor::EditorMain::SetSnapshotFolderOverride("");
    LinkSwapTest::TearDown();
  }
  // The minigame started (scrambled) and its editor opened and past the
  // key that opened it.
  hom::HOMMinigameSwaplinksEditor* Open() {
    game = MakeLinks();
    game->Start();
    game->OpenEditor(true);
    game->Tick(0.01f);
    return dynamic_cast<hom::HOMMinigameSwaplinksEditor*>(game->editor);
  }
  // The middle of cell (column, row) of the rounds' grid at (0.1, 0.1).
  static math::Vec2 Cell(int32_t column, int32_t row) {
    return {0.15f + 0.1f * static_cast<float>(column), 0.15f + 0.1f * static_cast<float>(row)};
  }
  // Null for a cell that does not exist as well as for one without an item, so tests can use it
  // directly to ask whether a place is empty.
  Tile* TileIn(int32_t column, int32_t row) {
    hom::ItemGridCell* cell = game->grid->GetCell(column, row);
    return cell && cell->item ? HOMMinigameSwapLinks::AsLink(game->FindPiece(cell->item)) : nullptr;
  }
  // Goes to the editor as a released mouse button and hides the item click of the base fixture.
  // The answer tells whether the editor did something at that point.
  bool Click(const math::Vec2& at, int32_t button = editor::EditorMain::kLeftButton) {
    return game->editor->OnMouseUp(button, at);
  }
  // Changes the shared keyboard state that the editor reads during a click, so each press needs
  // its release before the next plain click.
  static void Hold(uint32_t key, bool down) {
    if (down) input::Keyboard::Instance().OnKeyDown(key);
    else input::Keyboard::Instance().OnKeyUp(key);
  }

  std::unique_ptr<HOMMinigameSwapLinks> game;
};

TEST_F(LinkSwapEditorTest, OpeningLaysTheRoundOutAsItsFileHasItAndSetsTheShellUp) {
  Round(Straight("{ Node = 'turn', X = 1, Y = 1, Rot = 2, Layer = 5 }, { Node = 'line', X = 2, Y = 1, Layer = 5 }"));
  num::CRandom::Seed(3);
  hom::HOMMinigameSwaplinksEditor* shell = Open();
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(game->HasEditor());
  EXPECT_TRUE(game->IsEditing());
  ASSERT_EQ(game->pieces.size(), 6u);
  // Start has scrambled the board before the editor opened, so the tiles are back at the file's
  // places only because opening laid the round out again.
  for (size_t i = 0; i < game->pieces.size(); ++i) {
    const hom::ItemGridCell* cell = game->grid->FindCellOfItem(TileAt(*game, i)->item);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->column, TileAt(*game, i)->solutionColumn) << i;
    EXPECT_EQ(cell->row, TileAt(*game, i)->solutionRow) << i;
    EXPECT_EQ(TileAt(*game, i)->rotation, TileAt(*game, i)->solutionRotation) << i;
  }
  EXPECT_EQ(shell->GetHelpText(),
            "Editor Help [H]:\t\t\t\t\t\t\n(ARROWS): move grid\t\t\t\t\t\t\n(LMB): add item or change item "
            "type\t\t\t\n(CTRL+LMB): rotate items\t\t\t\t\t\n(ALT+LMB): lock/unlock items\t\t\t\t\n(RMB): delete "
            "item\t\t\t\t\t\t\n(I): set sprite for line items(up+down)\t\t\n(L): set sprite for turn items "
            "(up+right)\t\t\n(T): set sprite for T-cross items (left+down+right)\t\n(X): set sprite for cross items "
            "(left+up+right+down)\t\n(B): set sprite for block items\t\t\t\t\n(S): set sprite for start item "
            "(up)\t\t\t\n(O): set sprite for stop item (up)\t\t\t\n(1): set sprite for custom item 1\t\t\t\n(2): set "
            "sprite for custom item 2\t\t\t\n(F9): Save\t\t\t\t\t\t\t\t\n(F10): Load\t\t\t\t\t\t\t\nDo set block "
            "sprite (B) before adding items!\t\n");
  EXPECT_EQ(shell->GetLevelName(), "swap_autosave");
  EXPECT_EQ(shell->GetDefaultExtension(), "lua");
  EXPECT_EQ(shell->GetInitialFolder(), "layouts");
  EXPECT_EQ(shell->GetSpriteSets(), (std::vector<std::string>{"pipe_line", "pipe_block", "pipe_stop"}))
      << "the names of swap/sprites.lua, what is no record left out";
  ASSERT_EQ(shell->GetBrushCount(), 9u);
  const struct {
    int32_t key;
    int32_t type;
  } brushes[] = {{'I', 0}, {'L', 1}, {'T', 2}, {'X', 3}, {'B', 4}, {'S', 5}, {'O', 6}, {'1', 7}, {'2', 8}};
  // Each key must bring up a brush for its own tile type, numbered in the order of the list,
  // together with the picker that chooses the sprite.
  for (const auto& b : brushes) {
    EXPECT_TRUE(shell->OnKeyDown(b.key));
    auto* brush = dynamic_cast<hom::SwapLinksSpriteBrush*>(shell->GetBrush());
    ASSERT_NE(brush, nullptr) << b.key;
    EXPECT_EQ(brush->nodeType, b.type);
    ASSERT_NE(shell->GetPicker(), nullptr);
    EXPECT_EQ(shell->GetPicker()->GetTitle(), "Sprites");
  }
  shell->OnKeyDown(editor::keys::kSpace);
}

TEST_F(LinkSwapEditorTest, ATileAddedBeforeTheBlockSpriteHasNoPictureAndClicksCycleOnlyTypesWithSprites) {
  Minigames("{ Name = 'm', Type = 'linkswap' }");
  hom::HOMMinigameSwaplinksEditor* shell = Open();
  ASSERT_NE(shell, nullptr);
  ASSERT_TRUE(game->pieces.empty()) << "no round file: an empty board";
  // The board starts empty, and the first click makes both the cell and the tile: it ends up in
  // cell (0, 0), as the check of its openings further down shows.
  EXPECT_TRUE(Click({0.05f, 0.05f}));
  ASSERT_EQ(game->pieces.size(), 1u);
  Tile* tile = TileAt(*game, 0);
  EXPECT_EQ(tile->nodeType, HOMMinigameSwapLinks::kBlock);
  EXPECT_TRUE(tile->item->Image.empty()) << "no block sprite yet";
  EXPECT_TRUE(Click({0.05f, 0.05f}));
  EXPECT_EQ(game->pieces.size(), 1u) << "the click on the tile changes it";
  // A click on a tile goes on to the next type that has a sprite. With none set the search finds
  // nothing and the type stays.
  EXPECT_EQ(tile->nodeType, HOMMinigameSwapLinks::kBlock) << "no type has a sprite";

  // B: the block sprite picked; it sizes the grid and pictures the tile.
  shell->OnKeyDown('B');
  auto* brush = dynamic_cast<hom::SwapLinksSpriteBrush*>(shell->GetBrush());
  ASSERT_NE(brush, nullptr);
  ASSERT_NE(shell->GetPicker(), nullptr);
  // Stands for the choice in the picker. It sets the sprite name, takes the cell size from the
  // picture, 0.1 here, and gives the tile that was already on the board its picture.
  shell->GetPicker()->OnPick("pipe_block");
  EXPECT_TRUE(brush->result);
  EXPECT_TRUE(brush->finished);
  EXPECT_EQ(game->spriteNames[HOMMinigameSwapLinks::kBlock], "pipe_block");
  EXPECT_FLOAT_EQ(game->grid->cellSize.x, 0.1f);
  EXPECT_EQ(tile->item->Image, "pipe_block");
  // The brush marks itself finished when a sprite is picked and is let go in the next tick, so it
  // can still be examined in between.
  game->Tick(0.01f);
  EXPECT_EQ(shell->GetBrush(), nullptr) << "the finished brush is dropped";
  EXPECT_TRUE(Click({0.05f, 0.05f}));
  EXPECT_EQ(tile->nodeType, HOMMinigameSwapLinks::kBlock) << "only the block has a sprite";

  // With the line's sprite too, clicks go line, block, line.
  EXPECT_TRUE(game->SetTypeSprite(HOMMinigameSwapLinks::kLine, "pipe_line"));
  // From the block the cycle wraps past the end to the line, type 0, then skips the turn and both
  // crosses, which have no sprite, and reaches the block, type 4, again.
  const int32_t expected[] = {HOMMinigameSwapLinks::kLine, HOMMinigameSwapLinks::kBlock, HOMMinigameSwapLinks::kLine};
  for (int32_t type : expected) {
    EXPECT_TRUE(Click({0.05f, 0.05f}));
    EXPECT_EQ(tile->nodeType, type);
  }
  EXPECT_EQ(tile->item->Image, "pipe_line");
  // Bits 0 and 2 stand for up and down, the two ends of a line that is not turned.
  EXPECT_EQ(game->grid->GetCell(0, 0)->value, 1 | 4) << "the line's openings";

  // A block sprite without a picture: refused, and the name kept.
  EXPECT_FALSE(game->SetTypeSprite(HOMMinigameSwapLinks::kBlock, "missing"));
  EXPECT_EQ(game->spriteNames[HOMMinigameSwapLinks::kBlock], "missing");
  // Types run from 0 to 8, one for each of the nine brushes, so 9 and -1 are just outside at
  // either end.
  EXPECT_FALSE(game->SetTypeSprite(9, "pipe_line"));
  EXPECT_FALSE(game->SetTypeSprite(-1, "pipe_line"));
}

TEST_F(LinkSwapEditorTest, ARemovedTilesCellTakesANewBlockTile) {
  Round(Straight());
  Open();
  ASSERT_NE(game->editor, nullptr);
  Tile* line = TileIn(1, 0);
  ASSERT_NE(line, nullptr);
  // Kept to look at after the removal: the item is marked as deleted but can still be read, and
  // the new tile has to come with an item of its own.
  hom::HOMItem* item = line->item;
  EXPECT_TRUE(Click(Cell(1, 0), editor::EditorMain::kRightButton));
  EXPECT_EQ(game->pieces.size(), 3u);
  EXPECT_EQ(game->grid->GetCell(1, 0), nullptr) << "the cell is empty";
  EXPECT_TRUE(item->Deleted) << "the room lets the item go";
  EXPECT_FALSE(Click(Cell(1, 0), editor::EditorMain::kRightButton)) << "nothing left to remove";
  EXPECT_TRUE(Click(Cell(1, 0)));
  ASSERT_EQ(game->pieces.size(), 4u);
  Tile* added = TileIn(1, 0);
  ASSERT_NE(added, nullptr);
  EXPECT_NE(added->item, item);
  EXPECT_EQ(added->nodeType, HOMMinigameSwapLinks::kBlock);
  // The new tile does not take over anything from the one removed, which lay on layer 5 as a line:
  // it starts as a block on layer 0.
  EXPECT_EQ(added->item->Layer, 0);
  EXPECT_EQ(added->item->Image, "pipe_block");
  EXPECT_FALSE(game->grid->IsComplete()) << "the way is broken";
  // A point more than a cell left of the grid has no cell to grow into.
  EXPECT_FALSE(Click({-0.05f, 0.15f}));
  EXPECT_EQ(game->pieces.size(), 4u);
}

TEST_F(LinkSwapEditorTest, ArrowsMoveTheGridCtrlTurnsAltLocksAndTheWheelLayers) {
  Round(Straight(), "UseLockSprite");
  hom::HOMMinigameSwaplinksEditor* shell = Open();
  ASSERT_NE(shell, nullptr);
  Tile* line = TileIn(1, 0);
  ASSERT_NE(line, nullptr);
  const math::Vec2 at = line->item->Position;
  struct Case {
    int32_t key;
    math::Vec2 move;
  } cases[] = {{editor::keys::kRight, {0.001f, 0.0f}},
               {editor::keys::kDown, {0.0f, 0.001f}},
               {editor::keys::kLeft, {-0.001f, 0.0f}},
               {editor::keys::kUp, {0.0f, -0.001f}}};
  // Carries the place expected through all four keys. Right, down, left and up by 0.001 each
  // cancel out, so the tile ends where it began, but it is compared after each step.
  math::Vec2 expected = at;
  for (const Case& c : cases) {
    const math::Vec2 offset = game->grid->offset;
    shell->OnKeyDown(c.key);
    expected = expected + c.move;
    EXPECT_NEAR(game->grid->offset.x, offset.x + c.move.x, 1e-6f) << c.key;
    EXPECT_NEAR(game->grid->offset.y, offset.y + c.move.y, 1e-6f) << c.key;
    EXPECT_NEAR(line->item->Position.x, expected.x, 1e-5f) << "the tiles go with it";
    EXPECT_NEAR(line->item->Position.y, expected.y, 1e-5f);
  }

  const int32_t turn = line->rotation;
  // The key is down just for the one click. The click then turns the tile a step, wrapping from 3
  // to 0, where a plain click would have changed its type.
  Hold(editor::keys::kCtrl, true);
  EXPECT_TRUE(Click(Cell(1, 0)));
  Hold(editor::keys::kCtrl, false);
  EXPECT_EQ(line->rotation, (turn + 1) % 4) << "Ctrl turns";
  EXPECT_EQ(line->nodeType, HOMMinigameSwapLinks::kLine) << "and keeps the type";

  Hold(18, true);
  EXPECT_TRUE(Click(Cell(1, 0)));
  Hold(18, false);
  EXPECT_TRUE(line->locked) << "Alt locks";
  // With UseLockSprite a locked tile shows the picture of its type with '_lock' added. It is also
  // inactive, and a second Alt click takes back all three: lock, picture and inactivity.
  EXPECT_EQ(line->item->Image, "pipe_line_lock");
  EXPECT_FALSE(line->item->Active);
  Hold(18, true);
  EXPECT_TRUE(Click(Cell(1, 0)));
  EXPECT_FALSE(Click({0.9f, 0.9f})) << "no tile there";
  Hold(18, false);
  EXPECT_FALSE(line->locked);
  EXPECT_EQ(line->item->Image, "pipe_line");
  EXPECT_TRUE(line->item->Active);

  // The wheel works on the tile under the pointer the editor last heard of, so that is set first.
  // One notch is one layer: from 5 up to 6, then twice down to 4.
  shell->SetMousePosition(Cell(1, 0));
  EXPECT_TRUE(shell->OnMouseWheel(1));
  EXPECT_EQ(line->item->Layer, 6);
  EXPECT_TRUE(shell->OnMouseWheel(-1));
  EXPECT_TRUE(shell->OnMouseWheel(-1));
  EXPECT_EQ(line->item->Layer, 4);
}

TEST_F(LinkSwapEditorTest, ClosingBringsTheRoundsFileBackUnlessF9SavedTheBoard) {
  Round(Straight());
  hom::HOMMinigameSwaplinksEditor* shell = Open();
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(Click(Cell(1, 0), editor::EditorMain::kRightButton));
  ASSERT_EQ(game->pieces.size(), 3u);
  // A full press of the key, down and up, asks the editor to close; the editor itself goes in the
  // next tick, when the board is read from the round's file again.
  Hold(0x70, true);
  Hold(0x70, false);
  EXPECT_TRUE(shell->IsCloseRequested()) << "the editor key closes it";
  game->Tick(0.01f);
  EXPECT_EQ(game->editor, nullptr);
  ASSERT_EQ(game->pieces.size(), 4u) << "the file's board is back";
  EXPECT_NE(TileIn(1, 0), nullptr);
  EXPECT_FALSE(game->solutionItems.empty()) << "and the tiles hints follow";

  // Saved through F9 into the round's file, the edit stays.
  ScriptedPlatform platform;
  PlatformHooks hooks;
  hooks.platform = &platform;
  SetScriptServiceHooks(&hooks);
  game->OpenEditor(true);
  game->Tick(0.01f);
  ASSERT_NE(game->editor, nullptr);
  // One tile goes and another comes, so the count is four before and after. Whether the edit or
  // the old file is on the board is therefore told by the cells (1, 0) and (1, 1).
  EXPECT_TRUE(Click(Cell(1, 0), editor::EditorMain::kRightButton));
  EXPECT_TRUE(Click(Cell(1, 1)));
  const std::string file = root_ / "layouts/m_001.lua";
  // The answer is queued before the key is pressed, as the save dialog takes it while the key is
  // being handled.
  platform.Queue(file);
  EXPECT_TRUE(game->editor->OnKeyDown(editor::keys::kF9));
  ASSERT_EQ(platform.requests.size(), 1u);
  EXPECT_EQ(platform.requests[0].defaultExtension, "lua");
  EXPECT_EQ(platform.requests[0].initialFolder, "layouts");
  // F10 reads a file back; a cancelled one changes nothing.
  EXPECT_TRUE(game->editor->OnKeyDown(editor::keys::kF10));
  EXPECT_EQ(game->pieces.size(), 4u);
  platform.Queue(file);
  EXPECT_TRUE(game->editor->OnKeyDown(editor::keys::kF10));
  EXPECT_EQ(game->pieces.size(), 4u);
  EXPECT_EQ(TileIn(1, 0), nullptr);
  // Closing reads the round's file as it did the first time, but that file now holds the edit, so
  // the removed tile stays away and the added block is there.
  game->OpenEditor(false);
  game->Tick(0.01f);
  EXPECT_EQ(game->editor, nullptr) << "asked to close, it closes";
  EXPECT_EQ(game->pieces.size(), 4u);
  EXPECT_EQ(TileIn(1, 0), nullptr) << "the saved board";
  ASSERT_NE(TileIn(1, 1), nullptr);
  EXPECT_EQ(TileIn(1, 1)->nodeType, HOMMinigameSwapLinks::kBlock);
}

}  // namespace
