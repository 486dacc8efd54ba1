#pragma once
// Three small companions of the audio manager that other subsystems embed:
// VOHelper plays the voice-overs of one owner and keeps one voice-over
// sounding in the whole program; LipSyncLevels turns the level of the
// sounding voice-over into a mouth-frame index; SyncSound keeps a sound in
// step with a timeline's time.

#include <cstdint>
#include <memory>
#include <string>

namespace audio {

class LipSyncLevels;

class VOHelper {
 public:
  VOHelper() = default;
  // Stops its voice-over when it is the current one.
  ~VOHelper();
  VOHelper(const VOHelper&) = delete;
  VOHelper& operator=(const VOHelper&) = delete;

  bool Play(const std::string& name);
  void Stop();
  void Update();
  void Pause(bool pause);
  bool IsCurrent() const;
  // Whether a voice-over sounds; with onlyThis, whether it is this player's.
  static bool IsPlaying(const VOHelper* player, bool onlyThis);
  // The level 0..1 of the sounding voice-over.
  static float GetCurrentLevel();
  // The current player; null when none.
  static VOHelper* Current();
  int32_t UpdateLipSync(LipSyncLevels& levels, float frameSeconds);

  const std::string& GetName() const { return name_; }
  float GetPosition() const { return position_; }
  bool IsStreamed() const { return streamed_; }
  bool IsPaused() const { return paused_; }

 private:
  void Clear();

  std::string name_;
  float position_ = 0.0f;
  bool streamed_ = false;
  bool paused_ = false;
};

class LipSyncLevels {
 public:
  LipSyncLevels() = default;
  // count thresholds, copied from values or made (rising towards 1.0);
  // false for fewer than two.
  bool Setup(int32_t count, const float* values = nullptr);
  // The frame index for the level.
  int32_t Update(float frameSeconds, float level);
  // Keeps the table.
  void Reset();
  // Frees the table.
  void Clear();

  int32_t GetCount() const { return count_; }
  float GetThreshold(int32_t i) const { return thresholds_ && i >= 0 && i < count_ ? thresholds_[i] : 0.0f; }
  float GetSmoothed() const { return smoothed_; }
  int32_t GetCurrent() const { return current_; }

 private:
  int32_t LevelToIndex(float x) const;

  std::unique_ptr<float[]> thresholds_;
  int32_t count_ = 0;
  int32_t current_ = -1;
  int32_t direction_ = 0;
  float smoothed_ = 0.0f;
  float lastChange_ = 0.0f;
  float total_ = 0.0f;
  float stepTime_ = 0.0f;
};

class SyncSound {
 public:
  static constexpr uint32_t kNoChannel = 0xFFFFFFFFu;

  SyncSound(const std::string& name, float tolerance);
  ~SyncSound();
  SyncSound(const SyncSound&) = delete;
  SyncSound& operator=(const SyncSound&) = delete;

  void SetSound(const std::string& name, bool loop, bool releaseOnStop);
  // Once a frame: stopped while the owner's timeline does not advance.
  void Sync(float time, bool stopped);
  void Stop(bool forget);

  uint32_t GetChannel() const { return channel_; }
  float GetLength() const { return length_; }
  bool IsDisabled() const { return disabled_; }
  const std::string& GetName() const { return name_; }

 private:
  std::string name_;
  uint32_t channel_ = kNoChannel;
  float tolerance_;
  float length_ = 0.0f;
  bool loop_ = false;
  bool releaseOnStop_ = true;
  bool disabled_ = true;
};

}  // namespace audio
