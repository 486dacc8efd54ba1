#include "game/pz2_entry.h"

#include <cstdlib>

#include "core/file_io.h"
#include "core/log.h"
#include "core/string_util.h"
#include "game/pz2_app.h"
#include "game/pz2_handler.h"
#include "game/pz2_sys_opt.h"
#include "gfx/graphics.h"
#include "platform/gfx/image/image_file.h"
#include "platform/window/window.h"
#include "res/data_files_vfs.h"
#include "res/game_rms.h"
#include "ui/fonts/font_manager.h"

namespace {

// The design size the entry asks the window for.
constexpr int32_t kDesignWidth = 1366;
constexpr int32_t kDesignHeight = 768;
constexpr int kScreenshotQuality = 90;

// Without a display to show a window on, the game runs headless.
void ChooseVideoDriver() {
  if (std::getenv("SDL_VIDEODRIVER")) return;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x && *x) || (wayland && *wayland)) return;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// Writes the kept back-buffer pixels to the requested file as a JPEG.
void WriteScreenshot(ScreenshotRequest& request) {
  const auto* target = static_cast<const std::string*>(request.userData);
  if (!target) return;
  if (request.pixels.empty() || request.format != 4 || request.width == 0) {
    LOG(MSG_ERROR) << "Unable to take screenshot " << *target << ": no 32-bit pixels were read";
    return;
  }
  std::vector<uint8_t> jpeg;
  if (!platform::gfx::EncodeJpeg(request.pixels.data(), request.width, request.height, request.width * 4,
                                 kScreenshotQuality, &jpeg)) {
    LOG(MSG_ERROR) << "Unable to encode screenshot " << *target;
    return;
  }
  util::FileIO file;
  if (!file.Open(*target, util::FileIO::kWrite | util::FileIO::kBinary) ||
      !file.Write(jpeg.data(), static_cast<uint32_t>(jpeg.size()))) {
    LOG(MSG_ERROR) << "Unable to write screenshot " << *target;
    return;
  }
  file.Close();
  LOG(MSG_COMMENT) << "Saving screenshot at " << *target;
}

void RequestScreenshot(const std::string& target) {
  if (Graphics* g = Graphics::Instance())
    g->RequestScreenshot("screenshot", ScreenshotRequest::kJpeg | ScreenshotRequest::kKeepPixels, &WriteScreenshot,
                         const_cast<std::string*>(&target));
}

std::string Quoted(const std::string& arg) {
  if (arg.find_first_of(" \t") == std::string::npos) return arg;
  return "\"" + arg + "\"";
}

}  // namespace

bool ParseProgramArguments(const std::vector<std::string>& args, DevOptions& dev, std::string& commandLine,
                           std::string& error) {
  commandLine.clear();
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--frames" || a == "--screenshot") {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      const std::string& value = args[++i];
      if (a == "--frames") {
        if (!util::IsNumber(value) || util::ReadInt(value) <= 0) {
          error = "--frames needs a number of frames above 0";
          return false;
        }
        dev.frames = util::ReadInt(value);
      } else {
        if (value.empty()) {
          error = "--screenshot needs a file name";
          return false;
        }
        dev.screenshot = value;
      }
    } else if (a == "--verbose") {
      dev.verbose = true;
    } else {
      if (!commandLine.empty()) commandLine += ' ';
      commandLine += Quoted(a);
    }
  }
  return true;
}

int RunGame(const std::string& commandLine, const DevOptions& dev) {
  ChooseVideoDriver();
  // Before anything is logged: every level to the file only.
  SetupLogOutputs();
  // The data-file road of the core's loaders goes through the file system.
  vfs::InstallDataFiles();
  // The fonts serve the shell's font manager and the renderer's font factory.
  InstallFontServices();

  auto* handler = new PZ2Handler(platform::CreateSdlWindow());
  const std::string product = kProductText;
  const std::string saveFolder = handler->GetSaveFolder();
  const std::string logPath = saveFolder.empty() ? "pz2.log" : saveFolder + "pz2.log";
  if (!commandLine.empty()) PZ2ApplyCommandLine(commandLine, handler);

  auto* policy = new PZ2SysOpt;
  policy->Init();

  auto* app = new PZ2App(handler, "", logPath);
  if (dev.verbose) {
    util::Log& log = util::Log::Instance();
    for (int level : {MSG_INIT, MSG_LOAD, MSG_COMMENT}) log.SetLevelOutputs(level, util::Log::kToFile);
  }

  if (!handler->CreateMainWindow(product, product, 0, 0, kDesignWidth, kDesignHeight)) {
    // The policy object and the application are left to process exit.
    return kExitNoWindow;
  }

  const bool started = app->Start();
  if (started) {
    int32_t frame = 0;
    for (;;) {
      const bool last = dev.frames > 0 && frame + 1 >= dev.frames;
      if (!dev.screenshot.empty() && (last || dev.frames == 0)) RequestScreenshot(dev.screenshot);
      if (!app->Tick()) break;
      ++frame;
      if (last) {
        // The frame limit quits as closing the window does.
        handler->DestroyMainWindow();
        break;
      }
    }
  }
  // Closing the window while the game starts is the player's choice, not a
  // failure; anything else that stops the start is, and ends with its code.
  const bool failed = !started && !app->IsQuitRequested();
  if (failed) LOG(MSG_ERROR) << "The game could not start; shutting down";

  if (!app->SaveInShutdown())
    if (GameRMS* store = app->GetStore()) store->Save();
  app->Shutdown();
  delete app;
  policy->Shutdown();
  delete policy;
  vfs::UninstallDataFiles();
  return failed ? kExitStartFailed : kExitOk;
}
