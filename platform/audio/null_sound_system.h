/*
 * Declares a SoundSystem that can stand wherever the interface is expected, so callers need no
 * branch for silence. Its calls do no work and touch no audio library; they return a failure value
 * and leave a code for ErrorGetCode to report. No order of calls is needed, since nothing done
 * earlier changes a later result except that code.
 */
#pragma once
// The sound layer of a program without sound: no device ever opens, so the
// back end stays off and every call answers as the real layer does before
// its device is up. Chosen where sound is switched off on purpose.

#include "platform/audio/sound_system.h"

namespace platform::audio {

class NullSoundSystem : public SoundSystem {
 public:
  bool Init(int32_t device, uint32_t freq) override;
  bool Free() override;
  // Stays false even after Init, and leaves error_ alone, so it can be asked between a failing
  // call and ErrorGetCode.
  bool IsInitialised() const override { return false; }
  bool GetDeviceInfo(uint32_t index, DeviceInfo* info) override;
  bool GetInfo(Info* info) override;
  // Gives the code of the latest failing call only, so read it before making another.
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

 private:
  // kOk until the first failing call; nothing sets it back afterwards. It has no lock of its own.
  int32_t error_ = kOk;
};

}  // namespace platform::audio
