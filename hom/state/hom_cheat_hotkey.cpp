/*
 * Keeps a list of key combinations with their callbacks and runs at most one of them for a key
 * press. Register and Unregister identify a record by key, modifiers and state name, while
 * Dispatch also lets a record with an empty state match any state. The list keeps the order of
 * registration, which decides between two matching records.
 */
#include "hom/state/hom_cheat_hotkey.h"

#include "app/input_keyboard.h"
#include "core/string_util.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"

namespace hom {

HOMCheatHotkey& HOMCheatHotkey::Instance() {
  static HOMCheatHotkey instance;
  return instance;
}

HOMCheatHotkey::~HOMCheatHotkey() = default;

void HOMCheatHotkey::Register(uint32_t key, Callback callback, bool ctrl, bool shift, bool alt,
                              const std::string& state, void* user, intptr_t value) {
  for (Record& record : records_) {
    if (record.key != key || record.ctrl != ctrl || record.shift != shift || record.alt != alt ||
        !util::EqualsNoCase(record.state, state))
      continue;
    // An update keeps the record's place in the list, and so its precedence in Dispatch.
    record.callback = callback;
    record.user = user;
    record.value = value;
    return;
  }
  records_.push_back({key, static_cast<uint8_t>(ctrl), static_cast<uint8_t>(shift), static_cast<uint8_t>(alt), state,
                      callback, user, value});
}

// An empty state is no wildcard here: it removes just the record registered with an empty state. A
// combination that is not found changes nothing.
void HOMCheatHotkey::Unregister(uint32_t key, bool ctrl, bool shift, bool alt, const std::string& state) {
  for (auto it = records_.begin(); it != records_.end(); ++it) {
    if (it->key == key && it->ctrl == ctrl && it->shift == shift && it->alt == alt &&
        util::EqualsNoCase(it->state, state)) {
      records_.erase(it);
      return;
    }
  }
}

bool HOMCheatHotkey::Dispatch(uint32_t key) {
  const gameflow::GameState* current = gameflow::GameFlowManager::Instance().GetCurrentState();
  return Dispatch(key, input::IsCtrlDown(), input::IsShiftDown(), input::IsAltDown(),
                  current ? current->GetName() : std::string());
}

bool HOMCheatHotkey::Dispatch(uint32_t key, bool ctrl, bool shift, bool alt, const std::string& state) {
  for (const Record& record : records_) {
    if (record.key != key || (record.ctrl != 0) != ctrl || (record.shift != 0) != shift || (record.alt != 0) != alt)
      continue;
    // If a key is registered first for every state and then for one by name, the first record runs
    // even in the named state.
    if (!record.state.empty() && !util::EqualsNoCase(record.state, state)) continue;
    // A record without a callback does not use up the key; the search goes on.
    if (!record.callback) continue;
    // The callback may change the registry; the record is copied first.
    const Record chosen = record;
    chosen.callback(chosen.user, chosen.value);
    return true;
  }
  return false;
}

}  // namespace hom
