#pragma once
// The background scene editor, opened on one scene by its editor key: it
// takes the scene's grid origin and step and the brushes the custom element
// kinds register (the drops brush among them). Its own element brushes,
// picker and paths come with the editor framework.

#include <memory>

#include "anim/bg_scene_editor.h"
#include "editor/editor_main.h"

namespace background {

class BGEditor : public editor::EditorMain, public SceneEditor {
 public:
  explicit BGEditor(BGScene& scene);
  ~BGEditor() override;

  // Makes every scene's editor key open a BGEditor (start-up).
  static void Install();
  static std::unique_ptr<SceneEditor> Open(BGScene& scene);

  void Tick(float dt) override { EditorMain::Tick(dt); }
  void Render(const math::Vec2& view, float scale) override { EditorMain::Render(view, scale); }
  bool OnKeyDown(int32_t key) override { return EditorMain::OnKeyDown(key); }
  bool OnKeyRepeat(int32_t key) override { return EditorMain::OnKeyRepeat(key); }
  bool OnMouseMove(const math::Vec2& point) override { return EditorMain::OnMouseMove(point); }
  bool OnMouseRepeat(int32_t button, const math::Vec2& point) override {
    return EditorMain::OnMouseRepeat(button, point);
  }
  bool OnMouseDown(int32_t button, const math::Vec2& point) override { return EditorMain::OnMouseDown(button, point); }
  bool OnMouseUp(int32_t button, const math::Vec2& point) override { return EditorMain::OnMouseUp(button, point); }
  bool OnMouseWheel(int32_t delta) override { return EditorMain::OnMouseWheel(delta); }
  void DropBrush() override { SetBrush(nullptr); }
  bool RegisterBrush(const std::string& name, int32_t hotKey, editor::BrushCreator creator) override {
    return EditorMain::RegisterBrush(name, hotKey, creator);
  }
  bool IsOverlayShown() const override { return EditorMain::IsOverlayShown(); }
  bool IsPickerVisible() const override { return EditorMain::IsPickerVisible(); }

  BGScene& GetScene() const { return scene_; }
  const math::Vec2& GetGridOrigin() const { return gridOrigin_; }
  const math::Vec2& GetGridStep() const { return gridStep_; }

 private:
  BGScene& scene_;
  math::Vec2 gridOrigin_;
  math::Vec2 gridStep_;
};

}  // namespace background
