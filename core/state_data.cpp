/*
 * Registers each data table for its lifetime and feeds the table entries of a script's global to
 * ReadEntry.
 */
#include "core/state_data.h"

namespace script {

StateDataBase::StateDataBase() { StateHolder::Register(this); }

StateDataBase::~StateDataBase() { StateHolder::Unregister(this); }

void StateDataBase::ReadEntry(const LuaObject&) {}

bool StateDataBase::LoadEntries(const std::string& fileName, std::string_view tableName) {
  LoadScript(fileName);
  if (!HasState()) {
    PumpLoadingScreen();
    return false;
  }
  const LuaObject table = GetObject(tableName);
  if (!table.IsTable()) return false;
  const int count = table.CountEntries();
  for (int i = 1; i <= count; ++i) {
    const LuaObject entry = table.GetByIndex(i);
    // A skipped entry still uses its index: with count 3 and a number at 2, ReadEntry gets 1 and
    // 3.
    if (entry.IsTable()) ReadEntry(entry);
  }
  PumpLoadingScreen();
  return true;
}

}  // namespace script
