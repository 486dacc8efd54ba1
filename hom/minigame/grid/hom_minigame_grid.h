#pragma once
// hom::HOMMinigameGrid: the base of the grid minigames ("fillgrid",
// "picross"). A rectangle of cells, each a sprite item of the room placed by
// the kind's editable item grid and shown with the image of its state. The
// cells and the grid's geometry of each round come from a level file
// ("layouts/<layout or name>_<round>.lua"), read as data when the minigame
// starts and written back by the editors. This class owns the cells, makes
// them, maps screen positions to them and offers the editing operations;
// the kinds bring the solving rules, the state images and their level
// file's own fields. Nothing of a grid's play is saved: every start begins
// the round afresh from its file.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/vec.h"
#include "hom/minigame/hom_minigame_base.h"
#include "hom/minigame/grid/hom_minigame_gridset.h"

namespace hom {

class HOMMinigameGrid : public HOMMinigameBase {
 public:
  // The cell record; the kinds extend it (NewCellRecord).
  struct GRID_CELL {
    virtual ~GRID_CELL() = default;
    HOMItem* item = nullptr;
  };
  // The picture size of a sprite name in screen fractions; false when it
  // has no image. The tests replace it.
  using SpriteSizer = bool (*)(const std::string& name, math::Vec2& size);
  static SpriteSizer& SpriteSize();

  HOMMinigameGrid(HOMRoom* owner, HOMMinigameEditableGrid* grid);
  ~HOMMinigameGrid() override;

  // ---- editor::GameBase
  bool Clear() override;

  // ---- HOMMinigameBase
  void SetInfo(const MinigameInfo* record) override;
  void ReadOptions() override;
  void Start() override;
  // The cells' items leave the room with the minigame.
  void Stop() override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  // The editor works on the round's level as its file holds it, not on a
  // board half played: the level is read again before it opens and after
  // it closes.
  void OpenEditor(bool open) override;
  void OnEditorClosed() override;

  // ---- the grid's own operations
  // A new cell where none lies (editor use); whether one was made.
  virtual bool AddCellAt(const math::Vec2& position);
  virtual bool RemoveCellAt(const math::Vec2& position);
  virtual bool CycleCellAt(const math::Vec2& position) {
    (void)position;
    return false;
  }
  virtual bool SetStateImage(int32_t state, const std::string& image) {
    (void)state;
    (void)image;
    return false;
  }
  virtual std::string GetSpriteFile() { return "rooms/sprites.lua"; }
  // "layouts/" + the Layout name or the minigame's name + "_" + the round
  // counted from 1 + ".lua"; empty without a record.
  virtual std::string GetLevelPath();
  virtual void LoadLevel() {}
  // The cell's item is made in the room at the grid place; null when the
  // item factory fails.
  virtual GRID_CELL* CreateCell(int32_t column, int32_t row, int32_t layer, int32_t state);
  virtual std::string GetStateImage(int32_t state) {
    (void)state;
    return std::string();
  }
  virtual GRID_CELL* NewCellRecord() { return new GRID_CELL(); }
  // The kind's editor, through the minigame editors' makers; none here.
  virtual HOMMinigameEditorBase* MakeEditor() { return nullptr; }
  virtual void ApplyCellState(GRID_CELL* cell, int32_t state, bool immediate) {
    (void)cell;
    (void)state;
    (void)immediate;
  }

  // ---- the editors' operations, nothing without a grid
  void SetGridOffset(const math::Vec2& offset);
  void SetGridSpacing(const math::Vec2& spacing);
  math::Vec2 GetGridSpacing() const;
  bool ChangeCellLayer(const math::Vec2& position, int32_t delta);
  bool SetCellSizeFromSprite(const std::string& name);

  // The record of the cell at the place, or null.
  GRID_CELL* CellAt(int32_t column, int32_t row);
  GRID_CELL* CellAtPos(const math::Vec2& position);
  GRID_CELL* CellOfItem(const HOMItem* item);

  // ---- the fields
  std::vector<GRID_CELL*> cells;
  bool noLastRoundAnim = false;
  std::unique_ptr<HOMMinigameEditableGrid> gridset;

 protected:
  // The cell's record leaves the list and its item the room (let go at the
  // room's next tick).
  void ReleaseItem(HOMItem* item);
};

}  // namespace hom
