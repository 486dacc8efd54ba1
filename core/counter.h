#pragma once
// A countdown: a start value and the remaining time, in seconds. A counter is
// started by setting both to the duration, has expired once the remaining
// time is below zero, and is flagged as stopped by a remaining time of -1.

namespace math {

class Counter {
 public:
  Counter() = default;
  Counter(float startValue, float remainingTime) : start(startValue), remaining(remainingTime) {}
  virtual ~Counter();

  // remaining -= dt.
  virtual void Tick(float dt);
  // Tick, then hold the remaining time at -0.00001 once it has run out, so a
  // clamped counter that ran out reads just below zero.
  virtual void TickClamped(float dt);

  bool IsExpired() const { return remaining < 0.0f; }
  // 1 - remaining / start clamped to [0, 1]: 0 at the start, 1 once expired;
  // 1 at once for a start value not above 0.00001.
  float GetProgress() const;
  // start - remaining while running; the start value once expired.
  float GetElapsed() const;

  void Start(float duration) { start = remaining = duration; }
  void Restart() { remaining = start; }
  void Stop() { remaining = -1.0f; }

  float start = 0.0f;
  float remaining = 0.0f;
};

}  // namespace math
