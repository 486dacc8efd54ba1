/*
 * Carries decoded clip sound from the clip player to whichever output is installed. The factory
 * makes one BassStreamInterface per request; it asks the output for a push stream, queues each
 * block on it and starts it while the window is active. The interface keeps only a handle and
 * looks the output up on each call. The counting output records the same calls without playing
 * anything.
 */
#include "gfx/video_sound.h"

#include "gfx/graphics.h"
#include "gfx/graphics_host.h"
#include "res/game_rms.h"

namespace gfx {

namespace {

VideoSoundOutput* gOutput = nullptr;

}  // namespace

VideoSoundOutput::~VideoSoundOutput() = default;

uint32_t CountingVideoSoundOutput::CreateStream(int32_t frequency, int32_t channels) {
  if (refuseStreams) return 0;
  // Handles start at 1, which leaves 0 to mean that no stream was made.
  const uint32_t handle = nextHandle_++;
  CountedSoundStream& s = streams_[handle];
  s.frequency = frequency;
  s.channels = channels;
  return handle;
}

void CountingVideoSoundOutput::PutData(uint32_t stream, const float* /*samples*/, uint32_t bytes) {
  auto it = streams_.find(stream);
  if (it == streams_.end() || it->second.freed) return;
  it->second.bytes += bytes;
  ++it->second.puts;
}

void CountingVideoSoundOutput::SetVolume(uint32_t stream, float volume) {
  auto it = streams_.find(stream);
  if (it != streams_.end() && !it->second.freed) it->second.volume = volume;
}

void CountingVideoSoundOutput::Play(uint32_t stream) {
  auto it = streams_.find(stream);
  if (it == streams_.end() || it->second.freed) return;
  ++it->second.plays;
  it->second.playing = true;
}

void CountingVideoSoundOutput::FreeStream(uint32_t stream) {
  auto it = streams_.find(stream);
  if (it == streams_.end()) return;
  // The record stays in the map, so its counts can still be read; later puts, volumes and plays on
  // it are ignored.
  it->second.freed = true;
  it->second.playing = false;
}

const CountedSoundStream* CountingVideoSoundOutput::Stream(uint32_t handle) const {
  auto it = streams_.find(handle);
  return it == streams_.end() ? nullptr : &it->second;
}

CountingVideoSoundOutput& DefaultVideoSoundOutput() {
  static CountingVideoSoundOutput output;
  return output;
}

// Swap outputs only while no interface holds a stream: its handle would otherwise go to an output
// that did not make it.
void SetVideoSoundOutput(VideoSoundOutput* output) { gOutput = output; }

VideoSoundOutput& GetVideoSoundOutput() { return gOutput ? *gOutput : DefaultVideoSoundOutput(); }

}  // namespace gfx

BassStreamInterface::BassStreamInterface(const platform::video::Clip* clip, int32_t channels, int32_t frequency)
    : frequency_(frequency), channels_(channels), clip_(clip) {
  gfx::VideoSoundOutput& output = gfx::GetVideoSoundOutput();
  // The device is asked only once. If it is not ready now, handle_ stays 0 and this interface
  // drops its sound for good.
  if (output.DeviceReady()) handle_ = output.CreateStream(frequency_, channels_);
}

BassStreamInterface::~BassStreamInterface() {
  // The player releases its interfaces before it lets them go; this only
  // covers one dropped without that.
  Release();
}

void BassStreamInterface::Push(const float* interleaved, int frames) {
  if (!handle_ || frames <= 0 || channels_ <= 0 || !interleaved) return;
  gfx::VideoSoundOutput& output = gfx::GetVideoSoundOutput();
  // Worked out in 64 bits so that a size beyond 32 bits is noticed and the block dropped; 1024
  // stereo frames give 1024 x 2 x 4 = 8192 bytes.
  const uint64_t bytes = static_cast<uint64_t>(frames) * static_cast<uint64_t>(channels_) * sizeof(float);
  if (bytes > UINT32_MAX) return;
  output.PutData(handle_, interleaved, static_cast<uint32_t>(bytes));
  // The sound of a video follows the sound-effects volume, and starts only
  // while the window is active.
  gfx::GraphicsHost& host = Graphics::Host();
  if (host.HasApplication() && host.HasWindowHandler() && host.IsActive() && !host.IsSleeping()) {
    const GameRMS* store = GameRMS::Instance();
    // The stored volume is scaled by a hundredth, so 80 becomes 0.8; without a store the sound
    // plays at full volume.
    output.SetVolume(handle_, store ? store->GetSoundVolume() * 0.01f : 1.0f);
    output.Play(handle_);
  }
}

void BassStreamInterface::Release() {
  if (!handle_) return;
  gfx::GetVideoSoundOutput().FreeStream(handle_);
  // Clearing the handle turns a second Release, such as the destructor's, into a no-op.
  handle_ = 0;
}

std::unique_ptr<platform::video::AudioSink> AudioInterfaceFac::Create(const platform::video::Clip& clip,
                                                                      int channels, int rate) {
  return std::make_unique<BassStreamInterface>(&clip, channels, rate);
}
