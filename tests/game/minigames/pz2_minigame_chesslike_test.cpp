// The game's chess-like board: the cells each move reaches, drops that only
// land on a free reachable cell, a lifted piece no longer counting as
// placed, hint routes that are legal and shortest (round a blocker), shown
// one cell per HintTime, the bad data logged, and the reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "common/log_capture.h"
#include "core/random.h"
#include "game/minigames/pz2_minigame_chesslike.h"
#include "game/minigames/pz2_minigame_kinds.h"
#include "hom/data/item_list_data.h"
#include "hom/minigame/hom_drag_session.h"
#include "hom/minigame/minigame_base_fixture.h"

namespace {

using hom::DragSessionRegistry;
using testing_util::LogCapture;
using Chess = PZ2MinigameChesslike;
using Cell = Chess::Cell;

// One reply for the game's pointer poll; left at its defaults it reports that nothing happened and
// names no item.
struct Answer {
  int32_t state = DragSessionRegistry::kNothing;
  math::Vec2 at;
  hom::HOMItem* item = nullptr;
};
// The queue is a function-local static because the poll hook is a plain function with no fixture
// to reach into. It outlives each test, so SetUp has to empty it.
std::deque<Answer>& Script() {
  static std::deque<Answer> script;
  return script;
}
// Replaces the real pointer poll and ignores which game and which pointer argument ask. Each call
// uses up one answer; once the script is empty it reports kNothing and leaves position and item as
// the caller set them.
int32_t ScriptedPoll(hom::HOMMinigameJigsaw*, int32_t, math::Vec2& position, hom::HOMItem*& item) {
  if (Script().empty()) return DragSessionRegistry::kNothing;
  const Answer answer = Script().front();
  Script().pop_front();
  position = answer.at;
  item = answer.item;
  return answer.state;
}

// A 5 x 5 board of cells 0.1 wide from (0, 0).
class ChessTest : public minigame_base_test::MinigameTest {
 protected:
  // The base fixture comes first, and the current poll is saved before it is overwritten, or
  // TearDown would have nothing to restore. The seed is fixed so random choices repeat from run to
  // run. The board item is 0.5 wide, which over 5 columns gives cells of 0.1.
  void SetUp() override {
    MinigameTest::SetUp();
    num::CRandom::Seed(7);
    pz2::RegisterMinigameKinds();
    poll_ = hom::HOMMinigameJigsaw::Poll();
    hom::HOMMinigameJigsaw::Poll() = &ScriptedPoll;
    Script().clear();
    Item("board", 20, {0.0f, 0.0f}, {0.5f, 0.5f});
  }
  // The poll hook, the drag sessions and the mouse are shared by the whole process, so they are
  // put back here before the base fixture goes; otherwise a later test would inherit the script or
  // a half-done drag.
  void TearDown() override {
    hom::HOMMinigameJigsaw::Poll() = poll_;
    DragSessionRegistry::Instance().DeleteAll();
    input::Mouse::Instance().ResetState();
    MinigameTest::TearDown();
  }
  struct Spec {
    const char* name;
    Cell cell;
    const char* appData;
  };
  // Writes and loads an item list with the board entry ahead of the pieces, then a minigame record
  // using it. It must run before Make, which reads record "m". A piece given cell {2, 4} has its
  // item placed at (0.2, 0.4). The texts go inside single-quoted Lua strings, so they can't
  // contain a single quote.
  void Board(const std::vector<Spec>& specs, const std::string& parameters = "Width[5], Height[5], HintTime[0.5]") {
    std::string entries = "{ Name = 'pieces', Item = 'board', AppData = 'Board' },";
    for (const Spec& spec : specs) {
      entries += "{ Name = 'pieces', Item = '" + std::string(spec.name) + "', AppData = '" + spec.appData + "' },";
      Item(spec.name, 10, {0.1f * static_cast<float>(spec.cell.first), 0.1f * static_cast<float>(spec.cell.second)},
           {0.1f, 0.1f});
    }
    Write("infos/itemlist.lua", "ItemList = { " + entries + " }");
    hom::ItemListData::Instance()->Load();
    Minigames("{ Name = 'm', Type = 'pz_chesslike', ItemList = 'pieces', Parameters = '" + parameters + "' }");
  }
  // Returns null if the factory gives nothing or a game of another type, which is why the tests
  // assert on it. The game has already been started when it is returned, so its pieces can be
  // looked up at once.
  std::unique_ptr<Chess> Make() {
    hom::HOMMinigameBase* made =
        hom::HOMMinigameFactory::Instance().Create("pz_chesslike", Record("m"), &room, nullptr);
    std::unique_ptr<Chess> game(dynamic_cast<Chess*>(made));
    if (game) game->Start();
    return game;
  }
  static void Say(int32_t state, hom::HOMItem* item, math::Vec2 at = {0.0f, 0.0f}) {
    Script().push_back({state, at, item});
  }
  // The piece picked up, dragged so that it stands on the cell and let go.
  static void DropOn(Chess& game, Chess::CHESS_PIECE* piece, Cell cell) {
    const math::Vec2 to(0.1f * static_cast<float>(cell.first), 0.1f * static_cast<float>(cell.second));
    Say(DragSessionRegistry::kNothing, piece->item);
    Say(DragSessionRegistry::kPressed, piece->item);
    Say(DragSessionRegistry::kDragBegan, piece->item, to);
    Say(DragSessionRegistry::kDragging, piece->item, to);
    Say(DragSessionRegistry::kDropped, piece->item, to);
    // Eight ticks outnumber the five answers; polls after the script runs out just get kNothing.
    // The whole gesture takes 0.16 s of game time.
    for (int i = 0; i < 8; ++i) game.Tick(0.02f);
  }
  static Cell At(const Chess::CHESS_PIECE* piece) { return {piece->cellX, piece->cellY}; }

