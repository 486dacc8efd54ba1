/*
 * Keeps one voice-over sounding across all VOHelper objects, turns its loudness into a mouth-frame
 * index and holds other sounds in step with a timeline. The helpers share gCurrent, which points
 * at the helper that owns the sounding voice: Play sets it, Stop, Update and the destructor clear
 * it. A voice is either a stream or a sound event, and streamed_ decides which AudioManager calls
 * serve it. Update, UpdateLipSync and Sync do their work a step at a time, so they need regular
 * calls.
 */
#include "audio/vo_helper.h"

#include <strings.h>

#include <cmath>

#include "audio/audio.h"
#include "audio/audio_manager.h"
#include "base/log.h"

namespace audio {

namespace {
VOHelper* gCurrent = nullptr;
}  // namespace

VOHelper* VOHelper::Current() { return gCurrent; }

// gCurrent must not outlive the helper it points at.
VOHelper::~VOHelper() {
  if (gCurrent == this) {
    Stop();
    gCurrent = nullptr;
  }
}

void VOHelper::Clear() {
  name_.clear();
  position_ = 0.0f;
  streamed_ = false;
  paused_ = false;
}

bool VOHelper::Play(const std::string& name) {
  if (name.empty()) return false;
  // With onlyThis false any current voice counts, this helper's own included, so playing again
  // restarts it.
  if (IsPlaying(this, false)) {
    LOG(MSG_WARNING) << "Another VO is currently playing... stopping it first!!";
    if (gCurrent) gCurrent->Stop();
  }
  Clear();
  // Without a sound device the game runs silent, and its start said so
  // once: a voice that cannot sound is no fault of the line asking for it.
  if (!Audio::Instance().IsInitialised()) return false;
  name_ = name;
  AudioManager& manager = AudioManager::Instance();
  if (manager.HasStreamedVO(name)) {
    streamed_ = manager.PlayVO(name, 1.0f);
    if (streamed_) {
      gCurrent = this;
      return true;
    }
    LOG(MSG_WARNING) << "Failed to play VO file '" << name << "' !!";
  } else {
    manager.PlaySound(name, true);
    if (manager.IsSoundPlaying(name)) {
      gCurrent = this;
      return true;
    }
    LOG(MSG_WARNING) << "Failed to play VO as event '" << name << "' !!";
  }
  name_.clear();
  return false;
}

// The kind of voice is read from gCurrent and not from player, because the two can differ when
// onlyThis is false.
bool VOHelper::IsPlaying(const VOHelper* player, bool onlyThis) {
  if (!gCurrent || (onlyThis && player != gCurrent)) return false;
  AudioManager& manager = AudioManager::Instance();
  return gCurrent->streamed_ ? manager.IsVOPlaying() : manager.IsSoundPlaying(gCurrent->name_);
}

void VOHelper::Stop() {
  if (gCurrent != this) return;
  AudioManager& manager = AudioManager::Instance();
  if (streamed_)
    manager.StopVO();
  else
    manager.StopSound(name_);
  Clear();
  gCurrent = nullptr;
}

// Takes the position while the voice sounds and lets go of gCurrent once it has ended. During a
// pause of the back end nothing changes, so position_ keeps its last value.
void VOHelper::Update() {
  if (Audio::Instance().IsPaused() || gCurrent != this) return;
  if (IsPlaying(this, true)) {
    position_ = streamed_ ? Audio::Instance().GetStreamPos() : AudioManager::Instance().GetSoundPos(name_);
    return;
  }
  Clear();
  gCurrent = nullptr;
}

void VOHelper::Pause(bool pause) {
  if (pause) {
    // Only streamed voices are paused here; a voice played as an event is left alone.
    if (gCurrent != this || paused_ || !streamed_ || name_.empty()) return;
    const std::string name = name_;
    const float position = position_;
    // Stop clears the name and position, hence the copies put back afterwards. It also gives up
    // gCurrent, so another helper may play during the pause. The position is the one the last
    // Update stored.
    Stop();
    name_ = name;
    position_ = position;
    paused_ = true;
    return;
  }
  if (!paused_ || Audio::Instance().IsPaused()) return;
  // Play takes its name by reference and empties name_ through Clear before using it, so it needs
  // a copy. The same Clear ends the paused state.
  const std::string name = name_;
  const float position = position_;
  if (Play(name) && streamed_ && position > 0.0f) Audio::Instance().SetStreamPos(position);
}

// Compares names without regard to case, not pointers: a helper holding "Line1" counts as current
// while another one plays "line1".
bool VOHelper::IsCurrent() const {
  return gCurrent && !gCurrent->name_.empty() && strcasecmp(gCurrent->name_.c_str(), name_.c_str()) == 0;
}

float VOHelper::GetCurrentLevel() {
  const ChannelHandle voice = AudioManager::Instance().GetVoiceChannel();
  if (!gCurrent || !voice) return 0.0f;
  return Audio::Instance().GetChannelLevel(voice);
}

int32_t VOHelper::UpdateLipSync(LipSyncLevels& levels, float frameSeconds) {
  if (name_.empty() || !IsCurrent()) return 0;
  return levels.Update(frameSeconds, GetCurrentLevel());
}

// ---- Lip-sync levels ----

bool LipSyncLevels::Setup(int32_t count, const float* values) {
  Clear();
  if (count <= 1) return false;
  thresholds_ = std::make_unique<float[]>(static_cast<size_t>(count));
  count_ = count;
  if (values) {
    for (int32_t i = 0; i < count; ++i) thresholds_[i] = values[i];
  } else {
    thresholds_[0] = 0.025f;
    thresholds_[count - 1] = 1.0f;
    // Fills downwards from 1.0, each threshold half the one above plus 0.025. A count of 4 gives
    // 0.025, 0.2875, 0.525 and 1.0.
    for (int32_t i = count - 2; i >= 1; --i) thresholds_[i] = thresholds_[i + 1] * 0.5f + 0.025f;
  }
  return true;
}

void LipSyncLevels::Reset() {
  current_ = -1;
  direction_ = 0;
  smoothed_ = 0.0f;
  lastChange_ = 0.0f;
  total_ = 0.0f;
  stepTime_ = 0.0f;
}

void LipSyncLevels::Clear() {
  Reset();
  thresholds_.reset();
  count_ = 0;
}

// Picks the first threshold above x; with the four default ones 0.3 gives 2, and 1.0 or more gives
// the last index, 3. A negative x keeps the current index, or 0 before the first one.
int32_t LipSyncLevels::LevelToIndex(float x) const {
  if (x < 0.0f) return current_ == -1 ? 0 : current_;
  for (int32_t i = 0; i < count_; ++i)
    if (x < thresholds_[i]) return i;
  return x > 0.0f ? count_ - 1 : 0;
}

int32_t LipSyncLevels::Update(float frameSeconds, float level) {
  if (!thresholds_) return 0;
  constexpr float kStep = 1.0f / 60.0f;
  float diff = level - smoothed_;
  const float w = diff > 0.0f ? 0.75f : 0.5f;
  stepTime_ += frameSeconds;
  float estimate = smoothed_;
  // The first call after a Reset estimates at once, however short the frame; later calls wait
  // until more than a sixtieth of a second has gathered. From a smoothed level of 0, a level of
  // 0.8 gives 0.25 * 0.8 = 0.2 after one step.
  if (current_ == -1 || stepTime_ > kStep) {
    do {
      estimate = w * smoothed_ + (1.0f - w) * diff;
      stepTime_ -= kStep;
      diff = level - estimate;
    } while (stepTime_ > kStep);
  }
  const int32_t result = LevelToIndex(estimate);
  total_ += frameSeconds;
  smoothed_ = estimate;
  if (result == current_) {
    if (result >= 1) return current_;
    lastChange_ = total_;
    direction_ = 0;
    current_ = 0;
    return 0;
  }
  if (current_ == -1) {
    lastChange_ = total_;
    direction_ = result;
    current_ = result;
    return result;
  }
  const int32_t change = result - current_;
  const bool reverses = (change < 0 && direction_ > 0) || (change > 0 && direction_ < 0);
  // Stops the mouth from flickering: within half a second of the last change, a move in the
  // opposite direction is held back. After a rise from 1 to 3, a 2 must wait, while a 0 closes the
  // mouth at once.
  if (result >= 1 && total_ - lastChange_ < 0.5f && reverses) return current_;
  lastChange_ = total_;
  direction_ = change;
  current_ = result;
  return result;
}

// ---- Synced sounds ----

SyncSound::SyncSound(const std::string& name, float tolerance) : tolerance_(tolerance) {
  if (!name.empty()) SetSound(name, false, true);
}

SyncSound::~SyncSound() { Stop(true); }

void SyncSound::SetSound(const std::string& name, bool loop, bool releaseOnStop) {
  // Must come before the new name is stored, as it releases the samples of the old one.
  Stop(true);
  name_ = name;
  length_ = 0.0f;
  loop_ = loop;
  releaseOnStop_ = releaseOnStop;
  disabled_ = name.empty();
}

// Without forget, name_ and length_ stay, and Sync relies on that length to know that the sound
// has already played out.
void SyncSound::Stop(bool forget) {
  if (disabled_) return;
  Audio& audio = Audio::Instance();
  if (channel_ != kNoChannel) {
    audio.StopChannel(channel_);
    channel_ = kNoChannel;
  }
  if (releaseOnStop_) audio.ReleaseBankSamples(name_, false);
  if (forget) {
    name_.clear();
    length_ = 0.0f;
  }
}

void SyncSound::Sync(float time, bool stopped) {
  Audio& audio = Audio::Instance();
  if (disabled_ || audio.IsPaused()) return;
  if (channel_ == kNoChannel || !audio.IsChannelActive(channel_)) {
    if (stopped) return;
    // A sound of 3 seconds that does not loop is not started again at time 3.2, but is once the
    // timeline goes back below its end.
    if (!loop_ && length_ > 0.0f && time > length_) return;
    const ChannelHandle channel = audio.PlaySound(name_, 1.0f);
    if (!channel) {
      // One failed start silences this sound until SetSound is called, so it is not tried again
      // every frame.
      disabled_ = true;
      return;
    }
    channel_ = channel;
    length_ = audio.GetChannelLength(channel_);
  }
  const float pos = audio.GetChannelPos(channel_);
  if (length_ > 0.0f && time > length_) {
    if (!loop_) {
      Stop(false);
      return;
    }
    // A loop of 3 seconds at time 7.5 belongs at 1.5.
    time = std::fmod(time, length_);
  }
  if (!stopped) {
    // Small drifts are left alone, and only a gap above the tolerance causes a seek. A sound just
    // started in the middle of the timeline is also brought to its place here.
    if (std::fabs(pos - time) > tolerance_) audio.SetChannelPos(channel_, time);
  } else if (pos > time) {
    audio.StopChannel(channel_);
    channel_ = kNoChannel;
  }
}

}  // namespace audio
