// The sample game's keyframed splash page: the built pz2, headless, plays the
// sample scene (read from its cutscene file, with its clip opened) among the
// splash pages and goes on into the main menu.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/temp_dir.h"

namespace splash_scene_program_test {

namespace fs = std::filesystem;

TEST(SplashScene, TheGameBootsThroughTheKeyframedSplashPageIntoTheMainMenu) {
  testing_util::TempDir home;
  const std::string command = "cd '" + fs::path(PZ_PROGRAM).parent_path().string() + "' && env XDG_DATA_HOME='" +
                              home.Path() + "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" PZ_PROGRAM
                              "' -size 683 384 --frames 1000 --verbose > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const std::string log = testing_util::TempDir::Read(home / "Quarrow/GlimmeroxCE/pz2.log");
  const size_t distro = log.find("LUA Script loaded from distro/distro.lua");
  const size_t scene = log.find("LUA Script loaded from cutscenes/demo_scene.lua");
  const size_t menu = log.find("Entering game state main_menu");
  ASSERT_NE(distro, std::string::npos) << log;
  ASSERT_NE(scene, std::string::npos) << "the splash page's scene was read:\n" << log;
  ASSERT_NE(menu, std::string::npos) << log;
  EXPECT_LT(distro, scene);
  EXPECT_LT(scene, menu);
  for (const char* fault : {"Error loading VFX system", "unable to create", "Unable to create a VFX Entry",
                            "Invalid bootloader state"})
    EXPECT_EQ(log.find(fault), std::string::npos) << fault << " in the log:\n" << log;
}

}  // namespace splash_scene_program_test
