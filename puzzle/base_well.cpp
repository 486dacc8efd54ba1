/*
 * Runs a grid of blocks with its decorations: converts between cells and pixels, advances the
 * board over time, and loads or saves it through a Lua script. Tick updates the blocks each frame
 * and calls Step when its timer runs out; Step applies gravity, places delayed blocks, clears dead
 * ones and reports the change. The busy flag links these: work raises it, and the first tick that
 * leaves it down settles the board. SetGeometry has to give a non-zero cell size before pixels are
 * turned into cells, and also sets the limits that ReadBlocks checks against. Decorations share
 * one render queue, filled and flushed within each pass.
 */
#include "puzzle/base_well.h"

#include <algorithm>
#include <ctime>
#include <set>
#include <string>
#include <utility>

#include "base/log.h"
#include "core/state_holder.h"
#include "core/timer.h"
#include "core/write_lua.h"
#include "puzzle/board_math.h"
#include "puzzle/lua_records.h"
#include "puzzle/well_block.h"
#include "puzzle/well_sfx.h"

namespace well {

namespace {

bool IsQuarterTurn(int32_t rotation) { return rotation == 1 || rotation == 3; }

}  // namespace

// ---- Decorations ----

void BaseDecoration::LoadImage(const std::string& imageName_) {
  imageName = imageName_;
  sprite.Load(imageName_, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
  sprite.GetImageSize(size, 1.0f);
}

// The rectangle takes the unturned size; the turn reaches the sprite through its orientation
// alone.
void BaseDecoration::PlaceSprite(const math::Vec2& position) {
  sprite.SetRect(position, size, 0.0f, tint);
  sprite.orientation = static_cast<uint32_t>(rotation);
}

void BaseDecoration::RenderAt(const math::Vec2& position) {
  PlaceSprite(position);
  sprite.Draw();
}

void BaseDecoration::Update(float dt) {
  if (!sprite.Tick(dt)) OnVisualEnded();
}

math::Vec2 BaseDecoration::GetPixelPos() const { return well->CellToPixel(column, row) + offset; }

// Whatever lies beyond the cell's corner goes into the offset, so GetPixelPos gives the same
// position back. With 40 pixel cells and no origin or scroll, x = 95 becomes column 2 with offset
// 15.
void BaseDecoration::SetPixelPos(const math::Vec2& position) {
  const Cell cell = well->PixelToCell(position);
  column = cell.column;
  row = cell.row;
  offset = position - well->CellToPixel(cell);
}

// A quarter turn swaps the sides: an 80 x 40 picture covers 40 x 80 at rotation 1 or 3.
math::Vec2 BaseDecoration::GetTurnedSize() const {
  return IsQuarterTurn(rotation) ? math::Vec2(size.y, size.x) : size;
}

// The far corner of the clip comes before the near one in the arguments; swapping them would
// discard nearly everything.
void BaseDecoration::QueueRenderClipped(const math::Vec2& clipMax, const math::Vec2& clipMin,
                                        ui::UIObjEdgeQueue& queue) {
  const math::Vec2 p = GetPixelPos();
  const math::Vec2 turned = GetTurnedSize();
  if (clipMax.x < p.x || clipMax.y < p.y || p.x + turned.x < clipMin.x || p.y + turned.y < clipMin.y) return;
  PlaceSprite(p);
  // The far edges must lie strictly inside: a picture ending exactly on clipMax takes the clipped
  // path, while one starting exactly on clipMin can still go unclipped.
  if (clipMin.x <= p.x && clipMin.y <= p.y && clipMax.x > p.x + turned.x && clipMax.y > p.y + turned.y)
    queue.AddAt(&sprite, p);
  else
    queue.AddClipped(&sprite, p, clipMin, clipMax);
}

// ---- The board ----

BaseWell::BaseWell(int32_t owner)
    : ownerValue(owner),
      random(std::make_unique<num::Random>(static_cast<uint32_t>(std::time(nullptr)))),
      decorationQueue(std::make_unique<ui::UIObjEdgeQueue>()) {}

// The list owns its decorations, so a pointer from AddDecoration is good for no longer than the
// board.
BaseWell::~BaseWell() {
  for (BaseDecoration* decoration : decorations) delete decoration;
}

// The board takes over the list and frees the one it had; null leaves it without effects, which
// Render and Tick allow for.
void BaseWell::SetEffects(std::unique_ptr<WellSFX> list) { effects = std::move(list); }

BaseBlock* BaseWell::GetBlockAtPos(const math::Vec2& position) {
  const Cell cell = PixelToCell(position);
  return GetBlock(cell.column, cell.row);
}

// Scrolling moves the cells the opposite way. With origin 100, scroll 30 and cells of 40, column 2
// starts at 100 - 30 + 80 = 150.
math::Vec2 BaseWell::CellToPixel(int32_t column, int32_t row) const {
  return {origin.x - scroll.x + cellSize.x * static_cast<float>(column),
          origin.y - scroll.y + cellSize.y * static_cast<float>(row)};
}

math::Vec2 BaseWell::CellSize(int32_t columnCount, int32_t rowCount) const {
  return {cellSize.x * static_cast<float>(columnCount), cellSize.y * static_cast<float>(rowCount)};
}

// The reverse of CellToPixel, summed in double to lose less precision: 150 gives (30 + 150 - 100)
// / 40 = 2. The cell is not held to the grid, so callers must expect one outside it.
Cell BaseWell::PixelToCell(const math::Vec2& position) const {
  return {boards::TruncToInt32((static_cast<double>(scroll.x) + position.x - origin.x) / cellSize.x),
          boards::TruncToInt32((static_cast<double>(scroll.y) + position.y - origin.y) / cellSize.y)};
}

// Cells are numbered row by row: on a board 10 columns wide, column 3 of row 2 is 3 + 2 * 10 = 23.
int32_t BaseWell::CellIndex(int32_t column, int32_t row) const {
  if (column >= 0 && column < columns && row >= 0 && row < rows) return column + row * columns;
  // Every caller keeps to the grid; a cell outside it lands on cell 0.
  PROGRAMMER_ASSERT(false);
  return 0;
}

// Null gives 0, which is also the index of the top left cell, so the result alone does not tell
// the two apart.
int32_t BaseWell::CellIndexOfBlock(const BaseBlock* block) const {
  if (!block) return 0;
  int32_t column, row;
  block->GetCell(column, row);
  return CellIndex(column, row);
}

// Adds to the list without clearing it, going down each column in turn. Both last bounds are
// included.
void BaseWell::CollectBlocksInRect(int32_t firstColumn, int32_t firstRow, int32_t lastColumn, int32_t lastRow,
                                   std::vector<BaseBlock*>& list) {
  BeforeGridAccess();
  for (int32_t c = firstColumn; c <= lastColumn; ++c) {
    for (int32_t r = firstRow; r <= lastRow; ++r) {
      BaseBlock* block = GetBlock(c, r);
      if (!block) continue;
      // With firstColumn 2, a block found at column 4 whose own cell is column 3 is left for the
      // scan of column 3. One found at column 2 whose own cell is column 1 is kept, because column
      // 1 is not scanned.
      int32_t column, row;
      block->GetCell(column, row);
      // Sliding away from the scanned cell to one inside the rectangle: it
      // is met again there.
      if ((column != c && column >= firstColumn) || (row != r && row >= firstRow)) continue;
      // The same block may answer for several cells, and may be in the caller's list already; it
      // is listed once.
      if (std::find(list.begin(), list.end(), block) == list.end()) list.push_back(block);
    }
  }
}

bool BaseWell::IsAreaFree(int32_t column, int32_t row, int32_t columnCount, int32_t rowCount) {
  // Summed in 64 bits so a huge count cannot wrap round and pass. Only the right and bottom edges
  // are tested here; a negative start goes on to GetBlock.
  if (int64_t{column} + columnCount > columns || int64_t{row} + rowCount > rows) return false;
  for (int32_t c = column; c < column + columnCount; ++c)
    for (int32_t r = row; r < row + rowCount; ++r)
      if (GetBlock(c, r)) return false;
  return true;
}

void BaseWell::ScheduleOrPlace(BaseBlock* block, int32_t column, int32_t row, float delay) {
  if (delay <= 0.0f) {
    PutBlock(block, column, row);
    return;
  }
  // The due time is absolute, so ProcessPending only has to compare it with the clock.
  pending.push_back({block, util::Timer::Instance().GetTotalTime() + delay, column, row});
  pendingUnsorted = true;
  // Makes the next Tick see a board that was busy, so it settles once nothing raises the flag
  // again.
  busy = true;
}

// The base board keeps no cells to update here, so a move only reports the change.
void BaseWell::MoveBlock(BaseBlock* /*block*/, int32_t /*oldColumn*/, int32_t /*oldRow*/, int32_t /*column*/,
                         int32_t /*row*/) {
  OnChanged();
}

// The width and height are ignored, since the size comes from the image. The board keeps ownership
// of the decoration it returns.
BaseDecoration* BaseWell::AddDecoration(const std::string& image, int32_t column, int32_t row, int32_t /*columns*/,
                                        int32_t /*rows*/, const math::Vec2& offset, int32_t layer,
                                        int32_t rotation) {
  auto* decoration = new BaseDecoration(this);
  decoration->LoadImage(image);
  decoration->SetPlacement(offset, column, row);
  decoration->rotation = rotation;
  decoration->sprite.orientation = static_cast<uint32_t>(rotation);
  decoration->layer = std::max(layer, 0);
  decorations.push_back(decoration);
  // Highest layer first, and equal layers stay in the order they were added, so layers 3, 1, 3
  // become 3, 3, 1. RenderDecorations queues in this order.
  std::stable_sort(decorations.begin(), decorations.end(),
                   [](const BaseDecoration* a, const BaseDecoration* b) { return a->layer > b->layer; });
  return decoration;
}

void BaseWell::SetGeometry(int32_t newColumns, int32_t newRows, const math::Vec2& newOrigin,
                           const math::Vec2& newViewSize, const math::Vec2& newCellSize) {
  columns = newColumns;
  rows = newRows;
  origin = newOrigin;
  viewSize = newViewSize;
  cellSize = newCellSize;
}

void BaseWell::Render() {
  if (attachment) attachment->Render();
  if (effects) effects->Render();
}

void BaseWell::Tick(float dt) {
  const bool wasBusy = busy;
  // Lowered before the work so that anything still moving has to raise it again this tick.
  busy = false;
  UpdateBlocks(dt);
  elapsed += dt;
  stepTimer.Tick(dt);
  if (stepTimer.remaining < 0.0f) {
    // The timer restarts in full and the overshoot is dropped, so a long frame runs one step, not
    // several to catch up.
    stepTimer.remaining = stepTimer.start;
    Step();
  }
  if (wasBusy && !busy) {
    OnSettled();
    // Comes after OnSettled so that blocks it leaves dead go in the same tick.
    RemoveDeadBlocks();
  }
  if (attachment) attachment->Tick(dt);
  if (effects) effects->Update(dt);
}

void BaseWell::Step() {
  BeforeGridAccess();
  // Gravity runs before the delayed placements, so a block placed in this step is not pulled until
  // a later one.
  if (gravity) ApplyGravity();
  ProcessPending();
  RemoveDeadBlocks();
  OnChanged();
}

void BaseWell::ProcessPending() {
  if (pending.empty()) return;
  if (pendingUnsorted) {
    // Latest first, so the earliest due leaves from the end.
    std::stable_sort(pending.begin(), pending.end(),
                     [](const PendingPlacement& a, const PendingPlacement& b) { return a.due > b.due; });
    pendingUnsorted = false;
  }
  const float now = util::Timer::Instance().GetTotalTime();
  // Due times 5, 2, 3 are sorted to 5, 3, 2. At time 3 only the 2 leaves, since a block waits
  // until the clock has passed its time.
  while (!pending.empty() && now > pending.back().due) {
    // Copied because pop_back destroys the entry before PutBlock uses it.
    const PendingPlacement due = pending.back();
    BeforeGridAccess();
    pending.pop_back();
    PutBlock(due.block, due.column, due.row);
    OnChanged();
  }
}

void BaseWell::RenderDecorations(bool back) {
  // Every pass flushes what it queued, so the queue starts empty.
  ui::UIObjEdgeQueue& queue = *decorationQueue;
  for (BaseDecoration* decoration : decorations) {
    // The back pass takes layers 0 to 2 and the other pass takes 3 and up, so a decoration is
    // drawn in exactly one of them.
    if (back ? decoration->layer > 2 : decoration->layer < 3) continue;
    decoration->QueueRenderClipped(origin + viewSize, {0.0f, 0.0f}, queue);
  }
  queue.Flush({0.0f, 0.0f}, 1.0f, false);
}

// ---- The well file ----

bool BaseWell::LoadFile(const std::string& path, float /*value*/, uint32_t parts) {
  // Kept before loading because ReadBlocks names this path in its messages.
  filePath = path;
  script::StateHolder file;
  if (!file.LoadScript(path)) {
    LOG(MSG_BADDATA) << "Unable to load well from file " << path << "!";
    return false;
  }
  script::LuaState* state = file.GetState();
  // A file turned down here still counts as loaded; false means only that the script could not be
  // read.
  if (!AcceptFile(state)) return true;
  if (parts & kPartBlocks) ReadBlocks(state, -1.0f);
  if (SkipsExtraParts()) return true;
  if (parts & kPartDecorations) ReadDecorations(state);
  if (parts & kPartInfo) ReadInfo(state);
  if (parts & kPartExtra) ReadExtra(state);
  return true;
}

void BaseWell::ReadBlocks(script::LuaState* state, float delay) {
  // A block the board cannot hold would be lost without a word, or take
  // the place of one before it: the row is refused and named instead.
  std::set<std::pair<int32_t, int32_t>> taken;
  boards::ForEachRecord(script::GetGlobal(state, "Blocks"), [&](const script::LuaObject& entry, int32_t index) {
    const int32_t x = script::ReadInt(entry, "X", 0);
    const int32_t y = script::ReadInt(entry, "Y", 0);
    const int32_t width = script::ReadInt(entry, "Width", 0);
    const int32_t height = script::ReadInt(entry, "Height", 0);
    const std::string colour = script::ReadString(entry, "Color", "red");
    const auto refuse = [&](const char* field, const std::string& why) {
      LOG(MSG_BADDATA) << filePath << ", Blocks row " << index + 1 << ", " << field << ": " << why
                       << "; the block is dropped";
    };
    if (!IsBlockColorName(colour)) {
      refuse("Color", "'" + colour + "' is no block colour");
      return;
    }
    // A width or height below 1 takes up one cell in these checks. On a board of 10 columns, X 8
    // with width 0 ends at 9 and fits; with width 3 it ends at 11 and is refused.
    const int64_t right = int64_t{x} + std::max(width, 1);
    const int64_t bottom = int64_t{y} + std::max(height, 1);
    // The limits apply only once the board has a size.
    if (columns > 0 && rows > 0 && (x < 0 || right > columns || y < 0 || bottom > rows)) {
      const bool across = x < 0 || right > columns;
      refuse(across ? "X" : "Y", "cell " + std::to_string(x) + ", " + std::to_string(y) + " lies outside the board of " +
                                     std::to_string(columns) + " x " + std::to_string(rows) + " cells");
      return;
    }
    // Compares with the earlier rows of this file, not with blocks already on the board.
    for (int64_t c = x; c < right; ++c)
      for (int64_t r = y; r < bottom; ++r)
        if (taken.count({static_cast<int32_t>(c), static_cast<int32_t>(r)})) {
          refuse("X", "cell " + std::to_string(c) + ", " + std::to_string(r) + " already holds a block");
          return;
        }
    BaseBlock* block = CreateBlock(script::ReadString(entry, "Type", "normal"), colour, x, y, width, height);
    // The cells are marked as taken only after this, so a row that makes no block leaves them free
    // for a later one.
    if (!block) return;
    for (int64_t c = x; c < right; ++c)
      for (int64_t r = y; r < bottom; ++r) taken.insert({static_cast<int32_t>(c), static_cast<int32_t>(r)});
    // LoadFile passes a negative delay, which places the block at once.
    ScheduleOrPlace(block, x, y, delay);
  });
}

// A row without an image is skipped, and one without a layer gets 3, the lowest layer of the front
// pass.
void BaseWell::ReadDecorations(script::LuaState* state) {
  boards::ForEachRecord(script::GetGlobal(state, "Decorations"), [this](const script::LuaObject& entry, int32_t) {
    const std::string image = script::ReadString(entry, "Image", "");
    if (image.empty()) return;
    const math::Vec2 offset(script::ReadFloat(entry, "OffsetX", 0.0f), script::ReadFloat(entry, "OffsetY", 0.0f));
    // Layer and rotation are numbers in the file, truncated here.
    AddDecoration(image, script::ReadInt(entry, "X", 0), script::ReadInt(entry, "Y", 0),
                  script::ReadInt(entry, "Width", 0), script::ReadInt(entry, "Height", 0), offset,
                  script::ReadInt(entry, "Layer", 3), script::ReadInt(entry, "Rotation", 0));
  });
}

void BaseWell::ReadInfo(script::LuaState* state) {
  const script::LuaObject table = script::GetGlobal(state, "Info");
  // Without the table both names keep their present values; with it, a missing field falls back to
  // its default.
  if (!table.IsTable()) return;
  background = script::ReadString(table, "Background", "random");
  effectName = script::ReadString(table, "Effect", "none");
}

bool BaseWell::SaveFile(const std::string& path, uint32_t parts) {
  WriteLua writer;
  if (!writer.Open(path)) return false;
  // The header is written whichever parts are asked for. The order of the tables does not matter
  // to the readers here, which find theirs by name.
  WriteHeader(writer);
  if (parts & kPartBlocks) WriteBlocks(writer);
  if (parts & kPartDecorations) WriteDecorations(writer);
  if (parts & kPartExtra) WriteExtra(writer);
  if (parts & kPartInfo) WriteInfo(writer);
  writer.Close();
  return true;
}

void BaseWell::WriteBlocks(WriteLua& writer) {
  std::vector<BaseBlock*> blocks;
  CollectAllBlocks(blocks);
  // Written even when no block follows, unlike the decorations' table.
  writer.BeginTable("Blocks");
  for (BaseBlock* block : blocks) {
    if (!block->HasImage()) continue;
    int32_t column, row;
    block->GetCell(column, row);
    writer.BeginTable("");
    writer.WriteString("Type", block->GetKindName());
    writer.WriteString("Color", BlockColorName(block->colour));
    writer.WriteInt("X", column);
    writer.WriteInt("Y", row);
    writer.WriteInt("Width", block->width);
    writer.WriteInt("Height", block->height);
    writer.EndTable(true);
  }
  writer.EndTable(false);
}

void BaseWell::WriteDecorations(WriteLua& writer) {
  if (decorations.empty()) return;
  writer.BeginTable("Decorations");
  // Rows go out in sorted order, so loading them again keeps the order within a layer. No size is
  // saved, as it comes from the image.
  for (const BaseDecoration* decoration : decorations) {
    writer.BeginTable("");
    writer.WriteString("Image", decoration->imageName);
    writer.WriteInt("X", decoration->column);
    writer.WriteInt("Y", decoration->row);
    writer.WriteFloat("OffsetX", decoration->offset.x);
    writer.WriteFloat("OffsetY", decoration->offset.y);
    writer.WriteInt("Layer", decoration->layer);
    writer.WriteInt("Rotation", decoration->rotation);
    writer.EndTable(true);
  }
  writer.EndTable(false);
}

// The keys must match those in ReadInfo, which would otherwise put its defaults in their place.
void BaseWell::WriteInfo(WriteLua& writer) {
  writer.BeginTable("Info");
  writer.WriteString("Background", background);
  writer.WriteString("Effect", effectName);
  writer.EndTable(false);
}

}  // namespace well