  hom::HOMMinigameJigsaw::PointerPoll poll_ = nullptr;
};

// A move stands for every sign change and swap of its two numbers, cut to the board. From {2, 2},
// move[1,2] gives eight cells, while move[0,0] folds into the piece's own cell. From the corner
// {0, 0} only {1, 2} and {2, 1} remain.
TEST_F(ChessTest, EachMoveReachesItsMirrorImagesOnTheBoard) {
  struct Case {
    const char* moves;
    Cell from;
    std::set<Cell> reached;
  };
  const std::vector<Case> cases = {
      {"move[1,1]", {2, 2}, {{1, 1}, {3, 1}, {1, 3}, {3, 3}}},
      {"move[2,0]", {2, 2}, {{0, 2}, {4, 2}, {2, 0}, {2, 4}}},
      {"move[1,2]", {2, 2}, {{1, 0}, {3, 0}, {0, 1}, {4, 1}, {0, 3}, {4, 3}, {1, 4}, {3, 4}}},
      {"move[0,0]", {2, 2}, {{2, 2}}},
      {"move[1;2]", {0, 0}, {{1, 2}, {2, 1}}},
      {"move[1,0],move[1,1]", {4, 0}, {{3, 0}, {4, 1}, {3, 1}}},
  };
  int index = 0;
  for (const Case& c : cases) {
    // Names are numbered per case because every round adds items to the same fixture. The blocker
    // at {0, 4} lies outside all the expected sets, so it can't affect them.
    const std::string name = "piece" + std::to_string(++index);
    const std::string other = "other" + std::to_string(index);
    Board({{name.c_str(), c.from, c.moves}, {other.c_str(), {0, 4}, "blocker"}});
    auto game = Make();
    ASSERT_NE(game, nullptr);
    Chess::CHESS_PIECE* piece = game->FindChessPiece(name);
    ASSERT_NE(piece, nullptr) << c.moves;
    EXPECT_EQ(At(piece), c.from) << c.moves;
    // The set drops order and duplicates, so the size check below is what catches a cell listed
    // twice.
    const std::set<Cell> reached(piece->reachable.begin(), piece->reachable.end());
    EXPECT_EQ(reached, c.reached) << c.moves;
    EXPECT_EQ(reached.size(), piece->reachable.size()) << c.moves << ": no cell twice";
  }
}

TEST_F(ChessTest, ADropLandsOnlyOnAFreeReachableCellAndALiftedPieceIsNoLongerPlaced) {
  LogCapture log;
  Board({{"knight", {0, 0}, "move[1,2], dest[2,1]"},
         {"king", {2, 2}, "move[1,0];move[1,1] | dest[3,3]"},
         {"statue", {1, 2}, "Blocker"}});
  auto game = Make();
  ASSERT_NE(game, nullptr);
  Chess::CHESS_PIECE* knight = game->FindChessPiece("knight");
  Chess::CHESS_PIECE* king = game->FindChessPiece("king");
  Chess::CHESS_PIECE* statue = game->FindChessPiece("statue");
  ASSERT_TRUE(knight && king && statue);
  EXPECT_TRUE(statue->blocker);
  EXPECT_TRUE(statue->decoy) << "the finished test leaves blockers out";
  EXPECT_FALSE(statue->item->Active);
  EXPECT_FALSE(game->CanPickPiece(statue));
  EXPECT_TRUE(game->CanPickPiece(knight));

  // {1, 2} fits the knight's pattern, so only the statue standing there can refuse the drop. The
  // next drop, on {1, 1}, is the opposite case: a free cell outside the pattern.
  DropOn(*game, knight, {1, 2});
  EXPECT_EQ(At(knight), Cell(0, 0)) << "the statue's cell";
  EXPECT_NEAR(knight->item->GetWorldPosition(true).x, 0.0f, 1e-5f);
  DropOn(*game, knight, {1, 1});
  EXPECT_EQ(At(knight), Cell(0, 0)) << "no knight's move";
  DropOn(*game, king, {3, 3});
  ASSERT_EQ(At(king), Cell(3, 3));
  EXPECT_TRUE(king->placed);
  EXPECT_NEAR(king->item->GetWorldPosition(true).y, 0.3f, 1e-5f);
  // The king is home but the knight still stands on {0, 0}, so the game must not count as solved.
  EXPECT_FALSE(game->IsSolved());
  // Lifted from its cell, the king counts as placed no more.
  Say(DragSessionRegistry::kNothing, king->item);
  Say(DragSessionRegistry::kPressed, king->item);
  game->Tick(0.02f);
  game->Tick(0.02f);
  EXPECT_FALSE(king->placed);
  // Letting go over the cell it was lifted from counts as a valid drop and makes the king placed
  // again.
  Say(DragSessionRegistry::kDropped, king->item, {0.3f, 0.3f});
  game->Tick(0.02f);
  EXPECT_TRUE(king->placed);
  DropOn(*game, knight, {2, 1});
  EXPECT_EQ(At(knight), Cell(2, 1));
  // Extra ticks give the game time to notice the finish and set over.
  for (int i = 0; i < 10; ++i) game->Tick(0.02f);
  EXPECT_TRUE(game->CheckFinished() || game->over) << "every piece but the statue home";
  EXPECT_TRUE(game->over);
  // Lower rows stack over higher ones.
  EXPECT_LT(king->item->Layer, knight->item->Layer);
}

TEST_F(ChessTest, AHintWalksAShortestLegalRouteRoundTheBlockerOneCellPerStep) {
  // The rook steps one cell at a time; the statue stands in its straight
  // way down the left column.
  Board({{"rook", {0, 0}, "move[1,0], dest[0,4]"},
         {"statue", {0, 2}, "blocker"},
         {"pawn", {4, 4}, "move[0,0], dest[4,4]"}});
  auto game = Make();
  ASSERT_NE(game, nullptr);
  Chess::CHESS_PIECE* rook = game->FindChessPiece("rook");
  ASSERT_NE(rook, nullptr);
  // As the checks here show, GiveHint answers 2 when a route starts, 3 while one is showing and 0
  // when there is none. The pawn already stands on its destination, so the route has to be the
  // rook's.
  EXPECT_EQ(game->GiveHint(0), 2);
  // Six steps: right, down three, left; the first cell (its own) shown and
  // dropped already.
  ASSERT_EQ(game->hintRoute.size(), 6u);
  // The route leaves out the starting cell, so the comparison begins from where the rook stands.
  // Several six-step detours exist, so the loop checks each step instead of exact cells.
  Cell last = At(rook);
  for (const Cell& cell : game->hintRoute) {
    EXPECT_EQ(std::abs(cell.first - last.first) + std::abs(cell.second - last.second), 1) << "one rook step";
    EXPECT_NE(cell, Cell(0, 2)) << "never the statue's cell";
    last = cell;
  }
  EXPECT_EQ(last, Cell(0, 4));
  EXPECT_EQ(game->GiveHint(0), 3) << "a route still shown";
  EXPECT_TRUE(game->IsBusy());
  // 0.3 s is short of the 0.5 s HintTime, so all six cells stay; at 0.6 s the first one goes. Five
  // ticks of 0.51 s then clear the other five.
  game->Tick(0.3f);
  EXPECT_EQ(game->hintRoute.size(), 6u);
  game->Tick(0.3f);
  EXPECT_EQ(game->hintRoute.size(), 5u) << "one cell per HintTime";
  for (int i = 0; i < 5; ++i) game->Tick(0.51f);
  EXPECT_TRUE(game->hintRoute.empty());
  EXPECT_FALSE(game->IsBusy());
  // Walled in: no hint at all.
  game->FindChessPiece("statue")->cellX = 1;
  game->FindChessPiece("statue")->cellY = 0;
  game->FindChessPiece("pawn")->cellX = 0;
  game->FindChessPiece("pawn")->cellY = 1;
  EXPECT_EQ(game->GiveHint(0), 0);
}

// The stone's only move leads to its own cell. The other entries carry a move with one number, an
// empty destination and a second board.
TEST_F(ChessTest, NoRouteLeadsAnywhereFromAPieceThatOnlyStaysAndBadDataIsLogged) {
  LogCapture log;
  Board({{"stone", {1, 1}, "move[0,0], dest[3,3]"},
         {"lost", {0, 0}, "move[1], dest[], wiggle"},
         {"second", {4, 4}, "board"}});
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(log.Contains("second: Another board already exists: board !!"));
  EXPECT_EQ(game->FindChessPiece("second"), nullptr) << "a second board makes no piece";
  EXPECT_TRUE(log.Contains("Invalid parameter: move[1]"));
  EXPECT_TRUE(log.Contains("Invalid parameter: dest[]"));
  EXPECT_TRUE(log.Contains("lost: has no moves!!"));
  EXPECT_TRUE(log.Contains("lost: has no correct moves!!"));
  EXPECT_FALSE(game->CanPickPiece(game->FindChessPiece("lost")));
  Chess::CHESS_PIECE* stone = game->FindChessPiece("stone");
  ASSERT_NE(stone, nullptr);
  // Both searches share this vector, so the emptiness check covers the two failures together.
  std::vector<Cell> route;
  PZ2ChesslikePather pather(game.get());
  EXPECT_FALSE(pather.FindRoute(stone, 3, 3, route));
  EXPECT_FALSE(pather.FindRoute(stone, 1, 1, route)) << "its own cell";
  EXPECT_TRUE(route.empty());
  EXPECT_EQ(game->GiveHint(0), 0);
}

// With a width of 1 the grid is refused, and the knight keeps the off-board cell {-1, -1}, can't
// be picked up and gets no hint.
TEST_F(ChessTest, AOneCellWideBoardIsLoggedAndNothingMoves) {
  LogCapture log;
  Board({{"knight", {0, 0}, "move[1,2], dest[2,1]"}}, "Width[1], Height[5]");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(log.Contains("Unable to initialize game board, invalid grid size!!"));
  Chess::CHESS_PIECE* knight = game->FindChessPiece("knight");
  ASSERT_NE(knight, nullptr);
  EXPECT_EQ(At(knight), Cell(-1, -1));
  EXPECT_FALSE(game->CanPickPiece(knight));
  EXPECT_EQ(game->GiveHint(0), 0);
}

TEST_F(ChessTest, SolveSetsEveryPieceOnAFreeCellAndTheResetPutsThemBack) {
  Board({{"knight", {0, 0}, "move[1,2], dest[4,4]"},
         {"king", {2, 2}, "move[1,0], move[1,1], dest[0,4]"},
         {"statue", {2, 4}, "blocker"}},
        "Width[5], Height[5], EnableReset");
  auto game = Make();
  ASSERT_NE(game, nullptr);
  Chess::CHESS_PIECE* knight = game->FindChessPiece("knight");
  Chess::CHESS_PIECE* king = game->FindChessPiece("king");
  Chess::CHESS_PIECE* statue = game->FindChessPiece("statue");
  // The knight is moved and a hint started first, so that the reset has both a position and a
  // running route to undo.
  DropOn(*game, knight, {1, 2});
  ASSERT_EQ(At(knight), Cell(1, 2));
  EXPECT_EQ(game->GiveHint(0), 2);
  game->Reset(false);
  EXPECT_TRUE(game->hintRoute.empty()) << "the reset ends the hint";
  EXPECT_EQ(At(knight), Cell(0, 0));
  EXPECT_NEAR(knight->item->GetWorldPosition(true).y, 0.0f, 1e-5f);
  EXPECT_FALSE(statue->item->Active) << "a blocker stays still after the reset";
  // From {1, 2} the knight's pattern covers six board cells, from the corner two, so this shows
  // the list was rebuilt for the restored cell.
  EXPECT_EQ(knight->reachable.size(), 2u);
  // Neither piece can reach its destination in a single move from here, so Solve has to set them
  // there without regard to their moves; the statue keeps its cell.
  game->Solve();
  EXPECT_EQ(At(knight), Cell(4, 4));
  EXPECT_EQ(At(king), Cell(0, 4));
  EXPECT_EQ(At(statue), Cell(2, 4));
  EXPECT_NEAR(king->item->GetWorldPosition(true).x, 0.0f, 1e-5f);
  EXPECT_NEAR(king->item->GetWorldPosition(true).y, 0.4f, 1e-5f);
  EXPECT_TRUE(knight->placed && king->placed);
}

}  // namespace
