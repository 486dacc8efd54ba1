// Animated cursors: ".ani" files read into their frames, rates and sequence,
// and the hardware cursor stepped through them at their rates.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/cursor_files.h"
#include "platform/window/cursor.h"

namespace {

using testing_util::AniHeader;
using testing_util::MakeAni;
using testing_util::MakeCursor;
using testing_util::MakeIcon;

constexpr uint32_t kIcon = 1;      // the frames are icon or cursor files
constexpr uint32_t kSequence = 2;  // a sequence chunk orders the steps

bool Decode(const std::vector<uint8_t>& bytes, platform::AnimatedCursorImage& image, std::string& error) {
  return platform::DecodeAnimatedCursorFile(bytes.data(), bytes.size(), image, error);
}

// Three frames: a red and a blue icon and a green cursor with a hotspot.
std::vector<std::vector<uint8_t>> ThreeFrames() {
  return {MakeIcon(2, 2, 0xFFFF0000), MakeIcon(2, 2, 0xFF0000FF),
          MakeCursor(2, 2, 32, 1, 1, std::vector<uint32_t>(4, 0xFF00FF00), std::vector<bool>(4, false))};
}

TEST(AnimatedCursorFile, ReadsFramesRatesAndSequence) {
  const auto bytes = MakeAni(AniHeader(3, 4, 10, kIcon | kSequence), ThreeFrames(), {6, 12, 30, 3}, {0, 1, 2, 1});
  platform::AnimatedCursorImage image;
  std::string error;
  ASSERT_TRUE(Decode(bytes, image, error)) << error;
  ASSERT_EQ(image.frames.size(), 3u);
  EXPECT_EQ(image.frames[0].pixels, std::vector<uint32_t>(4, 0xFFFF0000));
  EXPECT_EQ(image.frames[0].hotX, 0) << "an icon has no hotspot";
  EXPECT_EQ(image.frames[1].pixels, std::vector<uint32_t>(4, 0xFF0000FF));
  EXPECT_EQ(image.frames[2].pixels, std::vector<uint32_t>(4, 0xFF00FF00));
  EXPECT_EQ(image.frames[2].hotX, 1);
  EXPECT_EQ(image.frames[2].hotY, 1);
  EXPECT_EQ(image.sequence, (std::vector<uint32_t>{0, 1, 2, 1}));
  EXPECT_EQ(image.jiffies, (std::vector<uint32_t>{6, 12, 30, 3}));
}

TEST(AnimatedCursorFile, WithoutRatesOrSequenceEveryFrameShowsForTheDefaultRate) {
  const auto bytes = MakeAni(AniHeader(3, 3, 10, kIcon), ThreeFrames());
  platform::AnimatedCursorImage image;
  std::string error;
  ASSERT_TRUE(Decode(bytes, image, error)) << error;
  EXPECT_EQ(image.sequence, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(image.jiffies, (std::vector<uint32_t>{10, 10, 10}));
  // A rate of nothing would spin: it counts as one jiffy.
  ASSERT_TRUE(Decode(MakeAni(AniHeader(3, 3, 0, kIcon), ThreeFrames()), image, error)) << error;
  EXPECT_EQ(image.jiffies, (std::vector<uint32_t>{1, 1, 1}));
}

TEST(AnimatedCursorFile, DamagedFilesAreRefusedWithAReason) {
  const auto frames = ThreeFrames();
  const auto good = MakeAni(AniHeader(3, 4, 10, kIcon | kSequence), frames, {6, 12, 30, 3}, {0, 1, 2, 1});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "file too short"});
  auto notRiff = good;
  notRiff[0] = 'X';
  cases.push_back({"not RIFF", notRiff, "not a RIFF file"});
  auto wave = good;
  wave[8] = 'W';
  cases.push_back({"another RIFF form", wave, "not an animated cursor"});
  cases.push_back({"cut in a chunk", std::vector<uint8_t>(good.begin(), good.begin() + 40), "chunk outside the file"});
  {
    // Only the frames: no animation header chunk at all.
    std::vector<uint8_t> body = {'A', 'C', 'O', 'N'};
    std::vector<uint8_t> list = {'f', 'r', 'a', 'm'};
    const auto icon = testing_util::Chunk("icon", frames[0]);
    list.insert(list.end(), icon.begin(), icon.end());
    const auto listChunk = testing_util::Chunk("LIST", list);
    body.insert(body.end(), listChunk.begin(), listChunk.end());
    cases.push_back({"no header", testing_util::Chunk("RIFF", body), "no animation header"});
  }
  cases.push_back({"short header", MakeAni(std::vector<uint8_t>(20, 0), frames), "animation header cut short"});
  cases.push_back({"raw bitmaps", MakeAni(AniHeader(3, 3, 10, 0), frames), "frames are not icons"});
  cases.push_back({"no frames", MakeAni(AniHeader(0, 0, 10, kIcon), {}), "no frames"});
  cases.push_back({"too many frames", MakeAni(AniHeader(100000, 100000, 10, kIcon), frames), "too many frames"});
  cases.push_back({"fewer frames than said", MakeAni(AniHeader(4, 4, 10, kIcon), frames),
                   "frame count differs from the header"});
  cases.push_back({"short rates", MakeAni(AniHeader(3, 4, 10, kIcon | kSequence), frames, {6, 12}, {0, 1, 2, 1}),
                   "rates cut short"});
  cases.push_back({"short sequence", MakeAni(AniHeader(3, 4, 10, kIcon | kSequence), frames, {6, 12, 30, 3}, {0, 1}),
                   "sequence cut short"});
  cases.push_back({"sequence past the frames",
                   MakeAni(AniHeader(3, 4, 10, kIcon | kSequence), frames, {6, 12, 30, 3}, {0, 1, 3, 1}),
                   "sequence names a missing frame"});
  cases.push_back({"steps without a sequence", MakeAni(AniHeader(3, 5, 10, kIcon), frames),
                   "step count differs from the frames"});
  auto badFrame = frames;
  badFrame[1][2] = 7;  // neither an icon nor a cursor
  cases.push_back({"broken frame", MakeAni(AniHeader(3, 3, 10, kIcon), badFrame), "frame 1: not a cursor file"});
  for (const Case& c : cases) {
    platform::AnimatedCursorImage image;
    std::string error;
    EXPECT_FALSE(Decode(c.bytes, image, error)) << c.what;
    EXPECT_EQ(error, c.reason) << c.what;
    EXPECT_TRUE(image.frames.empty()) << c.what;
  }
}

