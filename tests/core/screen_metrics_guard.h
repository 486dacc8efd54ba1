#pragma once
// Puts the process-wide screen metrics at a known size for one test and
// restores the previous values afterwards.

#include <cstdint>

#include "core/screen_metrics.h"

namespace testing_util {

class ScreenMetricsGuard {
 public:
  explicit ScreenMetricsGuard(uint32_t width = 800, uint32_t height = 600)
      : saved_(util::ScreenMetrics::Instance()) {
    util::ScreenMetrics::Instance().Reset();
    util::ScreenMetrics::Instance().Update(width, height);
  }
  ~ScreenMetricsGuard() { util::ScreenMetrics::Instance() = saved_; }
  ScreenMetricsGuard(const ScreenMetricsGuard&) = delete;
  ScreenMetricsGuard& operator=(const ScreenMetricsGuard&) = delete;

 private:
  util::ScreenMetrics saved_;
};

}  // namespace testing_util
