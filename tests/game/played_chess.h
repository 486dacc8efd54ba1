#pragma once
// The hall table's chess problem played as a player plays it: each figure
// dragged a move at a time along the route its pather finds, for the
// played tests that meet it.

#include <SDL2/SDL.h>

#include <cstddef>
#include <vector>

#include "core/vec.h"
#include "game/minigames/pz2_minigame_chesslike.h"
#include "game/played_game.h"
#include "hom/play/item/hom_item.h"

namespace played_game {

template <class Base>
class ChessMoves : public Base {
 protected:
  using Chess = PZ2MinigameChesslike;
  using ChessCell = Chess::Cell;

  static math::Vec2 ChessCellCentre(const Chess* game, const ChessCell& cell) {
    return game->CellPosition(cell.first, cell.second) + game->cellSize * 0.5f;
  }
  // Pressed on the figure, led with the button held by the offset from its
  // cell to the other, in small steps, and let go there.
  void MoveFigure(Chess* game, Chess::CHESS_PIECE* piece, const ChessCell& to) {
    const math::Vec2 from = this->CentreOf(piece->item);
    const math::Vec2 by = ChessCellCentre(game, to) - ChessCellCentre(game, {piece->cellX, piece->cellY});
    this->MoveTo(from.x, from.y);
    this->Frames(3);
    this->Button(SDL_MOUSEBUTTONDOWN);
    this->Frames(3);
    for (int step = 1; step <= 8; ++step) {
      const float t = static_cast<float>(step) / 8.0f;
      this->MoveTo(from.x + by.x * t, from.y + by.y * t);
    }
    this->Frames(3);
    this->Button(SDL_MOUSEBUTTONUP);
    this->Frames(6);
  }
  // Walked cell by cell along the route, until the problem is gone.
  void WalkFigure(Chess* game, const char* name, const std::vector<ChessCell>& route) {
    for (const ChessCell& cell : route) {
      if (!Base::template Live<Chess>("chess_problem")) return;
      Chess::CHESS_PIECE* piece = game->FindChessPiece(name);
      ASSERT_NE(piece, nullptr);
      ASSERT_NO_FATAL_FAILURE(MoveFigure(game, piece, cell));
      if (!Base::template Live<Chess>("chess_problem")) return;
      ASSERT_EQ(ChessCell(piece->cellX, piece->cellY), cell) << name << "\n" << this->Log();
    }
  }
  // The figure walked from where it stands to the cell along a shortest
  // route; answers the route's length in cells, its start included.
  size_t WalkFigureTo(Chess* game, const char* name, const ChessCell& target) {
    Chess::CHESS_PIECE* piece = game->FindChessPiece(name);
    EXPECT_NE(piece, nullptr) << name;
    if (!piece) return 0;
    std::vector<ChessCell> route;
    {
      PZ2ChesslikePather pather(game);
      EXPECT_TRUE(pather.FindRoute(piece, target.first, target.second, route)) << name;
    }
    const size_t length = route.size();
    if (route.empty()) return 0;
    route.erase(route.begin());
    WalkFigure(game, name, route);
    return length;
  }
};

}  // namespace played_game
