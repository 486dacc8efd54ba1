#include "app/input_mouse.h"

#include <algorithm>

#include "app/window_handler.h"
#include "core/timer.h"

namespace input {

namespace {

int32_t g_listenerCounter = -1;
Mouse::CanRenderQuery g_canRender = nullptr;

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

}  // namespace

float HubTime() { return util::Timer::Instance().GetTotalTime(); }

MouseListener::MouseListener() : hub_(Mouse::Instance()), id_(++g_listenerCounter) { hub_.AddListener(this); }

MouseListener::~MouseListener() { hub_.RemoveListener(this); }

Mouse& Mouse::Instance() {
  // Never destroyed: listeners kept in static objects (the game flow's
  // states) leave it while the program exits, possibly after it.
  static auto* hub = new Mouse;
  return *hub;
}

Mouse::Mouse() { ResetState(); }

void Mouse::ResetState() {
  for (PointerState& p : pointers_) {
    p = PointerState();
    for (uint32_t b = 0; b < 3; ++b) p.buttons[b].button = b;
  }
  stop_ = false;
}

void Mouse::SetCanRenderQuery(CanRenderQuery query) { g_canRender = query; }

bool Mouse::CanRender() { return !g_canRender || g_canRender(); }

const PointerState& Mouse::GetPointer(int32_t index) const {
  if (index < 0 || index >= kPointers) index = 0;
  return pointers_[index];
}

template <class MouseFn, class PointerFn>
void Mouse::Deliver(int32_t k, MouseFn&& mouseForm, PointerFn&& pointerForm) {
  stop_ = false;
  // Listeners added meanwhile wait for the next event.
  const size_t count = listeners_.size();
  for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
    MouseListener* l = listeners_[i];
    if (!l || !l->IsEnabled()) continue;
    if (!exclusive_.empty() && std::find(exclusive_.begin(), exclusive_.end(), l) == exclusive_.end()) continue;
    if (k == 0) {
      mouseForm(*l);
      // The mouse form may have removed the listener.
      if (listeners_[i] != l) {
        if (stop_) break;
        continue;
      }
    }
    pointerForm(*l);
    if (stop_) break;
  }
}

void Mouse::OnMove(const math::Vec2& position) {
  if (!CanRender()) return;
  HubLock guard(lock_);
  MovePointer(0, position);
}

void Mouse::MovePointer(int32_t k, const math::Vec2& position) {
  PointerState& p = pointers_[k];
  const math::Vec2 previous = p.position;
  p.position = position;
  Deliver(
      k, [&](MouseListener& l) { l.OnMouseMove(previous, position); },
      [&](MouseListener& l) { l.OnPointerMove(k, previous, position); });
}

void Mouse::OnButtonDown(int32_t button) {
  if (button < 0 || button > 2 || !CanRender()) return;
  HubLock guard(lock_);
  PressPointer(0, button);
}

void Mouse::OnTouchMove(int32_t pointer, const math::Vec2& position) {
  if (pointer < 0 || pointer >= kPointers || !CanRender()) return;
  HubLock guard(lock_);
  pointers_[pointer].touch = true;
  MovePointer(pointer, position);
}

void Mouse::OnTouchDown(int32_t pointer, const math::Vec2& position) {
  if (pointer < 0 || pointer >= kPointers || !CanRender()) return;
  HubLock guard(lock_);
  pointers_[pointer].touch = true;
  MovePointer(pointer, position);
  PressPointer(pointer, 0);
}

void Mouse::OnTouchUp(int32_t pointer, const math::Vec2& position) {
  if (pointer < 0 || pointer >= kPointers || !CanRender()) return;
  {
    HubLock guard(lock_);
    pointers_[pointer].touch = true;
    MovePointer(pointer, position);
  }
  OnButtonUp(0, pointer);
}

void Mouse::PressPointer(int32_t k, int32_t button) {
  PointerState& p = pointers_[k];
  ButtonState& b = p.buttons[button];
  const float last = b.changeTime;
  const float now = HubTime();
  if (!b.down) {
    b.changed = true;
    b.changeTime = now;
    b.down = true;
  } else {
    b.changed = false;
  }
  const float elapsed = now - last;
  if (kDoubleClickInterval < elapsed) b.pressPosition = p.position;
  if (elapsed < kDoubleClickInterval) {
    Deliver(
        k, [&](MouseListener& l) { l.OnMouseDoubleClick(b, b.pressPosition); },
        [&](MouseListener& l) { l.OnPointerDoubleClick(k, b, b.pressPosition); });
  } else {
    Deliver(
        k, [&](MouseListener& l) { l.OnMouseDown(b, p); }, [&](MouseListener& l) { l.OnPointerDown(k, b, p); });
  }
}

void Mouse::OnButtonUp(int32_t button, int32_t pointer) {
  if (button < 0 || button > 2 || pointer < 0 || pointer >= kPointers || !CanRender()) return;
  HubLock guard(lock_);
  PointerState& p = pointers_[pointer];
  ButtonState& b = p.buttons[button];
  float t = HubTime();
  if (kDoubleClickInterval > 0.0f) t = b.changeTime;
  if (b.down) {
    b.changed = true;
    b.changeTime = t;
    b.down = false;
  } else {
    b.changed = false;
  }
  const PointerState& p0 = pointers_[0];
  Deliver(
      pointer, [&](MouseListener& l) { l.OnMouseUp(b, p0); },
      [&](MouseListener& l) { l.OnPointerUp(pointer, b, p); });
}

