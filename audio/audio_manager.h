#pragma once
// The engine's audio manager: turns the names of a sound description into
// back-end calls. It starts the back end with the description's sound-bank
// file, applies the player's volumes, finds music files on disk, plays music
// by index or name with transitions, stings and automatic continuation,
// collects sound-event requests and plays each once per frame (the number of
// requests is the level the banks choose by), keeps loops playing while
// they have holders, and streams voice-overs from disk.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_data.h"
#include "core/counter.h"
#include "core/named_set.h"

namespace audio {

class AudioManager {
 public:
  struct MUSIC_MAP {
    std::string name;  // file name without folder and extension
    std::string path;
  };
  struct VO_DATA {
    std::string name;
    std::string path;
  };
  struct EventChannel {
    ChannelHandle channel;
    float startVolume;
  };
  struct EventRecord {
    int32_t requests = 0;
    float volume = 1.0f;
    float retriggerDelay = 0.0f;
    bool unique = false;
    bool interrupt = false;
    std::vector<EventChannel> channels;  // oldest first
  };
  struct LoopRecord {
    ChannelHandle channel = 0;
    int32_t users = 0;
    float volume = 1.0f;
  };

  // The manager, made on first use.
  static AudioManager& Instance();
  // Whether it has been made.
  static bool Exists();
  // Deletes it when it was made.
  static void Destroy();

  virtual ~AudioManager();

  // Starts the back end and takes the description (deleted on release when
  // owned). False when there is no description or the back end cannot start.
  bool Init(AudioData* description, bool owns, bool startMusic);
  void Release();
  virtual void Update(float frameSeconds);

  // Music.
  void SetMusic(const std::string& name, bool start);
  void SetMusicIndex(int32_t index, bool start);
  void PlayMusicByIndex(int32_t index, bool immediate);
  void PlayCurrentMusic(bool immediate) { PlayMusicByIndex(currentMusic_, immediate); }
  void PlaySting(const std::string& name);
  void PlayStingByIndex(int32_t index);
  void StopMusic(bool immediate);
  void DisableMusic();
  void ResumeMusic(bool useDefault);
  void SetMusicTransition(float seconds, bool fadeIn, bool fadeOutFirst);
  bool IsMusicPlaying();
  std::string GetMusicPath(const std::string& name);
  float GetMusicPos();
  void SetMusicPos(float seconds);
  float GetMusicLength();

  // Sound events and loops by name.
  void PlaySound(const std::string& name, bool force);
  void PlaySoundAtVolume(const std::string& name, float volume, bool force);
  void SetSoundVolume(const std::string& name, float factor);
  void StopSound(const std::string& name);
  bool IsSoundPlaying(const std::string& name);
  float GetSoundPos(const std::string& name);
  bool HasSound(const std::string& name);
  void StartLoop(const std::string& name);
  void StopLoop(const std::string& name, bool all);
  void SetLoopVolume(const std::string& name, float factor);

  // By index.
  void RequestEvent(int32_t index, bool force, float volume);
  void FlushEventRequests();
  void SetEventVolume(int32_t index, float factor);
  void StopEvent(int32_t index);
  void StopAllEvents();
  bool IsEventPlaying(int32_t index);
  float GetEventPos(int32_t index);
  int32_t FindEventChannel(ChannelHandle channel, int32_t index);
  void StartLoopIndex(int32_t index, float volume);
  void StopLoopIndex(int32_t index, bool all);
  void SetLoopIndexVolume(int32_t index, float factor);
  void RestoreLoopVolumes();
  void MuteLoops(bool mute);

  // Voice-overs.
  void EnumerateStreamedVO();
  bool PlayVO(const std::string& name, float volume, ChannelHandle* outChannel = nullptr);
  void StopVO();
  bool IsVOPlaying();
  bool HasStreamedVO(const std::string& name) const { return voices_.Contains(name); }

  AudioData* GetDescription() const { return description_; }
  int32_t GetCurrentMusic() const { return currentMusic_; }
  ChannelHandle GetMusicChannel() const { return musicChannel_; }
  ChannelHandle GetVoiceChannel() const { return voiceChannel_; }
  bool IsStingPlaying() const { return stingPlaying_; }
  bool IsMusicOn() const { return musicOn_; }
  int32_t GetFadeState() const { return fadeState_; }
  const num::NamedSet<MUSIC_MAP*>& GetMusicMap() const { return musicMap_; }
  const EventRecord* GetEvent(int32_t index) const;
  const LoopRecord* GetLoop(int32_t index) const;

 protected:
  AudioManager() = default;

 private:
  void ScanMusicFiles();
  // ownFade: the manager fades the music in itself, so the back end's
  // crossfade does not fade it in as well.
  void StartMusicNow(int32_t index, bool ownFade = false);
  void StartMusicFadingIn(int32_t index);
  void UpdateSounds(float frameSeconds, bool soundAudible);
  void OnMusicEnded(bool musicAudible);
  bool WindowAllowsUpdate() const;

  AudioData* description_ = nullptr;
  bool ownsDescription_ = true;
  std::vector<uint32_t> musicSamples_;
  std::vector<uint32_t> stingSamples_;
  bool haveMusicSamples_ = false;
  bool haveStingSamples_ = false;
  ChannelHandle musicChannel_ = 0;
  int32_t currentMusic_ = -1;
  int32_t threshold_ = 5;
  float endCheckDelay_ = 1.0f;
  bool stingPlaying_ = false;
  bool resume_ = false;
  bool musicOn_ = true;
  bool precache_ = true;
  bool precacheBanks_ = true;
  uint32_t savedPosition_ = 0;
  math::Counter transition_{1.0f, -1.0f};
  bool fadeInOnChange_ = false;
  bool fadeOutFirst_ = false;
  int32_t pendingMusic_ = -1;
  int32_t fadeState_ = 0;
  num::NamedSet<MUSIC_MAP*> musicMap_{true, true};
  // Events, loops and voice-overs.
  std::vector<EventRecord> events_;
  std::vector<LoopRecord> loops_;
  float retriggerGap_ = 0.5f;
  bool requestsPending_ = false;
  bool eventsBusy_ = false;
  bool loopsBusy_ = false;
  num::NamedSet<VO_DATA*> voices_{true, true};
  VO_DATA* voiceRecord_ = nullptr;
  ChannelHandle voiceChannel_ = 0;
  int32_t musicCount_ = 0;
  int32_t stingCount_ = 0;
};

}  // namespace audio
