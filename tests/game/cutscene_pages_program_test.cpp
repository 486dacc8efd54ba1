// The sample game's animated panel and particle cutscene: the built pz2,
// headless, reads both cutscene files as splash pages of their own kinds
// after the keyframed scene (the panel's file loading "ui/demo.ui"), plays
// them through without a refusal and goes on into the main menu.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/temp_dir.h"

namespace cutscene_pages_program_test {

namespace fs = std::filesystem;

TEST(CutscenePages, TheGamePlaysThePanelAndParticleCutscenesBeforeTheMainMenu) {
  testing_util::TempDir home;
  const std::string command = "cd '" + fs::path(PZ_PROGRAM).parent_path().string() + "' && env XDG_DATA_HOME='" +
                              home.Path() + "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" PZ_PROGRAM
                              "' -size 683 384 --frames 1000 --verbose > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  const std::string log = testing_util::TempDir::Read(home / "Quarrow/GlimmeroxCE/pz2.log");
  size_t at = 0;
  for (const char* line :
       {"LUA Script loaded from cutscenes/demo_scene.lua", "LUA Script loaded from cutscenes/demo_panel.lua",
        "UI panel Demo loaded from file ui/demo.ui", "LUA Script loaded from cutscenes/demo_particles.lua",
        "Entering game state main_menu"}) {
    const size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " after place " << at << ":\n" << log;
    at = found;
  }
  for (const char* fault : {"UIAnim disabled", "No UICutscene table", "unable to create particle cutscene object",
                            "Error loading VFX system", "Invalid bootloader state", "already exists!"})
    EXPECT_EQ(log.find(fault), std::string::npos) << fault << " in the log:\n" << log;
}

}  // namespace cutscene_pages_program_test
