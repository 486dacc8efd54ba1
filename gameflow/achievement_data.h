#pragma once
// The two data tables behind the achievements: the achievements themselves
// ("infos/achievements.lua", table "Achievements", keyed by name) and the
// triggers that unlock them ("infos/achievementtriggers.lua", table
// "AchievementTriggers", keyed by their running number, so several
// triggers may unlock one achievement, for example at different levels).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/hashed_name.h"
#include "core/list_parse.h"
#include "core/state_data.h"

struct AchievementInfo {
  util::HashedName name;
  int32_t levels = 1;
  std::string header;
  std::string body;
  std::string icon;
  std::string sound;
  // Toasts of a higher priority show first.
  int32_t priority = -1;
  // Listed only once unlocked.
  bool hidden = false;
  util::HashedName group;
  std::string reward;
  int32_t points = 0;
  // The entry's running number as read; a dropped duplicate uses its number up.
  int32_t id = 0;
};

struct AchievementTriggerInfo {
  // The achievement unlocked and the level it unlocks (1 at least).
  std::string name;
  int32_t level = 1;
  // Achievements that must be unlocked already, at this trigger's level.
  std::vector<util::KeyCount> achievements;
  util::KeyList keywordsInc;
  util::KeyList keywordsEx;
  std::vector<util::KeyCount> counterAbove;
  std::vector<util::KeyCount> counterBelow;
  std::vector<util::KeyCount> timerAbove;
  std::vector<util::KeyCount> timerBelow;
  // What firing the trigger changes.
  util::KeyList incCounters;
  util::KeyList decCounters;
  util::KeyList setKeywords;
  std::string reward;
};

class AchievementData : public script::StateDataAbstract<AchievementInfo> {
 public:
  static constexpr const char* kFile = "infos/achievements.lua";

  // Built and read on first use.
  static AchievementData& Instance();
  // Forgets the table; the next Instance reads the file again.
  static void Release();

  // The achievement with that running number, or null.
  AchievementInfo* FindById(int32_t id) const;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  AchievementData();
  int32_t nextId_ = 0;
};

class AchievementTriggerData : public script::StateDataAbstract<AchievementTriggerInfo> {
 public:
  static constexpr const char* kFile = "infos/achievementtriggers.lua";

  static AchievementTriggerData& Instance();
  static void Release();

  void ReadEntry(const script::LuaObject& entry) override;

 private:
  AchievementTriggerData();
  int32_t nextId_ = 0;
};
