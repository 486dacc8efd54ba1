#pragma once
// The sliding-tile kinds.
//
// hom::HOMMinigamePictureSlide ("pictureslide"): the classic sliding
// picture. The pieces of a picture lie on a grid with one cell empty (the
// first free cell, or with "RandomHole" the cell of a piece taken away and
// shown again at the win); a fresh start scrambles the board by random
// moves from the solved one, so it is always solvable. A 4 by 4 board gives
// hints that keep it solvable.
//
// hom::HOMMinigameVertMatchSlide ("vertmatchslide"): rows of pieces slide
// left and right as a whole. A column whose pieces all belong to one
// column of the picture disappears and the pieces to its right close the
// gap; the puzzle is solved when a row is empty.
//
// hom::HOMMinigameUnblock ("unblock"): blocks of one or more cells slide on
// a grid, a wide block only across, a tall one only up and down, a square
// one both ways; each exit block must reach its exit cell, which may lie
// beyond the grid's edge behind a corridor of invisible blockers. Rounds
// may use different blocks. Hints play an effect along layout waypoints or
// take a block away.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/slider/hom_minigame_slider.h"

namespace hom {

class HOMEffect;
struct EffectInfo;

class HOMMinigamePictureSlide : public HOMMinigameSliderBase {
 public:
  explicit HOMMinigamePictureSlide(HOMRoom* owner) : HOMMinigameSliderBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigamePictureSlide(room); }

  static constexpr int32_t kScrambleMoves = 25;
  static constexpr int32_t kExtraBatches = 10;
  static constexpr int32_t kBatchMoves = 5;

  void ReadOptions() override;
  void BuildTiles() override;
  void Shuffle() override;
  bool IsBoardSolved() override;
  bool IsTileCorrect(SLIDE_TILE* tile) override;
  int32_t GiveHint(int32_t kind) override;
  void Solve() override;

  void SwapTiles(SLIDE_TILE* a, SLIDE_TILE* b);
  virtual SLIDE_TILE* PickNeighbour(int32_t column, int32_t row);
  void HomeCell(SLIDE_TILE* tile, int32_t& column, int32_t& row) const;
  int32_t HomeIndex(SLIDE_TILE* tile) const;
  int32_t CurrentIndex(SLIDE_TILE* tile) const;
  bool IsSolvable();

  bool randomHole = false;
  HOMItem* holeItem = nullptr;
  int32_t holeHomeRow = 0;
  // The empty cell while scrambling.
  int32_t holeColumn = -1;
  int32_t holeRow = -1;
};

class HOMMinigameVertMatchSlide : public HOMMinigameSliderBase {
 public:
  struct SLIDE_ROW {
    std::vector<SLIDE_TILE*> tiles;
    int32_t row = 0;
  };

  explicit HOMMinigameVertMatchSlide(HOMRoom* owner) : HOMMinigameSliderBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameVertMatchSlide(room); }

  void BuildTiles() override;
  void Shuffle() override;
  bool IsBoardSolved() override;
  bool IsTileCorrect(SLIDE_TILE* tile) override {
    (void)tile;
    return false;
  }
  bool SnapsToGrid() override { return false; }
  bool CanMoveY(SLIDE_TILE* tile) override {
    (void)tile;
    return false;
  }
  void MoveTile(SLIDE_TILE* tile, const math::Vec2& delta, bool push, bool nested) override;
  void Tick(float dt) override;
  void Stop() override;

  void AddToRow(SLIDE_TILE* tile);
  void DetachTile(SLIDE_TILE* tile);
  void MoveRow(std::vector<SLIDE_TILE*>& rowTiles, const math::Vec2& delta);
  bool FindMatch(SLIDE_TILE* tile);
  bool FindMatch();
  void RemoveColumn(int32_t column);
  int32_t HomeColumn(SLIDE_TILE* tile) const;

  std::vector<SLIDE_ROW> rowRecords;
  int32_t matchedColumn = -1;
  bool settingUp = true;

 protected:
  void ReleaseHeld() override;
  // The held piece's whole row goes back to where it stood at the anchor,
  // each piece on its own cell, so that a drag step moves the row as one
  // and a piece held back by its neighbour in one step is not shifted on.
  void PlaceHeldAt(SLIDE_TILE* tile, const math::Vec2& at) override;

 private:
  // The held row's cells at the current anchor.
  SLIDE_TILE* anchoredTile = nullptr;
  math::Vec2 anchoredAt{0.0f, 0.0f};
  std::vector<std::pair<SLIDE_TILE*, math::Vec2>> anchoredRow;
  void SettleRow(int32_t row);
};

class HOMMinigameUnblock : public HOMMinigameSliderBase {
 public:
  struct UNBLOCK_GOAL {
    SLIDE_TILE* tile = nullptr;
    std::vector<std::pair<int32_t, int32_t>> cells;
  };
  // Makes the hint effect from its record and the waypoints' parameter
  // text; the tests may replace it.
  using EffectMaker = HOMEffect* (*)(const EffectInfo* info, const std::string& parameters);
  static EffectMaker& HintEffectMaker();

  explicit HOMMinigameUnblock(HOMRoom* owner) : HOMMinigameSliderBase(owner) {}
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameUnblock(room); }

  void ReadOptions() override;
  void BuildTiles() override;
  void Shuffle() override {}
  bool IsBoardSolved() override;
  bool IsTileCorrect(SLIDE_TILE* tile) override {
    (void)tile;
    return false;
  }
  bool IsResetEnabled() override { return true; }
  bool CanMoveX(SLIDE_TILE* tile) override;
  bool CanMoveY(SLIDE_TILE* tile) override;
  void SetupGrid() override;
  void Start() override;
  void Reset(bool flag) override;
  void Solve() override;
  void OnRoundWon(bool last, bool sound) override;
  int32_t GiveHint(int32_t kind) override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;

  void AddListedBlock(const std::string& name, const ItemListEntry* entry);
  bool IsGoalTile(SLIDE_TILE* tile) const;
  void BeginRound();
  static int32_t CellCount(float length, float cell);
  // The 1-based exit column and row of an entry's Params; -1 when absent.
  static void ExitOf(const ItemListEntry* entry, int32_t& x, int32_t& y);

  bool placing = false;
  bool freeMove = false;
  bool exitItemFreeMove = false;
  int32_t gridSizeX = -1;
  int32_t gridSizeY = -1;
  math::Vec2 gridExtent{0.0f, 0.0f};
  std::vector<int32_t> hintPath;
  bool hintRemove = false;
  std::vector<SLIDE_TILE*> exitTiles;
  std::vector<UNBLOCK_GOAL> goals;
};

}  // namespace hom
