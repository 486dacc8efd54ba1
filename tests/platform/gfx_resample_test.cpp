// Scaling pictures on the processor: the linear filter between two pixels
// at a quarter and three quarters of the way (half-way, a filter that ran
// backwards would look right), across and down; the point filter's pick.

#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/cpu/resample.h"

namespace platform::gfx::cpu {
namespace {

constexpr uint32_t kA = 0xFF000000u;  // opaque black
constexpr uint32_t kB = 0xFF0040FFu;  // opaque blue with a little green

TEST(Resample, LinearDoublingBlendsAQuarterAndThreeQuartersOfTheWay) {
  const uint32_t two[] = {kA, kB};
  const std::vector<uint32_t> want = {kA, 0xFF001040u, 0xFF0030BFu, kB};
  EXPECT_EQ(Resample(two, 2, 1, 4, 1, ResampleFilter::kLinear), want) << "across";
  EXPECT_EQ(Resample(two, 1, 2, 1, 4, ResampleFilter::kLinear), want) << "down";
  // The box filter is linear when it does not halve exactly.
  EXPECT_EQ(Resample(two, 2, 1, 4, 1, ResampleFilter::kBox), want);
}

TEST(Resample, PointTakesThePixelUnderEachCentre) {
  const uint32_t four[] = {1, 2, 3, 4};
  EXPECT_EQ(Resample(four, 4, 1, 2, 1, ResampleFilter::kPoint), (std::vector<uint32_t>{2, 4}));
  EXPECT_EQ(Resample(four, 1, 4, 1, 2, ResampleFilter::kPoint), (std::vector<uint32_t>{2, 4}));
  EXPECT_EQ(Resample(four, 2, 2, 4, 1, ResampleFilter::kPoint), (std::vector<uint32_t>{3, 3, 4, 4}))
      << "the centre row of one is the middle of two: the second";
}

}  // namespace
}  // namespace platform::gfx::cpu
