#include "core/timer.h"

#include <algorithm>
#include <mutex>

#include "platform/clock.h"

namespace util {

namespace {

// The clock's origin, taken at the first reading. The steady clock neither
// wraps nor needs a 1 ms period, but a reading below the base (a clock that
// went backwards) still moves the base, so no time is ever negative. A
// different clock source (a test clock) takes a fresh base at its first
// reading.
struct ClockBase {
  std::mutex lock;
  platform::Clock* source = nullptr;
  double base = 0.0;
};

ClockBase& Base() {
  static ClockBase base;
  return base;
}

}  // namespace

Timer& Timer::Instance() {
  static Timer timer;
  return timer;
}

Timer::Timer() { lastTime_ = GetTime(); }

double Timer::GetTime() {
  platform::Clock& clock = platform::CurrentClock();
  const double reading = clock.Now();
  ClockBase& state = Base();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.source != &clock) {
    state.source = &clock;
    state.base = reading;
  }
  if (reading < state.base) state.base = reading;
  return reading - state.base;
}

void Timer::RestartClock() {
  ClockBase& state = Base();
  std::lock_guard<std::mutex> guard(state.lock);
  state.source = nullptr;
}

void Timer::Tick() {
  ++frameCount_;

  const double now = GetTime();
  const float raw = static_cast<float>(now - lastTime_);
  lastTime_ = now;

  // A clock that stood still or went back adds nothing to the running time.
  if (raw > 0.0f) {
    totalTime_ += raw;
    rateTime_ += raw;
  }

  const float delta = std::min(std::max(raw, kMinDelta), maxDelta_);
  if (smoothing_ > 0.0f) {
    const float smoothed = delta * (1.0f - smoothing_) + frameDelta_ * smoothing_;
    frameDelta_ = std::min(std::max(smoothed, kMinDelta), maxDelta_);
  } else {
    frameDelta_ = delta;
  }

  ++rateFrames_;
  if (rateTime_ >= rateInterval_) {
    fps_ = static_cast<float>(rateFrames_) / rateTime_;
    rateFrames_ = 0;
    rateTime_ = 0.0f;
  }
}

void Timer::SetMaxDelta(float seconds) { maxDelta_ = std::clamp(seconds, 0.005f, 0.2f); }

void Timer::SetFpsInterval(float seconds) { rateInterval_ = std::clamp(seconds, 0.2f, 1.0f); }

void Sleep(uint32_t milliseconds) { platform::CurrentClock().SleepMs(milliseconds); }

}  // namespace util
