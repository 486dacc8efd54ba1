// The puzzle-board minigame: its room's puzzle items gathered, a board whose
// player holds a piece not yet solved, Solve winning once through its end
// effect, and a room without boards won at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "hom/minigame/tabletop/hom_minigame_puzzle.h"
#include "hom/play/item/hom_item_puzzle.h"
#include "hom/minigame/minigame_base_fixture.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_object.h"

namespace {

using hom::HOMMinigamePuzzleBase;
using minigame_base_test::MinigameTest;
using minigame_base_test::Take;

// A board piece whose answers the test sets by hand: correct stands for lying in its place, Solve
// only raises that flag without moving the piece, and home is the spot a hint points to. The board
// pointer is kept so that a test can mark the piece as held through its own board.
class Piece : public puzzle::PuzObjBase {
 public:
  explicit Piece(puzzle::Puzzle* owner) : PuzObjBase(owner), board(owner) {}
  bool IsCorrect() override { return correct; }
  bool Solve() override {
    correct = true;
    return true;
  }
  bool HintTarget(math::Vec2& where) const override {
    where = home;
    return true;
  }
  bool correct = false;
  math::Vec2 home{0.8f, 0.6f};
  puzzle::Puzzle* board;
};

// Load reads nothing and reports failure, so a board holds just the pieces that AddBoard puts into
// its objects.
class Board : public puzzle::Puzzle {
 public:
  bool Load(const std::string&) override { return false; }
};

class PuzzleItem : public hom::HOMItemPuzzle {
 public:
  using HOMItemPuzzle::HOMItemPuzzle;

 protected:
  // Being virtual, this is reached only once the PuzzleItem is constructed; a call from the
  // constructor of HOMItemPuzzle would not arrive here.
  puzzle::Puzzle* MakeBoard() override { return new Board; }
};

class PuzzleBoardTest : public MinigameTest {
 protected:
  std::unique_ptr<HOMMinigamePuzzleBase> Make(const std::string& name) {
    // The cast is unchecked, so the 'puzzle' type must create a HOMMinigamePuzzleBase; a null
    // result passes through, which is why the tests assert on it first.
    return std::unique_ptr<HOMMinigamePuzzleBase>(static_cast<HOMMinigamePuzzleBase*>(
        hom::HOMMinigameFactory::Instance().Create("puzzle", Record(name), &room, nullptr)));
  }
  // Must run before Make, as the boards have to be in the room when the game gathers its pieces.
  Piece* AddBoard(const std::string& name) {
    auto* item = new PuzzleItem(&room);
    item->InitFromFractions(name, name, {0.0f, 0.0f}, {1.0f, 1.0f}, 5, std::string());
    room.GetItems().Add(item);
    auto* piece = new Piece(item->GetBoard());
    item->GetBoard()->objects.Add(piece);
    return piece;
  }
  // Taking the lines also empties them, so each call counts the wins since the last Take.
  static long Wins() {
    const std::vector<std::string> lines = Take();
    return std::count(lines.begin(), lines.end(), "ui won");
  }
};

TEST_F(PuzzleBoardTest, AHeldPieceIsNotSolvedAndSolveWinsOnce) {
  Minigames("{ Name = 'm', Type = 'puzzle', EndDelayFX = 'test_end' }");
  Piece* first = AddBoard("board_a");
  Piece* second = AddBoard("board_b");
  Item("plain");
  auto game = Make("m");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetFamilyCode(), hom::HOMMinigameBase::kFamilyPuzzle);
  ASSERT_EQ(game->pieces.size(), 2u) << "the two puzzle items, not the plain one";
  minigame_base_test::TestUI ui(&room);
  game->SetUI(&ui);
  game->Start();
  first->correct = true;
  EXPECT_FALSE(game->CheckFinished());
  EXPECT_FALSE(game->over);
  // The hint lights the first wrong piece and its place, and leaves the
  // move to the player.
  second->Pos = {0.2f, 0.3f};
  // Pos is the piece's centre: 0.2, 0.3 less half of 0.1, 0.2 gives the lit corner 0.15, 0.2, and
  // home 0.8, 0.6 gives 0.75, 0.5 in the same way.
  second->Size = {0.1f, 0.2f};
  EXPECT_EQ(game->GiveHint(0), 2);
  EXPECT_FALSE(second->correct) << "the hint does not move the piece";
  ASSERT_EQ(room.hintedAt.size(), 2u);
  const auto near = [](const math::Vec2& a, const math::Vec2& b) {
    return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f;
  };
  EXPECT_TRUE(near(room.hintedAt[0].first, {0.15f, 0.2f})) << "over the piece";
  EXPECT_TRUE(near(room.hintedAt[0].second, {0.1f, 0.2f}));
  EXPECT_TRUE(near(room.hintedAt[1].first, {0.75f, 0.5f})) << "over its place";
  EXPECT_TRUE(near(room.hintedAt[1].second, {0.1f, 0.2f}));
  EXPECT_EQ(second->Pos.x, 0.2f);
  second->correct = true;
  // Both pieces are correct now, so being held is all that keeps the board unsolved.
  second->board->held = second;
  EXPECT_FALSE(game->IsSolved()) << "a held piece is not solved until it is let go";
  second->board->held = nullptr;
  // Both flags go back to false so that Solve has to set them, and the lines so far are dropped so
  // that Wins counts from here.
  first->correct = second->correct = false;
  Take();

  game->Solve();
  EXPECT_TRUE(first->correct && second->correct);
  EXPECT_FALSE(game->CheckFinished()) << "won while its end effect runs";
  EXPECT_TRUE(game->won);
  EXPECT_EQ(Wins(), 1);
  game->FinishEndEffect(true);
  bool done = false;
  // At most 100 ticks of 0.1, ten seconds in all, so an effect that never ends fails the test
  // instead of hanging it.
  for (int i = 0; i < 100 && !done; ++i) {
    game->Tick(0.1f);
    done = game->CheckFinished();
  }
  EXPECT_TRUE(done) << "done once its end effect is";
  EXPECT_EQ(Wins(), 0) << "the second win does nothing";
  EXPECT_EQ(game->GiveHint(0), 0) << "nothing left to hint";
  game->Stop();
}

TEST_F(PuzzleBoardTest, ARoomWithoutBoardsIsWonAtOnce) {
  Minigames("{ Name = 'm', Type = 'puzzle' }");
  Item("plain");
  auto game = Make("m");
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->pieces.empty());
  // With no pieces there is none that could be wrong, so the board counts as solved before the
  // game has started.
  EXPECT_TRUE(game->IsSolved());
  game->Start();
  game->CheckFinished();
  EXPECT_TRUE(game->won);
  game->Stop();
}

}  // namespace
