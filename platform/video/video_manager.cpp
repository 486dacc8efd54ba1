/*
 * Plays Theora/Vorbis clips by letting a pool of worker threads decode ahead while the owner's
 * thread ticks the clocks, pushes sound and reports damage. Clips, worker targets and stop flags
 * sit in one shared block under one mutex, with work waking the workers and progress telling that
 * a step ended. A worker picks a clip, marks it busy and runs one step, which drops the mutex
 * while decoding and takes it back to publish. Frames go from a clip's free list to its ready
 * list, and sound goes through a queue that the tick drains into the sink. Creating, ticking and
 * destroying clips belong on one thread.
 */
#include "platform/video/video_manager.h"

#include <ogg/ogg.h>
#include <theora/codec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <climits>

#include "platform/video/audio_sink.h"
#include "platform/video/clip_state.h"
#include "platform/video/data_source.h"

namespace platform::video {

namespace {

constexpr int kMaxWorkers = 64;
// Bounds both the manager's default and a clip's own wish, as each precached frame is a full
// picture buffer.
constexpr int kMaxPrecached = 64;
// Frame buffers of destroyed clips kept for the next ones.
constexpr size_t kSpareFrameBytes = size_t(32) << 20;

// Doubles from 1 until v is reached, so 640 gives 1024, 512 stays 512, and 0 or less gives 1. The
// doubling stops at 2^30, since one more shift would overflow int.
int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v && p < (INT_MAX >> 1) + 1) p <<= 1;
  return p;
}

// Compares the last four characters with ASCII letters lowered, so "A.OGA" matches too. The result
// decides a clip's alphaMatte_ flag.
bool EndsWithOga(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& ch : ext) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return ext == ".oga";
}

}  // namespace

VideoManager::VideoManager(const VideoSettings& settings)
    : settings_(settings), shared_(std::make_shared<VideoShared>()) {
  settings_.precachedFrames = std::clamp(settings_.precachedFrames, 1, kMaxPrecached);
  // Written as a negated comparison so that NaN is replaced as well as zero and negative values.
  if (!(settings_.audioLeadSeconds > 0.0)) settings_.audioLeadSeconds = 1.0;
  SetWorkerThreads(settings_.workerThreads);
}

// Workers must be gone before the clips are: the stop flag is set under the mutex, so a worker
// about to wait cannot miss it. The join happens after the lock is released, because a worker
// needs the mutex to finish its step and see the flag.
VideoManager::~VideoManager() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->stopping = true;
    shared_->work.notify_all();
  }
  for (std::thread& t : workers_) t.join();
  workers_.clear();
  while (!shared_->clips.empty()) DestroyClip(shared_->clips.back().get());
}

std::string VideoManager::VersionText() {
  return std::string("pz2 clip player 1.0 (") + th_version_string() + ", " + vorbis_version_string() +
         ")";
}

int VideoManager::WorkerThreads() const { return static_cast<int>(workers_.size()); }

// A worker's index is its place in workers_, and it leaves once that index reaches the target.
// Going from 4 to 2 moves out the workers with index 3 and 2, while 0 and 1 carry on. The call
// blocks until the leaving ones finish their current step.
void VideoManager::SetWorkerThreads(int count) {
  count = std::clamp(count, 1, kMaxWorkers);
  std::vector<std::thread> leaving;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->targetWorkers = count;
    while (static_cast<int>(workers_.size()) < count) {
      const int index = static_cast<int>(workers_.size());
      // The new thread starts by taking the mutex held here, so it sees the new target and not a
      // half-made change.
      workers_.emplace_back([this, index] { WorkerLoop(index); });
    }
    while (static_cast<int>(workers_.size()) > count) {
      leaving.push_back(std::move(workers_.back()));
      workers_.pop_back();
    }
    shared_->work.notify_all();
  }
  // Joined without the lock, as a worker in the middle of a step has to take it again before it
  // can leave.
  for (std::thread& t : leaving) t.join();
}

void VideoManager::SetLogFunction(LogFunction log) { log_ = std::move(log); }

