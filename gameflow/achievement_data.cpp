/*
 * Reads the achievements and their triggers from two Lua files into tables that other code reaches
 * through Instance. Each table is built on first use: its constructor loads the file, ReadEntry
 * turns one script entry into a heap record, and AddRecord files it under a key. Release drops a
 * table so that the next Instance builds it anew; references to the old table must not be used
 * after that.
 */
#include "gameflow/achievement_data.h"

#include "core/scripthelper.h"
#include "core/string_util.h"

namespace {

std::unique_ptr<AchievementData>& DataSlot() {
  // The registry of data tables must outlive the table at exit.
  script::StateHolder::GetAll();
  // Function-local statics are destroyed in reverse order of construction, so the registry call
  // above must stay ahead of this line.
  static std::unique_ptr<AchievementData> data;
  return data;
}

std::unique_ptr<AchievementTriggerData>& TriggerSlot() {
  // The registry of data tables must outlive the table at exit.
  script::StateHolder::GetAll();
  static std::unique_ptr<AchievementTriggerData> data;
  return data;
}

}  // namespace

// nextId_ is already 0 when the body runs, and a virtual call made from here reaches this class's
// ReadEntry. The script state can be closed afterwards because the records hold their own copies.
AchievementData::AchievementData() {
  LoadFile(kFile, "Achievements", true);
  CloseState();
}

AchievementData& AchievementData::Instance() {
  auto& slot = DataSlot();
  if (!slot) slot.reset(new AchievementData);
  return *slot;
}

void AchievementData::Release() { DataSlot().reset(); }

AchievementInfo* AchievementData::FindById(int32_t id) const {
  for (AchievementInfo* info : GetRecords())
    if (info->id == id) return info;
  return nullptr;
}

void AchievementData::ReadEntry(const script::LuaObject& entry) {
  auto* info = new AchievementInfo;
  // The number is taken before the name is checked, so a nameless entry uses one up too: with the
  // second of three entries nameless, the others get ids 0 and 2. An id is therefore not a
  // position in the table.
  info->id = nextId_++;
  info->name.Assign(script::ReadString(entry, "Name", ""));
  info->levels = script::ReadInt(entry, "Levels", 1);
  info->header = script::ReadString(entry, "Header", "");
  info->body = script::ReadString(entry, "Body", "");
  info->icon = script::ReadString(entry, "Icon", "");
  info->sound = script::ReadString(entry, "Sound", "");
  info->priority = script::ReadInt(entry, "Priority", -1);
  info->hidden = script::ReadBool(entry, "Hidden", false);
  info->group.Assign(script::ReadString(entry, "Group", ""));
  info->reward = script::ReadString(entry, "Reward", "");
  info->points = script::ReadInt(entry, "Points", 0);
  if (info->name.IsEmpty()) {
    delete info;
    return;
  }
  AddRecord(info->name.GetName(), info);
}

AchievementTriggerData::AchievementTriggerData() {
  LoadFile(kFile, "AchievementTriggers", true);
  CloseState();
}

AchievementTriggerData& AchievementTriggerData::Instance() {
  auto& slot = TriggerSlot();
  if (!slot) slot.reset(new AchievementTriggerData);
  return *slot;
}

void AchievementTriggerData::Release() { TriggerSlot().reset(); }

void AchievementTriggerData::ReadEntry(const script::LuaObject& entry) {
  auto* info = new AchievementTriggerInfo;
  // "name[level]": the level in brackets, 1 when missing, zero or negative.
  std::vector<util::KeyCount> head;
  util::ParseKeyCountList(head, script::ReadString(entry, "Name", ""));
  // Only the first item of the list counts: "collector[3]" gives level 3 and "collector[0]" gives
  // 1. An empty Name leaves the defaults, and the record is still added.
  if (!head.empty()) {
    info->name = head.front().name;
    info->level = head.front().count > 0 ? head.front().count : 1;
  }
  util::ParseKeyCountList(info->achievements, script::ReadString(entry, "Achievement", ""));
  util::ParseKeyList(info->keywordsInc, script::ReadString(entry, "KeywordsInc", ""));
  util::ParseKeyList(info->keywordsEx, script::ReadString(entry, "KeywordsEx", ""));
  util::ParseKeyCountList(info->counterAbove, script::ReadString(entry, "CounterAbove", ""));
  util::ParseKeyCountList(info->counterBelow, script::ReadString(entry, "CounterBelow", ""));
  util::ParseKeyCountList(info->timerAbove, script::ReadString(entry, "TimerAbove", ""));
  util::ParseKeyCountList(info->timerBelow, script::ReadString(entry, "TimerBelow", ""));
  util::ParseKeyList(info->incCounters, script::ReadString(entry, "TriggerIncCounter", ""));
  util::ParseKeyList(info->decCounters, script::ReadString(entry, "TriggerDecCounter", ""));
  util::ParseKeyList(info->setKeywords, script::ReadString(entry, "TriggerSetKeyword", ""));
  info->reward = script::ReadString(entry, "Reward", "");
  AddRecord(std::to_string(nextId_++), info);
}
