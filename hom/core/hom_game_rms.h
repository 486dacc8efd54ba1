#pragma once
// The hidden-object framework's record store over the engine's GameRMS. The
// engine store owns the file, its header, the seven profile slots and the
// checksum; this store fills its extension points: which framework blocks go
// into the global record and into each profile's chunk sequence, what
// happens to framework data when a profile is added, selected, cleared,
// deleted or everything is reset, how a bad profile name is reported, and
// the keyword layer over the engine's Keywords (keyword levels, temporary
// keywords, keyword watchers, the keyword definitions table).
//
// Blocks of the framework's upper subsystems (minigame, tutorial and
// checkpoint data, achievements, action triggers and sequences) reach the
// store through HOMSaveBlock, registered by kind at start-up; a kind that
// nobody registered writes and reads nothing (an empty chunk where the
// record has one). The framework's own chunks (the room save data) stand
// above this folder too: the framework's composition root adds them, and
// every framework store lists them from its construction.
//
// Keyword strings: terms separated by "," ";" "/" "&"; a term is a name,
// optionally followed by a bracketed value: name[level], name[+n] or
// name[-n] when setting; name[threshold] and !name when testing. A
// condition starting with "%c:" is a script-logic expression, any other
// starting with "%" a level expression ("!", "&", "|" or "^", parentheses,
// comparisons of keyword levels with numbers).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/named_set.h"
#include "core/named_tset.h"
#include "hom/core/hom_types.h"
#include "res/game_rms.h"
#include "res/gen_string_data.h"
#include "res/keywords.h"

// One block of a framework subsystem in the record store.
class HOMSaveBlock {
 public:
  virtual ~HOMSaveBlock() = default;
  // All profile slots at once (the global record).
  virtual bool SaveAll(util::AbstractFile& file) = 0;
  virtual bool LoadAll(vfs::FileBuffer& buffer) = 0;
  // One profile slot (that profile's chunk sequence).
  virtual bool SaveSlot(util::AbstractFile& file, int slot) = 0;
  virtual bool LoadSlot(vfs::FileBuffer& buffer, int slot) = 0;
  virtual void ClearSlot(int slot) = 0;
  // Later slots move down by one.
  virtual void RemoveSlot(int slot) = 0;
  virtual void ClearAll() = 0;
  virtual void SelectSlot(int slot) { (void)slot; }
  // Lines of the store's information dump.
  virtual void Dump() {}
};

class HOMGameRMS : public GameRMS {
 public:
  enum SaveBlockKind : int {
    kMinigameData = 0,
    kTutorialData,
    kAchievements,
    kActionTriggers,
    kCheckpoints,
    kActionSequences,
    kSaveBlockKinds
  };

  // Flags of SetKeywordsWithFlags and SetKeyword.
  static constexpr uint32_t kKeywordNotify = 1;
  static constexpr uint32_t kKeywordTemporary = 2;
  static constexpr uint32_t kKeywordOwnerBound = 4;
  static constexpr uint32_t kKeywordSingle = 8;

  // Keyword terms are split at any of these.
  static constexpr const char* kKeywordDelimiters = ",;/&";

  struct TEMP_KEYWORD {
    std::string name;
    int32_t level = 0;  // never below 0
    bool temporary = false;
    bool ownerBound = false;
    const hom::HOMRoom* owner = nullptr;  // the room that set it; not owned
  };

  using KeywordCallback = void (*)(void* owner, const char* keyword, int32_t value);
  struct NOTIFY_KEYWORD {
    KeywordCallback callback = nullptr;
    int64_t owner = 0;
    int32_t value = 0;
  };

  HOMGameRMS(const std::string& saveFolder, const std::string& saveFileName);
  ~HOMGameRMS() override;

  // The application's store once a framework store was made; else null.
  static HOMGameRMS* Instance();

  // The block of a kind, or null; the caller keeps it alive while set.
  static void SetSaveBlock(SaveBlockKind kind, HOMSaveBlock* block);
  static HOMSaveBlock* GetSaveBlock(SaveBlockKind kind);
  // A chunk every framework store made from now on registers in its
  // constructor (refused there when the store lists one of its id); the
  // caller keeps it alive, and it must persist in the stores that list it.
  static void AddFrameworkChunk(GameRMSChunk* chunk);
  static void RemoveFrameworkChunk(GameRMSChunk* chunk);

  // ---- the engine store's operations, filled in

  void SetError(int code) override;
  bool SetCheatFlag(bool on) override;
  // A newly created profile (the engine's profile-chosen hook): false with
  // an empty name, and then nothing is done.
  bool OnProfileChosen(int index) override;
  void OnProfileSelected(int index) override;
  void ClearProfile(int index) override;
  // The framework part of the global record.
  bool LoadRecord(vfs::FileBuffer& buffer) override;
  bool SaveRecord(util::AbstractFile& file) override;
  void OnProfileDeleted(int index) override;
  void OnResetAll() override;
  float DefaultMusicVolume() override { return 75.0f; }
  float DefaultSoundVolume() override { return 75.0f; }
  float DefaultVoiceVolume() override { return 75.0f; }
  // One profile's framework chunk sequence.
  bool LoadProfileChunks(vfs::FileBuffer& buffer, int index) override;
  bool SaveProfileChunks(util::AbstractFile& file, int index) override;

