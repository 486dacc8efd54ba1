#pragma once
// The sound layer over OpenAL Soft: samples decoded by libsndfile into
// buffers, streams fed from libsndfile or libopenmpt, push streams fed by
// the program, one source per channel. One lock guards everything; on a
// real device a feeder thread tops up the streams every 10 ms, on a
// loopback device Render does it between the blocks it mixes, so a test
// reads the mix sample by sample with nothing left to timing.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/audio/al_device.h"
#include "platform/audio/channel.h"
#include "platform/audio/sound_system.h"

namespace platform::audio {

class OpenAlSoundSystem : public SoundSystem {
 public:
  // loopback: the output is rendered into memory by Render, never heard.
  explicit OpenAlSoundSystem(bool loopback);
  ~OpenAlSoundSystem() override;

  bool Init(int32_t device, uint32_t freq) override;
  bool Free() override;
  bool IsInitialised() const override;
  bool GetDeviceInfo(uint32_t index, DeviceInfo* info) override;
  bool GetInfo(Info* info) override;
  int32_t ErrorGetCode() override;
  bool Pause() override;
  bool Start() override;

  Handle SampleLoad(const void* data, uint32_t length, uint32_t max, uint32_t flags) override;
  Handle SampleGetChannel(Handle sample, bool onlyNew) override;
  bool SampleGetInfo(Handle sample, SampleInfo* info) override;
  int32_t SampleGetChannels(Handle sample, Handle* channels) override;
  bool SampleFree(Handle sample) override;

  Handle StreamCreateFile(const std::string& path, uint32_t flags) override;
  Handle StreamCreatePush(uint32_t freq, uint32_t channels, uint32_t flags) override;
  uint32_t StreamPutData(Handle stream, const void* data, uint32_t bytes) override;
  bool StreamFree(Handle stream) override;

  Handle MusicLoad(const void* data, uint32_t length, uint32_t flags) override;
  bool MusicFree(Handle music) override;

  bool ChannelPlay(Handle channel, bool restart) override;
  bool ChannelStop(Handle channel) override;
  bool ChannelPause(Handle channel) override;
  uint32_t ChannelIsActive(Handle channel) override;
  bool ChannelSetAttribute(Handle channel, uint32_t attribute, float value) override;
  bool ChannelGetAttribute(Handle channel, uint32_t attribute, float* value) override;
  uint32_t ChannelFlags(Handle channel, uint32_t flags, uint32_t mask) override;
  bool ChannelGetInfo(Handle channel, ChannelInfo* info) override;
  uint32_t ChannelGetLevel(Handle channel) override;
  uint64_t ChannelGetLength(Handle channel, uint32_t mode) override;
  uint64_t ChannelGetPosition(Handle channel, uint32_t mode) override;
  bool ChannelSetPosition(Handle channel, uint64_t position, uint32_t mode) override;
  double ChannelBytes2Seconds(Handle channel, uint64_t bytes) override;
  uint64_t ChannelSeconds2Bytes(Handle channel, double seconds) override;

  // Loopback only: mixes frames of interleaved stereo floats into out,
  // feeding the streams between blocks. While the output is paused nothing
  // advances and out is silence. False when not a loopback layer or not
  // initialised.
  bool Render(float* out, uint32_t frames);
  // Takes back played buffers, queues more and lets spent sample channels
  // go. The feeder thread calls it; tests may too.
  void Service();
  // Live channels (spent ones not yet let go included).
  int32_t ChannelCount();

  // Playback rates a channel may take.
  static constexpr uint32_t kMinRate = 100;
  static constexpr uint32_t kMaxRate = 200000;

 private:
  class Guard;
  Channel* FindChannel(Handle handle);
  Handle NewHandle();
  Handle AddChannel(std::unique_ptr<Channel> channel);
  bool FreeChannel(Handle handle, Channel::Kind kind);
  void ServiceLocked();
  void FeederLoop();
  void FreeLocked();

  const bool loopback_;
  mutable std::mutex mutex_;
  AlDevice device_;
  bool paused_ = false;
  Handle nextHandle_ = 1;
  std::unordered_map<Handle, SampleData> samples_;
  std::unordered_map<Handle, std::unique_ptr<Channel>> channels_;
  std::thread feeder_;
  std::condition_variable wake_;
  bool stopFeeder_ = false;
};

// A loopback layer for tests and benchmarks.
std::unique_ptr<OpenAlSoundSystem> CreateLoopbackSoundSystem();

}  // namespace platform::audio
