#pragma once
// The sound layer the audio back end plays through, shaped like the BASS
// library the back end was written for: one device, samples decoded into
// memory and played on channels (at most a given number at once), files
// streamed from disk, tracker modules, push streams fed by the program,
// channel attributes, byte positions and a level meter.
//
// Conventions kept from that library, so the back end's logic stays as
// written:
// - Handles are 32-bit, 0 means none; a handle is never given out twice, and
//   one whose channel ended or was freed reads inactive.
// - A failing call answers 0, false or the all-ones value and leaves an
//   error code (ErrorCode) for the calling thread, read by ErrorGetCode.
// - Positions and lengths are bytes of the channel's PCM. Every channel here
//   plays 16-bit stereo, so one frame is 4 bytes at the channel's own rate.
//
// Two implementations answer it: OpenAL Soft with libsndfile and libopenmpt
// decoding (openal_sound_system.h; its loopback form renders into memory for
// tests and benchmarks) and a null one for a program without sound
// (null_sound_system.h). Every call may come from any thread.

#include <cstdint>
#include <memory>
#include <string>

namespace platform::audio {

using Handle = uint32_t;

enum ErrorCode : int32_t {
  kOk = 0,
  kErrMem = 1,
  kErrFileOpen = 2,
  kErrDriver = 3,
  kErrHandle = 5,
  kErrFormat = 6,
  kErrPosition = 7,
  kErrInit = 8,
  kErrAlready = 14,
  kErrNoChannel = 18,
  kErrIllType = 19,
  kErrIllParam = 20,
  kErrNo3d = 21,
  kErrDevice = 23,
  kErrNoPlay = 24,
  kErrFreq = 25,
  kErrNotFile = 27,
  kErrEmpty = 31,
  kErrNotAvail = 37,
  kErrFileForm = 41,
  kErrCodec = 44,
  kErrEnded = 45,
  kErrUnknown = -1,
};

// Flags of samples, streams and music.
constexpr uint32_t kSampleLoop = 4;
constexpr uint32_t kSampleFloat = 256;  // push stream data are 32-bit floats
constexpr uint32_t kMusicPrescan = 0x20000;

// ChannelIsActive answers.
constexpr uint32_t kActiveStopped = 0;
constexpr uint32_t kActivePlaying = 1;
constexpr uint32_t kActiveStalled = 2;  // a push stream waiting for data
constexpr uint32_t kActivePaused = 3;

// Channel attributes.
constexpr uint32_t kAttribFreq = 1;  // playback rate in Hz; 0 = the channel's own
constexpr uint32_t kAttribVol = 2;   // gain 0..1

constexpr uint32_t kPosByte = 0;

// Device flags of DeviceInfo.
constexpr uint32_t kDeviceEnabled = 1;
constexpr uint32_t kDeviceDefault = 2;
constexpr uint32_t kDeviceInit = 4;

constexpr uint64_t kBadLength = ~uint64_t{0};
constexpr uint32_t kBadLevel = ~uint32_t{0};
constexpr uint32_t kBadFlags = ~uint32_t{0};

struct DeviceInfo {
  std::string name;
  std::string driver;
  uint32_t flags = 0;
};

struct Info {
  uint32_t minRate = 0;  // playback rates a channel may be set to
  uint32_t maxRate = 0;
  uint32_t freq = 0;     // the device's output rate
};

struct SampleInfo {
  uint32_t freq = 0;
  uint32_t channels = 0;
  uint32_t length = 0;  // bytes
  uint32_t max = 0;     // simultaneous playbacks
  uint32_t flags = 0;
};

struct ChannelInfo {
  uint32_t freq = 0;  // the channel's own rate, whatever its frequency attribute
  uint32_t channels = 0;
  uint32_t flags = 0;
};

class SoundSystem {
 public:
  virtual ~SoundSystem() = default;

