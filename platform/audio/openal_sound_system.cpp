/*
 * Implements the sound layer as handle-based calls over two maps, one of decoded samples and one
 * of channels, behind a single mutex. A typical call takes a Guard, looks its handle up, passes
 * the work to a Channel or decoder and records the outcome in a per-thread error code. Sound comes
 * in as a decoded sample with its own OpenAL buffer, as a decoder owned by a channel, or as pushed
 * bytes. ServiceLocked feeds streams and drops spent sample channels, driven by the feeder thread
 * on a device and by Render on loopback. Init must precede loading; Free stops the feeder before
 * tearing down.
 */
#include "platform/audio/openal_sound_system.h"

#include <AL/al.h>

#include <chrono>
#include <cmath>

namespace platform::audio {

namespace {

// One code per thread, shared by all instances of the class, so a failure on one thread can't
// overwrite what another is about to read.
thread_local int32_t tError = kOk;

// Sets the code and hands value back, so a caller fails in one return statement. T comes from the
// argument, which is why a zero handle is spelled Handle{0}.
template <class T>
T Fail(int32_t code, T value) {
  tError = code;
  return value;
}

bool Ok() {
  tError = kOk;
  return true;
}

}  // namespace

// Holds the lock and keeps the layer's context current for this thread.
class OpenAlSoundSystem::Guard {
 public:
  // The mutex isn't recursive: code that already holds a Guard must use the helpers that don't
  // lock, such as FindChannel or ServiceLocked, and not a public method that takes its own Guard.
  // lock_ is initialised before the body runs, so the device is examined under the lock.
  explicit Guard(OpenAlSoundSystem& system) : lock_(system.mutex_) {
    if (system.device_.IsOpen()) system.device_.MakeCurrent();
  }

 private:
  std::unique_lock<std::mutex> lock_;
};

OpenAlSoundSystem::OpenAlSoundSystem(bool loopback) : loopback_(loopback) {}

OpenAlSoundSystem::~OpenAlSoundSystem() { Free(); }

std::unique_ptr<SoundSystem> CreateDeviceSoundSystem() { return std::make_unique<OpenAlSoundSystem>(false); }

std::unique_ptr<OpenAlSoundSystem> CreateLoopbackSoundSystem() { return std::make_unique<OpenAlSoundSystem>(true); }

bool OpenAlSoundSystem::Init(int32_t device, uint32_t freq) {
  {
    Guard guard(*this);
    if (device_.IsOpen()) return Fail(kErrAlready, false);
    if (freq < kMinRate || freq > kMaxRate) return Fail(kErrFormat, false);
    std::string name;
    // A negative index leaves the choice of output to Open, and a loopback layer ignores the
    // index. With two outputs listed, 0 and 1 pass while 2 fails with kErrDevice.
    if (!loopback_ && device >= 0) {
      const std::vector<std::string> outputs = AlDevice::ListOutputs(nullptr);
      if (static_cast<size_t>(device) >= outputs.size()) return Fail(kErrDevice, false);
      name = outputs[static_cast<size_t>(device)];
    }
    if (!device_.Open(name, loopback_, freq)) return Fail(loopback_ ? kErrFormat : kErrDriver, false);
    paused_ = false;
    // An earlier Free leaves this true, and a feeder started without the reset would exit at once.
    stopFeeder_ = false;
  }
  // A loopback layer gets no thread because Render does the servicing between its blocks.
  if (!loopback_) feeder_ = std::thread([this] { FeederLoop(); });
  return Ok();
}

// Needs the lock held, the context current and the feeder already joined. Channels go before
// buffers because OpenAL refuses to delete a buffer still attached to a source, and the device
// closes last because deleting buffers needs its context.
void OpenAlSoundSystem::FreeLocked() {
  channels_.clear();
  for (auto& [handle, sample] : samples_) alDeleteBuffers(1, &sample.buffer);
  samples_.clear();
  device_.Close();
  paused_ = false;
}

// Also runs from the destructor, where the result is dropped. Without an open device it still
// stops a feeder, then fails with kErrInit.
bool OpenAlSoundSystem::Free() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopFeeder_ = true;
  }
  wake_.notify_all();
  // Joined with the mutex released: the feeder must regain it to leave its wait, so joining under
  // the lock would deadlock.
  if (feeder_.joinable()) feeder_.join();
  Guard guard(*this);
  if (!device_.IsOpen()) return Fail(kErrInit, false);
  FreeLocked();
  return Ok();
}

