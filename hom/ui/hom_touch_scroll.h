#pragma once
// hom::HOMTouchScroll: the framework's pan and zoom of the room view on the
// engine's kinetic scroller. The unzoomed view neither drags nor flings, the
// view never shows an elastic edge, and it stands still while the player
// drags an inventory item or a minigame piece. One object for the program.

#include <cstdint>

#include "app/touch_scroll.h"
#include "core/vec.h"

namespace hom {

class HOMTouchScroll : public TouchScroll {
 public:
  // Scrolling starts only above this zoom, so rounding after a zoom back
  // out cannot leave a view that drags by a hair.
  static constexpr float kScrollThreshold = 1.00001f;

  HOMTouchScroll();

  // The one object, made on first use through the policy object.
  static HOMTouchScroll* Instance();
  // For tests: the object is made again on the next use.
  static void DestroyInstance();

  void Update(float dt) override;
  void OnDrag(const math::Vec2& from, const math::Vec2& to) override;
  bool CanScroll() const override { return GetZoom() > kScrollThreshold; }
  bool SkipsFinalClamp() const override { return false; }

  // Ends a glide, drag, settle, fling or zoom where it stands.
  void Stop() { SetState(kIdle, true); }
  // Pressed and moved more than a few pixels from the press point: a
  // release then ends a drag and is not a click.
  bool IsDragging() const;

  bool IsBlocked() const { return blocked_; }

  // Where the pointer is (screen fractions); the mouse's by default. Tests
  // replace it.
  using PointerQuery = math::Vec2 (*)();
  static void SetPointerQuery(PointerQuery query);

 private:
  bool blocked_ = false;
};

}  // namespace hom
