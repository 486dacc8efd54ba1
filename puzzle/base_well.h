#pragma once
// A well board: a grid of cells of one size placed on the screen, holding
// blocks and image decorations. Every frame the blocks slide; every 0.05 s a
// step lets them fall and places the blocks whose placement was put off.
// The board keeps an optional list of effects, a random generator of its
// own, and reads and writes the well file: a data script of the global
// tables "Blocks", "Decorations" and "Info". Where the blocks are kept is
// the derived board's matter (GameScrollWell keeps a cell array), and so is
// which block kinds exist (CreateBlock).
//
// Well files are data: they run without the standard libraries and under
// the instruction budget of data scripts.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/random.h"
#include "core/scripthelper.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "ui/widgets/ui_objedge_queue.h"

class WriteLua;

namespace well {

class BaseBlock;
class BaseWell;
class WellSFX;

struct Cell {
  int32_t column = 0;
  int32_t row = 0;
  constexpr bool operator==(const Cell&) const = default;
};

// An overlay a derived board lays over itself: drawn and ticked with it,
// and it may keep the board waiting.
class WellAttachment {
 public:
  virtual ~WellAttachment() = default;
  virtual void Render() {}
  virtual void Tick(float /*dt*/) {}
  virtual bool IsBusy() const { return false; }
};

// An image anchored at a cell with an offset. Layers 0 to 2 lie behind the
// blocks, 3 and up in front; within a pass higher layers are drawn first.
class BaseDecoration {
 public:
  explicit BaseDecoration(BaseWell* owner) : well(owner) {}
  virtual ~BaseDecoration() = default;
  BaseDecoration(const BaseDecoration&) = delete;
  BaseDecoration& operator=(const BaseDecoration&) = delete;

  // Loads the image at its own size, which becomes the decoration's.
  virtual void LoadImage(const std::string& name);
  virtual void Render() { RenderAt(GetPixelPos()); }
  virtual void RenderAt(const math::Vec2& position);
  virtual void Update(float dt);
  // Called when the picture's animation ended.
  virtual void OnVisualEnded() {}

  void SetPlacement(const math::Vec2& newOffset, int32_t newColumn, int32_t newRow) {
    offset = newOffset;
    column = newColumn;
    row = newRow;
  }
  math::Vec2 GetPixelPos() const;
  // Anchors it at the cell under the position, offset so that it stays there.
  void SetPixelPos(const math::Vec2& position);
  const math::Vec2& GetSize() const { return size; }
  // Quarter turns exchange width and height.
  math::Vec2 GetTurnedSize() const;
  // Skipped outside the clip rectangle; cut to it when partly outside.
  void QueueRenderClipped(const math::Vec2& clipMax, const math::Vec2& clipMin, ui::UIObjEdgeQueue& queue);

  BaseWell* well;
  int32_t column = 0;
  int32_t row = 0;
  math::Vec2 size;
  math::Vec2 offset;
  uint32_t tint = 0xFFFFFFFFu;
  ui::UISprite sprite;
  std::string imageName;
  int32_t layer = 3;
  // The quad orientation: 0 upright, 1 and 3 a quarter turn, 2 mirrored.
  int32_t rotation = 0;

 private:
  void PlaceSprite(const math::Vec2& position);
};

class BaseWell {
 public:
  // What LoadFile and SaveFile read and write.
  static constexpr uint32_t kPartBlocks = 1;
  static constexpr uint32_t kPartDecorations = 2;
  static constexpr uint32_t kPartExtra = 4;
  static constexpr uint32_t kPartInfo = 8;
  static constexpr uint32_t kPartAll = 15;
  // The period of the board step.
  static constexpr float kStepPeriod = 0.05f;

  // A block whose placement waits until the frame timer's total time
  // passes its due time.
  struct PendingPlacement {
    BaseBlock* block = nullptr;
    float due = 0.0f;
    int32_t column = 0;
    int32_t row = 0;
  };

