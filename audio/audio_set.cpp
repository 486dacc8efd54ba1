/*
 * Turns a sound name into one playable sample. Load reads the bank records from a Lua file and
 * groups those that share a name; Play then picks a file from the group by its mode, loads it if
 * needed and hands it to the Audio back end with the entry's bias and pitch. Load must run first,
 * since Play answers -1 for a name without a group. Sample ids and broken marks live in the
 * entries, so Load, Play and the preload methods share one loading state.
 */
#include "audio/audio_set.h"

#include <cstdlib>

#include "app/version_tags.h"
#include "base/log.h"
#include "core/random.h"
#include "core/scripthelper.h"
#include "res/game_rms.h"

namespace audio {

// One true term is enough, so the list is an OR. The list "a, ,b" tests "a" and then "b"; the
// blank term is skipped. An empty list returns false, which is why Load checks for an empty
// Version before calling this.
bool TestVersionConditions(const std::string& conditions) {
  size_t start = 0;
  while (start <= conditions.size()) {
    size_t end = conditions.find_first_of(",;|+", start);
    if (end == std::string::npos) end = conditions.size();
    std::string term = conditions.substr(start, end - start);
    const size_t a = term.find_first_not_of(" \t");
    const size_t b = term.find_last_not_of(" \t");
    term = a == std::string::npos ? std::string() : term.substr(a, b - a + 1);
    if (!term.empty() && VersionTags::Instance().TestCondition(term)) return true;
    start = end + 1;
  }
  return false;
}

void AudioSet::Load(const std::string& path, bool precache) {
  script::LuaState* state = script::CreateLuaState(false);
  if (!state || !script::LoadScriptFile(state, path)) {
    LOG(MSG_ERROR) << "Unable to load audio-set " << path << "!";
    if (state) script::CloseLuaState(state);
    return;
  }
  Audio& audio = Audio::Instance();
  const script::LuaObject table = script::GetGlobal(state, "SoundBank");
  const int n = table.IsTable() ? table.GetLength() : 0;
  for (int i = 1; i <= n; ++i) {
    const script::LuaObject record = table.GetByIndex(i);
    if (!record.IsTable()) continue;
    const std::string version = script::ReadString(record, "Version", "");
    if (!version.empty() && !TestVersionConditions(version)) continue;
    const std::string name = script::ReadString(record, "Name", "");
    AudioSubset* group = groups_.Find(name);
    if (!group) {
      group = new AudioSubset;
      group->name = name;
      groups_.Insert(name, group);
    }
    AudioFileEntry entry;
    entry.filename = script::ReadString(record, "Filename", "");
    entry.bias = script::ReadFloat(record, "SoundBias", 1.0f);
    entry.pitchRange = script::ReadFloat(record, "PitchRand", 0.0f);
    entry.pitchMin = script::ReadFloat(record, "PitchRandMin", 0.0f);
    entry.pitchMax = script::ReadFloat(record, "PitchRandMax", 0.0f);
    // Above 0 the file is loaded here whatever precache says, 0 leaves it for a later Play or
    // preload, and a negative value follows precache.
    entry.forceCache = script::ReadInt(record, "ForceCache", -1);
    entry.level = script::ReadInt(record, "Level", -1);
    entry.localized = script::ReadBool(record, "Localized", false);
    const bool cyclic = script::ReadBool(record, "Cyclic", false);
    if (entry.forceCache > 0 || (precache && entry.forceCache < 0)) {
      const std::string file = GetFilePath(entry);
      entry.sampleId = audio.FindOrLoadSample(file, false);
      if (!entry.sampleId) LOG(MSG_WARNING) << "SFX: error loading sample " << file;
      entry.size = entry.sampleId ? static_cast<int32_t>(audio.GetSampleLength(entry.sampleId)) : 0;
    }
    // The mode belongs to the whole group: one record with a level above 0 or the cyclic flag
    // switches it, and with mixed records the last such one wins.
    if (entry.level > 0)
      group->mode = AudioSubset::kByLevel;
    else if (cyclic)
      group->mode = AudioSubset::kCyclic;
    group->files.push_back(std::move(entry));
  }
  script::CloseLuaState(state);
  int32_t files = 0;
  uint32_t bytes = 0;
  CountSamples(files, bytes);
  LOG(MSG_INIT) << "Audio files " << files << "(" << (bytes / 1024) << "kb)";
}

std::string AudioSet::GetFilePath(const AudioFileEntry& entry) const {
  const GameRMS* store = GameRMS::Instance();
  if (!entry.localized || !store) return entry.filename;
  // With the language "de", "sfx/menu/yes.wav" becomes "de/yes.wav": the folder given in the bank
  // is dropped.
  const size_t slash = entry.filename.find_last_of("/\\");
  const std::string bare = slash == std::string::npos ? entry.filename : entry.filename.substr(slash + 1);
  return store->GetLanguage() + "/" + bare;
}

int64_t AudioSet::Play(const std::string& name, int32_t level) {
  AudioSubset* group = groups_.Find(name);
  if (!group || group->files.empty()) return -1;
  const int32_t n = static_cast<int32_t>(group->files.size());
  int32_t index = 0;
  if (group->mode == AudioSubset::kRandom) {
    index = std::rand() % n;
  } else if (group->mode == AudioSubset::kCyclic) {
    // lastIndex starts at -1, so a group of three plays 0, 1, 2 and then 0 again.
    index = (group->lastIndex + 1) % n;
  } else if (level > 0) {
    // Searches from the back for a file whose level does not exceed the request, so a group must
    // list its files by rising level. With levels 1, 3, 5 and a request of 4, index 1 is taken;
    // when nothing matches, index 0 stays chosen.
    for (int32_t i = n - 1; i >= 1; --i)
      if (group->files[static_cast<size_t>(i)].level <= level) {
        index = i;
        break;
      }
  }
  group->lastIndex = index;
  AudioFileEntry& file = group->files[static_cast<size_t>(index)];
  Audio& audio = Audio::Instance();
  if (file.sampleId == 0) {
    if (file.broken) return -1;
    const std::string path = GetFilePath(file);
    file.sampleId = audio.FindOrLoadSample(path, false);
    if (!file.sampleId) {
      // The mark makes later plays of this entry return -1 at once instead of searching for the
      // file on each request.
      file.broken = true;
      LOG(MSG_WARNING) << "SFX: error playing sample " << name << ", couldn't find file " << path;
    }
  }
  group->lastChannel = audio.PlaySample(file.sampleId, file.bias);
  if (group->lastChannel) {
    num::Random& random = num::Random::Global();
    // A proper min/max pair takes precedence over the symmetric range.
    if (file.pitchMin < file.pitchMax) {
      audio.SetPitch(group->lastChannel, random.RangeFloat(file.pitchMin, file.pitchMax));
    } else if (file.pitchRange > 0.0f) {
      // A variation around the file's own pitch: a factor drawn from
      // [-range, +range] would play it near the lowest rate.
      audio.SetPitch(group->lastChannel, 1.0f + random.RangeFloat(-file.pitchRange, file.pitchRange));
    }
  }
  return group->lastChannel;
}

void AudioSet::PreloadGroup(AudioSubset& group) {
  Audio& audio = Audio::Instance();
  for (AudioFileEntry& file : group.files) {
    if (file.broken || file.sampleId) continue;
    const std::string path = GetFilePath(file);
    file.sampleId = audio.FindOrLoadSample(path, false);
    if (file.sampleId) {
      file.size = static_cast<int32_t>(audio.GetSampleLength(file.sampleId));
    } else {
      LOG(MSG_WARNING) << "SFX: error loading sample " << path;
      file.broken = true;
      file.size = 0;
    }
  }
}

void AudioSet::PreloadAll() {
  for (AudioSubset* group : groups_) PreloadGroup(*group);
}

// Clearing the id makes the next Play or PreloadGroup build the path again, now with the store's
// current language.
void AudioSet::ResetLocalizedSamples() {
  for (AudioSubset* group : groups_)
    for (AudioFileEntry& file : group->files)
      if (file.localized && file.sampleId) file.sampleId = 0;
}

void AudioSet::CountSamples(int32_t& files, uint32_t& bytes) const {
  files = 0;
  bytes = 0;
  for (const AudioSubset* group : groups_)
    for (const AudioFileEntry& file : group->files) {
      // An entry that has not been measured yet counts as a file but adds no bytes.
      ++files;
      bytes += static_cast<uint32_t>(file.size > 0 ? file.size : 0);
    }
}

}  // namespace audio
