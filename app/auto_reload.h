#pragma once
// AutoReload: developer hot keys that reload assets while the game runs. Each
// binding maps a key code to a callback, fired when the key goes down while
// both Ctrl and Alt are held. The engine binds Ctrl+Alt+F (every font loads
// again from its own settings) and Ctrl+Alt+I (the resource manager lets go
// of every resource that is not locked, so images load again from disk on
// their next use); the framework adds its script reload.

#include <cstdint>

#include "app/input_keyboard.h"
#include "core/named_set.h"

class AutoReload : public input::KeyboardListener {
 public:
  using Callback = void (*)(void* userData);

  struct ReloadData {
    uint32_t key = 0;  // virtual-key code
    Callback callback = nullptr;
    void* userData = nullptr;
  };

  static constexpr uint32_t kFontKey = 70;      // F
  static constexpr uint32_t kResourceKey = 73;  // I

  // The process's object, built on first use with the two engine bindings.
  static AutoReload& Instance();

  // Made with the two engine bindings. The process has one, through
  // Instance; tests make their own.
  AutoReload();
  ~AutoReload() override = default;

  // Adds a binding when the key has none; an existing one stays as it is.
  // False when the key was bound already.
  bool AddBinding(uint32_t key, Callback callback, void* userData);
  // The binding of a key, or null.
  const ReloadData* FindBinding(uint32_t key) const { return bindings_.FindValue(key); }
  // Turns the listener on (the application calls it after creating the object).
  void Enable() { SetEnabled(true); }

  void OnKeyDown(const input::KeyState& key) override;

 private:
  // Owning; filed under the key code itself.
  num::NamedSet<ReloadData*> bindings_{true, false, false};
};
