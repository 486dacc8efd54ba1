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
#include "editor/scene_shell.h"
#include "editor/ui_cutscene_editor.h"

namespace cutscene {

class ParticleSystem;
class ParticleCutsceneGroup;

class ParticleEditor : public editor::SceneShell<editor::EditorPlugin, background::SceneEditor> {
 public:
  static constexpr const char* kHelp =
      "PARTICLE CUTSCENE EDITOR\n\t\t\t\t\t\nN : New Group\n1 : Edit source emitter\n2 : Edit initial velocity\n3 : "
      "Edit gravity\n4 : Auto position tool\n5 : Color key\nF : Filter timelines visibility \n";
  static constexpr const char* kDeleteQuestion = "Delete Particle Group?";
  static constexpr int32_t kKeyM = 77, kKeyN = 78;
  static constexpr int32_t kSourceKey = 49, kVelocityKey = 50, kGravityKey = 51, kAutoKey = 52;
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
  void OnMouseMove(const math::Vec2& from, const math::Vec2& to) override;
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override;
  bool OnMouseDown(int32_t button, const math::Vec2& point) override;
  bool OnMouseUp(int32_t button, const math::Vec2& point) override;
  bool OnMouseWheel(int32_t delta) override;
  void ResetKeyRepeat() override;
  void OnClose() override;
  virtual void OnEffectCleared();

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

// The particle brushes' settings panels: cells of 140 x 20 pixels in the
// code panel's own small font.
class BrushPanel : public ui::UIBrushCodePanel {
 public:
  math::Vec2 GetItemSize() const override;
};

// The base of the particle editor's brushes: the editor, the group selected
// when the brush was made and the brush's settings panel.
class ParticleBrush : public editor::EditorBrush {
 public:
  explicit ParticleBrush(ParticleEditor& owner);
  ~ParticleBrush() override;
  void Render(const math::Vec2& /*viewOffset*/, float /*viewScale*/) override {}
  // A release over no widget takes the text focus away.
  void OnRelease() override;
  ui::UICodePanel* GetPanel() const { return panel_.get(); }
  ParticleCutsceneGroup* GetGroup() const { return group_; }
  ui::UIWidget* Find(const std::string& name) const;

 protected:
  // The group's place: the effect's origin plus its offset.
  math::Vec2 GroupPosition() const;
  int32_t Frame() const;

  ParticleEditor& owner_;
  ParticleCutsceneGroup* group_;
  std::unique_ptr<ui::UICodePanel> panel_;
  math::Vec2 lastMouse_;
};

// 1: emitter kind, rate, life, flags, particle sizes and texture; Ctrl moves
// and Shift sizes the emitter; 1 to 5 key them.
class ParticleSourceBrush : public ParticleBrush {
 public:
  static constexpr const char* kHelp =
      "EMITTER CONTROLLER\nEnter to select emitter type\nCTRL : Move emitter \nShift : Scale emitter \nT : Set "
      "Sprite\n1 : Place position keyframe\n2 : Place size keyframe\n3 : Place part size keyframe\n4 : Place "
      "particle lifespan key\n5 : Place sprite key\n";
  static constexpr const char* kPanelName = "__PARTICLE_BRUSHSOURCE";

  explicit ParticleSourceBrush(ParticleEditor& owner);
  static editor::EditorBrush* Create(editor::EditorMain& editor);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  bool OnKey(int32_t key) override;
  void OnPicked(const std::string& name) override;
  void OnFrameChanged(int32_t frame) override;
  int32_t GetRate() const { return rate_; }
  const math::Vec2& GetLife() const { return life_; }

 private:
  void ApplyLifeAndRate();
  void ShowPoolSize();

  int32_t rate_ = 0;
  math::Vec2 life_;
  bool pickingSource_ = true;
};

// 2: the initial direction follows the pointer, Ctrl the spread, Shift the
// velocity; 1 to 3 key them.
class ParticleVelocityLife : public ParticleBrush {
 public:
  static constexpr const char* kHelp =
      "Mouse mouse to place source vector\nCTRL to adjust fuzzy region\nSHIFT to adjust initial velocity "
      "region\n1       Place Initial direction keyframe\n2       Place Initial fuzzy angle keyframe\n3       Place "
      "Initial velocity keyframe\n";
  explicit ParticleVelocityLife(ParticleEditor& owner);
  static editor::EditorBrush* Create(editor::EditorMain& editor);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  bool OnKey(int32_t key) override;

 private:
  float velocity_ = 0.0f;
  float direction_ = 0.0f;
  float spread_ = 0.0f;
};

// 3: gravity from the group towards the pointer; 1 keys it.
class ParticleGravityBrush : public ParticleBrush {
 public:
  static constexpr const char* kHelp = "Mouse mouse to change gravity direction and force\n1       Place gravity keyframe\n";
  explicit ParticleGravityBrush(ParticleEditor& owner);
  static editor::EditorBrush* Create(editor::EditorMain& editor);
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  bool OnKey(int32_t key) override;
};

// 4: while the left button is held the group follows the pointer and a
// position key is laid each 1/30 s on the frames after the current one.
class ParticleAutoBrush : public ParticleBrush {
 public:
  static constexpr const char* kHelp = "LMB and move to auto-generate positional keyframes";
  explicit ParticleAutoBrush(ParticleEditor& owner);
  static editor::EditorBrush* Create(editor::EditorMain& editor);
  bool IsContinuous() override { return true; }
  // Between press and release the brush goes on by itself: the running
  // game sends no repeated presses of a held button.
  void Tick(float /*dt*/) override {
    if (recording_) OnPress();
  }
  void OnPress() override;
  void OnRelease() override;
  void Render(const math::Vec2& viewOffset, float viewScale) override;
  bool IsRecording() const { return recording_; }

 private:
  bool recording_ = false;
  int32_t frame_ = 0;
  float lastKeyTime_ = 0.0f;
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
};

}  // namespace cutscene
