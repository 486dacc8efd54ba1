/*
 * Holds, draws and stores the tiles of a stack of layers. A layer owns the tiles in its cell
 * array, and each tile points back to its layer, through which it finds the board's sizes and its
 * own neighbours; PlaceTile and RemoveTile keep the cell and the back pointer in step. Ticking,
 * refreshing and rendering start from the window of cells that can show, and a tile then decides
 * for itself which of its face and edges to draw. Decorations stand apart from the grid, with
 * their own position and hit test.
 */
#include "puzzle/table_tile.h"

#include <algorithm>

#include "core/write_lua.h"
#include "puzzle/board_math.h"
#include "puzzle/lua_records.h"
#include "puzzle/table_base.h"
#include "ui/widgets/ui_objedge_queue.h"

namespace tabletop {

// ---- Tiles ----

void TableTile::Tick(float dt) {
  face.Tick(dt);
  leftEdge.Tick(dt);
  bottomEdge.Tick(dt);
}

int32_t TableTile::GetLayerIndex() const { return layer ? layer->index : -1; }

TableBase* TableTile::GetBoard() const { return layer ? layer->board : nullptr; }

math::Vec2 TableTile::GetBoardPos() const {
  const TableBase* board = GetBoard();
  return board ? board->GridToPos(column, row) + layer->GetOffset() : math::Vec2();
}

void TableTile::Draw(ui::UISprite& sprite, const math::Vec2& position, const math::Vec2& size) {
  sprite.SetRect(position, size, 0.0f, colour);
  if (drawQueue)
    drawQueue->AddAt(&sprite, position);
  else
    sprite.Draw();
}

void TableTile::RenderAt(const math::Vec2& position) {
  if (const TableBase* board = GetBoard()) Draw(face, position, board->tileSize);
}

void TableTile::Render() {
  if (!layer) return;
  // A tile spans two steps, so the neighbour flush against its left side is anchored two columns
  // back; one shifted up or down by half a tile does not count, and the edge is drawn.
  if (!layer->GetTile(column - 2, row)) DrawLeftEdge();
  if (!layer->GetTile(column, row + 2)) DrawBottomEdge();
  if (!layer->IsCoveredExactly(column, row)) DrawFace();
}

void TableTile::DrawFace() {
  if (const TableBase* board = GetBoard()) Draw(face, GetBoardPos(), board->tileSize);
}

void TableTile::DrawLeftEdge() {
  const TableBase* board = GetBoard();
  if (!board) return;
  Draw(leftEdge, GetBoardPos() - math::Vec2(board->leftEdgeSize.x, 0.0f), board->leftEdgeSize);
}

void TableTile::DrawBottomEdge() {
  const TableBase* board = GetBoard();
  if (!board) return;
  const math::Vec2 at = GetBoardPos() + math::Vec2(-board->leftEdgeSize.x, board->tileSize.y);
  // A tile at column 4, row 4 asks for one at column 5, row 6, which sits directly below and half
  // a tile to the right.
  if (!layer->GetTile(column + 1, row + 2)) {
    Draw(bottomEdge, at, board->bottomEdgeSize);
    return;
  }
  // The tile overlapping the lower right hides the edge's right half.
  const math::Vec2 clipMin(0.0f, 0.0f);
  const math::Vec2 clipMax(at.x + board->bottomEdgeSize.x * 0.5f, at.y + board->bottomEdgeSize.y);
  bottomEdge.SetRect(at, board->bottomEdgeSize, 0.0f, colour);
  if (drawQueue)
    drawQueue->AddClipped(&bottomEdge, at, clipMin, clipMax);
  else
    bottomEdge.DrawClipped(clipMin, clipMax);
}

// ---- Layers ----

TableLayer::TableLayer(TableBase* owner)
    : board(owner),
      columns(std::max(owner->columns, 0)),
      rows(std::max(owner->rows, 0)),
      cells(static_cast<size_t>(columns) * static_cast<size_t>(rows), nullptr) {}

TableLayer::~TableLayer() {
  for (TableTile* tile : cells) delete tile;
}

TableLayer::Window TableLayer::GetVisibleWindow() const {
  Window w;
  if (columns <= 0 || rows <= 0) return w;
  const double hx = board->tileSize.x * 0.5, hy = board->tileSize.y * 0.5;
  // Without a positive half-tile size there is nothing to divide by, so the whole grid counts as
  // visible; the negated test catches NaN too.
  if (!(hx > 0.0) || !(hy > 0.0)) return {0, 0, columns - 1, rows - 1};
  const math::Vec2 l = GetOffset();
  auto clampInto = [](int64_t v, int32_t count) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, count - 1)); };
  // One extra step is taken because a tile anchored just before the screen edge still reaches into
  // it: with half a tile at 0.05 and an offset of -0.22, 4.4 becomes 4 and then 3.
  w.firstColumn = clampInto(int64_t{boards::TruncToInt32(-l.x / hx)} - 1, columns);
  w.firstRow = clampInto(int64_t{boards::TruncToInt32(-l.y / hy)} - 1, rows);
  w.lastColumn = clampInto(boards::TruncToInt32((1.0 - l.x) / hx), columns);
  w.lastRow = clampInto(boards::TruncToInt32((1.0 - l.y) / hy), rows);
  return w;
}

