/*
 * Keeps the player profiles, each with its sub-games, rooms, inventories, journals and item save
 * data, and saves and loads them. The list owns its profiles and fires events as they are added,
 * selected, removed or reset. There are two stored forms: SaveAll and LoadAll handle the whole
 * list as one legacy record, SaveProfile and LoadProfile one profile at a time in chunks. The
 * record store's format decides which pair does the work; the other pair returns true without
 * touching the file or the list. Inventories, journals and item data pass through hooks, so they
 * may be absent.
 */
#include "hom/core/hom_profile_data.h"

#include <cstring>

#include "app/game_application.h"
#include "base/log.h"
#include "core/string_util.h"
#include "hom/core/hom_chunk_view.h"
#include "hom/core/hom_game_rms.h"
#include "hom/core/hom_item_hooks.h"
#include "hom/core/hom_progress_hooks.h"
#include "hom/core/hom_sys_opt.h"
#include "res/chunk.h"

namespace hom {

namespace {

// The inventories and journals are the progress subsystem's records, the
// item save data the items'.
HOMProgressHooks& ProgressRecords() { return HOMProgressHooks::Get(); }
HOMItemHooks& ItemRecords() { return HOMItemHooks::Get(); }

// Without a policy object the sub-game is "main", so a new profile always has a name to start
// from.
std::string DefaultSubgameName() {
  HOMSysOpt* policy = HOMSysOpt::Instance();
  return policy ? policy->GetDefaultSubgame() : std::string("main");
}

// Without a record store the list is read and written in the legacy form.
bool StoreWritesChunked() {
  GameRMS* store = GameRMS::Instance();
  return store && store->UseChunkedFormat();
}

// Asks about the file being read, while StoreWritesChunked asks about the form to write, so a
// legacy file can be loaded and then saved in chunks.
bool StoreReadLegacy() {
  GameRMS* store = GameRMS::Instance();
  return !store || store->IsLegacyFile();
}

// The smallest sub-game: three text fields (legacy form), or one chunk head.
constexpr uint32_t kMinLegacySubgame = 3 * HOMProfileData::kFieldSize;
// The smallest legacy profile: its name and its sub-game count.
constexpr uint32_t kMinLegacyProfile = HOMProfileData::kFieldSize + 4;

// Puts the events back to their setting on every way out of a load.
class EventsOff {
 public:
  // The old setting is taken before the events go off. Restoring that value, not plain true, keeps
  // them off if they were off before the load.
  explicit EventsOff(HOMProfileData& list) : list_(list), was_(list.EventsEnabled()) { list.SetEventsEnabled(false); }
  ~EventsOff() { list_.SetEventsEnabled(was_); }
  EventsOff(const EventsOff&) = delete;
  EventsOff& operator=(const EventsOff&) = delete;