  explicit BaseWell(int32_t ownerValue);
  // Deletes the generator, the effects and the decorations; the blocks are
  // the derived board's.
  virtual ~BaseWell();
  BaseWell(const BaseWell&) = delete;
  BaseWell& operator=(const BaseWell&) = delete;

  // Empties the board of blocks and decorations.
  virtual bool Clear() = 0;
  // The first tick after the board stopped being busy.
  virtual void OnSettled() = 0;
  // Appends the blocks of exactly that colour.
  virtual void CollectBlocksOfColor(int32_t colour, std::vector<BaseBlock*>& list) = 0;
  // The block of the cell index column + row x columns, or null.
  virtual BaseBlock* GetBlockByIndex(int32_t index) = 0;
  virtual BaseBlock* GetBlockAtPos(const math::Vec2& position);
  // The block anchored at the cell, or null.
  virtual BaseBlock* GetBlock(int32_t column, int32_t row) = 0;
  virtual void RemoveBlock(BaseBlock* block, bool destroy) = 0;
  // Registers a block at a cell.
  virtual void PutBlock(BaseBlock* block, int32_t column, int32_t row) = 0;
  // The block kinds' factory of the file and the editors; null when it
  // cannot make one.
  virtual BaseBlock* CreateBlock(const std::string& kind, const std::string& colour, int32_t column, int32_t row,
                                 int32_t columns, int32_t rows) = 0;
  // False when the file cannot be written.
  virtual bool SaveFile(const std::string& path, uint32_t parts);
  virtual bool Save(const std::string& path) { return SaveFile(path, kPartAll); }
  // The attachment, then the effects; derived boards draw the grid first.
  virtual void Render();
  virtual void Tick(float dt);
  // Refills a cell; the base makes nothing.
  virtual BaseBlock* SpawnBlock(int32_t /*column*/, int32_t /*row*/, float /*delay*/) { return nullptr; }
  // False, logged, when the file does not run; the value has no effect.
  virtual bool LoadFile(const std::string& path, float value, uint32_t parts);
  virtual bool Load(const std::string& path, float value) { return LoadFile(path, value, kPartAll); }
  virtual void WriteExtra(WriteLua& /*writer*/) {}
  virtual void ReadExtra(script::LuaState* /*state*/) {}
  virtual void WriteHeader(WriteLua& /*writer*/) {}
  // Whether the file that ran is read any further.
  virtual bool AcceptFile(script::LuaState* /*state*/) { return true; }
  // The block moved in the grid.
  virtual void MoveBlock(BaseBlock* block, int32_t oldColumn, int32_t oldRow, int32_t column, int32_t row);
  // After every step and every delayed placement.
  virtual void OnChanged() {}
  virtual bool IsAttachmentBusy() const { return attachment && attachment->IsBusy(); }
  virtual bool IsHeld() const { return held; }
  virtual void Hold() { held = true; }
  virtual void Release() { held = false; }
  virtual WellSFX* GetEffects() const { return effects.get(); }
  // When true the file's blocks alone are read.
  virtual bool SkipsExtraParts() const { return false; }
  virtual const std::string& GetName() const { return name; }
  virtual void SetName(const std::string& text) { name = text; }
  virtual const std::string& GetTag() const { return tag; }
  virtual void SetTag(const std::string& text) { tag = text; }
  // A new decoration of the image at the cell; the size is not used.
  virtual BaseDecoration* AddDecoration(const std::string& image, int32_t column, int32_t row, int32_t columns,
                                        int32_t rows, const math::Vec2& offset, int32_t layer, int32_t rotation);
  // Gravity, the due placements, the removal pass.
  virtual void Step();
  // Places the placements that are due, earliest first.
  virtual void ProcessPending();
  // Takes the removed and discarded blocks out of the grid.
  virtual void RemoveDeadBlocks() = 0;
  virtual void ReadBlocks(script::LuaState* state, float delay);
  virtual void WriteBlocks(WriteLua& writer);
  virtual void ReadDecorations(script::LuaState* state);
  virtual void WriteDecorations(WriteLua& writer);
  virtual void ReadInfo(script::LuaState* state);
  virtual void WriteInfo(WriteLua& writer);
  // Before the board scans or changes its grid.
  virtual void BeforeGridAccess() {}
  virtual void SetGeometry(int32_t newColumns, int32_t newRows, const math::Vec2& newOrigin,
                           const math::Vec2& newViewSize, const math::Vec2& newCellSize);
  // Every block's update; busy when one of them moved.
  virtual void UpdateBlocks(float dt) = 0;
  virtual void ApplyGravity() = 0;

