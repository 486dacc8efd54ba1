// The hall table's chess problem, played as a player plays it with window
// events: the knight dragged onto a cell no knight's move reaches goes back;
// the hint button shows a figure's route cell by cell; that figure walked
// along the route move by move, the other one along a route round the rook
// statue, which solves the problem.

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/played_chess.h"
#include "game/played_minigame.h"
#include "game/ui/pz2_game_ui.h"
#include "game/play/pz2_hint.h"
#include "game/minigames/pz2_minigame_chesslike.h"
#include "hom/data/item_list_data.h"
#include "hom/play/item/hom_item.h"
#include "hom/play/room/hom_room.h"
#include "ui/ui_manager.h"

namespace {

using Chess = PZ2MinigameChesslike;
using Cell = Chess::Cell;

class ChessProblemPlay : public played_game::ChessMoves<played_game::PlayedMinigame> {
 protected:
  // A point of the table that no other thing of the hall covers.
  math::Vec2 OnTable(const hom::HOMItem* table) {
    for (float y = table->Position.y + 0.005f; y < table->Position.y + table->Size.y; y += 0.005f)
      for (float x = table->Position.x + 0.005f; x < table->Position.x + table->Size.x; x += 0.005f)
        if (Room()->HitTestItems({x, y}) == table) return {x, y};
    ADD_FAILURE() << "the table is covered everywhere";
    return CentreOf(table);
  }
};

TEST_F(ChessProblemPlay, TheHintedRouteAndARouteRoundTheStatueSolveTheProblem) {
  Play(
      [&] {
        ASSERT_NO_FATAL_FAILURE(WalkInto("hall"));
        hom::HOMItem* table = Room()->FindItem("hall_chess_table");
        ASSERT_NE(table, nullptr);
        const math::Vec2 at = OnTable(table);
        Click(at, {.before = 2, .after = 20});
        auto* game = UntilOpen<Chess>("chess_problem", "chess_solved");
        ASSERT_NE(game, nullptr) << Log();
        ASSERT_EQ(game->width, 5);
        Chess::CHESS_PIECE* knight = game->FindChessPiece("chess_knight");
        Chess::CHESS_PIECE* king = game->FindChessPiece("chess_king");
        Chess::CHESS_PIECE* statue = game->FindChessPiece("chess_rook_statue");
        ASSERT_TRUE(knight && king && statue);
        EXPECT_EQ(Cell(knight->cellX, knight->cellY), Cell(0, 0));
        EXPECT_EQ(Cell(king->cellX, king->cellY), Cell(4, 0));
        EXPECT_EQ(Cell(statue->cellX, statue->cellY), Cell(2, 2));
        EXPECT_TRUE(statue->blocker);
        EXPECT_TRUE(game->IsResetEnabled());
        Keep("chess_start");

        // No knight's move: back to its cell.
        ASSERT_NO_FATAL_FAILURE(MoveFigure(game, knight, {1, 1}));
        EXPECT_EQ(Cell(knight->cellX, knight->cellY), Cell(0, 0));
        EXPECT_NEAR(knight->item->Position.x, game->CellPosition(0, 0).x, 1e-4f);

        // The hint: a route of one figure, shown a cell at a time.
        ASSERT_NO_FATAL_FAILURE(ClickHint(2));
        ASSERT_FALSE(game->hintRoute.empty()) << "a route is shown\n" << Log();
        const std::vector<Cell> route = game->hintRoute;
        // The route ends on the hinted figure's own cell.
        ASSERT_TRUE(route.back() == Cell(4, 4) || route.back() == Cell(0, 4));
        const bool knightHinted = route.back() == Cell(4, 4);
        const char* hinted = knightHinted ? "chess_knight" : "chess_king";
        const char* other = knightHinted ? "chess_king" : "chess_knight";
        Chess::CHESS_PIECE* first = knightHinted ? knight : king;
        // The whole route, from the figure's cell; the hint shows its tail.
        std::vector<Cell> full;
        {
          PZ2ChesslikePather pather(game);
          ASSERT_TRUE(pather.FindRoute(first, route.back().first, route.back().second, full));
        }
        ASSERT_GE(full.size(), route.size() + 1);
        EXPECT_TRUE(std::equal(route.begin(), route.end(), full.end() - static_cast<std::ptrdiff_t>(route.size())));
        full.erase(full.begin());
        Keep("chess_hint_first_cell");
        size_t shown = route.size();
        for (int i = 0; i < 60 * 20 && !game->hintRoute.empty(); ++i) {
          Frame();
          if (game->hintRoute.size() != shown) {
            EXPECT_EQ(game->hintRoute.size(), shown - 1) << "one cell at a time";
            shown = game->hintRoute.size();
            if (!game->hintRoute.empty()) {
              EXPECT_EQ(game->hintRoute.front(), route[route.size() - shown]);
            }
          }
        }
        EXPECT_TRUE(game->hintRoute.empty()) << "the route shown to its end";
        ASSERT_NO_FATAL_FAILURE(WalkFigure(game, hinted, full));
        Keep("chess_hinted_home");

        // The other figure along a shortest route from where it stands.
        Chess::CHESS_PIECE* second = game->FindChessPiece(other);
        ASSERT_NE(second, nullptr);
        const Cell target = second == king ? Cell(0, 4) : Cell(4, 4);
        std::vector<Cell> rest;
        PZ2ChesslikePather pather(game);
        ASSERT_TRUE(pather.FindRoute(second, target.first, target.second, rest));
        ASSERT_GE(rest.size(), 2u);
        if (second == king) {
          EXPECT_EQ(rest.size(), 6u) << "five king's steps round the statue";
          EXPECT_EQ(std::count(rest.begin(), rest.end(), Cell(2, 2)), 0);
        }
        rest.erase(rest.begin());
        ASSERT_NO_FATAL_FAILURE(WalkFigure(game, other, rest));
        for (int i = 0; i < 900 && !Holds("chess_solved"); ++i) Frame();
        EXPECT_TRUE(Holds("chess_solved")) << Log();
      });
}

}  // namespace
