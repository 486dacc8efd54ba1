#pragma once
// PZ2MinigameGrid: the game's base of minigames played on a rectangle of
// cells, each holding one room item. It keeps the framework grid base's
// operations, their names and their order (hom::HOMMinigameGrid), so that
// one grid editor serves both, but it keeps its own geometry instead of an
// item grid: the origin (top-left of cell 0, 0), the cell size and the
// spacing; the pitch is size + spacing on each axis. Cells may lie left of
// or above the origin (negative coordinates); a lookup table from
// coordinates to cells is built lazily at the next tick after any change.
// The kinds load each round's layout file ("layouts/" + CustomData + "_" +
// round + ".lua") and bring the cell states; a stuck position raises the
// no-moves flag, whose popup, once answered, resets the minigame. The kind
// registers no name of its own.

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"

namespace gameflow {
class UIPopup;
}

namespace hom {
class HOMItem;
class HOMRoom;
struct MinigameInfo;
}  // namespace hom

class PZ2MinigameGrid : public hom::HOMMinigameBase {
 public:
  // The cell record; the kinds extend it (NewCellRecord).
  struct GRID_CELL {
    virtual ~GRID_CELL() = default;
    hom::HOMItem* item = nullptr;
    int32_t column = 0;
    int32_t row = 0;
  };
  // Neighbour directions.
  enum Direction : int32_t { kUp = 0, kLeft = 1, kDown = 2, kRight = 3 };

  // The picture size of a sprite name in screen fractions at scale 1; false
  // when it has no image. The tests replace it.
  using SpriteSizer = bool (*)(const std::string& name, math::Vec2& size);
  static SpriteSizer& SpriteSize();
  // What shows the no-moves popup (title key, text key, button key, the
  // value handed back and the closing callback); the tests replace it.
  using MessageShower = void (*)(const std::string& title, const std::string& text, const std::u16string& button,
                                 void* value, void (*closed)(gameflow::UIPopup* popup, void* value));
  static MessageShower& ShowMessage();

  explicit PZ2MinigameGrid(hom::HOMRoom* owner);
  // The records go, not the items: they are the room's, which may be gone.
  ~PZ2MinigameGrid() override;

  // ---- editor::GameBase
  bool Clear() override;

  // ---- HOMMinigameBase
  bool IsResetEnabled() override { return true; }
  void SetInfo(const hom::MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  // The data check: the cells' record, whose items only play makes, counts
  // as used.
  void Validate() override;
  void Tick(float dt) override;
  void UpdateUI() override {}

  // ---- the grid's own operations, in the framework grid base's order
  // A new cell where none lies (editor use); whether one was made.
  virtual bool AddCellAt(const math::Vec2& position);
  virtual bool RemoveCellAt(const math::Vec2& position);
  // The kinds switch the cell's type (editor use).
  virtual bool CycleCellAt(const math::Vec2& position) {
    (void)position;
    return false;
  }
  // The kinds store the sprite of a state (editor use).
  virtual bool SetStateImage(int32_t state, const std::string& image) {
    (void)state;
    (void)image;
    return false;
  }
  virtual std::string GetSpriteFile() { return "rooms/sprites.lua"; }
  // "layouts/" + CustomData + "_" + the round counted from 1 + ".lua".
  virtual std::string GetLevelPath();
  virtual void LoadLevel() {}
  // A cell of the state at the place: its item made in the room at the
  // cell's position with the cell size and the state's image; null without
  // a room or when the item factory fails.
  virtual GRID_CELL* CreateCell(int32_t column, int32_t row, int32_t layer, int32_t state);
  virtual std::string GetStateImage(int32_t state) {
    (void)state;
    return std::string();
  }
  virtual GRID_CELL* NewCellRecord() { return new GRID_CELL(); }
  virtual void ApplyCellState(GRID_CELL* cell, int32_t state, bool immediate) {
    (void)cell;
    (void)state;
    (void)immediate;
  }

  // ---- the editors' operations
  // Both move every cell's item to its cell's place.
  void SetGridOffset(const math::Vec2& offset);
  // Negative components become 0.
  void SetGridSpacing(const math::Vec2& spacing);
  math::Vec2 GetGridSpacing() const { return spacing; }
  math::Vec2 GetGridOffset() const { return origin; }
  // The item of the cell under the position gets its layer + delta; false
  // without a cell there.
  bool ChangeCellLayer(const math::Vec2& position, int32_t delta);
  // The cell size becomes the sprite's picture size; false (logged) when it
  // has none or a flat one.
  bool SetCellSizeFromSprite(const std::string& name);

  // ---- geometry and look-ups
  // The cell coordinates under the point: each component of (point -
  // origin) / pitch rounded down, so one pitch left of the origin is
  // column -1. A pitch without length gives 0 on that axis.
  void PosToCell(const math::Vec2& position, int32_t& column, int32_t& row) const;
  // The top-left of the cell: pitch * (column, row) + origin.
  math::Vec2 CellToPos(int32_t column, int32_t row) const;
  math::Vec2 Pitch() const { return cellSize + spacing; }
  // The cell at the coordinates: through the lookup once built (null
  // outside it), else the first cell of the list with an item there.
  GRID_CELL* CellAt(int32_t column, int32_t row);
  GRID_CELL* CellAtPos(const math::Vec2& position);
  GRID_CELL* CellOfItem(const hom::HOMItem* item);
  // 0 up, 1 left, 2 down, 3 right; any other direction is the cell itself.
  GRID_CELL* Neighbour(int32_t column, int32_t row, int32_t direction);
  // Every cell takes the coordinates under its item's centre.
  void RecomputeCells();
  // Whether every cell found its own entry; false leaves it for the next
  // tick.
  bool BuildLookup();

  // ---- the fields
  std::vector<GRID_CELL*> cells;
  std::vector<GRID_CELL*> lookup;
  int32_t width = -1;
  int32_t height = -1;
  int32_t minColumn = 1000;
  int32_t minRow = 1000;
  bool noLastRoundAnim = false;
  // Shown at the next idle tick, then cleared.
  bool noMoves = false;
  math::Vec2 origin{0.0f, 0.0f};
  math::Vec2 cellSize{0.0f, 0.0f};
  math::Vec2 spacing{0.0f, 0.0f};
  bool lookupBuilt = false;
  // The cells spread too far for a table (logged once).
  bool lookupRefused = false;
  static constexpr int64_t kMaxLookup = 65536;
  // The farthest a layout's cell may lie from the origin, in cells: far
  // enough for any board, near enough that positions, pixels and spans
  // stay exact.
  static constexpr int32_t kMaxCoordinate = 10000;

 protected:
  // The item leaves the room (let go at the room's next tick, forgotten
  // wherever it is still pointed at).
  static void ReleaseItem(hom::HOMItem* item);
  void PlaceItems();

 private:
  static void OnNoMovesClosed(gameflow::UIPopup* popup, void* value);
};
