/*
 * Loads goals and global hints, and keeps for each a second way in beside the table's own lookup.
 * Goals are filed in sets by group and also indexed by their own name; global hints are also
 * listed in file order, with a current position. Both tables remember whether an entry they kept
 * uses checkpoints. The extra indexes hold plain pointers into the records, so Load has to empty
 * them together with the records.
 */
#include "hom/data/goal_data.h"

namespace hom {

namespace {
constexpr std::string_view kListSeparators = ",;|";
}

// ---- goals

GoalData::GoalData() : DesignTable("infos/goals.lua", "Goals") {
  Load();
  CloseState();
}

GoalData* GoalData::Instance() { return InstanceOf<GoalData>(); }

void GoalData::Load() {
  // This index points at goals that the sets own, so it is emptied before the sets go.
  goalsByName_.DeleteAll();
  GetRecords().DeleteAll();
  usesCheckpoints_ = false;
  int32_t nextIndex = 0;
  ForEachEntry([&](const script::LuaObject& entry, int) {
    auto goal = std::make_unique<GoalInfo>();
    goal->groupName = ReadText(entry, "GroupName");
    goal->name = ReadText(entry, "Name");
    goal->image = ReadText(entry, "Image");
    const std::string difficulty = ReadText(entry, "Difficulty");
    goal->difficulty = difficulty.empty() ? GoalInfo::kEveryDifficulty : DifficultyLevelIndex(difficulty);
    goal->subgame = ReadText(entry, "Subgame");
    goal->chapter = ReadText(entry, "Chapter");
    goal->checkpointStart = SplitList(ReadText(entry, "CheckpointStart"), kListSeparators);
    goal->checkpointDone = SplitList(ReadText(entry, "CheckpointDone"), kListSeparators);
    goal->includeKeywords = SplitList(ReadText(entry, "IncludeKeywords"), kListSeparators);
    goal->excludeKeywords = SplitList(ReadText(entry, "ExcludeKeywords"), kListSeparators);
    goal->usesCheckpoints = !goal->checkpointStart.empty() || !goal->checkpointDone.empty();
    // A goal lacking either name is dropped before it can create a set or raise the table's
    // checkpoint flag.
    if (goal->name.empty() || goal->groupName.empty()) return;

    GoalSet* set = Find(goal->groupName);
    if (!set) {
      set = new GoalSet;
      set->name = goal->groupName;
      set->index = nextIndex;
      // The counter moves on only after the set is accepted, so a refused group leaves no gap in
      // the indexes.
      if (!Accept(set->name, set)) return;
      ++nextIndex;
    }
    // A second goal of a name stays in its set but is not found by name.
    goalsByName_.Insert(goal->name, goal.get());
    if (goal->usesCheckpoints) usesCheckpoints_ = true;
    // Comes last because goal is empty after the move. The pointer in goalsByName_ stays good,
    // since only the ownership moves and not the goal itself.
    set->goals.push_back(std::move(goal));
  });
}

// ---- global hints

GlobalHintData::GlobalHintData() : DesignTable("infos/globalhints.lua", "GlobalHints") {
  Load();
  CloseState();
}

GlobalHintData* GlobalHintData::Instance() { return InstanceOf<GlobalHintData>(); }

void GlobalHintData::Load() {
  hints_.clear();
  GetRecords().DeleteAll();
  current_ = 0;
  usesCheckpoints_ = false;
  ForEachEntry([&](const script::LuaObject& entry, int position) {
    auto* hint = new GlobalHintInfo;
    hint->hint = ReadText(entry, "Hint");
    hint->activeHint = ReadText(entry, "ActiveHint");
    hint->item = ReadText(entry, "Item");
    hint->actions = ReadText(entry, "Actions");
    hint->chapter = ReadText(entry, "Chapter");
    hint->version = ReadText(entry, "Version");
    hint->condition = ReadText(entry, "Condition");
    hint->includeKeywords = SplitList(ReadText(entry, "IncludeKeywords"), kListSeparators);
    hint->excludeKeywords = SplitList(ReadText(entry, "ExcludeKeywords"), kListSeparators);
    hint->actionRooms = SplitList(ReadText(entry, "ActionRooms"), kListSeparators);
    hint->checkpoint = SplitList(ReadText(entry, "Checkpoint"), kListSeparators);
    hint->index = position;
    // Noted before the hint is handed over, so that nothing has to be read from the record once
    // Accept has refused it.
    const bool usesCheckpoint = !hint->checkpoint.empty();
    if (!Accept(hint->hint, hint)) return;
    // Only accepted hints are listed, so a list position can fall behind the hint's index. If the
    // second of three entries is refused, the third has index 2 but is found by GetHintAt(1).
    hints_.push_back(hint);
    if (usesCheckpoint) usesCheckpoints_ = true;
  });
}

GlobalHintInfo* GlobalHintData::GetHintAt(int32_t index) const {
  return (index >= 0 && index < GetHintCount()) ? hints_[static_cast<size_t>(index)] : nullptr;
}

int32_t GlobalHintData::SetCurrentHint(int32_t index) {
  // The answer does not show whether the index was taken: with three hints, 5 is answered as 5
  // while the current hint stays. GetCurrentHint tells the position in force.
  if (index >= 0 && index < GetHintCount()) current_ = index;
  return index;
}

}  // namespace hom
