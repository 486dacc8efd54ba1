#pragma once
// The base of the in-game editors: a table of brushes registered by name and
// hot key, the brush in use, and the routing of the opener's input, ticks
// and drawing to that brush. It keeps the pointer position of the last
// mouse event and the view it was last drawn with, which brushes read to
// place things in the edited object's space. No picker panel, plug-ins,
// snapshots or save dialogs exist yet; the editor framework adds them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "anim/bg_scene_editor.h"
#include "core/vec.h"
#include "editor/editor_brush.h"

namespace editor {

// Virtual-key codes the shell and its brushes answer to.
namespace keys {
constexpr int32_t kEnter = 13;
constexpr int32_t kShift = 16;
constexpr int32_t kCtrl = 17;
constexpr int32_t kSpace = 32;
constexpr int32_t kPageUp = 33;
constexpr int32_t kPageDown = 34;
constexpr int32_t kLeft = 37;
constexpr int32_t kUp = 38;
constexpr int32_t kRight = 39;
constexpr int32_t kDown = 40;
constexpr int32_t kInsert = 45;
constexpr int32_t kDelete = 46;
constexpr int32_t kD = 68;
constexpr int32_t kH = 72;
}  // namespace keys

class EditorMain {
 public:
  // Mouse buttons as the opener numbers them.
  static constexpr int32_t kLeftButton = 0;
  static constexpr int32_t kRightButton = 1;
  // The brush's strength moves this much a second while Insert or Delete
  // is held.
  static constexpr float kStrengthRate = 0.2f;

  EditorMain();
  virtual ~EditorMain();
  EditorMain(const EditorMain&) = delete;
  EditorMain& operator=(const EditorMain&) = delete;

  // The brush ticks; a brush that says it is finished is dropped.
  virtual void Tick(float dt);
  // Stores the view for the brushes, then draws the brush and its help.
  virtual void Render(const math::Vec2& view, float scale);
  // Input handlers: each answers whether the editor took the input. A key
  // goes to the brush first, then to the shell's own keys; a key that is a
  // brush's hot key picks that brush.
  virtual bool OnKeyDown(int32_t key);
  virtual bool OnKeyRepeat(int32_t key);
  virtual bool OnMouseMove(const math::Vec2& point);
  virtual bool OnMouseRepeat(int32_t button, const math::Vec2& point);
  virtual bool OnMouseDown(int32_t button, const math::Vec2& point);
  virtual bool OnMouseUp(int32_t button, const math::Vec2& point);
  virtual bool OnMouseWheel(int32_t delta);
  // A right click no brush took; true when handled.
  virtual bool OnRightClick(const math::Vec2& /*point*/) { return false; }
  // After a finished brush was dropped.
  virtual void OnBrushFinished() {}
  // The editor opens over its object, and closes again; the shell itself
  // keeps nothing open (an autosave countdown restarts here once autosave
  // exists).
  virtual void Open() {}
  virtual void OnClose() {}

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
  // The help texts (H).
  bool IsHelpShown() const { return helpShown_; }
  void SetHelpShown(bool on) { helpShown_ = on; }

  // The pointer of the last mouse event, in screen fractions.
  const math::Vec2& GetMousePosition() const { return mousePosition_; }
  void SetMousePosition(const math::Vec2& point) { mousePosition_ = point; }
  // The view the shell was last drawn with.
  const math::Vec2& GetViewOffset() const { return viewOffset_; }
  float GetViewScale() const { return viewScale_; }
  void SetView(const math::Vec2& offset, float scale) {
    viewOffset_ = offset;
    viewScale_ = scale;
  }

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
  bool helpShown_ = true;
  math::Vec2 mousePosition_;
  math::Vec2 viewOffset_;
  float viewScale_ = 1.0f;
};

}  // namespace editor
