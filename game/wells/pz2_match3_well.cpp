/*
 * Builds a match-three level from its record, deals it without ready-made lines where it can, and
 * follows it until the last tile is gone. LoadLevel sets the grid, tiles, border and blocks; after
 * that Tick drives the board, with TickCell counting the tiles left. A player's swap sets
 * playerMatch, OnMatches reads it to queue cells for a bomb, and OnSettled turns at most one
 * queued block into one. The minigame class at the end picks the record, switches bombs on and
 * gives hints.
 */
#include "game/wells/pz2_match3_well.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "game/app/pz2_data.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/play/room/hom_room.h"

namespace pz2 {

namespace {

constexpr uint32_t kSwapTint = 0x40FFFFFFu;
constexpr uint32_t kNoTint = 0xFFFFFFFFu;

void Assert(const char* what) { LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! --- " << what; }

bool IsBomb(const well::BaseBlock* block) { return block && block->colour == well::kColorAny; }

// A null block, or one that is not a PZ2WellBlock, makes the cast give null and so counts as no
// wall.
bool IsWall(const well::BaseBlock* block) {
  const auto* own = dynamic_cast<const PZ2WellBlock*>(block);
  return own && own->wall;
}

}  // namespace

// ---- the border

PZ2Match3WellBorder::PZ2Match3WellBorder(PZ2Match3Well* owner, const std::string& image)
    : WellBorder(owner, image, 0), board(owner) {}

// A missing cell and a negative type mean the same here, so the border follows holes in the board
// as well as its outer edge.
bool PZ2Match3WellBorder::IsOutside(int32_t column, int32_t row) {
  const hom::HOMWell::WELL_CELL* cell = board->GetCell(column, row);
  return !cell || cell->type < 0;
}

// ---- the board

PZ2Match3Well::PZ2Match3Well(hom::HOMMinigameWell* owner)
    : HOMMatch3Well(owner), self(std::make_shared<PZ2Match3Well*>(this)) {
  // The raw pointer is taken before the move, which leaves the local list empty. The well owns the
  // effects from then on, and sfx must not be deleted here.
  auto list = std::make_unique<PZ2WellSFX>(0, this);
  sfx = list.get();
  SetEffects(std::move(list));
}

PZ2Match3Well::~PZ2Match3Well() = default;

void PZ2Match3Well::LoadLevel(PZ2Match3Info* record) {
  // Both sizes are divisors further down, so zero or less is refused before anything on the board
  // has changed.
  if (!record || record->blockSizeX <= 0 || record->blockSizeY <= 0) {
    Assert("a match-three level needs a record with a block size");
    return;
  }
  info = record;
  remainingTiles = 0;
  idleTimer.Restart();
  // Dropped first, so a record without a border image does not keep the border of the level
  // before.
  wellBorder.reset();
  sfx->SetInfo(info);
  sfx->Load();
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const math::Vec2 cell(static_cast<float>(info->blockSizeX) * screen.inverseWidth,
                        static_cast<float>(info->blockSizeY) * screen.inverseHeight);
  // The extra column covers the remainder the cast cuts off. With a cell.x of 0.3, 1 / 0.3 gives
  // 3, plus one makes 4 columns, 1.2 screens wide. An exact fit gets one too: 0.25 gives 5.
  const int32_t columnCount = 1 + static_cast<int32_t>(1.0f / cell.x);
  const int32_t rowCount = 1 + static_cast<int32_t>(1.0f / cell.y);
  DeleteAllBlocks();
  SetGeometry(columnCount, rowCount, {0.0f, 0.0f}, {1.0f, 1.0f}, cell);
  SetBaseOrigin({static_cast<float>(info->wellOffsetX) * screen.inverseWidth,
                 static_cast<float>(info->wellOffsetY) * screen.inverseHeight});
  LoadRoundFile(info->well);
  // The border reads the cell types, so it can only be worked out once the round file has laid
  // them.
  if (!info->borderImg.empty()) {
    wellBorder = std::make_unique<PZ2Match3WellBorder>(this, info->borderImg);
    wellBorder->UpdateAllCells();
  }
  BuildSpawnList();
  Fill();
}

well::BaseBlock* PZ2Match3Well::CreateBlock(const std::string& kind, const std::string& colour, int32_t column,
                                            int32_t row, int32_t width, int32_t height) {
  if (!info) {
    Assert("a match-three block needs the level's record");
    return nullptr;
  }
  // An occupied area gives null rather than replacing what is there, so callers have to check the
  // result.
  if (!IsAreaFree(column, row, width, height)) return nullptr;
  PZ2WellBlock* block = PZ2WellBlock::Create(kind, this, info);
  block->SetState(well::BaseBlock::kStateNormal);
  block->targetColumn = column;
  block->targetRow = row;
  block->SetSize(width, height);
  block->SetColor(well::BlockColorFromName(colour));
  block->LoadVisual();
  // Keeps the next Tick from treating the board as quiet while blocks are still being made.
  changed = true;
  return block;
}

well::BaseBlock* PZ2Match3Well::SpawnBlock(int32_t column, int32_t row, float) {
  const std::string colour = info ? info->PickBlockColorName() : well::BlockColorName(well::kColorRed);
  return CreateBlock("match3", colour, column, row, 1, 1);
}

// New blocks enter at the top of each open stretch, not just at the top row. With types -1, 0, 0,
// -1, 0 in rows 0 to 4, rows 1 and 4 are spawn cells.
bool PZ2Match3Well::IsSpawnCell(int32_t column, int32_t row) {
  const WELL_CELL* cell = GetCell(column, row);
  if (!cell || cell->type < 0) return false;
  const WELL_CELL* above = GetCell(column, row - 1);
  return !above || above->type < 0;
}

void PZ2Match3Well::Fill() {
  HOMMatch3Well::Fill();
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) {
      const WELL_CELL* cell = GetCell(column, row);
      if (!cell || cell->type < 0 || GetBlock(column, row)) continue;
      well::BaseBlock* block = SpawnBlock(column, row, -1.0f);
      if (!block) continue;
      PutBlock(block, column, row);
      // The block already placed is the first try, so at most 49 replacements follow. If a spawn
      // fails in the loop, the cell stays empty.
      int32_t tries = 1;
      while (MakesMatch(block) && tries < kFillTries) {
        RemoveBlock(block, true);
        block = SpawnBlock(column, row, -1.0f);
        if (!block) break;
        PutBlock(block, column, row);
        ++tries;
      }
      // The line is tested again because the count also reaches the limit when the fiftieth block
      // does fit, and that needs no warning.
      if (block && tries >= kFillTries && MakesMatch(block))
        LOG(MSG_WARNING) << "Match3 data " << (info ? info->name : std::string()) << ": no block of cell " << column
                         << "," << row << " avoids a line after " << kFillTries << " tries";
    }
}

void PZ2Match3Well::Refill() {
  if (IsEdited()) return;
  HOMMatch3Well::Refill();
}

void PZ2Match3Well::Restart() {
  bombCount = 0;
  HOMMatch3Well::Restart();
  if (!info) return;
  DeleteAllBlocks();
  LoadRoundFile(info->well);
  BuildSpawnList();
  Fill();
}

// ---- lines

bool PZ2Match3Well::Matches(well::BaseBlock* b1, well::BaseBlock* b2, well::BaseBlock* b3, well::BaseBlock* b4,
                            well::BaseBlock* b5) {
  // Empty places are skipped and a bomb fits any colour. Red, bomb, red counts 3 and matches; red,
  // bomb, blue fails on the second colour; three bombs match, since no colour is ever set.
  int32_t count = 0;
  int32_t colour = -1;
  for (well::BaseBlock* block : {b1, b2, b3, b4, b5}) {
    if (!block) continue;
    ++count;
    if (IsBomb(block)) continue;
    if (colour < 0) colour = block->colour;
    else if (block->colour != colour) return false;
  }
  return count >= 3;
}

bool PZ2Match3Well::ResolveMatches() {
  const bool found = HOMMatch3Well::ResolveMatches();
  // Cleared after each pass, found or not, so lines that form later from falling blocks do not
  // earn a bomb.
  playerMatch = false;
  return found;
}

void PZ2Match3Well::OnSwapMatched(well::BaseBlock*, well::BaseBlock*) { playerMatch = true; }

void PZ2Match3Well::OnMatches(MATCH_RESULT& result) {
  // The hint goes before any block is flagged, since it may name blocks that are about to leave.
  if (hint) {
    HighlightGroup(hint.get(), false);
    hint.reset();
  }
  for (const MATCH_GROUP& group : result.groups)
    for (int32_t i = 0; i < group.count; ++i) {
      well::BaseBlock* block = group.blocks[static_cast<size_t>(i)];
      // Crossing lines can share a block. Without this test a shared bomb would be counted down
      // twice and strike twice.
      if (!block || block->state == well::BaseBlock::kStateRemoved) continue;
      if (IsBomb(block)) {
        --bombCount;
        StrikeAround(block);
      }
      // The cell is queued, not the block, because this block is leaving and OnSettled will look
      // up whatever lies there by then.
      if (bombsEnabled && playerMatch && bombCooldown.IsExpired() && !IsEdited() &&
          remainingTiles < kBombTileLimit && bombCount < kMaxBombs)
        bombQueue.push_back(CellIndexOfBlock(block));
      block->FlagRemoved();
    }
}

void PZ2Match3Well::StrikeAround(well::BaseBlock* bomb) {
  int32_t c = 0, r = 0;
  bomb->GetCell(c, r);
  // The square is 5 by 5 cells, cut at the edges. OnMatches calls this before flagging the bomb,
  // so the bomb's own cell is still eligible. Only hits are raised here; no tile level changes.
  for (int32_t y = r - kBombRadius; y <= r + kBombRadius; ++y)
    for (int32_t x = c - kBombRadius; x <= c + kBombRadius; ++x) {
      if (x < 0 || y < 0 || x >= columns || y >= rows) continue;
      well::BaseBlock* block = GetBlock(x, y);
      if (!block || block->state == well::BaseBlock::kStateRemoved ||
          block->state == well::BaseBlock::kStateDiscarded)
        continue;
      if (WELL_CELL* cell = GetCell(x, y); cell && cell->type > 0) ++cell->hits;
    }
  if (!info) return;
  if (!info->bombTriggerFX.empty()) {
    // The effect is clamped like the loop above: a bomb in column 0 of a wide board spans columns
    // 0 to 2, so it is drawn 3 cells wide instead of 5.
    const int32_t left = std::max(c - kBombRadius, 0), top = std::max(r - kBombRadius, 0);
    const int32_t right = std::min(c + kBombRadius, columns - 1), bottom = std::min(r + kBombRadius, rows - 1);
    const math::Vec2 size(bomb->GetPixelSize().x * static_cast<float>(right - left + 1),
                          bomb->GetPixelSize().y * static_cast<float>(bottom - top + 1));
    PlayEffect(info->bombTriggerFX, CellToPixel(left, top), size);
  }
  if (!info->bombTriggerSX.empty()) hom::HOMAudioManager::Instance().PlaySound(info->bombTriggerSX, 1.0f);
}

void PZ2Match3Well::OnSettled() {
  HOMMatch3Well::OnSettled();
  if (bombQueue.empty()) return;
  // Each queued block is tried as a bomb by changing its colour alone. If that would complete a
  // line at once, the old colour returns and the next cell is tried. The first that fits gets its
  // new picture and restarts the cooldown; the rest of the queue is dropped.
  for (int32_t index : bombQueue) {
    well::BaseBlock* block = GetBlockByIndex(index);
    if (!block || block->state == well::BaseBlock::kStateRemoved) continue;
    const int32_t colour = block->colour;
    block->SetColor(well::kColorAny);
    if (!MakesMatch(block)) {
      ++bombCount;
      bombCooldown.Restart();
      block->LoadVisual();
      break;
    }
    block->SetColor(colour);
  }
  bombQueue.clear();
}

// ---- blocks the player may touch

bool PZ2Match3Well::CanSelect(well::BaseBlock* block) {
  if (!block) {
    Assert("no block to click");
    return false;
  }
  return !IsWall(block) && block->state != well::BaseBlock::kStateRemoved;
}

bool PZ2Match3Well::CanSwap(well::BaseBlock* block) {
  if (!block) {
    Assert("no block to swap");
    return false;
  }
  return !IsWall(block);
}

bool PZ2Match3Well::IsMatchable(well::BaseBlock* block) {
  if (!block) {
    Assert("no block to match");
    return false;
  }
  // Blocks on the move are left out, so a line is made only of blocks at rest.
  return !IsWall(block) && !block->moving;
}

void PZ2Match3Well::OnSwapStart(well::BaseBlock* a, well::BaseBlock* b) {
  if (!a || !b) {
    Assert("a swap needs two blocks");
    return;
  }
  for (well::BaseBlock* block : {a, b}) {
    block->tint = kSwapTint;
    sfx->StopSelection(block->colour, block);
  }
}

void PZ2Match3Well::OnSwapDone(well::BaseBlock* a, well::BaseBlock* b) {
  if (!a || !b) {
    Assert("a swap needs two blocks");
    return;
  }
  a->tint = kNoTint;
  b->tint = kNoTint;
}

// ---- tiles

void PZ2Match3Well::ShowTileImage(WELL_CELL& cell) { ShowWellTile(*this, cell, info); }

// RaiseTile and LowerTile change a level through here, which keeps the picture in step with the
// type.
void PZ2Match3Well::InitCell(WELL_CELL& cell, int32_t column, int32_t row, int32_t type) {
  HOMMatch3Well::InitCell(cell, column, row, type);
  ShowTileImage(cell);
}

void PZ2Match3Well::TickCell(WELL_CELL& cell, float dt) {
  // Runs before the type is tested, so the count below uses the level as this call leaves it.
  WearWellTile(*this, cell, info, sfx);
  if (cell.type > 0) {
    ++remainingTiles;
    HOMMatch3Well::TickCell(cell, dt);
  }
}

void PZ2Match3Well::RenderCell(WELL_CELL& cell) { RenderWellTile(*this, cell); }

void PZ2Match3Well::RaiseTile(WELL_CELL& cell) {
  if (!info) {
    Assert("a tile needs the level's record");
    return;
  }
  // Going from -1 to 0 opens a cell that was outside the board; tileC is the highest level.
  if (cell.type < info->tileC) InitCell(cell, cell.col, cell.row, cell.type + 1);
  if (wellBorder)
    for (int32_t y = cell.row - 1; y <= cell.row + 1; ++y)
      for (int32_t x = cell.col - 1; x <= cell.col + 1; ++x) wellBorder->UpdateCell(x, y);
}

void PZ2Match3Well::LowerTile(WELL_CELL& cell) {
  // Level 0 drops to -1, which takes the cell off the board, and it goes no lower. The neighbours'
  // borders depend on this cell, hence the 3 by 3 update.
  if (cell.type >= 0) InitCell(cell, cell.col, cell.row, cell.type - 1);
  if (wellBorder)
    for (int32_t y = cell.row - 1; y <= cell.row + 1; ++y)
      for (int32_t x = cell.col - 1; x <= cell.col + 1; ++x) wellBorder->UpdateCell(x, y);
}

void PZ2Match3Well::ShowHint(const MATCH_GROUP& group) {
  HOMMatch3Well::ShowHint(group);
  if (!info) return;
  if (!info->hintBlockFX.empty())
    for (int32_t i = 0; i < group.count; ++i)
      if (well::BaseBlock* block = group.blocks[static_cast<size_t>(i)]) PlayEffectAtBlock(info->hintBlockFX, block);
  if (!info->hintBlockSX.empty()) hom::HOMAudioManager::Instance().PlaySound(info->hintBlockSX, 1.0f);
}

// ---- the frame

void PZ2Match3Well::Render() {
  // Drawing order is stacking order: the border lies over the board, and the top effects over
  // both.
  HOMMatch3Well::Render();
  if (wellBorder) wellBorder->Render();
  sfx->RenderTop();
}

void PZ2Match3Well::OnNoMovesConfirmed() {
  // An answer that comes after the state has already been cleared must not throw away a playable
  // board.
  if (!noMoves) return;
  noMoves = false;
  noMoveTimer.Restart();
  promptShown = false;
  for (well::BaseBlock* block : cells)
    if (block) block->SetState(well::BaseBlock::kStateDiscarded);
  changed = true;
}

void PZ2Match3Well::Tick(float dt) {
  bombCooldown.Tick(dt);
  // TickCell adds to this count, so it has to start at zero before the base tick.
  remainingTiles = 0;
  HOMMatch3Well::Tick(dt);
  // A board still sliding in is not yet quiet, or it would be sent out
  // before it has arrived.
  const bool active = remainingTiles > 0 || changed || busy || IsSwapping() || IsSliding() || complete;
  // Cleared only after being read, so a change holds the board active for one tick unless
  // something else does.
  changed = false;
  if (active) {
    idleTimer.Restart();
    if (noMoves && !promptShown && !complete) {
      promptShown = true;
      std::weak_ptr<PZ2Match3Well*> board = self;
      gameflow::UIPopupManager::Instance().ShowPrompt(
          u"", u"MATCH3_NO_MORE_MOVES", u"OK", [board](int32_t, ui::UIWidget*) {
            if (auto alive = board.lock()) (*alive)->OnNoMovesConfirmed();
          });
    }
    return;
  }
  // Reached only with no tiles left and nothing moving. Any activity restarts the half second.
  // Setting complete makes the following ticks active, so SlideOut is not called again while it
  // stays set.
  inputEnabled = false;
  idleTimer.Tick(dt);
  if (idleTimer.IsExpired() && !complete) {
    complete = true;
    SlideOut();
  }
}

// ---- the minigame

void PZ2MinigameMatch3::ReadOptions() {
  HOMMinigameMatch3::ReadOptions();
  // A missing option reads as -1, so bombs stay off unless the value is above zero.
  useBomb = GetParamFloat("UseBomb", -1.0f) > 0.0f;
}

void PZ2MinigameMatch3::SetUpWell() {
  const std::string name = GetRecord() ? GetRecord()->customData : std::string();
  PZ2Match3Info* record = name.empty() ? nullptr : PZ2Match3Data::Instance()->Find(name);
  if (!record) {
    if (name.empty()) LOG(MSG_BADDATA) << "pz2_match3 requires non-empty CustomData!";
    else LOG(MSG_BADDATA) << "Cannot load customdata " << name << "! Misprint?";
    return;
  }
  PZ2Match3Well* board = GetBoard();
  if (!board) return;
  board->LoadLevel(record);
  // Copied once, so ReadOptions has to have run before the well is set up.
  board->bombsEnabled = useBomb;
}

void PZ2MinigameMatch3::OnNewGame() {
  if (PZ2Match3Well* board = GetBoard(); board && !board->IsEdited()) board->SlideIn();
}

std::string PZ2MinigameMatch3::GetBackgroundName() {
  const PZ2Match3Well* board = GetBoard();
  // Empty until LoadLevel has accepted a record.
  return board && board->info ? board->info->background : std::string();
}

int32_t PZ2MinigameMatch3::GiveHint(int32_t) {
  PZ2Match3Well* board = GetBoard();
  if (!board) return 0;
  std::vector<hom::HOMMatch3Well::MATCH_GROUP> moves;
  if (board->FindMoves(&moves, true, true, true, 1 << 20) == 0 || moves.empty()) return 0;
  // The cast makes the number unsigned, so the remainder is a valid index: 7 with 3 moves picks
  // move 1. The list is known not to be empty here.
  board->ShowHint(moves[static_cast<size_t>(num::CRandom::Next()) % moves.size()]);
  if (hom::HOMRoom* room = GetRoom()) room->HintItems({});
  return 2;
}

}  // namespace pz2
