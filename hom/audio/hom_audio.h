#pragma once
// The framework's sound description. The engine's audio manager plays by
// name what a description lists; this one lists the game's sounds from two
// files: the sound bank ("sounds/soundbank.lua"), whose names become the
// sound events, and the sound map ("infos/soundmap.lua"), which sorts names
// into music, stings, pause stings and loops, flags events as unique or
// interrupting, and gathers music into named music sets. Music files found
// in "music/" that the map does not name are music too.
//
// A music set plays one of its stings (when it has any) and then its
// tracks, one after the other from a random first one. A "sting_pause"
// entry is a sting like "sting" in every way, its sets included; it only
// differs in that the music it interrupts resumes where it was.
//
// The engine's audio manager owns the description once it is started with
// it; the framework audio manager makes it through the policy object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_data.h"
#include "core/named_set.h"

namespace hom {

class HOMAudio : public audio::AudioData {
 public:
  struct SOUND_MAP {
    std::string name;
    int32_t index = 0;  // the position in its list
    bool unique = false;
    bool interrupt = false;
  };
  struct MUSIC_SET {
    std::string name;
    std::vector<std::string> stings;
    std::vector<std::string> tracks;
  };

  // Reads the sound bank's names and the sound map at the path.
  explicit HOMAudio(const std::string& soundMapPath);
  ~HOMAudio() override;
  HOMAudio(const HOMAudio&) = delete;
  HOMAudio& operator=(const HOMAudio&) = delete;

  // The music "theme_main" (0 without one) and the music "theme_loading"
  // (else the default) when the map or the music folder names them.
  int32_t GetDefaultMusic() override;
  int32_t GetStartMusic() override;
  std::string GetMusicFolder() override { return "music/"; }
  bool IsEventUnique(int32_t index) override;
  bool IsEventInterrupt(int32_t index) override;
  int32_t GetMusicCount() override { return static_cast<int32_t>(music_.size()); }
  int32_t GetStingCount() override { return static_cast<int32_t>(stings_.size()); }
  int32_t GetEventCount() override { return static_cast<int32_t>(events_.size()); }
  int32_t GetLoopCount() override { return static_cast<int32_t>(loops_.size()); }
  std::string GetMusicName(int32_t index) override { return NameAt(music_, index); }
  std::string GetStingName(int32_t index) override { return NameAt(stings_, index); }
  std::string GetEventName(int32_t index) override { return NameAt(events_, index); }
  std::string GetLoopName(int32_t index) override { return NameAt(loops_, index); }
  // The current set's next track when a set is current; else the index
  // stays and the same music plays again.
  void NextMusic(int32_t& index) override;
  bool IsPauseSting(int32_t index) override;
  int32_t FindMusic(const std::string& name) override { return IndexIn(musicNames_, name); }
  int32_t FindSting(const std::string& name) override { return IndexIn(stingNames_, name); }
  int32_t FindEvent(const std::string& name) override { return IndexIn(eventNames_, name); }
  int32_t FindLoop(const std::string& name) override { return IndexIn(loopNames_, name); }

  // Choices a game's description may change. The first two are asked only
  // while the current set has tracks.
  virtual int32_t NextSetIndex();
  virtual int32_t RandomSetIndex();
  // Whether a set played again goes on from the track it had reached.
  virtual bool RemembersSetPosition() { return false; }
  // With a remembered position: whether the set moves on one track first.
  virtual bool AdvancesOnReentry() { return false; }
  // The music transition the framework audio manager sets up at start.
  virtual bool UsesMusicTransition() { return false; }
  virtual bool TransitionFadesIn() { return false; }
  virtual bool TransitionFadesOutFirst() { return UsesMusicTransition(); }
  virtual float GetTransitionTime() { return 1.0f; }
  // Whether the sound banks are preloaded when the framework registers its
  // content.
  virtual bool DeferredPrecaching() { return false; }

  // Makes the set current and starts it; nothing when it is current
  // already, unless restart is set. The empty name (or an unknown one)
  // clears the current set and leaves the music playing.
  void PlayMusicSet(const std::string& setName, bool restart);
  // Plays a music (after a sting when one is named) outside any set; a
  // sting alone plays over what plays; neither stops the music.
  void PlayMusic(const std::string& musicName, const std::string& stingName);

  const MUSIC_SET* FindMusicSet(const std::string& name) const { return sets_.Find(name); }
  int32_t GetMusicSetCount() const { return sets_.Count(); }
  const MUSIC_SET* GetCurrentSet() const { return currentSet_; }
  int32_t GetSetPosition() const { return setPosition_; }

 protected:
  // The distinct non-empty names of the bank's "SoundBank" entries, first
  // spelling and file order kept; false when the file cannot be run.
  static bool LoadSoundBankNames(const std::string& path, std::vector<std::string>& names);
  // The music files on disk, names without folder and extension.
  void ListMusicFiles(std::vector<std::string>& names);
  void LoadSoundMap(const std::string& path, std::vector<std::string>& bankNames);
  // The position of the first name equal without regard to case, or -1.
  static int32_t FindName(const std::string& name, const std::vector<std::string>& list);
  static bool RemoveName(const std::string& name, std::vector<std::string>& list);

 private:
  using Records = std::vector<std::unique_ptr<SOUND_MAP>>;
  using Names = num::NamedSet<SOUND_MAP*>;

  static std::string NameAt(const Records& list, int32_t index);
  static int32_t IndexIn(const Names& names, const std::string& name);
  static void Append(Records& list, Names& names, std::unique_ptr<SOUND_MAP> record);
  MUSIC_SET* FindOrMakeSet(const std::string& name);

  // The lists own their records; the name sets find the first record of a
  // name (a repeated name gets its own index but is not found by name).
  Names eventNames_{false, true, false};
  Names loopNames_{false, true, false};
  Names musicNames_{false, true, false};
  Names stingNames_{false, true, false};
  Records events_;
  Records loops_;
  Records music_;
  Records stings_;
  num::NamedSet<MUSIC_SET*> sets_{true, true, false};
  MUSIC_SET* currentSet_ = nullptr;
  MUSIC_SET* rememberedSet_ = nullptr;
  int32_t setPosition_ = 0;
  int32_t rememberedPosition_ = 0;
  std::vector<std::string> pauseStings_;
  int32_t defaultMusic_ = -1;
  int32_t startMusic_ = -1;
};

}  // namespace hom
