/*
 * Drives one OpenAL source per channel and keeps two states side by side: state_, what the caller
 * asked for, and the source's own state, which also changes when data runs out. Samples hang one
 * whole shared buffer on the source. Streams pass PCM from Decode or PushData through QueueBlock
 * into queue_, and Unqueue moves played buffers to spare_ for reuse. queue_ mirrors the source's
 * own buffer queue in the same order; Locate, PositionFrames and Level depend on that to turn a
 * source offset into a stream frame.
 */
#include "platform/audio/channel.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>

namespace platform::audio {

namespace {

// A stream keeps this much decoded ahead: four blocks of 4096 frames, about
// 0.37 s at 44.1 kHz, far more than the feeder's 10 ms period.
constexpr uint32_t kBlockFrames = 4096;
constexpr size_t kQueuedBlocks = 4;

}  // namespace

// The first alGetError drops an error left by earlier calls, so the result speaks for this upload
// alone.
bool FillStereoBuffer(uint32_t buffer, const std::vector<int16_t>& pcm, uint32_t rate, std::vector<float>& scratch) {
  alGetError();
  if (alIsExtensionPresent("AL_EXT_FLOAT32")) {
    scratch.resize(pcm.size());
    // -32768 becomes -1.0 and 16384 becomes 0.5; the top value, 32767, stays just under 1.0.
    for (size_t i = 0; i < pcm.size(); ++i) scratch[i] = static_cast<float>(pcm[i]) * (1.0f / 32768.0f);
    alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, scratch.data(), static_cast<ALsizei>(scratch.size() * sizeof(float)),
                 static_cast<ALsizei>(rate));
  } else {
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 static_cast<ALsizei>(rate));
  }
  return alGetError() == AL_NO_ERROR;
}

std::unique_ptr<Channel> Channel::Make(Kind kind, uint32_t rate, uint32_t flags) {
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR || source == 0) return nullptr;
  // Stereo PCM goes straight to the left and right outputs, unpanned.
  alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  // The constructor is private, so std::make_unique cannot reach it.
  return std::unique_ptr<Channel>(new Channel(kind, source, rate, flags));
}

Channel::Channel(Kind kind, uint32_t source, uint32_t rate, uint32_t flags)
    : kind_(kind), source_(source), rate_(rate), flags_(flags) {}

// OpenAL refuses to delete a buffer that is still attached to a source, so the source is stopped,
// emptied and deleted first. A sample's shared buffer is only detached, since other channels may
// play it.
Channel::~Channel() {
  alSourceStop(source_);
  alSourcei(source_, AL_BUFFER, 0);
  alDeleteSources(1, &source_);
  for (const Block& b : queue_) alDeleteBuffers(1, &b.buffer);
  if (!spare_.empty()) alDeleteBuffers(static_cast<ALsizei>(spare_.size()), spare_.data());
}

// Shares ownership of the PCM, which LengthFrames and Level read later, but only borrows the
// OpenAL buffer.
void Channel::AttachSample(Handle sample, const SampleData& data) {
  sample_ = sample;
  pcm_ = data.pcm;
  alSourcei(source_, AL_BUFFER, static_cast<ALint>(data.buffer));
  alSourcei(source_, AL_LOOPING, (flags_ & kSampleLoop) ? AL_TRUE : AL_FALSE);
}

// Decodes nothing yet: the first blocks are queued by the next Feed, Play or SetPositionFrames.
void Channel::AttachDecoder(std::unique_ptr<StreamDecoder> decoder) {
  decoder_ = std::move(decoder);
  decodeFrame_ = 0;
  endOfData_ = false;
}

int32_t Channel::SourceState() const {
  ALint state = AL_INITIAL;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state;
}

void Channel::StartSource(bool devicePaused) {
  if (!devicePaused) alSourcePlay(source_);
}

