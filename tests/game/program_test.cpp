// The real pz2 program, run as a child process headless (offscreen video, a
// temporary per-user folder): its log, its record store across two runs,
// "config.ini" and the command line, and the screenshot of its last frame.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/temp_dir.h"
#include "game/app/pz2_game_rms.h"
#include "hom/core/hom_profile_data.h"
#include "hom/data/minigame_data.h"
#include "hom/minigame/hom_minigame_save_records.h"
#include "hom/play/room/hom_minigame_save_data.h"
#include "hom/root/hom_framework.h"
#include "gfx/golden_picture.h"
#include "platform/gfx/image/image_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path kProgram = PZ_PROGRAM;
const fs::path kProgramFolder = fs::path(PZ_PROGRAM).parent_path();
// The store's file: the sample config.ini names the save file the game
// takes without it.
const char* const kStore = "pz2_quarrow.rms";
// Headless, as every run but the ones on a display of their own.
const std::string kOffscreen = "SDL_VIDEODRIVER=offscreen";

std::string Quote(const std::string& s) { return "'" + s + "'"; }

// A virtual X display (Xvfb) of its own for a test that plays the game with
// the keyboard and mouse: the server picks a free display number and says
// which; it ends with the object.
class VirtualDisplay {
 public:
  VirtualDisplay(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  // ":N", or empty when the server did not start.
  const std::string& Name() const { return name_; }
  // Runs an X client (xdotool, xwd) on the display; what it printed, or
  // nullopt when it failed.
  std::optional<std::string> Run(const std::string& client) const {
    const std::string command = "DISPLAY=" + name_ + " timeout 60 " + client;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return std::nullopt;
    std::string text;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, out)) text.append(buffer, n);
    return pclose(out) == 0 ? std::optional<std::string>(text) : std::nullopt;
  }
  std::optional<std::string> Xdotool(const std::string& args) const { return Run("xdotool " + args); }
  // The blue of a pixel of the window as the display shows it (an xwd dump
  // of a 24-bit screen), or -1.
  int BlueAt(const std::string& window, uint32_t x, uint32_t y) const {
    const std::optional<std::string> dump = Run("xwd -silent -id " + window);
    auto field = [&](size_t i) -> uint32_t {
      const auto* p = reinterpret_cast<const unsigned char*>(dump->data()) + i * 4;
      return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    if (!dump || dump->size() < 100 || field(11) != 32 || field(7) != 0) return -1;  // 32 bits, LSB first
    const size_t at = field(0) + field(19) * 12 + static_cast<size_t>(y) * field(12) + x * 4;
    if (x >= field(4) || y >= field(5) || at + 4 > dump->size()) return -1;
    return static_cast<unsigned char>((*dump)[at]);
  }
  // The window as the display shows it, 0xAARRGGBB row by row; false when
  // it could not be read.
  bool Capture(const std::string& window, gfx_test::Picture& out, uint32_t& width, uint32_t& height) const {
    const std::optional<std::string> dump = Run("xwd -silent -id " + window);
    if (!dump || dump->size() < 100) return false;
    auto field = [&](size_t i) -> uint32_t {
      const auto* p = reinterpret_cast<const unsigned char*>(dump->data()) + i * 4;
      return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    };
    if (field(11) != 32 || field(7) != 0) return false;  // 32 bits, LSB first
    width = field(4);
    height = field(5);
    const size_t start = field(0) + field(19) * 12;
    const size_t pitch = field(12);
    if (start + pitch * height > dump->size()) return false;
    out.assign(static_cast<size_t>(width) * height, 0);
    for (uint32_t y = 0; y < height; ++y)
      std::memcpy(&out[static_cast<size_t>(y) * width], dump->data() + start + y * pitch,
                  static_cast<size_t>(width) * 4);
    return true;
  }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

class ProgramTest : public ::testing::Test {
 protected:
  // Runs pz2 from the folder with the arguments; the exit code. What it
  // prints goes to Out() and Err(). Extra environment settings go before
  // the program ("NAME=value ...").
  int Run(const std::string& args, const fs::path& folder = kProgramFolder, const std::string& env = {},
          const fs::path& program = kProgram) {
    const std::string command = "cd " + Quote(folder.string()) + " && env XDG_DATA_HOME=" + Quote(home_.Path()) +
                                " XDG_CACHE_HOME=" + Quote(home_ / "cache") +
                                " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env + " " +
                                Quote(program.string()) + " " + args + " > " + Quote(home_ / "stdout.txt") +
                                " 2> " + Quote(home_ / "stderr.txt");
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Out() const { return testing_util::TempDir::Read(home_ / "stdout.txt"); }
  std::string Err() const { return testing_util::TempDir::Read(home_ / "stderr.txt"); }
  // The program's output for a failure message.
  std::string Printed() const { return "stdout: " + Out() + "\nstderr: " + Err(); }

  // A copy of the program in the folder: it finds its data beside itself.
  static fs::path ProgramIn(const fs::path& folder) {
    fs::copy_file(kProgram, folder / "pz2", fs::copy_options::overwrite_existing);
    return folder / "pz2";
  }

  // The game's save folder: the product name with the edition ("CE" with
  // the bonus archive ce_data.arc beside the program, as the build puts it,
  // or without data.arc; "SE" with data.arc alone).
  std::string SaveFolder(const char* edition = "CE") const {
    return home_ / (std::string("Quarrow/Glimmerox") + edition + "/");
  }
  // A player made before the start, so the menu opens without the first
  // start's name dialog over it.
  void MakePlayer(const char* edition = "CE") const {
    fs::create_directories(SaveFolder(edition));
    PZ2GameRMS store(SaveFolder(edition), kStore);
    store.Load();
    ASSERT_TRUE(store.AddProfile("Keeper", "english", ""));
    ASSERT_TRUE(store.Save());
  }
  std::string Log(const char* edition = "CE") const {
    return testing_util::TempDir::Read(SaveFolder(edition) + "pz2.log");
  }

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
  // -1. The caller ends it with Stop. env holds the video setting and any
  // other environment settings: with a display ("DISPLAY=:N
  // SDL_VIDEODRIVER=x11") it shows its window there.
  pid_t Spawn(const std::string& args, const std::string& env = kOffscreen, const fs::path& folder = kProgramFolder,
              const fs::path& program = kProgram) {
    const std::string command = "cd " + Quote(folder.string()) + " && exec env XDG_DATA_HOME=" +
                                Quote(home_.Path()) + " XDG_CACHE_HOME=" + Quote(home_ / "cache") + " " + env +
                                " SDL_AUDIODRIVER=dummy " +
                                Quote(program.string()) + " " + args + " > " + Quote(home_ / "stdout.txt") +
                                " 2>&1";
    const pid_t pid = fork();
    if (pid == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }

  // The one wall-clock bound of a wait on the game: only a hang reaches it.
  // A loaded two-core machine takes well under a minute for any step of
  // these tests; a slower one takes longer and still passes.
  static constexpr std::chrono::seconds kHangBound{600};

  // Waits for the file to hold the text. With the process that writes it, a
  // process that ended without it ends the wait, so that a crash fails at
  // once; the process is left for WaitForExit. A wait that reaches the hang
  // bound fails and says so.
  static bool WaitForText(const std::string& path, const std::string& text, pid_t writer = -1) {
    const auto end = std::chrono::steady_clock::now() + kHangBound;
    while (std::chrono::steady_clock::now() < end) {
      const bool ended = writer > 0 && Ended(writer);
      if (testing_util::TempDir::Read(path).find(text) != std::string::npos) return true;
      if (ended) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ADD_FAILURE() << "the hang bound (" << kHangBound.count() << " s) ran out waiting for \"" << text << "\" in "
                  << path;
    return false;
  }
  // Whether the child has ended, without reaping it.
  static bool Ended(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
  }

  // Waits for the process to end; its wait status, or -1 after the hang
  // bound, when it is killed and the wait fails saying so.
  static int WaitForExit(pid_t pid) {
    const auto end = std::chrono::steady_clock::now() + kHangBound;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (waitpid(pid, &status, WNOHANG) == pid) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "the hang bound (" << kHangBound.count() << " s) ran out waiting for the game to end; killed";
    return -1;
  }

  // Waits for the game's log to hold the text after the mark, and moves the
  // mark past it, so that a step never takes an earlier step's line for its
  // own. The game tells these lines as it gets there (with --verbose); a
  // game that ended first, or the hang bound, fails the wait and says which.
  ::testing::AssertionResult WaitForLog(const std::string& text, size_t& mark, pid_t writer) const {
    const auto end = std::chrono::steady_clock::now() + kHangBound;
    while (std::chrono::steady_clock::now() < end) {
      const bool ended = Ended(writer);
      const std::string log = Log();
      const size_t at = log.find(text, mark);
      if (at != std::string::npos) {
        mark = at + text.size();
        return ::testing::AssertionSuccess();
      }
      if (ended) return ::testing::AssertionFailure() << "the game ended before it logged \"" << text << "\":\n" << log;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ::testing::AssertionFailure() << "the hang bound (" << kHangBound.count() << " s) ran out waiting for \""
                                         << text << "\" in the game's log:\n"
                                         << Log();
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
  ASSERT_EQ(Run("--frames 5 --verbose"), 0) << Printed();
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

// The loudness of each quarter second of a WAV file of 16-bit or float
// samples (the sound layer's file writer).
std::vector<double> QuarterSecondLoudness(const std::string& bytes) {
  auto u16 = [&](size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  std::vector<double> loudness;
  uint32_t channels = 0, rate = 0, bits = 0, format = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const size_t size = std::min<size_t>(u32(at + 4), bytes.size() - at - 8);
    if (id == "fmt " && size >= 16) {
      format = u16(at + 8);
      channels = u16(at + 10);
      rate = u32(at + 12);
      bits = u16(at + 22);
      if (format == 0xFFFE && size >= 26) format = u16(at + 32);  // the extensible form's sub-format
    } else if (id == "data" && channels && rate && (bits == 16 || (bits == 32 && format == 3))) {
      const size_t frameBytes = channels * bits / 8;
      const size_t window = rate / 4;
      double sum = 0.0;
      size_t count = 0;
      for (size_t f = 0; (f + 1) * frameBytes <= size; ++f) {
        const size_t p = at + 8 + f * frameBytes;
        double v;
        if (bits == 16) {
          v = static_cast<int16_t>(u16(p)) / 32768.0;
        } else {
          const uint32_t raw = u32(p);
          float x;
          std::memcpy(&x, &raw, sizeof x);
          v = x;
        }
        sum += v * v;
        if (++count == window) {
          loudness.push_back(std::sqrt(sum / static_cast<double>(count)));
          sum = 0.0;
          count = 0;
        }
      }
      break;
    }
    at += 8 + size + (size & 1);
  }
  return loudness;
}

TEST_F(ProgramTest, TheMainMenusMusicIsHeardFromTheSoundOutput) {
  // OpenAL Soft's file writer stands in for the sound device.
  const std::string wav = home_ / "heard.wav";
  home_.Write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + wav + "\n");
  ASSERT_EQ(Run("--frames 300 --no-splash", kProgramFolder,
                "ALSOFT_CONF=" + Quote(home_ / "alsoft.conf") + " ALSOFT_DRIVERS=wave"),
            0)
      << Printed();
  EXPECT_FALSE(Log().find("Unable to load BASS sound system") != std::string::npos) << Log();
  const std::vector<double> loudness = QuarterSecondLoudness(testing_util::TempDir::Read(wav));
  ASSERT_GE(loudness.size(), 4u) << "the run lasts a second or more";
  // The music fades in over three seconds: it grows louder and is heard.
  // The loudest quarter is taken, not the last: on a busy machine the 300
  // frames outlast the music's loop, and the run may end in a loop's quiet
  // opening.
  std::string heard;
  for (const double l : loudness) heard += std::to_string(l) + " ";
  const auto loudest = std::max_element(loudness.begin(), loudness.end());
  EXPECT_GT(*loudest, 0.02) << heard;
  EXPECT_GT(*loudest, loudness.front()) << heard;
  EXPECT_NE(loudest, loudness.begin()) << heard;
}

// A clean start of the sample game, with a sound device, through the splash
// pages and the videos around loading into the main menu: the log holds no
// line at warning level or above, so that a designer's real fault stands
// out. The cursor table is read on the way.
TEST_F(ProgramTest, ACleanStartLogsNoWarningOrError) {
  home_.Write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + std::string(home_ / "heard.wav") + "\n");
  ASSERT_EQ(Run("--frames 1000 --verbose", kProgramFolder,
                "ALSOFT_CONF=" + Quote(home_ / "alsoft.conf") + " ALSOFT_DRIVERS=wave"),
            0)
      << Printed();
  const std::string log = Log();
  for (const char* level : {"[MSG_BADDATA]", "[MSG_FATAL]", "[MSG_ERROR]", "[MSG_WARNING]"})
    EXPECT_EQ(log.find(level), std::string::npos) << level << " in the log:\n" << log;
  EXPECT_NE(log.find("LUA Script loaded from infos/cursors.lua"), std::string::npos);
  EXPECT_NE(log.find("Entering game state main_menu"), std::string::npos) << log;
}

// The software renderer's rasterizer threads can free a frame's fence while
// one of them still signals it: the game starts the renderer without them
// unless the player's environment gives a count, and says once how it draws.
TEST_F(ProgramTest, TheSoftwareRendererRunsWithoutRasterizerThreadsUnlessACountIsGiven) {
  struct Case {
    const char* given;  // null: no count in the environment
    int threads;
    const char* note;
  };
  const Case cases[] = {
      {nullptr, 0, "draws without its rasterizer threads (LP_NUM_THREADS=0)"},
      {"2", 2, "draws as LP_NUM_THREADS=2 given in the environment asks"},
  };
  // The run's own count comes back however the test ends.
  struct Restore {
    std::optional<std::string> saved;
    Restore() {
      if (const char* kept = std::getenv("LP_NUM_THREADS")) saved = kept;
    }
    ~Restore() {
      if (saved) setenv("LP_NUM_THREADS", saved->c_str(), 1);
      else unsetenv("LP_NUM_THREADS");
    }
  } restore;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given ? c.given : "no count");
    std::error_code ec;
    fs::remove(SaveFolder() + "pz2.log", ec);
    if (c.given) setenv("LP_NUM_THREADS", c.given, 1);
    else unsetenv("LP_NUM_THREADS");
    const pid_t pid = Spawn("-size 320 180 --no-splash --verbose");
    const bool menu =
        WaitForText(SaveFolder() + "pz2.log", "Entering game state main_menu", pid);
    // The driver starts its threads as it opens, before the first context.
    int threads = 0;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec))
      if (testing_util::TempDir::Read(task.path() / "comm").rfind("llvmpipe-", 0) == 0) ++threads;
    kill(pid, SIGTERM);
    const int status = WaitForExit(pid);
    ASSERT_TRUE(menu) << Printed() << Log();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const std::string log = Log();
    if (log.find("OpenGL") != std::string::npos && log.find("llvmpipe") == std::string::npos)
      GTEST_SKIP() << "the renderer here is no llvmpipe";
    EXPECT_EQ(threads, c.threads);
    const size_t note = log.find(c.note);
    EXPECT_NE(note, std::string::npos) << log;
    EXPECT_EQ(log.find("The software renderer (llvmpipe)", note + 1), std::string::npos) << "said once:\n" << log;
  }
}

// The framework's lock of every UI input reaches the running game's UI: held
// from the main menu's first frame, it turns the UI's input off and keeps
// it off to the end of the run.
TEST_F(ProgramTest, InteractionLockClassZeroTurnsTheUIInputOff) {
  ASSERT_EQ(Run("--frames 300 --no-splash --hold-lock 0"), 0) << Printed();
  const std::string out = Out();
  ASSERT_NE(out.find("interaction lock 0 held from frame "), std::string::npos) << "no main menu: " << Printed();
  EXPECT_NE(out.find("UI input on before, off at the end"), std::string::npos) << Printed();
}

TEST_F(ProgramTest, TheRecordStoreIsWrittenAndReadBackOnTheNextRun) {
  ASSERT_EQ(Run("--frames 2"), 0);
  const std::string folder = SaveFolder();
  ASSERT_TRUE(fs::exists(folder + kStore));
  {
    // Between the runs a player profile appears in the store.
    PZ2GameRMS store(folder, kStore);
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.GetLanguage(), "english");
    ASSERT_TRUE(store.AddProfile("Alice", "english", ""));
    store.SetFullscreen(true);
    ASSERT_TRUE(store.Save());
  }
  ASSERT_EQ(Run("--frames 2"), 0);
  PZ2GameRMS store(folder, kStore);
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
  EXPECT_EQ(image.fileFormat, platform::gfx::ImageFileFormat::kJpg);
  return image;
}

