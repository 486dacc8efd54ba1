/*
 * Runs a path-matching board whose cell size, tiles, colours and effects come from a level record.
 * SetUpWell finds the record by name and round, and LoadLevel turns it into a grid and fills the
 * free playable cells with blocks. Cleared blocks leave hits on their cells; Tick lets TickCell
 * wear those tiles and recount the ones left, then searches for paths, asks the player about new
 * blocks, or finishes the board. The flag changed links these steps: making or discarding blocks
 * sets it, and Tick clears it after one pass.
 */
#include "game/wells/pz2_matchpath_well.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "base/log.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "game/app/pz2_data.h"
#include "gameflow/ui_popup_manager.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/minigame_data.h"
#include "hom/play/hom_state_services.h"
#include "hom/play/room/hom_room.h"
#include "ui/fonts/font_manager.h"

namespace pz2 {

namespace {

void Assert(const char* what) { LOG(MSG_FATAL) << "--- PROGRAMMER ASSERT!!! --- pz2_matchpath_well: " << what; }

// Compares without regard to case, and both texts must end together: "Normal" equals "normal",
// "norm" does not. The casts to unsigned char matter because tolower is undefined for negative
// values other than EOF.
bool SameText(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return i == a.size() && !b[i];
}

}  // namespace

// self is a handle to this board that dies with it; the prompt's callback keeps a weak copy and so
// can tell whether the board is still there. The effects list is handed over through SetEffects,
// and sfx is a plain pointer to it, taken before the move empties list.
PZ2MatchPathWell::PZ2MatchPathWell(hom::HOMMinigameWell* owner)
    : HOMMatchPathWell(owner), self(std::make_shared<PZ2MatchPathWell*>(this)) {
  auto list = std::make_unique<PZ2WellSFX>(0, this);
  sfx = list.get();
  SetEffects(std::move(list));
}

PZ2MatchPathWell::~PZ2MatchPathWell() = default;

void PZ2MatchPathWell::LoadLevel(PZ2Match3Info* record) {
  Restart();
  // A record without a positive block size is turned down before the divisions below. The board
  // has been restarted by then, and info keeps its former value.
  if (!record || record->blockSizeX <= 0 || record->blockSizeY <= 0) {
    Assert("a match-path level needs a record with a block size");
    return;
  }
  info = record;
  remainingTiles = 0;
  idleTimer.Restart();
  promptShown = false;
  sfx->SetInfo(info);
  sfx->Load();
  trail->LoadTrailImage(info->effectImg);
  const util::ScreenMetrics& screen = util::ScreenMetrics::Instance();
  const math::Vec2 cell(static_cast<float>(info->blockSizeX) * screen.inverseWidth,
                        static_cast<float>(info->blockSizeY) * screen.inverseHeight);
  // The extra one covers the part cell at the far edge: with blocks of 64 pixels on a screen 1366
  // wide, 1366 / 64 = 21.3, so there are 1 + 21 = 22 columns.
  const int32_t columnCount = 1 + static_cast<int32_t>(1.0f / cell.x);
  const int32_t rowCount = 1 + static_cast<int32_t>(1.0f / cell.y);
  SetGeometry(columnCount, rowCount, {0.0f, 0.0f}, {1.0f, 1.0f}, cell);
  SetBaseOrigin({static_cast<float>(info->wellOffsetX) * screen.inverseWidth,
                 static_cast<float>(info->wellOffsetY) * screen.inverseHeight});
  LoadRoundFile(info->well);
  // IsSpawnCell reads the cells' types, so the spawn list has to follow the well file. Fill comes
  // last and leaves alone the cells that already hold a block.
  BuildSpawnList();
  Fill();
}

well::BaseBlock* PZ2MatchPathWell::CreateBlock(const std::string& kind, const std::string&, int32_t column,
                                               int32_t row, int32_t width, int32_t height) {
  if (!info) {
    Assert("a match-path block needs the level's record");
    return nullptr;
  }
  if (!IsAreaFree(column, row, width, height)) return nullptr;
  // The well files name the match-three blocks; here every block is a path
  // block of a fresh colour.
  const std::string made = SameText(kind, "normal") ? std::string("matchpath") : kind;
  PZ2WellBlock* block = PZ2WellBlock::Create(made, this, info);
  if (!block) {
    Assert("no block of that kind");
    return nullptr;
  }
  // The colour passed in is ignored. Colour and state are set before LoadVisual, since the
  // picture's name is made from both.
  block->SetColor(info->weightTotal > 0 ? info->PickBlockColor() : well::kColorBlue);
  block->SetState(well::BaseBlock::kStateNormal);
  block->targetColumn = column;
  block->targetRow = row;
  block->SetSize(width, height);
  block->LoadVisual();
  changed = true;
  return block;
}

well::BaseBlock* PZ2MatchPathWell::SpawnBlock(int32_t column, int32_t row, float) {
  return CreateBlock("matchpath", "", column, row, 1, 1);
}

bool PZ2MatchPathWell::IsSpawnCell(int32_t column, int32_t row) {
  const WELL_CELL* cell = GetCell(column, row);
  return cell && cell->type >= 0;
}

void PZ2MatchPathWell::Fill() {
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) {
      const WELL_CELL* cell = GetCell(column, row);
      if (!cell || cell->type < 0 || GetBlock(column, row)) continue;
      if (well::BaseBlock* block = SpawnBlock(column, row, -1.0f)) PutBlock(block, column, row);
    }
}

