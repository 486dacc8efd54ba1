/*
 * Builds the game's lists of music, stings, loops and events from two Lua data files and the music
 * folder, then picks what the audio manager plays. The constructor collects the sound bank's names
 * first, because the sound map sorts them into loops and events. Lists are addressed by index,
 * with a name lookup beside each. Music sets group tracks and stings by name; currentSet_ and
 * setPosition_ say where play stands, and a remembered pair lets a set resume when it is entered
 * again.
 */
#include "hom/audio/hom_audio.h"

#include <strings.h>

#include <cstdlib>
#include <set>

#include "audio/audio_manager.h"
#include "base/log.h"
#include "core/file_list.h"
#include "core/scripthelper.h"
#include "core/string_util.h"
#include "hom/data/design_table.h"

namespace hom {

namespace {

// One data file run in a state of its own without the standard libraries;
// the state goes when the object does.
class ScriptRun {
 public:
  // A file that fails to load closes the state at once, so a null state is the sign of failure
  // that Ran reports.
  explicit ScriptRun(const std::string& path) : state_(script::CreateLuaState(false)) {
    if (!state_ || !script::LoadScriptFile(state_, path)) {
      LOG(MSG_ERROR) << "Unable to load script " << path << "!";
      Close();
    }
  }
  ~ScriptRun() { Close(); }
  // A copy would close the same Lua state twice.
  ScriptRun(const ScriptRun&) = delete;
  ScriptRun& operator=(const ScriptRun&) = delete;

  bool Ran() const { return state_ != nullptr; }
  script::LuaState* State() const { return state_; }