  // The top-left corner of the cell on screen.
  math::Vec2 CellToPixel(int32_t column, int32_t row) const;
  math::Vec2 CellToPixel(const Cell& cell) const { return CellToPixel(cell.column, cell.row); }
  math::Vec2 CellSize(int32_t columnCount, int32_t rowCount) const;
  // The cell under the position, truncated toward zero.
  Cell PixelToCell(const math::Vec2& position) const;
  // column + row x columns inside the grid; outside it 0, reported as a
  // programmer's fault.
  int32_t CellIndex(int32_t column, int32_t row) const;
  // The index of the block's target cell; 0 for no block.
  int32_t CellIndexOfBlock(const BaseBlock* block) const;
  // Every block anchored in the rectangle (edges included), columns the
  // outer loop, once each; a block sliding away from a scanned cell inside
  // the rectangle is left out.
  void CollectBlocksInRect(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow,
                           std::vector<BaseBlock*>& list);
  void CollectAllBlocks(std::vector<BaseBlock*>& list) { CollectBlocksInRect(0, 0, columns, rows, list); }
  // Inside the grid and no block anchored in the area.
  bool IsAreaFree(int32_t column, int32_t row, int32_t columnCount, int32_t rowCount);
  // Places at once (delay 0 or less) or once the delay has passed.
  void ScheduleOrPlace(BaseBlock* block, int32_t column, int32_t row, float delay);
  // The decorations behind the blocks (back) or in front of them, clipped
  // to the view's far corner.
  void RenderDecorations(bool back);
  // The board owns the effect list.
  void SetEffects(std::unique_ptr<WellSFX> list);
  num::Random& GetRandom() { return *random; }
  const std::vector<BaseDecoration*>& GetDecorations() const { return decorations; }
  const std::vector<PendingPlacement>& GetPending() const { return pending; }

  std::string name;
  std::string tag;
  int32_t ownerValue;
  bool pendingUnsorted = false;
  int32_t columns = 0;
  int32_t rows = 0;
  math::Vec2 cellSize{0.02f, 0.02f};
  math::Vec2 origin;
  math::Vec2 viewSize;
  // Screen units a sliding block covers in a second.
  float slideSpeed = 1.0f;
  // Subtracted from every cell's position.
  math::Vec2 scroll;
  bool busy = false;
  bool gravity = true;
  bool held = false;
  // Not owned.
  WellAttachment* attachment = nullptr;
  math::Counter stepTimer{kStepPeriod, kStepPeriod};
  // "Background" and "Effect" of the file's "Info", for derived boards.
  std::string background;
  std::string effectName;
  std::string filePath;
  float elapsed = 0.0f;
  // Blocks taken out of the grid, owned, deleted with the board.
  std::vector<BaseBlock*> removedBlocks;

 protected:
  std::unique_ptr<WellSFX> effects;
  std::vector<PendingPlacement> pending;
  // Owned; sorted by layer, highest first, in the order added within one layer.
  std::vector<BaseDecoration*> decorations;
  std::unique_ptr<num::Random> random;
  std::unique_ptr<ui::UIObjEdgeQueue> decorationQueue;
};

}  // namespace well
