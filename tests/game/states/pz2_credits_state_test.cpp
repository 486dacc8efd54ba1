// The credits' play time: the player's whole seconds as hours (as many
// digits as they take), minutes and seconds.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/states/pz2_credits_state.h"

namespace {

TEST(PZ2Credits, ThePlayTimeReadsHoursMinutesAndSeconds) {
  const struct {
    int32_t seconds;
    const char* text;
  } cases[] = {
      {0, "0:00:00"},          {59, "0:00:59"},          {3725, "1:02:05"},
      {360000, "100:00:00"},   {-5, "0:00:00"},  // a damaged save reads as no time
  };
  for (const auto& c : cases) EXPECT_EQ(pz2::PZ2CreditsState::PlayTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
