#pragma once
// The particle cutscene's editor: one timeline row per group, N makes a
// group ("GROUP_%i", its own count), a click picks the group under the
// pointer and a right click asks to delete it, 5 keys the start, middle and
// end colours and F chooses which key tracks the timeline shows. The
// effect keeps it while its editing is on and hands it its frame calls and
// input.

#include <cstdint>
#include <memory>
#include <string>

#include "anim/bg_scene_editor.h"
#include "core/vec.h"
#include "editor/color_picker_brush.h"
#include "editor/cutscene_timeline_editor.h"
#include "editor/editor_brush.h"
#include "editor/editor_main.h"
#include "editor/ui_cutscene_editor.h"

namespace cutscene {

class ParticleSystem;
class ParticleCutsceneGroup;

class ParticleEditor : public editor::EditorPlugin, public background::SceneEditor {
 public:
  static constexpr const char* kHelp =
      "PARTICLE CUTSCENE EDITOR\n\t\t\t\t\t\nN : New Group\n1 : Edit source emitter\n2 : Edit initial velocity\n3 : "
      "Edit gravity\n4 : Auto position tool\n5 : Color key\nF : Filter timelines visibility \n";
  static constexpr const char* kDeleteQuestion = "Delete Particle Group?";
  static constexpr int32_t kKeyM = 77, kKeyN = 78;
  static constexpr int32_t kColourKey = 53, kFilterKey = 70;

  explicit ParticleEditor(ParticleSystem& effect);
  ~ParticleEditor() override;

  // Makes every particle cutscene's editor switch open a ParticleEditor.
  static void Install();
  static std::unique_ptr<background::SceneEditor> Open(ParticleSystem& effect);
  // The names "GROUP_%i" count from 1 in a process, apart from the UI
  // cutscene editor's.
  static int32_t& GroupCounter();
  // The texture new groups get, the first "effects/*.png" once found.
  static std::string& DefaultTexture();

  void Tick(float dt) override;
  void Render(const math::Vec2& view, float scale) override;
  bool OnKeyDown(int32_t key) override;
  bool OnKeyRepeat(int32_t key) override;
  bool OnMouseMove(const math::Vec2& point) override;
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override;
  bool OnMouseDown(int32_t button, const math::Vec2& point) override;
  bool OnMouseUp(int32_t button, const math::Vec2& point) override;
  bool OnMouseWheel(int32_t delta) override;
  void ResetKeyRepeat() override;
  void OnClose() override;
  virtual void OnEffectCleared();
  void DropBrush() override { SetBrush(nullptr); }
  bool RegisterBrush(const std::string& name, int32_t hotKey, editor::BrushCreator creator) override {
    return EditorMain::RegisterBrush(name, hotKey, creator);
  }
  bool IsOverlayShown() const override { return EditorMain::IsOverlayShown(); }
  bool IsPickerVisible() const override { return EditorMain::IsPickerVisible(); }

  void AttachRows();
  void NewGroup();
  void AskDelete();
  void DeleteSelected();
  void SelectGroup(ParticleCutsceneGroup* group) { selected_ = group; }

  ParticleSystem& GetEffect() const { return effect_; }
  ParticleCutsceneGroup* GetSelected() const { return selected_; }
  CutsceneTimelineEditor& GetTimeline() { return timeline_; }

 private:
  static void OnFrame(int32_t frame, void* user);

  ParticleSystem& effect_;
  ParticleCutsceneGroup* selected_ = nullptr;
  CutsceneTimelineEditor timeline_;
};

// The base of the particle editor's brushes: the editor, the group selected
// when the brush was made and the brush's settings panel.
class ParticleBrush : public editor::EditorBrush {
 public:
  explicit ParticleBrush(ParticleEditor& owner);
  ~ParticleBrush() override;
  void Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) override {}
  UIBrushPanel* GetPanel() const { return panel_.get(); }
  ParticleCutsceneGroup* GetGroup() const { return group_; }

 protected:
  ParticleEditor& owner_;
  ParticleCutsceneGroup* group_;
  std::unique_ptr<UIBrushPanel> panel_;
};

// 5: the colour from the wheel keyed as the start, middle or end colour.
class ParticleColorBrush : public editor::ColorPickerBrush {
 public:
  static constexpr const char* kHelp =
      "LMB: Click on the wheel / color to select colors\n1:\tKey Start\n2:\tKey Mid\n3:\tKey End\n";
  explicit ParticleColorBrush(ParticleEditor& owner);
  static editor::EditorBrush* Create(editor::EditorMain& editor);
  bool ShowsPickHint() override { return false; }
  void OnColorChanged(float red, float green, float blue, float alpha) override;
  void OnColorPicked(float red, float green, float blue, float alpha) override;
  bool OnKey(int32_t key) override;

  float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};

 private:
  ParticleEditor& owner_;
  ParticleCutsceneGroup* group_;
};

// F: a check box per key track of the group; the checked ones are the
// timeline's filter.
class ParticleVisSettingBrush : public ParticleBrush {
 public:
  static constexpr const char* kHelp = "Visualization Settings\nSPACE : End \n";
  static constexpr const char* kPanelName = "__PARTICLE_VIS_SETTINGS";

  explicit ParticleVisSettingBrush(ParticleEditor& owner);
  static editor::EditorBrush* Create(editor::EditorMain& editor);
  void UpdateFilter();
  ui::UIWidget* Find(const std::string& name) const;
};

}  // namespace cutscene
