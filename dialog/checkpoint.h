#pragma once
// Checkpoints: the named milestones of the story. The table
// "infos/checkpoints.lua" (global "Checkpoints") lists them in story order,
// grouped (a chapter's checkpoints form one group) and optionally
// sub-grouped. The manager keeps, for each of the seven profile slots, the
// set of checkpoints that profile has reached and a queue of reaches held
// back to be done one per frame; it answers which checkpoint is current,
// which comes next and whether a group is done, reaches checkpoints when
// told to or when a posted event matches one, and keeps its sets in the
// record store (the store chooses which of the two forms of the block it
// keeps). The framework derives the one manager the game uses.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "core/notify_event.h"
#include "core/param_set.h"
#include "core/state_data.h"

namespace util {
class AbstractFile;
}
namespace vfs {
class FileBuffer;
}

namespace checkpoint {

struct CheckpointGroup;

struct CheckpointInfo {
  std::string Name;
  std::string Group;
  std::string SubGroup;
  std::string Description;
  std::string Events;
  std::string Actions;
  std::string HintData;
  std::string CustomData;
  std::string AppData;
  bool IsOptional = false;
  bool IsMilestone = false;
  bool Delay = false;
  CheckpointGroup* group = nullptr;
  int32_t index = 0;
  int32_t indexInGroup = 0;
  bool hasSubGroup = false;
};

struct CheckpointSubGroup {
  std::string name;
  std::vector<CheckpointInfo*> members;
};

struct CheckpointGroup {
  std::string name;
  std::vector<CheckpointInfo*> checkpoints;
  num::NamedSet<CheckpointSubGroup*> subGroups{true, true, false};
  int32_t position = 0;
};

class CheckpointData : public script::StateDataAbstract<CheckpointInfo> {
 public:
  static constexpr const char* kFile = "infos/checkpoints.lua";
  static constexpr const char* kTable = "Checkpoints";

  static CheckpointData& Instance();
  // Drops the loaded table (tests; the next Instance reads the file again).
  static void Destroy();

  using script::StateDataAbstract<CheckpointInfo>::Load;
  bool Load(const std::string& file, std::string_view tableName);
  void ReadEntry(const script::LuaObject& entry) override;

  CheckpointInfo* GetCheckpointAt(int32_t index) const { return all_[static_cast<size_t>(index)]; }
  int32_t GetCheckpointCount() const { return static_cast<int32_t>(all_.size()); }
  CheckpointGroup* FindGroup(std::string_view name) const { return groups_.Find(name); }
  const std::vector<CheckpointGroup*>& GetGroups() const { return groupOrder_; }

 private:
  void Clear();
  // A record whose name another already holds keeps its place here only.
  std::vector<CheckpointInfo*> all_;
  std::vector<CheckpointInfo*> orphans_;
  num::NamedSet<CheckpointGroup*> groups_{true, true, false};
  std::vector<CheckpointGroup*> groupOrder_;
};

class CheckpointManager {
 public:
  static constexpr int kProfiles = 7;
  static constexpr uint32_t kBlockCode = 0x63687074;
  static constexpr uint32_t kSlotEndCode = 0x636B6764;
  static constexpr uint32_t kMaxNameLength = 1023;

  struct Entry {
    CheckpointInfo* info = nullptr;
    num::ParamSet events;
    bool reached = false;
    bool enabled = true;
  };

  struct ProfileSet {
    std::vector<CheckpointInfo*> reached;  // insertion order
    std::vector<CheckpointInfo*> deferred;
    bool Holds(const CheckpointInfo* c) const;
  };

  struct Pending {
    CheckpointInfo* checkpoint;
    std::string value;
  };

  CheckpointManager();
  virtual ~CheckpointManager();
  CheckpointManager(const CheckpointManager&) = delete;
  CheckpointManager& operator=(const CheckpointManager&) = delete;

  // ---- overridable steps
  virtual void Tick();
  virtual void Render(void* view, float value) { (void)view, (void)value; }
  virtual void RenderDebug(void* view, float value) { (void)view, (void)value; }
  virtual void OnReached(CheckpointInfo* checkpoint) = 0;
  virtual void OnBuildBegin() {}
  virtual void OnBuildEnd() {}
  virtual void OnRefreshed(bool fromProfile) { (void)fromProfile; }
  virtual void OnDumpBegin() {}
  virtual void OnDumpEnd() {}
  virtual void OnDumpGroupEnd(CheckpointGroup* group) { (void)group; }
  virtual void AddDebugMenuEntries(const std::string& groupName, int32_t& index, bool show) {
    (void)groupName, (void)index, (void)show;
  }
  virtual CheckpointInfo* GetCurrentCheckpoint() { return nullptr; }
  virtual void OnEntryBuilt(Entry& entry) { (void)entry; }
  virtual void OnEntryRefreshed(Entry& entry) { (void)entry; }
  // The record store's current profile index (-1 without a store).
  virtual int CurrentProfileIndex() const;

