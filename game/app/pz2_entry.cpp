#include "game/app/pz2_entry.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/system_services.h"
#include "base/file_io.h"
#include "base/log.h"
#include "core/string_util.h"
#include "core/timer.h"
#include "engine/engine.h"
#include "game/app/pz2_app.h"
#include "game/app/pz2_forced_end.h"
#include "game/app/pz2_game_rms.h"
#include "game/app/pz2_handler.h"
#include "game/states/pz2_loading_state.h"
#include "game/app/pz2_sys_opt.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gfx/graphics.h"
#include "hom/core/hom_interaction_manager.h"
#include "hom/root/hom_framework.h"
#include "platform/gfx/image/image_file.h"
#include "platform/gfx/software_rasterizer.h"
#include "platform/system/folders.h"
#include "platform/window/window.h"
#include "res/archive.h"
#include "res/data_files_vfs.h"
#include "res/game_rms.h"
#include "ui/ui_manager.h"

namespace {

// The design size the entry asks the window for.
constexpr int32_t kDesignWidth = 1366;
constexpr int32_t kDesignHeight = 768;
constexpr int kScreenshotQuality = 90;
// The largest window side the command line may ask for.
constexpr int kLargestWindowSide = 16384;

// Whether the last screenshot asked for reached its file.
bool gScreenshotWritten = false;

// The loose files and folders of the game's data, any of which makes a
// folder without "data.arc" a data folder.
const char* const kLooseData[] = {"config.ini", "infos", "ui", "scripts"};

// Without a display to show a window on, the game runs headless.
void ChooseVideoDriver() {
  if (std::getenv("SDL_VIDEODRIVER")) return;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x && *x) || (wayland && *wayland)) return;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// The screenshot file's extension, lower case with its dot; empty without one.
std::string ScreenshotExtension(const std::string& path) {
  const std::string extension = std::filesystem::path(path).extension().string();
  return util::ToLower(extension);
}

bool ScreenshotIsPng(const std::string& path) { return ScreenshotExtension(path) == ".png"; }

// Writes the kept back-buffer pixels to the requested file, as a PNG or a
// JPEG by its name.
void WriteScreenshot(ScreenshotRequest& request) {
  const auto* target = static_cast<const std::string*>(request.userData);
  if (!target) return;
  gScreenshotWritten = false;
  if (request.pixels.empty() || request.format != 4 || request.width == 0) {
    LOG(MSG_ERROR) << "Unable to take screenshot " << *target << ": no 32-bit pixels were read";
    return;
  }
  // The file's name says its format: a ".png" gets PNG data, any other
  // name the parser let through is a JPEG.
  std::vector<uint8_t> encoded;
  const bool png = ScreenshotIsPng(*target);
  const bool ok = png ? platform::gfx::EncodePng(request.pixels.data(), request.width, request.height,
                                                 request.width * 4, false, &encoded)
                      : platform::gfx::EncodeJpeg(request.pixels.data(), request.width, request.height,
                                                  request.width * 4, kScreenshotQuality, &encoded);
  if (!ok) {
    LOG(MSG_ERROR) << "Unable to encode screenshot " << *target;
    return;
  }
  util::FileIO file;
  if (!file.Open(*target, util::FileIO::kWrite | util::FileIO::kBinary) ||
      !file.Write(encoded.data(), static_cast<uint32_t>(encoded.size()))) {
    LOG(MSG_ERROR) << "Unable to write screenshot " << *target;
    return;
  }
  gScreenshotWritten = file.Flush();
  file.Close();
  if (!gScreenshotWritten) {
    LOG(MSG_ERROR) << "Unable to write screenshot " << *target;
    return;
  }
  LOG(MSG_COMMENT) << "Saving screenshot at " << *target;
}