void TableLayer::Tick(float dt) {
  const Window w = GetVisibleWindow();
  for (int32_t c = w.firstColumn; c <= w.lastColumn; ++c)
    for (int32_t r = w.firstRow; r <= w.lastRow; ++r)
      if (TableTile* tile = GetTile(c, r)) tile->Tick(dt);
}

void TableLayer::RefreshTiles() {
  const Window w = GetVisibleWindow();
  for (int32_t c = w.firstColumn; c <= w.lastColumn; ++c)
    for (int32_t r = w.firstRow; r <= w.lastRow; ++r)
      if (TableTile* tile = GetTile(c, r)) tile->Refresh();
}

void TableLayer::Render(int32_t order) {
  const Window w = GetVisibleWindow();
  if (order) {
    for (int32_t c = w.firstColumn; c <= w.lastColumn; ++c)
      for (int32_t r = w.firstRow; r <= w.lastRow; ++r)
        if (TableTile* tile = GetTile(c, r)) tile->Render();
    return;
  }
  for (int32_t c = w.lastColumn; c >= w.firstColumn; --c)
    for (int32_t r = 0; r < rows; ++r)
      if (TableTile* tile = GetTile(c, r)) tile->Render();
}

void TableLayer::ReadLayer(const script::LuaObject& entry) {
  index = script::ReadInt(entry, "LayerID", index);
  boards::ForEachRecord(script::GetField(entry, "Tiles"), [this](const script::LuaObject& record, int32_t) {
    TableTile* tile = board->CreateTile(script::ReadString(record, "Name", ""), script::ReadInt(record, "Value", 0));
    // A tile that found no place belongs to no layer, so it is deleted here; of two overlapping
    // records the first one read wins.
    if (tile && !PlaceTile(tile, script::ReadInt(record, "X", 0), script::ReadInt(record, "Y", 0))) delete tile;
  });
}

void TableLayer::WriteLayer(WriteLua& writer) {
  writer.BeginTable("");
  writer.WriteInt("LayerID", index);
  writer.BeginTable("Tiles");
  for (const TableTile* tile : cells) {
    if (!tile || !tile->saved) continue;
    writer.BeginTable("");
    writer.WriteInt("X", tile->column);
    writer.WriteInt("Y", tile->row);
    writer.WriteString("Name", tile->name);
    writer.WriteInt("Value", tile->value);
    writer.EndTable(true);
  }
  writer.EndTable(true);
  writer.EndTable(true);
}

