#pragma once
// The program's time source. The frame timer reads the clock through this
// seam so tests can drive time by hand.

#include <cstdint>

namespace platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds from an arbitrary origin.
  virtual double Now() = 0;
  virtual void SleepMs(uint32_t milliseconds) = 0;
};

// The steady system clock.
Clock& SystemClock();

// The clock every time reader uses; the system clock unless a test set another.
Clock& CurrentClock();
void SetClock(Clock* clock);  // null restores the system clock

// A clock that moves only when told to; sleeping advances it.
class FakeClock : public Clock {
 public:
  double Now() override { return now_; }
  void SleepMs(uint32_t milliseconds) override { now_ += milliseconds * 0.001; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0.0;
};

}  // namespace platform
