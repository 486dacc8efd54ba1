#pragma once
// The mouse hub: the state of the pointer and its three buttons, fed by the
// window's messages; once a frame it finds hover, long presses, drags and
// drops, and hands every event to its listeners, highest priority first.

#include <cstdint>
#include <memory>

#include "app/input_hub_lock.h"
#include <mutex>
#include <vector>

#include "core/vec.h"

namespace input {

class Mouse;

struct ButtonState {
  uint32_t button = 0;  // 0 left, 1 right, 2 middle
  bool changed = false;
  bool down = false;
  float changeTime = 0.0f;
  float holdTimer = -1.0f;
  math::Vec2 pressPosition;
};

struct PointerState {
  math::Vec2 position;
  math::Vec2 previousPosition;
  ButtonState buttons[3];
  float hoverTime = 0.0f;
  bool dragging = false;
  bool dragArmed = false;
  math::Vec2 dragOrigin;
  // The pointer is a finger on a touch screen.
  bool touch = false;
};

// Everything that takes mouse input derives from this. Constructing one
// registers it with the hub, destroying it unregisters it. Each event comes
// in the mouse form and then in the pointer form with the pointer's index.
class MouseListener {
 public:
  MouseListener();
  virtual ~MouseListener();
  MouseListener(const MouseListener&) = delete;
  MouseListener& operator=(const MouseListener&) = delete;

  virtual void OnMouseDown(const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnPointerDown(int32_t /*index*/, const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnMouseDoubleClick(const ButtonState& /*button*/, const math::Vec2& /*firstPress*/) {}
  virtual void OnPointerDoubleClick(int32_t /*index*/, const ButtonState& /*button*/,
                                    const math::Vec2& /*firstPress*/) {}
  virtual void OnMouseUp(const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnPointerUp(int32_t /*index*/, const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  // Sent on every frame in which the button is down.
  virtual void OnMouseClick(const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnPointerClick(int32_t /*index*/, const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  // Part of the interface; the hub never sends it.
  virtual void OnMouseRepeat(const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnPointerRepeat(int32_t /*index*/, const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  // The long press.
  virtual void OnMouseHeld(const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnPointerHeld(int32_t /*index*/, const ButtonState& /*button*/, const PointerState& /*pointer*/) {}
  virtual void OnMouseWheel(int32_t /*step*/, const PointerState& /*pointer*/) {}
  virtual void OnPointerWheel(int32_t /*index*/, int32_t /*step*/, const PointerState& /*pointer*/) {}
  virtual void OnMouseHover(const PointerState& /*pointer*/) {}
  virtual void OnPointerHover(int32_t /*index*/, const PointerState& /*pointer*/) {}
  virtual void OnMouseMove(const math::Vec2& /*previous*/, const math::Vec2& /*position*/) {}
  virtual void OnPointerMove(int32_t /*index*/, const math::Vec2& /*previous*/, const math::Vec2& /*position*/) {}
  virtual void OnMouseDrag(const math::Vec2& /*origin*/, const PointerState& /*pointer*/) {}
  virtual void OnPointerDrag(int32_t /*index*/, const math::Vec2& /*origin*/, const PointerState& /*pointer*/) {}
  virtual void OnMouseDrop(const math::Vec2& /*origin*/, const PointerState& /*pointer*/) {}
  virtual void OnPointerDrop(int32_t /*index*/, const math::Vec2& /*origin*/, const PointerState& /*pointer*/) {}
  virtual void OnMouseEnter(const PointerState& /*pointer*/) {}
  virtual void OnPointerEnter(int32_t /*index*/, const PointerState& /*pointer*/) {}
  virtual void OnMouseLeave(const PointerState& /*pointer*/) {}
  virtual void OnPointerLeave(int32_t /*index*/, const PointerState& /*pointer*/) {}
  virtual int32_t GetPriority() { return 0; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  int32_t GetId() const { return id_; }
  Mouse& GetHub() const { return hub_; }

 private:
  bool enabled_ = true;
  Mouse& hub_;
  int32_t id_;
};

class Mouse {
 public:
  static constexpr int32_t kPointers = 11;
  static constexpr float kHoverDelay = 0.2f;
  static constexpr float kHoldTolerance = 0.001f;
  static constexpr float kHoldDelay = 1.0f;
  static constexpr float kDoubleClickInterval = -1.0f;
  static constexpr float kDragThreshold = 0.001f;

  static Mouse& Instance();

  // Whether the renderer can draw; while it cannot, mouse input is dropped
  // without trace. The renderer installs its answer; without one it can.
  using CanRenderQuery = bool (*)();
  static void SetCanRenderQuery(CanRenderQuery query);

  void OnMove(const math::Vec2& position);
  void OnButtonDown(int32_t button);
  void OnButtonUp(int32_t button, int32_t pointer);
  void OnWheel(int32_t delta);
  void OnEnterWindow();
  void OnLeaveWindow();
  // A finger (pointer 0 to 10) moved, touched down or lifted; its pointer
  // is flagged as touch and its first button follows the finger. Pointer 0
  // is the mouse's as well, so the first finger moves the mouse.
  void OnTouchMove(int32_t pointer, const math::Vec2& position);
  void OnTouchDown(int32_t pointer, const math::Vec2& position);
  void OnTouchUp(int32_t pointer, const math::Vec2& position);
  bool Dispatch(float dt);

  // The live pointer while the window is active, else the stored position.
  math::Vec2 GetPosition(int32_t pointer);
  const PointerState& GetPointer(int32_t index) const;

  void SetLocking(bool on);
  void AddListener(MouseListener* listener);
  void RemoveListener(MouseListener* listener);
  // While the list is not empty, only its listeners hear the hub.
  void SetExclusive(std::vector<MouseListener*> only) { exclusive_ = std::move(only); }
  const std::vector<MouseListener*>& GetExclusive() const { return exclusive_; }
  void StopDispatch() { stop_ = true; }

  // Puts pointers, buttons and flags back to their first state; the
  // listeners stay. For tests that share the process-wide hub.
  void ResetState();
  size_t ListenerSlots() const { return listeners_.size(); }

 private:
  Mouse();
  void Sort();
  void UpdatePointer(float dt, int32_t k);
  void MovePointer(int32_t k, const math::Vec2& position);
  void PressPointer(int32_t k, int32_t button);
  static bool CanRender();
  template <class MouseFn, class PointerFn>
  void Deliver(int32_t k, MouseFn&& mouseForm, PointerFn&& pointerForm);

  std::vector<MouseListener*> listeners_;
  std::vector<MouseListener*> exclusive_;
  PointerState pointers_[kPointers];
  HubMutex lock_;
  bool stop_ = false;
  bool resort_ = false;
};

// The running time the hubs stamp their records with.
float HubTime();

}  // namespace input
