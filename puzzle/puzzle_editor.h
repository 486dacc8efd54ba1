#pragma once
// The in-game editor of a physics puzzle board: a plug-in of the editor
// shell whose edited object is the board. Seven brushes on the keys 1 to 7
// create objects, draw paths, build volumes from boxes, assign volumes to
// objects, set pivots, rotations and pictures; a click on an object with no
// brush moves it, a right click deletes it, F9 and F10 save and load the
// board's file and F4 asks to close.
//
// The brushes read the pointer through the view the board last drew with
// (the board renders its editor with its own view), so every position they
// use is in puzzle space. While one is open on a board, the board ignores
// the mouse and its objects stand still.

#include <cstdint>
#include <string>

#include "core/spline.h"
#include "core/vec.h"
#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "editor/spline_brush.h"

namespace puzzle {

class Puzzle;
class PuzObjBase;
class PuzzleVolume;

class PuzzleEditor : public editor::EditorPlugin {
 public:
  // F4 asks the parent (or the board that opened it) to close the editor.
  static constexpr int32_t kCloseKey = 115;
  static constexpr const char* kHelp =
      "Editor Help [H]:\t\t\t\t\t\t\n(1) : Create object\t\t\t\t\t\n(2) : Create paths\t\t\t\t\t\t\n(3) : Create and edit "
      "volumes\t\t\t\n\t\t\t\t\t\t\t\t\t\t\n(4) : assign volumes\t\t\t\t\t\n(5) : Set pivot point on object\t\t\n(6) : "
      "Set initial rotation of object\t\n(7) : Set Animations\t\t\t\t\t\n\t\t\t\t\t\t\t\t\t\t\n(F4) : Shutdown          "
      "              \n(F9) : Save\t\t\t\t\t\t\t\n(F10) : Load\t\t\t\t\t\t\t\n";

  // parent: the editor this one runs inside, or null.
  PuzzleEditor(editor::EditorMain* parent, Puzzle* board);
  // The board stops counting it as open.
  ~PuzzleEditor() override;

  Puzzle* GetBoard() const { return board_; }
  void SetBoard(Puzzle* board);

  // As another editor's child the puzzle editor takes over its frame, its
  // input and its save and load keys.
  bool PausesParent() override { return true; }
  bool HidesParentRender() override { return true; }
  bool ConsumesInput() override { return true; }
  bool HandlesSaveLoad() override { return true; }

  bool OnMouseUp(int32_t button, const math::Vec2& point) override;
  bool OnRightClick(const math::Vec2& point) override;
  bool OnKey(int32_t key) override;
  void OnSplineFinished(const math::Spline2D& spline) override;

  // The first object (from the bottom) under a puzzle point, or null.
  PuzObjBase* ObjectAt(const math::Vec2& point) const;

 private:
  Puzzle* board_;
};

// The base of the brushes that work on one object of the board.
class PuzObjectBrush : public editor::EditorBrush {
 public:
  explicit PuzObjectBrush(PuzzleEditor& owner, PuzObjBase* object = nullptr)
      : EditorBrush(&owner), selected(object) {}
  void Render(const math::Vec2& viewOffset, float viewScale) override;

  Puzzle* Board() const;
  // The first object under the pointer, or null.
  PuzObjBase* ObjectUnderPointer();

  PuzObjBase* selected;
};

// Ctrl and a press start a new volume; a drag adds a box to the selected
// volume, a click selects the volume under the pointer.
class PuzzleVolumeBrush : public editor::EditorBrush {
 public:
  static constexpr const char* kHelp =
      "Volume creator and editor\nLMB to select volume for edit\nLMB click-drag to add a sub-volume \nRMB to delete a "
      "sub-volume\t\t\nCTRL+LMB to create a new volume\t\nArrows to resize selected volume\nCTRL+Arrows to move "
      "selected volume\nSpace to exit volume creator\n";
  // A drag adds a box only when it spans more than this on both axes.
  static constexpr float kMinDrag = 0.01f;
  // An arrow press moves or grows the volume by this much a step.
  static constexpr float kArrowStep = 0.0001f;

