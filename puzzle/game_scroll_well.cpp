/*
 * Keeps the well's blocks in one row-by-row array in which each block occupies its anchor cell
 * alone, whatever its size. Blocks enter through PutBlock, change cells through MoveBlock or
 * SwapBlocks, and leave when their state turns removed or discarded. Leaving is not deletion: a
 * block taken out passes to removedBlocks and stays valid until the board is destroyed, while
 * Clear and Restore delete the blocks in the cells at once. SetGeometry has to run before blocks
 * can be placed or looked up, because it makes the array. Drawing visits just the cells around the
 * scrolled window.
 */
#include "puzzle/game_scroll_well.h"

#include <algorithm>

#include "base/log.h"
#include "puzzle/board_math.h"
#include "puzzle/well_block.h"
#include "puzzle/well_sfx.h"

namespace well {

namespace {

bool IsDead(const BaseBlock* block) {
  return block->state == BaseBlock::kStateRemoved || block->state == BaseBlock::kStateDiscarded;
}

}  // namespace

GameScrollWell::GameScrollWell(int32_t owner)
    : BaseWell(owner),
      overlayQueue(std::make_unique<ui::UIObjEdgeQueue>()),
      blockQueue(std::make_unique<ui::UIObjEdgeQueue>()) {}

// Cells and waiting placements are first merged into removedBlocks, whose duplicate check
// guarantees one delete for a block named in several of these places.
GameScrollWell::~GameScrollWell() {
  for (BaseBlock* block : cells)
    if (block) KeepRemoved(block);
  for (const PendingPlacement& p : pending) KeepRemoved(p.block);
  pending.clear();
  for (BaseBlock* block : removedBlocks) delete block;
  removedBlocks.clear();
  effects.reset();
}

// Takes ownership until the board's end; null and blocks already listed are ignored, so callers
// need not check either.
void GameScrollWell::KeepRemoved(BaseBlock* block) {
  if (block && std::find(removedBlocks.begin(), removedBlocks.end(), block) == removedBlocks.end())
    removedBlocks.push_back(block);
}

// The cell array is left alone here, so a caller that found the block in a cell must null that
// entry itself, as Clear and Restore do.
void GameScrollWell::DeleteBlock(BaseBlock* block) {
  // Never deleted twice: it leaves the other lists that may name it.
  std::erase(removedBlocks, block);
  std::erase_if(pending, [block](const PendingPlacement& p) { return p.block == block; });
  delete block;
}

// Guards CellAt, since CellIndex answers 0 for a cell outside and would silently name the first
// entry. The test for an empty array covers a board whose cells are not made yet, where even index
// 0 does not exist.
bool GameScrollWell::InGrid(int32_t column, int32_t row) const {
  return column >= 0 && column < columns && row >= 0 && row < rows && !cells.empty();
}

bool GameScrollWell::Clear() {
  for (BaseBlock*& block : cells) {
    if (block) DeleteBlock(block);
    block = nullptr;
  }
  for (BaseDecoration* decoration : decorations) delete decoration;
  decorations.clear();
  return true;
}

void GameScrollWell::CollectBlocksOfColor(int32_t colour, std::vector<BaseBlock*>& list) {
  for (BaseBlock* block : cells)
    if (block && block->colour == colour) list.push_back(block);
}

BaseBlock* GameScrollWell::GetBlockByIndex(int32_t index) {
  if (!hasCells) {
    LOG(MSG_ERROR) << "Not valid well: no blocks found!";
    return nullptr;
  }
  // An index outside the array is an ordinary miss and gives null without a log entry, unlike a
  // board without cells.
  if (index < 0 || static_cast<size_t>(index) >= cells.size()) return nullptr;
  return cells[static_cast<size_t>(index)];
}

BaseBlock* GameScrollWell::GetBlock(int32_t column, int32_t row) {
  if (!hasCells) {
    LOG(MSG_ERROR) << "Not valid well: no blocks found!";
    return nullptr;
  }
  if (!InGrid(column, row)) return nullptr;
  return CellAt(column, row);
}

void GameScrollWell::PutBlock(BaseBlock* block, int32_t column, int32_t row) {
  BeforeGridAccess();
  if (!block) return;
  if (!InGrid(column, row)) {
    // A cell outside the grid would land on cell 0 and lose its block.
    PROGRAMMER_ASSERT(false);
    block->Discard();
    KeepRemoved(block);
    return;
  }
  // Read before SetCell, so the former occupant is still known whatever SetCell does to the grid.
  BaseBlock* displaced = CellAt(column, row);
  block->SetCell(column, row);
  if (displaced && displaced != block) {
    displaced->Discard();
    KeepRemoved(displaced);
  }
  CellAt(column, row) = block;
  block->OnPlaced();
}

void GameScrollWell::MoveBlock(BaseBlock* block, int32_t oldColumn, int32_t oldRow, int32_t column, int32_t row) {
  // Acts only when the old cell really holds this block; a block that is not in the grid yet, or
  // was lifted out as in SwapBlocks, changes nothing here.
  if (!InGrid(oldColumn, oldRow) || CellAt(oldColumn, oldRow) != block) return;
  // Emptied before the target is looked at, so a move onto the same cell finds it null and simply
  // puts the block back.
  CellAt(oldColumn, oldRow) = nullptr;
  if (!InGrid(column, row)) {
    PROGRAMMER_ASSERT(false);
    block->Discard();
    KeepRemoved(block);
    return;
  }
  BaseBlock*& cell = CellAt(column, row);
  if (cell && cell != block) {
    cell->Discard();
    KeepRemoved(cell);
  }
  cell = block;
}

void GameScrollWell::Tick(float dt) {
  BaseWell::Tick(dt);
  for (BaseBlock*& block : cells) {
    if (!block || !IsDead(block)) continue;
    KeepRemoved(block);
    block = nullptr;
  }
}

void GameScrollWell::SetGeometry(int32_t newColumns, int32_t newRows, const math::Vec2& newOrigin,
                                 const math::Vec2& newViewSize, const math::Vec2& newCellSize) {
  BaseWell::SetGeometry(newColumns, newRows, newOrigin, newViewSize, newCellSize);
  // Negative counts become 0 and give an empty array, and the factors are widened before
  // multiplying. A 4 by 3 grid gets 12 entries, the last being cell (3, 2) at 3 + 2 x 4 = 11.
  cells.assign(static_cast<size_t>(std::max(newColumns, 0)) * static_cast<size_t>(std::max(newRows, 0)), nullptr);
  hasCells = true;
}

void GameScrollWell::UpdateBlocks(float dt) {
  // By index: a block's update may move blocks in the array.
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i] && cells[i]->Update(dt)) busy = true;
}