 private:
  HOMProfileData& list_;
  bool was_;
};

// Reads a record inside a chunk: false only when no chunk can be found;
// a record that fails is reported through failed and its chunk skipped.
template <class Read>
bool ReadInChunk(vfs::FileBuffer& buffer, bool& failed, Read&& read) {
  ChunkSpan span;
  if (NextChunk(buffer, span) != 1) return false;
  vfs::FileBuffer view;
  ViewChunk(buffer, span, view);
  failed = !read(view);
  // The position goes to the chunk's end however much the record consumed, so one that stopped
  // early does not shift what follows.
  buffer.SetPosition(span.end);
  return true;
}

}  // namespace

// ------------------------------------------------------------------ records

SubGameInfo::SubGameInfo(std::string_view subgameName) : name(subgameName) {
  // Without a policy neither record is made. The policy makes them, but the progress hooks delete
  // them, as the destructor shows.
  HOMSysOpt* policy = HOMSysOpt::Instance();
  if (!policy) return;
  if (ProgressRecords().JournalFeatureOn()) journal = policy->NewJournal();
  inventory = policy->NewInventory();
}

SubGameInfo::~SubGameInfo() {
  if (journal) ProgressRecords().Delete(journal);
  if (inventory) ProgressRecords().Delete(inventory);
}

ProfileInfo::ProfileInfo(std::string_view profileName) : name(profileName) {
  itemSaveData = ItemRecords().NewItemSaveData();
  // Every profile starts with the default sub-game active. As there is no previous one, the record
  // store is not told of a change.
  SelectSubgame(DefaultSubgameName());
}

ProfileInfo::~ProfileInfo() {
  subgames.DeleteAll();
  if (itemSaveData) ItemRecords().Delete(itemSaveData);
}

// Callers may ask for a sub-game that exists: a load that meets the default sub-game fills the one
// the constructor made and adds no second.
SubGameInfo* ProfileInfo::GetOrMakeSubgame(std::string_view subgameName) {
  if (SubGameInfo* found = subgames.Find(subgameName)) return found;
  auto* made = new SubGameInfo(subgameName);
  if (!subgames.Insert(subgameName, made)) {
    // A name of the same key as another one: that one serves.
    delete made;
    return subgames.Find(subgameName);
  }
  return made;
}

SubGameInfo* ProfileInfo::SelectSubgame(std::string_view subgameName) {
  SubGameInfo* target = GetOrMakeSubgame(subgameName);
  // Selecting the active sub-game again is no change and is not reported to the store.
  if (!target || target == active) return active;
  SubGameInfo* previous = active;
  // Switched before the store is told, so code run by OnSubgameChanged already sees the new
  // sub-game as active.
  active = target;
  if (previous)
    if (HOMGameRMS* store = HOMGameRMS::Instance()) store->OnSubgameChanged(previous->name, target->name);
  return active;
}

HOMInventory* ProfileInfo::GetInventory() const { return active ? active->inventory : nullptr; }

void ProfileInfo::SetCurrentRoom(std::string_view room, bool force) {
  if (!active) return;
  // Entering the same room again would make it its own previous room. With previous "hall" and
  // current "attic", an unforced "attic" keeps "hall", while a forced one leaves "attic" in both.
  if (!force && util::EqualsNoCase(room, active->currentRoom)) return;
  active->previousRoom = active->currentRoom;
  active->currentRoom.assign(room);
}

// -------------------------------------------------------------------- list

HOMProfileData& HOMProfileData::Instance() {
  static HOMProfileData list;
  return list;
}

namespace {
void ShutdownCallback() { HOMProfileData::Instance().Shutdown(); }
}  // namespace

HOMProfileData::HOMProfileData() : profiles_(new ProfileInfo*[kMaxProfiles]()) {
  // The index -1 lies outside the list, so the profile is appended; being the first, it also
  // becomes current.
  AddProfile(new ProfileInfo(kDefaultProfileName), -1);
  eventsEnabled_ = true;
  if (GameApp* app = GameApp::Instance()) app->AddShutdownCallback(&ShutdownCallback, false);
}

HOMProfileData::~HOMProfileData() {
  // Listeners may already be gone when the static list is destroyed, so the final deletion fires
  // nothing.
  eventsEnabled_ = false;
  DeleteAll();
}

void HOMProfileData::Fire(num::NotifyEvent<ProfileInfo>& event, ProfileInfo* profile) {
  if (eventsEnabled_) event.Fire(profile);
}

ProfileInfo* HOMProfileData::GetProfile(int index) const {
  return index >= 0 && index < count_ ? profiles_[index] : nullptr;
}

// Compares addresses, not names; -1 means the profile is not in the list.
int HOMProfileData::IndexOf(const ProfileInfo* profile) const {
  for (int i = 0; i < count_; ++i)
    if (profiles_[i] == profile) return i;
  return -1;
}

// Takes ownership of the profile when it goes in. An index of an existing profile replaces that
// one; any other index appends, whatever its value. A full list does not take the profile and
// returns the current one.
ProfileInfo* HOMProfileData::AddProfile(ProfileInfo* profile, int index) {
  if (!profile) return current_;
  if (index >= 0 && index < count_) {
    ProfileInfo* old = profiles_[index];
    // Listeners are told while the old profile is still alive and in its slot; current_ moves on
    // before the delete, so it never points to freed memory.
    Fire(profileRemoved, old);
    if (current_ == old) current_ = profile;
    delete old;
    profiles_[index] = profile;
  } else {
    if (count_ >= kMaxProfiles) return current_;
    profiles_[count_++] = profile;
  }
  if (!current_) current_ = profile;
  Fire(profileAdded, profile);
  return profile;
}

ProfileInfo* HOMProfileData::SelectProfile(int index) {
  if (index < 0 || index >= count_) return current_;
  current_ = profiles_[index];
  // Fires even when the profile was already current.
  Fire(profileSelected, current_);
  return current_;
}

void HOMProfileData::RemoveProfile(int index) {
  if (index < 0 || index >= count_) return;
  ProfileInfo* gone = profiles_[index];
  // The neighbour before takes over: removing current profile 2 makes profile 1 current. Slot 0
  // has none before it, so current_ becomes null.
  if (current_ == gone) current_ = index > 0 ? profiles_[index - 1] : nullptr;
  Fire(profileRemoved, gone);
  delete gone;
  // Later profiles move down one slot, so an index kept from before the call may now mean another
  // profile. The freed last slot is set to null.
  for (int i = index; i + 1 < count_; ++i) profiles_[i] = profiles_[i + 1];
  profiles_[--count_] = nullptr;
}

void HOMProfileData::ResetProfile(int index) {
  if (index < 0 || index >= count_) return;
  ProfileInfo* old = profiles_[index];
  // Only the name survives; sub-games, rooms and item data start anew. The new profile is built
  // first because its name is read from the old one.
  auto* fresh = new ProfileInfo(old->name);
  if (current_ == old) current_ = fresh;
  profiles_[index] = fresh;
  delete old;
  // Pointers to the old profile are invalid by now; listeners get the replacement in the same slot
  // and no removed or added event.
  Fire(profileReset, fresh);
}

void HOMProfileData::DeleteAll() {
  // Every event fires before the first delete, so a listener can still look at the other profiles.
  for (int i = 0; i < count_; ++i) Fire(profileRemoved, profiles_[i]);
  for (int i = 0; i < count_; ++i) {
    delete profiles_[i];
    profiles_[i] = nullptr;
  }
  count_ = 0;
  current_ = nullptr;
}

void HOMProfileData::Shutdown() {
  // Listeners are dropped before the profiles go, so none runs during shutdown. The destructor's
  // own DeleteAll later finds an empty list.
  for (auto* event : {&profileAdded, &profileSelected, &profileRemoved, &profileReset}) event->Clear();
  eventsEnabled_ = false;
  DeleteAll();
}

// ------------------------------------------------------------ text fields

bool HOMProfileData::WriteField(util::AbstractFile& file, std::string_view text) {
  // One byte is kept back so that a field always ends in a zero.
  size_t n = text.size() < kFieldSize - 1 ? text.size() : kFieldSize - 1;
  // A cut text ends before a UTF-8 continuation byte, never inside a character.
  if (n < text.size())
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  // The whole field is zeroed first, so the bytes after the text are written as zeros and not as
  // stack leftovers.
  char field[kFieldSize] = {};
  std::memcpy(field, text.data(), n);
  return file.Write(field, kFieldSize);
}

bool HOMProfileData::ReadField(vfs::FileBuffer& buffer, std::string& out) {
  if (res::BytesLeft(buffer) < kFieldSize) {
    // Moving to the end makes later reads of this buffer come up short too, instead of taking the
    // leftover bytes for other data.
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  char field[kFieldSize];
  buffer.Read(field, kFieldSize);
  out.assign(res::FieldText(field, kFieldSize));
  return true;
}

// ------------------------------------------------------------ legacy form

bool HOMProfileData::WriteSubgameFields(util::AbstractFile& file, const ProfileInfo& profile, SubGameInfo& subgame) {
  // The active sub-game is marked in its name: "main" is stored as "#main", and both readers strip
  // the mark again.
  const std::string stored = (profile.active == &subgame ? "#" : "") + subgame.name;
  return WriteField(file, stored) && WriteField(file, subgame.previousRoom) && WriteField(file, subgame.currentRoom);
}

bool HOMProfileData::SaveAll(util::AbstractFile& file) {
  // True here means nothing to do, not a failure: SaveProfile writes the profiles in this case.
  if (StoreWritesChunked()) return true;
  // The legacy form is the magic, the profile count, then per profile its name, sub-game count,
  // sub-games and item data. The inventories and journals carry no length here, so
  // ReadLegacyProfile must read in exactly this order.
  if (!res::WriteU32(file, kMagic) || !res::WriteU32(file, static_cast<uint32_t>(count_))) return false;
  const bool journalOn = ProgressRecords().JournalFeatureOn();
  for (int i = 0; i < count_; ++i) {
    ProfileInfo& profile = *profiles_[i];
    if (!WriteField(file, profile.name) || !res::WriteU32(file, static_cast<uint32_t>(profile.subgames.Count())))
      return false;
    for (SubGameInfo* subgame : profile.subgames) {
      if (!WriteSubgameFields(file, profile, *subgame) || !ProgressRecords().Write(subgame->inventory, file))
        return false;
      // Nothing in the record tells whether journals follow, so the reader relies on the journal
      // feature being set as it was when saving.
      if (journalOn && !ProgressRecords().Write(subgame->journal, file)) return false;
    }
    if (!ItemRecords().Write(profile.itemSaveData, file)) return false;
  }
  return true;
}

bool HOMProfileData::ReadLegacyProfile(vfs::FileBuffer& buffer, ProfileInfo& profile) {
  uint32_t subgameCount = 0;
  if (!res::ReadU32(buffer, subgameCount)) return false;
  // Bounds the loop by what the buffer can hold: with bytes left for two sub-games' text fields, a
  // claim of three is refused. Dividing the bytes left avoids the overflow that multiplying the
  // count could cause.
  if (subgameCount > res::BytesLeft(buffer) / kMinLegacySubgame) {
    LOG(MSG_ERROR) << "Profile " << profile.name << " claims " << subgameCount
                   << " sub-games, more than its record holds!!";
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  const bool journalOn = ProgressRecords().JournalFeatureOn();
  for (uint32_t s = 0; s < subgameCount; ++s) {
    std::string name, previous, current;
    if (!ReadField(buffer, name)) return false;
    // An empty name is tested first, so the first character is only read when there is one.
    const bool active = !name.empty() && name[0] == '#';
    if (active) name.erase(0, 1);
    SubGameInfo* subgame = profile.GetOrMakeSubgame(name);
    if (!subgame || !ReadField(buffer, previous) || !ReadField(buffer, current)) return false;
    subgame->previousRoom = previous;
    subgame->currentRoom = current;
    if (!ProgressRecords().Read(subgame->inventory, buffer)) return false;
    if (journalOn && !ProgressRecords().Read(subgame->journal, buffer)) return false;
    // A lone sub-game becomes active even without the mark. SetActive is used because
    // SelectSubgame would report a sub-game change to the store in the middle of a load.
    if (active || subgameCount == 1) profile.SetActive(subgame);
  }
  return ItemRecords().Read(profile.itemSaveData, buffer);
}

bool HOMProfileData::LoadAll(vfs::FileBuffer& buffer) {
  if (!StoreReadLegacy()) return true;
  if (res::BytesLeft(buffer) < 4) {
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  uint32_t magic = 0;
  res::ReadU32(buffer, magic);
  // Checked before the list is emptied, so a record with a foreign magic leaves the present
  // profiles alone.
  if (magic != kMagic) return false;
  // Must stand before DeleteAll, or listeners would hear of every profile that is dropped and read
  // back.
  EventsOff quiet(*this);
  DeleteAll();
  uint32_t profileCount = 0;
  if (!res::ReadU32(buffer, profileCount)) return false;
  // The smallest profile is a name field and a count, so a damaged count is caught here before any
  // profile is made.
  if (profileCount > res::BytesLeft(buffer) / kMinLegacyProfile) {
    LOG(MSG_ERROR) << "The profile list claims " << profileCount << " profiles, more than its record holds!!";
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  for (uint32_t i = 0; i < profileCount; ++i) {
    std::string name;
    if (!ReadField(buffer, name)) return false;
    auto* profile = new ProfileInfo(name);
    if (i >= static_cast<uint32_t>(kMaxProfiles)) {
      // The list holds seven: a further profile is read past and dropped, so
      // the blocks after it are found and no kept profile is touched.
      LOG(MSG_WARNING) << "Profile " << i << " (" << name << ") is beyond the limit of " << kMaxProfiles
                       << " profiles; dropped!!";
      const bool read = ReadLegacyProfile(buffer, *profile);
      delete profile;
      if (!read) return false;
      continue;
    }
    // The list was emptied, so i equals count_ and the profile is appended; the first one becomes
    // current. It goes in before its contents are read, so the list owns it even if that read
    // fails.
    AddProfile(profile, static_cast<int>(i));
    if (!ReadLegacyProfile(buffer, *profile)) return false;
  }
  return true;
}

// ----------------------------------------------------------- chunked form

bool HOMProfileData::SaveProfile(util::AbstractFile& file, int index) {
  if (!StoreWritesChunked()) return true;
  // Each profile's record starts with its own magic, as LoadProfile checks it for every slot.
  if (!res::WriteU32(file, kMagic)) return false;
  ProfileInfo* profile = GetProfile(index);
  if (!profile) return false;
  if (!WriteField(file, profile->name) || !res::WriteU32(file, static_cast<uint32_t>(profile->subgames.Count())))
    return false;
  const bool journalOn = ProgressRecords().JournalFeatureOn();
  for (SubGameInfo* subgame : profile->subgames) {
    // One chunk wraps the whole sub-game, with the inventory and journal as chunks inside it. The
    // inner ones must end before the outer, so the reader can skip either a single part or the
    // whole sub-game.
    ChunkWriter outer(file);
    if (!outer.Begin() || !WriteSubgameFields(file, *profile, *subgame)) return false;
    ChunkWriter inventory(file);
    if (!inventory.Begin() || !ProgressRecords().Write(subgame->inventory, file) || !inventory.End()) return false;
    if (journalOn) {
      ChunkWriter journal(file);
      if (!journal.Begin() || !ProgressRecords().Write(subgame->journal, file) || !journal.End()) return false;
    }
    if (!outer.End()) return false;
  }
  // The item data comes last, after all sub-game chunks; LoadProfile expects it there.
  ChunkWriter items(file);
  return items.Begin() && ItemRecords().Write(profile->itemSaveData, file) && items.End();
}

bool HOMProfileData::ReadChunkedSubgame(vfs::FileBuffer& buffer, ProfileInfo& profile) {
  std::string name, previous, current;
  if (!ReadField(buffer, name)) return false;
  const bool active = !name.empty() && name[0] == '#';
  if (active) name.erase(0, 1);
  SubGameInfo* subgame = profile.GetOrMakeSubgame(name);
  if (!subgame || !ReadField(buffer, previous) || !ReadField(buffer, current)) return false;
  subgame->previousRoom = previous;
  subgame->currentRoom = current;
  bool failed = false;
  // A damaged inventory is only logged and the sub-game goes on with its rooms and journal; a
  // chunk that cannot be found fails the whole sub-game. Each call sets failed anew, so the
  // journal's result does not inherit the inventory's.
  if (!ReadInChunk(buffer, failed,
                   [&](vfs::FileBuffer& view) { return ProgressRecords().Read(subgame->inventory, view); }))
    return false;
  if (failed) LOG(MSG_ERROR) << "Load error, skipping inventory for profile: " << profile.name;
  if (ProgressRecords().JournalFeatureOn()) {
    if (!ReadInChunk(buffer, failed,
                     [&](vfs::FileBuffer& view) { return ProgressRecords().Read(subgame->journal, view); }))
      return false;
    if (failed) LOG(MSG_ERROR) << "Load error, skipping journal for profile: " << profile.name;
  }
  if (active || !profile.GetActive()) profile.SetActive(subgame);
  return true;
}

bool HOMProfileData::LoadProfile(vfs::FileBuffer& buffer, int index) {
  // A legacy file is read by LoadAll, so there is nothing to do for single profiles.
  if (StoreReadLegacy()) return true;
  EventsOff quiet(*this);
  if (res::BytesLeft(buffer) < 4) {
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  uint32_t magic = 0;
  res::ReadU32(buffer, magic);
  // The upper 24 bits must match the base and the low byte is the version, so every version up to
  // kMaxVersion is accepted. LoadAll, by contrast, takes one exact value.
  if ((magic & 0xFFFFFF00u) != kMagicBase || (magic & 0xFFu) > kMaxVersion) return false;
  if (index < 0 || index >= kMaxProfiles) return false;
  // Profiles arrive in slot order into a list the full reset emptied. One
  // still in this slot is what a profile that failed further on left
  // behind: the store reads the next profile into the same slot.
  while (count_ > index) RemoveProfile(count_ - 1);
  // Refuses a gap: with one profile in the list, index 2 would otherwise be appended at slot 1.
  if (index != count_) return false;
  std::string name;
  if (!ReadField(buffer, name)) return false;
  ProfileInfo* profile = AddProfile(new ProfileInfo(name), index);
  uint32_t subgameCount = 0;
  if (!res::ReadU32(buffer, subgameCount)) return false;
  // Each sub-game needs at least a chunk head, so the bytes left limit the count a damaged record
  // can claim.
  if (subgameCount > res::BytesLeft(buffer) / kChunkHeadSize) {
    LOG(MSG_ERROR) << "Profile " << name << " claims " << subgameCount << " sub-games, more than its record holds!!";
    buffer.SetPosition(buffer.GetSize());
    return false;
  }
  for (uint32_t s = 0; s < subgameCount; ++s) {
    bool failed = false;
    // A sub-game that cannot be read costs only its own chunk and the loop continues with the
    // next; without a findable chunk the position of the rest is unknown, so the load ends.
    if (!ReadInChunk(buffer, failed, [&](vfs::FileBuffer& view) { return ReadChunkedSubgame(view, *profile); }))
      return false;
    if (failed) LOG(MSG_ERROR) << "Load error, skipped one subgame chunk: " << s;
  }
  bool failed = false;
  if (!ReadInChunk(buffer, failed,
                   [&](vfs::FileBuffer& view) { return ItemRecords().Read(profile->itemSaveData, view); }))
    return false;
  // Damaged item data is logged and the profile is kept, so its sub-games are not lost with it.
  if (failed) LOG(MSG_ERROR) << "Load error, skipped item savedata chunk for profile: " << profile->name;
  return true;
}

}  // namespace hom
