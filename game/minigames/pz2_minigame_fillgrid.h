#pragma once
// "pz_fillgrid": the game's one-stroke fill puzzle on the game grid base. A
// grid of free and blocked cells comes from each round's layout file (table
// "FillgridInfo"). The first click on a free cell starts the path there;
// arrows then stand on the free neighbours of the path's head, and an arrow
// (or its cell) sends the path sliding that way over free cells, one cell
// after another ("ChangeDelay" apart), until a filled or blocked cell or the
// grid's edge stops it; the new arrows show once the slide has ended. Every
// cell filled or blocked wins the round; a head without an arrow while
// cells are free raises the grid base's no-moves popup, whose answer starts
// the round over. A hint plays the layout's particle grid ("HintPartGrid")
// or, without one, fills the grid. Nothing of the play is saved.
//
// A layout cell whose state the reader does not know is logged and read as
// free; cells read as arrows show the free sprite until play starts.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/counter.h"
#include "game/minigames/pz2_minigame_grid.h"
#include "vfx/vfx_part_grid.h"

namespace hom {
class HOMGameItem;
}

class PZ2MinigameFillGrid : public PZ2MinigameGrid {
 public:
  static constexpr const char* kKind = "pz_fillgrid";
  enum State : int32_t {
    kUp = 0,
    kLeft = 1,
    kDown = 2,
    kRight = 3,
    kFree = 4,
    kFill = 5,
    kBlock = 6,
    kInvalid = 8,
  };
  struct FILL_CELL : GRID_CELL {
    int32_t state = kFree;
    math::Counter delay{1.0f, -1.0f};
    // The state taken when the delay runs out; kInvalid: none.
    int32_t pending = kInvalid;
  };
  struct ARROW {
    hom::HOMItem* item = nullptr;
    FILL_CELL* cell = nullptr;
  };
  // The state of a layout name (without case); kInvalid for any other.
  static int32_t StateOf(const std::string& name);
  static const char* StateName(int32_t state);
  static bool IsArrow(int32_t state) { return state >= kUp && state <= kRight; }

  explicit PZ2MinigameFillGrid(hom::HOMRoom* owner) : PZ2MinigameGrid(owner) {}
  ~PZ2MinigameFillGrid() override;
  static hom::HOMMinigameBase* Create(hom::HOMRoom* room) { return new PZ2MinigameFillGrid(room); }

  // ---- editor::GameBase: the layout file
  bool Save(const std::string& path) override;
  // Adds to the cells there are: the callers clear first.
  bool Load(const std::string& path) override;
  bool Clear() override;
  std::string GetTypeName() const override { return kKind; }

  // ---- HOMMinigameBase
  void ReadOptions() override;
  // The data check: the arrows' record, named by the level file's arrow
  // sprite and made only in play, counts as used as well.
  void Validate() override;
  void Start() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void UpdateUI() override {}
  void Solve() override;
  void Reset(bool flag) override;
  void RenderMain(const math::Vec2& origin, float value) override;
  void RenderAnimOverlay(const math::Vec2& origin, float value) override;
  int32_t OnItemClick(hom::HOMGameItem* item) override;
  int32_t GiveHint(int32_t kind) override;
  bool IsBusy() override;
  bool CanForceWin() override { return CanFinishNow(); }
  bool HasEditor() override { return true; }
  // The editor opens over the round's layout read afresh from its file.
  void OpenEditor(bool open) override;
  void OnEditorClosed() override;

  // ---- the grid's operations
  // A new cell is free (the base's state 0 is an arrow here).
  bool AddCellAt(const math::Vec2& position) override;
  // Block to free and free to block; other states stay.
  bool CycleCellAt(const math::Vec2& position) override;
  // 0 free, 1 fill, 2 block, 3 the arrows.
  bool SetStateImage(int32_t state, const std::string& image) override;
  std::string GetSpriteFile() override { return "rooms/sprites.lua"; }
  void LoadLevel() override;
  std::string GetStateImage(int32_t state) override;
  GRID_CELL* NewCellRecord() override { return new FILL_CELL(); }
  // Immediate: silent, without the item animation, effect or sound.
  void ApplyCellState(GRID_CELL* cell, int32_t state, bool immediate) override;

  // False while a solve waits for the grid to come to rest.
  virtual bool CanFinishNow();

  // ---- the play
  // The first click, or an arrow's: the path goes on from the cell.
  void Advance(FILL_CELL* cell);
  // Every free or arrow cell filled.
  void FillAll();
  bool AllDone() const;
  FILL_CELL* Next(const FILL_CELL* cell, int32_t direction) {
    return cell ? static_cast<FILL_CELL*>(Neighbour(cell->column, cell->row, direction)) : nullptr;
  }
  void CreateArrows();
  void ReleaseArrows();

  // ---- the fields
  std::array<ARROW, 4> arrows{};
  FILL_CELL* head = nullptr;
  bool solvePending = false;
  bool fillAllPending = false;
  bool stuckCheckPending = false;
  bool busy = false;
  std::string hintPartGrid;
  std::unique_ptr<vfx::VFXGridSet> hintEffect;
  bool effects = false;
  float changeDelay = 0.2f;
  // free, fill, block.
  std::array<std::string, 3> sprites{};
  std::string arrowSprite;

 private:
  void ResetCells();
};
