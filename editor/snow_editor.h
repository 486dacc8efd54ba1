#pragma once
// cutscene::VFXSnowEditor: the editor of a falling-snow cutscene effect
// ("SnowVFX"), opened by the effect's editor toggle as a plug-in without a
// parent. Brush 1 adds, deletes and tunes snow layers through a code-built
// panel; brush 2 aims the wind with the mouse. The shell's F9 and F10 save
// and load the effect as its own cutscene file.

#include <cstdint>
#include <memory>
#include <string>

#include "anim/bg_scene_editor.h"
#include "core/vec.h"
#include "editor/brush_panels.h"
#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "editor/scene_shell.h"

namespace ui {
class UIWidget;
}
namespace vfx {
class VFXSnow;
class VFXSnowPart;
}  // namespace vfx

namespace cutscene {

class VFXSnowLayer;

class VFXSnowEditor : public editor::SceneShell<editor::EditorPlugin, background::SceneEditor> {
 public:
  static constexpr const char* kHelp = "1:Edit snow layers\n2:Edit wind";

  explicit VFXSnowEditor(VFXSnowLayer& effect);
  ~VFXSnowEditor() override = default;

  // Makes the snow effect's editor toggle open a VFXSnowEditor (start-up).
  static void Install();
  static std::unique_ptr<background::SceneEditor> Open(VFXSnowLayer& effect);

  void Tick(float dt) override { EditorMain::Tick(dt); }
  void Render(const math::Vec2& view, float scale) override { EditorMain::Render(view, scale); }
  bool OnKeyDown(int32_t key) override { return EditorMain::OnKeyDown(key); }
  bool OnKeyRepeat(int32_t key) override { return EditorMain::OnKeyRepeat(key); }
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override { EditorMain::OnMouseMove(from, to); }
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override {
    return EditorMain::OnMouseRepeat(button, point);
  }
  bool OnMouseDown(int32_t button, const math::Vec2& point) override { return EditorMain::OnMouseDown(button, point); }
  bool OnMouseUp(int32_t button, const math::Vec2& point) override { return EditorMain::OnMouseUp(button, point); }
  bool OnMouseWheel(int32_t delta) override { return EditorMain::OnMouseWheel(delta); }

  VFXSnowLayer& GetEffect() const { return effect_; }
  // The effect's snow, or null.
  vfx::VFXSnow* GetSnow() const;

 private:
  VFXSnowLayer& effect_;
};

class SnowEditorBrushBase : public editor::EditorBrush {
 public:
  explicit SnowEditorBrushBase(editor::EditorMain* owner) : EditorBrush(owner) {}
  vfx::VFXSnow* Snow() const;
};

class SnowEditLayerBrush : public SnowEditorBrushBase {
 public:
  static constexpr const char* kPanelName = "_SnowEditLayerBrush";
  static constexpr const char* kDefaultTexture = "spr_snow_001";
  static constexpr const char* kSprites = "effects/sprites.lua";
  static constexpr const char* kHelp =
      "Editing snow layers\nN: New particle layer\nDEL: Delete particle layer\nUP/DOWN: Change current layer\n"
      "T: Set Texture\n";
  static constexpr int32_t kN = 'N';
  static constexpr int32_t kT = 'T';

  explicit SnowEditLayerBrush(editor::EditorMain* owner);
  ~SnowEditLayerBrush() override;

  void Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) override {}
  bool OnKey(int32_t key) override;
  void OnPicked(const std::string& pickedName) override;
  // The panel and the current layer follow the snow again.
  void Refresh();
  vfx::VFXSnowPart* CurrentLayer() const { return layer_; }
  int32_t CurrentIndex() const { return index_; }
  ui::UIWidget* Widget(const char* name) const;
  // The panel's controls, as the player's edits reach them.
  void OnCountEntered(const std::string& text);
  void OnPreInit(bool checked);
  void OnSpeed(float value);
  void OnDistance(float nearer, float farther);

  std::string texture = kDefaultTexture;

 private:
  editor::SnowBrushPanel panel_;
  vfx::VFXSnowPart* layer_ = nullptr;
  int32_t index_ = 0;
};

class SnowEditWindBrush : public SnowEditorBrushBase {
 public:
  static constexpr const char* kHelp =
      "Editing wind for the entire system\nMove the mouse to change the wind angle. Distance of arrow is force\n"
      "LMB and move to set the random aspect of the wind\n";
  static constexpr uint32_t kRed = 0xFFFF0000u;
  static constexpr uint32_t kGrey = 0xFF323232u;

  explicit SnowEditWindBrush(editor::EditorMain* owner) : SnowEditorBrushBase(owner) { helpText = kHelp; }
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnPress() override { held = true; }
  void OnRelease() override { held = false; }
  bool OnKey(int32_t /*key*/) override { return false; }
  // One frame of aiming at the pointer (Render's work, without drawing).
  void Aim(const math::Vec2& mouse);

  math::Vec2 wind;
  math::Vec2 lastMouse;
  float spread = 0.0f;
  bool held = false;
};

}  // namespace cutscene
