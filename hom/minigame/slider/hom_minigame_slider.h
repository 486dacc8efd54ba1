#pragma once
// hom::HOMMinigameSliderBase: the base of the sliding-tile puzzles. Each
// tile is a room item on a grid of cells measured from where the room
// places the tiles. The player drags a tile through the room's drag
// session, press-and-drag or, with "DragClick", a click to pick it up and
// a click to put it down; a held tile follows the pointer along one axis,
// at most one cell ahead of its anchor and only towards a side that was
// free, re-anchoring on every cell it enters, and snaps to the nearest cell
// when released. Tiles block each other (or push, for kinds that ask), a
// tile without an item (a blocker) counts as an obstacle, and a hidden
// item takes no part. A solved board wins, hides its tiles through the
// item animation and plays the end effect.
//
// The kinds supply the tiles, the scramble, the solved test and the
// per-tile correct test, and tune the movement through the switches below.

#include <cstdint>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"

namespace hom {

class HOMMinigameSliderBase : public HOMMinigameBase {
 public:
  // A step keeps its axis once the tile moved this far right or down.
  static constexpr float kAxisLockPixels = 5.0f;

  struct SLIDE_TILE {
    HOMItem* item = nullptr;
    const ItemListEntry* entry = nullptr;
    int32_t column = 0;
    int32_t row = 0;
    int32_t height = 1;
    int32_t width = 1;
    bool correct = false;
  };

  explicit HOMMinigameSliderBase(HOMRoom* owner);
  ~HOMMinigameSliderBase() override;

  // ---- the family's own operations
  virtual void BuildTiles() = 0;
  virtual void Shuffle() = 0;
  virtual bool IsBoardSolved() = 0;
  virtual bool IsTileCorrect(SLIDE_TILE* tile) = 0;
  virtual bool UsesGrid() { return true; }
  virtual bool SnapsToGrid() { return UsesGrid(); }
  virtual bool CanMoveX(SLIDE_TILE* tile) {
    (void)tile;
    return true;
  }
  virtual bool CanMoveY(SLIDE_TILE* tile) {
    (void)tile;
    return true;
  }
  virtual bool PushesOthers() { return false; }
  virtual bool AllowsBothAxes() { return false; }
  virtual void SetupGrid();
  virtual void AddTile(HOMItem* item, const ItemListEntry* entry);
  virtual void PlaceTile(SLIDE_TILE* tile, bool cascade);
  virtual void MoveTile(SLIDE_TILE* tile, const math::Vec2& delta, bool push, bool nested);
  virtual void PlayMoveStart();
  virtual void PlayMoveEnd();

  // ---- the base's operations
  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void Solve() override;
  void UpdateUI() override;
  bool GetItemState(HOMItem* item, int32_t& flags) override;
  bool CanReset() override;
  bool RequestLeave() override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;

  // ---- helpers
  math::Vec2 CellToPos(int32_t column, int32_t row) const;
  void PosToCell(const math::Vec2& position, bool round, int32_t& column, int32_t& row) const;
  void UpdateTileCell(SLIDE_TILE* tile, bool round);
  bool CanPlaceAt(SLIDE_TILE* tile, int32_t column, int32_t row);
  bool GetOverlap(SLIDE_TILE* a, SLIDE_TILE* b, math::Vec2& out);
  // The tile's size on the screen: cells on a grid, else the item's own.
  math::Vec2 TileSize(SLIDE_TILE* tile);
  SLIDE_TILE* FindTile(const HOMItem* item) const;
  // The drag session's pick filter.
  static bool CanDragItem(HOMItem* item, HOMMinigameBase* minigame);
  // Drops the glow of the hovered and the held tile and forgets both.
  void DropGlows();
  // Shows or hides a tile's item, with its save-data record.
  static void ShowTileItem(HOMItem* item, bool visible);
  // A random index below count from the C library's generator.
  static int32_t RandomIndex(size_t count);

  // ---- the fields
  std::vector<SLIDE_TILE*> tiles;
  math::Vec2 dragPointer{0.0f, 0.0f};
  math::Vec2 anchor{0.0f, 0.0f};
  SLIDE_TILE* held = nullptr;
  SLIDE_TILE* hovered = nullptr;
  bool dragging = false;
  bool lockY = false;
  bool lockX = false;
  bool noLastRoundAnim = false;
  bool dragClick = false;
  int32_t dragSession = 0;
  int32_t canRight = -1;
  int32_t canDown = -1;
  int32_t canLeft = -1;
  int32_t canUp = -1;
  math::Vec2 displacement{0.0f, 0.0f};
  int32_t columns = 0;
  int32_t rows = 0;
  math::Vec2 origin{0.0f, 0.0f};
  math::Vec2 cellSize{0.0f, 0.0f};

 protected:
  void DeleteTiles();
  // One step of the held tile towards the pointer.
  void DragStep(const math::Vec2& position);
  // The held tile was put down (a drop or a release without a drag).
  virtual void ReleaseHeld();
  // Puts the held tile at a place before a drag step moves it from there.
  virtual void PlaceHeldAt(SLIDE_TILE* tile, const math::Vec2& at);
};

}  // namespace hom