void PZ2MatchPathWell::Refill() {
  if (IsEdited()) return;
  HOMMatchPathWell::Refill();
}

int32_t PZ2MatchPathWell::FindPaths(std::vector<std::unique_ptr<hom::MATCH_PATH>>& list) {
  // Old indices are wiped first, so a block no longer on a path reads -1. A block on both path 0
  // and path 2 ends with 2, as the later path overwrites the earlier.
  for (well::BaseBlock* block : cells)
    if (auto* own = dynamic_cast<PZ2MatchPathBlock*>(block)) own->pathIndex = -1;
  const int32_t found = FindGroups(list);
  for (size_t i = 0; i < list.size(); ++i)
    for (well::BaseBlock* block : list[i]->blocks)
      if (auto* own = dynamic_cast<PZ2MatchPathBlock*>(block)) own->pathIndex = static_cast<int32_t>(i);
  return found;
}

void PZ2MatchPathWell::ShowHint(const hom::MATCH_PATH& path) {
  if (!info) return;
  if (!info->hintBlockFX.empty())
    for (well::BaseBlock* block : path.blocks) {
      int32_t column = 0, row = 0;
      block->GetCell(column, row);
      PlayEffectAtCell(info->hintBlockFX, column, row, 1, 1);
    }
  if (!info->hintBlockSX.empty()) hom::HOMAudioManager::Instance().PlaySound(info->hintBlockSX, 1.0f);
}

std::vector<std::pair<math::Vec2, std::string>> PZ2MatchPathWell::DebugLabels() {
  std::vector<std::pair<math::Vec2, std::string>> labels;
  for (well::BaseBlock* block : cells)
    if (auto* own = dynamic_cast<PZ2MatchPathBlock*>(block)) {
      char text[16];
      std::snprintf(text, sizeof text, "%i", own->pathIndex);
      labels.emplace_back(block->GetPixelPos(), text);
    }
  return labels;
}

void PZ2MatchPathWell::DebugDraw() {
  for (const auto& [at, text] : DebugLabels()) FontManager::Printf(at, "%s", text.c_str());
}

void PZ2MatchPathWell::RenderOverlay() {
  HOMMatchPathWell::RenderOverlay();
  hom::HOMStateServices& state = hom::HOMStateServices::Get();
  if (state.IsItemDebugOn(state.CurrentState())) DebugDraw();
}

// ---- tiles, as on the match-three board

void PZ2MatchPathWell::ShowTileImage(WELL_CELL& cell) { ShowWellTile(*this, cell, info); }

void PZ2MatchPathWell::InitCell(WELL_CELL& cell, int32_t column, int32_t row, int32_t type) {
  HOMMatchPathWell::InitCell(cell, column, row, type);
  ShowTileImage(cell);
}

void PZ2MatchPathWell::TickCell(WELL_CELL& cell, float dt) {
  // The wear comes before the count, so a tile of strength 1 with a hit drops to 0 and is not
  // counted this tick. remainingTiles counts cells, not levels.
  WearWellTile(*this, cell, info, sfx);
  if (cell.type > 0) {
    ++remainingTiles;
    HOMMatchPathWell::TickCell(cell, dt);
  }
}

void PZ2MatchPathWell::RenderCell(WELL_CELL& cell) { RenderWellTile(*this, cell); }

void PZ2MatchPathWell::RaiseTile(WELL_CELL& cell) {
  if (!info) {
    Assert("a tile needs the level's record");
    return;
  }
  if (cell.type < info->tileC) InitCell(cell, cell.col, cell.row, cell.type + 1);
}

void PZ2MatchPathWell::LowerTile(WELL_CELL& cell) {
  // Strength 0 goes down to -1, which takes the cell out of play; RaiseTile brings it back to 0.
  if (cell.type >= 0) InitCell(cell, cell.col, cell.row, cell.type - 1);
}

// ---- the editor and the frame

void PZ2MatchPathWell::OpenEditor(const std::string& name) {
  if (name.empty()) {
    if (!editing) return;
    editing = false;
    // Editing may have changed which cells are playable, so the list is rebuilt before Fill.
    // Blocks already there stay.
    BuildSpawnList();
    Fill();
    return;
  }
  if (editing) return;
  origin = baseOrigin;
  slideTimer.remaining = -1.0f;
  editing = true;
}

void PZ2MatchPathWell::Render() {
  HOMMatchPathWell::Render();
  sfx->RenderTop();
}

