#pragma once
// The scroll position of a view larger than the screen (a scrolling room, or
// the in-game view over the current room). Each frame the owner calls Update:
// the view follows a timed automatic scroll, or scrolls while the pointer
// rests near a screen edge, and stays inside the bounds the owner reports.
// Owners specialise it through the virtual operations.

#include "core/counter.h"
#include "core/vec.h"

namespace math {

// What edge scrolling reads of the input and the window. The application
// shell plugs its mouse hub and window handler in at start-up; until then
// (and in tests that plug none) there is no pointer and no edge scrolling.
class ScrollPointerSource {
 public:
  virtual ~ScrollPointerSource();
  // Pointer 0's position in fractions of the screen.
  virtual Vec2 GetPointerPosition() const = 0;
  // True while the application runs full screen in its 4:3 mode (the
  // window's 4:3 flag set and its wide flag clear).
  virtual bool IsFullscreenFourThree() const = 0;
};

class Scrolling {
 public:
  Scrolling();
  virtual ~Scrolling();

  // The process-wide pointer source; null removes it.
  static void SetPointerSource(const ScrollPointerSource* source);
  static const ScrollPointerSource* GetPointerSource();

  // When false, Update does nothing.
  virtual bool IsScrollEnabled() const { return true; }
  // Asked by owners, not by this class.
  virtual bool CanScroll() const { return true; }
  virtual bool IsEdgeScrollEnabled() const { return true; }
  // Allows the pointer to be taken relative to the centred 4:3 picture.
  virtual bool UseAspectMouse() const { return true; }
  virtual float GetEdgeSize() const { return 0.1f; }
  virtual float GetEdgeSpeed() const { return 1.5f; }
  virtual void GetScrollBounds(Vec2& min, Vec2& max) = 0;
  virtual void Update(float dt);
  virtual bool EdgeScroll(float dt);
  virtual bool AutoScroll(float dt);
  virtual void OnScrollEnd() {}

  // Ends an automatic scroll at once, at its target.
  void FinishAutoScroll();
  // Keeps a position within min .. max * zoom - 1 / zoom on each axis (the
  // lower limit wins when they cross); nothing happens for zoom <= 0.
  static void ClampToBounds(Vec2& position, const Vec2& min, const Vec2& max, float zoom);

  Vec2 position;               // top-left of the view, in screen fractions of the content
  float zoom = 1.0f;           // multiplies edge-scroll steps and the far bounds
  // The automatic scroll's timer; remaining -1 = none. An owner starts a scroll
  // by setting from (normally the position) and to, then starting this counter
  // with the duration in seconds.
  Counter scrollCounter;
  Vec2 from;                   // where the automatic scroll started
  Vec2 to;                     // where it ends
  bool moved = false;          // the last update moved the view
};

}  // namespace math
