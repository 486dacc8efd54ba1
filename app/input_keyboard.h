#pragma once
// The keyboard hub: the state of 512 key codes (Windows virtual-key numbers)
// fed by the window's key messages, handed to its listeners in registration
// order; the live modifier keys and the clipboard.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "app/input_hub_lock.h"
#include <mutex>
#include <string>
#include <vector>

namespace input {

class Keyboard;

struct KeyState {
  uint32_t code = 0;
  bool changed = false;
  bool down = false;
  float changeTime = 0.0f;
};

// Everything that takes keyboard input derives from this; constructing one
// registers it with the hub, destroying it unregisters it.
class KeyboardListener {
 public:
  KeyboardListener();
  virtual ~KeyboardListener();
  KeyboardListener(const KeyboardListener&) = delete;
  KeyboardListener& operator=(const KeyboardListener&) = delete;

  virtual void OnKeyDown(const KeyState& /*key*/) {}
  virtual void OnKeyUp(const KeyState& /*key*/) {}
  virtual void OnChar(uint32_t /*code*/) {}
  virtual void OnKeyHeld(const KeyState& /*key*/) {}

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  Keyboard& GetHub() const { return hub_; }

 private:
  bool enabled_ = true;
  Keyboard& hub_;
};

class Keyboard {
 public:
  static constexpr uint32_t kKeys = 512;

  static Keyboard& Instance();

  void OnKeyDown(uint32_t code);
  void OnKeyUp(uint32_t code);
  void OnChar(uint32_t code);
  // False when it forgot every key because the application sleeps inactive.
  bool Update(float dt);

  bool IsKeyDown(uint32_t code) const { return code < kKeys && keys_[code].down; }
  const KeyState* GetKey(uint32_t code) const { return code < kKeys ? &keys_[code] : nullptr; }

  void SetLocking(bool on);
  // While the list is not empty, only its listeners hear the hub (a modal
  // dialog and the UI manager it is drawn by); empty lets everyone hear.
  void SetExclusive(std::vector<KeyboardListener*> only) { exclusive_ = std::move(only); }
  const std::vector<KeyboardListener*>& GetExclusive() const { return exclusive_; }
  void AddListener(KeyboardListener* listener);
  void RemoveListener(KeyboardListener* listener);

  // Every key back to up, without telling anyone. For tests that share the
  // process-wide hub.
  void ResetState();
  size_t ListenerCount() const { return listeners_.size(); }

 private:
  Keyboard();
  template <class Fn>
  void Deliver(Fn&& fn);
  void Transition(uint32_t code, bool down);

  KeyState keys_[kKeys];
  std::vector<KeyboardListener*> listeners_;
  std::vector<KeyboardListener*> exclusive_;
  // Positions of the walks in progress, moved back when an earlier entry is
  // erased so that no listener is skipped.
  std::vector<std::ptrdiff_t*> walks_;
  HubMutex lock_;
};

// Live state of a modifier pair (left or right key held).
bool IsCtrlDown();
bool IsShiftDown();
bool IsAltDown();

// The clipboard's text; true when the string is not empty afterwards.
bool GetClipboardText(std::string& text);
bool SetClipboardText(const std::u16string& text);

}  // namespace input
