// The main menu's weather in the running game: the built pz2, headless,
// shows falling snow over the night sky and a plume of smoke rising beyond
// the ground on the right, both made by the menu scene's weather elements.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "common/temp_dir.h"
#include "game/app/pz2_game_rms.h"
#include "platform/gfx/image/image_file.h"

namespace weather_program_test {

namespace fs = std::filesystem;

// The one wall-clock bound of a wait on the game: only a hang reaches it.
constexpr std::chrono::seconds kHangBound{600};

// Waits for the file to hold the text; a wait that reaches the hang bound
// fails and says so.
bool WaitForText(const std::string& path, const std::string& text) {
  const auto end = std::chrono::steady_clock::now() + kHangBound;
  while (std::chrono::steady_clock::now() < end) {
    if (testing_util::TempDir::Read(path).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ADD_FAILURE() << "the hang bound (" << kHangBound.count() << " s) ran out waiting for \"" << text << "\" in "
                << path;
  return false;
}

// Runs the game into its main menu, lets the menu play three seconds of the
// game's own time (however long the loading and those frames take on a
// busy machine) and keeps its last frame: without a frame count the game
// writes every frame, and the ending signal ends it after a whole one.
platform::gfx::ImageRecord MenuFrame(const testing_util::TempDir& home) {
  // A player made before the start keeps the first start's name dialog
  // (and its modal hold on the menu) out of the frame.
  const std::string saves = home / "Quarrow/GlimmeroxCE/";
  fs::create_directories(saves);
  {
    PZ2GameRMS store(saves, "pz2_quarrow.rms");
    store.Load();
    EXPECT_TRUE(store.AddProfile("Keeper", "english", ""));
    EXPECT_TRUE(store.Save());
  }
  const std::string shot = home / "menu.jpg";
  const std::string printed = home / "stdout.txt";
  const std::string command = "cd '" + fs::path(PZ_PROGRAM).parent_path().string() + "' && exec env XDG_DATA_HOME='" +
                              home.Path() +
                              "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy PZ2_TEST_MENU_SECONDS=3 '" PZ_PROGRAM
                              "' --no-splash --verbose --screenshot '" +
                              shot + "' > '" + printed + "' 2>&1";
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  platform::gfx::ImageRecord image;
  if (pid < 0) {
    ADD_FAILURE() << "cannot start the game";
    return image;
  }
  const bool menu = WaitForText(printed, "main_menu ran 3 s of its own time");
  kill(pid, SIGTERM);
  int status = 0;
  const auto end = std::chrono::steady_clock::now() + kHangBound;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > end) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the hang bound (" << kHangBound.count() << " s) ran out waiting for the game to end; killed";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(menu) << "the game did not play three seconds of its main menu\n" << testing_util::TempDir::Read(printed);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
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
