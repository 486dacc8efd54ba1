// The real pz2 program, run as a child process headless (offscreen video, a
// temporary per-user folder): its log, its record store across two runs,
// "config.ini" and the command line, and the screenshot of its last frame.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <filesystem>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "game/pz2_game_rms.h"
#include "platform/gfx/image/image_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProgram = PZ_PROGRAM;
const fs::path kProgramFolder = fs::path(PZ_PROGRAM).parent_path();

std::string Quote(const std::string& s) { return "'" + s + "'"; }

class ProgramTest : public ::testing::Test {
 protected:
  // Runs pz2 from the folder with the arguments; the exit code.
  int Run(const std::string& args, const fs::path& folder = kProgramFolder) {
    const std::string command = "cd " + Quote(folder.string()) + " && env XDG_DATA_HOME=" + Quote(home_.Path()) +
                                " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + Quote(kProgram.string()) +
                                " " + args + " > " + Quote(home_ / "stdout.txt") + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The game's save folder: the product name with the edition ("SE" with
  // data.arc on disk and no bonus archive, "CE" without data.arc).
  std::string SaveFolder(const char* edition = "SE") const {
    return home_ / (std::string("Quarrow/Glimmerox") + edition + "/");
  }
  std::string Log(const char* edition = "SE") const { return testing_util::TempDir::Read(SaveFolder(edition) + "pz2.log"); }

  // A folder of loose data files (no data.arc): the sample data's sources
  // and the built localisation table, with a config.ini of the test's.
  fs::path LooseDataFolder(const std::string& config) {
    const fs::path folder = work_.Path();
    fs::copy(PZ_SOURCE_DATA, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories(folder / "localization");
    fs::copy_file(kProgramFolder / "localization/english.bin", folder / "localization/english.bin",
                  fs::copy_options::overwrite_existing);
    work_.Write("config.ini", config);
    return folder;
  }

  // Starts pz2 from its folder without waiting for it; its process id, or
  // -1. The caller ends it with Stop.
  pid_t Spawn(const std::string& args) {
    const std::string command = "cd " + Quote(kProgramFolder.string()) + " && exec env XDG_DATA_HOME=" +
                                Quote(home_.Path()) + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                Quote(kProgram.string()) + " " + args + " > " + Quote(home_ / "stdout.txt") +
                                " 2>&1";
    const pid_t pid = fork();
    if (pid == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }

  // Waits at most the given time for the file to hold the text.
  static bool WaitForText(const std::string& path, const std::string& text, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (testing_util::TempDir::Read(path).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

  // Waits at most the given time for the process to end; its wait status, or
  // -1 after it had to be killed.
  static int WaitForExit(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (waitpid(pid, &status, WNOHANG) == pid) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
  }

  testing_util::TempDir home_;
  testing_util::TempDir work_;
};

// Each text appears in the log after the one before it; the first one
// missing (or out of order) is named.
::testing::AssertionResult InOrder(const std::string& log, const std::vector<std::string>& texts) {
  size_t at = 0;
  for (const std::string& t : texts) {
    const size_t found = log.find(t, at);
    if (found == std::string::npos)
      return ::testing::AssertionFailure() << "\"" << t << "\" missing or out of order in\n" << log;
    at = found + t.size();
  }
  return ::testing::AssertionSuccess();
}

TEST_F(ProgramTest, RunsItsFramesAndLogsTheStartAndTheShutDownInOrder) {
  ASSERT_EQ(Run("--frames 5 --verbose"), 0) << testing_util::TempDir::Read(home_ / "stdout.txt");
  EXPECT_TRUE(InOrder(Log(), {
                                 "SESSION STARTING",
                                 "Logfile created",
                                 "Starting up application Glimmerox: Pale Harbor",
                                 "LUA Script loaded from config.ini",
                                 "DX9 found: trying to initialize!",
                                 "DirectX9 initialized successfully!",
                                 "Init successful with size 1280 x 720 windowed!",
                                 "Input initializes",
                                 "Font manager initialized",
                                 "Console initialized",
                                 "Camera created",
                                 "ReloadGame: the sample game's scripts are loaded",
                                 "Entering game state loading",
                                 "Server connection shutdown",
                                 "Exiting game state loading",
                                 "Gameflow manager shutdown",
                                 "Font manager shutdown",
                                 "Console shutdown",
                                 "Camera Destroyed",
                                 "UI shutdown",
                                 "Graphics shutdown",
                             }));
  // The game leaves its start-up chatter out of the log unless asked.
  ASSERT_EQ(Run("--frames 2"), 0);
  const std::string quiet = Log();
  EXPECT_TRUE(InOrder(quiet, {"SESSION STARTING", "ReloadGame: the sample game's scripts are loaded"}));
  EXPECT_EQ(quiet.find("Input initializes"), std::string::npos);
  EXPECT_EQ(quiet.find("Graphics shutdown"), std::string::npos);
}

TEST_F(ProgramTest, TheRecordStoreIsWrittenAndReadBackOnTheNextRun) {
  ASSERT_EQ(Run("--frames 2"), 0);
  const std::string folder = SaveFolder();
  ASSERT_TRUE(fs::exists(folder + "pz2.rms"));
  {
    // Between the runs a player profile appears in the store.
    PZ2GameRMS store(folder, "pz2.rms");
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.GetLanguage(), "english");
    ASSERT_TRUE(store.AddProfile("Alice", "english", ""));
    store.SetFullscreen(true);
    ASSERT_TRUE(store.Save());
  }
  ASSERT_EQ(Run("--frames 2"), 0);
  PZ2GameRMS store(folder, "pz2.rms");
  ASSERT_TRUE(store.Load());
  EXPECT_FALSE(store.LoadFailed());
  ASSERT_EQ(store.GetProfileCount(), 1);
  EXPECT_EQ(store.GetProfileNameAt(0), "Alice") << "the program read the profile and saved it again";
  EXPECT_TRUE(store.IsFullscreen());
}

// Decodes a JPEG written by the program.
platform::gfx::ImageRecord ReadJpeg(const std::string& path) {
  platform::gfx::ImageRecord image;
  const std::string bytes = testing_util::TempDir::Read(path);
  EXPECT_TRUE(platform::gfx::DecodeImage(bytes.data(), bytes.size(), &image)) << path;
  EXPECT_EQ(image.file_format, platform::gfx::ImageFileFormat::kJpg);
  return image;
}

uint32_t PixelAt(const platform::gfx::ImageRecord& image, uint32_t x, uint32_t y) {
  const auto& level = image.levels.at(0);
  uint32_t argb = 0;
  std::memcpy(&argb, level.bytes.data() + static_cast<size_t>(y) * level.pitch + x * 4, 4);
  return argb & 0xFFFFFF;
}

::testing::AssertionResult Near(uint32_t got, uint32_t want) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = (got >> shift) & 0xFF, b = (want >> shift) & 0xFF;
    if (a - b > 16 || b - a > 16)
      return ::testing::AssertionFailure() << std::hex << "got " << got << " want " << want;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(ProgramTest, TheScreenshotShowsTheLastFrameLetterboxed) {
  const std::string shot = home_ / "last frame.jpg";
  ASSERT_EQ(Run("-size 1600 720 --frames 3 --screenshot " + Quote(shot)), 0);
  const platform::gfx::ImageRecord image = ReadJpeg(shot);
  ASSERT_EQ(image.width, 1600u);
  ASSERT_EQ(image.height, 720u);
  // The design (1366 x 768 scaled to 1280 x 720) is centred between black
  // bars of 160 pixels: the loading frame's colour, the sample picture's
  // lamp at the centre and its ground in the picture's corner.
  EXPECT_TRUE(Near(PixelAt(image, 40, 360), 0x000000u)) << "left bar";
  EXPECT_TRUE(Near(PixelAt(image, 1560, 100), 0x000000u)) << "right bar";
  EXPECT_TRUE(Near(PixelAt(image, 300, 100), 0x1C3A5Eu)) << "the design area";
  EXPECT_TRUE(Near(PixelAt(image, 800, 360), 0xF2C14Eu)) << "the lamp";
  EXPECT_TRUE(Near(PixelAt(image, 690, 250), 0x2A7F8Cu)) << "the picture's ground";
}

TEST_F(ProgramTest, ConfigKeysAndTheCommandLineTakeEffect) {
  const fs::path folder = LooseDataFolder(
      "Config = { SaveFile = 'trial', ForceWidth = 640, ForceHeight = 360, Language = 'english' }\n");
  const std::string shot = home_ / "small.jpg";
  // Loose files only: without data.arc the game counts as the bonus edition.
  ASSERT_EQ(Run("--frames 2 --verbose --screenshot " + Quote(shot), folder), 0);
  EXPECT_NE(Log("CE").find("Init successful with size 640 x 360 windowed!"), std::string::npos) << Log("CE");
  EXPECT_TRUE(fs::exists(SaveFolder("CE") + "pz2_trial.rms"));
  platform::gfx::ImageRecord image = ReadJpeg(shot);
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 360u);
  EXPECT_TRUE(Near(PixelAt(image, 320, 180), 0xF2C14Eu)) << "the picture loads from the loose files";

  // The command line's size wins over the configured one.
  ASSERT_EQ(Run("-size 800 450 --frames 2 --verbose --screenshot " + Quote(shot), folder), 0);
  EXPECT_NE(Log("CE").find("Init successful with size 800 x 450 windowed!"), std::string::npos);
  image = ReadJpeg(shot);
  EXPECT_EQ(image.width, 800u);
  EXPECT_EQ(image.height, 450u);
}

TEST_F(ProgramTest, FailuresEndWithCodesThatSaySo) {
  EXPECT_EQ(Run("--frames"), 64);
  EXPECT_EQ(Run("--frames none"), 64);
  // A video driver without OpenGL: the renderer cannot start; the program
  // says why in its log, shuts down and ends with a failure code.
  const std::string command = "cd " + Quote(kProgramFolder.string()) + " && env XDG_DATA_HOME=" +
                              Quote(home_.Path()) + " SDL_VIDEODRIVER=dummy " + Quote(kProgram.string()) +
                              " --frames 2 > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_TRUE(InOrder(Log(), {"DirectX9 failed to initialized!", "The game could not start; shutting down"}));
}

// The log reaches the disk line by line: a run killed without warning
// leaves every line written before.
TEST_F(ProgramTest, ARunKilledWithoutWarningLeavesItsLog) {
  const pid_t pid = Spawn("");
  ASSERT_GT(pid, 0);
  const bool logged = WaitForText(SaveFolder() + "pz2.log", "ReloadGame: the sample game's scripts are loaded",
                                  std::chrono::seconds(60));
  kill(pid, SIGKILL);
  WaitForExit(pid, std::chrono::seconds(20));
  EXPECT_TRUE(logged) << Log();
}

// The signals that ask a program to end (a terminal hanging up, a quit key, a
// plain kill) all save the game and end it as closing the window does.
TEST_F(ProgramTest, EndingSignalsSaveAndExit) {
  for (int sig : {SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    std::filesystem::remove_all(SaveFolder());
    const pid_t pid = Spawn("--verbose");
    ASSERT_GT(pid, 0);
    // The frame loop runs once the first state is entered.
    if (!WaitForText(SaveFolder() + "pz2.log", "Entering game state loading", std::chrono::seconds(60))) {
      kill(pid, SIGKILL);
      WaitForExit(pid, std::chrono::seconds(20));
      FAIL() << "the game did not start: " << Log();
    }
    // The start writes the store once; only the save on the way out can
    // bring it back.
    fs::remove(SaveFolder() + "pz2.rms");
    kill(pid, sig);
    const int status = WaitForExit(pid, std::chrono::seconds(60));
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(InOrder(Log(), {"Gameflow manager shutdown", "Graphics shutdown"}));
    EXPECT_TRUE(fs::exists(SaveFolder() + "pz2.rms")) << "the store is saved on the way out";
  }
}

}  // namespace