// Takes the bare mutex instead of a Guard because it makes no OpenAL call. The thread's error code
// stays as it was.
bool OpenAlSoundSystem::IsInitialised() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return device_.IsOpen();
}

void OpenAlSoundSystem::FeederLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopFeeder_) {
    // The wait gives up the mutex, which lets other threads' calls in. It can end by timeout, by
    // Free's notify or spuriously, so the stop flag and the device are tested again afterwards.
    wake_.wait_for(lock, std::chrono::milliseconds(10));
    if (stopFeeder_ || !device_.IsOpen()) continue;
    device_.MakeCurrent();
    ServiceLocked();
  }
}

// Works before Init as well, since the outputs are listed afresh on each call.
bool OpenAlSoundSystem::GetDeviceInfo(uint32_t index, DeviceInfo* info) {
  Guard guard(*this);
  std::vector<std::string> outputs;
  std::string defaultName;
  if (loopback_)
    outputs.push_back("Loopback");
  else
    outputs = AlDevice::ListOutputs(&defaultName);
  // A null info gives the same kErrDevice as an index past the end.
  if (index >= outputs.size() || !info) return Fail(kErrDevice, false);
  info->name = outputs[index];
  info->driver = "OpenAL Soft";
  info->flags = kDeviceEnabled;
  // On loopback the one entry reads 1 | 2 = 3 before Init and 1 | 2 | 4 = 7 after it.
  if (loopback_ ? index == 0 : outputs[index] == defaultName) info->flags |= kDeviceDefault;
  if (device_.IsOpen() && (loopback_ || outputs[index] == device_.Name())) info->flags |= kDeviceInit;
  return Ok();
}

bool OpenAlSoundSystem::GetInfo(Info* info) {
  Guard guard(*this);
  if (!device_.IsOpen()) return Fail(kErrInit, false);
  if (!info) return Fail(kErrIllParam, false);
  info->minRate = kMinRate;
  info->maxRate = kMaxRate;
  info->freq = device_.Freq();
  return Ok();
}

int32_t OpenAlSoundSystem::ErrorGetCode() { return tError; }

bool OpenAlSoundSystem::Pause() {
  Guard guard(*this);
  if (!device_.IsOpen()) return Fail(kErrInit, false);
  // A repeated Pause succeeds without reaching the channels a second time; Start mirrors this.
  if (!paused_) {
    paused_ = true;
    for (auto& [handle, channel] : channels_) channel->DevicePause();
  }
  return Ok();
}

bool OpenAlSoundSystem::Start() {
  Guard guard(*this);
  if (!device_.IsOpen()) return Fail(kErrInit, false);
  if (paused_) {
    paused_ = false;
    for (auto& [handle, channel] : channels_) channel->DeviceResume();
  }
  return Ok();
}

Handle OpenAlSoundSystem::NewHandle() {
  Handle h = nextHandle_++;
  // Zero means no handle, so once 4294967295 is given out and the counter wraps to 0, it moves on
  // to 1.
  if (nextHandle_ == 0) nextHandle_ = 1;
  return h;
}

// The pointer is borrowed from channels_ and good only under the lock: after release, the feeder
// or another thread may erase the channel. An unknown or freed handle gives null.
Channel* OpenAlSoundSystem::FindChannel(Handle handle) {
  auto it = channels_.find(handle);
  return it == channels_.end() ? nullptr : it->second.get();
}

