/*
 * Reads four script tables (action lists, triggers, motion effects and step sequences) into
 * records found by name. Each table loads in its own constructor, and Load can fill it again.
 * Action lists and sequences gather several rows under one name, while triggers and effects make
 * one record per row. The trigger table also keeps its accepted records in a file-order list,
 * which the two collect methods scan. A trigger's own tests ask the version conditions and the
 * record store.
 */
#include "hom/data/action_data.h"

#include "base/log.h"
#include "hom/core/hom_game_rms.h"
#include "ui/version_replacer.h"

namespace hom {

// ---- action lists

ActionData::ActionData() : DesignTable("infos/actions.lua", "Actions") {
  Load();
  CloseState();
}

ActionData* ActionData::Instance() { return InstanceOf<ActionData>(); }

// Rows of one name merge into one group in file order: rows "open", "shake", "open" leave "open"
// with two commands and "shake" with one. The old groups are deleted first, or a reload would
// append each command to its group a second time.
void ActionData::Load() {
  GetRecords().DeleteAll();
  ForEachEntry([&](const script::LuaObject& e, int) {
    auto command = std::make_unique<ActionInfo>();
    command->name = ReadText(e, "Name");
    command->action = ReadText(e, "Action");
    command->itemID = ReadText(e, "ItemID");
    command->delay = script::ReadFloat(e, "Delay", -1.0f);
    command->var1 = ReadText(e, "Var1");
    command->var2 = ReadText(e, "Var2");
    command->var3 = ReadText(e, "Var3");
    // The command is still held by its unique_ptr here, so a nameless row is freed on return, as
    // is the row of a refused group further down.
    if (command->name.empty()) return;
    command->source = RowPlace();
    ActionGroup* group = Find(command->name);
    if (!group) {
      group = new ActionGroup;
      group->name = command->name;
      if (!Accept(group->name, group)) return;
    }
    group->actions.push_back(std::move(command));
  });
}

// ---- triggers

bool ActionTriggerInfo::CanBePrimed() const {
  const UIVersionReplacer& versions = UIVersionReplacer::Instance();
  // An empty condition sets no limit. With both given, the include condition must hold and the
  // exclude condition must not.
  if (!gameVersionInclude.empty() && !versions.TestCondition(gameVersionInclude)) return false;
  return gameVersionExclude.empty() || !versions.TestCondition(gameVersionExclude);
}

bool ActionTriggerInfo::ConditionHolds(std::string_view condition) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  if (!store) return false;
  // The size test leaves a lone "@" as ordinary condition text, since stripping it would leave
  // nothing to test.
  const bool any = condition.size() > 1 && condition[0] == '@';
  if (any) condition.remove_prefix(1);
  return store->TestKeywords(condition, any, nullptr);
}

ActionTriggerData::ActionTriggerData() : DesignTable("infos/action_triggers.lua", "ActionTriggers") {
  // The base is complete once this body runs, so virtual calls made while loading reach this
  // class's ReadEntry.
  Load();
  CloseState();
}

ActionTriggerData* ActionTriggerData::Instance() { return InstanceOf<ActionTriggerData>(); }

void ActionTriggerData::Load() {
  // The list holds bare pointers to the records of the previous load, so it is emptied before the
  // rows are read again.
  triggers_.clear();
  LoadByEntries();
}

void ActionTriggerData::ReadEntry(const script::LuaObject& e) {
  auto* t = new ActionTriggerInfo;
  t->name = ReadText(e, "Name");
  t->action = ReadText(e, "Action");
  t->room = ReadText(e, "Room");
  t->item = ReadText(e, "Item");
  t->itemHidden = ReadText(e, "ItemHidden");
  t->keywordsActive = ReadText(e, "KeywordsActive");
  t->keywordsRemove = ReadText(e, "KeywordsRemove");
  t->gameVersionInclude = ReadText(e, "GameVersionInclude");
  t->gameVersionExclude = ReadText(e, "GameVersionExclude");
  t->postLoadAction = ReadFlag(e, "PostLoadAction");
  t->waitForPopups = ReadFlag(e, "WaitForPopups");
  t->waitForRoom = ReadFlag(e, "WaitForRoom");
  // A trigger without an action has nothing to fire, so the row is dropped without a log line.
  if (t->action.empty()) {
    delete t;
    return;
  }
  // The saved game keeps a primed trigger's name behind one length byte, and
  // a longer name would fail every save.
  if (t->name.size() >= kMaxTriggerNameLength) {
    LOG(MSG_BADDATA) << "Action trigger name '" << t->name << "' is too long (" << t->name.size()
                     << " bytes, at most " << static_cast<int32_t>(kMaxTriggerNameLength - 1) << ")!!";
    delete t;
    return;
  }
  const std::string name = t->name;
  // Listing only accepted triggers keeps the list in step with the record set. The record is not
  // touched after a refusal, and the key is a copy so that it does not point into the record being
  // handed over.
  if (Accept(name, t)) triggers_.push_back(t);
}

