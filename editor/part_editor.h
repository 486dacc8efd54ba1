#pragma once
// part2d::PartEditor: the in-game editor of one 2D particle system. It is an
// editor shell whose edited object is a small adapter (PartScene), so the
// shell's save and load dialogs, snapshots, undo and help work on particle
// files unchanged. The system runs every tick, so each brush shows at once.
//
// Openers: the room's F3 with the editing switch (an empty system, deleted
// again when the editor closes) and the cutscene particle effect's editor
// toggle (its own system and emitter, handed back on closing). The brushes
// reach the editor through their shell, never through a global.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/game_base.h"
#include "core/vec.h"
#include "cutscene/vfx_effects.h"
#include "editor/color_picker_brush.h"
#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "editor/scene_shell.h"
#include "ui/ui_sprite.h"

namespace part2d {

class Part2DEmitter;
class Part2DGroup;
class Part2DSystem;
class PartEditor;

// The shell's edited object: saving and loading go to the editor's system.
class PartScene : public editor::GameBase {
 public:
  // The slot is read, never the editor, while the shell takes its first
  // snapshot during the editor's construction.
  PartScene(PartEditor& owner, const std::unique_ptr<Part2DSystem>* system) : owner_(owner), system_(system) {}
  // False, with a log line, when there is nothing to write (no group) or
  // the file cannot be written.
  bool Save(const std::string& path) override;
  // Replaces the system by the file's when it holds a group; answers false
  // as the shell's snapshots expect of this adapter.
  bool Load(const std::string& path) override;
  bool Clear() override { return false; }

 private:
  PartEditor& owner_;
  const std::unique_ptr<Part2DSystem>* system_;
};

// What the shell's first snapshot already reads: built before the shell.
struct PartEditorParts {
  PartEditorParts(PartEditor& owner, std::unique_ptr<Part2DSystem> system, std::unique_ptr<Part2DEmitter> emitter);
  ~PartEditorParts();
  PartScene scene_;
  std::unique_ptr<Part2DSystem> system_;
  std::unique_ptr<Part2DEmitter> emitter_;
};

class PartEditor : private PartEditorParts, public editor::SceneShell<editor::EditorMain, cutscene::ParticleEditorLink> {
 public:
  static constexpr int32_t kTab = 9;
  static constexpr int32_t kA = 'A';
  static constexpr int32_t kF = 'F';
  static constexpr int32_t kR = 'R';
  static constexpr int32_t kS = 'S';
  static constexpr int32_t kF3 = 114;
  static constexpr uint32_t kRed = 0xFFFF0000u;
  static constexpr const char* kHelp =
      "Editor Help [H]:\t\t\t\t\t\t\n(1) : Create/delete groups\t\t\t\t\n(2) : Set Texture\t\t\t\t\t\t\n"
      "(3) : Set Initial force\t\t\t\t\n(4) : Set intial and final size\t\t\n(5) : Gravity\t\t\t\t\t\t\t\n"
      "(6) : Min/Max lifespan\t\t\t\t\t\n(7) : Stretch particle speed\t\t\t\n(0) : Color ramp\t\t\t\t\t\t\n"
      "\t\t\t\t\t\t\t\t\t\t\nTAB : Toggle continuous/burst generation \n(A) : Toggle additive blending on/off\t\n"
      "(R) : Toggle force rectangular on/off\t\n(S) : Toggle force constant size on/off\t\n"
      "(F) : Force single offset on/off\t\t\nSHIFT+F : Flip system\t\t\t\t\t\n\t\t\t\t\t\t\t\t\t\t\n"
      "(U) : Toggle UI off\t\t\t\t\t\n(H) : Toggle Help text off\t\t\t\t\n(D) : Toggle Debug Draw on/off\t\t\t\n"
      "(F9)\t: Save\t\t\t\t\t\t\t\n(F10)  : Load\t\t\t\t\t\t\t\n";

  // Null pieces are made: an empty system, a new emitter for it.
  explicit PartEditor(std::unique_ptr<Part2DSystem> system = nullptr, std::unique_ptr<Part2DEmitter> emitter = nullptr);
  ~PartEditor() override;

  // Makes the cutscene particle effect's editor toggle open a PartEditor.
  static void Install();
  static std::unique_ptr<cutscene::ParticleEditorLink> Open(std::unique_ptr<Part2DSystem> system,
                                                            std::unique_ptr<Part2DEmitter> emitter);

  // ---- the opener's events
  void Tick(float dt) override;
  void Render(const math::Vec2& view, float scale) override;
  bool OnKeyDown(int32_t key) override;
  bool OnKeyRepeat(int32_t key) override { return EditorMain::OnKeyRepeat(key); }
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override { EditorMain::OnMouseMove(from, to); }
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override {
    return EditorMain::OnMouseRepeat(button, point);
  }
  bool OnMouseDown(int32_t button, const math::Vec2& point) override { return EditorMain::OnMouseDown(button, point); }
  bool OnMouseUp(int32_t button, const math::Vec2& point) override { return EditorMain::OnMouseUp(button, point); }
  bool OnMouseWheel(int32_t delta) override { return EditorMain::OnMouseWheel(delta); }

  // ---- the link's hand-back
  std::unique_ptr<Part2DSystem> TakeSystem() override;
  std::unique_ptr<Part2DEmitter> TakeEmitter() override;
  Part2DSystem* GetSystem() const override { return system_.get(); }

