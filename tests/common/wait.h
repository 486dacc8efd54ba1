#pragma once
// Waiting on another thread with a bound: a test whose partner never comes
// fails after the limit instead of hanging the run.

#include <chrono>
#include <thread>

namespace testing_util {

constexpr std::chrono::milliseconds kWaitLimit{10000};

// Checks the condition until it holds or the limit passes; whether it held.
template <typename Condition>
bool WaitUntil(Condition&& condition, std::chrono::milliseconds limit = kWaitLimit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace testing_util
