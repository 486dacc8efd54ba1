#pragma once
// The framework's list of player profiles, parallel to the record store's
// profile slots: one ProfileInfo per slot, at most 7. A profile holds one or
// more sub-games (separate play modes of one profile, each with its own
// inventory, journal and pair of rooms; the default one is named by the
// policy object) and the profile's item save data. The record store writes
// the list into the save file and reads it back: all profiles at once in
// the global record (legacy form), or one profile at the head of each
// profile's chunk sequence (chunked form).
//
// Text fields on disk are 250 bytes: the text (at most 249 bytes, cut on a
// character boundary), a zero byte and zero filler. Readers take at most
// the 250 bytes, up to the first zero byte.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/file_io.h"
#include "core/named_set.h"
#include "core/notify_event.h"
#include "hom/core/hom_types.h"
#include "res/vfs.h"

namespace hom {

class SubGameInfo {
 public:
  // Makes its inventory, and its journal while the journal feature is on,
  // through the policy object.
  explicit SubGameInfo(std::string_view subgameName);
  ~SubGameInfo();
  SubGameInfo(const SubGameInfo&) = delete;
  SubGameInfo& operator=(const SubGameInfo&) = delete;

  std::string name;
  std::string previousRoom;
  std::string currentRoom;
  HOMJournal* journal = nullptr;      // owned
  HOMInventory* inventory = nullptr;  // owned
};

class ProfileInfo {
 public:
  // An empty sub-game set and new item save data; then the default
  // sub-game is selected (and made).
  explicit ProfileInfo(std::string_view profileName);
  ~ProfileInfo();
  ProfileInfo(const ProfileInfo&) = delete;
  ProfileInfo& operator=(const ProfileInfo&) = delete;

  // Makes the named sub-game active (made when missing); when another one
  // was active the record store hears of the change.
  SubGameInfo* SelectSubgame(std::string_view subgameName);
  SubGameInfo* FindSubgame(std::string_view subgameName) const { return subgames.Find(subgameName); }
  // Found or made, without a change of the active one.
  SubGameInfo* GetOrMakeSubgame(std::string_view subgameName);
  // Active without telling anyone (a profile being read).
  void SetActive(SubGameInfo* subgame) { active = subgame; }
  SubGameInfo* GetActive() const { return active; }
  // The active sub-game's inventory, or null.
  HOMInventory* GetInventory() const;
  // Unless forced, the current room again (ignoring case) changes nothing;
  // otherwise the current room becomes the previous one.
  void SetCurrentRoom(std::string_view room, bool force);

  std::string name;
  num::NamedSet<SubGameInfo*> subgames{true, true, false};
  SubGameInfo* active = nullptr;
  HOMItemSaveData* itemSaveData = nullptr;  // owned
};

class HOMProfileData {
 public:
  static constexpr int kMaxProfiles = 7;
  static constexpr uint32_t kMagic = 0x48505203;
  static constexpr uint32_t kMagicBase = 0x48505200;
  static constexpr uint32_t kMaxVersion = 3;
  static constexpr uint32_t kFieldSize = 250;
  static constexpr const char* kDefaultProfileName = "YO!";

  // The one list, built on first use with the default profile.
  static HOMProfileData& Instance();

  HOMProfileData();
  virtual ~HOMProfileData();
  HOMProfileData(const HOMProfileData&) = delete;
  HOMProfileData& operator=(const HOMProfileData&) = delete;

  // The legacy form: every profile at once.
  virtual bool SaveAll(util::AbstractFile& file);
  virtual bool LoadAll(vfs::FileBuffer& buffer);
  // The chunked form: one profile.
  virtual bool SaveProfile(util::AbstractFile& file, int index);
  virtual bool LoadProfile(vfs::FileBuffer& buffer, int index);
  // Drops every subscriber, turns the events off and empties the list.
  virtual void Shutdown();

  // Takes the profile: in place of the one at a valid index, else appended
  // (unless 7 exist: then the caller keeps it and the current profile is
  // answered). The first profile becomes current.
  ProfileInfo* AddProfile(ProfileInfo* profile, int index);
  ProfileInfo* SelectProfile(int index);
  // The profile before the current one becomes current when it goes.
  void RemoveProfile(int index);
  // A fresh profile of the same name in its place.
  void ResetProfile(int index);
  void DeleteAll();

  ProfileInfo* GetCurrent() const { return current_; }
  ProfileInfo* GetProfile(int index) const;
  int GetCount() const { return count_; }
  int IndexOf(const ProfileInfo* profile) const;

  bool EventsEnabled() const { return eventsEnabled_; }
  void SetEventsEnabled(bool on) { eventsEnabled_ = on; }

  num::NotifyEvent<ProfileInfo> profileAdded;
  num::NotifyEvent<ProfileInfo> profileSelected;
  num::NotifyEvent<ProfileInfo> profileRemoved;
  num::NotifyEvent<ProfileInfo> profileReset;

  // A text into a 250-byte field: cut to 249 bytes on a UTF-8 character
  // boundary, the rest zero.
  static bool WriteField(util::AbstractFile& file, std::string_view text);
  // At most 250 bytes up to the first zero; false (position at the end)
  // when fewer than 250 bytes are left.
  static bool ReadField(vfs::FileBuffer& buffer, std::string& out);

 private:
  void Fire(num::NotifyEvent<ProfileInfo>& event, ProfileInfo* profile);
  bool WriteSubgameFields(util::AbstractFile& file, const ProfileInfo& profile, SubGameInfo& subgame);
  bool ReadLegacyProfile(vfs::FileBuffer& buffer, ProfileInfo& profile);
  bool ReadChunkedSubgame(vfs::FileBuffer& buffer, ProfileInfo& profile);

  std::unique_ptr<ProfileInfo*[]> profiles_;
  int count_ = 0;
  ProfileInfo* current_ = nullptr;
  bool eventsEnabled_ = false;
};

}  // namespace hom