void VideoManager::SetAudioSinkFactory(AudioSinkFactory* factory) { sinkFactory_ = factory; }

void VideoManager::Log(const std::string& message) {
  if (log_) log_(message);
}

Clip* VideoManager::CreateClip(const std::string& path, const ClipOptions& options,
                               std::string* error) {
  std::string why;
  std::unique_ptr<DataSource> source = DataSource::OpenFile(path, &why);
  if (!source) {
    Log("Unable to open clip " + path + ": " + why);
    if (error) *error = why;
    return nullptr;
  }
  return Open(path, std::move(source), options, error);
}

Clip* VideoManager::CreateClipFromMemory(const std::string& name, std::vector<uint8_t> bytes,
                                         const ClipOptions& options, std::string* error) {
  return Open(name, DataSource::FromMemory(std::move(bytes)), options, error);
}

// Builds the clip completely before Register makes it visible to the workers, so none of the
// set-up here needs the lock. On failure it logs the reason, copies it to error if given, and
// returns null.
Clip* VideoManager::Open(const std::string& name, std::unique_ptr<DataSource> source,
                         const ClipOptions& options, std::string* error) {
  std::string why;
  std::unique_ptr<ClipDecoder> decoder;
  if (options.mode != OutputMode::kXrgb32)
    why = "unsupported output mode";
  else
    decoder = ClipDecoder::Open(std::move(source), &why);
  if (!decoder) {
    Log("Unable to open clip " + name + ": " + why);
    if (error) *error = why;
    return nullptr;
  }
  const StreamFacts& f = decoder->Facts();
  std::unique_ptr<Clip> clip(new Clip());
  clip->name_ = name;
  clip->width_ = f.pictureWidth;
  clip->height_ = f.pictureHeight;
  clip->stride_ = options.powerOfTwoStride ? NextPowerOfTwo(f.pictureWidth) : f.pictureWidth;
  clip->frameCount_ = f.frameCount;
  clip->fps_ = double(f.fpsNumerator) / f.fpsDenominator;
  clip->duration_ = double(f.frameCount) * f.fpsDenominator / f.fpsNumerator;
  clip->layout_ = f.layout;
  clip->alphaMatte_ = EndsWithOga(name);
  clip->audioChannels_ = f.audioChannels;
  clip->audioRate_ = f.audioRate;
  // Sound is decoded only if a sink was made to take it. Otherwise the decoder skips the sound
  // pages and the clip plays silently.
  if (f.audioChannels > 0 && sinkFactory_) {
    clip->sink_ = sinkFactory_->Create(*clip, f.audioChannels, f.audioRate);
    if (clip->sink_) decoder->EnableSound();
  }

  ClipState& s = *clip->state_;
  s.shared = shared_.get();
  s.duration = clip->duration_;
  s.frameTime = double(f.fpsDenominator) / f.fpsNumerator;
  s.soundLead = settings_.audioLeadSeconds;
  // Damage met while opening does not stop the clip. It is marked fresh so that the next tick logs
  // it.
  s.error = decoder->TakeDamage();
  s.errorFresh = !s.error.empty();
  s.decoder = std::move(decoder);
  // A clip's own count wins when positive, otherwise the manager's default applies; a wish for 100
  // becomes 64.
  const int frames = std::clamp(options.precachedFrames > 0 ? options.precachedFrames
                                                            : settings_.precachedFrames,
                                1, kMaxPrecached);
  const int stride = clip->stride_, width = clip->width_, height = clip->height_;
  const size_t pixels = size_t(stride) * size_t(height);
  for (int i = 0; i < frames; ++i) {
    // The pool owns the frames for the clip's whole life, while the free and ready lists hold
    // plain pointers into it.
    s.pool.push_back(std::make_unique<Frame>());
    std::vector<uint32_t>& buffer = s.pool.back()->pixels_;
    // Only the total pixel count has to match, so a 1024 by 512 buffer can serve a 512 by 1024
    // clip. The rows then fall elsewhere, which is why a different stride leads to a full clear
    // below.
    auto spare = std::find_if(spareFrames_.begin(), spareFrames_.end(),
                              [pixels](const SpareFrame& b) { return b.pixels.size() == pixels; });
    if (spare != spareFrames_.end()) {
      SpareFrame taken = std::move(*spare);
      spareFrames_.erase(spare);
      buffer = std::move(taken.pixels);
      spareBytes_ -= pixels * sizeof(uint32_t);
      // Every frame's picture is written whole before it is shown; only the
      // padding beyond the width must be 0, and mostly already is.
      if (taken.stride != stride) {
        std::fill(buffer.begin(), buffer.end(), 0u);
      } else if (taken.clearFrom > width) {
        // With equal strides the columns from clearFrom on are already 0. If the old picture was
        // 700 wide and the new one is 600, just the 100 pixels from column 600 are cleared in each
        // row.
        for (int y = 0; y < height; ++y)
          std::fill_n(buffer.begin() + ptrdiff_t(y) * stride + width, taken.clearFrom - width, 0u);
      }
    } else {
      buffer.assign(pixels, 0u);
    }
    s.free.push_back(s.pool.back().get());
  }
  return Register(std::move(clip));
}

