/*
 * Runs the consumer side of a clip: it moves the clock and decides which decoded frame is shown,
 * dropped or recycled. Frames pass from the ready queue to the free list as they are popped,
 * dropped or discarded by a seek, and each such step wakes the workers, which need a free frame to
 * go on. The clock, the queues and the flags are guarded by the one mutex in the shared state, so
 * the clip's shared pointer must be set before these calls.
 */
#include "platform/video/clip.h"

#include <algorithm>
#include <chrono>

#include "platform/video/audio_sink.h"
#include "platform/video/clip_state.h"

namespace platform::video {

namespace {

// A frame whose time passed by more than this is dropped unseen.
constexpr double kLateSeconds = 0.1;
// Clock sums of frame times and frame times from frame numbers differ in
// their last bits; a frame this close to the clock is due.
constexpr double kDueSlack = 1e-6;

using Lock = std::unique_lock<std::mutex>;

}  // namespace

Clip::Clip() : state_(std::make_unique<ClipState>()) {}
// The members' destructors need the complete ClipState and AudioSink, which the header only
// declares.
Clip::~Clip() = default;

void Clip::SetAudioGain(float gain) {
  Lock lock(state_->shared->mutex);
  state_->gain = std::max(0.0f, gain);
}

float Clip::AudioGain() const {
  Lock lock(state_->shared->mutex);
  return state_->gain;
}

bool Clip::IsEof() const {
  Lock lock(state_->shared->mutex);
  return state_->eof;
}

bool Clip::HasError() const {
  Lock lock(state_->shared->mutex);
  return !state_->error.empty();
}

std::string Clip::Error() const {
  Lock lock(state_->shared->mutex);
  return state_->error;
}

double Clip::Time() const {
  Lock lock(state_->shared->mutex);
  return state_->time;
}

void Clip::Advance(double seconds) {
  Lock lock(state_->shared->mutex);
  // Written as a negation so that a NaN step is refused too.
  if (state_->paused || !(seconds > 0.0)) return;
  state_->time += seconds;
  SyncPassLocked();
}

void Clip::Pause() {
  Lock lock(state_->shared->mutex);
  state_->paused = true;
}

void Clip::Resume() {
  Lock lock(state_->shared->mutex);
  state_->paused = false;
}

bool Clip::IsPaused() const {
  Lock lock(state_->shared->mutex);
  return state_->paused;
}

void Clip::SyncPassLocked() {
  ClipState& s = *state_;
  // One pass at a time: the clock goes back by the duration only once it
  // has reached the end and the next pass's first frame is up.
  while (!s.ready.empty() && s.ready.front()->pass_ > s.clockPass && s.time >= s.duration) {
    // Queued frame times are kept relative to the clock's pass, so both go back together: with a
    // duration of 10, a clock at 10.02 becomes 0.02 and a frame at 10.0 becomes 0.0.
    s.time -= s.duration;
    ++s.clockPass;
    for (Frame* f : s.ready) f->time_ -= s.duration;
  }
}

Frame* Clip::PeekFrame() {
  Lock lock(state_->shared->mutex);
  return state_->ready.empty() ? nullptr : state_->ready.front();
}

Frame* Clip::NextDueFrame() {
  Lock lock(state_->shared->mutex);
  ClipState& s = *state_;
  SyncPassLocked();
  while (!s.ready.empty()) {
    Frame* f = s.ready.front();
    // With the clock at 5.0, a frame at 4.95 is returned, one at 4.85 is dropped unless it is a
    // landing frame, and one at 5.01 is left waiting.
    if (f->time_ > s.time + kDueSlack) return nullptr;
    if (f->landing_ || f->time_ >= s.time - kLateSeconds) return f;
    s.ready.pop_front();
    s.free.push_back(f);
    ++s.dropped;
    s.shared->work.notify_all();
    // The new front may open the next pass, and its time must be rebased before it is compared.
    SyncPassLocked();
  }
  return nullptr;
}

double Clip::UpdateToNextFrame() {
  Lock lock(state_->shared->mutex);
  ClipState& s = *state_;
  SyncPassLocked();
  if (s.ready.empty()) return 0.0;
  const double wait = s.ready.front()->time_ - s.time;
  if (wait <= 0.0) return 0.0;
  // A paused clip still reports the wait, but its clock stays.
  if (!s.paused) {
    s.time += wait;
    SyncPassLocked();
  }
  return wait;
}

void Clip::PopFrame() {
  Lock lock(state_->shared->mutex);
  ClipState& s = *state_;
  if (s.ready.empty()) return;
  s.free.push_back(s.ready.front());
  s.ready.pop_front();
  ++s.displayed;
  s.shared->work.notify_all();
}

int Clip::ReadyFrames() const {
  Lock lock(state_->shared->mutex);
  return static_cast<int>(state_->ready.size());
}

int Clip::QueueCapacity() const { return static_cast<int>(state_->pool.size()); }

int Clip::DisplayedFrames() const {
  Lock lock(state_->shared->mutex);
  return state_->displayed;
}

int Clip::DroppedFrames() const {
  Lock lock(state_->shared->mutex);
  return state_->dropped;
}

void Clip::Seek(double seconds) {
  Lock lock(state_->shared->mutex);
  ClipState& s = *state_;
  seconds = std::clamp(seconds, 0.0, s.duration);
  for (Frame* f : s.ready) s.free.push_back(f);
  s.ready.clear();
  for (SoundBlock& b : s.sound) s.spareSound.push_back(std::move(b.samples));
  s.sound.clear();
  s.time = seconds;
  s.clockPass = 0;
  // A fatal clip stays ended: NeedsWork refuses it, even with a seek pending.
  s.eof = s.fatal;
  s.picturesDone = s.dataDone = false;
  s.soundUntil = seconds;
  ++s.generation;
  s.seekPending = true;
  s.seekTarget = seconds;
  s.shared->work.notify_all();
}

void Clip::Restart() { Seek(0.0); }

void Clip::SetLooping(bool looping) {
  Lock lock(state_->shared->mutex);
  ClipState& s = *state_;
  s.looping = looping;
  if (!looping) {
    // The pass the clock is in is the last one: what was decoded ahead for
    // the next pass goes.
    SyncPassLocked();
    while (!s.ready.empty() && s.ready.back()->pass_ > s.clockPass) {
      s.free.push_back(s.ready.back());
      s.ready.pop_back();
    }
    // Sound times run on across passes and are not rebased: with a duration of 10 and the clock in
    // pass 2, blocks from 30 on are discarded.
    const double passEnd = (s.clockPass + 1) * s.duration;
    while (!s.sound.empty() && s.sound.back().time >= passEnd) {
      s.spareSound.push_back(std::move(s.sound.back().samples));
      s.sound.pop_back();
    }
    // The decoder had already gone past the clock's pass, so nothing more of that pass is to come.
    if (s.decodePass > s.clockPass) s.picturesDone = s.dataDone = true;
    if (s.picturesDone && s.dataDone) s.eof = true;
  }
  s.shared->work.notify_all();
}

bool Clip::IsLooping() const {
  Lock lock(state_->shared->mutex);
  return state_->looping;
}

bool Clip::WaitForFrames(int count, int timeoutMs) {
  Lock lock(state_->shared->mutex);
  ClipState& s = *state_;
  // Capped at the pool size, since more frames can never be ready at once; the result still
  // compares with the full count, so asking for 6 from a pool of 4 gives false.
  const size_t want = static_cast<size_t>(std::clamp(count, 0, static_cast<int>(s.pool.size())));
  s.shared->progress.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
    return s.ready.size() >= want || (!s.busy && !s.NeedsWork());
  });
  return s.ready.size() >= static_cast<size_t>(std::max(count, 0));
}

bool Clip::WaitUntilIdle(int timeoutMs) {
  Lock lock(state_->shared->mutex);
  ClipState& s = *state_;
  return s.shared->progress.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                     [&] { return !s.busy && !s.NeedsWork(); });
}

}  // namespace platform::video
