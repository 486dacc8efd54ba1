// The shell on its own: the application walks its subsystem list at each
// point of its life cycle, in the list's order and between its own steps, and
// asks the front end only through its hooks, whose defaults answer as a
// program without a front end.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_subsystem.h"
#include "app/game_application.h"
#include "app/game_script.h"
#include "app/shell_services.h"
#include "app/shell_subsystems.h"
#include "app/window_handler_native.h"
#include "base/log.h"
#include "common/bare_app.h"
#include "common/shell_environment.h"
#include "core/strman_writer.h"
#include "platform/window/scripted_window.h"
#include "res/game_rms.h"

namespace {

using Strings = std::vector<std::string>;

Strings& Record() {
  static Strings record;
  return record;
}

// Notes every call of the list it gets.
class Entry : public AppSubsystem {
 public:
  explicit Entry(std::string name) : name_(std::move(name)) {}
  void StartUp() override { Note("start"); }
  void Frame() override { Note("frame"); }
  void LoadingFrame(float /*delta*/) override { Note("loading frame"); }
  void Teardown() override { Note("teardown"); }
  void Shutdown() override { Note("shutdown"); }
  void ReleaseDevice() override { Note("release"); }
  void RestoreDevice() override { Note("restore"); }
  void LanguageChanged() override { Note("language"); }

 private:
  void Note(const char* what) { Record().push_back(name_ + " " + what); }
  std::string name_;
};

class ShellApp : public testing_util::BareApp {
 public:
  using BareApp::BareApp;
  bool EnterFirstState() override {
    Record().push_back("first state");
    return true;
  }
  std::string SaveFileName() override { return "shell.rms"; }
  bool CheckSoundDevice() override { return true; }
  bool DeferAppWarnings() override { return true; }
};

// What the front end is asked, noted.
class FrontEnd : public GameAppHooks {
 public:
  bool SetWidgetText(const std::string& panel, const std::string& widget, const std::string& text) override {
    Record().push_back(panel + "." + widget + " = " + text);
    return true;
  }
  void SetLoadingProgress(float progress) override { Record().push_back("progress " + std::to_string(progress)); }
  void HideLoadingPanel() override { Record().push_back("hide loading panel"); }
  void DrawLoadingPanel() override { Record().push_back("draw loading panel"); }
  std::string InterfaceLanguage() override { return "German"; }
};

class SubsystemListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    util::Log::Instance().DiscardPending();
    Record().clear();
    shell_.emplace(root_);
    std::filesystem::create_directories(root_ / "localization");
    std::string error;
    ASSERT_TRUE(lang::WriteStringTableFile({{u"GAME_TITLE", u"Shell"}}, root_ / "localization/english.bin", error));
    util::Log::Instance().AddListener(&SubsystemListTest::OnLogLine, nullptr);

    auto window = std::make_unique<platform::ScriptedWindow>();
    window_ = window.get();
    window_->desktop = {1920, 1080, 32};
    handler_ = new WindowHandlerNative(std::move(window));
    app_ = std::make_unique<ShellApp>(handler_, "", root_ / "shell.log");
    services_ = std::make_unique<ShellServices>(*app_);
    windowHooks_ = std::make_unique<ShellWindowHooks>(*app_);
    handler_->SetHooks(windowHooks_.get());
    camera_ = std::make_unique<CameraSubsystem>(*app_);
    for (AppSubsystem* s : std::initializer_list<AppSubsystem*>{&a_, &console_, camera_.get(), &b_})
      app_->Subsystems().Add(*s);
    ASSERT_TRUE(handler_->CreateMainWindow("Shell", "Shell", 0, 0, 1366, 768));
  }

  void TearDown() override {
    if (!app_->IsShuttingDown()) app_->Shutdown();
    app_.reset();
    windowHooks_.reset();
    services_.reset();
    SetScriptServiceHooks(nullptr);
    util::Log::Instance().RemoveListener(&SubsystemListTest::OnLogLine);
    util::Log::Instance().Close();
    shell_.reset();
  }

  static void OnLogLine(uint32_t /*level*/, const char* text, void* /*context*/) {
    static const char* const kWatched[] = {"Console initialized", "Server connection shutdown", "Console shutdown",
                                           "Camera Destroyed", "Graphics shutdown"};
    const std::string line = text ? text : "";
    for (const char* w : kWatched)
      if (line.find(w) != std::string::npos) Record().push_back(w);
  }

  // The entries of the record that begin with one of the names.
  static Strings Of(const Strings& names) {
    Strings out;
    for (const std::string& r : Record())
      for (const std::string& n : names)
        if (r.rfind(n, 0) == 0) out.push_back(r);
    return out;
  }

  testing_util::TempDir root_;
  std::optional<testing_util::ShellEnvironment> shell_;
  platform::ScriptedWindow* window_ = nullptr;
  WindowHandlerNative* handler_ = nullptr;
  std::unique_ptr<ShellApp> app_;
  std::unique_ptr<ShellServices> services_;
  std::unique_ptr<ShellWindowHooks> windowHooks_;
  Entry a_{"a"};
  Entry b_{"b"};
  ConsoleSubsystem console_;
  std::unique_ptr<CameraSubsystem> camera_;
};

