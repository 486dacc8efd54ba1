#pragma once
// The single clock of the program and its frame timer. Once per frame the time
// since the previous frame becomes the frame delta that every per-frame update
// uses; it is clamped and smoothed so that a slow or stalled frame cannot throw
// animations, counters and physics far ahead.

#include <cstdint>

namespace util {

class Timer {
 public:
  static constexpr float kMinDelta = 0.000001f;
  static constexpr float kDefaultMaxDelta = 0.1f;
  static constexpr float kDefaultSmoothing = 0.5f;
  static constexpr float kDefaultFpsInterval = 1.0f;

  // The process-wide timer, built on first use.
  static Timer& Instance();

  // A timer of its own (tests; everything else uses Instance). Its last time is
  // the clock at construction.
  Timer();

  // Seconds since the first clock reading. Never goes backwards past its
  // origin: a reading below the base moves the base there. Safe to call from
  // any thread.
  static double GetTime();
  static float GetTimeF() { return static_cast<float>(GetTime()); }
  // Forgets the clock's origin: the next reading takes a fresh one. For a
  // clock that was swapped (a test clock made where an old one lived).
  static void RestartClock();

  // Advances the timer by one frame.
  void Tick();

  // The clamped, smoothed time step of the last frame.
  float GetFrameDelta() const { return frameDelta_; }
  // Sum of every positive raw delta: the running game time.
  float GetTotalTime() const { return totalTime_; }
  float GetFps() const { return fps_; }
  int32_t GetFrameCount() const { return frameCount_; }
  float GetMaxDelta() const { return maxDelta_; }
  float GetFpsInterval() const { return rateInterval_; }
  float GetSmoothing() const { return smoothing_; }

  // Largest frame delta, clamped to [0.005, 0.2].
  void SetMaxDelta(float seconds);
  // Length of the frames-per-second interval, clamped to [0.2, 1.0].
  void SetFpsInterval(float seconds);
  // Weight of the previous frame delta; 0 switches smoothing off.
  void SetSmoothing(float weight) { smoothing_ = weight; }

 private:
  double lastTime_ = 0.0;
  float totalTime_ = 0.0f;
  float frameDelta_ = 0.0f;
  int32_t frameCount_ = 0;
  int32_t rateFrames_ = 0;
  float rateTime_ = 0.0f;
  float rateInterval_ = kDefaultFpsInterval;
  float fps_ = 0.0f;
  float smoothing_ = kDefaultSmoothing;
  float maxDelta_ = kDefaultMaxDelta;
};

// Suspends the calling thread. Goes through the program's clock, so a test
// clock makes it return at once with its time moved on.
void Sleep(uint32_t milliseconds);

}  // namespace util
