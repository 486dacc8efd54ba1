#pragma once
// The tables behind the framework's script commands. The action table
// ("infos/actions.lua", "Actions") holds named action lists: each entry is
// one command, and entries of one name form the list that an item, a room or
// another command runs by that name. The action-trigger table
// ("infos/action_triggers.lua", "ActionTriggers") holds named triggers: an
// action list that fires once its room, item and keyword conditions are
// met. The action-effect table ("infos/action_effects.lua", "ActionEffects")
// holds the wave shapes of generated motion effects. The action-sequence
// table ("infos/action_sequence.lua", "ActionSequence") holds named
// sequences of timed steps.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hom/data/design_table.h"

namespace hom {

// ---- action lists

struct ActionInfo {
  std::string name;
  std::string action;
  std::string itemID;
  // Seconds before the command runs; negative for none.
  float delay = -1.0f;
  std::string var1;
  std::string var2;
  std::string var3;
  // Where the row was read, "infos/actions.lua, row 7", for the
  // lines about its data errors; empty for an inline action.
  std::string source;
};

struct ActionGroup {
  std::string name;
  std::vector<std::unique_ptr<ActionInfo>> actions;
};

class ActionData : public DesignTable<ActionGroup> {
 public:
  static ActionData* Instance();
  void Load() override;

 private:
  template <class T>
  friend T* InstanceOf();
  ActionData();
};

// ---- triggers

struct ActionTriggerInfo {
  std::string name;
  std::string action;
  std::string room;
  std::string item;
  std::string itemHidden;
  // Keyword conditions of every term, or of any term after a leading "@".
  std::string keywordsActive;
  std::string keywordsRemove;
  std::string gameVersionInclude;
  std::string gameVersionExclude;
  bool postLoadAction = false;
  bool waitForPopups = false;
  bool waitForRoom = false;

  // The game's version conditions let the trigger be primed.
  bool CanBePrimed() const;
  // A trigger condition in the record store: every term holds, or any one
  // when the text starts with "@"; never without a store.
  static bool ConditionHolds(std::string_view condition);
};

class ActionTriggerData : public DesignTable<ActionTriggerInfo> {
 public:
  // Names of this many bytes or more are refused.
  static constexpr size_t kMaxTriggerNameLength = 250;
  static ActionTriggerData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

  // Appends, in file order, every trigger whose Item or ItemHidden names the
  // room object; answers how many.
  int32_t CollectByItem(std::string_view name, std::vector<ActionTriggerInfo*>& out) const;
  // Appends, in file order, every trigger of that Room; answers how many.
  int32_t CollectByRoom(std::string_view name, std::vector<ActionTriggerInfo*>& out) const;
  const std::vector<ActionTriggerInfo*>& GetTriggers() const { return triggers_; }

 private:
  template <class T>
  friend T* InstanceOf();
  ActionTriggerData();

  // Every trigger kept, in file order; the set owns them.
  std::vector<ActionTriggerInfo*> triggers_;
};

// ---- generated motion effects

struct ActionEffectInfo {
  std::string name;
  float magnitude = 0.01f;
  float duration = 1.0f;
  float dampingFactor = 0.0f;
  int32_t cycleCount = 1;
  bool isLinear = false;
  bool nonZeroSum = false;
  bool reverseDamping = false;
  bool triggerCorrect = false;
  bool triggerWrong = false;
};

class ActionEffectData : public DesignTable<ActionEffectInfo> {
 public:
  static ActionEffectData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  ActionEffectData();
};

// ---- sequences

struct ActionSequenceStep {
  std::string action;
  // Seconds the sequence waits before it runs the step, when above 0.
  float delay = 0.0f;
  bool instant = false;
  bool repeat = false;
  bool isPassive = false;
  std::vector<std::string> waitForItem;
};

struct ActionSequenceSet {
  std::string name;
  std::vector<ActionSequenceStep> steps;
};

class ActionSequenceData : public DesignTable<ActionSequenceSet> {
 public:
  static ActionSequenceData* Instance();
  void Load() override;
  void ReadEntry(const script::LuaObject& entry) override;

 private:
  template <class T>
  friend T* InstanceOf();
  ActionSequenceData();
};

}  // namespace hom