TEST_F(SubsystemListTest, StartFramesAndShutDownWalkTheListBetweenTheShellsOwnSteps) {
  ASSERT_TRUE(app_->Start());
  EXPECT_EQ(Record(), (Strings{"Console initialized", "a start", "b start", "first state"}));
  ASSERT_NE(app_->GetCamera(), nullptr) << "made after the subsystems started";

  Record().clear();
  ASSERT_TRUE(app_->Tick());
  ASSERT_TRUE(app_->Tick());
  EXPECT_EQ(Record(), (Strings{"a frame", "b frame", "a frame", "b frame"}));
  // The frame that sees the window close runs no game flow.
  Record().clear();
  window_->PushSimple(platform::WindowEventType::kClose);
  EXPECT_FALSE(app_->Tick());
  EXPECT_TRUE(Record().empty());

  // The shell's console and camera shut down at their places in the list.
  ASSERT_TRUE(app_->Shutdown());
  EXPECT_EQ(Record(), (Strings{"Server connection shutdown", "a shutdown", "Console shutdown", "Camera Destroyed",
                               "b shutdown", "Graphics shutdown"}));
  EXPECT_EQ(app_->GetCamera(), nullptr);
}

TEST_F(SubsystemListTest, AReloadTearsTheListDownAndStartsItAgain) {
  ASSERT_TRUE(app_->Start());
  Record().clear();
  app_->RequestReload();
  ASSERT_TRUE(app_->Tick());
  EXPECT_EQ(Of({"a ", "b "}), (Strings{"a teardown", "b teardown", "a start", "b start"}));
  EXPECT_EQ(GameRMS::Instance(), app_->GetStore()) << "a new store";
}

TEST_F(SubsystemListTest, DisplayResetsAndLanguageChangesReachEverySubsystem) {
  ASSERT_TRUE(app_->Start());
  Record().clear();
  ASSERT_TRUE(windowHooks_->ResetDisplay(1280, 720, false));
  EXPECT_EQ(Record(), (Strings{"a release", "b release", "a restore", "b restore"}));

  ShellScriptHooks scripts(*app_);
  SetScriptServiceHooks(&scripts);
  Record().clear();
  ASSERT_TRUE(LoadLanguage("english"));
  EXPECT_EQ(Record(), (Strings{"a language", "b language"}));
}

TEST_F(SubsystemListTest, WithoutAFrontEndTheApplicationAsksNothingAbove) {
  ASSERT_TRUE(app_->Start());
  ASSERT_TRUE(app_->Tick());  // the first pump brings the window to the front
  // No settings or achievements object, no main menu, no panels.
  EXPECT_EQ(app_->GetAchievements(), nullptr);
  ASSERT_TRUE(app_->RegisterMainMenu());
  EXPECT_EQ(app_->GetSettings(), nullptr);
  // No sound device answers: the warning is kept, and showing it asks a
  // popup manager that is not there.
  app_->ProcessAppWarnings();
  EXPECT_EQ(app_->GetAppWarnings(), std::vector<int32_t>{GameApp::kWarningNoSound});
  app_->ShowAppWarning();
  EXPECT_FALSE(app_->HasAppWarnings());
  std::string path = "ui/menu.ui";
  app_->LocalizedPath(path);
  EXPECT_EQ(path, "ui/menu.ui") << "the interface language is English";

  // With a front end, the loading frames, the version text and the
  // interface language go to it.
  FrontEnd frontEnd;
  app_->SetHooks(&frontEnd);
  Record().clear();
  app_->SetLoadingTotal(4);
  GameApp::ReloadCallback(app_.get());
  app_->SetVersionWidgets(1, 2);
  app_->LocalizedPath(path);
  EXPECT_EQ(path, "ui_German/menu.ui");
  EXPECT_EQ(Record(), (Strings{"progress 0.250000", "draw loading panel", "a loading frame", "b loading frame",
                               "main_menu.Version = Build version 1.2", "credits.Version = Build version 1.2",
                               "settings.Version = Build version 1.2"}));
  app_->SetHooks(nullptr);
}

}  // namespace
