#pragma once
// A fake clock made the process clock for as long as the scope lives. The
// clock before it comes back when the scope ends, also when an assertion
// ends the test early, so that no later test reads a clock that is gone.

#include "platform/clock.h"

namespace testing_util {

class FakeClockScope {
 public:
  explicit FakeClockScope(double start = 0.0) : previous_(&platform::CurrentClock()) {
    clock_.Set(start);
    platform::SetClock(&clock_);
  }
  ~FakeClockScope() { platform::SetClock(previous_ == &platform::SystemClock() ? nullptr : previous_); }
  FakeClockScope(const FakeClockScope&) = delete;
  FakeClockScope& operator=(const FakeClockScope&) = delete;

  platform::FakeClock& Clock() { return clock_; }
  void Advance(double seconds) { clock_.Advance(seconds); }

 private:
  platform::Clock* previous_;
  platform::FakeClock clock_;
};

}  // namespace testing_util
