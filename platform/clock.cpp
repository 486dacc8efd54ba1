/*
 * Hands out the process-wide clock: the one last set, or a steady system clock built on first use
 * while none is set.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {

class SteadyClock : public Clock {
 public:
  double Now() override {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  }
  void SleepMs(uint32_t milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};

Clock* g_clock = nullptr;

}  // namespace

Clock& SystemClock() {
  static SteadyClock clock;
  return clock;
}

Clock& CurrentClock() { return g_clock ? *g_clock : SystemClock(); }

// Only the pointer is kept, so the clock must stay alive until another is set.
void SetClock(Clock* clock) { g_clock = clock; }

}  // namespace platform
