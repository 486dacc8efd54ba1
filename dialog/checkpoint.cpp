/*
 * Keeps the ordered table of checkpoints and, for each profile, which of them are reached or
 * waiting. The table numbers its records in load order, and the manager holds one entry per record
 * under the same number. A posted event collects the entries that wait for its kind and either
 * triggers them or defers them to Tick. Trigger records a checkpoint in the profile and the entry,
 * and Refresh then works out the current checkpoint and the counts again. Profiles are saved by
 * checkpoint name, so a savegame does not depend on the order of the table.
 */
#include "dialog/checkpoint.h"

#include <algorithm>
#include <memory>

#include "app/debug_menu.h"
#include "base/file_io.h"
#include "base/log.h"
#include "core/scripthelper.h"
#include "core/state_holder.h"
#include "core/string_util.h"
#include "res/chunk.h"
#include "res/game_rms.h"
#include "res/vfs.h"

namespace checkpoint {

// ------------------------------------------------------------------ table

namespace {
// Kept apart from Instance so that Destroy can empty the slot without loading a table first.
std::unique_ptr<CheckpointData>& TableSlot() {
  // The table unregisters from the script holders' list when it goes at
  // exit, so that list is made first and outlives it.
  (void)script::StateHolder::GetAll();
  static std::unique_ptr<CheckpointData> table;
  return table;
}
}  // namespace

CheckpointData& CheckpointData::Instance() {
  std::unique_ptr<CheckpointData>& slot = TableSlot();
  if (!slot) {
    // The slot is filled before loading, so a call to Instance during the load finds this table
    // instead of starting another.
    slot.reset(new CheckpointData);
    slot->Load(kFile, kTable);
    slot->CloseState();
  }
  return *slot;
}

// The next Instance call loads a new table with new records, so checkpoint pointers taken before
// this must not be used with it.
void CheckpointData::Destroy() { TableSlot().reset(); }

void CheckpointData::Clear() {
  // These two lists hold plain pointers and are emptied before the groups and records they point
  // to are deleted.
  all_.clear();
  groupOrder_.clear();
  groups_.DeleteAll();
  GetRecords().DeleteAll();
}

bool CheckpointData::Load(const std::string& file, std::string_view tableName) {
  Clear();
  return LoadFile(file, tableName, true);
}

void CheckpointData::ReadEntry(const script::LuaObject& entry) {
  auto info = std::make_unique<CheckpointInfo>();
  info->Name = script::ReadString(entry, "Name", "");
  info->Group = script::ReadString(entry, "Group", "");
  // An entry without a name or group is dropped before it gets a number, so the numbering has no
  // gaps.
  if (info->Name.empty() || info->Group.empty()) return;
  info->SubGroup = script::ReadString(entry, "SubGroup", "");
  info->Description = script::ReadString(entry, "Description", "");
  info->Events = script::ReadString(entry, "Events", "");
  info->Actions = script::ReadString(entry, "Actions", "");
  info->HintData = script::ReadString(entry, "HintData", "");
  info->CustomData = script::ReadString(entry, "CustomData", "");
  info->AppData = script::ReadString(entry, "AppData", "");
  info->IsOptional = script::ReadBool(entry, "IsOptional", false);
  info->IsMilestone = script::ReadBool(entry, "IsMilestone", false);
  info->Delay = script::ReadBool(entry, "Delay", false);
  CheckpointInfo* record = info.release();
  const std::string name = record->Name;
  // A repeated name is reported by the index and left out of the ordered
  // lists as well, so that no record sits in a list nobody owns.
  if (!AddRecord(name, record)) return;

  // A group comes into being with the first checkpoint that names it, and its position follows
  // that order of first mention.
  CheckpointGroup* group = groups_.Find(record->Group);
  if (!group) {
    group = new CheckpointGroup;
    group->name = record->Group;
    group->position = static_cast<int32_t>(groupOrder_.size());
    groups_.Insert(group->name, group);
    groupOrder_.push_back(group);
  }
  record->group = group;
  // The size before the push is the place the record is about to take: the third accepted record
  // gets 2. The manager relies on this number to find the record's entry.
  record->index = static_cast<int32_t>(all_.size());
  record->indexInGroup = static_cast<int32_t>(group->checkpoints.size());
  record->hasSubGroup = !record->SubGroup.empty();
  if (record->hasSubGroup) {
    // Subgroups are looked up inside their group, so the same subgroup name in two groups makes
    // two separate subgroups.
    CheckpointSubGroup* sub = group->subGroups.Find(record->SubGroup);
    if (!sub) {
      sub = new CheckpointSubGroup;
      sub->name = record->SubGroup;
      group->subGroups.Insert(sub->name, sub);
    }
    sub->members.push_back(record);
  }
  group->checkpoints.push_back(record);
  all_.push_back(record);
}

// ---------------------------------------------------------------- manager

bool CheckpointManager::ProfileSet::Holds(const CheckpointInfo* c) const {
  // Compares record pointers, not names.
  return std::find(reached.begin(), reached.end(), c) != reached.end();
}

CheckpointManager::CheckpointManager() = default;
CheckpointManager::~CheckpointManager() = default;

int CheckpointManager::CurrentProfileIndex() const {
  GameRMS* store = GameRMS::Instance();
  return store ? store->GetCurrentIndex() : -1;
}

CheckpointInfo* CheckpointManager::Lookup(std::string_view name) { return CheckpointData::Instance().Find(name); }

CheckpointManager::ProfileSet* CheckpointManager::GetProfileSet() {
  const int index = CurrentProfileIndex();
  // Null when no profile is selected or its number lies outside the slots; callers must check for
  // it.
  return index >= 0 && index < kProfiles ? &profiles_[index] : nullptr;
}

CheckpointManager::Entry* CheckpointManager::EntryOf(const CheckpointInfo* checkpoint) {
  if (!checkpoint) return nullptr;
  Entry* entry = GetEntry(checkpoint->index);
  // The entry must point back at the same record, so a checkpoint from another table gives null
  // rather than the entry that shares its number.
  return entry && entry->info == checkpoint ? entry : nullptr;
}

// Makes one entry per table record, once. An empty table also counts as built, so Unbuild is
// needed before a later table is picked up.
void CheckpointManager::Build() {
  if (built_) return;
  built_ = true;
  CheckpointData& table = CheckpointData::Instance();
  const int32_t count = table.GetCheckpointCount();
  if (count == 0) return;
  // Sized in full before the loop, so entries do not move while the hooks are handed references to
  // them.
  entries_.resize(static_cast<size_t>(count));
  OnBuildBegin();
  for (int32_t i = 0; i < count; ++i) {
    Entry& entry = entries_[static_cast<size_t>(i)];
    entry.info = table.GetCheckpointAt(i);
    // The event text is parsed once here; CollectPending then only looks up a kind in the result.
    entry.events.ParseAsStrings(entry.info->Events);
    OnEntryBuilt(entry);
  }
  OnBuildEnd();
}

// The profiles' sets stay. The reached flags go with the entries, so after a new Build they return
// only through Refresh(true).
void CheckpointManager::Unbuild() {
  entries_.clear();
  built_ = false;
  current_ = last_ = nullptr;
  reachedCount_ = enabledCount_ = 0;
}

// Recomputes the current and last checkpoint and the counts in one walk in table order. With
// fromProfile the reached flags are first taken from the profile's set, and without a profile all
// become false; otherwise the flags stand as Trigger left them.
void CheckpointManager::Refresh(bool fromProfile) {
  Build();
  ProfileSet* set = GetProfileSet();
  current_ = nullptr;
  last_ = nullptr;
  reachedCount_ = 0;
  enabledCount_ = 0;
  queueNeedsSorting_ = fromProfile;
  // True while no required checkpoint has been missed. With A reached, B required but not reached
  // and C reached, current stays A while last is C. If D is a reached milestone, it mends the
  // chain and current becomes D.
  bool chain = true;
  for (Entry& entry : entries_) {
    if (fromProfile) entry.reached = set && set->Holds(entry.info);
    // A disabled entry is neither counted nor able to break the chain, and its hook is not called.
    if (!entry.enabled) continue;
    ++enabledCount_;
    if (entry.reached) {
      ++reachedCount_;
      last_ = entry.info;
      if (chain || entry.info->IsMilestone) {
        current_ = entry.info;
        chain = true;
      }
    } else if (!entry.info->IsOptional) {
      chain = false;
    }
    OnEntryRefreshed(entry);
  }
  OnRefreshed(fromProfile);
}

// Tells whether the checkpoint may come next after the current one. Strict accepts only the direct
// successor, or the very first checkpoint when there is no current one.
bool CheckpointManager::Check(CheckpointInfo* checkpoint, bool sameGroup, bool strict) {
  if (!checkpoint) return false;
  CheckpointInfo* c = current_;
  if (!c && checkpoint->index == 0) return true;
  if (c && checkpoint->index == c->index + 1) return !(sameGroup && checkpoint->group != c->group);
  if (strict) return false;
  // Checkpoints in between may be passed over only if they are optional: from current 4, number 7
  // is allowed when 5 and 6 are both optional.
  for (int32_t i = c ? c->index + 1 : 0; i < GetEntryCount(); ++i) {
    CheckpointInfo* at = entries_[static_cast<size_t>(i)].info;
    if (sameGroup && at->group != checkpoint->group) return false;
    if (at == checkpoint) return true;
    if (!at->IsOptional) return false;
  }
  return false;
}

bool CheckpointManager::CheckByName(std::string_view name, bool sameGroup, bool strict) {
  return Check(Lookup(name), sameGroup, strict);
}

// With orLaterMilestone, a checkpoint that was missed also counts as reached once an enabled
// milestone after it is: a reached milestone at 6 covers an unreached checkpoint at 3.
bool CheckpointManager::IsReached(std::string_view name, bool orLaterMilestone, bool withinGroup) {
  Entry* entry = EntryOf(Lookup(name));
  if (!entry) return false;
  if (entry->reached) return true;
  // Nothing enabled is reached beyond last_, so a checkpoint at or after it cannot be covered by a
  // later milestone.
  if (!orLaterMilestone || !last_ || entry->info->index >= last_->index) return false;
  int32_t end = last_->index;
  if (withinGroup && entry->info->group && !entry->info->group->checkpoints.empty())
    end = entry->info->group->checkpoints.back()->index;
  for (int32_t i = entry->info->index + 1; i <= end && i < GetEntryCount(); ++i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    if (e.enabled && e.reached && e.info->IsMilestone) return true;
  }
  return false;
}

// With all set, one unreached name fails the list. Otherwise unreached optional ones are passed
// over, but at least one name must be reached, and an unknown name still fails. An empty list
// gives false.
bool CheckpointManager::IsReachedList(const std::vector<std::string>& names, bool orLaterMilestone, bool withinGroup,
                                      bool all) {
  bool any = false;
  for (const std::string& name : names) {
    if (IsReached(name, orLaterMilestone, withinGroup)) {
      any = true;
      continue;
    }
    CheckpointInfo* c = Lookup(name);
    if (all || !c || !c->IsOptional) return false;
  }
  return any;
}

bool CheckpointManager::IsInGroup(std::string_view name, std::string_view groupName) const {
  CheckpointInfo* c = Lookup(name);
  // The check for a null group keeps an unknown group name, which also gives null, from matching a
  // checkpoint without a group.
  return c && c->group && c->group == CheckpointData::Instance().FindGroup(groupName);
}

bool CheckpointManager::IsGroupComplete(std::string_view groupName) {
  CheckpointGroup* group = CheckpointData::Instance().FindGroup(groupName);
  if (!group) return false;
  // The answer follows the order of the list: an unreached required checkpoint makes it false, a
  // reached milestone after that makes it true again, and a further missed one makes it false once
  // more. A group with no enabled checkpoints counts as complete.
  bool complete = true;
  for (CheckpointInfo* c : group->checkpoints) {
    Entry* entry = EntryOf(c);
    if (!entry || !entry->enabled) continue;
    if (entry->reached && c->IsMilestone) complete = true;
    else if (!entry->reached && !c->IsOptional) complete = false;
  }
  return complete;
}

// Applies the chain rule of Refresh to one group alone, so gaps in other groups do not matter.
CheckpointInfo* CheckpointManager::GetGroupCurrent(CheckpointGroup* group) {
  if (!group) return nullptr;
  CheckpointInfo* current = nullptr;
  bool chain = true;
  for (CheckpointInfo* c : group->checkpoints) {
    Entry* entry = EntryOf(c);
    if (!entry || !entry->enabled) continue;
    if (entry->reached) {
      if (chain || c->IsMilestone) {
        current = c;
        chain = true;
      }
    } else if (!c->IsOptional) {
      chain = false;
    }
  }
  return current;
}

bool CheckpointManager::IsAvailable(CheckpointInfo* checkpoint, bool strict, bool useSubGroup) {
  if (!checkpoint) return false;
  // A checkpoint in a subgroup is available as soon as one of its members is. The members are
  // asked with useSubGroup off, as they would otherwise ask the same subgroup without end.
  if (checkpoint->hasSubGroup && useSubGroup && checkpoint->group) {
    if (CheckpointSubGroup* sub = checkpoint->group->subGroups.Find(checkpoint->SubGroup)) {
      for (CheckpointInfo* member : sub->members)
        if (IsAvailable(member, strict, false)) return true;
      return false;
    }
  }
  // Next in line means the place right after the group's current checkpoint, or the first place
  // when the group has none.
  CheckpointInfo* g = GetGroupCurrent(checkpoint->group);
  if (g && checkpoint->indexInGroup == g->indexInGroup + 1) return true;
  if (!g && checkpoint->indexInGroup == 0) return true;
  if (strict || !checkpoint->group) return false;
  const std::vector<CheckpointInfo*>& list = checkpoint->group->checkpoints;
  // As in Check, only optional checkpoints may lie between, here counted by place within the
  // group.
  for (size_t i = g ? static_cast<size_t>(g->indexInGroup + 1) : 0; i < list.size(); ++i) {
    if (list[i] == checkpoint) return true;
    if (!list[i]->IsOptional) return false;
  }
  return false;
}

bool CheckpointManager::IsAvailableByName(std::string_view name, bool strict, bool useSubGroup) {
  return IsAvailable(Lookup(name), strict, useSubGroup);
}

// Marks a checkpoint as reached in the current profile. On the plain path the result is false when
// there is no profile or it already holds the checkpoint, so a repeat sends no second notice.
bool CheckpointManager::Trigger(CheckpointInfo* checkpoint, bool expand) {
  if (entries_.empty() || !checkpoint) return false;
  if (expand && checkpoint->hasSubGroup && checkpoint->IsMilestone && checkpoint->group) {
    if (CheckpointSubGroup* sub = checkpoint->group->subGroups.Find(checkpoint->SubGroup)) {
      const bool savedBatch = batch_;
      // Holds back the refresh and notices of the single members, so that one Refresh covers them
      // together.
      batch_ = true;
      std::vector<CheckpointInfo*> kept;
      for (CheckpointInfo* member : sub->members)
        if (member->index <= checkpoint->index && Trigger(member, false)) kept.push_back(member);
      Refresh(false);
      for (CheckpointInfo* member : kept) {
        OnReached(member);
        reachedEvent_.Fire(checkpoint);
      }
      batch_ = savedBatch;
      return true;
    }
  }
  ProfileSet* set = GetProfileSet();
  Entry* entry = EntryOf(checkpoint);
  if (!set || !entry || set->Holds(checkpoint)) return false;
  // The flag and the profile's set must change together, because Refresh(false) does not read the
  // set again.
  entry->reached = true;
  set->reached.push_back(checkpoint);
  if (!batch_) {
    // Refreshed before anyone is told, so listeners already see the new current checkpoint and
    // counts.
    Refresh(false);
    OnReached(checkpoint);
    reachedEvent_.Fire(checkpoint);
  }
  return true;
}

bool CheckpointManager::TriggerByName(std::string_view name, bool expand) { return Trigger(Lookup(name), expand); }

void CheckpointManager::Defer(CheckpointInfo* checkpoint) {
  ProfileSet* set = GetProfileSet();
  if (!set || !checkpoint) return;
  // A checkpoint waits in the queue once at most. One that is reached in the meantime may stay
  // there, as Trigger refuses it when its turn comes.
  if (std::find(set->deferred.begin(), set->deferred.end(), checkpoint) != set->deferred.end()) return;
  set->deferred.push_back(checkpoint);
  queueNeedsSorting_ = true;
}

bool CheckpointManager::IsDeferred(const CheckpointInfo* checkpoint) {
  ProfileSet* set = GetProfileSet();
  return set && std::find(set->deferred.begin(), set->deferred.end(), checkpoint) != set->deferred.end();
}

// Gathers the unreached, enabled and not deferred checkpoints that wait for this kind of event,
// without triggering them. An empty group name means the whole table; an unknown group gives 0.
// Results are appended to out.
int CheckpointManager::CollectPending(std::string_view groupName, std::string_view eventKind,
                                      std::vector<Pending>& out) {
  int count = 0;
  auto consider = [&](Entry& entry) {
    if (!entry.enabled || entry.reached || IsDeferred(entry.info)) return;
    const num::ParamSet::ParamSetData* data = entry.events.Find(eventKind);
    if (!data) return;
    // A flag carries no text, so its value is empty. The default matcher refuses empty values, so
    // a kind used as a flag needs a matcher of its own.
    out.push_back({entry.info, data->type == num::ParamSet::kFlag ? std::string() : data->text});
    ++count;
  };
  if (groupName.empty()) {
    for (Entry& entry : entries_) consider(entry);
    return count;
  }
  CheckpointGroup* group = CheckpointData::Instance().FindGroup(groupName);
  if (!group) return 0;
  for (CheckpointInfo* c : group->checkpoints)
    if (Entry* entry = EntryOf(c)) consider(*entry);
  return count;
}

// Triggers at most one deferred checkpoint per call, the one earliest in the table once the queue
// is sorted.
void CheckpointManager::Tick() {
  ProfileSet* set = GetProfileSet();
  if (!set) return;
  if (queueNeedsSorting_) {
    std::stable_sort(set->deferred.begin(), set->deferred.end(),
                     [](const CheckpointInfo* a, const CheckpointInfo* b) { return a->index < b->index; });
    queueNeedsSorting_ = false;
  }
  if (set->deferred.empty()) return;
  CheckpointInfo* next = set->deferred.front();
  // Taken off the queue before the trigger, because listeners may defer more checkpoints and so
  // change the list.
  set->deferred.erase(set->deferred.begin());
  Trigger(next, true);
}

// ------------------------------------------------------------ profile slots

// A profile's deferred reaches belong to it as much as its reached set:
// clearing or deleting the profile clears or moves both.
void CheckpointManager::ClearProfile(int slot) {
  // Only the stored sets are emptied; the entries keep their reached flags until a Refresh from
  // the profile.
  if (slot >= 0 && slot < kProfiles) profiles_[slot] = ProfileSet();
}

void CheckpointManager::ClearAllProfiles() {
  for (ProfileSet& set : profiles_) set = ProfileSet();
}

void CheckpointManager::DeleteProfile(int slot) {
  if (slot < 0 || slot >= kProfiles) return;
  // Later profiles move down one place: deleting 1 puts 2 into 1, then 3 into 2. Going upwards
  // matters, since each slot must be moved on before it is overwritten. The last slot is left
  // empty.
  for (int i = slot + 1; i < kProfiles; ++i) profiles_[i - 1] = std::move(profiles_[i]);
  profiles_[kProfiles - 1] = ProfileSet();
}

void CheckpointManager::ResetProfiles() {
  for (ProfileSet& set : profiles_) set = ProfileSet();
}

void CheckpointManager::EmptyEveryReachedSet() {
  for (ProfileSet& set : profiles_) set.reached.clear();
}

// A slot is a run of names closed by an end code. Each name has its length in front, counting the
// final zero: Intro is written with length 6. A leading # marks a deferred checkpoint, so #Intro
// has length 7.
bool CheckpointManager::SaveSlotBody(util::AbstractFile& writer, const ProfileSet& set) {
  auto writeName = [&writer](const std::string& name) {
    const uint32_t length = static_cast<uint32_t>(name.size()) + 1;
    return res::WriteU32(writer, length) && writer.Write(name.c_str(), length);
  };
  for (const CheckpointInfo* c : set.reached)
    if (!writeName(c->Name)) return false;
  for (const CheckpointInfo* c : set.deferred)
    if (!writeName("#" + c->Name)) return false;
  return res::WriteU32(writer, kSlotEndCode);
}

// Gives 0 for a name, 1 at the end of the slot and -1 for damaged data.
int CheckpointManager::ReadSlotName(vfs::FileBuffer& reader, std::string& name) {
  uint32_t length = 0;
  if (!res::ReadU32(reader, length)) return -1;
  // The end code stands where a length would, so it has to be recognised before the length limits
  // are applied.
  if (length == kSlotEndCode) return 1;
  // Checked before the buffer is made, so a damaged length cannot ask for more than the limit or
  // the data that is left.
  if (length == 0 || length > kMaxNameLength || res::BytesLeft(reader) < length) return -1;
  std::string bytes(length, '\0');
  if (!reader.Read(bytes.data(), length)) return -1;
  // Assigning from the C string drops the final zero that was stored, so the name compares equal
  // to the table's.
  name.assign(bytes.c_str());
  return 0;
}

bool CheckpointManager::ReadSlotBody(vfs::FileBuffer& reader, ProfileSet& set) {
  set.reached.clear();
  // A deferred name returns to the queue: the checkpoint's actions have not
  // run yet.
  set.deferred.clear();
  for (;;) {
    std::string name;
    const int read = ReadSlotName(reader, name);
    if (read != 0) return read > 0;
    const bool isDeferred = !name.empty() && name[0] == '#';
    CheckpointInfo* c = Lookup(isDeferred ? std::string_view(name).substr(1) : std::string_view(name));
    if (!c) {
      LOG(MSG_BADDATA) << "Checkpoint from savegame '" << name << "' is no longer valid!!";
      // A name the table no longer has is logged and skipped; the rest of the slot still loads and
      // counts as good.
      continue;
    }
    std::vector<CheckpointInfo*>& list = isDeferred ? set.deferred : set.reached;
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
  }
}

bool CheckpointManager::SaveAllProfiles(util::AbstractFile& writer) {
  // The header is the block code, version 0 and the number of slots, which LoadAllProfiles
  // requires to equal its own.
  if (!res::WriteU32(writer, kBlockCode) || !res::WriteU32(writer, 0) || !res::WriteU32(writer, kProfiles))
    return false;
  for (const ProfileSet& set : profiles_)
    if (!SaveSlotBody(writer, set)) return false;
  return true;
}

bool CheckpointManager::SaveProfile(util::AbstractFile& writer, int slot) {
  // A slot out of range writes nothing and still counts as success.
  if (slot < 0 || slot >= kProfiles) return true;
  // Unlike the block of all profiles, this one has no slot count, so each form has to be read by
  // its own loader.
  return res::WriteU32(writer, kBlockCode) && res::WriteU32(writer, 0) && SaveSlotBody(writer, profiles_[slot]);
}

bool CheckpointManager::LoadAllProfiles(vfs::FileBuffer& reader) {
  uint32_t code = 0, version = 0, slots = 0;
  // The order of the conditions is the order of the fields, and each read happens only if those
  // before it succeeded.
  bool good = res::BytesLeft(reader) >= 4 && res::ReadU32(reader, code) && code == kBlockCode &&
              res::ReadU32(reader, version) && version == 0 && res::ReadU32(reader, slots) && slots == kProfiles;
  for (int slot = 0; good && slot < kProfiles; ++slot) good = ReadSlotBody(reader, profiles_[slot]);
  if (!good) EmptyEveryReachedSet();
  return good;
}

// Fills only the profile's sets; the entries show the result after Refresh(true).
bool CheckpointManager::LoadProfile(vfs::FileBuffer& reader, int slot) {
  if (slot < 0 || slot >= kProfiles) return true;
  uint32_t code = 0, version = 0;
  ProfileSet& set = profiles_[slot];
  const bool good = res::BytesLeft(reader) >= 4 && res::ReadU32(reader, code) && code == kBlockCode &&
                    res::ReadU32(reader, version) && version == 0 && ReadSlotBody(reader, set);
  // A damaged chunk of one profile empties that profile only.
  if (!good) {
    set.reached.clear();
    set.deferred.clear();
  }
  // The names were added in file order, so Tick has to sort the queue before it takes from it.
  queueNeedsSorting_ = true;
  return good;
}

// -------------------------------------------------------------- developer

void CheckpointManager::DumpToLog() {
  Build();
  const std::string rule(51, '=');
  LOG(MSG_COMMENT) << " ";
  LOG(MSG_COMMENT) << "\t" << rule;
  LOG(MSG_COMMENT) << "\tCheckpoint Info";
  LOG(MSG_COMMENT) << "\t" << std::string(51, '-');
  LOG(MSG_COMMENT) << " ";
  OnDumpBegin();
  CheckpointGroup* previous = nullptr;
  CheckpointInfo* current = GetCurrentCheckpoint();
  for (Entry& entry : entries_) {
    if (!entry.enabled) continue;
    CheckpointGroup* group = entry.info->group;
    // A heading is written whenever the group changes from one enabled entry to the next, so a
    // group whose checkpoints are scattered in the table appears more than once.
    if (group != previous && group) {
      if (previous) OnDumpGroupEnd(previous);
      LOG(MSG_COMMENT) << "\t" << (IsGroupComplete(group->name) ? "[x]" : "[o]") << " " << group->name;
      previous = group;
    }
    // The first tag that fits wins: current, reached, deferred, then open.
    const char* tag = entry.info == current ? "[*]"
                      : entry.reached       ? "[x]"
                      : IsDeferred(entry.info) ? "[d]"
                                               : "[o]";
    LOG(MSG_COMMENT) << "\t  " << tag << " " << entry.info->Name;
  }
  if (previous) OnDumpGroupEnd(previous);
  OnDumpEnd();
  LOG(MSG_COMMENT) << " ";
  LOG(MSG_COMMENT) << "\t" << rule;
  LOG(MSG_COMMENT) << " ";
}

void CheckpointManager::RebuildDebugMenu(bool show, bool extra) {
  dd::DebugMenu& menu = dd::DebugMenu::Instance();
  // Removed first, so calling this again replaces the entries instead of adding them twice, and
  // hiding the menu leaves none behind.
  menu.RemoveGroup("Checkpoints");
  if (!show || CheckpointData::Instance().GetCheckpointCount() == 0) return;
  int32_t position = 0;
  menu.AddEntry(
      "Output checkpoints to log", "Checkpoints", position++, false,
      [](void* self, int32_t) -> uint8_t {
        // Asked for from the menu: the report reaches the log also where
        // comments are kept out of it.
        util::LogLevelToFile shown(MSG_COMMENT);
        static_cast<CheckpointManager*>(self)->DumpToLog();
        return 1;
      },
      this);
  // The position goes on from the entry above, so the added entries follow it. That entry holds a
  // plain pointer to this manager, which must live as long as the entry can be used.
  AddDebugMenuEntries("Checkpoints", position, extra);
}

// ------------------------------------------------------------------ events

CheckpointEventManager& CheckpointEventManager::Instance() {
  static CheckpointEventManager events;
  return events;
}

bool CheckpointEventManager::DefaultMatcher(const std::string& value, const std::string& argument, void*) {
  // An empty value or argument matches nothing, not even another empty one; letter case is
  // ignored.
  return !value.empty() && !argument.empty() && util::EqualsNoCase(value, argument);
}

void CheckpointEventManager::Register(std::string_view kind, Matcher matcher, void* userData, bool replace) {
  if (kind.empty()) return;
  CheckpointEvent* existing = kinds_.Find(kind);
  // The first registration of a kind stands unless replace is set. Replacing changes the existing
  // record in place, and a null matcher means the default one.
  if (existing && !replace) return;
  if (!existing) {
    existing = new CheckpointEvent;
    kinds_.Insert(kind, existing);
  }
  existing->matcher = matcher ? matcher : &DefaultMatcher;
  existing->userData = userData;
}

void CheckpointEventManager::Post(std::string_view kind, const std::string& argument) {
  if (!manager_) return;
  CheckpointEvent* event = kinds_.Find(kind);
  if (!event) return;
  std::vector<CheckpointManager::Pending> pending;
  // The list is complete before anything is triggered, because a trigger changes the flags it is
  // built from. A checkpoint reached on the way by an earlier one is then refused by Trigger on
  // its plain path.
  manager_->CollectPending({}, kind, pending);
  for (const CheckpointManager::Pending& p : pending) {
    if (!event->matcher(p.value, argument, event->userData)) continue;
    // A checkpoint with Delay waits for Tick; the others are reached before Post returns.
    if (p.checkpoint->Delay) manager_->Defer(p.checkpoint);
    else manager_->Trigger(p.checkpoint, true);
  }
}

}  // namespace checkpoint
