#pragma once
// The shared table of named constants from "infos/constants.lua": global
// "Constants", an array of {Name = ..., ValueStr = "text", Data = number}.
// The game reads timings and names from it, e.g. "FADE_EFFECT_DURATION".

#include <string>
#include <string_view>

#include "core/named_set.h"
#include "core/state_holder.h"

namespace script {

class ScriptConstants : public StateHolder {
 public:
  struct ValueSet {
    std::string text;    // "ValueStr"; empty when absent
    float number = 0.0f;  // "Data"; 0 when absent
  };

  // Built and loaded on first use.
  static ScriptConstants& Instance();

  ScriptConstants() = default;
  ~ScriptConstants() override;

  // Runs "infos/constants.lua" and reads its entries again; the state stays
  // open for the life of the table.
  void Load() override;

  float GetFloat(std::string_view name, float defaultValue) const;
  std::string GetString(std::string_view name, std::string_view defaultValue) const;
  int Count() const { return values_.Count(); }

 private:
  // Owning, ignoring case, duplicates not reported: the first entry wins.
  num::NamedSet<ValueSet*> values_{true, true, false};
};

// The same lookups on the one table.
float GetConstantFloat(std::string_view name, float defaultValue);
// The text comes back in one shared buffer of 1024 bytes (cut to 1023),
// which the next call overwrites.
const char* GetConstantString(std::string_view name, const char* defaultValue);

}  // namespace script