void TableLayer::Resize(int32_t /*oldColumns*/, int32_t /*oldRows*/, int32_t newColumns, int32_t newRows) {
  // The layer's own grid is the old one: the board's size may have changed
  // since the layer was made, when a file's header was read alone.
  newColumns = std::max(newColumns, 0);
  newRows = std::max(newRows, 0);
  std::vector<TableTile*> resized(static_cast<size_t>(newColumns) * static_cast<size_t>(newRows), nullptr);
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      // Each grid is indexed with its own column count: going from 10 to 12 columns, the tile at
      // column 3, row 2 moves from cell 23 to cell 27.
      TableTile* tile = cells[static_cast<size_t>(c + r * columns)];
      if (!tile) continue;
      if (c < newColumns && r < newRows)
        resized[static_cast<size_t>(c + r * newColumns)] = tile;
      else
        delete tile;
    }
  }
  cells = std::move(resized);
  columns = newColumns;
  rows = newRows;
}

bool TableLayer::PlaceTile(TableTile* tile, int32_t atColumn, int32_t atRow) {
  // The checks come before the tile leaves its old layer, so a refused move leaves both layers as
  // they were.
  if (!tile || tile->layer == this || !CanPlace(atColumn, atRow)) return false;
  // Must run before column and row are overwritten, since RemoveTile finds the cell through them.
  if (tile->layer) tile->layer->RemoveTile(tile);
  cells[static_cast<size_t>(atColumn + atRow * columns)] = tile;
  tile->column = atColumn;
  tile->row = atRow;
  tile->layer = this;
  return true;
}

TableTile* TableLayer::GetTile(int32_t atColumn, int32_t atRow) const {
  if (atColumn < 0 || atColumn >= columns || atRow < 0 || atRow >= rows) return nullptr;
  return cells[static_cast<size_t>(atColumn + atRow * columns)];
}

bool TableLayer::CanPlace(int32_t atColumn, int32_t atRow) const {
  if (atColumn < 0 || atColumn >= columns || atRow < 0 || atRow >= rows) return false;
  // Two tiles overlap when their anchors are less than two steps apart both ways: one at (4, 4)
  // blocks (5, 5) but not (6, 4). GetTile answers null beyond the grid, so border spots need no
  // special case.
  for (int32_t c = atColumn - 1; c <= atColumn + 1; ++c)
    for (int32_t r = atRow - 1; r <= atRow + 1; ++r)
      if (GetTile(c, r)) return false;
  return true;
}

bool TableLayer::RemoveTile(TableTile* tile) {
  // Comparing the cell with the tile itself keeps a tile of another layer at the same spot from
  // emptying this cell. After removal this layer no longer deletes the tile, so the caller must
  // place or delete it.
  if (!tile || GetTile(tile->column, tile->row) != tile) return false;
  cells[static_cast<size_t>(tile->column + tile->row * columns)] = nullptr;
  tile->layer = nullptr;
  return true;
}

int32_t TableLayer::CountTiles() const {
  return static_cast<int32_t>(std::count_if(cells.begin(), cells.end(), [](const TableTile* t) { return t; }));
}

math::Vec2 TableLayer::GetOffset() const {
  // At index 2, with a left edge 0.01 wide, a bottom edge 0.02 high and no board offset, the shift
  // is (0.02, -0.04).
  const float i = static_cast<float>(index);
  return {board->leftEdgeSize.x * i - board->offset.x, -(board->bottomEdgeSize.y * i) - board->offset.y};
}

bool TableLayer::IsCoveredExactly(int32_t atColumn, int32_t atRow) const {
  const TableLayer* above = index < INT32_MAX ? board->GetLayer(index + 1) : nullptr;
  return above && above->HasTileAt(atColumn, atRow);
}

// ---- Decorations ----

void TableDeco::LoadImage(const std::string& name) {
  imageName = name;
  sprite.Load(name, {0.0f, 0.0f}, {1.0f, 1.0f}, false);
}

void TableDeco::RenderAt(const math::Vec2& at) {
  sprite.pos = at;
  sprite.Draw();
}

// Measured from the decoration's own position, not from where RenderAt last put the sprite, so the
// point must be given without the drawing offset taken off.
bool TableDeco::Contains(const math::Vec2& point) const {
  const bool turned = rotation == 1 || rotation == 3;
  const float w = turned ? sprite.size.y : sprite.size.x;
  const float h = turned ? sprite.size.x : sprite.size.y;
  return position.x <= point.x && point.x <= position.x + w && position.y <= point.y && point.y <= position.y + h;
}

}  // namespace tabletop