// For samples, restart or a stopped channel begins at frame 0, while a paused one goes on from its
// offset. Push streams ignore restart, as pushed data cannot be fetched again.
void Channel::Play(bool restart, bool devicePaused) {
  played_ = true;
  if (kind_ == Kind::kSample) {
    if (restart || state_ == State::kStopped) alSourceRewind(source_);
    state_ = State::kPlaying;
    StartSource(devicePaused);
    return;
  }
  if (kind_ == Kind::kPush) {
    state_ = State::kPlaying;
    Unqueue();
    // With nothing queued the channel still counts as playing, and PushData starts the source when
    // data arrives.
    if (!queue_.empty()) StartSource(devicePaused);
    return;
  }
  // Stopped at the end of the data with nothing left to play: playing again means starting over,
  // not going on from the end.
  const bool over = state_ == State::kStopped && endOfData_ && queue_.empty();
  if (restart || over) {
    // Passing true holds the source back here, so it starts just once, after the queue has been
    // topped up below.
    SetPositionFrames(0, true);
  } else if (state_ == State::kPaused) {
    state_ = State::kPlaying;
    StartSource(devicePaused);
    return;
  } else if (state_ == State::kPlaying) {
    return;
  }
  state_ = State::kPlaying;
  Feed(true);
  StartSource(devicePaused);
}

void Channel::Stop() {
  if (kind_ == Kind::kFile || kind_ == Kind::kMusic) {
    // A later play goes on from here.
    const uint64_t at = PositionFrames();
    // The position has to be read before this, because PositionFrames looks at state_ and at the
    // queue that SetPositionFrames clears. With state_ stopped, the seek refills the queue but
    // leaves the source silent.
    state_ = State::kStopped;
    SetPositionFrames(at, true);
    return;
  }
  state_ = State::kStopped;
  alSourceStop(source_);
  if (kind_ == Kind::kPush) ClearQueue();
}

void Channel::Pause() {
  if (state_ != State::kPlaying) return;
  state_ = State::kPaused;
  alSourcePause(source_);
}

// Not a plain query: when it finds that a sample or a fully decoded stream has run out, it moves
// state_ to stopped.
uint32_t Channel::Active() {
  switch (state_) {
    case State::kStopped:
      return kActiveStopped;
    case State::kPaused:
      return kActivePaused;
    case State::kPlaying:
      break;
  }
  const int32_t source = SourceState();
  if (source == AL_PLAYING || source == AL_PAUSED) return kActivePlaying;
  if (kind_ == Kind::kSample) {
    // Initial: started while the output is paused.
    if (source == AL_INITIAL) return kActivePlaying;
    state_ = State::kStopped;
    return kActiveStopped;
  }
  const bool drained = source == AL_STOPPED || queue_.empty();
  // A push stream has no end of its own, so running dry is a stall and state_ stays playing.
  if (kind_ == Kind::kPush) return drained ? kActiveStalled : kActivePlaying;
  if (drained && endOfData_) {
    state_ = State::kStopped;
    return kActiveStopped;
  }
  // Ran dry before the feeder came round: it restarts the source.
  return kActivePlaying;
}

bool Channel::IsSpent() { return kind_ == Kind::kSample && played_ && Active() == kActiveStopped; }

// Must run before new buffers are queued or the queue is counted, since played blocks stay in
// queue_ until it does.
void Channel::Unqueue() {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0 && !queue_.empty()) {
    ALuint buffer = queue_.front().buffer;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    spare_.push_back(buffer);
    queue_.pop_front();
  }
  // A source that ran out counts every buffer queued on it later as played;
  // rewound, it takes new buffers as waiting.
  if (queue_.empty() && SourceState() == AL_STOPPED) alSourceRewind(source_);
}

void Channel::QueueBlock(std::vector<int16_t>&& pcm, uint64_t start) {
  ALuint buffer = 0;
  if (!spare_.empty()) {
    buffer = spare_.back();
    spare_.pop_back();
  } else {
    alGenBuffers(1, &buffer);
  }
  FillStereoBuffer(buffer, pcm, rate_, upload_);
  alSourceQueueBuffers(source_, 1, &buffer);
  // The PCM may move into the block only now, after FillStereoBuffer has read it.
  Block block{buffer, start, std::move(pcm)};
  queuedEnd_ = start + block.Frames();
  queue_.push_back(std::move(block));
}

