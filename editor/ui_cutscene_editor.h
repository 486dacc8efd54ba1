#pragma once
// The UI cutscene's editor: one timeline row per element, N makes an
// element ("GROUP_%i"), X locks the element under the pointer, a right
// click asks to delete one, L picks the panel the effect animates and 2
// keys colours. The effect keeps it while its editing is on and hands it
// its frame calls and input.

#include <cstdint>
#include <memory>
#include <string>

#include "anim/bg_scene_editor.h"
#include "core/vec.h"
#include "editor/color_picker_brush.h"
#include "editor/cutscene_timeline_editor.h"
#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "editor/scene_shell.h"
#include "ui/widgets/ui_code_panel.h"

namespace cutscene {

class UICutscene;
class UICutsceneElement;

class UICutsceneEditor : public editor::SceneShell<editor::EditorPlugin, background::SceneEditor> {
 public:
  static constexpr const char* kHelp =
      "UI CUTSCENE EDITOR\n\t\t\t\t\t\t\t\nN : New Widget\t\t\t\t\nL : Load the UI panel\t\t\nS : Show/Hide the "
      "actual ui\nZ : Zoom screen\t\t\t\n\t\t\t\t\t\t\t\n1 : Setup widget data \n2 : Setup widget Color keys\n3 : "
      "Clona animation\n";
  static constexpr const char* kDeleteQuestion = "Delete UI Group?";
  static constexpr int32_t kKeyN = 78, kKeyS = 83, kKeyX = 88, kKeyZ = 90;
  static constexpr int32_t kSetUIKey = 76, kWidgetKey = 49, kColourKey = 50, kCloneKey = 51;

  explicit UICutsceneEditor(UICutscene& effect);
  ~UICutsceneEditor() override;

  // Makes every UI cutscene's editor switch open a UICutsceneEditor.
  static void Install();
  static std::unique_ptr<background::SceneEditor> Open(UICutscene& effect);
  // The names "GROUP_%i" count from 1 in a process.
  static int32_t& GroupCounter();

  void Tick(float dt) override;
  void Render(const math::Vec2& view, float scale) override;
  bool OnKeyDown(int32_t key) override;
  bool OnKeyRepeat(int32_t key) override;
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override;
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override;
  bool OnMouseDown(int32_t button, const math::Vec2& point) override;
  bool OnMouseUp(int32_t button, const math::Vec2& point) override;
  bool OnMouseWheel(int32_t delta) override;
  void ResetKeyRepeat() override;
  void OnClose() override;
  virtual void OnEffectCleared();

  // One row per element; the first element selected.
  void AttachRows();
  void NewElement();
  // "Delete UI Group?" about the selected element.
  void AskDelete();
  void DeleteSelected();
  void SelectElement(UICutsceneElement* element) { selected_ = element; }

  UICutscene& GetEffect() const { return effect_; }
  UICutsceneElement* GetSelected() const { return selected_; }
  CutsceneTimelineEditor& GetTimeline() { return timeline_; }

 private:
  static void OnFrame(int32_t frame, void* user);
  bool TimelineTakesMouse() const { return !GetBrush(); }
  void SelectRowElement(int32_t previousRow);

  UICutscene& effect_;
  UICutsceneElement* selected_ = nullptr;
  CutsceneTimelineEditor timeline_;
  int32_t lastRow_ = 0;
};

// The cutscene brushes' settings panels: cells of 180 x 20 pixels.
class UIBrushPanel : public ui::UIBrushCodePanel {
 public:
  math::Vec2 GetItemSize() const override;
  std::string GetFont() const override { return "Default"; }
};

// The base of the UI cutscene editor's brushes: the editor, the element
// selected when the brush was made and the brush's settings panel.
class UICutsceneBrush : public editor::EditorBrush {
 public:
  explicit UICutsceneBrush(UICutsceneEditor& owner);
  ~UICutsceneBrush() override;
  void Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) override {}
  // A release over no widget takes the text focus away, so that keys reach
  // the editor again.
  void OnRelease() override;
  UIBrushPanel* GetPanel() const { return panel_.get(); }
  UICutsceneElement* GetElement() const { return element_; }
  // The panel's root at (0.01, 0.01), fitted and shown.
  static void PlaceBrushPanel(UIBrushPanel* panel);

