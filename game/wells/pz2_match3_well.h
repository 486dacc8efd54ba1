#pragma once
// The game's match-three board and its minigame "pz_match3". The board's
// size, pictures, effects and sounds come from a match-three record: the
// cells of BlockSizeX x BlockSizeY pixels cover the screen, the well file
// lays the tiles and blocks, the deal starts without lines, and every
// block cleared over a tile takes one level off it (one a frame however
// many were cleared there). The board is won once no tile is left and it
// has been quiet half a second; it then slides out. With bombs on, a line
// of the player's late in the game may leave a bomb, a block that matches
// every colour and, when cleared, strikes every tile 2 cells around it.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/counter.h"
#include "game/wells/pz2_well_blocks.h"
#include "game/wells/pz2_well_sfx.h"
#include "hom/minigame/well/hom_match3_well.h"
#include "puzzle/well_border.h"

struct PZ2Match3Info;

namespace pz2 {

class PZ2Match3Well;

class PZ2Match3WellBorder : public well::WellBorder {
 public:
  PZ2Match3WellBorder(PZ2Match3Well* owner, const std::string& image);
  bool IsBorderCell(int32_t column, int32_t row) override { return IsOutside(column, row); }
  bool IsOpenCell(int32_t column, int32_t row) override { return IsInside(column, row); }
  bool IsOutside(int32_t column, int32_t row);
  bool IsInside(int32_t column, int32_t row) { return !IsOutside(column, row); }

 private:
  PZ2Match3Well* board;
};

class PZ2Match3Well : public hom::HOMMatch3Well {
 public:
  // Tries for one cell of the deal before a block that lines up is kept:
  // a record of one colour could otherwise deal for ever.
  static constexpr int32_t kFillTries = 50;
  static constexpr int32_t kBombRadius = 2;
  static constexpr int32_t kMaxBombs = 3;
  static constexpr int32_t kBombTileLimit = 10;

  explicit PZ2Match3Well(hom::HOMMinigameWell* owner);
  ~PZ2Match3Well() override;

  void LoadLevel(PZ2Match3Info* record);

  bool UsesCells() const override { return true; }
  void OnSettled() override;
  well::BaseBlock* CreateBlock(const std::string& kind, const std::string& colour, int32_t column, int32_t row,
                               int32_t columns, int32_t rows) override;
  void Tick(float dt) override;
  void Render() override;
  well::BaseBlock* SpawnBlock(int32_t column, int32_t row, float delay) override;
  void Restart() override;
  void Fill() override;
  bool IsSpawnCell(int32_t column, int32_t row) override;
  void Refill() override;
  void InitCell(WELL_CELL& cell, int32_t column, int32_t row, int32_t type) override;
  void TickCell(WELL_CELL& cell, float dt) override;
  void RenderCell(WELL_CELL& cell) override;
  void ShowHint(const MATCH_GROUP& group) override;
  void RaiseTile(WELL_CELL& cell) override;
  void LowerTile(WELL_CELL& cell) override;
  bool ResolveMatches() override;
  bool Matches(well::BaseBlock* b1, well::BaseBlock* b2, well::BaseBlock* b3, well::BaseBlock* b4,
               well::BaseBlock* b5) override;
  void OnMatches(MATCH_RESULT& result) override;
  void OnSwapStart(well::BaseBlock* a, well::BaseBlock* b) override;
  void OnSwapDone(well::BaseBlock* a, well::BaseBlock* b) override;
  void OnSwapMatched(well::BaseBlock* a, well::BaseBlock* b) override;
  bool CanSelect(well::BaseBlock* block) override;
  bool CanSwap(well::BaseBlock* block) override;
  bool IsMatchable(well::BaseBlock* block) override;
  // Its own editing switch, or a tile editor open on it.
  bool IsEdited() const override { return editing || HOMMatch3Well::IsEdited(); }

  // Every tile the bomb at the cell reaches is hit once; its effect covers
  // the part of the square on the board.
  void StrikeAround(well::BaseBlock* bomb);
  // The player's answer to the no-moves prompt: a fresh set of blocks.
  void OnNoMovesConfirmed();
  PZ2WellSFX* GetSFX() const { return sfx; }
  PZ2Match3Info* GetInfo() const { return info; }
  PZ2Match3WellBorder* GetBorder() const { return wellBorder.get(); }

  PZ2Match3Info* info = nullptr;
  math::Counter idleTimer{0.5f, 0.5f};
  int32_t remainingTiles = 0;
  int32_t bombCount = 0;
  bool bombsEnabled = false;
  math::Counter bombCooldown{3.0f, 3.0f};
  bool playerMatch = false;
  std::vector<int32_t> bombQueue;
  // Made or moved since the last tick: the board is not quiet.
  bool changed = false;
  bool editing = false;
  bool promptShown = false;

 private:
  // The prompt's handler reaches the board only while it lives.
  std::shared_ptr<PZ2Match3Well*> self;
  PZ2WellSFX* sfx = nullptr;
  std::unique_ptr<PZ2Match3WellBorder> wellBorder;
  void ShowTileImage(WELL_CELL& cell);
};

class PZ2MinigameMatch3 : public hom::HOMMinigameMatch3 {
 public:
  explicit PZ2MinigameMatch3(hom::HOMRoom* owner) : HOMMinigameMatch3(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameMatch3(room); }
  void ReadOptions() override;
  int32_t GiveHint(int32_t kind) override;
  hom::HOMWell* CreateWell() override { return new PZ2Match3Well(this); }
  void SetUpWell() override;
  void OnNewGame() override;
  std::string GetBackgroundName() override;
  PZ2Match3Well* GetBoard() const { return dynamic_cast<PZ2Match3Well*>(GetWell()); }

  bool useBomb = false;
};

}  // namespace pz2
