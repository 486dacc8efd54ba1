#pragma once
// The game's match-path board and its minigame "pz_matchpath". As on the
// match-three board, a record gives the cell size, pictures, effects and
// sounds, the well file lays the tiles, and a block cleared over a tile
// takes one level off it; but the blocks never fall: every playable cell
// refills in place with a block of a weighted random colour. Each round
// has its own record, named after CustomData and the round ("P_001",
// "P_002", ...). The board is won once no tile is left and it has been
// quiet half a second; it then slides out.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "game/wells/pz2_well_blocks.h"
#include "game/wells/pz2_well_sfx.h"
#include "hom/minigame/well/hom_matchpath_well.h"

struct PZ2Match3Info;

namespace pz2 {

class PZ2MatchPathWell : public hom::HOMMatchPathWell {
 public:
  explicit PZ2MatchPathWell(hom::HOMMinigameWell* owner);
  ~PZ2MatchPathWell() override;

  void LoadLevel(PZ2Match3Info* record);

  bool UsesCells() const override { return true; }
  well::BaseBlock* CreateBlock(const std::string& kind, const std::string& colour, int32_t column, int32_t row,
                               int32_t columns, int32_t rows) override;
  void Tick(float dt) override;
  void Render() override;
  well::BaseBlock* SpawnBlock(int32_t column, int32_t row, float delay) override;
  void Fill() override;
  bool IsSpawnCell(int32_t column, int32_t row) override;
  void Refill() override;
  void InitCell(WELL_CELL& cell, int32_t column, int32_t row, int32_t type) override;
  void TickCell(WELL_CELL& cell, float dt) override;
  void RenderCell(WELL_CELL& cell) override;
  void ShowHint(const hom::MATCH_PATH& path) override;
  void RaiseTile(WELL_CELL& cell) override;
  void LowerTile(WELL_CELL& cell) override;
  // Its own editing switch, or a tile editor open on it.
  bool IsEdited() const override { return editing || HOMMatchPathWell::IsEdited(); }

  // Every possible path into the caller's list; each block of path i gets
  // path index i (the others -1). Answers how many.
  int32_t FindPaths(std::vector<std::unique_ptr<hom::MATCH_PATH>>& list);
  // An empty name closes the tile editor and deals afresh; any other name
  // opens it on the board at rest.
  void OpenEditor(const std::string& name);
  // The player's answer to the no-paths prompt: every block replaced.
  void OnNoMovesConfirmed();
  // The path index of every block, as "%i" lines at their cells.
  std::vector<std::pair<math::Vec2, std::string>> DebugLabels();
  // The labels above as developer texts at the blocks.
  void DebugDraw();
  // Over the board once drawn: the labels while items are debugged.
  void RenderOverlay() override;
  PZ2WellSFX* GetSFX() const { return sfx; }
  PZ2Match3Info* GetInfo() const { return info; }

  PZ2Match3Info* info = nullptr;
  math::Counter idleTimer{0.5f, 0.5f};
  int32_t remainingTiles = 0;
  // Made or moved since the last tick: the board is not quiet.
  bool changed = false;
  bool editing = false;
  bool promptShown = false;

 private:
  std::shared_ptr<PZ2MatchPathWell*> self;
  PZ2WellSFX* sfx = nullptr;
  void ShowTileImage(WELL_CELL& cell);
};

class PZ2MinigameMatchPath : public hom::HOMMinigameMatchPath {
 public:
  explicit PZ2MinigameMatchPath(hom::HOMRoom* owner) : HOMMinigameMatchPath(owner) {}
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameMatchPath(room); }
  void Restart() override;
  int32_t GiveHint(int32_t kind) override;
  // The framework's solve takes the blocks away, which wears each tile by
  // one hit only; the pebbles are cleared once no sand is left, so the
  // solve clears every tile.
  void Solve() override;
  hom::HOMWell* CreateWell() override { return new PZ2MatchPathWell(this); }
  void SetUpWell() override;
  void OnNewGame() override;
  std::string GetBackgroundName() override;
  PZ2MatchPathWell* GetBoard() const { return dynamic_cast<PZ2MatchPathWell*>(GetWell()); }
  // CustomData and the round in three digits: "P_001", "P_002", ...
  std::string RecordName();
};

}  // namespace pz2
