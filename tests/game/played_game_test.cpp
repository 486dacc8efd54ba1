// The played tests' own harness: a play that compares no picture runs the
// game on the recording device, which keeps no record over thousands of
// frames, and a picture asked of it fails by name; a play that asks to draw
// runs on OpenGL and gets the screen; a hung play is ended at the hang bound
// and its failure says that it was the bound.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>

#include "game/played_game.h"
#include "gfx/dx9_graphics.h"
#include "platform/gfx/recording_device.h"

namespace {

using played_game::PlayedGame;

class PlayedGameHarness : public PlayedGame {
 protected:
  static platform::gfx::RecordingDevice* Recording() {
    return dynamic_cast<platform::gfx::RecordingDevice*>(Dx9Graphics::CurrentDevice());
  }
};

TEST_F(PlayedGameHarness, APlayThatComparesNoPictureRunsOnTheRecordingDeviceAndKeepsNoRecord) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    platform::gfx::RecordingDevice* device = Recording();
    ASSERT_NE(device, nullptr) << "the game draws on the recording device";
    const uint32_t presents = device->PresentCount();
    Frames(20);
    EXPECT_GT(device->PresentCount(), presents) << "the frames are presented";
    EXPECT_TRUE(device->Calls().empty());
    EXPECT_TRUE(device->Draws().empty());
    ::testing::TestPartResultArray failures;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      EXPECT_TRUE(Shot().empty());
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("set draws_ before Start"), std::string::npos)
        << failures.GetTestPartResult(0).message();
  });
}

TEST_F(PlayedGameHarness, APlayThatDrawsRunsOnOpenGLAndGetsTheScreen) {
  draws_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Recording(), nullptr) << "the game draws through OpenGL";
    const gfx_test::Picture screen = Shot();
    ASSERT_EQ(screen.size(), static_cast<size_t>(width_) * static_cast<size_t>(height_));
    // The menu drawn is not one colour.
    size_t differing = 0;
    for (const uint32_t pixel : screen) differing += pixel != screen.front() ? 1 : 0;
    EXPECT_GT(differing, screen.size() / 10);
  });
}

TEST_F(PlayedGameHarness, AHungPlayIsEndedAtTheBoundAndItsFailureSaysSo) {
  hangBound_ = std::chrono::seconds(2);
  ::testing::TestPartResultArray failures;
  const auto begin = std::chrono::steady_clock::now();
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    Play([] {
      for (;;) pause();
    });
  }
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
  ASSERT_EQ(failures.size(), 1);
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("ended at the hang bound of 2 s"),
            std::string::npos)
      << failures.GetTestPartResult(0).message();
}

}  // namespace
