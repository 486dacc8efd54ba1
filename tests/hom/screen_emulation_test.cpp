// The screen emulation's list of sizes: what "screen_emulation.lua" gives
// against the screen's own size.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hom/tools/hom_screen_emulation.h"

namespace {

std::vector<std::pair<int32_t, int32_t>> Sizes(const std::vector<std::string>& texts, int32_t w, int32_t h) {
  ScreenEmulationData table;
  table.ReadSizes(texts, w, h);
  std::vector<std::pair<int32_t, int32_t>> out;
  for (int32_t i = 0; i < table.GetCount(); ++i) out.emplace_back(table.GetSize(i)->width, table.GetSize(i)->height);
  EXPECT_EQ(table.GetSize(table.GetCount()), nullptr);
  EXPECT_EQ(table.GetSize(-1), nullptr);
  return out;
}

using Pairs = std::vector<std::pair<int32_t, int32_t>>;

TEST(ScreenEmulationSizes, TheSkipRules) {
  EXPECT_EQ(Sizes({"1024x768", "800,600", "640;480", "1280|720", " 960 x 540 "}, 1366, 768),
            (Pairs{{1024, 768}, {800, 600}, {640, 480}, {1280, 720}, {960, 540}}));
  // The screen's own width in either place, one part or three, a zero or
  // no number: all left out.
  EXPECT_EQ(Sizes({"1366x768", "768x1024", "1024", "1024x768x2", "0x600", "800x0", "axb", ""}, 1366, 768), Pairs{});
  EXPECT_EQ(Sizes({"1024x768", "800x600", "1280x720", "1024"}, 1024, 768), (Pairs{{800, 600}, {1280, 720}}));
}

}  // namespace