Clip* VideoManager::Register(std::unique_ptr<Clip> clip) {
  Clip* raw = clip.get();
  std::lock_guard<std::mutex> lock(shared_->mutex);
  // From here on a worker may pick the clip as soon as the lock is released.
  shared_->clips.push_back(std::move(clip));
  shared_->work.notify_all();
  return raw;
}

// Null and pointers not in the list are ignored. Otherwise the clip leaves the list once no worker
// holds it, and the rest runs without the lock, since workers find clips through that list.
void VideoManager::DestroyClip(Clip* clip) {
  if (!clip) return;
  std::unique_ptr<Clip> owned;
  {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    auto& clips = shared_->clips;
    auto it = std::find_if(clips.begin(), clips.end(), [clip](const auto& c) { return c.get() == clip; });
    if (it == clips.end()) return;
    ClipState& s = *clip->state_;
    s.dying = true;
    // A step is bounded by one frame's decoding, so this wait ends.
    shared_->progress.wait(lock, [&s] { return !s.busy; });
    owned = std::move(*it);
    clips.erase(it);
  }
  // Damage found since the last tick is not lost with the clip.
  ClipState& s = *owned->state_;
  if (s.errorFresh) {
    s.errorFresh = false;
    Log("Clip " + owned->name_ + ": " + s.error);
  }
  if (owned->sink_) owned->sink_->Release();
  // Fresh memory is slow to come by (every page faults in on first touch),
  // and clips of one size are opened again and again: keep some buffers.
  for (std::unique_ptr<Frame>& frame : s.pool) {
    // The spare store is capped at 32 MiB: frames of 1024 by 512 take 2 MiB each, so 16 fit.
    // Buffers beyond the cap are freed with the clip.
    const size_t bytes = frame->pixels_.size() * sizeof(uint32_t);
    if (spareBytes_ + bytes > kSpareFrameBytes) break;
    spareBytes_ += bytes;
    spareFrames_.push_back({std::move(frame->pixels_), owned->stride_, owned->width_});
  }
  owned.reset();
}

void VideoManager::ReleaseSpareFrames() {
  spareFrames_.clear();
  spareFrames_.shrink_to_fit();
  spareBytes_ = 0;
}

int VideoManager::ClipCount() const { return static_cast<int>(shared_->clips.size()); }

// Indexes shift down when an earlier clip is destroyed, so they should not be kept across
// DestroyClip.
Clip* VideoManager::ClipAt(int index) const {
  if (index < 0 || index >= ClipCount()) return nullptr;
  return shared_->clips[static_cast<size_t>(index)].get();
}

void VideoManager::Tick(double seconds) {
  // Clips are added and removed on this thread only, so the list can be
  // walked here without the lock.
  for (const std::unique_ptr<Clip>& clip : shared_->clips) {
    clip->Advance(seconds);
    PushSound(*clip);
    std::string message;
    {
      std::lock_guard<std::mutex> lock(shared_->mutex);
      ClipState& s = *clip->state_;
      if (s.errorFresh) {
        s.errorFresh = false;
        // The text is built under the lock but logged after it, so the log function does not hold
        // up the workers or deadlock by calling back into a method that locks.
        message = "Clip " + clip->name_ + ": " + s.error;
      }
    }
    if (!message.empty()) Log(message);
  }
  std::lock_guard<std::mutex> lock(shared_->mutex);
  shared_->work.notify_all();  // the clocks moved: sound may be decoded further
}

