#pragma once
// Sound banks: one sound name for several files, with a rule for choosing
// among them (random, by level, in turn), a volume bias, pitch variation,
// caching and localisation. Read from the Lua table "SoundBank" of one file
// when the back end starts; every sound played by name is looked up here
// first.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "core/named_set.h"

namespace audio {

struct AudioFileEntry {
  std::string filename;
  uint32_t sampleId = 0;  // once loaded
  float bias = 1.0f;
  float pitchRange = 0.0f;
  float pitchMin = 0.0f;
  float pitchMax = 0.0f;
  int32_t size = 0;  // bytes of the sample once loaded
  int32_t forceCache = -1;
  int32_t level = -1;
  bool broken = false;
  bool localized = false;
};

// A group: every file entry that shares a name.
class AudioSubset {
 public:
  enum Mode { kRandom = 0, kByLevel = 1, kCyclic = 2 };

  std::string name;
  std::vector<AudioFileEntry> files;
  ChannelHandle lastChannel = 0;
  int32_t mode = kRandom;
  int32_t lastIndex = -1;
};

class AudioSet {
 public:
  AudioSet() = default;

  void Load(const std::string& path, bool precache);
  // The channel, 0 when the play failed, -1 when there is no group of that
  // name or the chosen file is broken.
  int64_t Play(const std::string& name, int32_t level);
  // The path the entry's file is read from: a localized one from the
  // language's folder.
  std::string GetFilePath(const AudioFileEntry& entry) const;
  void PreloadGroup(AudioSubset& group);
  void PreloadAll();
  void ResetLocalizedSamples();
  void CountSamples(int32_t& files, uint32_t& bytes) const;

  AudioSubset* Find(const std::string& name) const { return groups_.Find(name); }
  int32_t GroupCount() const { return groups_.Count(); }

 private:
  num::NamedSet<AudioSubset*> groups_{true, true};
};

// True when any term of the list (separated by ",;|+") holds under the
// UI's version tags; a leading "!" negates a term.
bool TestVersionConditions(const std::string& conditions);

}  // namespace audio