int32_t ActionTriggerData::CollectByItem(std::string_view name, std::vector<ActionTriggerInfo*>& out) const {
  int32_t count = 0;
  for (ActionTriggerInfo* t : triggers_) {
    // One combined test adds a trigger once even when Item and ItemHidden both name the object.
    // Whatever the caller already had in the output stays there.
    if (EqualsNoCase(t->item, name) || EqualsNoCase(t->itemHidden, name)) {
      out.push_back(t);
      ++count;
    }
  }
  return count;
}

int32_t ActionTriggerData::CollectByRoom(std::string_view name, std::vector<ActionTriggerInfo*>& out) const {
  int32_t count = 0;
  for (ActionTriggerInfo* t : triggers_) {
    // A trigger without a Room belongs to no room, so even an empty name collects nothing here.
    if (!t->room.empty() && EqualsNoCase(t->room, name)) {
      out.push_back(t);
      ++count;
    }
  }
  return count;
}

// ---- generated motion effects

ActionEffectData::ActionEffectData() : DesignTable("infos/action_effects.lua", "ActionEffects") {
  Load();
  CloseState();
}

ActionEffectData* ActionEffectData::Instance() { return InstanceOf<ActionEffectData>(); }

void ActionEffectData::Load() { LoadByEntries(); }

void ActionEffectData::ReadEntry(const script::LuaObject& e) {
  auto* fx = new ActionEffectInfo;
  fx->name = ReadText(e, "Name");
  // The fallbacks repeat the starting values of the struct, so a missing field and a fresh record
  // agree.
  fx->magnitude = script::ReadFloat(e, "Magnitude", 0.01f);
  fx->duration = script::ReadFloat(e, "Duration", 1.0f);
  fx->dampingFactor = script::ReadFloat(e, "DampingFactor", 0.0f);
  fx->cycleCount = script::ReadInt(e, "CycleCount", 1);
  fx->isLinear = ReadFlag(e, "IsLinear");
  fx->nonZeroSum = ReadFlag(e, "NonZeroSum");
  fx->reverseDamping = ReadFlag(e, "ReverseDamping");
  fx->triggerCorrect = ReadFlag(e, "TriggerCorrect");
  fx->triggerWrong = ReadFlag(e, "TriggerWrong");
  const std::string name = fx->name;
  Accept(name, fx);
}

// ---- sequences

ActionSequenceData::ActionSequenceData() : DesignTable("infos/action_sequence.lua", "ActionSequence") {
  Load();
  CloseState();
}

ActionSequenceData* ActionSequenceData::Instance() { return InstanceOf<ActionSequenceData>(); }

void ActionSequenceData::Load() { LoadByEntries(); }

void ActionSequenceData::ReadEntry(const script::LuaObject& e) {
  const std::string name = ReadText(e, "Name");
  if (name.empty()) return;
  ActionSequenceSet* sequence = Find(name);
  if (!sequence) {
    sequence = new ActionSequenceSet;
    sequence->name = name;
    // A refused sequence is not used again, so this row's step is lost with it.
    if (!Accept(name, sequence)) return;
  }
  ActionSequenceStep step;
  step.action = ReadText(e, "Action");
  step.delay = script::ReadFloat(e, "Delay", 0.0f);
  step.instant = ReadFlag(e, "Instant");
  step.repeat = ReadFlag(e, "Repeat");
  step.isPassive = ReadFlag(e, "IsPassive");
  // Any of the three separators splits the list, so "crate;lamp|key" gives three names to wait
  // for.
  step.waitForItem = SplitList(ReadText(e, "WaitForItem"), ",;|");
  // An entry without an action names the sequence but adds no step.
  if (!step.action.empty()) sequence->steps.push_back(std::move(step));
}

}  // namespace hom
