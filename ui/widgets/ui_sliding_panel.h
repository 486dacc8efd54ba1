#pragma once
// Sliding panels: a small object (not a widget) that slides one widget,
// usually a whole panel, between an in and an out position over a time with
// an easing curve. The base holds the state machine; the standard kind is
// configured from a direction and a distance. Screens own them and tick
// them every frame; the video overlay derives a kind of its own.

#include <cstdint>

#include "core/counter.h"
#include "core/vec.h"

namespace ui {

class UIWidget;

class UIGenSlidingPanel {
 public:
  enum State : int32_t { kOut = 0, kSlidingIn = 1, kIn = 2, kSlidingOut = 3 };

  UIGenSlidingPanel() = default;
  virtual ~UIGenSlidingPanel() = default;
  UIGenSlidingPanel(const UIGenSlidingPanel&) = delete;
  UIGenSlidingPanel& operator=(const UIGenSlidingPanel&) = delete;

  // From out, or turning round on the spot while sliding out.
  virtual void SlideIn();
  // From in, or turning round on the spot while sliding in.
  virtual void SlideOut();
  // Ends at once, in or out.
  virtual void Finish(bool in);
  virtual void Tick(float dt);
  // A kind finds or sets its widget and positions here.
  virtual void Attach() = 0;
  // The timer's progress through the easing, played backwards on the way
  // out when the kind mirrors it.
  virtual float GetEasedProgress();
  virtual bool BringsToFront() { return false; }
  virtual bool UsesAbsolutePosition() { return false; }
  // Slides and ticks do nothing while this is false.
  virtual bool IsReady() { return true; }
  virtual bool MirrorsEasingOut() { return true; }

  int32_t GetState() const { return state; }
  UIWidget* GetWidget() const { return widget; }

  int32_t state = kOut;
  UIWidget* widget = nullptr;
  math::Counter timer{0.5f, -1.0f};
  math::Vec2 inPos;
  math::Vec2 outPos;
  // An easing code (curve and mode) with its two parameters.
  int32_t easing = 0;
  float easingParam1 = 0.0f;
  float easingParam2 = 0.0f;

 protected:
  void Place(const math::Vec2& position);
  void BringRootToFront();
};

class UIStdSlidingPanel : public UIGenSlidingPanel {
 public:
  enum Direction : int32_t { kUp = 0, kDown = 1, kLeft = 2, kRight = 3 };

  void Attach() override {}
  bool IsReady() override { return configured; }
  // The out position lies the distance (the widget's height or width when
  // it is not above 0) from where the widget is now; a duration above 0
  // replaces the slide's time. The widget stays where it is.
  bool Setup(UIWidget* widget, int32_t direction, float distance, float duration);

  bool configured = false;
};

}  // namespace ui