uint32_t PixelAt(const platform::gfx::ImageRecord& image, uint32_t x, uint32_t y) {
  const auto& level = image.levels.at(0);
  uint32_t argb = 0;
  std::memcpy(&argb, level.bytes.data() + static_cast<size_t>(y) * level.pitch + x * 4, 4);
  return argb & 0xFFFFFF;
}

::testing::AssertionResult Near(uint32_t got, uint32_t want) {
  if (gfx_test::ColourNear(got, want, 16)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::hex << "got " << got << " want " << want;
}

TEST_F(ProgramTest, TheScreenshotShowsTheLastFrameLetterboxed) {
  const std::string shot = home_ / "last frame.jpg";
  ASSERT_EQ(Run("-size 1600 720 --frames 2 --no-splash --screenshot " + Quote(shot)), 0);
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
  // The sample game's animations over the frame: the flag's middle band
  // beside its pole; no stick figure walks where its head stood.
  EXPECT_TRUE(Near(PixelAt(image, 336, 306), 0xF4F1E8u)) << "the flag";
  EXPECT_FALSE(Near(PixelAt(image, 505, 484), 0xF0C8A0u)) << "a walking figure's head";
  // They belong to the main menu's background scene, with its decals: the
  // ground under the frame and the turning star at the top right.
  EXPECT_TRUE(Near(PixelAt(image, 254, 694), 0x6B4A2Bu)) << "the ground";
  EXPECT_TRUE(Near(PixelAt(image, 1311, 101), 0xF7DC6Fu)) << "the star";
}

// The main menu's background scene shows the banner in the wind (a red
// cloth hung by its top edge, left of the flag) and drops running down the
// window beside it, over the sky; nothing about them reaches the log as a
// warning.
TEST_F(ProgramTest, TheMainMenuShowsTheBannerInTheWindAndDropsRunningDownTheWindow) {
  ASSERT_NO_FATAL_FAILURE(MakePlayer());
  const std::string shot = home_ / "banner.jpg";
  ASSERT_EQ(Run("-size 1280 720 --frames 240 --no-splash --verbose --screenshot " + Quote(shot)), 0) << Printed();
  const platform::gfx::ImageRecord image = ReadJpeg(shot);
  ASSERT_EQ(image.width, 1280u);
  auto count = [&](uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, const std::function<bool(uint32_t)>& is) {
    int n = 0;
    for (uint32_t y = y0; y < y1; ++y)
      for (uint32_t x = x0; x < x1; ++x) n += is(PixelAt(image, x, y)) ? 1 : 0;
    return n;
  };
  auto red = [](uint32_t p) { return ((p >> 16) & 0xFF) > 130 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 90; };
  auto bluish = [](uint32_t p) { return (p & 0xFF) > 190 && (p & 0xFF) > ((p >> 16) & 0xFF) + 30; };
  // The banner hangs at (0.03, 0.18) of the design screen, 64 x 128 design
  // pixels; as it blows, 1,300 to 4,300 of its pixels stand in the box.
  EXPECT_GT(count(20, 120, 130, 270, red), 500) << "the banner's red cloth";
  // The drops fall from (0.226, 0.05) to (0.226, 0.46) within 0.03 either side.
  EXPECT_GT(count(225, 40, 355, 340, bluish), 20) << "a drop on its way down the window";
  const std::string log = Log();
  EXPECT_EQ(log.find("Cannot load softbody"), std::string::npos) << log;
  EXPECT_EQ(log.find("Unable to load VFXDrop"), std::string::npos);
  EXPECT_EQ(log.find("sbd_cache.lua cache for this platform"), std::string::npos) << "the cache fits the design screen";
}

// The showcase panel ("ui/showcase.ui") beside the main menu: the intro
// clip, a pan across the story's night picture of the lighthouse, playing
// in the movie widget on the right; on the left the menu's scene alone, no
// column of plain item plates (the game's scroll lists stand in the screens
// that use them, the journal's among them).
TEST_F(ProgramTest, TheShowcaseShowsThePlayingClipAndNoColumnOfItemPlates) {
  ASSERT_NO_FATAL_FAILURE(MakePlayer());
  const std::string shot = home_ / "showcase.jpg";
  ASSERT_EQ(Run("--no-splash --frames 30 --verbose --screenshot " + Quote(shot)), 0);
  EXPECT_NE(Log().find("UI panel Showcase loaded from file ui/showcase.ui"), std::string::npos);
  const platform::gfx::ImageRecord image = ReadJpeg(shot);
  ASSERT_EQ(image.width, 1280u);
  int plates = 0;
  for (uint32_t y = 340; y < 600; y += 4)
    for (uint32_t x = 14; x < 150; x += 4) plates += Near(PixelAt(image, x, y), 0x8C4A2Au) ? 1 : 0;
  EXPECT_EQ(plates, 0) << "a column of item plates";
  // The frame the clip shows depends on the machine's pace, but every frame
  // is the picture's night: the sea and the sky dark blue, the lamp's light
  // and its stripes somewhere, and nothing of a test pattern's colour bars.
  int night = 0, lit = 0, bars = 0, samples = 0;
  for (uint32_t y = 160; y < 290; y += 4)
    for (uint32_t x = 1040; x < 1250; x += 4) {
      const uint32_t p = PixelAt(image, x, y);
      const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF),
                b = static_cast<int>(p & 0xFF);
      ++samples;
      night += b > r + 8 && b < 170 ? 1 : 0;
      lit += r > 190 && g > 140 ? 1 : 0;
      for (uint32_t colour : {0xFFFF00u, 0x00FFFFu, 0x00FF00u, 0xFF00FFu, 0x0000FFu}) bars += Near(p, colour) ? 1 : 0;
    }
  EXPECT_GT(night, samples * 6 / 10) << "the night picture fills the clip";
  EXPECT_GT(lit, 0) << "the lighthouse's lamp shows";
  EXPECT_EQ(bars, 0) << "no colour bars";
}