// The named state is the current one and has drawn a frame.
// The largest window the device draws, side by side, once its device is
// made; 0 where unknown. PZ2_TEST_MAX_DRAW_SIDE lowers it, so that a test
// can ask for more than a device of its own draws.
void DrawableLimit(int32_t& width, int32_t& height) {
  Graphics* g = Graphics::Instance();
  width = g && g->maxDrawWidth > 0 ? g->maxDrawWidth : 0;
  height = g && g->maxDrawHeight > 0 ? g->maxDrawHeight : 0;
  if (const char* lowered = std::getenv("PZ2_TEST_MAX_DRAW_SIDE"); lowered && util::IsNumber(lowered)) {
    const int32_t side = util::ReadInt(lowered);
    if (side > 0) {
      width = width > 0 ? std::min(width, side) : side;
      height = height > 0 ? std::min(height, side) : side;
    }
  }
}

bool StateShown(const std::string& name) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* state = dynamic_cast<gameflow::UIState*>(flow.GetCurrentState());
  return state && util::EqualsNoCase(flow.GetCurrentStateName(), name) && state->GetFramesDrawn() > 0;
}

// The frames the named state has drawn while it is the current one; 0
// otherwise.
int32_t FramesDrawnIn(const std::string& name) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* state = dynamic_cast<gameflow::UIState*>(flow.GetCurrentState());
  return state && util::EqualsNoCase(flow.GetCurrentStateName(), name) ? state->GetFramesDrawn() : 0;
}

// For the tests: PZ2_TEST_MENU_FRAMES=N[,M...] prints the time since the
// start each time the main menu has drawn that many frames; the game runs
// on. Two counts time the frames between them without the start-up. The
// counts come back smallest first; none when not asked.
std::vector<int32_t> MenuFramesToReport() {
  std::vector<int32_t> counts;
  const char* value = std::getenv("PZ2_TEST_MENU_FRAMES");
  if (!value) return counts;
  std::string rest = value;
  // A handful is all a test needs; more is ignored.
  constexpr size_t kMostCounts = 8;
  while (!rest.empty() && counts.size() < kMostCounts) {
    const size_t comma = rest.find(',');
    const std::string one = rest.substr(0, comma);
    if (util::IsNumber(one) && util::ReadInt(one) > 0) counts.push_back(util::ReadInt(one));
    if (comma == std::string::npos) break;
    rest.erase(0, comma + 1);
  }
  std::sort(counts.begin(), counts.end());
  return counts;
}

// For the tests: PZ2_TEST_MENU_SECONDS=S prints, once, the frames the main
// menu took to run S seconds of the game's own time (its frames' steps, as
// its scenes see them), which a slow machine reaches in more frames and
// more time; 0 when not asked.
int32_t MenuSecondsToReport() {
  const char* value = std::getenv("PZ2_TEST_MENU_SECONDS");
  return value && util::IsNumber(value) && util::ReadInt(value) > 0 ? util::ReadInt(value) : 0;
}

// The game has a state of that name (in any case).
bool StateKnown(const std::string& name) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  for (auto it = flow.begin(); it != flow.end(); ++it)
    if (util::EqualsNoCase(it.Name(), name)) return true;
  return false;
}

// The names of the game's states, for a message.
std::string StateNames() {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  std::string names;
  for (auto it = flow.begin(); it != flow.end(); ++it) names += (names.empty() ? "" : ", ") + it.Name();
  return names;
}

// The UI manager routes pointer and key input.
bool UITakesInput() {
  ui::UIManager& ui = ui::UIManager::Instance();
  return static_cast<input::MouseListener&>(ui).IsEnabled() && static_cast<input::KeyboardListener&>(ui).IsEnabled();
}

void RequestScreenshot(const std::string& target) {
  if (Graphics* g = Graphics::Instance())
    g->RequestScreenshot("screenshot", ScreenshotRequest::kJpeg | ScreenshotRequest::kKeepPixels, &WriteScreenshot,
                         const_cast<std::string*>(&target));
}

// Where to read more, for a line on stderr: the log, unless it could not be
// written.
std::string SeeTheLog(const std::string& logPath) {
  if (util::Log::Instance().FileFailed()) return " (no log: " + logPath + " could not be written)";
  return " (see " + logPath + ")";
}

}  // namespace

const char* ProgramUsage() {
  return "usage: pz2 [-size W H] [--frames N] [--screenshot FILE.png|FILE.jpg] [--verbose] [--no-splash]\n"
         "           [--until-state NAME] [--hold-lock CLASS]\n"
         "       pz2 --help | -h | --version\n";
}

