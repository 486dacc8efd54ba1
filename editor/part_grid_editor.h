#pragma once
// vfx::VFXPartGridEditor: the editor of a particle-grid set, opened by the
// in-game state's F5 while the editing switch is on. Groups are made (0),
// deleted (Delete), stepped (numpad + and -) and synchronised (8); brush 1
// draws and deletes the current group's emission lines and sets its delay
// and duration, brush 2 its sprite. C previews continuous emission at a
// rate held Up and Down change; L switches looping, R restarts.

#include <cstdint>
#include <memory>
#include <string>

#include "anim/bg_scene_editor.h"
#include "core/vec.h"
#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "editor/scene_shell.h"
#include "ui/ui_sprite.h"

namespace vfx {

class VFXGridSet;
class VFXPartGrid;

class VFXPartGridEditor : public editor::SceneShell<editor::EditorMain, background::SceneEditor> {
 public:
  static constexpr int32_t kC = 'C';
  static constexpr int32_t kL = 'L';
  static constexpr int32_t kR = 'R';
  static constexpr int32_t kF8 = 119;
  static constexpr int32_t kNumpadPlus = 107;
  static constexpr int32_t kNumpadMinus = 109;
  static constexpr float kMaxRate = 300.0f;
  static constexpr const char* kHelp =
      "Editor Help [H]:\t\t\t\t\t\t\n(0)   : Create new group\t\t\t\t\n(1)   : Edit current Group\t\t\t\t\n"
      "(2)   : Assign sprite\t\t\t\t\t\n(+)   : Next group\t\t\t\t\t\t\n(-)   : Previous group\t\t\t\t\t\n"
      "(del) : Delete current group\t\t\t\n(C)   : Toggle Continuous mode on/off \n"
      "(up)  : Increase gen-rate in continuous mode\n(down): Decrease gen-rate in continuous mode\n"
      "(L)   : Enable/disable looping\t\t\t\n(R)   : Restart groups\t\t\t\t\t\n(U)   : Toggle UI off\t\t\t\t\t\n"
      "(H)   : Toggle Help text off\t\t\t\n(G)   : Toggle Snap To Grid on/off\t\t\n"
      "(D)   : Toggle Debug Draw on/off\t\t\n(8)   : Synch all systems to current\t\n"
      "(9)   : Load Particle system current\t\n(F8)  : Load Background Image\t\t\t\n(F9)  : Save\t\t\t\t\t\t\t\n"
      "(F10) : Load\t\t\t\t\t\t\t\n";

  explicit VFXPartGridEditor(VFXGridSet& set);
  ~VFXPartGridEditor() override;

  // Makes the in-game state's F5 open a VFXPartGridEditor (start-up).
  static void Install();
  static std::unique_ptr<background::SceneEditor> Open(VFXGridSet& set);

  void Tick(float dt) override;
  void Render(const math::Vec2& view, float scale) override;
  bool OnKeyDown(int32_t key) override;
  bool OnKeyRepeat(int32_t key) override;
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override { EditorMain::OnMouseMove(from, to); }
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override {
    return EditorMain::OnMouseRepeat(button, point);
  }
  bool OnMouseDown(int32_t button, const math::Vec2& point) override { return EditorMain::OnMouseDown(button, point); }
  bool OnMouseUp(int32_t button, const math::Vec2& point) override { return EditorMain::OnMouseUp(button, point); }
  bool OnMouseWheel(int32_t delta) override { return EditorMain::OnMouseWheel(delta); }
  void ResetKeyRepeat() override {}
  void OnLoaded() override;

  VFXGridSet& GetSet() const { return set_; }
  VFXPartGrid* GetGroup() const { return group_; }
  int32_t GetIndex() const { return index_; }
  bool IsContinuous() const { return continuous_; }
  float GetRate() const { return rate_; }
  // Rate changes for held Up (+1) and Down (-1), as a held key gives them.
  void StepRate(int32_t direction, float dt);
  // The particle system of a picked path: its folder's name, "/" and the
  // file name; empty for a path of fewer than 4 characters.
  static std::string SystemName(const std::string& path);

 private:
  void Select(int32_t index);

  VFXGridSet& set_;
  VFXPartGrid* group_ = nullptr;
  int32_t index_ = 0;
  ui::UISprite background_;
  bool continuous_ = false;
  float rate_ = 100.0f;
};

// 1: a release places a start point, the next a line (chained mode goes on
// from its end); Shift drags line ends; a right click deletes lines near
// the pointer; Ctrl switches chained and single lines.
class VFXPartGridBrush : public editor::EditorBrush {
 public:
  static constexpr uint32_t kCursorColour = 0xFF96FF96u;
  explicit VFXPartGridBrush(editor::EditorMain* owner);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnPress() override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  void OnUpDown(int32_t direction) override;
  void OnCtrl() override;
  void OnDrag(const math::Vec2& delta) override;
  void OnLeftRight(int32_t steps) override { OnWheel(steps); }
  void OnWheel(int32_t steps);

  bool chained = true;
  bool noStart = true;
  math::Vec2 start;
  bool dragging = false;
};

// 2: the sprite picker gives the current group its sprite; a right click
// clears it.
class VFXPartGridSpriteBrush : public editor::EditorBrush {
 public:
  static constexpr const char* kHelp = "[LMB]:\tSelect sprite \n[RMB]: Clear sprite \n";
  explicit VFXPartGridSpriteBrush(editor::EditorMain* owner) : EditorBrush(owner) { helpText = kHelp; }
  static editor::EditorBrush* Create(editor::EditorMain& owner);
  void Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) override {}
  bool OnRightClick(const math::Vec2& pointer) override;
  void OnPicked(const std::string& pickedName) override;
};

}  // namespace vfx
