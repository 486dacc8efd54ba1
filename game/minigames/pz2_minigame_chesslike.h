#pragma once
// "pz_chesslike": a board of square cells painted on one room item (its
// item-list entry's AppData "board") and pieces that move like chess
// pieces. A piece's AppData lists its moves "move[1,2]" (each standing for
// its mirror images), the cells it belongs on "dest[4,4]" and "blocker" for
// a piece that never moves. A piece may be dropped only on a free cell one
// move away; the board is solved when every piece but the blockers stands
// on one of its cells. A hint walks a shortest legal route cell by cell.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/counter.h"
#include "core/vec.h"
#include "hom/minigame/jigsaw/hom_minigame_jigsaw.h"
#include "platform/path/path_search.h"

namespace ui {
class UISprite;
}

class PZ2MinigameChesslike : public hom::HOMMinigameJigsaw {
 public:
  using Cell = std::pair<int32_t, int32_t>;

  struct CHESS_PIECE : JIGSAW_PIECE {
    math::Vec2 offset;
    int32_t cellX = -1;
    int32_t cellY = -1;
    bool blocker = false;
    std::vector<Cell> moves;
    std::vector<Cell> reachable;
    std::vector<Cell> destinations;
  };

  explicit PZ2MinigameChesslike(hom::HOMRoom* owner);
  ~PZ2MinigameChesslike() override;
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameChesslike(room); }

  void ReadOptions() override;
  void Start() override;
  void Tick(float dt) override;
  void Solve() override;
  void Reset(bool flag) override;
  void RenderMain(const math::Vec2& origin, float value) override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  int32_t GiveHint(int32_t kind) override;
  bool IsBusy() override;
  bool CanPickPiece(JIGSAW_PIECE* piece) override;
  bool IsPieceHintable(JIGSAW_PIECE* piece) override {
    (void)piece;
    return false;
  }
  bool IsPieceCorrect(JIGSAW_PIECE* piece) override;
  void ReadCustomData() override;
  // The pieces are set on the cells they stand on, never scattered.
  void Shuffle() override {}
  void RefreshPieces(bool initial) override;
  void SetPieceLayer(JIGSAW_PIECE* piece, int32_t kind) override;
  JIGSAW_PIECE* NewPiece() override { return new CHESS_PIECE(); }
  void DropPiece(JIGSAW_PIECE* piece, int32_t pointer) override;
  bool IsItemSkipped(hom::HOMItem* item, const hom::ItemListEntry* entry) override;
  bool AnimatesSolve() override { return false; }
  bool SnapsToHome() override { return false; }
  bool LocksPlacedPieces() override { return false; }

  // Each piece stored on the cell under its reference point.
  void PlacePieces();
  // The cells of the piece's moves on the board, each once.
  void ComputeReachable(CHESS_PIECE* piece) const;
  // The cell under a point of the board; false off the board.
  bool CellAt(const math::Vec2& point, Cell& cell) const;
  bool CellOf(const CHESS_PIECE* piece, Cell& cell) const;
  math::Vec2 CellPosition(int32_t x, int32_t y) const;
  // Another piece (blockers too) stands on the cell.
  bool IsOccupied(const CHESS_PIECE* piece, int32_t x, int32_t y) const;
  bool OnBoard(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // The piece moved onto the cell, its item set on it.
  void MoveTo(CHESS_PIECE* piece, int32_t x, int32_t y);
  CHESS_PIECE* Piece(size_t index) const { return static_cast<CHESS_PIECE*>(pieces[index].get()); }
  CHESS_PIECE* FindChessPiece(const std::string& itemName) const;
  // The one piece held by the first pointer, else null.
  CHESS_PIECE* HeldPiece() const;

  // The mirror images of a move in their order.
  static std::vector<Cell> MirrorImages(const Cell& move);

  hom::HOMItem* board = nullptr;
  std::unique_ptr<ui::UISprite> gridImage;
  math::Vec2 cellSize;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Cell> hintRoute;
  math::Counter hintStep;
  // The layer the pieces are stacked under (the board's, less one).
  int32_t dragLayer = 0;
  int32_t restingLayer = 0;

 private:
  void ReadAppData(CHESS_PIECE* piece);
};

// The board as a graph for the route search: one node per cell, a step
// for each legal move of the moving piece.
class PZ2ChesslikePather : public platform::path::Graph {
 public:
  explicit PZ2ChesslikePather(PZ2MinigameChesslike* minigame);

  float EstimateCost(platform::path::State from, platform::path::State to) override;
  void ListAdjacent(platform::path::State state, std::vector<platform::path::StateCost>& adjacent) override;

  // The route from the piece's cell to the target, both included.
  bool FindRoute(PZ2MinigameChesslike::CHESS_PIECE* piece, int32_t x, int32_t y,
                 std::vector<PZ2MinigameChesslike::Cell>& route);

 private:
  platform::path::State Node(int32_t x, int32_t y);

  PZ2MinigameChesslike* minigame_;
  PZ2MinigameChesslike::CHESS_PIECE* moving_ = nullptr;
  std::vector<PZ2MinigameChesslike::Cell> nodes_;
  int32_t width_ = 0;
  int32_t height_ = 0;
};