TEST(CursorAnimation, StepsAtTheirRatesInSequence) {
  // Steps of 0.1, 0.2, 0.5 and 0.05 seconds showing frames 0, 1, 2, 1.
  platform::CursorAnimation anim({0, 1, 2, 1}, {6, 12, 30, 3});
  EXPECT_EQ(anim.Frame(), 0u);
  EXPECT_FALSE(anim.Advance(0.09));
  EXPECT_EQ(anim.Frame(), 0u);
  EXPECT_TRUE(anim.Advance(0.02));  // 0.11 s: the second step
  EXPECT_EQ(anim.Step(), 1u);
  EXPECT_EQ(anim.Frame(), 1u);
  EXPECT_TRUE(anim.Advance(0.2));  // 0.31 s: the third
  EXPECT_EQ(anim.Frame(), 2u);
  EXPECT_TRUE(anim.Advance(0.5));  // 0.81 s: the fourth, frame 1 again
  EXPECT_EQ(anim.Step(), 3u);
  EXPECT_EQ(anim.Frame(), 1u);
  EXPECT_TRUE(anim.Advance(0.05));  // 0.86 s: round to the first
  EXPECT_EQ(anim.Step(), 0u);
  // A long pause lands where the rates say: 0.86 + 8.5 cycles of 0.85 s.
  anim.Advance(0.85 * 8 + 0.15);
  EXPECT_EQ(anim.Step(), 1u);
  anim.Restart();
  EXPECT_EQ(anim.Step(), 0u);
  // One step never changes.
  platform::CursorAnimation still({0}, {5});
  EXPECT_FALSE(still.Advance(100.0));
  EXPECT_EQ(still.Frame(), 0u);
}

// The system cursor shows the animation's frames at their rates while it is
// the current cursor, and setting it again does not start it over. (SDL's
// video stays up to the end of the process, as the game's window keeps it.)
TEST(CursorAnimation, TheCurrentCursorIsAnimated) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  platform::AnimatedCursorImage image;
  std::string error;
  ASSERT_TRUE(Decode(MakeAni(AniHeader(3, 4, 10, kIcon | kSequence), ThreeFrames(), {6, 12, 30, 3}, {0, 1, 2, 1}),
                     image, error))
      << error;
  platform::CursorHandle cursor = platform::CreateAnimatedCursor(image);
  ASSERT_NE(cursor, nullptr);
  platform::SetCursor(cursor);
  EXPECT_EQ(platform::GetCursorFrame(), 0);
  platform::AnimateCursor(0.11f);
  EXPECT_EQ(platform::GetCursorFrame(), 1);
  platform::SetCursor(cursor);  // the game applies its cursor every frame
  EXPECT_EQ(platform::GetCursorFrame(), 1);
  platform::AnimateCursor(0.2f);
  EXPECT_EQ(platform::GetCursorFrame(), 2);
  // Another cursor stops it; coming back starts it over.
  platform::SetCursor(nullptr);
  EXPECT_EQ(platform::GetCursorFrame(), 0);
  platform::AnimateCursor(0.2f);
  platform::SetCursor(cursor);
  EXPECT_EQ(platform::GetCursorFrame(), 0);
  platform::DestroyCursor(cursor);
  EXPECT_EQ(platform::GetCurrentCursor(), nullptr);
}

}  // namespace
