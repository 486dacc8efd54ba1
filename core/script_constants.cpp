/*
 * Reads a Lua array of named entries into a set keyed by name, and answers lookups from it with
 * the caller's default for an unknown name. The shared instance loads itself on first access, and
 * the free functions go through it.
 */
#include "core/script_constants.h"

#include <cmath>
#include <cstring>

namespace script {

namespace {

constexpr const char* kConstantsFile = "infos/constants.lua";

}  // namespace

ScriptConstants& ScriptConstants::Instance() {
  static ScriptConstants constants;
  // The static initialiser makes Load run once; later calls only return the object.
  static const bool loaded = (constants.Load(), true);
  (void)loaded;
  return constants;
}

ScriptConstants::~ScriptConstants() { values_.DeleteAll(); }

void ScriptConstants::Load() {
  LoadScript(kConstantsFile);
  // The old entries go before the state is checked, so a failed reload leaves the table empty, not
  // stale.
  values_.DeleteAll();
  if (!HasState()) return;
  const LuaObject table = GetGlobal(GetState(), "Constants");
  if (!table.IsTable()) return;
  for (int i = 1; i <= table.CountEntries(); ++i) {
    const LuaObject entry = table.GetByIndex(i);
    if (!entry.IsTable()) continue;
    const std::string name = script::ReadString(entry, "Name", "");
    if (name.empty()) continue;
    auto* value = new ValueSet();
    value->text = script::ReadString(entry, "ValueStr", "");
    value->number = script::ReadFloat(entry, "Data", 0.0f);
    // An entry that gives only a name says nothing.
    if (value->text.empty() && std::fabs(value->number) <= 0.00001f &&
        GetField(entry, "ValueStr").IsNil() && GetField(entry, "Data").IsNil()) {
      // An explicit Data = 0 or empty ValueStr is a real value and does not get here.
      delete value;
      continue;
    }
    // The set did not take the entry, so it is still owned here.
    if (!values_.Insert(name, value)) delete value;
  }
}

float ScriptConstants::GetFloat(std::string_view name, float defaultValue) const {
  const ValueSet* value = values_.Find(name);
  // A known entry without Data yields 0, not the caller's default.
  return value ? value->number : defaultValue;
}

std::string ScriptConstants::GetString(std::string_view name, std::string_view defaultValue) const {
  const ValueSet* value = values_.Find(name);
  return value ? value->text : std::string(defaultValue);
}

float GetConstantFloat(std::string_view name, float defaultValue) {
  return ScriptConstants::Instance().GetFloat(name, defaultValue);
}

const char* GetConstantString(std::string_view name, const char* defaultValue) {
  static char buffer[1024];
  const std::string text = ScriptConstants::Instance().GetString(name, defaultValue ? defaultValue : "");
  const size_t n = text.size() < sizeof(buffer) - 1 ? text.size() : sizeof(buffer) - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return buffer;
}

}  // namespace script
