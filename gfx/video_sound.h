#pragma once
// The sound of the video clips. The clip player hands each clip's decoded
// sound to an audio interface of the program's (BassStreamInterface, made by
// AudioInterfaceFac), which feeds it into a push stream of the audio back
// end; the sound plays as it arrives, so picture and sound stay together
// through the clip clock alone.
//
// The audio back end stands above the renderer, so it reaches the streams
// through VideoSoundOutput: its push streams and its device-ready flag. The
// audio subsystem installs its own at start-up; until then a counting output
// stands in, which plays nothing and whose device is not ready unless a test
// says so.

#include <cstdint>
#include <map>
#include <memory>

#include "platform/video/audio_sink.h"

namespace gfx {

class VideoSoundOutput {
 public:
  virtual ~VideoSoundOutput();
  // The audio back end has initialised its device; no stream is made while
  // it has not.
  virtual bool DeviceReady() = 0;
  // A push stream of 32-bit float samples, channels interleaved; 0 when none
  // could be made.
  virtual uint32_t CreateStream(int32_t frequency, int32_t channels) = 0;
  // Queues the bytes on the stream; they play once the stream is started.
  virtual void PutData(uint32_t stream, const float* samples, uint32_t bytes) = 0;
  virtual void SetVolume(uint32_t stream, float volume) = 0;
  // Starts the stream without restarting it when it already plays.
  virtual void Play(uint32_t stream) = 0;
  virtual void FreeStream(uint32_t stream) = 0;
};

// What a counting output saw of one stream.
struct CountedSoundStream {
  int32_t frequency = 0;
  int32_t channels = 0;
  uint64_t bytes = 0;  // put in total
  int32_t puts = 0;
  int32_t plays = 0;
  float volume = -1.0f;  // the last volume set; -1 before any
  bool playing = false;
  bool freed = false;
};

// Plays nothing; counts what it is handed, stream by stream.
class CountingVideoSoundOutput : public VideoSoundOutput {
 public:
  bool DeviceReady() override { return deviceReady; }
  uint32_t CreateStream(int32_t frequency, int32_t channels) override;
  void PutData(uint32_t stream, const float* samples, uint32_t bytes) override;
  void SetVolume(uint32_t stream, float volume) override;
  void Play(uint32_t stream) override;
  void FreeStream(uint32_t stream) override;

  // Null for a handle it never made.
  const CountedSoundStream* Stream(uint32_t handle) const;
  // Streams made so far, freed ones included.
  int32_t StreamCount() const { return static_cast<int32_t>(streams_.size()); }
  uint32_t LastHandle() const { return nextHandle_ - 1; }

  bool deviceReady = false;
  // When set, stream creation fails as a full mixer would.
  bool refuseStreams = false;

 private:
  std::map<uint32_t, CountedSoundStream> streams_;
  uint32_t nextHandle_ = 1;
};

// The output the video streams use; not owned. Null puts the process-wide
// counting output back (device not ready).
void SetVideoSoundOutput(VideoSoundOutput* output);
VideoSoundOutput& GetVideoSoundOutput();
CountingVideoSoundOutput& DefaultVideoSoundOutput();

}  // namespace gfx

// The audio interface of one clip with sound: a push stream made when the
// audio device is ready, fed with every block the clip player decodes.
class BassStreamInterface : public platform::video::AudioSink {
 public:
  BassStreamInterface(const platform::video::Clip* clip, int32_t channels, int32_t frequency);
  ~BassStreamInterface() override;

  // frames x channels interleaved samples. Nothing without a stream, a
  // count or channels. After the push, while the application's window is
  // active and not idling, the stream takes the sound-effects volume and is
  // started; otherwise the sound waits queued.
  void Push(const float* interleaved, int frames) override;
  // Frees the stream; nothing is pushed after this.
  void Release() override;

  int32_t Frequency() const { return frequency_; }
  int32_t Channels() const { return channels_; }
  const platform::video::Clip* GetClip() const { return clip_; }
  uint32_t Handle() const { return handle_; }

 private:
  int32_t frequency_;
  int32_t channels_;
  const platform::video::Clip* clip_;
  uint32_t handle_ = 0;
};

// The program's audio interface factory, installed on the video manager.
class AudioInterfaceFac : public platform::video::AudioSinkFactory {
 public:
  std::unique_ptr<platform::video::AudioSink> Create(const platform::video::Clip& clip, int channels,
                                                     int rate) override;
};