// Tops the queue up to kQueuedBlocks. Looping is done here and not by the source, which would
// repeat only the queued buffers. A decoder that gives nothing even after going back to frame 0
// ends the stream, so an empty one cannot spin.
void Channel::Decode() {
  while (decoder_ && !endOfData_ && queue_.size() < kQueuedBlocks) {
    std::vector<int16_t> pcm;
    pcm.reserve(size_t{kBlockFrames} * 2);
    uint64_t start = decodeFrame_;
    uint32_t got = decoder_->Read(pcm, kBlockFrames);
    if (got == 0 && (flags_ & kSampleLoop) && decodeFrame_ > 0 && decoder_->Seek(0)) {
      // The new block is labelled from frame 0, so positions start again with each round.
      decodeFrame_ = start = 0;
      got = decoder_->Read(pcm, kBlockFrames);
    }
    if (got == 0) {
      endOfData_ = true;
      break;
    }
    decodeFrame_ += got;
    QueueBlock(std::move(pcm), start);
  }
}

void Channel::ClearQueue() {
  alSourceStop(source_);
  // A stopped source lets its whole queue go at once. Unqueued one by one,
  // the buffers of a source that never started (queued while the channel
  // was stopped) would stay on it and play again before the new ones.
  alSourcei(source_, AL_BUFFER, 0);
  // The buffers are detached by now, so they can be refilled at once.
  for (const Block& b : queue_) spare_.push_back(b.buffer);
  queue_.clear();
  alSourceRewind(source_);
  alGetError();
}

void Channel::Feed(bool devicePaused) {
  if (!IsStream()) return;
  Unqueue();
  if (kind_ != Kind::kPush) Decode();
  // Play was asked for but the source is not running, as after a late feed, so it is started
  // again.
  if (state_ == State::kPlaying && !devicePaused && !queue_.empty() && SourceState() != AL_PLAYING) alSourcePlay(source_);
}

// state_ stays playing, which is how DeviceResume knows the channels to start again from those the
// caller paused.
void Channel::DevicePause() {
  if (state_ == State::kPlaying) alSourcePause(source_);
}

void Channel::DeviceResume() {
  if (state_ != State::kPlaying) return;
  if (kind_ == Kind::kSample || !queue_.empty()) alSourcePlay(source_);
}

// A trailing part of a frame is dropped: 10 bytes of 16-bit stereo make 2 frames. Returns the
// bytes still queued, in the pushed layout; a block that is partly played counts in full.
uint32_t Channel::PushData(const void* data, uint32_t bytes, bool devicePaused) {
  if (kind_ != Kind::kPush) return kBadFlags;
  const uint32_t channels = pushChannels_;
  const bool isFloat = (flags_ & kSampleFloat) != 0;
  const uint32_t frameBytes = channels * (isFloat ? 4u : 2u);
  const uint32_t frames = frameBytes ? bytes / frameBytes : 0;
  Unqueue();
  if (frames > 0) {
    std::vector<int16_t> pcm;
    if (isFloat)
      AppendFloatAsStereo(pcm, static_cast<const float*>(data), frames, channels);
    else
      AppendAsStereo(pcm, static_cast<const int16_t*>(data), frames, channels);
    QueueBlock(std::move(pcm), queuedEnd_);
  }
  if (state_ == State::kPlaying && !devicePaused && SourceState() != AL_PLAYING && !queue_.empty())
    alSourcePlay(source_);
  uint64_t waiting = 0;
  for (const Block& b : queue_) waiting += b.Frames();
  return static_cast<uint32_t>(std::min<uint64_t>(waiting * frameBytes, 0xFFFFFFFEu));
}

uint64_t Channel::LengthFrames() const {
  if (kind_ == Kind::kSample) return pcm_ ? pcm_->Frames() : 0;
  if (kind_ == Kind::kPush) return queuedEnd_;
  return decoder_ ? decoder_->LengthFrames() : 0;
}

// The source's offset counts from the front of its queue, so whole blocks are taken off until the
// rest falls inside one. With 4096-frame blocks, offset 5000 is frame 904 of the second.
bool Channel::Locate(const Block*& block, uint32_t& offset) {
  ALint at = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &at);
  if (SourceState() == AL_STOPPED) return false;
  uint64_t rest = static_cast<uint64_t>(at < 0 ? 0 : at);
  for (const Block& b : queue_) {
    if (rest < b.Frames()) {
      block = &b;
      offset = static_cast<uint32_t>(rest);
      return true;
    }
    rest -= b.Frames();
  }
  return false;
}

