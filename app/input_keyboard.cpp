#include "app/input_keyboard.h"

#include <algorithm>

#include "app/input_mouse.h"
#include "app/window_handler.h"
#include "core/utf.h"
#include "platform/input/input_state.h"

namespace input {

KeyboardListener::KeyboardListener() : hub_(Keyboard::Instance()) { hub_.AddListener(this); }

KeyboardListener::~KeyboardListener() { hub_.RemoveListener(this); }

Keyboard& Keyboard::Instance() {
  // Never destroyed: listeners kept in static objects (the game flow's
  // states) leave it while the program exits, possibly after it.
  static auto* hub = new Keyboard;
  return *hub;
}

Keyboard::Keyboard() { ResetState(); }

void Keyboard::ResetState() {
  for (uint32_t i = 0; i < kKeys; ++i) {
    keys_[i] = KeyState();
    keys_[i].code = i;
  }
}

template <class Fn>
void Keyboard::Deliver(Fn&& fn) {
  std::ptrdiff_t i = 0;
  walks_.push_back(&i);
  for (; i < static_cast<std::ptrdiff_t>(listeners_.size()); ++i) {
    KeyboardListener* l = listeners_[static_cast<size_t>(i)];
    if (!exclusive_.empty() && std::find(exclusive_.begin(), exclusive_.end(), l) == exclusive_.end()) continue;
    if (l->IsEnabled()) fn(*l);
  }
  walks_.pop_back();
}

void Keyboard::Transition(uint32_t code, bool down) {
  if (code >= kKeys) return;
  KeyState& k = keys_[code];
  k.changed = down ? !k.down : k.down;
  k.down = down;
  HubLock guard(lock_);
  if (!k.changed) return;
  k.changeTime = HubTime();
  if (down) Deliver([&](KeyboardListener& l) { l.OnKeyDown(k); });
  else Deliver([&](KeyboardListener& l) { l.OnKeyUp(k); });
}

void Keyboard::OnKeyDown(uint32_t code) { Transition(code, true); }

void Keyboard::OnKeyUp(uint32_t code) { Transition(code, false); }

void Keyboard::OnChar(uint32_t code) {
  if (code < 32) return;
  HubLock guard(lock_);
  Deliver([&](KeyboardListener& l) { l.OnChar(code); });
}

bool Keyboard::Update(float /*dt*/) {
  HubLock guard(lock_);
  const WindowHandler* handler = WindowHandler::Current();
  if (handler && handler->IsSleeping()) {
    // A key held while the window lost focus is forgotten without a release.
    for (KeyState& k : keys_) {
      k.changed = false;
      k.down = false;
    }
    return false;
  }
  for (KeyState& k : keys_) {
    k.changed = false;
    if (k.down) Deliver([&](KeyboardListener& l) { l.OnKeyHeld(k); });
  }
  return true;
}

void Keyboard::SetLocking(bool on) {
  lock_.Enable(on);
}

void Keyboard::AddListener(KeyboardListener* listener) {
  if (!listener) return;
  HubLock guard(lock_);
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void Keyboard::RemoveListener(KeyboardListener* listener) {
  HubLock guard(lock_);
  exclusive_.erase(std::remove(exclusive_.begin(), exclusive_.end(), listener), exclusive_.end());
  auto it = std::find(listeners_.begin(), listeners_.end(), listener);
  if (it == listeners_.end()) return;
  const std::ptrdiff_t erased = it - listeners_.begin();
  listeners_.erase(it);
  for (std::ptrdiff_t* walk : walks_)
    if (erased <= *walk) --*walk;
}

bool IsCtrlDown() { return platform::IsCtrlDown(); }
bool IsShiftDown() { return platform::IsShiftDown(); }
bool IsAltDown() { return platform::IsAltDown(); }

bool GetClipboardText(std::string& text) { return platform::GetClipboardText(text); }

bool SetClipboardText(const std::u16string& text) { return platform::SetClipboardText(util::ToUtf8(text)); }

}  // namespace input
