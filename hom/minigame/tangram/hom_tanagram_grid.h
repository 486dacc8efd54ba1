#pragma once
// hom::TngGrid: which element shapes a tangram has and where elements may
// lie. It holds the element bases, the seed elements with the displacements
// that repeat them, and, while it is edited, the lattice the seeds grow
// into within its bounds. Stored in its own Lua file ("TangramGrid").

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "anim/game_base.h"
#include "core/vec.h"
#include "hom/minigame/tangram/hom_tanagram_element_base.h"

namespace editor {
class EditorMain;
class EditorPlugin;
}  // namespace editor

namespace hom {

struct TNG_GRID_ELEMENT {
  TngElementBase* base = nullptr;
  std::vector<math::Vec2> displacements;
  int32_t rotation = 0;
  math::Vec2 pos{0.0f, 0.0f};
};

struct TNG_CELL_REF {
  TNG_ELEMENT* cell = nullptr;
  TNG_GRID_ELEMENT* source = nullptr;
  bool selected = false;
};

class TngGrid : public editor::GameBase {
 public:
  // The lattice never grows past this many cells: a seed whose
  // displacements never leave the bounds would grow it forever.
  static constexpr size_t kMaxCells = 10001;

  TngGrid() = default;
  ~TngGrid() override;
  TngGrid(const TngGrid&) = delete;
  TngGrid& operator=(const TngGrid&) = delete;

  bool Save(const std::string& path) override;
  // False for a file that cannot be read, defines no element base, or whose
  // rotation counts lie outside 1 to 12 (every turn divides by them).
  bool Load(const std::string& path) override;
  bool Clear() override;
  // The grid editor as a plug-in of the parent (the piece editor); false
  // when the tools make none. The lattice is grown for it to show.
  bool OpenEditor(editor::EditorMain* parent);
  // The grid editor's end: it is gone, the grid stays as edited.
  virtual void DetachEditor() { editor = nullptr; }

  // ---- the grid editor's operations; each change sets dirty
  // A seed of the picture's image, and a base for it when none has it.
  TNG_GRID_ELEMENT* AddGridElement(const ui::UISprite& picture, int32_t rotation);
  // The seed goes, and its base when no other seed uses it. Refused (false,
  // with a log line) when the base would go while elements of the sets
  // still use it (baseInUse).
  bool RemoveGridElement(TNG_GRID_ELEMENT* seed);
  void RotateGridElement(TNG_GRID_ELEMENT* seed, int32_t delta);
  void SetGridElementPosition(TNG_GRID_ELEMENT* seed, const math::Vec2& position);
  // Ignored unless 1 <= n <= 12; seeds turned n steps or more get n.
  void SetRotationCount(int32_t n);
  math::Vec2 GetDisplacement(const TNG_GRID_ELEMENT* seed, int32_t index) const;
  // index < 0 appends; answers the displacement's index, -1 for no seed or
  // an index past the end.
  int32_t SetDisplacement(TNG_GRID_ELEMENT* seed, float x, float y, int32_t index);
  void ClearDisplacements(TNG_GRID_ELEMENT* seed);
  // The cells under the point toggle (cell and reference together): the
  // first one alone, or with exclusive all of them and every other cell
  // deselected.
  void ToggleCellAt(const math::Vec2& point, bool exclusive);
  void CollectSelectedCells(std::vector<TNG_ELEMENT*>& out) const;
  // Whether elements outside the grid (the layout's, the pieces') use the
  // base; the minigame answers it.
  std::function<bool(const TngElementBase*)> baseInUse;

  void BuildCells();
  bool IsCellTaken(const TNG_ELEMENT& candidate) const;
  void DrawCells(const math::Vec2& offset, float dt);
  void Tick(float dt);
  TngElementBase* GetBase(int32_t i) const {
    return i >= 0 && i < static_cast<int32_t>(elementBases.size()) ? elementBases[static_cast<size_t>(i)] : nullptr;
  }

  int32_t rotationCount = 1;
  std::string path;
  std::vector<TngElementBase*> elementBases;
  std::vector<TNG_GRID_ELEMENT*> elements;
  std::vector<TNG_ELEMENT*> cells;
  std::vector<TNG_CELL_REF*> cellRefs;
  // The open grid editor; owned by its parent editor.
  editor::EditorPlugin* editor = nullptr;
  bool dirty = false;
  math::Vec2 boundsMin{0.2f, 0.15f};
  math::Vec2 boundsMax{0.8f, 0.8f};
  float averageSize = 0.0f;

 private:
  void ClearCells();
};

// The last folder of a path, "/" and the file name; both separators count.
std::string ShortGridPath(const std::string& path);

}  // namespace hom