uint64_t Channel::PositionFrames() {
  if (kind_ == Kind::kSample) {
    const int32_t s = SourceState();
    if (s == AL_STOPPED) return state_ == State::kStopped && played_ ? LengthFrames() : 0;
    ALint at = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &at);
    return static_cast<uint64_t>(at < 0 ? 0 : at);
  }
  const Block* block = nullptr;
  uint32_t offset = 0;
  // Each block carries its own start, which keeps looped streams right. A 10000-frame file queued
  // as blocks at 0, 4096, 8192 and again 0 gives position 500 for source offset 10500.
  if (Locate(block, offset)) return block->start + offset;
  // Before the queue starts (stopped) or after it ran out.
  if (queue_.empty()) return kind_ == Kind::kPush ? queuedEnd_ : decodeFrame_;
  if (SourceState() == AL_STOPPED) {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    if (processed == 0 || state_ == State::kStopped) return queue_.front().start;
    return queuedEnd_;
  }
  return queue_.front().start;
}

bool Channel::SetPositionFrames(uint64_t frame, bool devicePaused) {
  if (kind_ == Kind::kSample) {
    if (frame > LengthFrames()) return false;
    if (frame == LengthFrames()) {
      // At the very end: the channel is over.
      alSourceStop(source_);
      if (state_ == State::kPlaying) state_ = State::kStopped;
      return true;
    }
    alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    return true;
  }
  if (kind_ == Kind::kPush || !decoder_) return false;
  const uint64_t length = LengthFrames();
  // A length of 0 means unknown, so only the decoder can then refuse the frame.
  if (length > 0 && frame > length) return false;
  ClearQueue();
  if (!decoder_->Seek(frame)) return false;
  decodeFrame_ = frame;
  queuedEnd_ = frame;
  endOfData_ = false;
  // Seeking to the very end queues nothing and sets endOfData_ unless the stream loops, and the
  // next Play then starts over.
  Decode();
  if (state_ == State::kPlaying) StartSource(devicePaused);
  return true;
}

// Peaks over the next 20 ms, left in the low 16 bits and right in the high 16. At 44100 Hz that is
// 882 frames; from offset 4000 of a 4096-frame block, 96 come from it and 786 from the next.
uint32_t Channel::Level() {
  if (state_ != State::kPlaying || SourceState() != AL_PLAYING) return 0;
  uint32_t want = rate_ / 50;  // 20 ms
  uint32_t left = 0, right = 0;
  if (kind_ == Kind::kSample) {
    if (!pcm_) return 0;
    const uint64_t at = PositionFrames();
    const uint32_t frames = pcm_->Frames();
    if (at >= frames) return 0;
    const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(want, frames - at));
    PeakOf(pcm_->samples.data() + at * 2, n, left, right);
    return left | (right << 16);
  }
  const Block* block = nullptr;
  uint32_t offset = 0;
  if (!Locate(block, offset)) return 0;
  bool found = false;
  for (const Block& b : queue_) {
    if (&b == block) found = true;
    if (!found || want == 0) continue;
    const uint32_t from = &b == block ? offset : 0;
    const uint32_t n = std::min(want, b.Frames() - from);
    uint32_t l = 0, r = 0;
    PeakOf(b.pcm.data() + size_t{from} * 2, n, l, r);
    left = std::max(left, l);
    right = std::max(right, r);
    want -= n;
  }
  return left | (right << 16);
}

void Channel::SetVolume(float volume) {
  volume_ = volume < 0.0f ? 0.0f : volume;
  alSourcef(source_, AL_GAIN, volume_);
}

// Speed is a ratio to the channel's own rate: 22050 on a 44100 Hz channel plays at pitch 0.5. Zero
// or less brings back the native rate.
void Channel::SetFreq(float freq) {
  freq_ = freq;
  const float pitch = freq > 0.0f ? freq / static_cast<float>(rate_) : 1.0f;
  alSourcef(source_, AL_PITCH, pitch);
}

void Channel::SetLoop(bool loop) {
  flags_ = loop ? (flags_ | kSampleLoop) : (flags_ & ~kSampleLoop);
  if (kind_ == Kind::kSample) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // A stream that had reached its end goes round again.
  if (loop && IsStream() && kind_ != Kind::kPush && endOfData_) {
    // Lets Decode read again; it gets nothing, sees the loop flag and seeks to frame 0.
    endOfData_ = false;
  }
}

}  // namespace platform::audio