Handle OpenAlSoundSystem::AddChannel(std::unique_ptr<Channel> channel) {
  const Handle h = NewHandle();
  channels_[h] = std::move(channel);
  return h;
}

// The whole decode runs under the lock, so the feeder and other calls wait for it. A decoding
// failure passes on the decoder's own code.
Handle OpenAlSoundSystem::SampleLoad(const void* data, uint32_t length, uint32_t max, uint32_t flags) {
  Guard guard(*this);
  if (!device_.IsOpen()) return Fail(kErrInit, Handle{0});
  if (max < 1 || max > 65535) return Fail(kErrIllParam, Handle{0});
  auto pcm = std::make_shared<Pcm>();
  int32_t error = kOk;
  if (!DecodeSoundFile(data, length, *pcm, &error)) return Fail(error, Handle{0});
  SampleData sample;
  // OpenAL holds an error until it is read, so an older one is cleared here; otherwise the check
  // below would blame it on this buffer.
  alGetError();
  alGenBuffers(1, &sample.buffer);
  std::vector<float> scratch;
  if (alGetError() != AL_NO_ERROR || !FillStereoBuffer(sample.buffer, pcm->samples, pcm->rate, scratch)) {
    alDeleteBuffers(1, &sample.buffer);
    return Fail(kErrMem, Handle{0});
  }
  sample.pcm = std::move(pcm);
  sample.max = max;
  sample.flags = flags & kSampleLoop;
  const Handle h = NewHandle();
  samples_[h] = std::move(sample);
  Ok();
  return h;
}