void PZ2MatchPathWell::OnNoMovesConfirmed() {
  promptShown = false;
  // The answer can come after noMoves has been cleared; then the blocks are kept.
  if (!noMoves) return;
  noMoves = false;
  for (well::BaseBlock* block : cells)
    if (block) block->SetState(well::BaseBlock::kStateDiscarded);
  changed = true;
}

void PZ2MatchPathWell::Tick(float dt) {
  remainingTiles = 0;
  HOMMatchPathWell::Tick(dt);
  if (IsEdited()) return;
  // Only a settled board is searched for a path; one still drawing,
  // sliding or clearing has not shown what it holds.
  if (!complete && !busy && !IsSliding() && currentPath.blocks.empty() && HasCells() && !changed) {
    std::vector<std::unique_ptr<hom::MATCH_PATH>> paths;
    noMoves = FindGroups(paths) == 0;
  }
  // A path still held is not quiet either: were the board done and slid
  // away under it, the release would land beside the board and leave the
  // minigame unwon.
  const bool drawing = !currentPath.blocks.empty();
  // Each of these restarts the half second, so the quiet ticks must follow one another: at 1/60 of
  // a second per tick, about thirty in a row finish the board.
  const bool active = remainingTiles > 0 || changed || busy || IsSliding() || complete || drawing;
  changed = false;
  if (active) {
    idleTimer.Restart();
    // A board without sand is done: it waits to slide out, and asks for
    // no new pebbles even when it holds no path.
    if (noMoves && !promptShown && !complete && remainingTiles > 0) {
      // Set before the prompt opens, so later ticks do not stack another one on it;
      // OnNoMovesConfirmed clears it.
      promptShown = true;
      std::weak_ptr<PZ2MatchPathWell*> board = self;
      gameflow::UIPopupManager::Instance().ShowPrompt(
          u"", u"MATCHPATH_NO_MORE_MOVES", u"OK", [board](int32_t, ui::UIWidget*) {
            if (auto alive = board.lock()) (*alive)->OnNoMovesConfirmed();
          });
    }
    return;
  }
  idleTimer.Tick(dt);
  if (idleTimer.IsExpired() && !complete) {
    complete = true;
    SlideOut();
  }
}

// ---- the minigame

std::string PZ2MinigameMatchPath::RecordName() {
  const std::string custom = GetRecord() ? GetRecord()->customData : std::string();
  char name[512];
  // The round gets at least three digits: with CustomData "P", round 7 gives P_007 and round 1000
  // gives P_1000.
  std::snprintf(name, sizeof name, "%s_%.3d", custom.c_str(), GetRound());
  return name;
}

void PZ2MinigameMatchPath::SetUpWell() {
  const std::string custom = GetRecord() ? GetRecord()->customData : std::string();
  // An empty CustomData is not looked up, as RecordName would still make a name such as _001 from
  // it.
  PZ2Match3Info* record = custom.empty() ? nullptr : PZ2Match3Data::Instance()->Find(RecordName());
  if (!record) {
    if (custom.empty()) LOG(MSG_BADDATA) << "pz2_matchpath requires non-empty CustomData!";
    else LOG(MSG_BADDATA) << "Cannot load customdata " << custom << "! Misprint?";
    return;
  }
  if (PZ2MatchPathWell* board = GetBoard()) board->LoadLevel(record);
}

void PZ2MinigameMatchPath::OnNewGame() {
  if (PZ2MatchPathWell* board = GetBoard(); board && !board->IsEdited()) board->SlideIn();
}

void PZ2MinigameMatchPath::Restart() {
  SetUpWell();
  over = false;
  won = false;
  fresh = true;
  Start();
}

std::string PZ2MinigameMatchPath::GetBackgroundName() {
  const PZ2MatchPathWell* board = GetBoard();
  return board && board->info ? board->info->background : std::string();
}

void PZ2MinigameMatchPath::Solve() {
  const bool ending = IsEndEffectRunning(false);
  HOMMinigameMatchPath::Solve();
  PZ2MatchPathWell* board = ending ? nullptr : GetBoard();
  if (!board) return;
  // InitCell also changes the picture, which setting the type alone would not. Tick then finds no
  // tile left and finishes the board after the quiet time, so no slide is started here.
  for (int32_t i = 0; i < board->CellCount(); ++i) {
    hom::HOMWell::WELL_CELL& cell = board->Tiles()[i];
    if (cell.type > 0) board->InitCell(cell, cell.col, cell.row, 0);
  }
}

int32_t PZ2MinigameMatchPath::GiveHint(int32_t) {
  PZ2MatchPathWell* board = GetBoard();
  if (!board) return 0;
  std::vector<std::unique_ptr<hom::MATCH_PATH>> paths;
  // FindPaths is used rather than FindGroups, so the debug labels match the paths the hint is
  // drawn from.
  if (board->FindPaths(paths) == 0) return 0;
  board->ShowHint(*paths[static_cast<size_t>(num::CRandom::Next()) % paths.size()]);
  if (hom::HOMRoom* room = GetRoom()) room->HintItems({});
  return 2;
}

}  // namespace pz2