  // ---- progress
  void Refresh(bool fromProfile);
  void RefreshFromProfile() { Refresh(true); }
  bool Check(CheckpointInfo* checkpoint, bool sameGroup, bool strict);
  bool CheckByName(std::string_view name, bool sameGroup, bool strict);
  bool IsReached(std::string_view name, bool orLaterMilestone, bool withinGroup);
  bool IsReachedList(const std::vector<std::string>& names, bool orLaterMilestone, bool withinGroup, bool all);
  bool IsInGroup(std::string_view name, std::string_view groupName) const;
  bool IsGroupComplete(std::string_view groupName);
  CheckpointInfo* GetGroupCurrent(CheckpointGroup* group);
  bool IsAvailable(CheckpointInfo* checkpoint, bool strict, bool useSubGroup);
  bool IsAvailableByName(std::string_view name, bool strict, bool useSubGroup);
  bool Trigger(CheckpointInfo* checkpoint, bool expand);
  bool TriggerByName(std::string_view name, bool expand);
  void Defer(CheckpointInfo* checkpoint);
  bool IsDeferred(const CheckpointInfo* checkpoint);
  int CollectPending(std::string_view groupName, std::string_view eventKind, std::vector<Pending>& out);
  num::NotifyEvent<CheckpointInfo>& ReachedEvent() { return reachedEvent_; }

  CheckpointInfo* GetCurrent() const { return current_; }
  CheckpointInfo* GetLastReached() const { return last_; }
  int32_t GetReachedCount() const { return reachedCount_; }
  int32_t GetEnabledCount() const { return enabledCount_; }
  int32_t GetEntryCount() const { return static_cast<int32_t>(entries_.size()); }
  Entry* GetEntry(int32_t index) { return index >= 0 && index < GetEntryCount() ? &entries_[index] : nullptr; }

  // ---- profile slots
  ProfileSet* GetProfileSet();
  ProfileSet& GetSlot(int slot) { return profiles_[slot]; }
  void ClearProfile(int slot);
  void DeleteProfile(int slot);
  void ClearAllProfiles();
  void ResetProfiles();
  bool LoadAllProfiles(vfs::FileBuffer& reader);
  bool SaveAllProfiles(util::AbstractFile& writer);
  bool LoadProfile(vfs::FileBuffer& reader, int slot);
  bool SaveProfile(util::AbstractFile& writer, int slot);

  // Drops the entries; the next Refresh builds them from the table again
  // (a table read anew).
  void Unbuild();

  // ---- developer
  void DumpToLog();
  void RebuildDebugMenu(bool show, bool extra);

 protected:
  void Build();
  Entry* EntryOf(const CheckpointInfo* checkpoint);
  static CheckpointInfo* Lookup(std::string_view name);

 private:
  bool SaveSlotBody(util::AbstractFile& writer, const ProfileSet& set);
  // 1 at the end code, 0 after a name, -1 on bad data.
  int ReadSlotName(vfs::FileBuffer& reader, std::string& name);
  // Empties the set first; false on bad data.
  bool ReadSlotBody(vfs::FileBuffer& reader, ProfileSet& set);
  void EmptyEveryReachedSet();

  std::vector<Entry> entries_;
  bool built_ = false;
  CheckpointInfo* current_ = nullptr;
  CheckpointInfo* last_ = nullptr;
  int32_t reachedCount_ = 0;
  int32_t enabledCount_ = 0;
  num::NotifyEvent<CheckpointInfo> reachedEvent_;
  ProfileSet profiles_[kProfiles];
  bool batch_ = false;
  bool queueNeedsSorting_ = false;
};

// Event kinds a posted event is matched by.
class CheckpointEventManager {
 public:
  using Matcher = bool (*)(const std::string& value, const std::string& argument, void* userData);
  struct CheckpointEvent {
    Matcher matcher = nullptr;
    void* userData = nullptr;
  };

  static CheckpointEventManager& Instance();
  void Attach(CheckpointManager* manager) { manager_ = manager; }
  CheckpointManager* GetManager() const { return manager_; }
  void Register(std::string_view kind, Matcher matcher, void* userData, bool replace);
  void Post(std::string_view kind, const std::string& argument);
  static bool DefaultMatcher(const std::string& value, const std::string& argument, void* userData);

 private:
  CheckpointManager* manager_ = nullptr;
  num::NamedSet<CheckpointEvent*> kinds_{true, true, false};
};

}  // namespace checkpoint