  PuzzleVolumeBrush(PuzzleEditor& owner, PuzzleVolume* volume);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnPress() override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  void OnUpDown(int32_t step) override;
  void OnLeftRight(int32_t step) override;

  bool dragging = false;
  math::Vec2 dragStart{0.0f, 0.0f};
  PuzzleVolume* selected;

 private:
  void Step(const math::Vec2& delta);
  Puzzle* board_;
};

// A clicked object follows the pointer until the button goes up.
class PuzSetPosBrush : public PuzObjectBrush {
 public:
  static constexpr const char* kHelp = "Select an Object using the LMB. \n";
  PuzSetPosBrush(PuzzleEditor& owner, PuzObjBase* object);
  void Tick(float dt) override;
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnRelease() override;
};

class PuzAssignVolumesBrush : public PuzObjectBrush {
 public:
  static constexpr const char* kSelectHelp = "Assigning target volumes to Objects: \nSelect an Object using the LMB. \n";
  static constexpr const char* kAssignHelp =
      "Assigning target volumes to Objects: \nLMB to add an optional volume to the currently selected object \n"
      "CTRL+LMB to add a correct volume to the currently selected object \nRMB to remove a volume from the "
      "currently selected object\n";
  explicit PuzAssignVolumesBrush(PuzzleEditor& owner);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  void RefreshHelp();
};

class PuzSetPivotBrush : public PuzObjectBrush {
 public:
  static constexpr const char* kHelp =
      "Select an Object using the LMB. \nUse Up/Down and Left/Right to adjust the pivot-point of it\nUse Ctrl to "
      "center pivot\n";
  explicit PuzSetPivotBrush(PuzzleEditor& owner);
  void OnRelease() override;
  void OnUpDown(int32_t step) override;
  void OnLeftRight(int32_t step) override;
  void OnCtrl() override;
};

class PuzSetRotationBrush : public PuzObjectBrush {
 public:
  static constexpr const char* kSelectHelp = "Select an Object using the LMB. Note that bipeds can't be rotated.\n";
  explicit PuzSetRotationBrush(PuzzleEditor& owner);
  void OnRelease() override;
  void OnCtrl() override;
  void OnUpDown(int32_t step) override;
  void OnLeftRight(int32_t step) override;
  void RefreshHelp();

  bool editingInitial = true;
  bool isPivot = false;
  float snapValue = 0.0f;
  float angleValue = 0.0f;

 private:
  // The angle value on the object now, and on the rotation edited.
  void ApplyAngle();
};

class PuzSetImageBrush : public PuzObjectBrush {
 public:
  static constexpr int32_t kStates = 6;
  explicit PuzSetImageBrush(PuzzleEditor& owner);
  void OnRelease() override;
  void OnShift() override;
  void OnCtrl() override;
  void OnEnter() override;
  void OnPicked(const std::string& name) override;
  void RefreshHelp();

  // Shared by every image brush for the whole run: the state whose picture
  // is edited and the last picture of each visual kind.
  static int32_t& EditedState();
  static std::string& RememberedImage(const std::string& kind);
};

class PuzCreateObjectBrush : public PuzObjectBrush {
 public:
  static constexpr const char* kPickerTitle = "Bipeds";
  explicit PuzCreateObjectBrush(PuzzleEditor& owner);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnRelease() override;
  void OnPicked(const std::string& kind) override;
};

class PuzPathBrush : public editor::SplineBrush {
 public:
  explicit PuzPathBrush(PuzzleEditor& owner) : SplineBrush(owner), board_(owner.GetBoard()) {}
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  bool OnRightClick(const math::Vec2& pointer) override;

 private:
  Puzzle* board_;
};

}  // namespace puzzle
