#pragma once
// One playing thing of the sound system: a sample channel, a file stream, a
// tracker music or a push stream, each on an OpenAL source of its own.
// Samples play from one shared buffer; streams keep a short queue of
// buffers that Feed tops up from their decoder (or from pushed data), with
// a copy of each buffer's PCM for positions and the level meter. Everything
// here runs under the sound system's lock with its context current.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio/decoder.h"
#include "platform/audio/pcm.h"
#include "platform/audio/sound_system.h"

namespace platform::audio {

// A sample: its PCM in one OpenAL buffer and the channels made from it.
struct SampleData {
  std::shared_ptr<const Pcm> pcm;
  uint32_t buffer = 0;
  uint32_t max = 1;
  uint32_t flags = 0;
  std::vector<Handle> channels;  // oldest first
};

// Fills an OpenAL buffer with stereo PCM. Where the library takes float
// samples they go in as float: OpenAL Soft converts 16-bit samples to float
// again for every voice on every mix, float ones it only copies. The values
// are the same either way (a 16-bit sample over 32768 is exact in float).
// scratch is reused between calls. False when OpenAL refuses the data.
bool FillStereoBuffer(uint32_t buffer, const std::vector<int16_t>& pcm, uint32_t rate, std::vector<float>& scratch);

class Channel {
 public:
  enum class Kind { kSample, kFile, kMusic, kPush };

  // Null when no OpenAL source can be had.
  static std::unique_ptr<Channel> Make(Kind kind, uint32_t rate, uint32_t flags);
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  Kind GetKind() const { return kind_; }
  uint32_t Rate() const { return rate_; }
  uint32_t Flags() const { return flags_; }
  Handle Sample() const { return sample_; }

  void AttachSample(Handle sample, const SampleData& data);
  void AttachDecoder(std::unique_ptr<StreamDecoder> decoder);

  // devicePaused: the output is paused, so a started channel waits for
  // DeviceResume.
  void Play(bool restart, bool devicePaused);
  void Stop();
  void Pause();
  uint32_t Active();
  // A sample channel that played and is over: its handle may go.
  bool IsSpent();
  // Streams: takes back played buffers and queues more; restarts a source
  // that ran dry while data waits.
  void Feed(bool devicePaused);
  void DevicePause();
  void DeviceResume();

  // Push streams: the layout of the data pushed.
  void SetPushChannels(uint32_t channels) { pushChannels_ = channels; }
  uint32_t PushData(const void* data, uint32_t bytes, bool devicePaused);

  uint64_t LengthFrames() const;
  uint64_t PositionFrames();
  bool SetPositionFrames(uint64_t frame, bool devicePaused);
  uint32_t Level();

  void SetVolume(float volume);
  float Volume() const { return volume_; }
  void SetFreq(float freq);
  float Freq() const { return freq_ > 0.0f ? freq_ : static_cast<float>(rate_); }
  void SetLoop(bool loop);

 private:
  enum class State { kStopped, kPlaying, kPaused };
  struct Block {
    uint32_t buffer;
    uint64_t start;  // frame of the stream where the block begins
    std::vector<int16_t> pcm;
    uint32_t Frames() const { return static_cast<uint32_t>(pcm.size() / 2); }
  };

  Channel(Kind kind, uint32_t source, uint32_t rate, uint32_t flags);
  bool IsStream() const { return kind_ != Kind::kSample; }
  int32_t SourceState() const;
  void Unqueue();
  void QueueBlock(std::vector<int16_t>&& pcm, uint64_t start);
  void Decode();
  void ClearQueue();
  void StartSource(bool devicePaused);
  // The block and offset inside it of the playing position; false past the
  // queue.
  bool Locate(const Block*& block, uint32_t& offset);

  Kind kind_;
  uint32_t source_;
  uint32_t rate_;
  uint32_t flags_;
  State state_ = State::kStopped;
  bool played_ = false;  // ever started
  float volume_ = 1.0f;
  float freq_ = 0.0f;
  // Sample channels.
  Handle sample_ = 0;
  std::shared_ptr<const Pcm> pcm_;
  // Streams.
  std::unique_ptr<StreamDecoder> decoder_;
  std::deque<Block> queue_;
  std::vector<uint32_t> spare_;  // buffers to reuse
  std::vector<float> upload_;    // FillStereoBuffer's scratch
  uint64_t decodeFrame_ = 0;     // next frame the decoder gives
  uint64_t queuedEnd_ = 0;       // stream frame after the last queued block
  bool endOfData_ = false;
  uint32_t pushChannels_ = 2;
};

}  // namespace platform::audio
