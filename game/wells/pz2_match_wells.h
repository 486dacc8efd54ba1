#pragma once
// The hall rope's path well "pz_ropepath", the least form of the game's
// match-path well (game/wells/pz2_matchpath_well.h): plain blocks of four colours, a cleared block
// lowering the tile it stood on by one, and a board won once no tile is
// above 0. The well file is named by the minigame's CustomData; its later
// rounds by the well base's "_n" rule. The blocks, tiles and sparks are
// pictures of "wells/". The match-three well is game/wells/pz2_match3_well.h.

#include <cstdint>
#include <string>

#include "hom/minigame/well/hom_match3_well.h"
#include "hom/minigame/well/hom_matchpath_well.h"
#include "game/wells/pz2_match3_well.h"
#include "game/wells/pz2_well_blocks.h"

namespace pz2 {

// The least form's block: pictures of "wells/" by colour alone.
class PZ2SimpleWellBlock : public PZ2WellBlock {
 public:
  explicit PZ2SimpleWellBlock(well::BaseWell* owner) : PZ2WellBlock(owner, nullptr) {}
  void LoadVisual() override;
};

// What both boards share: the grid laid out in the screen's middle, the
// blocks, the tiles and the goal.
class PZ2WellRules {
 public:
  static constexpr int32_t kColourCount = 4;
  // 48-pixel cells, the board centred on the 1366 x 768 screen.
  static void Lay(hom::HOMWell& board, int32_t columns, int32_t rows);
  static well::BaseBlock* MakeBlock(hom::HOMWell& board, int32_t colour);
  static int32_t RandomColour();
  // The tile under the block goes down one level.
  static void LowerTileUnder(hom::HOMWell& board, well::BaseBlock* block);
  static void ShowTile(hom::HOMWell::WELL_CELL& cell);
  static bool AllTilesCleared(hom::HOMWell& board);
  // Every block a fresh colour, for a board left without a move.
  static void Recolour(hom::HOMWell& board);
};

class PZ2RopePathWell : public hom::HOMMatchPathWell {
 public:
  explicit PZ2RopePathWell(hom::HOMMinigameWell* owner) : HOMMatchPathWell(owner) {}
  bool UsesCells() const override { return true; }
  bool IsSpawnCell(int32_t column, int32_t row) override {
    (void)column;
    return row == 0;
  }
  well::BaseBlock* SpawnBlock(int32_t column, int32_t row, float delay) override;
  well::BaseBlock* CreateBlock(const std::string& kind, const std::string& colour, int32_t column, int32_t row,
                               int32_t columns, int32_t rows) override;
  void InitCell(WELL_CELL& cell, int32_t column, int32_t row, int32_t type) override;
  void ProcessPath(hom::MATCH_PATH& path) override;
  void Tick(float dt) override;
  // The group's blocks wobble for a second.
  void ShowHint(const hom::MATCH_PATH& group) override;
  // Every tile down to 0: the board is done and slides out.
  void ClearAllTiles();
};

class PZ2MinigameRopePath : public hom::HOMMinigameMatchPath {
 public:
  explicit PZ2MinigameRopePath(hom::HOMRoom* owner) : HOMMinigameMatchPath(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameRopePath(room); }
  hom::HOMWell* CreateWell() override { return new PZ2RopePathWell(this); }
  void SetUpWell() override;
  void OnNewGame() override;
  int32_t GiveHint(int32_t kind) override;
  // The framework's solve takes the blocks away but lowers no tile, and
  // the rope is untied only once no tile is left: the solve clears them.
  void Solve() override;

 private:
  int32_t loadedRound = 0;
};

// "pz_match3", "pz_matchpath" and "pz_ropepath" in the minigame factory.
void RegisterMatchWells();

}  // namespace pz2