void GameScrollWell::ApplyGravity() {
  if (!gravity) return;
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i]) cells[i]->Fall();
}

// Works in two passes: all dead blocks leave the array first, then their hooks run, so a hook sees
// a grid without them and cannot disturb the scan. Discarded blocks get OnTakenOut but not
// OnRemoved.
void GameScrollWell::RemoveDeadBlocks() {
  dead.clear();
  for (BaseBlock*& block : cells) {
    if (!block || !IsDead(block)) continue;
    dead.push_back(block);
    block = nullptr;
  }
  for (BaseBlock* block : dead) {
    if (block->state != BaseBlock::kStateDiscarded) block->OnRemoved();
    block->OnTakenOut();
    OnChanged();
    KeepRemoved(block);
  }
  dead.clear();
}

// Example across, with scroll 0.11, cells of 0.02, 10 visible columns and extra 0: 5.5 truncates
// to first column 5, the scan starts at 2 and ends before 15, or at the grid's edge if that comes
// sooner. The sums are 64-bit because a tiny cell size can push the first cell to the 32-bit
// limit.
GameScrollWell::Window GameScrollWell::GetWindow(int32_t extra) const {
  Window w;
  w.firstColumn = std::max(boards::TruncToInt32(static_cast<double>(scroll.x) / cellSize.x), 0);
  w.firstRow = std::max(boards::TruncToInt32(static_cast<double>(scroll.y) / cellSize.y), 0);
  w.startColumn = std::max(w.firstColumn - kWindowMargin, 0);
  w.startRow = std::max(w.firstRow - kWindowMargin, 0);
  w.endColumn = static_cast<int32_t>(std::min<int64_t>(int64_t{w.firstColumn} + visibleColumns + extra, columns));
  w.endRow = static_cast<int32_t>(std::min<int64_t>(int64_t{w.firstRow} + visibleRows + extra, rows));
  return w;
}

