#pragma once
// The pieces of a table-top board: a layer of the stack (a grid of anchor
// steps holding tiles), a tile with a face and two side edges that draws
// itself so that stacked, half-overlapping tiles look solid, and a free
// image laid on the board. A tile covers two by two grid steps from its
// anchor; a layer lies shifted right by the left edge's width and up by the
// bottom edge's height for each step of its index.

#include <cstdint>
#include <string>
#include <vector>

#include "core/scripthelper.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

class WriteLua;

namespace ui {
class UIObjEdgeQueue;
}

namespace tabletop {

class TableBase;
class TableLayer;

class TableTile {
 public:
  static constexpr int32_t kStateNormal = 0;
  static constexpr int32_t kStateHighlighted = 2;

  TableTile(const std::string& kindName, int32_t tileValue) : name(kindName), value(tileValue) {}
  virtual ~TableTile() = default;
  TableTile(const TableTile&) = delete;
  TableTile& operator=(const TableTile&) = delete;

  // The three pictures' animations.
  virtual void Tick(float dt);
  // The face alone at the position (the deal's flight).
  virtual void RenderAt(const math::Vec2& position);
  // The edges no neighbour hides, and the face unless a tile lies exactly
  // on top.
  virtual void Render();
  virtual void Refresh() {}
  virtual void Highlight() { state = kStateHighlighted; }
  virtual void Unhighlight() { state = kStateNormal; }
  virtual void DrawFace();
  virtual void DrawLeftEdge();
  // Only its left half when a tile of the layer overlaps the lower right.
  virtual void DrawBottomEdge();

  TableLayer* GetLayer() const { return layer; }
  // The layer's index; -1 in no layer.
  int32_t GetLayerIndex() const;
  TableBase* GetBoard() const;
  // The board's grid position plus the layer's offset.
  math::Vec2 GetBoardPos() const;

  TableLayer* layer = nullptr;
  int32_t column = 0;
  int32_t row = 0;
  std::string name;
  int32_t value;
  ui::UISprite face;
  ui::UISprite leftEdge;
  ui::UISprite bottomEdge;
  uint32_t colour = 0xFFFFFFFFu;
  int32_t state = kStateNormal;
  // Only saved tiles are written to the file.
  bool saved = true;
  // When set, the pictures are queued here instead of drawn; not owned.
  ui::UIObjEdgeQueue* drawQueue = nullptr;

 private:
  void Draw(ui::UISprite& sprite, const math::Vec2& position, const math::Vec2& size);
};

class TableLayer {
 public:
  // ForEachTile's order bits.
  static constexpr int32_t kColumnsBackwards = 2;
  static constexpr int32_t kRowsBackwards = 4;
  static constexpr int32_t kColumnsOuter = 8;

  // Empty cells of the board's grid size.
  explicit TableLayer(TableBase* owner);
  // Deletes its tiles.
  virtual ~TableLayer();
  TableLayer(const TableLayer&) = delete;
  TableLayer& operator=(const TableLayer&) = delete;

  // The tiles of the visible window.
  virtual void Tick(float dt);
  // order set: the window's columns left to right, rows top to bottom
  // inside; clear: its columns right to left, every row of the grid inside.
  virtual void Render(int32_t order);
  virtual void RefreshTiles();
  virtual void ReadLayer(const script::LuaObject& entry);
  virtual void WriteLayer(WriteLua& writer);
  // Keeps the tiles of the part both grids share; the rest are deleted.
  virtual void Resize(int32_t oldColumns, int32_t oldRows, int32_t newColumns, int32_t newRows);
  // Takes the tile from its old layer; false when this layer holds it
  // already or the spot is taken.
  virtual bool PlaceTile(TableTile* tile, int32_t atColumn, int32_t atRow);

  TableTile* GetTile(int32_t atColumn, int32_t atRow) const;
  bool HasTileAt(int32_t atColumn, int32_t atRow) const { return GetTile(atColumn, atRow) != nullptr; }
  // Inside the grid and no tile of this layer anchored in the nine steps
  // around the spot.
  bool CanPlace(int32_t atColumn, int32_t atRow) const;
  // The tile leaves the layer (it is not deleted); false when not here.
  bool RemoveTile(TableTile* tile);
  int32_t CountTiles() const;
  math::Vec2 GetOffset() const;
  // The next layer up holds a tile anchored exactly here.
  bool IsCoveredExactly(int32_t atColumn, int32_t atRow) const;
  // fn(TableTile*& cell) for every tile; the cell may be changed.
  template <class Fn>
  void ForEachTile(Fn&& fn, int32_t order);

  struct Window {
    int32_t firstColumn = 0;
    int32_t firstRow = 0;
    int32_t lastColumn = -1;
    int32_t lastRow = -1;
  };
  // The grid steps that may show on the screen.
  Window GetVisibleWindow() const;

  TableBase* board;
  int32_t columns;
  int32_t rows;
  // The layer's height in the stack, the file's "LayerID".
  int32_t index = 0;

 private:
  std::vector<TableTile*> cells;
};

template <class Fn>
void TableLayer::ForEachTile(Fn&& fn, int32_t order) {
  const bool columnsOuter = order & kColumnsOuter;
  const int32_t outerCount = columnsOuter ? columns : rows;
  const int32_t innerCount = columnsOuter ? rows : columns;
  const bool outerBack = columnsOuter ? (order & kColumnsBackwards) : (order & kRowsBackwards);
  const bool innerBack = columnsOuter ? (order & kRowsBackwards) : (order & kColumnsBackwards);
  for (int32_t i = 0; i < outerCount; ++i) {
    const int32_t o = outerBack ? outerCount - 1 - i : i;
    for (int32_t j = 0; j < innerCount; ++j) {
      const int32_t n = innerBack ? innerCount - 1 - j : j;
      const int32_t c = columnsOuter ? o : n;
      const int32_t r = columnsOuter ? n : o;
      TableTile*& cell = cells[static_cast<size_t>(c + r * columns)];
      if (cell) fn(cell);
    }
  }
}

class TableDeco {
 public:
  TableDeco() = default;
  virtual ~TableDeco() = default;
  TableDeco(const TableDeco&) = delete;
  TableDeco& operator=(const TableDeco&) = delete;

  // At the picture's own size.
  virtual void LoadImage(const std::string& name);
  virtual void Update(float dt) { sprite.Tick(dt); }
  virtual void Render(const math::Vec2& offset) { RenderAt(position - offset); }
  virtual void RenderAt(const math::Vec2& at);
  // Inside its rectangle, edges included; quarter turns exchange width and
  // height.
  bool Contains(const math::Vec2& point) const;
  void SetRotation(int32_t quarterTurns) {
    rotation = quarterTurns;
    sprite.orientation = static_cast<uint32_t>(quarterTurns);
  }

  ui::UISprite sprite;
  std::string imageName;
  int32_t layer = 5;
  // The quad orientation, 0 to 3.
  int32_t rotation = 0;
  math::Vec2 position;
};

}  // namespace tabletop
