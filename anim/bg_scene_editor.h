#pragma once
// What a background scene needs of the editor that edits it in place. The
// editor framework sits above the scenes: it implements this interface
// (background::BGEditor) and plugs its maker in at start-up. Without a
// maker the scene's editor key opens nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "core/vec.h"

namespace editor {
class EditorBrush;
class EditorMain;
// Makes a new brush for an editor; the editor owns it.
using BrushCreator = EditorBrush* (*)(EditorMain& editor);
}  // namespace editor

namespace background {

class BGScene;

class SceneEditor {
 public:
  virtual ~SceneEditor() = default;

  virtual void Tick(float dt) = 0;
  virtual void Render(const math::Vec2& view, float scale) = 0;
  // Input: each answers whether the editor took it, but a move, which
  // answers nothing.
  virtual bool OnKeyDown(int32_t key) = 0;
  virtual bool OnKeyRepeat(int32_t key) = 0;
  virtual void OnMouseMove(const math::Vec2& from, const math::Vec2& to) = 0;
  virtual bool OnMouseRepeat(int32_t button, const math::Vec2& point) = 0;
  virtual bool OnMouseDown(int32_t button, const math::Vec2& point) = 0;
  virtual bool OnMouseUp(int32_t button, const math::Vec2& point) = 0;
  virtual bool OnMouseWheel(int32_t delta) = 0;
  // Drops the brush in use, so that what it holds is back in the scene.
  virtual void DropBrush() = 0;
  // Registers a brush under a name and a hot key; the first registration of
  // a name wins.
  virtual bool RegisterBrush(const std::string& name, int32_t hotKey, editor::BrushCreator creator) = 0;
  // The help overlay is on and nothing hides it.
  virtual bool IsOverlayShown() const = 0;
  virtual bool IsPickerVisible() const = 0;
};

// Opens an editor on the scene.
using SceneEditorMaker = std::unique_ptr<SceneEditor> (*)(BGScene& scene);

}  // namespace background
