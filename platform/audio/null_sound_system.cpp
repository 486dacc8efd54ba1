/*
 * Answers sound calls with a failure value and records why in error_, the only state here. Init
 * leaves the driver code, GetDeviceInfo the device code and the remaining failing calls the
 * not-initialised code. Arguments are ignored, so output pointers are never written and callers
 * must check the result before reading them.
 */
#include "platform/audio/null_sound_system.h"

namespace platform::audio {

// No driver at all; everything after that finds no device started.
bool NullSoundSystem::Init(int32_t, uint32_t) {
  error_ = kErrDriver;
  return false;
}

bool NullSoundSystem::Free() {
  error_ = kErrInit;
  return false;
}

bool NullSoundSystem::GetDeviceInfo(uint32_t, DeviceInfo*) {
  error_ = kErrDevice;
  return false;
}

// Expands to two statements, so it has to be the whole body of a function; under an if without
// braces, the return would run regardless.
#define PZ_NO_DEVICE(value) \
  error_ = kErrInit;        \
  return value

bool NullSoundSystem::GetInfo(Info*) { PZ_NO_DEVICE(false); }
// Reading the code does not clear it. After a failed Init it gives kErrDriver, until another
// failing call overwrites it.
int32_t NullSoundSystem::ErrorGetCode() { return error_; }
bool NullSoundSystem::Pause() { PZ_NO_DEVICE(false); }
bool NullSoundSystem::Start() { PZ_NO_DEVICE(false); }
Handle NullSoundSystem::SampleLoad(const void*, uint32_t, uint32_t, uint32_t) { PZ_NO_DEVICE(0); }
Handle NullSoundSystem::SampleGetChannel(Handle, bool) { PZ_NO_DEVICE(0); }
bool NullSoundSystem::SampleGetInfo(Handle, SampleInfo*) { PZ_NO_DEVICE(false); }
// -1 and not 0, which would read as a valid count of no channels.
int32_t NullSoundSystem::SampleGetChannels(Handle, Handle*) { PZ_NO_DEVICE(-1); }
bool NullSoundSystem::SampleFree(Handle) { PZ_NO_DEVICE(false); }
Handle NullSoundSystem::StreamCreateFile(const std::string&, uint32_t) { PZ_NO_DEVICE(0); }
Handle NullSoundSystem::StreamCreatePush(uint32_t, uint32_t, uint32_t) { PZ_NO_DEVICE(0); }
// The same value Channel::PushData gives for a channel that takes no pushed data.
uint32_t NullSoundSystem::StreamPutData(Handle, const void*, uint32_t) { PZ_NO_DEVICE(kBadFlags); }
bool NullSoundSystem::StreamFree(Handle) { PZ_NO_DEVICE(false); }
Handle NullSoundSystem::MusicLoad(const void*, uint32_t, uint32_t) { PZ_NO_DEVICE(0); }
bool NullSoundSystem::MusicFree(Handle) { PZ_NO_DEVICE(false); }
bool NullSoundSystem::ChannelPlay(Handle, bool) { PZ_NO_DEVICE(false); }
bool NullSoundSystem::ChannelStop(Handle) { PZ_NO_DEVICE(false); }
bool NullSoundSystem::ChannelPause(Handle) { PZ_NO_DEVICE(false); }
// Stopped is an ordinary state, so code that polls for the end of a sound finishes instead of
// waiting.
uint32_t NullSoundSystem::ChannelIsActive(Handle) { PZ_NO_DEVICE(kActiveStopped); }
bool NullSoundSystem::ChannelSetAttribute(Handle, uint32_t, float) { PZ_NO_DEVICE(false); }
bool NullSoundSystem::ChannelGetAttribute(Handle, uint32_t, float*) { PZ_NO_DEVICE(false); }
uint32_t NullSoundSystem::ChannelFlags(Handle, uint32_t, uint32_t) { PZ_NO_DEVICE(kBadFlags); }
bool NullSoundSystem::ChannelGetInfo(Handle, ChannelInfo*) { PZ_NO_DEVICE(false); }
uint32_t NullSoundSystem::ChannelGetLevel(Handle) { PZ_NO_DEVICE(kBadLevel); }
uint64_t NullSoundSystem::ChannelGetLength(Handle, uint32_t) { PZ_NO_DEVICE(kBadLength); }
uint64_t NullSoundSystem::ChannelGetPosition(Handle, uint32_t) { PZ_NO_DEVICE(kBadLength); }
bool NullSoundSystem::ChannelSetPosition(Handle, uint64_t, uint32_t) { PZ_NO_DEVICE(false); }
// Negative because 0 seconds would be a valid answer for 0 bytes.
double NullSoundSystem::ChannelBytes2Seconds(Handle, uint64_t) { PZ_NO_DEVICE(-1.0); }
uint64_t NullSoundSystem::ChannelSeconds2Bytes(Handle, double) { PZ_NO_DEVICE(kBadLength); }

#undef PZ_NO_DEVICE

}  // namespace platform::audio
