#pragma once
// hom::HOMCheatHotkey: the developer hotkeys. A key with its Ctrl, Shift and
// Alt state, for every game-flow state or for one by name, runs a callback.
// The in-game state registers its hotkeys on entry and removes them on exit;
// its key handling dispatches every key press here while the policy object
// uses cheat hotkeys.

#include <cstdint>
#include <string>
#include <vector>

namespace hom {

class HOMCheatHotkey {
 public:
  using Callback = void (*)(void* user, intptr_t value);
  struct Record {
    uint32_t key = 0;
    uint8_t ctrl = 0;
    uint8_t shift = 0;
    uint8_t alt = 0;
    std::string state;  // empty: every state
    Callback callback = nullptr;
    void* user = nullptr;
    intptr_t value = 0;
  };

  static HOMCheatHotkey& Instance();

  HOMCheatHotkey() = default;
  virtual ~HOMCheatHotkey();
  HOMCheatHotkey(const HOMCheatHotkey&) = delete;
  HOMCheatHotkey& operator=(const HOMCheatHotkey&) = delete;

  // The record of the same key, modifiers and state is updated; otherwise
  // one is appended.
  void Register(uint32_t key, Callback callback, bool ctrl, bool shift, bool alt, const std::string& state,
                void* user, intptr_t value);
  void Unregister(uint32_t key, bool ctrl, bool shift, bool alt, const std::string& state);
  // Runs the first record matching the key, the keyboard's modifiers and
  // the game flow's current state; true when one ran.
  bool Dispatch(uint32_t key);
  // The same with the modifiers and the state given.
  bool Dispatch(uint32_t key, bool ctrl, bool shift, bool alt, const std::string& state);

  const std::vector<Record>& GetRecords() const { return records_; }

 private:
  std::vector<Record> records_;
};

}  // namespace hom