// Swaps the queued blocks out under the lock and feeds the sink without it, so a slow sink does
// not stall decoding. While paused, the blocks stay queued.
void VideoManager::PushSound(Clip& clip) {
  if (!clip.sink_) return;
  ClipState& s = *clip.state_;
  std::deque<SoundBlock>& blocks = s.pushing;
  blocks.clear();
  float gain;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (s.paused || s.sound.empty()) return;
    blocks.swap(s.sound);
    gain = s.gain;
  }
  const size_t channels = static_cast<size_t>(clip.audioChannels_);
  for (SoundBlock& b : blocks) {
    // A gain of 1 or more passes the samples on unchanged. Lower gains go through scaled_, one
    // scratch buffer shared by the clips, which works because pushing happens on the ticking
    // thread alone.
    if (gain < 1.0f) {
      scaled_.resize(size_t(b.frames) * channels);
      for (size_t i = 0; i < scaled_.size(); ++i) scaled_[i] = b.samples[i] * gain;
      clip.sink_->Push(scaled_.data(), b.frames);
    } else {
      clip.sink_->Push(b.samples.data(), b.frames);
    }
  }
  std::lock_guard<std::mutex> lock(shared_->mutex);
  // Up to 32 sample buffers are kept for the workers to decode into again; the rest are freed by
  // the clear.
  for (SoundBlock& b : blocks)
    if (s.spareSound.size() < 32) s.spareSound.push_back(std::move(b.samples));
  blocks.clear();
}

// Holds the mutex except while waiting and inside the unlocked part of Step, so choosing a clip
// and marking it busy is one action that two workers cannot both do.
void VideoManager::WorkerLoop(int index) {
  VideoShared& sh = *shared_;
  std::unique_lock<std::mutex> lock(sh.mutex);
  for (;;) {
    if (sh.stopping) return;
    if (index >= sh.targetWorkers) {
      // The others may have passed over the clip this worker just left.
      sh.work.notify_all();
      return;
    }
    // The clip with the fewest frames ready goes first; a seek before all.
    Clip* pick = nullptr;
    size_t best = SIZE_MAX;
    for (const std::unique_ptr<Clip>& c : sh.clips) {
      const ClipState& s = *c->state_;
      if (!s.NeedsWork()) continue;
      // A pending seek ranks 0, an empty ready list 1, and three ready frames 4. On a tie the clip
      // earlier in the list wins.
      const size_t rank = s.seekPending ? 0 : s.ready.size() + 1;
      if (rank < best) {
        best = rank;
        pick = c.get();
      }
    }
    if (!pick) {
      sh.work.wait(lock);
      continue;
    }
    pick->state_->busy = true;
    Step(*pick, lock);
    // Step returns with the lock held again, so DestroyClip, waiting on progress, sees this change
    // safely.
    pick->state_->busy = false;
    sh.progress.notify_all();
  }
}

