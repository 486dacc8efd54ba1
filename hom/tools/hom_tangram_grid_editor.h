#pragma once
// hom::TngGridEditor: the editor of a tangram grid, a plug-in of the piece
// editor. Every seed of the grid (a shape at a position with a turn) and
// every displacement that repeats it gets a handle: a copy of the shape's
// picture the developer drags, nudges with the arrows, turns, clones or
// deletes. Moving a seed's handle moves its displacements' handles along; a
// displacement's handle dragged with Ctrl snaps to its seed's row, column or
// down-right diagonal. The wheel steps the rotation count of the grid, or of
// the hovered shape through the divisors of the grid's count. F9 and F10
// save and load the grid file; E hands control back to the piece editor.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/vec.h"
#include "editor/editor_main.h"
#include "ui/ui_sprite.h"

namespace hom {

class TngGrid;
struct TNG_GRID_ELEMENT;

class TngGridEditor : public editor::EditorPlugin {
 public:
  static constexpr const char* kHelp =
      "Editor Help [H]: \n(LMB dragging)\t: Move element (hold Ctrl to force 45 degree alignment) \n(1)\t\t\t: Add new "
      "element (choose sprite)\n(2)\t\t\t: Add clone of element under mouse\t \n(Del)\t\t\t: Delete element under "
      "mouse \n(Ctrl+Del)\t\t: Clear all                  \n(<)        : Rotate right               \n(>)        : "
      "Rotate left                \n(wheel)    : Increase/decrease rotation count\n(arrows)   : Move element under "
      "mouse   \n(F9)       : Save\t\t\t\t\t\t \n(F10)      : Load\t\t\t\t\t\t \n(E)        : Stop editing grid\n";
  static constexpr const char* kLevelName = "TngGrid";
  static constexpr const char* kFolder = "tangram";
  // A held arrow moves the hovered handle this much a frame.
  static constexpr float kStep = 0.00002f;
  // Where a clone lies from its seed.
  static constexpr float kCloneOffset = 0.05f;
  static constexpr float kBoxReach = 0.005f;
  static constexpr uint32_t kLinkColour = 0xFF00FFFFu;
  static constexpr uint32_t kElementBoxColour = 0xFF0000C8u;
  static constexpr uint32_t kBaseBoxColour = 0xFF00FF00u;

  struct Handle {
    TNG_GRID_ELEMENT* base = nullptr;
    ui::UISprite sprite;
    math::Vec2 pos{0.0f, 0.0f};
    // The seed's handle, for a displacement's handle.
    Handle* parent = nullptr;
    // The displacement's index; -1 for the seed's own handle.
    int32_t element = -1;
  };

  TngGridEditor(editor::EditorMain* parent, TngGrid* grid);
  ~TngGridEditor() override;

  bool PausesParent() override { return true; }
  bool HidesParentRender() override { return true; }
  bool ConsumesInput() override { return true; }
  bool HandlesSaveLoad() override { return true; }
  bool IgnoresMouse() override { return false; }
  bool IgnoresKeys() override { return false; }

  void Tick(float dt) override;
  void Render(const math::Vec2& view, float scale) override;
  bool OnKeyDown(int32_t key) override;
  bool OnMouseDown(int32_t button, const math::Vec2& point) override;
  bool OnMouseUp(int32_t button, const math::Vec2& point) override;
  bool OnMouseWheel(int32_t delta) override;
  void OnClose() override;
  void OnLoaded() override;

  // The pointer the handles follow; the mouse hub's by default.
  virtual math::Vec2 PointerPosition() const;

  TngGrid* GetGrid() const { return grid_; }
  const std::vector<std::unique_ptr<Handle>>& GetHandles() const { return handles_; }
  Handle* GetHovered() const { return hovered_; }
  Handle* GetDragged() const { return dragged_; }
  // The rotation count the debug text shows: the hovered shape's, else the
  // grid's.
  int32_t ShownRotationCount() const;
  // The point a drag of the handle to the pointer lands on.
  math::Vec2 DragTarget(const Handle& handle, const math::Vec2& pointer, bool aligned) const;

 private:
  Handle* AddHandle(TNG_GRID_ELEMENT* base, int32_t element);
  Handle* BaseHandle(const TNG_GRID_ELEMENT* base) const;
  void Apply(Handle& handle);
  void Turn(TNG_GRID_ELEMENT* base);
  bool HitHandle(Handle& handle, const math::Vec2& point) const;
  void DeleteHovered();
  void AddBaseFromDialog();
  float AngleOf(const TNG_GRID_ELEMENT* base) const;

  TngGrid* grid_;
  std::vector<std::unique_ptr<Handle>> handles_;
  Handle* dragged_ = nullptr;
  Handle* hovered_ = nullptr;
};

}  // namespace hom
