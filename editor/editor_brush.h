#pragma once
// The base of every tool of the in-game editors. A brush is the editor
// shell's current tool: the shell owns at most one, routes the keyboard and
// the mouse to it, ticks and draws it, and drops it on the frame after it
// says it is finished. Each kind draws itself and overrides the operations
// it needs; the others do nothing (or the little said below).

#include <cstdint>
#include <string>

#include "core/vec.h"

namespace editor {

class EditorMain;

class EditorBrush {
 public:
  explicit EditorBrush(EditorMain* owner = nullptr) : editor(owner) {}
  virtual ~EditorBrush();
  EditorBrush(const EditorBrush&) = delete;
  EditorBrush& operator=(const EditorBrush&) = delete;

  // Every frame, after the shell stored the view it is drawn with.
  virtual void Render(const math::Vec2& viewOffset, float viewScale) = 0;
  virtual void Tick(float /*dt*/) {}
  // The left button goes down, and up.
  virtual void OnPress() {}
  virtual void OnRelease() {}
  // The right button goes up (and repeats while held, for a continuous
  // brush); true consumes the click.
  virtual bool OnRightClick(const math::Vec2& /*pointer*/) { return false; }
  // Up (-1) and Down (+1), with key repeat; Page Up and Page Down give -10
  // and +10.
  virtual void OnUpDown(int32_t /*step*/) {}
  virtual void OnCtrl() {}
  virtual void OnShift() {}
  virtual void OnEnter() {}
  // Any key, before the shell's own keys; true consumes it.
  virtual bool OnKey(int32_t /*key*/) { return false; }
  // Whether a held button repeats the brush's press and right click.
  virtual bool IsContinuous() { return false; }
  // The pointer moved by delta while Shift is held.
  virtual void OnDrag(const math::Vec2& /*delta*/) {}
  // Not called by the shell: a step as Left and Right give it.
  virtual void OnStep(int32_t step) { OnLeftRight(step); }
  virtual void OnHook(int32_t /*value*/) {}
  // Left (-1) and Right (+1), with key repeat, and the wheel (5 a notch).
  virtual void OnLeftRight(int32_t /*step*/) {}
  // strength += delta, kept within 0..1 (Insert and Delete, over time).
  virtual void AdjustStrength(float delta);
  virtual int32_t Query() { return 0; }
  virtual bool IsFinished() { return finished; }
  // The help text at (0.01, 0.5).
  virtual void DrawHelp();
  // The view the shell was last drawn with.
  virtual math::Vec2 GetViewOffset();
  // The pointer in the edited object's space: pointer / view scale + view
  // offset.
  virtual math::Vec2 GetMouseWorldPos();
  // An entry chosen in the shell's picker.
  virtual void OnPicked(const std::string& /*name*/) {}
  // The editor's timeline moved to another frame.
  virtual void OnFrameChanged(int32_t /*frame*/) {}
  virtual void OnHook2(int32_t /*value*/) {}
  virtual bool Query2() { return false; }
  // Added after the shell's own operations: every pointer move reaches the
  // brush (a tool that follows the pointer needs it without Shift held).
  virtual void OnMouseMove() {}

  EditorMain* editor;
  std::string name;
  int32_t reserved = 0;
  float strength = 1.0f;
  bool finished = false;
  std::string helpText;
};

// Whether a Shift or a Ctrl key is held.
bool IsShiftDown();
bool IsCtrlDown();

}  // namespace editor
