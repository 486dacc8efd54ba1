#include "core/screen_metrics.h"

namespace util {

namespace {
// Constant-initialised, so readers in any static constructor see the defaults.
constinit ScreenMetrics gScreenMetrics;
}  // namespace

ScreenMetrics& ScreenMetrics::Instance() { return gScreenMetrics; }

void ScreenMetrics::Update(uint32_t newWidth, uint32_t newHeight) {
  if (newWidth == 0 || newHeight == 0) return;
  width = newWidth;
  height = newHeight;
  const float w = static_cast<float>(newWidth);
  const float h = static_cast<float>(newHeight);
  widthOverHeight = w / h;
  heightOverWidth = h / w;
  inverseWidth = 1.0f / w;
  inverseHeight = 1.0f / h;
}

}  // namespace util
