#pragma once
// ui::UIMover: one timed animation step queued on a widget (move it, fade
// it, switch its image, hide it, run an effect around it). A widget runs its
// queue strictly one mover after another: each tick it deletes the movers
// that are done, updates only the head one and cancels it once it is done;
// the head mover is drawn around the widget and its two draw flags can keep
// the widget's images, or its text and children, from being drawn. The
// kinds derive from this base and give Apply and their own end action.

#include <functional>
#include <string>

#include "core/counter.h"

namespace ui {

class UIWidget;

class UIMover {
 public:
  // Called with the mover when it ends, after its end script.
  using EndCallback = std::function<void(UIMover* mover)>;

  // A duration of 0 or less makes an instant mover.
  UIMover(UIWidget* target, float delay, float duration, bool finishAtEnd);
  virtual ~UIMover();
  UIMover(const UIMover&) = delete;
  UIMover& operator=(const UIMover&) = delete;

  // The driver: the delay, then Apply with the progress each update, and
  // the end action once the duration runs out.
  virtual void Update(float dt);
  // Drawn before the widget (the head mover only).
  virtual void RenderBefore() {}
  // Drawn after the widget, its text and its children (the head mover only).
  virtual void RenderAfter() {}
  // The widget refuses pointer input while a queued mover says so.
  virtual bool BlocksInput() { return true; }
  // The end action: finishes the mover, runs its end script and callback.
  virtual void OnEnd();
  // Applies the progress of the duration.
  virtual void Apply(float dt) = 0;

  // Ends the mover at its next update without its end action.
  void Cancel();

  bool IsDone() const { return done; }
  bool IsRunningScript() const { return runningScript; }
  UIWidget* GetTarget() const { return target; }

  UIWidget* target = nullptr;
  std::string endScript;
  math::Counter duration;
  math::Counter delay;
  bool finishAtEnd = true;
  bool cancelled = false;
  bool instant = false;
  bool done = false;
  bool runningScript = false;
  EndCallback endCallback;
  bool drawTextAndChildren = true;
  bool drawImages = true;
};

}  // namespace ui
