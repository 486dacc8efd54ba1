#pragma once
// Pans and zooms a view with touch-style gestures: the view follows a
// dragged pointer, glides on after release and slows down, springs back when
// pulled past its bounds, and zooms smoothly around a focus point. Thin
// scroll bars fade in while it moves. The owner feeds it bounds, zoom range,
// gestures and frame time, and reads back the position and zoom.

#include <cstdint>

#include "core/counter.h"
#include "core/vec.h"

// One rectangle of the scroll bars in screen fractions, with its colour.
struct ScrollBarQuad {
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;
  uint32_t colour = 0;
};

class TouchScroll {
 public:
  enum State : int32_t {
    kSnap = 0,
    kDragging = 1,
    kSpringBack = 2,
    kGlide = 3,
    kIdle = 4,
    kZooming = 5,
    kZoomingToTarget = 6,
  };

  TouchScroll();
  virtual ~TouchScroll();

  virtual void Reset();
  virtual void Update(float dt);
  virtual void Render();
  virtual void StartZoom(const math::Vec2& focus, float zoomVelocity);
  virtual void OnPress(int32_t button, const math::Vec2& position);
  virtual void OnRelease(int32_t button, const math::Vec2& position);
  virtual void OnDrag(const math::Vec2& from, const math::Vec2& to);
  virtual void OnCancel(const math::Vec2& position);
  virtual void SetSuspended(bool on) { suspended_ = on; }
  virtual bool IsSuspended() const { return suspended_; }
  virtual bool CanScroll() const { return true; }
  virtual bool CanZoom() const { return true; }
  virtual bool SkipsFinalClamp() const { return true; }
  virtual bool ShowsBars() const { return true; }

  void SetBounds(const math::Vec2& lower, const math::Vec2& upper) {
    lower_ = lower;
    upper_ = upper;
  }
  void SetZoomRange(float minimum, float maximum) {
    zoomMin_ = minimum;
    zoomMax_ = maximum;
  }
  void SetState(int32_t state, bool force);
  void ZoomTo(float zoom, bool immediate, bool keepInBounds);
  void SnapTo(const math::Vec2& target) {
    snapTarget_ = target;
    SetState(kSnap, false);
  }
  void SetBarRect(float x0, float y0, float x1, float y1) {
    barX0_ = x0;
    barY0_ = y0;
    barX1_ = x1;
    barY1_ = y1;
  }
  void SetMultiTouchTestOff(bool off) { multiTouchTestOff_ = off; }
  void SetPosition(const math::Vec2& position) { position_ = position; }
  void SetVelocity(const math::Vec2& velocity) { velocity_ = velocity; }

  const math::Vec2& GetPosition() const { return position_; }
  const math::Vec2& GetVelocity() const { return velocity_; }
  float GetZoom() const { return zoom_; }
  int32_t GetState() const { return state_; }
  bool CanDrag() const { return canDrag_; }
  const math::Vec2& GetDragStart() const { return dragStart_; }
  // The largest position on each axis at the current zoom.
  math::Vec2 LargestPosition() const { return LargestPositionAt(zoom_); }
  const math::Counter& GetFadeCounter() const { return fade_; }

  // The bars as frame and fill quads; answers how many (0, 2 or 4).
  int32_t BuildBars(ScrollBarQuad out[4]) const;

  // Installed by the UI manager: whether a point is over its interface, so a
  // press there does not start a drag.
  using PointerOverUiQuery = bool (*)(const math::Vec2& position);
  static void SetPointerOverUiQuery(PointerOverUiQuery query);
  // Draws the bars' quads; without one they go to the renderer as one
  // untextured triangle list.
  using BarDrawer = void (*)(const ScrollBarQuad* quads, int32_t count);
  static void SetBarDrawer(BarDrawer drawer);

 private:
  math::Vec2 LargestPositionAt(float zoom) const;
  bool TwoPointersPressed() const;
  float ClampZoom(float zoom) const;

  math::Vec2 lower_;
  math::Vec2 upper_;
  math::Vec2 position_;
  float zoom_ = 1.0f;
  float zoomMin_ = 0.0f;
  float zoomMax_ = 0.0f;
  bool canDrag_ = true;
  bool dragFrame_ = false;
  bool suspended_ = false;
  math::Vec2 zoomFocus_;
  math::Vec2 zoomAnchor_;
  math::Vec2 snapTarget_;
  float targetZoom_ = 0.0f;
  bool keepInBounds_ = false;
  math::Vec2 velocity_;
  float zoomVelocity_ = 0.0f;
  int32_t state_ = kIdle;
  math::Counter fade_{0.5f, 0.5f};
  float barX0_ = 0.0f;
  float barY0_ = 0.0f;
  float barX1_ = 1.0f;
  float barY1_ = 1.0f;
  math::Vec2 samples_[4];
  int32_t lastSample_ = 0;
  bool multiTouchTestOff_ = false;
  math::Vec2 dragStart_;
};