// The margin is scanned because a large block is stored at its top-left cell alone and may reach
// into the window from there. With the window starting at (5, 5), a 1 by 1 block at (2, 2) is
// skipped, as 3 < 5 both ways, while a 3 by 3 block there reaches 5 and is drawn.
template <class Fn>
void GameScrollWell::ForEachDrawn(int32_t extra, Fn&& draw) {
  const Window w = GetWindow(extra);
  for (int32_t c = w.startColumn; c < w.endColumn; ++c) {
    for (int32_t r = w.startRow; r < w.endRow; ++r) {
      BaseBlock* block = CellAt(c, r);
      if (!block || !block->HasImage()) continue;
      // In the margin before the window: drawn unless it ends before the
      // window across and down.
      if ((c < w.firstColumn || r < w.firstRow) && int64_t{c} + block->width < w.firstColumn &&
          int64_t{r} + block->height < w.firstRow)
        continue;
      draw(block);
    }
  }
}

void GameScrollWell::Render() {
  if (!hasCells) return;
  RenderBackDecorations();
  if (effects) effects->BeforeBlocks();
  const math::Vec2 clipMax = origin + viewSize;
  ForEachDrawn(0, [&](BaseBlock* block) { block->RenderClipped(origin, clipMax); });
  RenderDecorations(false);
  BaseWell::Render();
}

void GameScrollWell::RenderQueued() {
  if (!hasCells) return;
  const math::Vec2 clipMax = origin + viewSize;
  ForEachDrawn(1, [&](BaseBlock* block) { block->QueueRenderClipped(*blockQueue, *overlayQueue, origin, clipMax); });
  // Blocks are flushed before overlays, so an overlay lies above neighbouring blocks too, not just
  // its own.
  blockQueue->Flush({0.0f, 0.0f}, 1.0f, true);
  overlayQueue->Flush({0.0f, 0.0f}, 1.0f, true);
  RenderDecorations(false);
  BaseWell::Render();
}

void GameScrollWell::Snapshot() {
  snapshot.clear();
  for (const BaseBlock* block : cells) {
    if (!block) continue;
    SnapshotRecord record;
    block->GetCell(record.column, record.row);
    block->GetSize(record.columns, record.rows);
    record.kind = block->GetKindName();
    record.colour = block->colour;
    snapshot.push_back(std::move(record));
  }
}

// The records are kept, so one snapshot can be restored repeatedly. A record for which CreateBlock
// returns null is left out; the delay of 0 places the others at once.
void GameScrollWell::Restore() {
  for (BaseBlock*& block : cells) {
    if (block) DeleteBlock(block);
    block = nullptr;
  }
  for (const SnapshotRecord& record : snapshot) {
    BaseBlock* block = CreateBlock(record.kind, BlockColorName(record.colour), record.column, record.row,
                                   record.columns, record.rows);
    if (block) ScheduleOrPlace(block, record.column, record.row, 0.0f);
  }
}

void GameScrollWell::SetScroll(const math::Vec2& position) {
  // The lower bound of 0 keeps the clamp's limits in order when the grid is smaller than the view,
  // which then cannot scroll. With 20 columns of 0.02 and a view 0.2 wide the limit is 0.2, so a
  // request for 0.5 ends there.
  const float maxX = std::max(0.0f, cellSize.x * static_cast<float>(columns) - viewSize.x);
  const float maxY = std::max(0.0f, cellSize.y * static_cast<float>(rows) - viewSize.y);
  scroll = {std::clamp(position.x, 0.0f, maxX), std::clamp(position.y, 0.0f, maxY)};
}

void GameScrollWell::SwapBlocks(BaseBlock* a, BaseBlock* b) {
  if (!a || !b) return;
  int32_t ac, ar, bc, br;
  // Both cells are noted before anything changes, since SetCell overwrites them; if either lies
  // outside the grid, the swap is dropped with both blocks untouched.
  a->GetCell(ac, ar);
  b->GetCell(bc, br);
  if (!InGrid(ac, ar) || !InGrid(bc, br)) {
    PROGRAMMER_ASSERT(false);
    return;
  }
  // The cells are emptied first, so neither SetCell moves anything.
  CellAt(ac, ar) = nullptr;
  CellAt(bc, br) = nullptr;
  a->SetCell(bc, br);
  b->SetCell(ac, ar);
  CellAt(ac, ar) = b;
  CellAt(bc, br) = a;
  // Settling waits until both array entries are written, so each block settles in a grid that
  // already shows the finished swap.
  a->Settle();
  b->Settle();
}

}  // namespace well