  // ---- the framework's own hooks

  // After a profile is added, selected or flagged.
  virtual void OnProfileChanged() {}
  // After a profile's active sub-game changed.
  virtual void OnSubgameChanged(const std::string& previous, const std::string& next) {
    (void)previous;
    (void)next;
  }
  virtual int32_t GetDifficulty() { return 0; }
  virtual int32_t GetHintLevel() { return 0; }
  // Keyword strings are lists.
  virtual bool UsesKeywordLists() { return true; }
  // The "RMS INFO :" block of the log.
  virtual void DumpInfo();
  // The input focus back on the profile-name box, after a name error.
  virtual void FocusProfileNameBox();
  // FocusProfileNameBox of the framework's store, when there is one (the
  // name-error popup runs it when it closes).
  static void FocusProfileNameBoxOfStore();

  // ---- keywords

  // SetKeywordsWithFlags with flag 2 when temporary and 1 when notify.
  void SetKeywordList(std::string_view keywords, bool temporary, const hom::HOMRoom* owner, bool notify);
  // Every term of the list (the whole text with flag 8 or without lists);
  // at save level 5 the store is saved afterwards.
  void SetKeywordsWithFlags(std::string_view keywords, uint32_t flags, const hom::HOMRoom* owner);
  void SetKeyword(std::string_view term, uint32_t flags, const hom::HOMRoom* owner);
  // any: one term is enough; context: the object a script-logic expression
  // is evaluated for (null: the top room).
  bool TestKeywords(std::string_view condition, bool any, const hom::HOMRoom* context);
  int32_t GetKeywordLevel(std::string_view name);
  // The sum (a "!" term subtracts) or the maximum of a list's levels.
  int32_t GetKeywordLevels(std::string_view list, bool sum);
  // The temporary keywords of an owner (all with a null owner) end; with an
  // owner and ownerBoundOnly only those bound to it.
  void ExpireTemporaryKeywords(const hom::HOMRoom* owner, bool notify, bool all, bool ownerBoundOnly);
  // The temporary keywords of an owner (any with null) that are not
  // owner-bound become plain keywords; the others are dropped.
  void CommitTemporaryKeywords(const hom::HOMRoom* owner);
  void RecomputeKeywordLevel();
  // Watchers, then a trigger pass, then the checkpoint event.
  void NotifyKeywordChanged(std::string_view name, uint32_t flags);

  // replace: an existing watcher of the owner takes the callback and value.
  NOTIFY_KEYWORD* SubscribeKeywordNotify(void* owner, KeywordCallback callback, int32_t value, bool replace);
  void UnsubscribeKeywordNotify(void* owner);

  // ---- profile queries

  // The current profile's active sub-game, or the default sub-game's name.
  std::string GetSubgameName();
  // An empty name stands for the default sub-game.
  bool IsSubgameActive(std::string_view name, bool fallback);

  // ---- state

  Keywords& GetKeywords() { return keywords_; }
  GenStringData& GetStringData() { return strings_; }
  int32_t GetKeywordLevelValue() const { return keywordLevel_; }
  const num::NamedSet<TEMP_KEYWORD*>& GetTemporaryKeywords() const { return temporary_; }
  int GetWatcherCount() const { return watchers_.Count(); }

 protected:
  // The whole framework part of a global record, as the engine store hands
  // it over; a failure with a message resets the engine store.
  bool ReadGlobalChunks(vfs::FileBuffer& buffer);
  bool WriteGlobalChunks(util::AbstractFile& file);
  bool ReadProfileChunks(vfs::FileBuffer& buffer, int index);
  bool WriteProfileChunks(util::AbstractFile& file, int index);

 private:
  bool TestTerm(std::string_view term);
  bool TestLevelExpression(std::string_view expression);
  // The temporary keyword counts: not owner-bound, or its owner is visible.
  bool TemporaryCounts(const TEMP_KEYWORD& keyword) const;
  void DeleteTemporaryKeywords();
  void ResetFrameworkProfileState();
  void SaveAtParanoidLevel();
  static bool LevelComparison(const std::string& left, int op, const std::string& right, void* self);

  Keywords keywords_{true};
  GenStringData strings_;
  int32_t keywordLevel_ = 0;
  num::NamedSet<TEMP_KEYWORD*> temporary_{true, true, false};
  std::vector<std::string> expiry_;
  num::NamedTSet<int64_t, NOTIFY_KEYWORD*> watchers_{true};
};