 private:
  void Close() {
    if (state_) script::CloseLuaState(state_);
    state_ = nullptr;
  }
  script::LuaState* state_;
};

// A set of names compared without regard to case.
struct NoCaseLess {
  bool operator()(const std::string& a, const std::string& b) const {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  }
};
using NameSet = std::set<std::string, NoCaseLess>;

}  // namespace

// A bank that fails to load leaves the list empty: the map is still read, but its loops are
// refused and no events are made.
HOMAudio::HOMAudio(const std::string& soundMapPath) {
  std::vector<std::string> bankNames;
  LoadSoundBankNames(GetSoundFolder() + GetSoundBankFile(), bankNames);
  LoadSoundMap(soundMapPath, bankNames);
}

HOMAudio::~HOMAudio() = default;

bool HOMAudio::LoadSoundBankNames(const std::string& path, std::vector<std::string>& names) {
  const ScriptRun run(path);
  if (!run.Ran()) return false;
  // A script that ran but has no SoundBank table still counts as success, with no names added.
  const script::LuaObject bank = script::GetGlobal(run.State(), "SoundBank");
  const int length = bank.IsTable() ? bank.GetLength() : 0;
  for (int i = 1; i <= length; ++i) {
    const script::LuaObject entry = bank.GetByIndex(i);
    if (!entry.IsTable()) continue;
    const std::string name = script::ReadString(entry, "Name", {});
    // Names differing only in case are one sound; the first spelling is kept.
    if (!name.empty() && FindName(name, names) < 0) names.push_back(name);
  }
  return true;
}

void HOMAudio::ListMusicFiles(std::vector<std::string>& names) {
  util::FileList files;
  files.Scan(GetMusicFolder() + "*" + GetExtension());
  for (int32_t i = 0; i < files.GetCount(); ++i) names.push_back(files.GetTitle(i));
}

// The index is the list's size before the push, hence the record's final position. The lookup
// takes the raw pointer before the move empties record; the record itself stays put when the
// vector grows.
void HOMAudio::Append(Records& list, Names& names, std::unique_ptr<SOUND_MAP> record) {
  record->index = static_cast<int32_t>(list.size());
  names.Insert(record->name, record.get());
  list.push_back(std::move(record));
}

HOMAudio::MUSIC_SET* HOMAudio::FindOrMakeSet(const std::string& name) {
  if (MUSIC_SET* set = sets_.Find(name)) return set;
  auto* set = new MUSIC_SET;
  set->name = name;
  sets_.Insert(name, set);
  return set;
}

// bankNames and musicFiles serve as work lists: an entry that claims a name strikes it out, and
// what is left at the end becomes events and unmapped music. The caller's bankNames is therefore
// changed.
void HOMAudio::LoadSoundMap(const std::string& path, std::vector<std::string>& bankNames) {
  std::vector<std::string> musicFiles;
  ListMusicFiles(musicFiles);
  const ScriptRun run(path);
  // Without the map nothing is listed, not even the bank's events or the music files already
  // found.
  if (!run.Ran()) return;
  NameSet uniqueNames, interruptNames;
  {
    const script::LuaObject map = script::GetGlobal(run.State(), "SoundMap");
    const int length = map.IsTable() ? map.GetLength() : 0;
    for (int i = 1; i <= length; ++i) {
      const script::LuaObject entry = map.GetByIndex(i);
      if (!entry.IsTable()) continue;
      const std::string name = script::ReadString(entry, "Name", {});
      if (name.empty()) continue;
      const std::string type = script::ReadString(entry, "Type", {});
      auto record = std::make_unique<SOUND_MAP>();
      record->name = name;
      bool music = false, sting = false;
      if (EqualsNoCase(type, "music")) {
        Append(music_, musicNames_, std::move(record));
        // Struck out so that the file is not added again as unmapped music. A name without a file
        // is still listed.
        RemoveName(name, musicFiles);
        music = true;
      } else if (EqualsNoCase(type, "sting") || EqualsNoCase(type, "sting_pause")) {
        Append(stings_, stingNames_, std::move(record));
        RemoveName(name, musicFiles);
        if (EqualsNoCase(type, "sting_pause")) pauseStings_.push_back(name);
        sting = true;
      } else if (EqualsNoCase(type, "loop")) {
        // A loop must be in the bank, and claiming it keeps it out of the events. A second loop
        // entry of the same name finds it gone and is skipped with the warning.
        if (!RemoveName(name, bankNames)) {
          LOG(MSG_WARNING) << "Loop sound " << name << " does not exist in SoundBank!!!";
          continue;
        }
        Append(loops_, loopNames_, std::move(record));
      } else if (EqualsNoCase(type, "unique")) {
        // Only noted here: the flag is applied when the bank's events are made, so a name absent
        // from the bank makes no record.
        uniqueNames.insert(name);
      } else if (EqualsNoCase(type, "interrupt")) {
        interruptNames.insert(name);
      } else {
        LOG(MSG_WARNING) << "Unknown type " << type << " for sound " << name << " !!!";
        continue;
      }
      // Only music and stings can belong to sets.
      if (!music && !sting) continue;
      // One entry may join several sets: "a;b|c" names three.
      for (const std::string& setName : SplitList(script::ReadString(entry, "Set", {}), ",/;|")) {
        MUSIC_SET* set = FindOrMakeSet(setName);
        (sting ? set->stings : set->tracks).push_back(name);
      }
    }
  }
  // Events are numbered in bank order after the loops are taken out: with A, B and C in the bank
  // and B a loop, A is 0 and C is 1.
  for (const std::string& name : bankNames) {
    auto record = std::make_unique<SOUND_MAP>();
    record->name = name;
    record->unique = uniqueNames.count(name) != 0;
    record->interrupt = interruptNames.count(name) != 0;
    Append(events_, eventNames_, std::move(record));
  }
  // Added after the mapped tracks, so those keep the lowest indices.
  if (!musicFiles.empty()) {
    LOG(MSG_COMMENT) << "Adding unmapped music streams:";
    for (const std::string& name : musicFiles) {
      auto record = std::make_unique<SOUND_MAP>();
      record->name = name;
      Append(music_, musicNames_, std::move(record));
      LOG(MSG_COMMENT) << "    + " << name;
    }
  }
  // Looked up last, because an unmapped file may supply either track.
  defaultMusic_ = FindMusic("theme_main");
  startMusic_ = FindMusic("theme_loading");
}

int32_t HOMAudio::FindName(const std::string& name, const std::vector<std::string>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (EqualsNoCase(list[i], name)) return static_cast<int32_t>(i);
  return -1;
}

// Strikes out the first match, ignoring case, and tells whether there was one.
bool HOMAudio::RemoveName(const std::string& name, std::vector<std::string>& list) {
  const int32_t i = FindName(name, list);
  if (i < 0) return false;
  list.erase(list.begin() + i);
  return true;
}

std::string HOMAudio::NameAt(const Records& list, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(list.size()) ? list[static_cast<size_t>(index)]->name
                                                                 : std::string();
}

int32_t HOMAudio::IndexIn(const Names& names, const std::string& name) {
  const SOUND_MAP* record = names.Find(name);
  return record ? record->index : -1;
}

// Falls back to 0 even when the music list is empty, so the result does not prove that a track
// exists.
int32_t HOMAudio::GetDefaultMusic() { return defaultMusic_ < 0 ? 0 : defaultMusic_; }

int32_t HOMAudio::GetStartMusic() { return startMusic_ >= 0 ? startMusic_ : GetDefaultMusic(); }

bool HOMAudio::IsEventUnique(int32_t index) {
  return index >= 0 && index < GetEventCount() && events_[static_cast<size_t>(index)]->unique;
}

bool HOMAudio::IsEventInterrupt(int32_t index) {
  return index >= 0 && index < GetEventCount() && events_[static_cast<size_t>(index)]->interrupt;
}

// Pause stings are kept by name, so the index is turned into a name first; one that yields no name
// is not a pause sting.
bool HOMAudio::IsPauseSting(int32_t index) {
  const std::string name = GetStingName(index);
  return !name.empty() && FindName(name, pauseStings_) >= 0;
}

// Needs a current set with at least one track, or the remainder divides by zero. With three
// tracks, position 2 wraps to 0.
int32_t HOMAudio::NextSetIndex() {
  return (setPosition_ + 1) % static_cast<int32_t>(currentSet_->tracks.size());
}

int32_t HOMAudio::RandomSetIndex() { return std::rand() % static_cast<int32_t>(currentSet_->tracks.size()); }

// Leaves index as the caller passed it when there is no current set or it has no tracks.
void HOMAudio::NextMusic(int32_t& index) {
  if (currentSet_ && !currentSet_->tracks.empty()) {
    setPosition_ = NextSetIndex();
    index = FindMusic(currentSet_->tracks[static_cast<size_t>(setPosition_)]);
  }
  if (RemembersSetPosition() && currentSet_) {
    rememberedSet_ = currentSet_;
    rememberedPosition_ = setPosition_;
  }
}

// An unknown name acts like an empty one: no set is current afterwards.
void HOMAudio::PlayMusicSet(const std::string& setName, bool restart) {
  MUSIC_SET* set = setName.empty() ? nullptr : sets_.Find(setName);
  if (!restart && set == currentSet_) return;
  currentSet_ = set;
  setPosition_ = 0;
  audio::AudioManager& manager = audio::AudioManager::Instance();
  // Coming back to the remembered set resumes it without a sting. From remembered position 1 of
  // three tracks it plays 2 if the set advances on re-entry, otherwise 1 again.
  if (RemembersSetPosition() && rememberedSet_ && rememberedSet_ == currentSet_) {
    setPosition_ = rememberedPosition_;
    if (AdvancesOnReentry() && !set->tracks.empty()) {
      setPosition_ = NextSetIndex();
      rememberedPosition_ = setPosition_;
    }
    // The range check also covers a set without tracks, where position 0 is already out of range.
    if (setPosition_ >= 0 && setPosition_ < static_cast<int32_t>(set->tracks.size()))
      manager.SetMusic(set->tracks[static_cast<size_t>(setPosition_)], true);
    return;
  }
  // Leaving a set neither stops the music nor clears the remembered set, so it can be resumed
  // later.
  if (!set) return;
  if (!set->stings.empty())
    manager.PlaySting(set->stings[static_cast<size_t>(std::rand() % static_cast<int32_t>(set->stings.size()))]);
  if (!set->tracks.empty()) {
    setPosition_ = RandomSetIndex();
    manager.SetMusic(set->tracks[static_cast<size_t>(setPosition_)], set->stings.empty());
  }
  if (RemembersSetPosition()) {
    rememberedSet_ = currentSet_;
    rememberedPosition_ = setPosition_;
  }
}

void HOMAudio::PlayMusic(const std::string& musicName, const std::string& stingName) {
  audio::AudioManager& manager = audio::AudioManager::Instance();
  if (!musicName.empty()) {
    // The set is left first, so that NextMusic no longer draws from it, even if the track asked
    // for is already playing.
    if (currentSet_) PlayMusicSet({}, true);
    if (!stingName.empty())
      manager.PlaySting(stingName);
    else if (manager.GetCurrentMusic() == FindMusic(musicName))
      return;
    // After a sting the track is set even when it is already current; without one, that case has
    // returned above.
    manager.SetMusic(musicName, stingName.empty());
  } else if (!stingName.empty()) {
    // A sting alone leaves the music and the current set as they are.
    manager.PlaySting(stingName);
  } else {
    PlayMusicSet({}, true);
    manager.StopMusic(false);
  }
}

}  // namespace hom
