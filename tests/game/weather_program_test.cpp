// The main menu's weather in the running game: the built pz2, headless,
// shows falling snow over the night sky and a plume of smoke rising beyond
// the ground on the right, both made by the menu scene's weather elements.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/temp_dir.h"
#include "platform/gfx/image/image_file.h"

namespace weather_program_test {

namespace fs = std::filesystem;

// Runs the game into its main menu for a while and keeps its last frame.
platform::gfx::ImageRecord MenuFrame(const testing_util::TempDir& home) {
  const std::string shot = (home / "menu.jpg");
  const std::string command = "cd '" + fs::path(PZ_PROGRAM).parent_path().string() + "' && env XDG_DATA_HOME='" +
                              home.Path() + "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" PZ_PROGRAM
                              "' --no-splash --frames 400 --screenshot '" +
                              shot + "' > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  platform::gfx::ImageRecord image;
  const std::string bytes = testing_util::TempDir::Read(shot);
  EXPECT_TRUE(platform::gfx::DecodeImage(bytes.data(), bytes.size(), &image)) << shot;
  return image;
}

uint32_t Pixel(const platform::gfx::ImageRecord& image, uint32_t x, uint32_t y) {
  const auto& level = image.levels.at(0);
  uint32_t argb = 0;
  std::memcpy(&argb, level.bytes.data() + static_cast<size_t>(y) * level.pitch + x * 4, 4);
  return argb & 0xFFFFFF;
}

// Pixels of the box whose red, green and blue all pass the level; the
// night sky (0x1C3A5E) passes none of the levels used here.
int Lighter(const platform::gfx::ImageRecord& image, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom,
            uint32_t level) {
  int n = 0;
  for (uint32_t y = top; y < bottom; ++y)
    for (uint32_t x = left; x < right; ++x) {
      const uint32_t p = Pixel(image, x, y);
      if (((p >> 16) & 0xFF) > level && ((p >> 8) & 0xFF) > level && (p & 0xFF) > level) ++n;
    }
  return n;
}

TEST(MenuWeather, SnowFallsAndSmokeRisesInTheRunningGamesMainMenu) {
  testing_util::TempDir home;
  const platform::gfx::ImageRecord image = MenuFrame(home);
  ASSERT_EQ(image.width, 1280u);
  ASSERT_EQ(image.height, 720u);
  // Flakes: pale dots over the sky left of the menu, below the clouds and
  // away from the sparks, the flag and the lantern.
  EXPECT_GT(Lighter(image, 20, 90, 560, 250, 110), 10) << "snow over the sky";
  // Smoke: a broad pale haze above the ground at the right, where only sky
  // would be without it.
  EXPECT_GT(Lighter(image, 1050, 440, 1270, 610, 70), 2000) << "the smoke plume";
  // The ground stays in front of the snow.
  int groundFlakes = Lighter(image, 20, 640, 340, 715, 140);
  EXPECT_EQ(groundFlakes, 0);
}

}  // namespace weather_program_test
