/*
 * Owns the Lua state of a loaded script and answers reads of its globals. LoadScript sets the
 * previous state aside in earlier_, and CloseState, which the destructor also calls, closes them
 * all. The Read methods go through GetObject and fall back to a default when it yields an empty
 * handle.
 */
#include "core/state_holder.h"

#include <algorithm>

#include "base/log.h"
#include "core/service_hooks.h"

namespace script {

namespace {

std::vector<StateHolder*>& Registry() {
  // Never destroyed: holders kept in static slots unregister while the
  // program exits, possibly after a static list would already be gone.
  static auto* registry = new std::vector<StateHolder*>;
  return *registry;
}

}  // namespace

StateHolder::~StateHolder() { CloseState(); }

bool StateHolder::LoadScript(const std::string& fileName) {
  OwnedState fresh(CreateLuaState(false));
  if (fresh && LoadScriptFile(fresh.get(), fileName)) {
    // Assigning over state_ without this move would close the old state. After three successful
    // loads earlier_ holds two states.
    if (state_) earlier_.push_back(std::move(state_));
    state_ = std::move(fresh);
    return true;
  }
  LOG(MSG_ERROR) << "Unable to load Script from " << fileName << "!";
  // The new state is closed as it goes; the holder has none afterwards.
  if (state_) earlier_.push_back(std::move(state_));
  return false;
}

void StateHolder::CloseState() {
  state_.reset();
  earlier_.clear();
}

LuaObject StateHolder::GetObject(std::string_view name) const {
  if (!state_) {
    LOG(MSG_WARNING) << "Unable to find Object " << name << " : Invalid script file";
    return LuaObject();
  }
  return GetGlobal(state_.get(), name);
}

std::string StateHolder::ReadString(std::string_view tableName, std::string_view key,
                                    std::string_view defaultValue) const {
  const LuaObject table = GetObject(tableName);
  if (table.IsEmpty()) return std::string(defaultValue);
  // The qualifier is needed because the member of the same name hides the free function.
  return script::ReadString(table, key, defaultValue);
}

int32_t StateHolder::ReadInt(std::string_view tableName, std::string_view key) const {
  const LuaObject table = GetObject(tableName);
  // An absent global and a stored 0 look the same to the caller.
  if (table.IsEmpty()) return 0;
  return script::ReadInt(table, key, 0);
}

bool StateHolder::ReadBool(std::string_view tableName, std::string_view key, bool defaultValue) const {
  const LuaObject table = GetObject(tableName);
  if (table.IsEmpty()) return defaultValue;
  return script::ReadBool(table, key, defaultValue);
}

void StateHolder::Register(StateHolder* holder) {
  if (!holder) return;
  std::vector<StateHolder*>& registry = Registry();
  // Registering a holder twice keeps one entry.
  if (std::find(registry.begin(), registry.end(), holder) == registry.end()) registry.push_back(holder);
}

void StateHolder::Unregister(StateHolder* holder) {
  std::vector<StateHolder*>& registry = Registry();
  registry.erase(std::remove(registry.begin(), registry.end(), holder), registry.end());
}

// This is the live list, so making or destroying a data table while walking it invalidates the
// iterators.
const std::vector<StateHolder*>& StateHolder::GetAll() { return Registry(); }

void PumpLoadingScreen() {
  if (hooks::IsLoadingPumpOn()) hooks::RunLoadingCallback();
}

}  // namespace script