// The showcase belongs to the main menu alone: the splash pages and the
// loading frame that come before the menu show none of its item plates on
// the left, none of the intro clip's night picture on the right and none of
// its badges over the options panel.
TEST_F(ProgramTest, TheSplashPagesAndTheLoadingFrameShowNothingOfTheMainMenusShowcase) {
  ASSERT_NO_FATAL_FAILURE(MakePlayer());
  struct Case {
    const char* args;
    const char* what;
  };
  // The first page's picture, the keyframed scene's page (whose own clip
  // plays in the scene, left of where the showcase's clip stands), and the
  // loading frame (loading that fits in a frame draws no frame of its own,
  // so the loading screen shows for a frame or two only).
  const Case cases[] = {{"--frames 30", "a splash page"},
                        {"--frames 100", "the scene's splash page"},
                        {"--no-splash --frames 1", "the loading frame"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shot = home_ / "start.jpg";
    ASSERT_EQ(Run(std::string(c.args) + " --verbose --screenshot " + Quote(shot)), 0) << Printed();
    const std::string log = Log();
    ASSERT_EQ(log.find("Entering game state main_menu"), std::string::npos) << "before the main menu";
    const platform::gfx::ImageRecord image = ReadJpeg(shot);
    ASSERT_EQ(image.width, 1280u);
    int plates = 0, bars = 0;
    for (uint32_t y = 340; y < 600; y += 4)
      for (uint32_t x = 20; x < 150; x += 4) plates += Near(PixelAt(image, x, y), 0x8C4A2Au) ? 1 : 0;
    for (uint32_t y = 150; y < 300; y += 4)
      for (uint32_t x = 1030; x < 1256; x += 4)
        for (uint32_t colour : {0xFFFF00u, 0x00FFFFu, 0x00FF00u, 0xFF00FFu, 0xFF0000u, 0x0000FFu})
          bars += Near(PixelAt(image, x, y), colour) ? 1 : 0;
    EXPECT_EQ(plates, 0) << "the showcase's item plates";
    EXPECT_EQ(bars, 0) << "the intro clip's colour bars";
  }
}

// The showcase's cover-flow row of the achievement badges beneath the
// banner: the last badge flat in front with its darkened mirror image below
// it, the others slanted on its right.
TEST_F(ProgramTest, TheShowcaseShowsTheBadgesInACoverFlowRow) {
  ASSERT_NO_FATAL_FAILURE(MakePlayer());
  const std::string shot = home_ / "covers.jpg";
  // Frames enough for the row to settle on its last badge on a quick
  // machine too, where 60 paced frames end before the row has turned.
  ASSERT_EQ(Run("--no-splash --frames 240 --screenshot " + Quote(shot)), 0);
  const platform::gfx::ImageRecord image = ReadJpeg(shot);
  ASSERT_EQ(image.width, 1280u);
  EXPECT_TRUE(Near(PixelAt(image, 1140, 533), 0x59295Bu)) << "the front badge's purple";
  const uint32_t mirror = PixelAt(image, 1151, 590), front = PixelAt(image, 1151, 545);
  EXPECT_LT((mirror >> 16) & 0xFF, ((front >> 16) & 0xFF) / 2) << std::hex << mirror << " below " << front;
  EXPECT_GT((mirror >> 16) & 0xFF, (mirror >> 8) & 0xFF) << "still the badge's purple, not the sky";
  EXPECT_GT((PixelAt(image, 1180, 533) >> 8) & 0xFF, 0xC0u) << "the badge before it, on the right";
}

// The loading frame's title in the bitmap font above the picture and the
// localised "Loading..." below it, in the fonts the fonts file names.
TEST_F(ProgramTest, TheLoadingFrameShowsItsTitleAndALocalisedLine) {
  const std::string shot = home_ / "loading.jpg";
  ASSERT_EQ(Run("--frames 2 --no-splash --verbose --screenshot " + Quote(shot)), 0);
  const std::string log = Log();
  EXPECT_NE(log.find("Loading font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), std::string::npos) << log;
  EXPECT_NE(log.find("LUA Script loaded from fonts/title.lua"), std::string::npos);
  EXPECT_EQ(log.find("Failed to initialize font"), std::string::npos);
  EXPECT_EQ(log.find("Unable to load font"), std::string::npos);
  const platform::gfx::ImageRecord image = ReadJpeg(shot);
  ASSERT_EQ(image.width, 1280u);
  ASSERT_EQ(image.height, 720u);
  // Bright pixels in the two bands where the texts stand, none in between
  // beside the picture.
  auto bright = [&](uint32_t top, uint32_t bottom, uint32_t left, uint32_t right) {
    int n = 0;
    for (uint32_t y = top; y < bottom; ++y)
      for (uint32_t x = left; x < right; ++x) {
        const uint32_t p = PixelAt(image, x, y);
        if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 170) ++n;
      }
    return n;
  };
  EXPECT_GT(bright(58, 130, 300, 980), 400) << "the title";
  EXPECT_GT(bright(518, 576, 500, 780), 100) << "the loading line";
  EXPECT_EQ(bright(150, 230, 100, 500), 0);
}

// The loading panel ("ui/loading.ui") over the frame: its plate along the
// bottom with the lamp's glow, a line of text and two buttons, drawn from
// the sprite set the game reads at start-up.
TEST_F(ProgramTest, TheLoadingPanelShowsItsImagesButtonsAndText) {
  const std::string shot = home_ / "panel.jpg";
  ASSERT_EQ(Run("--frames 2 --no-splash --verbose --screenshot " + Quote(shot)), 0);
  const std::string log = Log();
  EXPECT_TRUE(InOrder(log, {"LUA Script loaded from ui_img/loadingsprites.lua",
                            "UI panel Loading loaded from file ui/loading.ui"}));
  EXPECT_EQ(log.find("Unable to load UI panel"), std::string::npos);
  EXPECT_EQ(log.find("Missing Sprite"), std::string::npos);
  const platform::gfx::ImageRecord image = ReadJpeg(shot);
  ASSERT_EQ(image.width, 1280u);
  // The plate (translucent over the frame's colour), between the buttons.
  EXPECT_TRUE(Near(PixelAt(image, 764, 666), 0x182A3Cu)) << "the plate";
  EXPECT_TRUE(Near(PixelAt(image, 616, 652), 0x8C4A2Au)) << "the play button";
  EXPECT_TRUE(Near(PixelAt(image, 788, 682), 0x8C4A2Au)) << "the options button";
  EXPECT_TRUE(Near(PixelAt(image, 301, 665), 0xF2C14Eu)) << "the lamp's glow";
  // White text on the buttons and on the plate.
  auto bright = [&](uint32_t top, uint32_t bottom, uint32_t left, uint32_t right) {
    int n = 0;
    for (uint32_t y = top; y < bottom; ++y)
      for (uint32_t x = left; x < right; ++x) {
        const uint32_t p = PixelAt(image, x, y);
        if (((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) > 180 && (p & 0xFF) > 180) ++n;
      }
    return n;
  };
  EXPECT_GT(bright(655, 682, 655, 705), 20) << "Play";
  EXPECT_GT(bright(655, 682, 815, 890), 30) << "Options";
  EXPECT_GT(bright(655, 682, 345, 520), 60) << "the hint";
}

// The options panel ("ui/options.ui") beside the picture: framed by the skin
// file's nine-part frame, with a slider, a check box, a progress bar, a
// drop-down and a button drawn by a skin.
TEST_F(ProgramTest, TheOptionsPanelShowsItsSkinAndWidgets) {
  const std::string shot = home_ / "options.jpg";
  ASSERT_EQ(Run("--frames 2 --no-splash --verbose --screenshot " + Quote(shot)), 0);
  const std::string log = Log();
  EXPECT_TRUE(InOrder(log, {"LUA Script loaded from ui_img/skins.lua", "UI panel Options loaded from file ui/options.ui"}))
      << log;
  EXPECT_EQ(log.find("Unable to load UI theme"), std::string::npos);
  const platform::gfx::ImageRecord image = ReadJpeg(shot);
  ASSERT_EQ(image.width, 1280u);
  EXPECT_TRUE(Near(PixelAt(image, 1010, 558), 0x182A3Cu)) << "the frame's plate";
  EXPECT_TRUE(Near(PixelAt(image, 883, 471), 0xF2C14Eu)) << "the progress bar's lit part";
  EXPECT_TRUE(Near(PixelAt(image, 1150, 471), 0x101820u)) << "the progress bar's empty part";
  EXPECT_TRUE(Near(PixelAt(image, 860, 432), 0xF2C14Eu)) << "the checked box";
  EXPECT_TRUE(Near(PixelAt(image, 1095, 500), 0x8C4A2Au)) << "the skinned button";
}

// The whole start: the splash pages, the loading screen with its units on
// the worker thread, then the engine's main menu, within a bounded number
// of frames (each frame's time step is at most 0.1 s, and the pages and the
// loading take about a second).
TEST_F(ProgramTest, BootsThroughTheSplashPagesAndTheLoadingIntoTheMainMenu) {
  ASSERT_NO_FATAL_FAILURE(MakePlayer());
  const std::string shot = home_ / "menu.jpg";
  ASSERT_EQ(Run("--frames 1000 --verbose --screenshot " + Quote(shot)), 0);
  const std::string log = Log();
  EXPECT_TRUE(InOrder(
      log, {"Entering game state loading", "LUA Script loaded from distro/sprites.lua",
            "LUA Script loaded from distro/distro.lua", "distro/preloading.ogv",
            "UI panel video_splash loaded from file ui/video_splash.ui",
            "Sprite set already loaded, ignoring: ui_img/loadingsprites.lua",
            "UI panel main_menu loaded from file ui/main_menu.ui", "LUA Script loaded from distro/postloading.lua",
            "Loading complete, loading units: ", "Entering game state main_menu"}))
      << log;
  // The game loads its units on the main thread, one a frame.
  EXPECT_EQ(log.find("new thread for "), std::string::npos);
  EXPECT_EQ(log.find("No sprite files to load"), std::string::npos);
  EXPECT_EQ(log.find("Unable to load bootloader files"), std::string::npos);
  EXPECT_EQ(log.find("Invalid bootloader state"), std::string::npos);
  // Logged once, though the state stays in its last stage for a frame.
  const size_t complete = log.find("Loading complete, loading units: ");
  ASSERT_NE(complete, std::string::npos);
  EXPECT_EQ(log.find("Loading complete, loading units: ", complete + 1), std::string::npos);
  // The game gives the loading bar its real length: the units it loaded are
  // the units it expected, so each moved the bar by the same step and the
  // bar ends full without a jump.
  int done = -1, expected = -1;
  ASSERT_EQ(std::sscanf(log.c_str() + complete, "Loading complete, loading units: %d / %d", &done, &expected), 2);
  EXPECT_GT(done, 50) << "the units, the design tables and the registration's panels";
  EXPECT_EQ(done, expected);
  const platform::gfx::ImageRecord image = ReadJpeg(shot);
  ASSERT_EQ(image.width, 1280u);
  // The menu's plate right of the centre with its column of buttons, over
  // the main menu's background scene (its ground and the star).
  EXPECT_TRUE(Near(PixelAt(image, 1005, 300), 0x152330u)) << "the plate";
  EXPECT_TRUE(Near(PixelAt(image, 660, 400), 0x152330u)) << "the plate";
  for (uint32_t y : {172u, 234u, 295u, 356u, 417u, 479u})
    EXPECT_TRUE(Near(PixelAt(image, 700, y), 0x8C4A2Au)) << "the button at " << y;
  EXPECT_TRUE(Near(PixelAt(image, 254, 694), 0x6B4A2Bu)) << "the ground";
  // White labels on the buttons.
  int bright = 0;
  for (uint32_t y = 170; y < 510; ++y)
    for (uint32_t x = 700; x < 900; ++x) {
      const uint32_t p = PixelAt(image, x, y);
      if (((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 200 && (p & 0xFF) > 200) ++bright;
    }
  EXPECT_GT(bright, 300) << "the labels";
}

TEST_F(ProgramTest, ConfigKeysAndTheCommandLineTakeEffect) {
  const fs::path folder = LooseDataFolder(
      "Config = { SaveFile = 'trial', ForceWidth = 640, ForceHeight = 360, Language = 'english' }\n");
  const std::string shot = home_ / "small.jpg";
  // Loose files only: without data.arc the game counts as the bonus edition.
  const fs::path program = ProgramIn(folder);
  ASSERT_EQ(Run("--frames 2 --no-splash --verbose --screenshot " + Quote(shot), folder, {}, program), 0) << Printed();
  EXPECT_NE(Log("CE").find("Init successful with size 640 x 360 windowed!"), std::string::npos) << Log("CE");
  EXPECT_TRUE(fs::exists(SaveFolder("CE") + "pz2_trial.rms"));
  platform::gfx::ImageRecord image = ReadJpeg(shot);
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 360u);
  EXPECT_TRUE(Near(PixelAt(image, 320, 180), 0xF2C14Eu)) << "the picture loads from the loose files";

  // The command line's size wins over the configured one.
  ASSERT_EQ(Run("-size 800 450 --frames 2 --no-splash --verbose --screenshot " + Quote(shot), folder, {}, program), 0);
  EXPECT_NE(Log("CE").find("Init successful with size 800 x 450 windowed!"), std::string::npos);
  image = ReadJpeg(shot);
  EXPECT_EQ(image.width, 800u);
  EXPECT_EQ(image.height, 450u);
}

// The program's own lines of what it printed (the sound libraries may add
// theirs when there is no sound device).
std::vector<std::string> OwnLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    if (line.rfind("pz2: ", 0) == 0 || line.rfind("usage: ", 0) == 0 || line.rfind("       pz2", 0) == 0)
      lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// The error lines of a log, without their source positions.
std::vector<std::string> ErrorLines(const std::string& log) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < log.size()) {
    size_t end = log.find('\n', at);
    if (end == std::string::npos) end = log.size();
    const std::string line = log.substr(at, end - at);
    if (line.find("[MSG_ERROR]") != std::string::npos) lines.push_back(line.substr(line.find("> ") + 2));
    at = end + 1;
  }
  return lines;
}

TEST_F(ProgramTest, FailuresEndWithCodesThatSaySo) {
  // Options the program does not know, or without usable values, are
  // refused with the usage before anything starts.
  for (const char* args : {"--frames", "--frames none", "-size 0 0", "-size 800", "-size 800 -1", "--bogus",
                           "-title x", "stray", "--screenshot shot.gif"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(args), 64);
    const std::vector<std::string> lines = OwnLines(Err());
    ASSERT_EQ(lines.size(), 3u) << Printed();
    EXPECT_EQ(lines[0].rfind("pz2: ", 0), 0u) << "the reason comes first";
    EXPECT_EQ(lines[1].rfind("usage: pz2", 0), 0u);
  }
  EXPECT_FALSE(fs::exists(SaveFolder())) << "a refused start writes nothing";
  // Help and version print and end at once, whatever follows.
  for (const char* args : {"--help", "-h", "--frames 5 --help --bogus"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(args), 0);
    EXPECT_EQ(Out().rfind("usage: pz2", 0), 0u) << Printed();
    EXPECT_TRUE(OwnLines(Err()).empty());
  }
  EXPECT_EQ(Run("--version"), 0);
  EXPECT_EQ(Out(), "pz2 1.0 (Glimmerox: Pale Harbor)\n");
  EXPECT_FALSE(fs::exists(SaveFolder())) << "neither started the game";

  // A screenshot that cannot be written.
  EXPECT_EQ(Run("--frames 2 --screenshot /nonexistent/folder/shot.jpg"), 5);
  EXPECT_EQ(OwnLines(Err()),
            std::vector<std::string>{"pz2: the screenshot could not be written to /nonexistent/folder/shot.jpg"});
  EXPECT_NE(Log().find("Unable to write screenshot /nonexistent/folder/shot.jpg"), std::string::npos);

  // A store that cannot be written: its temporary file's name is taken by a
  // folder with content.
  fs::create_directories(SaveFolder() + "pz2_quarrow.tmp/kept");
  EXPECT_EQ(Run("--frames 2"), 6);
  ASSERT_EQ(OwnLines(Err()).size(), 1u) << Printed();
  EXPECT_EQ(OwnLines(Err())[0].rfind("pz2: the game could not be saved to " + SaveFolder() + kStore, 0), 0u);
  EXPECT_NE(OwnLines(Err())[0].find("(" + SaveFolder() + "pz2_quarrow.tmp: Is a directory) (see "), std::string::npos)
      << "the file and the system's reason";
  fs::remove_all(SaveFolder() + "pz2_quarrow.tmp");
  EXPECT_EQ(Run("--frames 2"), 0) << Printed();

  // A video driver without OpenGL: the renderer cannot start; the program
  // says why in its log, shuts down and ends with a failure code.
  const std::string command = "cd " + Quote(kProgramFolder.string()) + " && env XDG_DATA_HOME=" +
                              Quote(home_.Path()) + " SDL_VIDEODRIVER=dummy " + Quote(kProgram.string()) +
                              " --frames 2 > /dev/null 2> " + Quote(home_ / "stderr.txt");
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  ASSERT_EQ(OwnLines(Err()).size(), 1u) << Err();
  EXPECT_EQ(OwnLines(Err())[0].rfind("pz2: the game could not start", 0), 0u) << Err();
  EXPECT_TRUE(InOrder(Log(), {"DirectX9 failed to initialized!", "The game could not start; shutting down"}));
}

// A screenshot under a ".png" name is PNG data; JPEG stays for ".jpg".
TEST_F(ProgramTest, AScreenshotIsWrittenInTheFormatItsNameSays) {
  const std::string shot = home_ / "last frame.png";
  ASSERT_EQ(Run("--frames 2 --no-splash --screenshot " + Quote(shot)), 0) << Printed();
  const std::string bytes = testing_util::TempDir::Read(shot);
  platform::gfx::ImageRecord image;
  ASSERT_TRUE(platform::gfx::DecodeImage(bytes.data(), bytes.size(), &image));
  EXPECT_EQ(image.fileFormat, platform::gfx::ImageFileFormat::kPng);
  EXPECT_EQ(image.width, 1280u);
  EXPECT_TRUE(Near(PixelAt(image, 640, 360), 0xF2C14Eu)) << "the sample picture was drawn";
}

// A window more than twice the design's size: the picture fills it as far
// as it is held whole (not a box of twice the design in black), and the
// first frame's letterbox bars draw without a device error.
TEST_F(ProgramTest, ALargeWindowShowsThePictureAsLargeAsItFits) {
  const std::string shot = home_ / "large.png";
  ASSERT_EQ(Run("-size 2800 2800 --frames 2 --no-splash --screenshot " + Quote(shot)), 0) << Printed();
  EXPECT_EQ(Log().find("Unable to draw array"), std::string::npos) << Log();
  const std::string bytes = testing_util::TempDir::Read(shot);
  platform::gfx::ImageRecord image;
  ASSERT_TRUE(platform::gfx::DecodeImage(bytes.data(), bytes.size(), &image));
  ASSERT_EQ(image.width, 2800u);
  // The design's sky reaches the window's left edge; above and below the
  // picture are the bars.
  EXPECT_TRUE(Near(PixelAt(image, 4, 1100), 0x1C3A5Eu)) << "the sky at the left edge";
  EXPECT_TRUE(Near(PixelAt(image, 1400, 200), 0x000000u)) << "the bar above";
}

// A state the game does not have is refused once the game's states are all
// known, instead of running on unseen to the end.
TEST_F(ProgramTest, UntilAStateTheGameDoesNotHaveIsRefused) {
  EXPECT_EQ(Run("--no-splash --until-state NoSuchState"), 64) << Printed();
  EXPECT_EQ(OwnLines(Err()), std::vector<std::string>{"pz2: --until-state NoSuchState names no state of the game "
                                                      "(its states: loading, main_menu, bonus, credits, game, map, endscene, "
                                                      "ce_cutscene, ce_minigame)"});
  EXPECT_NE(Log().find("--until-state NoSuchState names no state of the game"), std::string::npos) << Log();
  // Any case of a real state's name is that state.
  EXPECT_EQ(Run("--no-splash --until-state Main_Menu"), 0) << Printed();
  EXPECT_NE(Out().find("first frame of Main_Menu after "), std::string::npos) << Printed();
}

// A window larger than the device draws is refused once the device is
// known, with its limit; up to the limit the game runs. The test lowers the
// device's reported limit, as no test machine has a small one.
TEST_F(ProgramTest, ASizeBeyondWhatTheDeviceDrawsIsRefusedWithItsLimit) {
  const std::string lowered = "PZ2_TEST_MAX_DRAW_SIDE=700";
  for (const char* args : {"-size 701 300", "-size 300 701", "-size 400 300 -size 800 600"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(std::string("--frames 2 ") + args, kProgramFolder, lowered), 64) << Printed();
    const std::vector<std::string> lines = OwnLines(Err());
    ASSERT_EQ(lines.size(), 1u) << Printed();
    EXPECT_EQ(lines[0].rfind("pz2: -size ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" is beyond what this device can draw (700 x 700 at most)"), std::string::npos) << lines[0];
    EXPECT_NE(Log().find("is beyond what the device draws (700 x 700 at most)"), std::string::npos);
  }
  EXPECT_EQ(Run("--frames 2 -size 700 700", kProgramFolder, lowered), 0) << Printed();
  // Without the lowered limit, the device's own is far above such a window.
  EXPECT_EQ(Run("--frames 2 -size 701 300"), 0) << Printed();
}

// A save folder that cannot be made: the player learns which folder and
// why, and where the game keeps its saves instead (beside its data, as its
// log); when that place cannot take them either, the run fails saying so,
// and never points to a log that could not be written.
TEST_F(ProgramTest, ASaveFolderThatCannotBeMadeIsNamedWithItsReason) {
  const fs::path folder = LooseDataFolder(testing_util::TempDir::Read(fs::path(PZ_SOURCE_DATA) / "config.ini"));
  const fs::path program = ProgramIn(folder);
  home_.Write("file", "not a folder");
  const std::string env = "XDG_DATA_HOME=" + Quote(home_ / "file");
  const std::string made = home_ / "file/Quarrow/";
  ASSERT_EQ(Run("--frames 2", folder, env, program), 0) << Printed();
  EXPECT_EQ(OwnLines(Err()), std::vector<std::string>{"pz2: the save folder could not be made (" + made +
                                                      ": Not a directory); the game saves in " + folder.string() +
                                                      "/ instead"});
  EXPECT_TRUE(fs::exists(folder / kStore));
  EXPECT_NE(testing_util::TempDir::Read(folder / "pz2.log").find(made + ": Not a directory"), std::string::npos);

  // Neither the store nor the log can be written there.
  fs::remove(folder / kStore);
  fs::remove(folder / "pz2.log");
  fs::create_directories(folder / "pz2_quarrow.tmp/kept");
  fs::create_directories(folder / "pz2.log/kept");
  EXPECT_EQ(Run("--frames 2", folder, env, program), 6) << Printed();
  const std::vector<std::string> lines = OwnLines(Err());
  ASSERT_EQ(lines.size(), 2u) << Printed();
  EXPECT_EQ(lines[1], "pz2: the game could not be saved to " + (folder / kStore).string() +
                          " (pz2_quarrow.tmp: Is a directory) (no log: pz2.log could not be written)");
}

// A "SaveFile" that names another folder, or is too long for a file name,
// would make every save fail or land elsewhere: it is refused with a log
// line and the saves keep their usual name.
TEST_F(ProgramTest, ASaveFileNameThatCannotBeAFileKeepsTheUsualName) {
  const fs::path folder = LooseDataFolder("");
  const fs::path program = ProgramIn(folder);
  const std::string names[] = {"a/b", "../../x", std::string(5000, 'n'), "tab\there"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.substr(0, 20));
    work_.Write("config.ini", "Config = { SaveFile = '" + name + "' }\n");
    ASSERT_EQ(Run("--frames 2", folder, {}, program), 0) << Printed();
    EXPECT_TRUE(fs::exists(SaveFolder("CE") + kStore));
    int stores = 0;
    for (const auto& entry : fs::recursive_directory_iterator(home_.Path())) stores += entry.path().extension() == ".rms";
    EXPECT_EQ(stores, 1) << "no store under another name";
    EXPECT_NE(Log("CE").find("config.ini: SaveFile \"" + name.substr(0, 20)), std::string::npos) << Log("CE");
    EXPECT_NE(Log("CE").find("the saves keep the name \"quarrow\"  [MSG_ERROR]"), std::string::npos) << Log("CE");
  }
}

// Started from any folder, the game reads the data beside its program and
// keeps its saves where a start from the program's folder does.
TEST_F(ProgramTest, TheGameFindsItsDataWhereverItIsStartedFrom) {
  const std::string shot = "from elsewhere.jpg";
  ASSERT_EQ(Run("--frames 2 --no-splash --screenshot " + Quote(shot), work_.Path()), 0) << Printed();
  EXPECT_TRUE(fs::exists(SaveFolder() + kStore));
  const std::vector<std::string> errors = ErrorLines(Log());
  ASSERT_EQ(Run("--frames 3"), 0) << Printed();
  EXPECT_EQ(ErrorLines(Log()), errors) << "the same start as from the program's folder";
  // The relative screenshot path names a file in the folder it was started from.
  const platform::gfx::ImageRecord image = ReadJpeg(work_ / shot);
  EXPECT_TRUE(Near(PixelAt(image, 640, 360), 0xF2C14Eu)) << "the sample picture was drawn";
  // The same store, not one of another edition or name.
  EXPECT_FALSE(fs::exists(SaveFolder("SE")));
  ASSERT_EQ(Run("--frames 2", "/"), 0) << Printed();
  int stores = 0;
  for (const auto& entry : fs::directory_iterator(SaveFolder()))
    stores += entry.path().extension() == ".rms";
  EXPECT_EQ(stores, 1);
}

// Without game data beside the program (no data.arc it can read, no loose
// data files) the program says so in one line and ends with its code.
TEST_F(ProgramTest, WithoutGameDataTheProgramSaysSoAndFails) {
  const fs::path program = ProgramIn(work_.Path());
  fs::create_directories(work_ / "music");
  EXPECT_EQ(Run("--frames 2", "/", {}, program), 3);
  ASSERT_EQ(OwnLines(Err()).size(), 1u) << Printed();
  EXPECT_EQ(OwnLines(Err())[0].rfind("pz2: no game data beside the program in " + work_.Path(), 0), 0u);
  // A damaged archive is no data either.
  work_.Write("data.arc", std::string(4096, 'x'));
  EXPECT_EQ(Run("--frames 2", kProgramFolder, {}, program), 3);
  EXPECT_EQ(OwnLines(Err()).size(), 1u) << Printed();
  EXPECT_FALSE(fs::exists(home_ / "Quarrow")) << "nothing was written";
}

// config.ini broken, missing or never ending: the game starts on its
// defaults, and its store stays the file the sample config.ini names.
TEST_F(ProgramTest, ABrokenOrMissingConfigurationKeepsTheSaves) {
  const fs::path folder = LooseDataFolder(testing_util::TempDir::Read(fs::path(PZ_SOURCE_DATA) / "config.ini"));
  const fs::path program = ProgramIn(folder);
  ASSERT_EQ(Run("--frames 2", folder, {}, program), 0) << Printed();
  const std::string store = SaveFolder("CE") + kStore;
  ASSERT_TRUE(fs::exists(store));
  {
    PZ2GameRMS s(SaveFolder("CE"), kStore);
    ASSERT_TRUE(s.Load());
    ASSERT_TRUE(s.AddProfile("Keeper", "english", ""));
    ASSERT_TRUE(s.Save());
  }
  struct Case {
    const char* name;
    const char* config;  // null: no config.ini
    const char* logLine;
  };
  const Case cases[] = {
      {"broken", "Config = { SaveFile = 'moved', ", "Unable to parse script file config.ini"},
      {"endless", "Config = { SaveFile = 'moved' }\nwhile true do end\n",
       "config.ini:2: script stopped: it ran past its budget of"},
      {"missing", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.config) work_.Write("config.ini", c.config);
    else fs::remove(folder / "config.ini");
    ASSERT_EQ(Run("--frames 2", folder, {}, program), 0) << Printed();
    if (c.logLine) {
      EXPECT_NE(Log("CE").find(c.logLine), std::string::npos) << Log("CE");
    }
    int stores = 0;
    for (const auto& entry : fs::directory_iterator(SaveFolder("CE"))) stores += entry.path().extension() == ".rms";
    EXPECT_EQ(stores, 1) << "no store under another name";
    PZ2GameRMS s(SaveFolder("CE"), kStore);
    ASSERT_TRUE(s.Load());
    ASSERT_EQ(s.GetProfileCount(), 1);
    EXPECT_EQ(s.GetProfileNameAt(0), "Keeper");
  }
}

// A designer's three mistakes in the item table of a copy of the sample
// data: a row naming an item that does not exist, a name used twice, a field
// of the wrong type. The game reads its design tables while it loads, so the
// log of the start shows each mistake with its file and row; the game still
// reaches its main menu.
TEST_F(ProgramTest, MistakesInTheItemTableShowInTheLogWithTheirFileAndRow) {
  const fs::path folder = LooseDataFolder(testing_util::TempDir::Read(fs::path(PZ_SOURCE_DATA) / "config.ini"));
  std::string items = testing_util::TempDir::Read(folder / "infos/items.lua");
  const auto change = [&](const std::string& from, const std::string& to) {
    const size_t at = items.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    items.replace(at, from.size(), to);
  };
  ASSERT_NO_FATAL_FAILURE(change("Name = \"lantern\",", "Name = \"lantern\",\n    AddInventory = \"silver_key\","));
  ASSERT_NO_FATAL_FAILURE(change("IconOffsetX = 12,", "IconOffsetX = \"twelve\","));
  items.insert(items.rfind('}'), "  { Name = \"wick\", Description = \"ITEM_WICK\" },\n");
  // Every row starts a line with its brace: the new one is the last.
  size_t rows = 0;
  for (size_t at = items.find("\n  {"); at != std::string::npos; at = items.find("\n  {", at + 1)) ++rows;
  work_.Write("infos/items.lua", items);

  ASSERT_EQ(Run("--no-splash --until-state main_menu", folder, {}, ProgramIn(folder)), 0) << Printed();
  EXPECT_NE(Out().find("first frame of main_menu"), std::string::npos) << Printed();
  const std::string log = Log("CE");
  for (const std::string& line :
       {std::string("Design data: infos/items.lua: Items 'lantern' AddInventory: 'silver_key' is not defined in Items"),
        "Duplicate named set entry: wick (infos/items.lua, row " + std::to_string(rows) +
            ": refused, 'wick' holds the same key and stays)",
        std::string("infos/items.lua, row 2 'brass_key': IconOffsetX is a string ('twelve'), not a number; it keeps "
                    "its default 0")})
    EXPECT_NE(log.find(line + "  [MSG_BADDATA]"), std::string::npos) << line << "\nnot in\n" << log;
}

// The animation packs the game makes go to the user's cache folder, under
// the game's name, with the stamps of their sources; none to the program's
// folder, which may be read-only.
TEST_F(ProgramTest, TheAnimationPacksAreKeptInTheUsersCache) {
  // Packs an older build left in the program's folder stay as they are.
  auto stamp = [](const fs::path& path) {
    std::error_code ec;
    const auto time = fs::last_write_time(path, ec);
    return ec ? fs::file_time_type() : time;
  };
  const auto oldAnim = stamp(kProgramFolder / "anim/mega.pak");
  const auto oldVanim = stamp(kProgramFolder / "vanim/mega.pak");
  ASSERT_EQ(Run("--no-splash --frames 20"), 0) << Printed();
  const fs::path cache = home_ / "cache/Quarrow/GlimmeroxCE";
  for (const char* pack : {"anim/mega.pak", "vanim/mega.pak"}) {
    SCOPED_TRACE(pack);
    EXPECT_TRUE(fs::exists(cache / pack));
    EXPECT_TRUE(fs::exists(cache / (std::string(pack) + ".sources")));
  }
  EXPECT_EQ(stamp(kProgramFolder / "anim/mega.pak"), oldAnim);
  EXPECT_EQ(stamp(kProgramFolder / "vanim/mega.pak"), oldVanim);
  // The next start reads them from there.
  const auto written = stamp(cache / "anim/mega.pak");
  ASSERT_EQ(Run("--no-splash --frames 20"), 0) << Printed();
  EXPECT_EQ(stamp(cache / "anim/mega.pak"), written);
}

// A start in a window on a display that refuses vertical sync (Xvfb has
// none), with a sound device: the log holds no warning. That the game paces
// its frames itself is start-up information, among the lines --verbose
// keeps.
TEST_F(ProgramTest, AWindowOnADisplayThatRefusesVsyncStartsWithoutAWarning) {
  VirtualDisplay display(800, 600);
  ASSERT_FALSE(display.Name().empty()) << "no virtual display (Xvfb)";
  home_.Write("alsoft.conf", "[general]\ndrivers=wave\n[wave]\nfile=" + std::string(home_ / "heard.wav") + "\n");
  const std::string env = "DISPLAY=" + display.Name() +
                          " SDL_VIDEODRIVER=x11 ALSOFT_CONF=" + Quote(home_ / "alsoft.conf") + " ALSOFT_DRIVERS=wave";
  for (const char* verbose : {"", " --verbose"}) {
    SCOPED_TRACE(verbose);
    const pid_t pid = Spawn("-size 320 180 --no-splash --frames 60" + std::string(verbose), env);
    ASSERT_GT(pid, 0);
    const int status = WaitForExit(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Printed() << Log();
    const std::string log = Log();
    for (const char* level : {"[MSG_BADDATA]", "[MSG_FATAL]", "[MSG_ERROR]", "[MSG_WARNING]"})
      EXPECT_EQ(log.find(level), std::string::npos) << level << " in the log:\n" << log;
    const size_t line = log.find("The display refused swap interval 1");
    if (*verbose) {
      ASSERT_NE(line, std::string::npos) << log;
      EXPECT_EQ(log.compare(log.find('\n', line) - 10, 10, "[MSG_INIT]"), 0) << log.substr(line, 200);
    } else {
      EXPECT_EQ(line, std::string::npos) << "start-up information stays out of the log unless asked";
    }
  }
}

// On a display that refuses vertical sync (Xvfb has none), the sample
// configuration's "ForceVSync" cannot be granted: the game says so and holds
// its frames to the refresh rate (60 a second when the display does not say)
// by sleeping. A small window makes frames cheap, so a game that did not
// sleep would run far faster and use its whole time on the processor.
TEST_F(ProgramTest, WithVerticalSyncRefusedTheGameSleepsBetweenFrames) {
  VirtualDisplay display(800, 600);
  ASSERT_FALSE(display.Name().empty()) << "no virtual display (Xvfb)";
  struct Run {
    double wall = 0.0, cpu = 0.0;
    int status = -1;
    std::string printed;
  };
  auto run = [&](int frames, const std::string& env = "") {
    Run r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn("-size 320 180 --no-splash --verbose --frames " + std::to_string(frames),
                            "DISPLAY=" + display.Name() + " SDL_VIDEODRIVER=x11 " + env);
    if (pid <= 0) return r;
    rusage usage{};
    if (wait4(pid, &r.status, 0, &usage) != pid) return r;
    r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    r.printed = Out();
    return r;
  };
  // The time the run printed when the main menu had drawn that many frames;
  // negative when it printed none.
  auto menuAt = [](const std::string& printed, int frames) {
    const std::string text = "main_menu drew " + std::to_string(frames) + " frames after ";
    const size_t at = printed.find(text);
    return at == std::string::npos ? -1.0 : std::strtod(printed.c_str() + at + text.size(), nullptr) / 1000.0;
  };
  // The first start in a fresh cache folder also packs the animations: a
  // run ahead of the measured ones keeps that one-off work out of them.
  const Run first = run(1);
  ASSERT_TRUE(WIFEXITED(first.status) && WEXITSTATUS(first.status) == 0) << Printed() << Log();
  // The main menu's frames 60 to 240 are timed inside the run, so how long
  // the start and the end took (which a busy machine stretches unevenly)
  // stays out of the figure.
  const Run few = run(60);
  const Run many = run(400, "PZ2_TEST_MENU_FRAMES=60,240");
  ASSERT_TRUE(WIFEXITED(few.status) && WEXITSTATUS(few.status) == 0) << Printed() << Log();
  ASSERT_TRUE(WIFEXITED(many.status) && WEXITSTATUS(many.status) == 0) << Printed() << Log();
  EXPECT_NE(Log().find("The display refused swap interval 1"), std::string::npos) << Log();
  const double from = menuAt(many.printed, 60), to = menuAt(many.printed, 240);
  ASSERT_GE(from, 0.0) << many.printed;
  ASSERT_GE(to, 0.0) << many.printed;
  const double wall = to - from;
  // 180 frames at no more than 60 a second.
  EXPECT_GE(wall, 180.0 / 60.0 * 0.97) << "180 frames took " << wall << " s";
  // The difference of two runs leaves out the start and the end.
  const double cpu = many.cpu - few.cpu, runWall = many.wall - few.wall;
  EXPECT_LT(cpu, runWall * 0.75) << "340 frames took " << cpu << " s of processor time in " << runWall << " s";
}

// A new player names a profile by typing it into the running game: the game
// shows its window on a display of its own; its first start, without
// profiles, opens the name entry with the caret in its box (as "Change
// Player" does then); the player types the name and confirms it with Enter.
// Each step waits for the game's log to say it got there.
TEST_F(ProgramTest, AProfileIsCreatedByTypingItsNameInTheRunningGame) {
  VirtualDisplay display(1280, 720);
  ASSERT_FALSE(display.Name().empty()) << "no virtual display (Xvfb)";
  const pid_t pid = Spawn("-size 1280 720 --no-splash --verbose",
                          "DISPLAY=" + display.Name() + " SDL_VIDEODRIVER=x11");
  ASSERT_GT(pid, 0);
  // Whatever ends the test ends the game too.
  struct Ender {
    pid_t pid;
    ~Ender() {
      if (pid <= 0) return;
      kill(pid, SIGKILL);
      WaitForExit(pid);
    }
  } ender{pid};
  size_t mark = 0;
  ASSERT_TRUE(WaitForLog("Game state main_menu takes input", mark, pid));
  const std::optional<std::string> windows = display.Xdotool("search --sync --pid " + std::to_string(pid));
  ASSERT_TRUE(windows && !windows->empty()) << "no game window";
  const std::string window = windows->substr(0, windows->find('\n'));
  // A popup's dimmer darkens the sky at the top left of the menu.
  auto dimmed = [&]() -> std::optional<bool> {
    int sum = 0;
    for (uint32_t y = 100; y < 250; y += 30)
      for (uint32_t x = 20; x < 160; x += 30) {
        const int blue = display.BlueAt(window, x, y);
        if (blue < 0) return std::nullopt;
        sum += blue;
      }
    return sum < 70 * 25;
  };

  ASSERT_TRUE(WaitForLog("Popup CreateProfile is open", mark, pid)) << "the name entry did not open";
  EXPECT_EQ(dimmed(), true) << "the name entry shows over the dimmed menu";
  ASSERT_TRUE(display.Xdotool("type --delay 50 Rosa"));
  ASSERT_TRUE(display.Xdotool("key Return"));
  EXPECT_TRUE(WaitForLog("Adding profile Rosa", mark, pid));
  EXPECT_TRUE(WaitForLog("Popup CreateProfile is closed", mark, pid))
      << "the name entry closes once the profile exists";
  EXPECT_TRUE(WaitForLog("The popups' dimmer is gone", mark, pid));
  EXPECT_EQ(dimmed(), false);

  kill(pid, SIGTERM);
  const int status = WaitForExit(pid);
  ender.pid = -1;
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  PZ2GameRMS store(SaveFolder(), kStore);
  ASSERT_TRUE(store.Load());
  ASSERT_EQ(store.GetProfileCount(), 1);
  EXPECT_EQ(store.GetProfileNameAt(0), "Rosa");
}

// A first start as a player meets it, in a window: the menu shows the
// game's version, the name dialog takes the offered name at a click on OK,
// and the settings switch the language to German: the menu's texts change,
// its version stays, and the choice is kept. Each click waits for the game's
// log to say that what it clicks stands still and takes input, and each
// look at the screen for the log to say the popups and their dimmer are
// gone.
TEST_F(ProgramTest, TheMenuShowsItsVersionTakesTheOfferedNameAndSwitchesTheLanguage) {
  VirtualDisplay display(1280, 720);
  ASSERT_FALSE(display.Name().empty()) << "no virtual display (Xvfb)";
  const pid_t pid = Spawn("-size 1280 720 --no-splash --verbose", "DISPLAY=" + display.Name() + " SDL_VIDEODRIVER=x11");
  ASSERT_GT(pid, 0);
  struct Ender {
    pid_t pid;
    ~Ender() {
      if (pid <= 0) return;
      kill(pid, SIGKILL);
      WaitForExit(pid);
    }
  } ender{pid};
  size_t mark = 0;
  ASSERT_TRUE(WaitForLog("Game state main_menu takes input", mark, pid));
  const std::optional<std::string> windows = display.Xdotool("search --sync --pid " + std::to_string(pid));
  ASSERT_TRUE(windows && !windows->empty()) << "no game window";
  const std::string window = windows->substr(0, windows->find('\n'));

  gfx_test::Picture screen;
  uint32_t width = 0, height = 0;
  const auto capture = [&]() { return display.Capture(window, screen, width, height) && width == 1280; };
  const auto pixel = [&](uint32_t x, uint32_t y) { return screen[static_cast<size_t>(y) * width + x]; };
  // A popup's dimmer darkens the sky at the top left of the menu.
  const auto dimmed = [&]() {
    if (!capture()) return false;
    int sum = 0;
    for (uint32_t y = 100; y < 250; y += 30)
      for (uint32_t x = 20; x < 160; x += 30) sum += pixel(x, y) & 0xFF;
    return sum < 70 * 25;
  };
  // The language popup's German flag: black over red over gold.
  const auto flagShown = [&]() {
    if (!capture()) return false;
    const uint32_t black = pixel(486, 232), red = pixel(486, 245), gold = pixel(486, 254);
    return gfx_test::ColourNear(black, 0x000000u, 40) && gfx_test::ColourNear(red, 0xDD0000u, 60) &&
           gfx_test::ColourNear(gold, 0xFFCE00u, 60);
  };
  const auto click = [&](uint32_t x, uint32_t y) {
    return display
        .Xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " click 1")
        .has_value();
  };
  // The main menu's version, under its buttons.
  constexpr uint32_t kVersionLeft = 740, kVersionTop = 506, kVersionWidth = 184, kVersionHeight = 26;
  // The label of the menu's first button, Play.
  constexpr uint32_t kPlayLeft = 700, kPlayTop = 157, kPlayWidth = 260, kPlayHeight = 32;
  const std::filesystem::path golden = fs::path(PZ_TEST_SOURCE) / "game/golden/menu_version.png";

  // The first start asks for the player's name over the menu; OK takes the
  // name offered.
  ASSERT_TRUE(WaitForLog("Popup CreateProfile is open", mark, pid)) << "the name dialog did not open";
  EXPECT_TRUE(dimmed()) << "the name dialog shows over the dimmed menu";
  ASSERT_TRUE(click(537, 380));
  ASSERT_TRUE(WaitForLog("Popup CreateProfile is closed", mark, pid)) << "OK did not close the name dialog";
  ASSERT_TRUE(WaitForLog("The popups' dimmer is gone", mark, pid));
  ASSERT_TRUE(capture());
  EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, width, kVersionLeft, kVersionTop, kVersionWidth, kVersionHeight,
                                          golden, 24, 8))
      << "\"Version 1.0\" under the menu's buttons";
  const gfx_test::Picture english = screen;

  // Settings, Language, Deutsch, OK, Resume.
  ASSERT_TRUE(click(830, 234));
  ASSERT_TRUE(WaitForLog("Popup Settings is open", mark, pid)) << "the settings did not open";
  ASSERT_TRUE(click(480, 452));
  ASSERT_TRUE(WaitForLog("Popup language is open", mark, pid)) << "the language popup did not open";
  EXPECT_TRUE(flagShown()) << "the language popup shows the German flag";
  ASSERT_TRUE(click(559, 245));
  ASSERT_TRUE(WaitForLog("The game's language is deutsch", mark, pid)) << "a click on the flag picks German";
  ASSERT_TRUE(click(640, 415));
  ASSERT_TRUE(WaitForLog("Popup language is closed", mark, pid)) << "OK did not close the language popup";
  ASSERT_TRUE(click(800, 452));
  ASSERT_TRUE(WaitForLog("Popup Settings is closed", mark, pid)) << "Resume did not close the settings";
  ASSERT_TRUE(WaitForLog("The popups' dimmer is gone", mark, pid));
  ASSERT_TRUE(capture());
  EXPECT_FALSE(dimmed());
  EXPECT_TRUE(gfx_test::CropMatchesGolden(screen, width, kVersionLeft, kVersionTop, kVersionWidth, kVersionHeight,
                                          golden, 24, 8))
      << "the version is no text of a language";
  int changed = 0;
  for (uint32_t y = kPlayTop; y < kPlayTop + kPlayHeight; ++y)
    for (uint32_t x = kPlayLeft; x < kPlayLeft + kPlayWidth; ++x)
      changed += gfx_test::ColourNear(pixel(x, y), english[static_cast<size_t>(y) * width + x], 24) ? 0 : 1;
  EXPECT_GT(changed, 200) << "\"Play\" became \"Spielen\"";

  kill(pid, SIGTERM);
  const int status = WaitForExit(pid);
  ender.pid = -1;
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  PZ2GameRMS store(SaveFolder(), kStore);
  ASSERT_TRUE(store.Load());
  ASSERT_EQ(store.GetProfileCount(), 1);
  EXPECT_EQ(store.GetProfileNameAt(0), "Keeper") << "the offered name";
  EXPECT_EQ(store.GetLanguage(), "deutsch");
  const std::string log = Log();
  for (const char* level : {"[MSG_BADDATA]", "[MSG_FATAL]", "[MSG_ERROR]"})
    EXPECT_EQ(log.find(level), std::string::npos) << log;
}

// A second copy of the game checks the lock before it opens the log: the
// first copy's log stays whole, and the second ends with its own code.
TEST_F(ProgramTest, ASecondCopyLeavesTheFirstOneAlone) {
  const pid_t first = Spawn("--verbose");
  ASSERT_GT(first, 0);
  const bool running = WaitForText(SaveFolder() + "pz2.log", "Entering game state loading");
  const std::string before = Log();
  const int code = Run("--frames 2");
  const std::string after = Log();
  kill(first, SIGTERM);
  const int status = WaitForExit(first);
  ASSERT_TRUE(running) << before;
  EXPECT_EQ(code, 4);
  EXPECT_EQ(OwnLines(Err()),
            std::vector<std::string>{"pz2: another copy of the game is running with the save folder " + SaveFolder()});
  EXPECT_EQ(after.substr(0, before.size()), before) << "the first copy's log was not touched";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The log reaches the disk line by line: a run killed without warning
// leaves every line written before.
TEST_F(ProgramTest, ARunKilledWithoutWarningLeavesItsLog) {
  const pid_t pid = Spawn("");
  ASSERT_GT(pid, 0);
  const bool logged = WaitForText(SaveFolder() + "pz2.log", "ReloadGame: the sample game's scripts are loaded");
  kill(pid, SIGKILL);
  WaitForExit(pid);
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
    if (!WaitForText(SaveFolder() + "pz2.log", "Entering game state loading")) {
      kill(pid, SIGKILL);
      WaitForExit(pid);
      FAIL() << "the game did not start: " << Log();
    }
    // The start writes the store once; only the save on the way out can
    // bring it back.
    fs::remove(SaveFolder() + kStore);
    kill(pid, sig);
    const int status = WaitForExit(pid);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(InOrder(Log(), {"Gameflow manager shutdown", "Graphics shutdown"}));
    EXPECT_TRUE(fs::exists(SaveFolder() + kStore)) << "the store is saved on the way out";
  }
}

// A designer's particle file that asked for the impossible froze the game
// (a tiny "GenRate") or ended it (a "MaxC" no memory holds) as the main
// menu's background scene started its sparks; now the game reaches its
// menu, and its log names the file.
TEST_F(ProgramTest, ParticleFilesThatWouldFreezeOrEndTheGameAreBoundedAndNamed) {
  const fs::path folder = LooseDataFolder(testing_util::TempDir::Read(fs::path(PZ_SOURCE_DATA) / "config.ini"));
  const fs::path program = ProgramIn(folder);
  const std::string sparks = testing_util::TempDir::Read(folder / "effects/sparkle.p2d");
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    const char* logged;
  };
  const Case cases[] = {
      {"a tiny interval", "GenRate = 0.020000", "GenRate = 1e-12",
       "Particle file effects/sparkle.p2d, GROUP_1: \"GenRate\" 1e-12 is below 1e-06 seconds"},
      {"a huge capacity", "MaxC = 120", "MaxC = 2000000000",
       "Particle file effects/sparkle.p2d, GROUP_1: \"MaxC\" 2000000000 is above 4096"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = sparks;
    ASSERT_NE(text.find(c.from), std::string::npos);
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    work_.Write("effects/sparkle.p2d", text);
    const pid_t pid = Spawn("--until-state main_menu --no-splash", kOffscreen, folder, program);
    ASSERT_GT(pid, 0);
    const int status = WaitForExit(pid);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << Log("CE");
    EXPECT_EQ(WEXITSTATUS(status), 0) << Out();
    EXPECT_NE(Out().find("first frame of main_menu"), std::string::npos) << Out();
    EXPECT_NE(Log("CE").find(c.logged), std::string::npos) << Log("CE");
  }
}

// A designer's number that no frame can hold, in one of the files the
// start and the main menu read: the menu's snow, drops, banner and sparks,
// and the splash page's particle cutscene. Each ended the game, froze it
// or stalled it for many seconds. On a copy of the sample data with one
// such number, the game now reaches its main menu and draws 120 frames of
// it in at most three times what a clean start of the same copy takes,
// ends with 0 on SIGTERM, and its log names the file and the field.
class AbsurdNumbersTest : public ProgramTest {
 protected:
  struct Edit {
    const char* file;
    const char* from;
    const char* to;
  };
  struct Case {
    const char* name;
    std::vector<Edit> edits;
    std::vector<std::string> logged;
  };

  void SetUp() override {
    folder_ = LooseDataFolder(testing_util::TempDir::Read(fs::path(PZ_SOURCE_DATA) / "config.ini"));
    program_ = ProgramIn(folder_);
    ASSERT_NO_FATAL_FAILURE(MakePlayer("CE"));
  }

  // Starts the game on the copy, waits for the main menu's 120th frame,
  // ends it with SIGTERM; the milliseconds the game took to the 120th
  // frame, or -1. Its exit status goes to *status.
  double MenuFrames(bool splash, int* status) {
    // The last run's output must not answer for this one.
    fs::remove(home_ / "stdout.txt");
    // What is timed is the reading of the numbers, not the rasteriser: a
    // small window keeps the software renderer's share of each frame small.
    const pid_t pid = Spawn(splash ? "-size 683 384" : "-size 683 384 --no-splash",
                            kOffscreen + " PZ2_TEST_MENU_FRAMES=120", folder_, program_);
    double ms = -1.0;
    if (pid <= 0) return ms;
    if (WaitForText(home_ / "stdout.txt", "main_menu drew 120 frames after ", pid)) {
      const std::string out = Out();
      std::sscanf(out.c_str() + out.find("main_menu drew 120 frames after "), "main_menu drew 120 frames after %lf ms",
                  &ms);
    }
    kill(pid, SIGTERM);
    *status = WaitForExit(pid);
    return ms;
  }

  // A clean start of the copy: the time to the menu's 120th frame.
  double Clean(bool splash) {
    int status = 0;
    const double ms = MenuFrames(splash, &status);
    EXPECT_GT(ms, 0.0) << "a clean start reaches the menu\n" << Out() << Log("CE");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return ms;
  }

  void Play(const Case& c, bool splash) {
    SCOPED_TRACE(c.name);
    // The clean start first, on the copy as the sample has it.
    if (clean_ < 0.0) clean_ = Clean(splash);
    std::map<std::string, std::string> originals;
    for (const Edit& e : c.edits) {
      if (!originals.count(e.file)) originals[e.file] = testing_util::TempDir::Read(folder_ / e.file);
      std::string text = testing_util::TempDir::Read(folder_ / e.file);
      const size_t at = text.find(e.from);
      ASSERT_NE(at, std::string::npos) << e.file << ": " << e.from;
      text.replace(at, std::string(e.from).size(), e.to);
      work_.Write(e.file, text);
    }
    int status = 0;
    double ms = MenuFrames(splash, &status);
    // A machine that grew busier since the clean start: measured once more.
    if (ms > 3.0 * clean_) {
      for (const auto& [file, text] : originals) work_.Write(file, text);
      const double again = Clean(splash);
      clean_ = std::max(clean_, again);
      for (const Edit& e : c.edits) {
        std::string text = testing_util::TempDir::Read(folder_ / e.file);
        text.replace(text.find(e.from), std::string(e.from).size(), e.to);
        work_.Write(e.file, text);
      }
      ms = MenuFrames(splash, &status);
    }
    const std::string log = Log("CE");
    EXPECT_GT(ms, 0.0) << "the menu drew 120 frames\n" << Out() << log;
    EXPECT_LE(ms, 3.0 * clean_) << "a clean start took " << clean_ << " ms";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << Out();
    EXPECT_EQ(log.find("did not answer"), std::string::npos) << "no forced end\n" << log;
    for (const std::string& line : c.logged) {
      const size_t at = log.find(line);
      EXPECT_NE(at, std::string::npos) << line << "\nnot in\n" << log;
      if (at == std::string::npos) continue;
      const std::string whole = log.substr(at, log.find('\n', at) - at);
      EXPECT_NE(whole.find("[MSG_BADDATA]"), std::string::npos) << whole;
    }
    std::printf("%s: the menu's 120th frame after %.0f ms (a clean start: %.0f ms)\n", c.name, ms, clean_);
    for (const auto& [file, text] : originals) work_.Write(file, text);
  }

  fs::path folder_;
  fs::path program_;
  double clean_ = -1.0;
};

TEST_F(AbsurdNumbersTest, TheMainMenusEffectsKeepAPlayablePaceAndNameTheFileAndField) {
  const Case cases[] = {
      {"a snow layer of 2147483647 flakes",
       {{"ui/main_menu.lua", "Count = 70,", "Count = 2147483647,"}},
       {"Scene ui/main_menu.lua, element 'snow', layer 1: \"Count\" 2147483647 is above 4096; the layer holds 4096 "
        "flakes"}},
      {"drops every hundred-thousandth of a second",
       {{"backgrounds/main_menu.lua", "Frequency = 0.400000,", "Frequency = 0.00001,"}},
       {"Scene ui/main_menu.lua, element 'window_drops': \"Frequency\" 1e-05 is below 0.01 seconds; a drop starts at "
        "most every 0.01 seconds"}},
      {"a banner of 90 x 100 nodes run a minute ahead",
       {{"effects/banner.sbd", "Width = 6,", "Width = 90,"},
        {"effects/banner.sbd", "Height = 9,", "Height = 100,"},
        {"effects/banner.sbd", "StartTime = { 2, 2 },", "StartTime = { 60, 60 },"}},
       {"Soft body effects/banner.sbd: \"StartTime\" 60 s over 9000 nodes and "}},
      {"a paper banner whose springs are too strong for its step",
       {{"effects/banner.sbd", "Type = \"cloth\",", "Type = \"paper\","},
        {"effects/banner.sbd", "SpringTension = { 0.5, 1.1 },", "SpringTension = { 0, 0 },"},
        {"effects/banner.sbd", "SpringStrength = 40,", "SpringStrength = 100,"}},
       {"Soft body effects/banner.sbd: its nodes ran away to no finite place (its springs, \"SpringStrength\" 100, "
        "are too strong for its step); it is put back to its rest shape with its springs at half strength"}},
      {"sparks of two billion slots born every picosecond",
       {{"effects/sparkle.p2d", "MaxC = 120,", "MaxC = 2000000000,"},
        {"effects/sparkle.p2d", "GenRate = 0.020000,", "GenRate = 1e-12,"}},
       {"Particle file effects/sparkle.p2d, GROUP_1: \"MaxC\" 2000000000 is above 4096; the group holds 4096 "
        "particles",
        "Particle file effects/sparkle.p2d, GROUP_1: \"GenRate\" 1e-12 is below 1e-06 seconds"}},
  };
  for (const Case& c : cases) ASSERT_NO_FATAL_FAILURE(Play(c, false));
}

TEST_F(AbsurdNumbersTest, TheSplashPagesParticleCutsceneKeepsAPlayablePaceAndNamesTheFileAndField) {
  ASSERT_NO_FATAL_FAILURE(Play({"a particle cutscene group of two billion slots",
                                {{"cutscenes/demo_particles.lua", "MaxC = 150,", "MaxC = 2000000000,"}},
                                {"Particle cutscene cutscenes/demo_particles.lua, group 'embers': \"MaxC\" 2000000000 "
                                 "is above 4096; the group holds 4096 particles"}},
                               true));
}

// A game stuck inside a frame cannot answer an ending signal: three seconds
// later (or at once on a second signal) the game saves its record store
// with the store's own atomic write and ends, with the exit code of that
// save.
TEST_F(ProgramTest, AGameHeldInAFrameEndsOnTheEndingSignalWithItsStoreSaved) {
  ASSERT_EQ(Run("--frames 2"), 0) << Printed();
  const std::string folder = SaveFolder();
  {
    PZ2GameRMS store(folder, kStore);
    ASSERT_TRUE(store.Load());
    ASSERT_TRUE(store.AddProfile("Keeper", "english", ""));
    ASSERT_TRUE(store.Save());
  }
  struct Case {
    const char* name;
    std::vector<int> signals;
    bool unwritable;  // the store's temporary file cannot be made
    const char* logged;
    int code;
    double least, most;  // seconds from the first signal to the end
  };
  const Case cases[] = {
      {"one signal, unanswered", {SIGTERM}, false, "the request to end was not answered within 3000 ms", 0, 2.9,
       10.0},
      // The log's reason tells an end at once from the watchdog's; the time
      // bound only catches a game that never ends (a busy machine is slow to
      // save and exit).
      {"a second signal", {SIGTERM, SIGINT}, false, "a second request to end came", 0, 0.0, 10.0},
      {"a store that cannot be written", {SIGHUP, SIGTERM}, true, "a second request to end came", 6, 0.0, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last run's log says the frame is held too.
    fs::remove(folder + "pz2.log");
    const pid_t pid = Spawn("", kOffscreen + " PZ2_TEST_HOLD_FRAME=20");
    ASSERT_GT(pid, 0);
    if (!WaitForText(folder + "pz2.log", "Frame 20 is held (PZ2_TEST_HOLD_FRAME)")) {
      kill(pid, SIGKILL);
      WaitForExit(pid);
      FAIL() << "the frame was not held: " << Log();
    }
    // Only the forced end can bring the store back.
    fs::remove(folder + kStore);
    if (c.unwritable) fs::create_directories(folder + "pz2_quarrow.tmp/kept");
    const auto start = std::chrono::steady_clock::now();
    for (int sig : c.signals) {
      kill(pid, sig);
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const int status = WaitForExit(pid);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << Log();
    EXPECT_EQ(WEXITSTATUS(status), c.code) << Out();
    EXPECT_GE(took.count(), c.least);
    EXPECT_LE(took.count(), c.most);
    EXPECT_NE(Log().find(std::string("Ending the game at once: ") + c.logged), std::string::npos) << Log();
    EXPECT_NE(Out().find("pz2: the game was ended at once"), std::string::npos) << Out();
    if (c.unwritable) {
      EXPECT_FALSE(fs::exists(folder + kStore));
      fs::remove_all(folder + "pz2_quarrow.tmp");
      // The backup of the last good save is still there.
      ASSERT_TRUE(fs::exists(folder + kStore + "_"));
      fs::copy_file(folder + kStore + "_", folder + kStore);
      continue;
    }
    PZ2GameRMS store(folder, kStore);
    ASSERT_TRUE(store.Load());
    EXPECT_FALSE(store.LoadFailed());
    ASSERT_EQ(store.GetProfileCount(), 1);
    EXPECT_EQ(store.GetProfileNameAt(0), "Keeper") << "saved from the game's memory";
  }
}

}  // namespace

// The game keeps an unfinished minigame's state in its record store: a
// record written between two runs is read by the program, which registered
// the kind at start-up, and saved again at its shut-down.
TEST_F(ProgramTest, AMinigamesSavedStateSurvivesARunOfTheGame) {
  ASSERT_EQ(Run("--frames 2"), 0);
  const std::string folder = SaveFolder();
  hom::HOMMinigameSaveData& saves = hom::HOMMinigameSaveData::Instance();
  saves.Reset();
  hom::HOMFramework root;
  ASSERT_TRUE(hom::RegisterMinigameSaveKind("password"));
  hom::MinigameInfo lock;
  lock.name = "chest_lock";
  lock.type = "password";
  {
    PZ2GameRMS store(folder, kStore);
    ASSERT_TRUE(store.Load());
    ASSERT_TRUE(store.AddProfile("Alice", "english", ""));
    store.SelectProfile(0);
    auto* record = dynamic_cast<hom::HOMSequencerSaveData*>(saves.GetRecord(&lock));
    ASSERT_NE(record, nullptr);
    record->Value = 2;
    record->Empty = false;
    ASSERT_TRUE(store.Save());
  }
  saves.ClearAll();
  ASSERT_EQ(Run("--frames 2"), 0) << Err();
  PZ2GameRMS store(folder, kStore);
  ASSERT_TRUE(store.Load());
  EXPECT_FALSE(store.LoadFailed());
  ASSERT_EQ(store.GetProfileCount(), 1) << "the program read the whole record and saved it again";
  auto* record = dynamic_cast<hom::HOMSequencerSaveData*>(saves.FindRecord("password_chest_lock_1"));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Value, 2);
  saves.Reset();
  // The players go with the framework that made their records.
  hom::HOMProfileData::Instance().DeleteAll();
}