Handle OpenAlSoundSystem::SampleGetChannel(Handle sampleHandle, bool /*onlyNew*/) {
  Guard guard(*this);
  auto it = samples_.find(sampleHandle);
  if (it == samples_.end()) return Fail(kErrHandle, Handle{0});
  SampleData& sample = it->second;
  // Channels that are not playing give up their place, oldest first.
  for (size_t i = 0; i < sample.channels.size() && sample.channels.size() >= sample.max;) {
    Channel* c = FindChannel(sample.channels[i]);
    if (!c || c->Active() == kActiveStopped) {
      channels_.erase(sample.channels[i]);
      // The next entry slides into place i, so i doesn't advance. With max 2 and a list of one
      // stopped then one playing channel, the stopped one goes, the size falls to 1 and the loop
      // ends.
      sample.channels.erase(sample.channels.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  if (sample.channels.size() >= sample.max) return Fail(kErrNoChannel, Handle{0});
  std::unique_ptr<Channel> channel = Channel::Make(Channel::Kind::kSample, sample.pcm->rate, sample.flags);
  if (!channel) return Fail(kErrNoChannel, Handle{0});
  channel->AttachSample(sampleHandle, sample);
  // The sample reference points into samples_ and survives this call, which inserts into channels_
  // alone.
  const Handle h = AddChannel(std::move(channel));
  sample.channels.push_back(h);
  Ok();
  return h;
}

bool OpenAlSoundSystem::SampleGetInfo(Handle sampleHandle, SampleInfo* info) {
  Guard guard(*this);
  auto it = samples_.find(sampleHandle);
  if (it == samples_.end()) return Fail(kErrHandle, false);
  if (!info) return Fail(kErrIllParam, false);
  info->freq = it->second.pcm->rate;
  info->channels = 2;
  info->length = it->second.pcm->Frames() * kFrameBytes;
  info->max = it->second.max;
  info->flags = it->second.flags;
  return Ok();
}

// A null out asks for the count alone. Stopped channels still on the list are skipped, so the
// answer can be smaller than the list.
int32_t OpenAlSoundSystem::SampleGetChannels(Handle sampleHandle, Handle* out) {
  Guard guard(*this);
  auto it = samples_.find(sampleHandle);
  if (it == samples_.end()) return Fail(kErrHandle, -1);
  int32_t n = 0;
  for (Handle h : it->second.channels) {
    Channel* c = FindChannel(h);
    if (!c || c->Active() == kActiveStopped) continue;
    if (out) out[n] = h;
    ++n;
  }
  Ok();
  return n;
}

bool OpenAlSoundSystem::SampleFree(Handle sampleHandle) {
  Guard guard(*this);
  auto it = samples_.find(sampleHandle);
  if (it == samples_.end()) return Fail(kErrHandle, false);
  for (Handle h : it->second.channels) channels_.erase(h);
  alDeleteBuffers(1, &it->second.buffer);
  samples_.erase(it);
  return Ok();
}

Handle OpenAlSoundSystem::StreamCreateFile(const std::string& path, uint32_t flags) {
  Guard guard(*this);
  if (!device_.IsOpen()) return Fail(kErrInit, Handle{0});
  int32_t error = kOk;
  std::unique_ptr<StreamDecoder> decoder = OpenSoundFile(path, &error);
  if (!decoder) return Fail(error, Handle{0});
  std::unique_ptr<Channel> channel = Channel::Make(Channel::Kind::kFile, decoder->Rate(), flags & kSampleLoop);
  if (!channel) return Fail(kErrNoChannel, Handle{0});
  channel->AttachDecoder(std::move(decoder));
  Ok();
  return AddChannel(std::move(channel));
}

Handle OpenAlSoundSystem::StreamCreatePush(uint32_t freq, uint32_t channels, uint32_t flags) {
  Guard guard(*this);
  if (!device_.IsOpen()) return Fail(kErrInit, Handle{0});
  if (freq < kMinRate || freq > kMaxRate || channels < 1 || channels > 8) return Fail(kErrFormat, Handle{0});
  // Just the float bit is kept, so a loop flag passed for a push stream is dropped.
  std::unique_ptr<Channel> channel = Channel::Make(Channel::Kind::kPush, freq, flags & kSampleFloat);
  if (!channel) return Fail(kErrNoChannel, Handle{0});
  channel->SetPushChannels(channels);
  Ok();
  return AddChannel(std::move(channel));
}

uint32_t OpenAlSoundSystem::StreamPutData(Handle stream, const void* data, uint32_t bytes) {
  Guard guard(*this);
  Channel* c = FindChannel(stream);
  if (!c || c->GetKind() != Channel::Kind::kPush) return Fail(kErrHandle, kBadFlags);
  // Null data is accepted as long as bytes is 0.
  if (!data && bytes > 0) return Fail(kErrIllParam, kBadFlags);
  Ok();
  return c->PushData(data, bytes, paused_);
}

// Takes its own Guard, so callers must not hold one. kMusic frees music alone; another kind stands
// for both file and push streams, which is how StreamFree covers the two by passing kFile. A
// sample's channel is refused either way with kErrHandle, as its handle also sits in the sample's
// list.
bool OpenAlSoundSystem::FreeChannel(Handle handle, Channel::Kind kind) {
  Guard guard(*this);
  Channel* c = FindChannel(handle);
  if (!c) return Fail(kErrHandle, false);
  const bool streamKind = c->GetKind() == Channel::Kind::kFile || c->GetKind() == Channel::Kind::kPush;
  if (kind == Channel::Kind::kMusic ? c->GetKind() != Channel::Kind::kMusic : !streamKind)
    return Fail(kErrHandle, false);
  channels_.erase(handle);
  return Ok();
}

bool OpenAlSoundSystem::StreamFree(Handle stream) { return FreeChannel(stream, Channel::Kind::kFile); }

Handle OpenAlSoundSystem::MusicLoad(const void* data, uint32_t length, uint32_t flags) {
  Guard guard(*this);
  if (!device_.IsOpen()) return Fail(kErrInit, Handle{0});
  int32_t error = kOk;
  // The device's output rate is an input here, so the open check has to come first.
  std::unique_ptr<StreamDecoder> decoder = OpenModule(data, length, device_.Freq(), &error);
  if (!decoder) return Fail(error, Handle{0});
  std::unique_ptr<Channel> channel = Channel::Make(Channel::Kind::kMusic, decoder->Rate(), flags & kSampleLoop);
  if (!channel) return Fail(kErrNoChannel, Handle{0});
  channel->AttachDecoder(std::move(decoder));
  Ok();
  return AddChannel(std::move(channel));
}

bool OpenAlSoundSystem::MusicFree(Handle music) { return FreeChannel(music, Channel::Kind::kMusic); }

bool OpenAlSoundSystem::ChannelPlay(Handle channel, bool restart) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, false);
  c->Play(restart, paused_);
  return Ok();
}

bool OpenAlSoundSystem::ChannelStop(Handle channel) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, false);
  c->Stop();
  return Ok();
}

