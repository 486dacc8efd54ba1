/*
 * Moves and draws one block of a well board and translates colour names. A move runs in stages:
 * MoveTo sets a target, Update shifts the slide offset towards it, and SetCell tells the well and
 * clears the offset. Settle may then start the next fall, so a long drop is a chain of one-row
 * slides. Drawing adds the offsets to the cell's position.
 */
#include "puzzle/well_block.h"

#include <cmath>
#include <cstdint>
#include <strings.h>

#include "puzzle/base_well.h"
#include "ui/widgets/ui_objedge_queue.h"

namespace well {

namespace {

// Index 30 has no name of its own; data files spell index 6 "turqoise".
constexpr const char* kColorNames[kColorCount] = {
    "blue",     "green",    "red",       "yellow",    "purple",    "black",    "turqoise", "orange",   "pink",
    "violet",   "cyan",     "white",     "aqua",      "beige",     "coral",    "indigo",   "ivory",    "lime",
    "generic1", "generic2", "generic3",  "generic4",  "generic5",  "generic6", "generic7", "generic8", "generic9",
    "generic10", "generic11", "generic12", "none",    "empty",     "filled",   "none",     "any"};

// The far sides are compared strictly, so a block that just touches the right or bottom clip
// border takes the clipped path.
bool Inside(const math::Vec2& p, const math::Vec2& size, const math::Vec2& clipMin, const math::Vec2& clipMax) {
  return clipMin.x <= p.x && clipMin.y <= p.y && clipMax.x > p.x + size.x && clipMax.y > p.y + size.y;
}

}  // namespace

std::string BlockColorName(int32_t index) {
  if (index < 0 || index >= kColorCount) return "none";
  return kColorNames[index];
}

int32_t BlockColorFromName(std::string_view name) {
  // strcasecmp needs a terminated string, which a string_view does not promise.
  const std::string text(name);
  for (int32_t i = 0; i < kColorCount; ++i)
    if (strcasecmp(text.c_str(), kColorNames[i]) == 0) return i;
  return kColorRed;
}

bool IsBlockColorName(std::string_view name) {
  const std::string text(name);
  for (int32_t i = 0; i < kColorCount; ++i)
    if (strcasecmp(text.c_str(), kColorNames[i]) == 0) return true;
  return false;
}

BaseBlock::BaseBlock(BaseWell* owner) : well(owner) { SetSize(1, 1); }

BaseBlock::~BaseBlock() = default;

void BaseBlock::PlaceSprite(const math::Vec2& position) { sprite.SetRect(position, pixelSize, 0.0f, tint); }

void BaseBlock::RenderAt(const math::Vec2& position) {
  PlaceSprite(position);
  sprite.Draw();
}

void BaseBlock::QueueRender(ui::UIObjEdgeQueue& queue) {
  PlaceSprite(GetPixelPos());
  queue.AddAt(&sprite, sprite.pos);
}

void BaseBlock::RenderClippedAt(const math::Vec2& position, const math::Vec2& clipMin, const math::Vec2& clipMax) {
  if (Inside(position, pixelSize, clipMin, clipMax)) {
    RenderAt(position);
    return;
  }
  PlaceSprite(position);
  sprite.DrawClipped(clipMin, clipMax);
}

void BaseBlock::QueueRenderClipped(ui::UIObjEdgeQueue& queue, ui::UIObjEdgeQueue& /*overlay*/,
                                   const math::Vec2& clipMin, const math::Vec2& clipMax) {
  const math::Vec2 position = GetPixelPos();
  PlaceSprite(position);
  if (Inside(position, pixelSize, clipMin, clipMax))
    queue.AddAt(&sprite, position);
  else
    queue.AddClipped(&sprite, position, clipMin, clipMax);
}

void BaseBlock::Render() {
  if (HasImage()) RenderAt(GetPixelPos());
}

void BaseBlock::RenderClipped(const math::Vec2& clipMin, const math::Vec2& clipMax) {
  if (HasImage()) RenderClippedAt(GetPixelPos(), clipMin, clipMax);
}

bool BaseBlock::Update(float dt) {
  if (!sprite.Tick(dt)) OnVisualEnded();
  if (moving) {
    const math::Vec2 target = well->CellToPixel(targetColumn, targetRow);
    // The draw offset is left out, so effects that shift the picture do not disturb the slide.
    const math::Vec2 current = well->CellToPixel(cellColumn, cellRow) + slideOffset;
    // With dt 0.02 and a speed of 0.5 the step is 0.01: a gap of 0.025 shrinks to 0.015, then to
    // 0.005, which counts as arrived.
    const float step = dt * well->slideSpeed;
    // Each axis on its own: it has arrived once less than a step is left.
    auto advance = [step](float to, float from, float& offset) {
      const float d = to - from;
      if (std::fabs(d) < step) return true;
      offset += d < 0.0f ? -step : step;
      return false;
    };
    const bool arrivedX = advance(target.x, current.x, slideOffset.x);
    const bool arrivedY = advance(target.y, current.y, slideOffset.y);
    if (arrivedX && arrivedY) {
      // SetCell comes first because it clears moving, and Fall does nothing while that is set.
      SetCell(targetColumn, targetRow);
      Settle();
    }
  }
  if (timer.start > 0.0f) {
    timer.Tick(dt);
    if (timer.remaining < 0.0f) {
      OnTimer();
      // Set after the hook, so a start value changed in OnTimer already applies to the next
      // period; time overshot is dropped.
      timer.remaining = timer.start;
    }
  }
  return moving;
}

void BaseBlock::SetSize(int32_t columns, int32_t rows) {
  width = columns;
  height = rows;
  pixelSize = well->CellSize(columns, rows);
}

BaseBlock* BaseBlock::PassDown() {
  // A size read from a file may be anything; far below is simply nothing.
  const int64_t under = int64_t{cellRow} + height;
  if (under > INT32_MAX || under < INT32_MIN) return nullptr;
  BaseBlock* below = well->GetBlock(cellColumn, static_cast<int32_t>(under));
  // A height of 0 looks up the block's own cell; the comparison with this stops the walk from
  // calling itself forever.
  if (below && below != this) return below->PassDown();
  return below;
}

void BaseBlock::Settle() {
  Fall();
  PassDown();
}

void BaseBlock::Fall() {
  // In a well of 20 rows, a block 2 high falls from row 17 but not from row 18, where it already
  // touches the bottom.
  if (moving || cellColumn < 0 || int64_t{cellColumn} + width > well->columns || cellRow < 0 ||
      int64_t{cellRow} + height >= well->rows)
    return;
  for (int32_t c = cellColumn; c < cellColumn + width; ++c)
    if (well->GetBlock(c, cellRow + height)) return;
  MoveTo(cellColumn, cellRow + 1);
}

void BaseBlock::FlagRemoved() {
  if (state == kStateRemoved || state == kStateDiscarded) return;
  // The hook runs before the state changes, so it still sees the state the block had.
  OnRemoved();
  state = kStateRemoved;
}

BaseBlock* BaseBlock::MoveTo(int32_t column, int32_t row) {
  BaseBlock* found = well->GetBlock(column, row);
  if (found && found != this) return found;
  // Only the target changes here; the well is not told of the new cell until SetCell runs at the
  // end of the slide.
  targetColumn = column;
  targetRow = row;
  moving = targetColumn != cellColumn || targetRow != cellRow;
  return found;
}

void BaseBlock::SetCell(int32_t column, int32_t row) {
  const int32_t oldColumn = cellColumn, oldRow = cellRow;
  cellColumn = targetColumn = column;
  cellRow = targetRow = row;
  // An unplaced block, at column -1, has no old cell to move from, so the well is not told.
  if (oldColumn >= 0) well->MoveBlock(this, oldColumn, oldRow, column, row);
  slideOffset = {0.0f, 0.0f};
  moving = false;
}

void BaseBlock::SetPixelPos(const math::Vec2& position) {
  const Cell cell = well->PixelToCell(position);
  cellColumn = targetColumn = cell.column;
  cellRow = targetRow = cell.row;
  // The remainder within the cell goes into the slide offset, so cell plus offset gives the exact
  // position.
  slideOffset = position - well->CellToPixel(cell);
}

math::Vec2 BaseBlock::GetPixelPos() const {
  return well->CellToPixel(cellColumn, cellRow) + slideOffset + drawOffset;
}

}  // namespace well
