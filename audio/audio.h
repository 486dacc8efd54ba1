#pragma once
// The audio back end: everything that makes a sound goes through the one
// process-wide instance. Three volume buses (sound effects, music, stream)
// and three kinds of channel: sample channels played from samples loaded
// into memory, the music channel (plus the one fading out during a
// crossfade) and the one stream channel (a voice-over file read from disk).
// This base class keeps the samples by name, remembers names that cannot be
// loaded, plays a sound by name (sound banks first, file second), releases
// samples and runs the one-second music mute fade; BassAudio (bass_audio.h)
// does the rest over the platform's sound layer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/counter.h"
#include "core/hashed_name.h"
#include "core/named_set.h"

namespace vfs {
class FileBuffer;
}
namespace platform::audio {
class SoundSystem;
}

namespace audio {

// A playing sample channel, music or stream of the sound layer; 0 = none.
using ChannelHandle = uint32_t;

class AudioSet;

// One loaded sound file, kept under its file name.
struct Sample {
  uint32_t size = 0;        // bytes of the file
  bool loop = false;
  uint32_t bassSample = 0;  // the layer's sample; 0 while released
  uint32_t id = 0;          // the case-insensitive hash of the name
  std::string name;
};

class Audio {
 public:
  // A name that failed to load; never tried again during the run.
  struct BrokenSamples {};

  // The back end: a BassAudio built on first use, unless another instance
  // was installed.
  static Audio& Instance();
  // Installs the process-wide instance (not owned; null puts the built-in
  // one back). Tests install back ends of their own.
  static void SetInstance(Audio* audio);

  virtual ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The device is up; set by a successful start, cleared by Shutdown and
  // ReleaseAll.
  bool IsInitialised() const { return initialised_; }
  bool IsPaused() const { return paused_; }

  virtual bool Init(const std::string& bankPath, bool precache);
  virtual void Shutdown() = 0;
  virtual void Update(float frameSeconds);
  // The sample id of the file (loaded now when needed); 0 when it cannot be
  // loaded.
  virtual uint32_t FindOrLoadSample(const std::string& path, bool loop);
  virtual void StopMusic();
  virtual ChannelHandle PlayMusic(const std::string& path, float volume, bool loop) = 0;
  virtual ChannelHandle PlayMusicSample(uint32_t sampleId, float volume, bool loop);
  virtual ChannelHandle PlayRandom(const std::vector<util::HashedName>& names, float volume, int32_t level);
  virtual ChannelHandle PlaySound(const std::string& name, float volume);
  virtual ChannelHandle PlaySoundEvent(const std::string& name, float volume, int32_t level);
  virtual uint32_t LoadSample(const vfs::FileBuffer& file, bool loop) = 0;
  virtual ChannelHandle PlaySample(uint32_t sampleId, float volume) = 0;
  virtual bool CanCrossfade() { return false; }
  virtual ChannelHandle CrossfadeMusic(const std::string& path, float fadeOut, float fadeIn, float volume, bool loop);
  virtual bool CanStream() { return false; }
  virtual ChannelHandle PlayStream(const std::string& path, float volume);
  virtual void SetPitch(ChannelHandle channel, float factor) = 0;
  virtual void SetChannelVolume(ChannelHandle channel, float volume) = 0;
  virtual bool IsChannelActive(ChannelHandle channel) = 0;
  virtual void StopChannel(ChannelHandle channel) = 0;
  virtual void StopHandle(ChannelHandle handle);
  virtual void StopMusicNow() = 0;
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;
  // Bytes of the sample's PCM.
  virtual uint32_t GetSampleLength(uint32_t sampleId) = 0;
  virtual void SetSfxVolume(int32_t volume);
  virtual void SetMusicVolume(int32_t volume);
  virtual void SetStreamVolume(int32_t volume);
  virtual float GetMusicPos() { return 0.0f; }
  virtual void SetMusicPos(float /*seconds*/) {}
  virtual uint32_t GetMusicPosBytes() { return 0; }
  virtual void SetMusicPosBytes(uint32_t /*bytes*/) {}
  virtual float GetMusicLength() { return 0.0f; }
  virtual float GetStreamPos() { return 0.0f; }
  virtual void SetStreamPos(float /*seconds*/) {}
  virtual uint32_t GetStreamPosBytes() { return 0; }
  virtual void SetStreamPosBytes(uint32_t /*bytes*/) {}
  virtual float GetStreamLength() { return 0.0f; }
  // The left level 0..1.
  virtual float GetChannelLevel(ChannelHandle /*channel*/) { return 0.0f; }
  virtual float GetChannelLength(ChannelHandle /*channel*/) { return 0.0f; }
  virtual float GetChannelPos(ChannelHandle /*channel*/) { return 0.0f; }
  virtual void SetChannelPos(ChannelHandle /*channel*/, float /*seconds*/) {}
  virtual void MuteMusic(bool mute);
  virtual bool IsMusicMuted();
  virtual void ReleaseIdleSamples() {}
  // Stops the playing channels of samples loaded with the loop flag.
  virtual void StopLoopingSamples() {}
  virtual int32_t ReleaseBankSamples(const std::string& name, bool force);
  // Releases samples and banks and frees the device; the next Init starts
  // it again.
  virtual void ReleaseAll();

  // The sound layer while the device is up (the video streams' push
  // streams use it); null otherwise.
  virtual platform::audio::SoundSystem* GetSoundSystem() { return nullptr; }

  // Sound banks.
  AudioSet* GetBanks() const { return banks_.get(); }
  void PreloadBanks();
  void ResetLocalizedSamples();
  void CountBankSamples(int32_t& files, uint32_t& bytes) const;
  const std::string& GetBankPath() const { return bankPath_; }

  float GetSfxVolume() const { return sfxVolume_; }
  float GetMusicVolume() const { return musicVolume_; }
  float GetStreamVolume() const { return streamVolume_; }
  const std::string& GetMusicName() const { return musicName_; }
  ChannelHandle GetMusicChannel() const { return musicChannel_; }
  Sample* FindSample(uint32_t sampleId) const { return samples_.FindValue(sampleId); }
  bool IsBroken(const std::string& path) const { return broken_.Contains(path); }
  int32_t GetSampleCount() const { return samples_.Count(); }

  // The audibility threshold on the 0..100 scale.
  static constexpr float kAudible = 5.0f;

 protected:
  Audio();
  // Loads the file of a released sample again.
  virtual bool ReloadSample(Sample& sample) { return sample.bassSample != 0; }

  std::string bankPath_;
  ChannelHandle musicChannel_ = 0;
  std::unique_ptr<AudioSet> banks_;
  float sfxVolume_ = 70.0f;
  float musicVolume_ = 70.0f;
  float streamVolume_ = 70.0f;
  std::string musicName_;
  float sfxScale_ = 0.6f;
  float trackScale_ = 1.0f;
  float streamMasterScale_ = 1.0f;
  num::NamedSet<Sample*> samples_{true, true};
  num::NamedSet<BrokenSamples*> broken_{true, true};
  bool initialised_ = false;
  bool paused_ = false;
  // The music mute fade.
  math::Counter muteTimer_{1.0f, -1.0f};
  int32_t muteFrom_ = 0;
  int32_t muteTo_ = 0;
  int32_t muteApplied_ = 0;
  int32_t muteSaved_ = 0;
  bool muted_ = false;

 private:
  void RestartMuteFade(int32_t from);
};

// Stops every playing channel of the sound banks' looping samples (a
// language change).
void StopBankLoops(Audio& audio);

}  // namespace audio
