#pragma once
// The process state an application test runs in: the test's own folder as
// the working folder, a per-user folder inside it, a fake clock, the renderer
// on the recording device and empty resource and surface registries; and,
// when the test ends, the shell's singletons emptied and everything put back.

#include <filesystem>
#include <string>

#include "app/console.h"
#include "app/window_cursor.h"
#include "common/temp_dir.h"
#include "core/screen_metrics.h"
#include "core/strman.h"
#include "core/timer.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/graphics.h"
#include "platform/clock.h"
#include "platform/gfx/recording_device.h"
#include "platform/system/folders.h"
#include "res/resman.h"
#include "res/vfs.h"

namespace testing_util {

class ShellEnvironment {
 public:
  explicit ShellEnvironment(const TempDir& root) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(root.Path());
    platform::SetUserDataFolderOverride(root / "userdata");
    platform::SetClock(&clock_);
    clock_.Set(1000.0);
    util::Timer::RestartClock();
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    Dx9Graphics::SetSystemFactory([]() { return platform::gfx::CreateRecordingSystem(); });
    util::ScreenMetrics::Instance().Reset();
  }

  ~ShellEnvironment() {
    console::Console::Instance().Unload();
    WindowCursor::Instance().Release();
    vfs::FileSystem::Instance().UnmountAll();
    lang::StrMan::Instance().Unload();
    Graphics::Destroy();
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    Dx9Graphics::SetSystemFactory(nullptr);
    util::ScreenMetrics::Instance().Reset();
    platform::SetClock(nullptr);
    util::Timer::RestartClock();
    platform::SetUserDataFolderOverride("");
    std::filesystem::current_path(saved_);
  }

  ShellEnvironment(const ShellEnvironment&) = delete;
  ShellEnvironment& operator=(const ShellEnvironment&) = delete;

  platform::FakeClock& Clock() { return clock_; }

 private:
  std::filesystem::path saved_;
  platform::FakeClock clock_;
};

}  // namespace testing_util