bool OpenAlSoundSystem::ChannelPause(Handle channel) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, false);
  // A stalled push stream counts as playing and can be paused; a stopped or already paused channel
  // gives kErrNoPlay.
  if (c->Active() != kActivePlaying && c->Active() != kActiveStalled) return Fail(kErrNoPlay, false);
  c->Pause();
  return Ok();
}

uint32_t OpenAlSoundSystem::ChannelIsActive(Handle channel) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, kActiveStopped);
  Ok();
  return c->Active();
}

bool OpenAlSoundSystem::ChannelSetAttribute(Handle channel, uint32_t attribute, float value) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, false);
  // NaN compares false with both limits below and would slip through the rate check, so it is
  // turned away here along with infinities.
  if (!std::isfinite(value)) return Fail(kErrIllParam, false);
  if (attribute == kAttribVol) {
    c->SetVolume(value);
  } else if (attribute == kAttribFreq) {
    // 0 bypasses the range because it selects the channel's own rate: 0 and 100 pass, 50 fails.
    if (value != 0.0f && (value < static_cast<float>(kMinRate) || value > static_cast<float>(kMaxRate)))
      return Fail(kErrIllParam, false);
    c->SetFreq(value);
  } else {
    return Fail(kErrIllType, false);
  }
  return Ok();
}

bool OpenAlSoundSystem::ChannelGetAttribute(Handle channel, uint32_t attribute, float* value) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, false);
  if (!value) return Fail(kErrIllParam, false);
  if (attribute == kAttribVol)
    *value = c->Volume();
  else if (attribute == kAttribFreq)
    *value = c->Freq();
  else
    return Fail(kErrIllType, false);
  return Ok();
}

uint32_t OpenAlSoundSystem::ChannelFlags(Handle channel, uint32_t flags, uint32_t mask) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, kBadFlags);
  // The loop bit changes only if mask names it: flags 0 with mask 4 turns looping off, flags 4
  // with mask 0 merely reads the flags.
  if (mask & kSampleLoop) c->SetLoop((flags & kSampleLoop) != 0);
  Ok();
  return c->Flags();
}

bool OpenAlSoundSystem::ChannelGetInfo(Handle channel, ChannelInfo* info) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, false);
  if (!info) return Fail(kErrIllParam, false);
  info->freq = c->Rate();
  info->channels = 2;
  info->flags = c->Flags();
  return Ok();
}

uint32_t OpenAlSoundSystem::ChannelGetLevel(Handle channel) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, kBadLevel);
  // A paused layer answers level 0 with kErrNoPlay, which a caller can tell from the all-ones
  // answer for a bad handle.
  if (paused_) return Fail(kErrNoPlay, 0u);
  Ok();
  return c->Level();
}

uint64_t OpenAlSoundSystem::ChannelGetLength(Handle channel, uint32_t mode) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, kBadLength);
  if (mode != kPosByte) return Fail(kErrNotAvail, kBadLength);
  Ok();
  return c->LengthFrames() * kFrameBytes;
}

