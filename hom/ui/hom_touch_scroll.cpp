/*
 * Decides when the engine's kinetic scroller may move the room view, and leaves the movement
 * itself to the TouchScroll base. Update records in blocked_ whether a minigame drag is running,
 * and OnDrag acts on that recorded value, so it is as fresh as the last Update that got that far.
 * The single object lives in a static slot.
 */
#include "hom/ui/hom_touch_scroll.h"

#include <memory>

#include "app/game_application.h"
#include "app/window_handler.h"
#include "app/input_mouse.h"
#include "core/screen_metrics.h"
#include "hom/core/hom_sys_opt.h"
#include "hom/play/hom_minigame_services.h"
#include "hom/progress/hom_drag_item.h"

namespace hom {

namespace {

math::Vec2 MousePointer() { return input::Mouse::Instance().GetPosition(0); }

HOMTouchScroll::PointerQuery& Pointer() {
  static HOMTouchScroll::PointerQuery query = &MousePointer;
  return query;
}

std::unique_ptr<HOMTouchScroll>& TouchSlot() {
  static std::unique_ptr<HOMTouchScroll> slot;
  return slot;
}

}  // namespace

// Starts with the whole screen as bounds, in fractions, at the origin and with zoom limited to 1
// through 2.
HOMTouchScroll::HOMTouchScroll() {
  SetBounds({0.0f, 0.0f}, {1.0f, 1.0f});
  SetZoomRange(1.0f, 2.0f);
  SetPosition({0.0f, 0.0f});
}

HOMTouchScroll* HOMTouchScroll::Instance() {
  std::unique_ptr<HOMTouchScroll>& slot = TouchSlot();
  if (!slot) {
    HOMSysOpt* policy = HOMSysOpt::Instance();
    // The slot takes ownership of whatever the policy makes; null means the plain class is used.
    HOMTouchScroll* made = policy ? policy->NewTouchScroll() : nullptr;
    slot.reset(made ? made : new HOMTouchScroll);
  }
  return slot.get();
}

void HOMTouchScroll::DestroyInstance() { TouchSlot().reset(); }

// Passing null restores the mouse, so the stored function can be called without a check.
void HOMTouchScroll::SetPointerQuery(PointerQuery query) { Pointer() = query ? query : &MousePointer; }

void HOMTouchScroll::Update(float dt) {
  // While an inventory item is held, the scroller gets no update at all and blocked_ keeps its
  // previous value.
  if (HOMDragItem* held = HOMDragItem::Instance(); held && held->GetHeld()) return;
  blocked_ = HOMMinigameServices::Get().AnyDragSessionActive();
  if (blocked_) return;
  if (IsSuspended()) Reset();
  GameApp* app = GameApp::Instance();
  if (app && app->GetHandler()) TouchScroll::Update(dt);
}

void HOMTouchScroll::OnDrag(const math::Vec2& from, const math::Vec2& to) {
  if (!blocked_) {
    TouchScroll::OnDrag(from, to);
    return;
  }
  // A piece picked up mid-drag takes the gesture: the drag ends as a
  // release would, flinging with the movement so far.
  if (GetState() == kDragging && CanDrag()) TouchScroll::OnRelease(0, to);
}

bool HOMTouchScroll::IsDragging() const {
  if (GetState() != kDragging) return false;
  // Pointer() returns the stored function, and the second pair of brackets calls it.
  const math::Vec2 d = Pointer()() - GetDragStart();
  const util::ScreenMetrics& m = util::ScreenMetrics::Instance();
  const float pixel = m.width > 0 ? 1.0f / static_cast<float>(m.width) : 0.0f;
  return d.x * d.x + d.y * d.y > 25.0f * pixel;
}

}  // namespace hom
