#pragma once
// The playable well: a cell array holding each block at its anchor
// (top-left) cell alone, lookups by cell, index and colour, gravity and the
// blocks' updates over the array, a scrolling view that draws only the
// cells near its window, the taking out of removed blocks, and a snapshot
// of the blocks that can build them again. The match wells derive from it
// and give the block kinds (CreateBlock), RemoveBlock and the rules of play.

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/base_well.h"

namespace well {

class GameScrollWell : public BaseWell {
 public:
  // Cells drawn on either side before the window's first cell.
  static constexpr int32_t kWindowMargin = 3;

  struct SnapshotRecord {
    int32_t column = 0;
    int32_t row = 0;
    int32_t columns = 1;
    int32_t rows = 1;
    std::string kind;
    int32_t colour = 0;
  };

  // The cells come with SetGeometry.
  explicit GameScrollWell(int32_t ownerValue);
  // Deletes every block it holds (in a cell, taken out, or waiting to be
  // placed) once, and the effects.
  ~GameScrollWell() override;

  bool Clear() override;
  void OnSettled() override {}
  void CollectBlocksOfColor(int32_t colour, std::vector<BaseBlock*>& list) override;
  BaseBlock* GetBlockByIndex(int32_t index) override;
  BaseBlock* GetBlock(int32_t column, int32_t row) override;
  // A cell outside the grid is a programmer's fault: the block is kept
  // with the taken-out ones. A block it replaces in the cell goes there too.
  void PutBlock(BaseBlock* block, int32_t column, int32_t row) override;
  BaseBlock* CreateBlock(const std::string& /*kind*/, const std::string& /*colour*/, int32_t /*column*/,
                         int32_t /*row*/, int32_t /*columns*/, int32_t /*rows*/) override {
    return nullptr;
  }
  void MoveBlock(BaseBlock* block, int32_t oldColumn, int32_t oldRow, int32_t column, int32_t row) override;
  // The board's tick, then removed and discarded blocks are taken out
  // without their hooks.
  void Tick(float dt) override;
  void Render() override;
  // A new empty cell array; blocks still in the old one are the caller's.
  void SetGeometry(int32_t newColumns, int32_t newRows, const math::Vec2& newOrigin, const math::Vec2& newViewSize,
                   const math::Vec2& newCellSize) override;
  void UpdateBlocks(float dt) override;
  void ApplyGravity() override;
  // Takes removed and discarded blocks out with their hooks; they are kept
  // with the taken-out ones, deleted with the board.
  void RemoveDeadBlocks() override;
  // The batched drawing: every block of the window through two sorted
  // queues. The caller draws the back decorations first.
  virtual void RenderQueued();
  virtual void RenderBackDecorations() { RenderDecorations(true); }
  // Records every block: its target cell, size, kind and colour.
  virtual void Snapshot();
  // Deletes every block and builds the recorded ones again.
  virtual void Restore();

  // Clamped to the grid less the view.
  void SetScroll(const math::Vec2& position);
  // Each takes the other's cell; then both settle.
  void SwapBlocks(BaseBlock* a, BaseBlock* b);
  const std::vector<SnapshotRecord>& GetSnapshot() const { return snapshot; }
  bool HasCells() const { return hasCells; }

  // The cells drawn: columns [startColumn, endColumn), rows likewise; the
  // window's first cell is (firstColumn, firstRow). RenderQueued reaches one
  // cell further.
  struct Window {
    int32_t firstColumn = 0;
    int32_t firstRow = 0;
    int32_t startColumn = 0;
    int32_t startRow = 0;
    int32_t endColumn = 0;
    int32_t endRow = 0;
  };
  Window GetWindow(int32_t extra) const;

  int32_t visibleColumns = 10;
  int32_t visibleRows = 10;

 protected:
  // Calls draw(block) for every block of the window that has an image.
  template <class Fn>
  void ForEachDrawn(int32_t extra, Fn&& draw);
  // The cell's entry; callers keep inside the grid.
  BaseBlock*& CellAt(int32_t column, int32_t row) { return cells[static_cast<size_t>(CellIndex(column, row))]; }
  bool InGrid(int32_t column, int32_t row) const;
  // Kept once with the taken-out blocks, deleted with the board.
  void KeepRemoved(BaseBlock* block);
  // Deleted now, and forgotten by the taken-out and waiting lists.
  void DeleteBlock(BaseBlock* block);

  std::vector<BaseBlock*> cells;
  bool hasCells = false;
  std::unique_ptr<ui::UIObjEdgeQueue> overlayQueue;
  std::unique_ptr<ui::UIObjEdgeQueue> blockQueue;
  std::vector<SnapshotRecord> snapshot;
  // The removal pass's blocks, kept between passes so a step allocates nothing.
  std::vector<BaseBlock*> dead;
};

}  // namespace well