uint64_t OpenAlSoundSystem::ChannelGetPosition(Handle channel, uint32_t mode) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, kBadLength);
  if (mode != kPosByte) return Fail(kErrNotAvail, kBadLength);
  Ok();
  return c->PositionFrames() * kFrameBytes;
}

bool OpenAlSoundSystem::ChannelSetPosition(Handle channel, uint64_t position, uint32_t mode) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, false);
  if (mode != kPosByte) return Fail(kErrNotAvail, false);
  // Division drops a partial frame: byte 10 lands on frame 2, which is byte 8.
  if (!c->SetPositionFrames(position / kFrameBytes, paused_)) return Fail(kErrPosition, false);
  return Ok();
}

double OpenAlSoundSystem::ChannelBytes2Seconds(Handle channel, uint64_t bytes) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, -1.0);
  Ok();
  // The integer division counts whole frames first, so at 44100 Hz both 176400 and 176403 bytes
  // give 1.0 second.
  return static_cast<double>(bytes / kFrameBytes) / c->Rate();
}

uint64_t OpenAlSoundSystem::ChannelSeconds2Bytes(Handle channel, double seconds) {
  Guard guard(*this);
  Channel* c = FindChannel(channel);
  if (!c) return Fail(kErrHandle, kBadLength);
  // Written as a negation so that NaN, like a negative time, becomes 0.
  if (!(seconds >= 0.0)) seconds = 0.0;
  // The small addition below offsets binary rounding: 0.29 s at 100 Hz multiplies out just under
  // 29 and would be cut to 28 frames; with it the result is 29 frames, or 116 bytes.
  Ok();
  // Whole frames, rounded down as the library rounds its conversions.
  return static_cast<uint64_t>(seconds * c->Rate() + 1e-9) * kFrameBytes;
}

// Needs the lock held, the device open and its context current.
void OpenAlSoundSystem::ServiceLocked() {
  for (auto it = channels_.begin(); it != channels_.end();) {
    Channel& c = *it->second;
    if (c.GetKind() == Channel::Kind::kSample) {
      // A spent sample channel lets its source go; its handle reads inactive.
      if (c.IsSpent()) {
        auto s = samples_.find(c.Sample());
        // The handle leaves the sample's list before the channel is erased, since it->first is
        // gone afterwards. erase then returns the next entry, so the loop skips its own increment.
        if (s != samples_.end()) std::erase(s->second.channels, it->first);
        it = channels_.erase(it);
        continue;
      }
    } else {
      c.Feed(paused_);
    }
    ++it;
  }
}

void OpenAlSoundSystem::Service() {
  Guard guard(*this);
  if (device_.IsOpen()) ServiceLocked();
}

int32_t OpenAlSoundSystem::ChannelCount() {
  Guard guard(*this);
  return static_cast<int32_t>(channels_.size());
}

// Holds the lock for the whole request, so other calls wait until the last block is mixed. A
// refusal leaves the error code untouched.
bool OpenAlSoundSystem::Render(float* out, uint32_t frames) {
  Guard guard(*this);
  if (!loopback_ || !device_.IsOpen() || !out) return false;
  // Blocks no longer than a stream's first queued buffer, so no stream runs
  // dry inside a block.
  constexpr uint32_t kBlock = 2048;
  while (frames > 0) {
    // A request for 5000 frames runs as blocks of 2048, 2048 and 904, with servicing before each
    // one.
    const uint32_t n = frames < kBlock ? frames : kBlock;
    if (paused_) {
      // Two floats per frame, and no servicing, so the streams stay where they are.
      std::fill(out, out + size_t{n} * 2, 0.0f);
    } else {
      ServiceLocked();
      device_.Render(out, n);
    }
    out += size_t{n} * 2;
    frames -= n;
  }
  return true;
}

}  // namespace platform::audio
