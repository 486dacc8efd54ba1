// The memory overlay: refreshed once a second, its lines, and the scroll of
// text that runs off the bottom of the screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx_fixture.h"
#include "gfx/memory_overlay.h"

namespace {

// Runs a MemoryOverlay by hand and checks its public figures, its lines and the heights at which
// it prints. Print stands in for the text printer and appends each line's y and text to this
// shared record. SetUp empties the record before each test, and a test that draws twice must clear
// it between frames.
std::vector<std::pair<float, std::string>> gPrinted;

void Print(const math::Vec2& at, const std::string& text) { gPrinted.emplace_back(at.y, text); }

class MemoryOverlayTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    gPrinted.clear();
    MemoryOverlay::SetTextPrinter(&Print);
  }
  // The printer and the effect counter are static, so they would outlive the test and reach the
  // next overlay unless reset here.
  void TearDown() override {
    MemoryOverlay::SetTextPrinter(nullptr);
    MemoryOverlay::SetEffectCounts(nullptr);
    RendererTest::TearDown();
  }
};

TEST_F(MemoryOverlayTest, RefreshesOnTheTickAfterASecond) {
  Open();
  MemoryOverlay overlay;
  EXPECT_EQ(MemoryOverlay::Current(), &overlay);
  EXPECT_EQ(overlay.renderTargetsFree, 2);  // the two reserved targets
  // Allocated after the overlay took its first figures, so the used count stays 0 until a refresh.
  ImageCache* c = AllocateImageCache(64, 64, 32, "t", "t", 1);
  overlay.Tick(0.4f);
  overlay.Tick(0.4f);
  EXPECT_EQ(overlay.renderTargetsUsed, 0);
  overlay.Tick(0.4f);  // remaining -0.2: refreshed
  EXPECT_EQ(overlay.renderTargetsUsed, 1);
  // The countdown restarts at a full second; carrying the 0.2 overshoot over would give 0.8.
  EXPECT_FLOAT_EQ(overlay.remaining, 1.0f);
  ReleaseImageCache(c);
}

TEST_F(MemoryOverlayTest, LinesWithThousandsSeparators) {
  Open();
  MemoryOverlay::SetEffectCounts([](int32_t& used, int32_t& free) {
    used = 3;
    free = 4;
  });
  // No Tick follows, so the 3 and 4 must reach the last line without one.
  MemoryOverlay overlay;
  const std::vector<std::string>& lines = overlay.Lines();
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[0], "TEXTURE MEMORY USAGE :");
  EXPECT_EQ(lines[1], "    * Available Est. : 536,870,912");
  EXPECT_EQ(lines[8], "    * Used / Free    : 0 / 2");
  EXPECT_EQ(lines[10], "    * Used/Free MemC : 0 / 8,388,608");
  EXPECT_EQ(lines[12], "ALPHA MASKUSAGE  :");
  EXPECT_EQ(lines[21], "    * Used / Free    : 3 / 4");
}

TEST_F(MemoryOverlayTest, TextRunningOffTheBottomScrollsUpNextFrame) {
  Open();
  MemoryOverlay overlay;
  // 22 lines and one more line height: 0.5 + 22 x 0.0318 = 1.2.
  const float lineHeight = 0.7f / 22.0f;
  // The first frame still prints from 0.5; its overflow, 1.0 - 1.2 = -0.2, only moves the next
  // one.
  overlay.Draw({0.0f, 0.5f}, lineHeight);
  EXPECT_NEAR(overlay.offsetY, -0.2f, 1e-4f);
  ASSERT_EQ(gPrinted.size(), 22u);
  EXPECT_FLOAT_EQ(gPrinted[0].first, 0.5f);
  gPrinted.clear();
  overlay.Draw({0.0f, 0.5f}, lineHeight);
  EXPECT_NEAR(gPrinted[0].first, 0.3f, 1e-4f);
  EXPECT_NEAR(overlay.offsetY, 0.0f, 1e-4f);  // ended at 1.0: back to 0
}

// Open() is left out on purpose: constructing the overlay must work with no renderer.
TEST_F(MemoryOverlayTest, WithoutARendererTheTargetFiguresAreZero) {
  MemoryOverlay overlay;
  EXPECT_EQ(overlay.renderTargetsUsed + overlay.renderTargetsFree, 0);
  EXPECT_EQ(overlay.availableTextureMemory, 0);
}

}  // namespace