  // The device: -1 the default one, else an index of GetDeviceInfo.
  virtual bool Init(int32_t device, uint32_t freq) = 0;
  // Frees the device and every sample, stream and music with it.
  virtual bool Free() = 0;
  virtual bool IsInitialised() const = 0;
  // False past the last device.
  virtual bool GetDeviceInfo(uint32_t index, DeviceInfo* info) = 0;
  virtual bool GetInfo(Info* info) = 0;
  // The calling thread's last error.
  virtual int32_t ErrorGetCode() = 0;
  // Pause and resume all output; channels keep their state meanwhile.
  virtual bool Pause() = 0;
  virtual bool Start() = 0;

  // A whole sound file in memory (WAV, Ogg Vorbis, MP3, FLAC), decoded now;
  // the bytes may go after the call.
  virtual Handle SampleLoad(const void* data, uint32_t length, uint32_t max, uint32_t flags) = 0;
  // A new channel of the sample; fails with kErrNoChannel while max of its
  // channels are playing or paused.
  virtual Handle SampleGetChannel(Handle sample, bool onlyNew) = 0;
  virtual bool SampleGetInfo(Handle sample, SampleInfo* info) = 0;
  // Writes the sample's live channels (at most its max); -1 on failure.
  virtual int32_t SampleGetChannels(Handle sample, Handle* channels) = 0;
  // Stops and frees its channels too.
  virtual bool SampleFree(Handle sample) = 0;

  // A file streamed from disk as it plays.
  virtual Handle StreamCreateFile(const std::string& path, uint32_t flags) = 0;
  // A stream that plays what the program pushes with StreamPutData
  // (kSampleFloat: floats, else 16-bit; channels interleaved); it waits,
  // silent and still active, whenever it runs dry.
  virtual Handle StreamCreatePush(uint32_t freq, uint32_t channels, uint32_t flags) = 0;
  // The bytes are copied; answers the bytes queued, kBadFlags on failure.
  virtual uint32_t StreamPutData(Handle stream, const void* data, uint32_t bytes) = 0;
  virtual bool StreamFree(Handle stream) = 0;

  // A tracker module (MOD, S3M, XM, IT, ...) in memory; the bytes may go
  // after the call.
  virtual Handle MusicLoad(const void* data, uint32_t length, uint32_t flags) = 0;
  virtual bool MusicFree(Handle music) = 0;

  // restart: from the beginning; otherwise a paused channel resumes and a
  // playing one goes on.
  virtual bool ChannelPlay(Handle channel, bool restart) = 0;
  virtual bool ChannelStop(Handle channel) = 0;
  virtual bool ChannelPause(Handle channel) = 0;
  virtual uint32_t ChannelIsActive(Handle channel) = 0;
  virtual bool ChannelSetAttribute(Handle channel, uint32_t attribute, float value) = 0;
  virtual bool ChannelGetAttribute(Handle channel, uint32_t attribute, float* value) = 0;
  // Sets the flags under mask; answers the channel's flags, kBadFlags on
  // failure. Only kSampleLoop can change.
  virtual uint32_t ChannelFlags(Handle channel, uint32_t flags, uint32_t mask) = 0;
  virtual bool ChannelGetInfo(Handle channel, ChannelInfo* info) = 0;
  // Peak of the channel's PCM over the 20 ms from the playing position:
  // left in the low 16 bits, right in the high ones, 0..32768; 0 while not
  // playing; kBadLevel on failure.
  virtual uint32_t ChannelGetLevel(Handle channel) = 0;
  virtual uint64_t ChannelGetLength(Handle channel, uint32_t mode) = 0;
  virtual uint64_t ChannelGetPosition(Handle channel, uint32_t mode) = 0;
  virtual bool ChannelSetPosition(Handle channel, uint64_t position, uint32_t mode) = 0;
  // Negative on failure.
  virtual double ChannelBytes2Seconds(Handle channel, uint64_t bytes) = 0;
  virtual uint64_t ChannelSeconds2Bytes(Handle channel, double seconds) = 0;
};

// The real layer over the system's default output device.
std::unique_ptr<SoundSystem> CreateDeviceSoundSystem();

}  // namespace platform::audio
