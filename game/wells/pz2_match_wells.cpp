/*
 * Builds and runs a small path-matching board and puts three match minigames into the factory.
 * SetUpWell lays out a 6 by 6 grid and loads the round's well file; OnNewGame loads it again when
 * needed and slides the board in. A path handed to ProcessPath lowers the tiles under its blocks,
 * and the game ends when no tile is left. Tick recolours a settled board that holds no path.
 * PZ2WellRules keeps no state of its own: progress lives in the cells' type and the board's
 * complete flag.
 */
#include "game/wells/pz2_match_wells.h"

#include <vector>

#include "core/random.h"
#include "hom/data/minigame_data.h"
#include "game/wells/pz2_matchpath_well.h"
#include "hom/minigame/hom_minigame_factory.h"

namespace pz2 {

namespace {

constexpr int32_t kColours[PZ2WellRules::kColourCount] = {well::kColorRed, 1, well::kColorBlue, 3};
constexpr float kCellPixels = 48.0f;
constexpr float kScreenWidth = 1366.0f;
constexpr float kScreenHeight = 768.0f;

std::string WellFileOf(const hom::HOMMinigameBase& minigame) {
  const hom::MinigameInfo* info = minigame.GetRecord();
  return info ? info->customData : std::string();
}

}  // namespace

// ---- blocks and rules

void PZ2SimpleWellBlock::LoadVisual() {
  // The record is null for these blocks, so the name comes from colour and state alone: a selected
  // block whose colour is named red asks for wells/block_red_on.png.
  const std::string name = "wells/block_" + well::BlockColorName(colour) + (state == kStateSelected ? "_on" : "") + ".png";
  sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
}

void PZ2WellRules::Lay(hom::HOMWell& board, int32_t columns, int32_t rows) {
  // Positions are fractions of the screen. Six columns take 6 * 48 = 288 pixels, or 288 / 1366 =
  // 0.211 of the width, which leaves an origin of about 0.395, pixel 539.
  const math::Vec2 cell(kCellPixels / kScreenWidth, kCellPixels / kScreenHeight);
  const math::Vec2 size(cell.x * static_cast<float>(columns), cell.y * static_cast<float>(rows));
  const math::Vec2 origin((1.0f - size.x) * 0.5f, (1.0f - size.y) * 0.5f);
  board.SetGeometry(columns, rows, origin, size, cell);
  board.SetBaseOrigin(origin);
  board.BuildSpawnList();
}

int32_t PZ2WellRules::RandomColour() { return kColours[num::CRandom::Next() % kColourCount]; }

well::BaseBlock* PZ2WellRules::MakeBlock(hom::HOMWell& board, int32_t colour) {
  auto* block = new PZ2SimpleWellBlock(&board);
  block->SetColor(colour);
  block->LoadVisual();
  return block;
}

void PZ2WellRules::ShowTile(hom::HOMWell::WELL_CELL& cell) {
  if (cell.type <= 0) {
    cell.sprite.Release();
    return;
  }
  // Levels above 2 share the picture of level 2, so a tile going from 3 to 2 looks the same.
  cell.sprite.Load("wells/tile_" + std::to_string(cell.type > 2 ? 2 : cell.type) + ".png", {0.0f, 0.0f},
                   {1.0f, 1.0f}, false);
  cell.sprite.size = math::Vec2(kCellPixels / kScreenWidth, kCellPixels / kScreenHeight);
}

// PZ2SimpleWellBlock does not call ClearOverTile, so the tile is lowered here at once. A cell at 0
// or below is left alone, which keeps a bare cell from turning into a hole.
void PZ2WellRules::LowerTileUnder(hom::HOMWell& board, well::BaseBlock* block) {
  if (!block) return;
  int32_t column, row;
  block->GetCell(column, row);
  hom::HOMWell::WELL_CELL* cell = board.GetCell(column, row);
  if (!cell || cell->type <= 0) return;
  --cell->type;
  ++cell->hits;
  ShowTile(*cell);
}

bool PZ2WellRules::AllTilesCleared(hom::HOMWell& board) {
  for (int32_t i = 0; i < board.CellCount(); ++i)
    if (board.Tiles()[i].type > 0) return false;
  return true;
}

void PZ2WellRules::Recolour(hom::HOMWell& board) {
  for (int32_t row = 0; row < board.rows; ++row)
    for (int32_t column = 0; column < board.columns; ++column)
      if (well::BaseBlock* block = board.GetBlock(column, row)) {
        block->SetColor(RandomColour());
        block->LoadVisual();
      }
}

// ---- match path

well::BaseBlock* PZ2RopePathWell::SpawnBlock(int32_t, int32_t, float) {
  return PZ2WellRules::MakeBlock(*this, PZ2WellRules::RandomColour());
}

well::BaseBlock* PZ2RopePathWell::CreateBlock(const std::string&, const std::string& colour, int32_t, int32_t,
                                               int32_t, int32_t) {
  return PZ2WellRules::MakeBlock(*this, well::BlockColorFromName(colour));
}

void PZ2RopePathWell::InitCell(WELL_CELL& cell, int32_t column, int32_t row, int32_t type) {
  HOMMatchPathWell::InitCell(cell, column, row, type);
  PZ2WellRules::ShowTile(cell);
}

void PZ2RopePathWell::ProcessPath(hom::MATCH_PATH& path) {
  // Tiles go first, while the path's blocks can still be asked for their cells; the base class
  // takes over the path after that.
  for (well::BaseBlock* block : path.blocks) PZ2WellRules::LowerTileUnder(*this, block);
  HOMMatchPathWell::ProcessPath(path);
  if (!complete && PZ2WellRules::AllTilesCleared(*this)) {
    complete = true;
    SlideOut();
  }
}

void PZ2RopePathWell::Tick(float dt) {
  HOMMatchPathWell::Tick(dt);
  if (complete || IsSliding() || busy || !currentPath.blocks.empty()) return;
  // A board without a path of three is dealt new colours, once it has
  // settled.
  std::vector<std::unique_ptr<hom::MATCH_PATH>> groups;
  noMoves = FindGroups(groups) == 0 && HasCells();
  // The new colours may again hold no path; the next settled tick searches once more and deals
  // again.
  if (noMoves) PZ2WellRules::Recolour(*this);
}

void PZ2RopePathWell::ShowHint(const hom::MATCH_PATH& group) {
  for (well::BaseBlock* block : group.blocks)
    if (auto* own = dynamic_cast<hom::HOMMinigameWellBlock*>(block)) own->Wobble(false, 1.0f);
}

void PZ2RopePathWell::ClearAllTiles() {
  for (int32_t i = 0; i < CellCount(); ++i) {
    WELL_CELL& cell = Tiles()[i];
    if (cell.type <= 0) continue;
    cell.type = 0;
    PZ2WellRules::ShowTile(cell);
  }
  // A board already won has started its slide, so SlideOut is not called a second time.
  if (complete) return;
  complete = true;
  SlideOut();
}

void PZ2MinigameRopePath::SetUpWell() {
  auto* board = GetPathWell();
  if (!board) return;
  PZ2WellRules::Lay(*board, 6, 6);
  board->trail->LoadTrailImage("wells/spark.png");
  board->trail->sprite.size = math::Vec2(12.0f / kScreenWidth, 12.0f / kScreenHeight);
  board->LoadRoundFile(WellFileOf(*this));
  loadedRound = GetRound();
}

void PZ2MinigameRopePath::OnNewGame() {
  auto* board = GetPathWell();
  if (!board) return;
  // A later round, or a reset that emptied the board, loads the round's file.
  if (loadedRound != GetRound() || !board->GetBlock(0, board->rows - 1)) {
    board->DeleteAllBlocks();
    board->LoadRoundFile(WellFileOf(*this));
    loadedRound = GetRound();
  }
  if (!board->IsEdited()) board->SlideIn();
}

void PZ2MinigameRopePath::Solve() {
  // Read before the base solve, so the answer tells whether the game was already ending when the
  // solve was asked for.
  const bool ending = IsEndEffectRunning(false);
  HOMMinigameMatchPath::Solve();
  if (ending) return;
  if (auto* board = dynamic_cast<PZ2RopePathWell*>(GetPathWell())) board->ClearAllTiles();
}

int32_t PZ2MinigameRopePath::GiveHint(int32_t kind) {
  (void)kind;
  auto* board = GetPathWell();
  if (!board || board->complete) return 0;
  std::vector<std::unique_ptr<hom::MATCH_PATH>> groups;
  // Leaving here on no groups also keeps the remainder below from dividing by zero. With 3 groups,
  // a draw of 7 picks group 7 % 3 = 1.
  if (board->FindGroups(groups) == 0) return 0;
  board->ShowHint(*groups[static_cast<size_t>(num::CRandom::Next()) % groups.size()]);
  return 2;
}

void RegisterMatchWells() {
  hom::HOMMinigameFactory::Instance().Add("pz_match3", &PZ2MinigameMatch3::Create, true);
  hom::HOMMinigameFactory::Instance().Add("pz_matchpath", &PZ2MinigameMatchPath::Create, true);
  hom::HOMMinigameFactory::Instance().Add("pz_ropepath", &PZ2MinigameRopePath::Create, true);
}

}  // namespace pz2