void Mouse::OnWheel(int32_t delta) {
  if (!CanRender()) return;
  HubLock guard(lock_);
  const int32_t step = delta >= 1 ? 1 : (delta <= -1 ? -1 : 0);
  const PointerState& p = pointers_[0];
  Deliver(
      0, [&](MouseListener& l) { l.OnMouseWheel(step, p); }, [&](MouseListener& l) { l.OnPointerWheel(0, step, p); });
}

void Mouse::OnEnterWindow() {
  if (!CanRender()) return;
  HubLock guard(lock_);
  const PointerState& p = pointers_[0];
  Deliver(
      0, [&](MouseListener& l) { l.OnMouseEnter(p); }, [&](MouseListener& l) { l.OnPointerEnter(0, p); });
}

void Mouse::OnLeaveWindow() {
  if (!CanRender()) return;
  HubLock guard(lock_);
  const PointerState& p = pointers_[0];
  Deliver(
      0, [&](MouseListener& l) { l.OnMouseLeave(p); }, [&](MouseListener& l) { l.OnPointerLeave(0, p); });
}

bool Mouse::Dispatch(float dt) {
  HubLock guard(lock_);
  if (resort_) {
    resort_ = false;
    Sort();
  }
  for (int32_t k = 0; k < kPointers; ++k) UpdatePointer(dt, k);
  stop_ = false;
  return true;
}

void Mouse::UpdatePointer(float dt, int32_t k) {
  if (!CanRender()) return;
  PointerState& p = pointers_[k];
  const float moved = (p.position - p.previousPosition).Length();

  if (moved < 0.001f) {
    p.hoverTime += dt;
    if (p.hoverTime > kHoverDelay)
      Deliver(
          k, [&](MouseListener& l) { l.OnMouseHover(p); }, [&](MouseListener& l) { l.OnPointerHover(k, p); });
  } else {
    p.hoverTime = 0.0f;
    if (p.dragging)
      Deliver(
          k, [&](MouseListener& l) { l.OnMouseDrag(p.dragOrigin, p); },
          [&](MouseListener& l) { l.OnPointerDrag(k, p.dragOrigin, p); });
  }

  for (ButtonState& b : p.buttons) {
    if (b.down && b.holdTimer >= 0.0f && moved < kHoldTolerance) {
      b.holdTimer += dt;
      if (b.holdTimer > kHoldDelay) {
        // Each listener served marks the long press as reported, so it
        // comes once per press.
        Deliver(
            k,
            [&](MouseListener& l) {
              l.OnMouseHeld(b, p);
              b.holdTimer = -1.0f;
            },
            [&](MouseListener& l) {
              l.OnPointerHeld(k, b, p);
              b.holdTimer = -1.0f;
            });
      }
    } else {
      b.holdTimer = -1.0f;
    }
    if (b.down && b.changed) b.holdTimer = 0.0f;
  }

  for (ButtonState& b : p.buttons) {
    b.changed = false;
    if (b.down)
      Deliver(
          k, [&](MouseListener& l) { l.OnMouseClick(b, p); }, [&](MouseListener& l) { l.OnPointerClick(k, b, p); });
  }

  const ButtonState& left = p.buttons[0];
  if (left.down) {
    if (!p.dragArmed) {
      p.dragOrigin = p.position;
      p.dragArmed = true;
      p.dragging = false;
    } else if (!p.dragging) {
      p.dragging = (p.position - p.dragOrigin).LengthSquared() >= kDragThreshold * kDragThreshold;
    }
  } else if (p.dragArmed) {
    if (p.dragging)
      Deliver(
          k, [&](MouseListener& l) { l.OnMouseDrop(p.dragOrigin, p); },
          [&](MouseListener& l) { l.OnPointerDrop(k, p.dragOrigin, p); });
    p.dragArmed = false;
    p.dragging = false;
  }

  p.previousPosition = p.position;
}

math::Vec2 Mouse::GetPosition(int32_t pointer) {
  if (pointer < 0 || pointer >= kPointers) pointer = 0;
  WindowHandler* handler = WindowHandler::Current();
  float u = 0.0f, v = 0.0f;
  if (pointer == 0 && handler && handler->IsActive() && handler->GetLivePointer(u, v))
    return math::Vec2(Clamp01(u), Clamp01(v));
  return pointers_[pointer].position;
}

void Mouse::SetLocking(bool on) {
  lock_.Enable(on);
}

void Mouse::AddListener(MouseListener* listener) {
  if (!listener) return;
  HubLock guard(lock_);
  if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) return;
  auto empty = std::find(listeners_.begin(), listeners_.end(), nullptr);
  if (empty != listeners_.end()) *empty = listener;
  else listeners_.push_back(listener);
  resort_ = true;
}

void Mouse::RemoveListener(MouseListener* listener) {
  HubLock guard(lock_);
  exclusive_.erase(std::remove(exclusive_.begin(), exclusive_.end(), listener), exclusive_.end());
  // The entry is emptied, never erased, so a walk in progress keeps its place.
  for (MouseListener*& l : listeners_)
    if (l == listener) l = nullptr;
}

void Mouse::Sort() {
  std::stable_sort(listeners_.begin(), listeners_.end(), [](MouseListener* a, MouseListener* b) {
    if (!a || !b) return !a && b;
    const int32_t pa = a->GetPriority();
    const int32_t pb = b->GetPriority();
    if (pa != pb) return pa > pb;
    return a->GetId() > b->GetId();
  });
}

}  // namespace input
