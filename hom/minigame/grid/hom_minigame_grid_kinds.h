#pragma once
// The grid minigames on hom::HOMMinigameGrid.
//
// hom::HOMMinigameFillGrid ("fillgrid"): a sliding fill puzzle. The first
// click fills a free cell, the head; arrows then stand on the head's free
// neighbours, and an arrow slides the head that way, filling every free
// cell on the way one after another, until a filled or blocked cell, a
// place without a cell or the edge. Solved when no free cell is left; with
// no arrow to take while free cells remain, a popup says so and the puzzle
// starts over. Level file: table "FillgridInfo".
//
// hom::HOMMinigamePicross ("picross"): a nonogram. The level file (table
// "Grid") holds the solution; the clues (the runs of filled cells of every
// row and column) are counted from it, every cell but the blocked ones is
// cleared, and the player toggles cells until every clue is met. The room's
// art shows the clue numbers; the minigame only checks them.
//
// A level cell whose state name is none of its kind's three is refused:
// logged with the file and the text, and no cell is made there.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "hom/minigame/grid/hom_minigame_grid.h"
#include "vfx/vfx_part_grid.h"

namespace gameflow {
class UIPopup;
}

namespace hom {

class HOMItemFillGridset : public HOMMinigameEditableGrid {
 public:
  // Every cell holding an item has a value other than 0 (free).
  bool IsSolved();
};

class HOMMinigameFillGrid : public HOMMinigameGrid {
 public:
  enum State : int32_t { kFree = 0, kFill = 1, kBlock = 2, kArrow = 3, kNone = 4 };
  struct FILL_CELL : GRID_CELL {
    int32_t state = kFree;
    math::Counter fillTimer{1.0f, -1.0f};
    int32_t pendingState = kNone;
  };
  struct ARROW {
    HOMItem* item = nullptr;
    FILL_CELL* target = nullptr;
  };
  // The state of a level file's name; kNone for any other text.
  static int32_t StateOf(const std::string& name);
  static const char* StateName(int32_t state);

  explicit HOMMinigameFillGrid(HOMRoom* owner);
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigameFillGrid(room); }

  bool Save(const std::string& path) override;
  bool Load(const std::string& path) override;
  bool Clear() override;
  std::string GetTypeName() const override { return "fillgrid"; }

  void ReadOptions() override;
  void Start() override;
  // The data check: the arrows' record, named by the level file's arrow
  // sprite and made only in play, counts as used.
  void Validate() override;
  // The arrows leave the room with the cells.
  void Stop() override;
  void Tick(float dt) override;
  bool CheckFinished() override;
  void UpdateUI() override {}
  void Solve() override;
  void Reset(bool flag) override;
  int32_t OnItemClick(HOMGameItem* item) override;
  int32_t GiveHint(int32_t kind) override;
  bool IsBusy() override;
  bool CanForceWin() override;
  bool HasEditor() override { return true; }
  HOMMinigameEditorBase* MakeEditor() override;
  // The hint's particle grid is drawn over the cells.
  void RenderMain(const math::Vec2& origin, float value) override;

  bool CycleCellAt(const math::Vec2& position) override;
  bool SetStateImage(int32_t state, const std::string& image) override;
  std::string GetSpriteFile() override { return "collection/sprites.lua"; }
  std::string GetStateImage(int32_t state) override;
  void LoadLevel() override { Load(GetLevelPath()); }
  GRID_CELL* NewCellRecord() override { return new FILL_CELL(); }
  void ApplyCellState(GRID_CELL* cell, int32_t state, bool immediate) override;

  // direction 0 up .. 3 left; 4 for the first click.
  void Slide(FILL_CELL* cell, int32_t direction);
  void HideArrows();
  void PlaceArrows();
  void CreateArrows();
  FILL_CELL* Neighbour(const FILL_CELL* cell, int32_t direction);
  HOMItemFillGridset* Grid() { return static_cast<HOMItemFillGridset*>(gridset.get()); }
  // The no-moves popup closed: the puzzle starts over.
  static void OnNoMovesClosed(gameflow::UIPopup* popup, void* value);
  // What shows a message popup (title key, text key, button key, the value
  // and the closing callback); the tests replace it.
  using MessageShower = void (*)(const std::string& title, const std::string& text, const std::u16string& button,
                                 void* value, void (*closed)(gameflow::UIPopup* popup, void* value));
  static MessageShower& ShowMessage();

