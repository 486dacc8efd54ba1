#pragma once
// script::StateHolder owns one Lua state loaded from one file and reads
// globals out of it; every design table is built on it. The registry of live
// data tables lets a reload walk them all.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scripthelper.h"

namespace script {

class StateHolder {
 public:
  StateHolder() = default;
  // Closes the state.
  virtual ~StateHolder();
  StateHolder(const StateHolder&) = delete;
  StateHolder& operator=(const StateHolder&) = delete;

  // The holder's own loading step; nothing by default.
  virtual void Load() {}

  // Gives the holder a new state (no standard libraries) in which the file
  // has run. A state the holder had before stays open, so that handles and
  // values taken from it stay usable, until CloseState or the destructor.
  // On failure the holder has no state.
  bool LoadScript(const std::string& fileName);
  // Closes and forgets the state (and any earlier one kept open).
  void CloseState();
  bool HasState() const { return state_ != nullptr; }
  LuaState* GetState() const { return state_.get(); }

  // A global of the holder's state; an empty handle, with a warning, when
  // there is no state.
  LuaObject GetObject(std::string_view name) const;

  // One field of a global table, or the default when the global is absent.
  std::string ReadString(std::string_view tableName, std::string_view key, std::string_view defaultValue) const;
  int32_t ReadInt(std::string_view tableName, std::string_view key) const;
  bool ReadBool(std::string_view tableName, std::string_view key, bool defaultValue) const;

  // The registry of live data tables: each table adds itself when made and
  // removes itself when it goes. One thread at a time, as every loader.
  static void Register(StateHolder* holder);
  static void Unregister(StateHolder* holder);
  static const std::vector<StateHolder*>& GetAll();

 private:
  using OwnedState = OwnedLuaState;

  OwnedState state_;
  // Earlier states of this holder, kept open for their handles.
  std::vector<OwnedState> earlier_;
};

// While the loading screen's pump is on, calls the UI manager's loading
// callback once (advancing the loading screen); nothing otherwise.
void PumpLoadingScreen();

}  // namespace script
