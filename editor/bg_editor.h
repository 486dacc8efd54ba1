#pragma once
// The background scene editor, opened on one scene by its editor key (F2 in
// cheat mode): it takes the scene's grid origin and step as its snapping
// grid, offers the scene's own brushes (paths, waypoints, prefabs, tiles and
// the element brushes of bg_element_brushes.h) and then the brushes the
// custom element kinds register (the drops brush among them). Without a
// brush a right click removes what lies under the pointer: an element, else
// a waypoint, else a path.

#include <cstdint>
#include <memory>
#include <string>

#include "anim/bg_scene_editor.h"
#include "core/vec.h"
#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "editor/scene_shell.h"
#include "ui/ui_sprite.h"

namespace background {

class BGEditor : public editor::SceneShell<editor::EditorMain, SceneEditor> {
 public:
  static constexpr const char* kHelp =
      "Editor Help [H]:\t\t\t\t\t\t\n(1) : Edit Decals\t\t\t\t\t\t\n(2) : Edit Background Tiles\t\t\t\n"
      "(3) : Edit Particles\t\t\t\t\t\n(4) : Edit BG animations\t\t\t\t\n(5) : Edit spline\t\t\t\t\t\t\n"
      "(6) : Edit Softbody Objects\t\t\t\n(7) : Edit Drops Objects\t\t\t\t\n(8) : Edit VAnim Objects\t\t\t\t\n"
      "(W) : Edit Waypoint\t\t\t\t\t\n(U) : Toggle UI off\t\t\t\t\t\n(H) : Toggle Help text off\t\t\t\n"
      "(G) : Toggle Snap To Grid on/off\t\t\n(D) : Toggle Debug Draw on/off\t\t\n(F7) : Store prefab\t\t\t\t\t\n"
      "(F9) : Save\t\t\t\t\t\t\t\n(F10) : Load\t\t\t\t\t\t\t\n";
  static constexpr int32_t kF7 = 118;
  // A path passing this near the pointer (scene space) is removed by a right click.
  static constexpr float kPathPickDistance = 0.0125f;

  explicit BGEditor(BGScene& scene);
  ~BGEditor() override;

  // Makes every scene's editor key open a BGEditor (start-up).
  static void Install();
  static std::unique_ptr<SceneEditor> Open(BGScene& scene);
  // The background-scene editor open now, or null.
  static BGEditor* Current();

  void Tick(float dt) override { EditorMain::Tick(dt); }
  void Render(const math::Vec2& view, float scale) override { EditorMain::Render(view, scale); }
  // The shell's keys, then Left and Right turn the brush a quarter.
  bool OnKeyDown(int32_t key) override;
  bool OnKeyRepeat(int32_t key) override { return EditorMain::OnKeyRepeat(key); }
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override { EditorMain::OnMouseMove(from, to); }
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override {
    return EditorMain::OnMouseRepeat(button, point);
  }
  bool OnMouseDown(int32_t button, const math::Vec2& point) override { return EditorMain::OnMouseDown(button, point); }
  bool OnMouseUp(int32_t button, const math::Vec2& point) override { return EditorMain::OnMouseUp(button, point); }
  bool OnMouseWheel(int32_t delta) override { return EditorMain::OnMouseWheel(delta); }
  void ResetKeyRepeat() override {}
  void OnSplineFinished(const math::Spline2D& spline) override;
  bool OnRightClick(const math::Vec2& point) override;

  BGScene& GetScene() const { return scene_; }
  const math::Vec2& GetGridOrigin() const { return gridOrigin_; }
  const math::Vec2& GetGridStep() const { return gridStep_; }

 private:
  BGScene& scene_;
  math::Vec2 gridOrigin_;
  math::Vec2 gridStep_;
};

// The scene of the brush's editor when that is a background-scene editor.
BGScene* SceneOf(const editor::EditorBrush& brush);

// Places a waypoint with the lowest free number where the pointer is
// released; a right click removes the waypoint under it.
class WayPointBrush : public editor::EditorBrush {
 public:
  explicit WayPointBrush(editor::EditorMain* owner) : EditorBrush(owner) {}
  ~WayPointBrush() override = default;
  static constexpr int32_t kHighestNumber = 254;
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
};

// Two releases mark a rectangle of the scene; the elements inside are saved
// as a prefab scene file chosen in the save dialog.
class PrefabSaveBrush : public editor::EditorBrush {
 public:
  static constexpr uint32_t kColour = 0xFFFF00FFu;
  explicit PrefabSaveBrush(editor::EditorMain* owner) : EditorBrush(owner) {}
  ~PrefabSaveBrush() override = default;
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& /*pointer*/) override { return true; }

  math::Vec2 secondCorner;
  math::Vec2 firstCorner;
  bool firstPlaced = false;
};

// Paints the scene's tile grid with a picked image: one tile, a column, a
// row or all (Ctrl); the wheel turns the image; M switches painting off so
// that Ctrl or Shift with the arrows resize the grid.
class BackgroundBrush : public editor::EditorBrush {
 public:
  enum Mode : int32_t { kSingleTile = 0, kColumn = 1, kRow = 2, kAllTiles = 3 };
  static constexpr const char* kResizeHelp = "[CTRL+Arrow Key] to expand background,\n[SHIFT+Arrow Key] to shrink background";

  explicit BackgroundBrush(editor::EditorMain* owner);
  ~BackgroundBrush() override = default;
  static editor::EditorBrush* Create(editor::EditorMain& owner);

  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  void OnCtrl() override;
  bool OnKey(int32_t key) override;
  // The wheel, and Left and Right through the editor: a quarter turn.
  void OnLeftRight(int32_t steps) override { OnWheel(steps); }
  void OnWheel(int32_t steps);
  void OnPicked(const std::string& pickedName) override;
  void SetImage(const std::string& imageName);

  // The tile under the pointer; false when it lies outside the grid.
  bool TileUnderPointer(int32_t& column, int32_t& row, math::Vec2& corner);

  ui::UISprite preview;
  int32_t rotation = 0;
  int32_t mode = kSingleTile;
  bool painting = true;
};

}  // namespace background
