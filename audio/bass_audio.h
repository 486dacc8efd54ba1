#pragma once
// The audio back end over the platform's BASS-shaped sound layer: the
// device, the volume model, music with crossfades, the voice-over stream,
// channel operations, pause and resume with the stops and seeks asked for
// meanwhile, and the per-frame update.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/audio.h"
#include "platform/audio/sound_system.h"

namespace audio {

class BassAudio : public Audio {
 public:
  // Without a layer, Init opens the system's default output device.
  explicit BassAudio(std::unique_ptr<platform::audio::SoundSystem> system = nullptr);
  ~BassAudio() override;

  // The layer Init starts; only while the back end is not initialised.
  void SetSoundSystem(std::unique_ptr<platform::audio::SoundSystem> system);

  bool Init(const std::string& bankPath, bool precache) override;
  void Shutdown() override;
  void Update(float frameSeconds) override;
  ChannelHandle PlayMusic(const std::string& path, float volume, bool loop) override;
  ChannelHandle PlayMusicSample(uint32_t sampleId, float volume, bool loop) override;
  uint32_t LoadSample(const vfs::FileBuffer& file, bool loop) override;
  ChannelHandle PlaySample(uint32_t sampleId, float volume) override;
  bool CanCrossfade() override { return true; }
  ChannelHandle CrossfadeMusic(const std::string& path, float fadeOut, float fadeIn, float volume, bool loop) override;
  bool CanStream() override { return true; }
  ChannelHandle PlayStream(const std::string& path, float volume) override;
  void SetPitch(ChannelHandle channel, float factor) override;
  void SetChannelVolume(ChannelHandle channel, float volume) override;
  bool IsChannelActive(ChannelHandle channel) override;
  void StopChannel(ChannelHandle channel) override;
  void StopMusicNow() override;
  void PauseAll() override;
  void ResumeAll() override;
  uint32_t GetSampleLength(uint32_t sampleId) override;
  void SetMusicVolume(int32_t volume) override;
  float GetMusicPos() override;
  void SetMusicPos(float seconds) override;
  uint32_t GetMusicPosBytes() override;
  void SetMusicPosBytes(uint32_t bytes) override;
  float GetMusicLength() override;
  float GetStreamPos() override;
  void SetStreamPos(float seconds) override;
  uint32_t GetStreamPosBytes() override;
  void SetStreamPosBytes(uint32_t bytes) override;
  float GetStreamLength() override;
  float GetChannelLevel(ChannelHandle channel) override;
  float GetChannelLength(ChannelHandle channel) override;
  float GetChannelPos(ChannelHandle channel) override;
  void SetChannelPos(ChannelHandle channel, float seconds) override;
  void ReleaseIdleSamples() override;
  int32_t ReleaseBankSamples(const std::string& name, bool force) override;
  void ReleaseAll() override;
  void StopLoopingSamples() override;
  platform::audio::SoundSystem* GetSoundSystem() override;

  ChannelHandle GetOldMusicChannel() const { return oldMusicChannel_; }
  ChannelHandle GetStreamChannel() const { return streamChannel_; }
  const math::Counter& GetFadeOut() const { return fadeOut_; }
  const math::Counter& GetFadeIn() const { return fadeIn_; }
  size_t GetDeferredCount() const { return deferred_.size(); }

  // The log line of the layer's last error.
  // Logs what failed with the sound system's reason for it.
  void LogBassError(const std::string& what, int level);
  // The "AUDIO INFORMATION" block.
  void LogDevices();

 protected:
  bool ReloadSample(Sample& sample) override;

 private:
  struct Deferred {
    ChannelHandle channel;
    int32_t kind;  // 0 stop, 1 seek
    float seconds;
  };
  enum { kStop = 0, kSeek = 1 };

  void ApplyMusicVolume();
  void FreeChannel(ChannelHandle channel, bool stream);
  bool IsSamplePlaying(const Sample& sample);
  void FreeSampleIfIdle(Sample& sample);
  void SeekChannel(ChannelHandle channel, float seconds, float length);

  std::unique_ptr<platform::audio::SoundSystem> system_;
  ChannelHandle oldMusicChannel_ = 0;
  math::Counter fadeOut_{2.0f, -1.0f};
  math::Counter fadeIn_{2.0f, -1.0f};
  float oldTrackScale_ = 1.0f;
  bool oldMusicIsStream_ = false;
  bool musicIsStream_ = false;
  ChannelHandle streamChannel_ = 0;
  std::string streamPath_;
  float streamScale_ = 0.0f;
  bool streamOwned_ = false;
  std::vector<Deferred> deferred_;
  std::set<std::string> failedMusic_;
};

}  // namespace audio
