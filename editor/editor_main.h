#pragma once
// Minimal stand-in of the base of the in-game editors: a table of brushes
// registered by name and hot key, the brush in use, and input handlers that
// pick a brush by its hot key. No picker panel, help overlay, plug-ins or
// autosave exist yet; the editor framework replaces the bodies and adds
// them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_scene_editor.h"
#include "core/vec.h"

namespace editor {

// A tool of an editor (placing decals, drawing paths, ...).
class EditorBrush {
 public:
  virtual ~EditorBrush() = default;
};

class EditorMain {
 public:
  EditorMain();
  virtual ~EditorMain();
  EditorMain(const EditorMain&) = delete;
  EditorMain& operator=(const EditorMain&) = delete;

  virtual void Tick(float dt);
  virtual void Render(const math::Vec2& view, float scale);
  // Input handlers: each answers whether the editor took the input. A key
  // that is a brush's hot key picks that brush.
  virtual bool OnKeyDown(int32_t key);
  virtual bool OnKeyRepeat(int32_t key);
  virtual bool OnMouseMove(const math::Vec2& point);
  virtual bool OnMouseRepeat(int32_t button, const math::Vec2& point);
  virtual bool OnMouseDown(int32_t button, const math::Vec2& point);
  virtual bool OnMouseUp(int32_t button, const math::Vec2& point);
  virtual bool OnMouseWheel(int32_t delta);

  // Makes the brush the one in use (owned); null drops the brush in use.
  void SetBrush(EditorBrush* brush);
  EditorBrush* GetBrush() const { return brush_.get(); }
  // The first registration of a name wins; false for a name registered.
  bool RegisterBrush(const std::string& name, int32_t hotKey, BrushCreator creator);
  bool HasBrush(const std::string& name) const;
  size_t GetBrushCount() const { return brushes_.size(); }
  // The help overlay is on and neither the picker nor a plug-in hides it.
  bool IsOverlayShown() const { return overlay_ && !pickerVisible_; }
  bool IsPickerVisible() const { return pickerVisible_; }
  void SetOverlay(bool on) { overlay_ = on; }
  void SetPickerVisible(bool on) { pickerVisible_ = on; }

 private:
  struct BrushEntry {
    std::string name;
    int32_t hotKey;
    BrushCreator creator;
  };
  std::vector<BrushEntry> brushes_;
  std::unique_ptr<EditorBrush> brush_;
  bool overlay_ = false;
  bool pickerVisible_ = false;
};

}  // namespace editor