 protected:
  UICutsceneEditor& owner_;
  UICutsceneElement* element_;
  std::unique_ptr<UIBrushPanel> panel_;
  math::Vec2 lastMouse_;
};

// 1: the element's widget, name, position, size, rotation, flags and sound,
// keyed at the current frame with per-key easing.
class UIEditWidgetBrush : public UICutsceneBrush {
 public:
  static constexpr const char* kHelp =
      "Widget Settings\nT : Select widget\n1 : set position keyframe\n2 : set size keyframe\n3 : set rotation "
      "keyframe\nSPACE : End \n";
  static constexpr const char* kPanelName = "__UI_WIDGET_SETTINGS";
  static constexpr int32_t kKeyT = 84;

  explicit UIEditWidgetBrush(UICutsceneEditor& owner);
  ~UIEditWidgetBrush() override;
  static editor::EditorBrush* Create(editor::EditorMain& editor);

  void Render(const math::Vec2& viewOffset, float viewScale) override;
  void OnUpDown(int32_t step) override;
  bool OnKey(int32_t key) override;
  void OnPicked(const std::string& name) override;
  void OnFrameChanged(int32_t /*frame*/) override { Refresh(); }
  void Refresh();
  void OpenWidgetPicker();
  ui::UIWidget* Find(const std::string& name) const;
  const std::string& GetSoundName() const { return soundName_; }

 private:
  void EasingRow(ui::UIWidget* function, ui::UIWidget* mode, ui::UIWidget* param, const char* track, bool apply);
  void AddEasingRow(const char* stem, const char* label, const char* track, int32_t row);

  std::string soundName_;
};

// L: the panel the effect animates, picked by name.
class UISetUIBrush : public UICutsceneBrush {
 public:
  explicit UISetUIBrush(UICutsceneEditor& owner);
  static editor::EditorBrush* Create(editor::EditorMain& editor);
  void OnPicked(const std::string& name) override;
};

// 2: the element's colour from the wheel; 1 keys it at the current frame.
class UIColorBrush : public editor::ColorPickerBrush {
 public:
  static constexpr const char* kHelp = "LMB: Click on the wheel / color to select colors\n1:\tKey Color\n";
  explicit UIColorBrush(UICutsceneEditor& owner);
  static editor::EditorBrush* Create(editor::EditorMain& editor);
  bool ShowsPickHint() override { return false; }
  void OnColorChanged(float red, float green, float blue, float alpha) override;
  void OnColorPicked(float red, float green, float blue, float alpha) override;
  bool OnKey(int32_t key) override;

  float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};

 private:
  UICutsceneEditor& owner_;
  UICutsceneElement* element_;
};

// 3: chosen key tracks of another element copied onto the selected one,
// optionally relative to its widget and shifted by frames.
class UICutsceneCloneAnim : public UICutsceneBrush {
 public:
  static constexpr const char* kHelp = "Clone animation brush\nSPACE : End \n";
  static constexpr const char* kPanelName = "__UI_CLONE_ANIM";

  explicit UICutsceneCloneAnim(UICutsceneEditor& owner);
  static editor::EditorBrush* Create(editor::EditorMain& editor);
  void OnPicked(const std::string& name) override;
  void PickSource();
  // False when no element has the source name (a message says so).
  bool Clone();
  ui::UIWidget* Find(const std::string& name) const;
  const std::string& GetSourceName() const { return sourceName_; }

 private:
  bool Checked(const char* name, bool otherwise) const;

  std::string sourceName_;
};

}  // namespace cutscene