bool ParseProgramArguments(const std::vector<std::string>& args, DevOptions& dev, std::string& commandLine,
                           std::string& error) {
  commandLine.clear();
  // The game's option may be written -size, --size or /size, in any case.
  const auto isSize = [](const std::string& a) {
    std::string name = a;
    if (name.rfind("--", 0) == 0) name.erase(0, 2);
    else if (!name.empty() && (name[0] == '-' || name[0] == '/')) name.erase(0, 1);
    else return false;
    return util::EqualsNoCase(name, "size");
  };
  const auto positive = [](const std::string& value, int limit) {
    return !value.empty() && value.size() <= 6 && value.find_first_not_of("0123456789") == std::string::npos &&
           util::ReadInt(value) > 0 && util::ReadInt(value) <= limit;
  };
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      dev.help = true;
      return true;
    }
    if (a == "--version") {
      dev.version = true;
      return true;
    }
    if (a == "--frames" || a == "--screenshot" || a == "--until-state" || a == "--hold-lock") {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      const std::string& value = args[++i];
      if (a == "--until-state") {
        dev.untilState = value;
      } else if (a == "--hold-lock") {
        if (value.size() != 1 || value[0] < '0' || value[0] >= '0' + HOMInteractionManager::kLockClasses) {
          error = "--hold-lock needs a lock class from 0 to " + std::to_string(HOMInteractionManager::kLockClasses - 1);
          return false;
        }
        dev.holdLock = value[0] - '0';
      } else if (a == "--frames") {
        if (!util::IsNumber(value) || util::ReadInt(value) <= 0) {
          error = "--frames needs a number of frames above 0";
          return false;
        }
        dev.frames = util::ReadInt(value);
      } else {
        // A picture under a name that says another format would mislead
        // whatever opens it.
        const std::string extension = ScreenshotExtension(value);
        if (value.empty() || (extension != ".png" && extension != ".jpg" && extension != ".jpeg")) {
          error = "--screenshot needs a file name ending in .png, .jpg or .jpeg";
          return false;
        }
        dev.screenshot = value;
      }
    } else if (a == "--verbose") {
      dev.verbose = true;
    } else if (a == "--no-splash") {
      dev.noSplash = true;
    } else if (isSize(a)) {
      if (i + 2 >= args.size() || !positive(args[i + 1], kLargestWindowSide) ||
          !positive(args[i + 2], kLargestWindowSide)) {
        error = a + " needs a width and a height from 1 to " + std::to_string(kLargestWindowSide);
        return false;
      }
      if (!commandLine.empty()) commandLine += ' ';
      commandLine += "-size " + args[i + 1] + " " + args[i + 2];
      dev.sizeWidth = util::ReadInt(args[i + 1]);
      dev.sizeHeight = util::ReadInt(args[i + 2]);
      i += 2;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

bool EnterDataFolder(DevOptions& dev, std::string& error) {
  std::error_code ec;
  if (!dev.screenshot.empty()) {
    const std::filesystem::path absolute = std::filesystem::absolute(dev.screenshot, ec);
    if (!ec) dev.screenshot = absolute.string();
  }
  const std::string folder = platform::ExecutableFolder();
  if (folder.empty() || chdir(folder.c_str()) != 0) {
    error = "cannot find the folder of the program";
    return false;
  }
  {
    // Only the archive's head and index are read here; the start mounts it.
    vfs::Archive probe;
    if (probe.Load("data.arc")) return true;
  }
  for (const char* name : kLooseData)
    if (std::filesystem::exists(name, ec)) return true;
  error = "no game data beside the program in " + folder + " (no readable data.arc and no loose data files)";
  return false;
}

int RunGame(const std::string& commandLine, const DevOptions& dev) {
  const auto startTime = std::chrono::steady_clock::now();
  ChooseVideoDriver();
  // Before the first thread and the first window: in a window or headless,
  // the software renderer's threads can crash the game.
  platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
  // Before anything is logged: every level to the file only.
  SetupLogOutputs();
  // A game stuck in a frame still ends on the second ending signal.
  const ForcedEndWatch forcedEnd;
  // The data-file road of the core's loaders goes through the file system.
  vfs::InstallDataFiles();
  PZ2GameRMS::ForgetSaveOutcome();
  gScreenshotWritten = false;

  auto* handler = new PZ2Handler(platform::CreateSdlWindow());
  const std::string product = kProductText;
  const std::string saveFolder = handler->GetSaveFolder();
  if (saveFolder.empty()) {
    // The game still runs, and keeps its log and store in the data folder;
    // a player without a window would never learn why nor where.
    std::error_code ec;
    std::fprintf(stderr, "pz2: the save folder could not be made (%s); the game saves in %s/ instead\n",
                 SaveFolderFailure().c_str(), std::filesystem::current_path(ec).c_str());
  }
  // A second copy must leave the first one's log alone: the lock comes
  // before the log file is opened.
  if (!handler->LockInstance()) {
    std::fprintf(stderr, "pz2: another copy of the game is running with the save folder %s\n", saveFolder.c_str());
    delete handler;
    vfs::UninstallDataFiles();
    return kExitAlreadyRunning;
  }
  const std::string logPath = saveFolder.empty() ? "pz2.log" : saveFolder + "pz2.log";
  if (!commandLine.empty()) PZ2ApplyCommandLine(commandLine, handler);

  // The framework's subsystems plug into its core before the policy object's
  // first stage, and stay until after its last.
  auto framework = std::make_unique<hom::HOMFramework>();
  auto* policy = new PZ2SysOpt;
  policy->Init();

  PZ2LoadingState::SetSplashPages(!dev.noSplash);
  auto* app = new PZ2App(handler, "", logPath);
  // The engine's subsystems plug into the application before its window
  // opens, and stay until the application is gone.
  auto root = std::make_unique<engine::Engine>(*app);
  if (dev.verbose) {
    util::Log& log = util::Log::Instance();
    for (int level : {MSG_INIT, MSG_LOAD, MSG_COMMENT}) log.SetLevelOutputs(level, util::Log::kToFile);
  }

  if (!handler->CreateMainWindow(product, product, 0, 0, kDesignWidth, kDesignHeight)) {
    std::fprintf(stderr, "pz2: no window could be opened%s\n", SeeTheLog(logPath).c_str());
    // The policy object and the application are left to process exit.
    return kExitNoWindow;
  }
  if (dev.sizeWidth > 0) {
    // Beyond the device's limits the picture is cut to a box or not drawn
    // at all, and a huge back buffer takes minutes and gigabytes a frame.
    int32_t maxWidth = 0;
    int32_t maxHeight = 0;
    DrawableLimit(maxWidth, maxHeight);
    if ((maxWidth > 0 && dev.sizeWidth > maxWidth) || (maxHeight > 0 && dev.sizeHeight > maxHeight)) {
      LOG(MSG_ERROR) << "-size " << dev.sizeWidth << " " << dev.sizeHeight << " is beyond what the device draws ("
                     << maxWidth << " x " << maxHeight << " at most)";
      std::fprintf(stderr, "pz2: -size %d %d is beyond what this device can draw (%d x %d at most)\n", dev.sizeWidth,
                   dev.sizeHeight, maxWidth, maxHeight);
      return kExitBadArguments;
    }
  }

  const bool started = app->Start();
  // The UI's input before and while the developer's lock is held.
  int32_t lockFrame = -1;
  bool inputBeforeLock = false;
  bool unknownState = false;
  std::string stateNames;
  if (started) {
    int32_t frame = 0;
    std::vector<int32_t> menuFrames = MenuFramesToReport();
    size_t menuReported = 0;
    const int32_t menuSeconds = MenuSecondsToReport();
    double menuTime = 0.0;
    for (;;) {
      const bool last = dev.frames > 0 && frame + 1 >= dev.frames;
      if (!dev.screenshot.empty() && (last || dev.frames == 0)) RequestScreenshot(dev.screenshot);
      HoldFrameWhenAsked(frame);
      if (!app->Tick()) break;
      ++frame;
      while (menuReported < menuFrames.size() && FramesDrawnIn("main_menu") >= menuFrames[menuReported]) {
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - startTime;
        std::printf("main_menu drew %d frames after %.1f ms\n", static_cast<int>(menuFrames[menuReported]),
                    elapsed.count());
        std::fflush(stdout);
        ++menuReported;
      }
      if (menuSeconds > 0 && FramesDrawnIn("main_menu") > 0 && menuTime < menuSeconds) {
        menuTime += util::Timer::Instance().GetFrameDelta();
        if (menuTime >= menuSeconds) {
          std::printf("main_menu ran %d s of its own time in %d frames\n", static_cast<int>(menuSeconds),
                      static_cast<int>(FramesDrawnIn("main_menu")));
          std::fflush(stdout);
        }
      }
      if (dev.holdLock >= 0 && lockFrame < 0 && StateShown("main_menu")) {
        inputBeforeLock = UITakesInput();
        HOMInteractionManager::Instance().PushCursorLock(dev.holdLock);
        lockFrame = frame;
      }
      if (!dev.untilState.empty()) {
        // The game's states are all registered once its main menu is: a
        // name that is none of them would otherwise run to the end unseen.
        if (app->IsStarted() && !StateKnown(dev.untilState)) {
          unknownState = true;
          stateNames = StateNames();
          LOG(MSG_ERROR) << "--until-state " << dev.untilState << " names no state of the game (its states: "
                         << stateNames << ")";
          handler->DestroyMainWindow();
          break;
        }
        if (StateShown(dev.untilState)) {
          const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - startTime;
          std::printf("first frame of %s after %.1f ms (frame %d)\n", dev.untilState.c_str(), elapsed.count(),
                      static_cast<int>(frame));
          std::fflush(stdout);
          handler->DestroyMainWindow();
          break;
        }
      }
      if (last) {
        // The frame limit quits as closing the window does.
        handler->DestroyMainWindow();
        break;
      }
    }
  }
  if (lockFrame >= 0) {
    std::printf("interaction lock %d held from frame %d: UI input %s before, %s at the end\n",
                static_cast<int>(dev.holdLock), static_cast<int>(lockFrame), inputBeforeLock ? "on" : "off",
                UITakesInput() ? "on" : "off");
    std::fflush(stdout);
    HOMInteractionManager::Instance().PopCursorLock(dev.holdLock);
  }
  // Closing the window while the game starts is the player's choice, not a
  // failure; anything else that stops the start is, and ends with its code.
  const bool failed = !started && !app->IsQuitRequested();
  if (failed) LOG(MSG_ERROR) << "The game could not start; shutting down";

  if (!app->SaveInShutdown())
    if (GameRMS* store = app->GetStore()) store->Save();
  app->Shutdown();
  delete app;
  root.reset();
  policy->Shutdown();
  delete policy;
  framework.reset();
  vfs::UninstallDataFiles();

  if (failed) {
    std::fprintf(stderr, "pz2: the game could not start%s\n", SeeTheLog(logPath).c_str());
    return kExitStartFailed;
  }
  if (unknownState) {
    std::fprintf(stderr, "pz2: --until-state %s names no state of the game (its states: %s)\n",
                 dev.untilState.c_str(), stateNames.c_str());
    return kExitBadArguments;
  }
  if (PZ2GameRMS::LastSaveFailed()) {
    std::error_code ec;
    const std::filesystem::path store = std::filesystem::absolute(PZ2GameRMS::LastSavePath(), ec);
    std::fprintf(stderr, "pz2: the game could not be saved to %s (%s)%s\n", store.c_str(),
                 PZ2GameRMS::LastSaveFailure().c_str(), SeeTheLog(logPath).c_str());
    return kExitSaveFailed;
  }
  if (!dev.screenshot.empty() && !gScreenshotWritten) {
    std::fprintf(stderr, "pz2: the screenshot could not be written to %s\n", dev.screenshot.c_str());
    return kExitScreenshotFailed;
  }
  return kExitOk;
}