  // Loads the file into a new system; false, and nothing changed, when it
  // yields no group.
  bool LoadSystem(const std::string& path);
  Part2DEmitter* GetEmitter() const { return emitter_.get(); }
  Part2DGroup* GetGroup() const { return group_; }
  void SetGroup(Part2DGroup* group) { group_ = group; }
  bool AreGroupsCentred() const { return groupsCentred_; }
  // The info text of the current group, as shown while help is on.
  std::string InfoText() const;
  // The current group's origin: the system position plus its offset.
  math::Vec2 Origin() const;

 private:
  Part2DGroup* group_ = nullptr;
  bool groupsCentred_ = false;
};

// The particle editor of a brush's shell, or null.
PartEditor* EditorOf(const editor::EditorBrush& brush);

// 1: select (release), create (Ctrl+release), delete (right click), move
// (Shift), resize (Alt) groups; Up and Down change the particle count.
class GroupBrush : public editor::EditorBrush {
 public:
  static constexpr const char* kHelp =
      "[LMB]:\tSelect group \n[RMB]: Delete group \n[CTRL+LMB]: Create new group\n[ALT+LMB]: Resize group\n"
      "[SHIFT+MOVE]: Move Group\n[UP/DOWN]: Increase/Decrease the number of particle\n";
  static constexpr const char* kDefaultImage = "effects/default_part.png";
  explicit GroupBrush(editor::EditorMain* owner);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void Tick(float dt) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  // The first group whose hit box holds the point, or null.
  Part2DGroup* GroupAt(const math::Vec2& point) const;

  float count = 100.0f;
};

// 2: the sprite picker; a picked sprite becomes the current group's image.
class SpriteSelectBrush : public editor::EditorBrush {
 public:
  static constexpr const char* kSprites = "effects/sprites.lua";
  explicit SpriteSelectBrush(editor::EditorMain* owner) : EditorBrush(owner) {}
  static editor::EditorBrush* Create(editor::EditorMain& owner);
  void Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) override {}
  void OnPicked(const std::string& pickedName) override;
};

// Lines from the group's origin to nodes placed with the mouse; each
// release fixes a node, the last finishes the brush.
class Force2Brush : public editor::EditorBrush {
 public:
  Force2Brush(editor::EditorMain* owner, int32_t nodeCount) : EditorBrush(owner), nodes(nodeCount) {}
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void Tick(float dt) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  virtual void UpdateNode();
  virtual std::string NodeLabel(int32_t index) = 0;
  virtual void Apply() = 0;

  int32_t nodes;
  int32_t current = 0;
  math::Vec2 node[3];
};

class LifespanBrush : public Force2Brush {
 public:
  static constexpr const char* kHelp = "[LMB]:\tDefine min/max nodes \n[RMB]: Clear last node nodes ";
  explicit LifespanBrush(editor::EditorMain* owner) : Force2Brush(owner, 2) { helpText = kHelp; }
  std::string NodeLabel(int32_t index) override;
  void Apply() override;
};

class InitialForceBrush : public Force2Brush {
 public:
  static constexpr const char* kHelp = "[LMB]:\tDefine min/max nodes \n[RMB]: Clear last node nodes ";
  explicit InitialForceBrush(editor::EditorMain* owner) : Force2Brush(owner, 2) { helpText = kHelp; }
  std::string NodeLabel(int32_t /*index*/) override { return ""; }
  void Apply() override;
};

class GravityBrush : public Force2Brush {
 public:
  static constexpr const char* kHelp = "[LMB] set gravity direction and magnitude";
  explicit GravityBrush(editor::EditorMain* owner) : Force2Brush(owner, 1) { helpText = kHelp; }
  std::string NodeLabel(int32_t /*index*/) override { return "gravity"; }
  void Apply() override;
};

class StretchPartBrush : public Force2Brush {
 public:
  static constexpr const char* kHelp = "[LMB] Set speed-stretching\n[RMB] Clear speed-stretch";
  explicit StretchPartBrush(editor::EditorMain* owner) : Force2Brush(owner, 1) { helpText = kHelp; }
  std::string NodeLabel(int32_t /*index*/) override { return "Stretch force"; }
  void Apply() override;
  bool OnRightClick(const math::Vec2& pointer) override;
};

// 4: four boxes at fixed screen points size the particles.
class ParticleSizeBrush : public editor::EditorBrush {
 public:
  static constexpr const char* kHelp = "[LMB]:\tDefine Size \n[RMB]: Clear any set nodes ";
  static constexpr int32_t kNodes = 4;
  explicit ParticleSizeBrush(editor::EditorMain* owner) : EditorBrush(owner) { helpText = kHelp; }
  static math::Vec2 NodeCentre(int32_t index);
  static std::string NodeLabel(int32_t index);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void Tick(float dt) override;
  void OnRelease() override;
  bool OnRightClick(const math::Vec2& pointer) override;
  void UpdateNode();
  void Apply();

  int32_t current = 0;
  math::Vec2 size[kNodes + 1];
};

// 0: the colour picker builds the current group's colour ramp.
class ColorRampBrush : public editor::ColorPickerBrush {
 public:
  static constexpr const char* kHelp =
      "[LMB] Click on the wheel to select colors\n[LMB] Click on the current color to add it to the ramp\n"
      "[RMB] Remove the last color added to the ramp\n";
  static constexpr const char* kStripImage = "framework/color_current.png";
  explicit ColorRampBrush(editor::EditorMain& owner);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  bool OnRightClick(const math::Vec2& pointer) override;
  void OnColorChanged(float red, float green, float blue, float alpha) override;
  void OnColorPicked(float red, float green, float blue, float alpha) override;
  void Reapply();

  std::vector<math::Vec4> ramp;
  // The strip's texture: every quad of the ramp is drawn through it.
  ui::UISprite strip;
};

}  // namespace part2d
