#pragma once
// The keyword definitions table "infos/keywords.lua": some keywords get a
// level (keyword levels: a set keyword of a higher level makes every table
// keyword of a lower positive level test true) and a choice of the keyword
// set a plain set writes to.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/named_set.h"
#include "core/state_holder.h"

class HOMKeywordData : public script::StateHolder {
 public:
  struct KEYWORD_DATA {
    std::string Name;
    int32_t Level = -1;  // only values above 0 take part in keyword levels
    bool Global = false;
  };
  using KeywordSet = num::NamedSet<KEYWORD_DATA*>;

  static constexpr const char* kFileName = "infos/keywords.lua";

  // Built and read on first use.
  static HOMKeywordData& Instance();

  HOMKeywordData() = default;
  ~HOMKeywordData() override;

  // Reads the table in a fresh Lua state, closed afterwards. A missing file
  // or "Keywords" table leaves the previous records.
  void Load() override;

  const KEYWORD_DATA* Find(std::string_view name) const { return keywords_.Find(name); }
  const KeywordSet& Keywords() const { return keywords_; }
  // The highest positive Level of the file; 0 when none.
  int32_t GetMaxLevel() const { return maxLevel_; }

 private:
  KeywordSet keywords_{true, true, false};
  int32_t maxLevel_ = 0;
};