// Runs in three parts: copy the clip's state and take buffers under the lock, decode without it,
// then publish under it. The busy flag keeps the decoder and the worker buffers to this thread
// meanwhile. Whatever else may have changed in between is found by comparing generation.
void VideoManager::Step(Clip& clip, std::unique_lock<std::mutex>& lock) {
  ClipState& s = *clip.state_;
  const uint64_t generation = s.generation;
  const bool seek = s.seekPending;
  const double seekTarget = s.seekTarget;
  s.seekPending = false;
  const bool looping = s.looping;
  const int passFrames = seek ? 0 : s.passFrames;
  int pass = seek ? 0 : s.decodePass;
  Frame* slot = nullptr;
  // Without a free frame the step can still read the sound tail, but it neither decodes a picture
  // nor starts a new pass.
  if (!s.free.empty() && (seek || !s.picturesDone || looping)) {
    slot = s.free.back();
    s.free.pop_back();
  }
  std::vector<std::vector<float>>& spare = s.workerSpare;
  spare.clear();
  for (int i = 0; i < 4 && !s.spareSound.empty(); ++i) {
    spare.push_back(std::move(s.spareSound.back()));
    s.spareSound.pop_back();
  }
  std::vector<SoundChunk>& sound = s.workerSound;
  sound.clear();
  lock.unlock();

  ClipDecoder& d = *s.decoder;
  for (std::vector<float>& b : spare) d.GiveSpare(std::move(b));
  if (seek) d.Reposition(seekTarget);
  bool rewound = false;
  // The next pass starts only when pictures and sound are both used up. Requiring a frame from the
  // ending pass keeps a clip that yields none from rewinding forever.
  if (looping && passFrames > 0 && d.PicturesDone() && d.DataDone() && slot) {
    d.Reposition(0.0);
    ++pass;
    rewound = true;
  }
  // Stays kEnd when no picture is attempted, so nothing is queued for such a step.
  ClipDecoder::Result result = ClipDecoder::Result::kEnd;
  int number = 0;
  bool landing = false;
  if (slot && !d.PicturesDone()) {
    result = d.NextFrame(slot->pixels_.data(), clip.stride_, &number, &landing, &sound);
  } else if (d.PicturesDone() && !d.DataDone()) {
    d.ReadSoundTail(&sound);
  }
  const std::string damage = d.TakeDamage();
  const bool picturesDone = d.PicturesDone();
  const bool dataDone = d.DataDone();

  lock.lock();
  // The first damage is kept; later damage is dropped as long as s.error holds text.
  if (!damage.empty() && s.error.empty()) {
    s.error = damage;
    s.errorFresh = true;
  }
  if (result == ClipDecoder::Result::kFailed) s.fatal = true;
  if (generation == s.generation && pass > s.clockPass && !s.looping) {
    // Looping was switched off while this step began the next pass.
    for (SoundChunk& chunk : sound) s.spareSound.push_back(std::move(chunk.samples));
    s.picturesDone = s.dataDone = s.eof = true;
  } else if (generation == s.generation) {
    if (seek || rewound) s.passFrames = 0;
    if (result == ClipDecoder::Result::kFrame) {
      slot->number_ = number;
      slot->pass_ = pass;
      slot->landing_ = landing;
      // Frame times count from the start of the clock's pass. At 25 frames a second in a 10 second
      // clip, frame 5 is due at 0.2, or at 10.2 if it was decoded one pass ahead.
      slot->time_ = number * s.frameTime + (pass - s.clockPass) * s.duration;
      s.ready.push_back(slot);
      slot = nullptr;
      ++s.passFrames;
    }
    const int rate = clip.audioRate_ > 0 ? clip.audioRate_ : 1;
    for (SoundChunk& chunk : sound) {
      SoundBlock block;
      // Sound times count from the start of pass 0 instead: sample 22050 at 44100 Hz in pass 2 of
      // a 10 second clip gives 20.5.
      block.time = pass * s.duration + double(chunk.start) / rate;
      block.frames = chunk.frames;
      block.samples = std::move(chunk.samples);
      s.soundUntil = block.time + double(block.frames) / rate;
      s.sound.push_back(std::move(block));
    }
    s.decodePass = pass;
    s.picturesDone = picturesDone;
    s.dataDone = dataDone;
    // A looping clip reaches its end here only after a failure or a pass without frames.
    s.eof = s.fatal || (picturesDone && dataDone && !(s.looping && s.passFrames > 0));
  } else {
    // The generation changed during decoding, so the results no longer fit the clip's state. The
    // sound is dropped but its buffers are kept, and the frame returns to the free list below.
    for (SoundChunk& chunk : sound) s.spareSound.push_back(std::move(chunk.samples));
  }
  sound.clear();
  // The slot was set to null if it went to the ready list, so a frame is never in both lists.
  if (slot) s.free.push_back(slot);
}

}  // namespace platform::video