  std::array<ARROW, 4> arrows{};
  FILL_CELL* head = nullptr;
  bool solvePending = false;
  bool hintPending = false;
  bool filling = false;
  bool arrowsOutdated = false;
  float changeDelay = 0.2f;
  std::string hintPartGrid;
  // The particle grid a hint plays instead of filling the paving, when
  // "HintPartGrid" names one that loads; still until asked for.
  std::unique_ptr<vfx::VFXGridSet> hintEffect;
  std::array<std::string, 3> stateImages{};
  std::string arrowImage;
  bool noMoves = false;

 private:
  void FillAllFree();
  void FreeAll();
};

class HOMItemPicrossGridset : public HOMMinigameEditableGrid {
 public:
  struct CLUE {
    std::vector<int32_t> runs;
    bool satisfied = false;
  };
  void Clear() override;
  void RefreshItem(HOMItem* item) override;
  // Once the clues are built: one line per row, then per column, with a
  // clue, saying whether it is met.
  void DebugDraw(float dt) override;
  // Every row and column clue with at least one run is met.
  bool IsSolved();
  std::vector<int32_t> RowRuns(int32_t row);
  std::vector<int32_t> ColumnRuns(int32_t column);
  void BuildClues();
  void CheckRow(int32_t row);
  void CheckColumn(int32_t column);
  void CheckAll();

  std::vector<CLUE> columnClues;
  std::vector<CLUE> rowClues;
  bool built = false;

 private:
  std::vector<int32_t> Runs(int32_t column, int32_t row, int32_t stepColumn, int32_t stepRow, int32_t length);
};

class HOMMinigamePicross : public HOMMinigameGrid {
 public:
  enum State : int32_t { kFill = 0, kFree = 1, kBlock = 2, kNone = 4 };
  struct PICROSS_CELL : GRID_CELL {
    int32_t state = kFree;
    int32_t target = kFree;
  };
  static int32_t StateOf(const std::string& name);
  static const char* StateName(int32_t state);

  explicit HOMMinigamePicross(HOMRoom* owner);
  static HOMMinigameBase* Create(HOMRoom* room) { return new HOMMinigamePicross(room); }

  bool Save(const std::string& path) override;
  bool Load(const std::string& path) override;
  std::string GetTypeName() const override { return "picross"; }

  void Start() override;
  bool CheckFinished() override;
  void UpdateUI() override {}
  void Solve() override;
  void Reset(bool flag) override;
  int32_t OnItemClick(HOMGameItem* item) override;
  void OnEmptyClick() override;
  int32_t GiveHint(int32_t kind) override;
  bool HasEditor() override { return true; }
  HOMMinigameEditorBase* MakeEditor() override;
  // The edited solution gives the clues, and play starts from them.
  void OnEditorClosed() override;

  bool CycleCellAt(const math::Vec2& position) override;
  bool SetStateImage(int32_t state, const std::string& image) override;
  std::string GetSpriteFile() override { return "picross/sprites.lua"; }
  std::string GetStateImage(int32_t state) override;
  void LoadLevel() override { Load(GetLevelPath()); }
  GRID_CELL* NewCellRecord() override { return new PICROSS_CELL(); }
  void ApplyCellState(GRID_CELL* cell, int32_t state, bool immediate) override;

  // A blocked cell stays; free becomes filled, filled free; its row and
  // column are checked again.
  void Toggle(PICROSS_CELL* cell);
  // The clues from the present (solution) states, every cell but the
  // blocked ones free, every clue checked.
  void PrepareForPlay();
  HOMItemPicrossGridset* Grid() { return static_cast<HOMItemPicrossGridset*>(gridset.get()); }

  std::array<std::string, 3> stateImages{};
};

}  // namespace hom
