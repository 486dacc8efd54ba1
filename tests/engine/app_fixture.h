#pragma once
// An application in the test process, with the engine's subsystems plugged
// in by the composition root: a window handler over a scripted window, the
// renderer on the recording device, a fake clock, a fresh working folder
// (the data files) and per-user folder (the save folder), and an application
// whose game operations record themselves. Each test makes the application
// it needs; the fixture takes everything down again.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/abstract_camera.h"
#include "app/console.h"
#include "app/game_application.h"
#include "app/window_cursor.h"
#include "app/window_handler_native.h"
#include "base/log.h"
#include "common/log_capture.h"
#include "common/shell_environment.h"
#include "common/temp_dir.h"
#include "core/lang_manager.h"
#include "core/screen_metrics.h"
#include "core/strman.h"
#include "core/strman_writer.h"
#include "core/timer.h"
#include "core/utf.h"
#include "engine/engine.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/graphics.h"
#include "platform/clock.h"
#include "platform/gfx/recording_device.h"
#include "platform/system/folders.h"
#include "platform/window/scripted_window.h"
#include "res/game_rms.h"
#include "res/resman.h"
#include "res/vfs.h"
#include "ui/ui_manager.h"
#include "ui/version_replacer.h"

namespace app_test {

// What happened, in order: the application's game operations, the states'
// steps, the shut-down callbacks and chosen log lines.
inline std::vector<std::string>& Record() {
  static std::vector<std::string> record;
  return record;
}

// Set by a test: the recording state's next tick asks for a reload.
inline bool& ReloadOnNextTick() {
  static bool reload = false;
  return reload;
}

// A state that records its steps and draws through the application's camera.
class RecordingState : public gameflow::UIState {
 public:
  explicit RecordingState(camera::AbstractCamera* camera) : UIState(camera, "", "", "") {}
  ~RecordingState() override { Record().push_back("state deleted"); }
  bool Enter() override {
    Record().push_back("enter");
    return UIState::Enter();
  }
  bool Exit() override {
    Record().push_back("exit");
    return UIState::Exit();
  }
  bool Tick(float dt) override {
    Record().push_back("tick");
    if (ReloadOnNextTick()) {
      ReloadOnNextTick() = false;
      GameApp::Instance()->RequestReload();
    }
    return UIState::Tick(dt);
  }
  bool Render() override {
    Record().push_back("render");
    return UIState::Render();
  }
  void RefreshLocalizedContent() override { Record().push_back("refresh localised content"); }
};

// The engine's application with recorded game operations.
class TestApp : public GameApp {
 public:
  using GameApp::GameApp;

  bool InitFonts() override { return Note("InitFonts"); }
  bool PostInit() override {
    Note("PostInit");
    if (quitInPostInit) GetHandler()->DestroyMainWindow();
    return true;
  }
  bool InitConsole() override { return Note("InitConsole"); }
  bool EnterFirstState() override {
    Note("EnterFirstState");
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    if (!flow.RegisterState("first", new RecordingState(GetCamera()))) return false;
    flow.JumpToState("first");
    return true;
  }
  std::string SaveFileName() override { return "test.rms"; }
  bool MountArchives() override { return Note("MountArchives"); }
  lang::LangManager& Languages() override { return languages ? *languages : GameApp::Languages(); }

  bool quitInPostInit = false;
  lang::LangManager* languages = nullptr;

 private:
  static bool Note(const char* what) {
    Record().push_back(what);
    return true;
  }
};

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lines earlier tests logged with no file open would be replayed into the
    // record when this test's application opens its log.
    util::Log::Instance().DiscardPending();
    Record().clear();
    ReloadOnNextTick() = false;
    shell_.emplace(root_);
    gameflow::GameState::ResetWarningQuestion();
    WriteTable("english", {{u"GAME_TITLE", u"The Test Game"}, {u"OK_TXT", u"OK"}});
    util::Log::Instance().AddListener(&AppFixture::OnLogLine, nullptr);
  }

  void TearDown() override {
    if (app_) {
      if (!app_->IsShuttingDown()) app_->Shutdown();
      DeleteApp();
    }
    util::Log::Instance().RemoveListener(&AppFixture::OnLogLine);
    util::Log::Instance().Close();
    gameflow::GameFlowManager::Instance().Reset();
    ui::UIManager::Instance().DeleteAllPanels();
    shell_.reset();
  }

  platform::FakeClock& Clock() { return shell_->Clock(); }

  // A window handler over a scripted window, and the application over it;
  // a test may name its own kinds of either.
  template <typename App = TestApp, typename Handler = WindowHandlerNative>
  App& MakeApp() {
    auto window = std::make_unique<platform::ScriptedWindow>();
    window_ = window.get();
    window_->desktop = {1920, 1080, 32};
    auto* handler = new Handler(std::move(window));
    handler_ = handler;
    return Attach(new App(handler, "", root_ / "pz2.log"));
  }

  // The application the test made, with the engine plugged into it.
  template <typename App>
  App& Attach(App* app) {
    app_ = app;
    engine_ = std::make_unique<engine::Engine>(*app);
    return *app;
  }

  // The application goes, then the composition root, as the program does it.
  void DeleteApp() {
    delete app_;
    app_ = nullptr;
    engine_.reset();
  }

  // Opens the design-size window as the entry does.
  bool OpenWindow(int32_t width = 1366, int32_t height = 768) {
    return handler_->CreateMainWindow("Test", "Test", 0, 0, width, height);
  }

  void WriteTable(const std::string& language, const std::vector<lang::StringTableEntry>& entries) {
    std::filesystem::create_directories(root_ / "localization");
    std::string error;
    ASSERT_TRUE(lang::WriteStringTableFile(entries, root_ / ("localization/" + language + ".bin"), error)) << error;
  }

  // The log lines the order tests look for.
  static void OnLogLine(uint32_t /*level*/, const char* text, void* /*context*/) {
    static const char* const kWatched[] = {
        "Input initializes", "Console initialized", "Server connection shutdown", "Gameflow manager shutdown",
        "Font manager shutdown", "Console shutdown", "Camera Destroyed", "UI shutdown", "Graphics shutdown",
    };
    const std::string line = text ? text : "";
    for (const char* w : kWatched)
      if (line.find(w) != std::string::npos) Record().push_back(w);
  }

  testing_util::TempDir root_;
  std::optional<testing_util::ShellEnvironment> shell_;
  platform::ScriptedWindow* window_ = nullptr;
  WindowHandlerNative* handler_ = nullptr;
  TestApp* app_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
};

// Counts entries of the record equal to a text.
inline size_t CountOf(const std::vector<std::string>& record, const std::string& what) {
  size_t n = 0;
  for (const std::string& r : record) n += r == what ? 1 : 0;
  return n;
}

}  // namespace app_test
