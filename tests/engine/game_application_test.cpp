// The application's life cycle: start, frames, reload and the ordered
// shut-down, recorded through the game operations, a recording state, the
// shut-down callbacks and the log lines of each step.

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "app/auto_reload.h"
#include "app_fixture.h"
#include "base/file_io.h"
#include "core/random.h"
#include "res/resman.h"
#include "core/script_constants.h"
#include "gameflow/credit_state.h"
#include "gameflow/game_settings.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/dd_man.h"

namespace app_test {
namespace {

using Strings = std::vector<std::string>;

void EarlyA() { Record().push_back("early A"); }
void EarlyC() { Record().push_back("early C"); }
void LateB() {
  // Late callbacks run once the store is gone and its file is written.
  Record().push_back(GameRMS::Instance() ? "late B with a store" : "late B");
}
void Twice() { Record().push_back("twice"); }

class LifeCycleTest : public AppFixture {};

TEST_F(LifeCycleTest, StartFramesQuitAndShutDownInOrder) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  EXPECT_TRUE(app.IsRunning());
  EXPECT_FALSE(app.IsShuttingDown());
  ASSERT_NE(app.GetCamera(), nullptr);
  {
    // The start's projection and clear colour (the state aims it again).
    const camera::FbCamera& camera = *app.GetCamera();
    EXPECT_FLOAT_EQ(camera.GetFieldOfView(), 30.0f);
    EXPECT_FLOAT_EQ(camera.GetAspect(), 1.3333334f);
    EXPECT_FLOAT_EQ(camera.GetNear(), 5.0f);
    EXPECT_FLOAT_EQ(camera.GetFar(), 4000.0f);
    EXPECT_EQ(camera.GetClearColour(), 0xFF000000u);
  }
  ASSERT_NE(app.GetStore(), nullptr);
  EXPECT_EQ(GameRMS::Instance(), app.GetStore());

  // The start-up, in order: archives, store and renderer, cursor, the game's
  // post-initialisation, fonts, console, camera, then the first state.
  EXPECT_EQ(Record(), (Strings{"MountArchives", "Input initializes", "PostInit", "InitFonts", "Console initialized",
                               "InitConsole", "EnterFirstState", "enter"}));

  app.AddShutdownCallback(&EarlyA, true);
  app.AddShutdownCallback(&LateB, false);
  app.AddShutdownCallback(&EarlyC, true);
  // A second registration keeps only the latest, with its flag.
  app.AddShutdownCallback(&Twice, true);
  app.AddShutdownCallback(&Twice, false);
  EXPECT_EQ(app.GetShutdownCallbackCount(), 4u);

  Record().clear();
  constexpr int kFrames = 5;
  for (int i = 0; i < kFrames; ++i) ASSERT_TRUE(app.Tick());
  EXPECT_EQ(CountOf(Record(), "tick"), static_cast<size_t>(kFrames));
  EXPECT_EQ(CountOf(Record(), "render"), static_cast<size_t>(kFrames));
  {
    auto* device = static_cast<platform::gfx::RecordingDevice*>(Dx9Graphics::CurrentDevice());
    ASSERT_NE(device, nullptr);
    // Every frame was presented through the frame camera.
    EXPECT_GE(device->PresentCount(), static_cast<uint32_t>(kFrames));
  }

  // Closing the window quits: the frame that sees it answers false and
  // ticks nothing.
  Record().clear();
  window_->PushSimple(platform::WindowEventType::kClose);
  EXPECT_FALSE(app.Tick());
  EXPECT_EQ(CountOf(Record(), "tick"), 0u);
  EXPECT_TRUE(app.IsQuitRequested());

  Record().clear();
  const std::string savePath = app.GetStore()->GetSavePath();
  ASSERT_TRUE(app.Shutdown());
  EXPECT_FALSE(app.IsRunning());
  EXPECT_TRUE(app.IsShuttingDown());
  EXPECT_EQ(Record(), (Strings{"early C", "early A", "Server connection shutdown", "exit",
                               "state deleted", "Gameflow manager shutdown", "Font manager shutdown",
                               "Console shutdown", "Camera Destroyed", "UI shutdown", "Graphics shutdown", "twice",
                               "late B"}));
  EXPECT_EQ(app.GetCamera(), nullptr);
  EXPECT_EQ(app.GetStore(), nullptr);
  EXPECT_EQ(Graphics::Instance(), nullptr);
  // The store was loaded, so it was saved on the way out.
  EXPECT_TRUE(util::FileExists(savePath));
  // Registrations after shut-down began are ignored.
  app.AddShutdownCallback(&EarlyA, true);
  EXPECT_EQ(app.GetShutdownCallbackCount(), 0u);
}

// The start seeds the C library's generator with the time; the MT19937 one
// is seeded once, on first use, and the start leaves its sequence alone.
TEST_F(LifeCycleTest, TheStartSeedsTheCLibraryGeneratorAndLeavesTheTwisterAlone) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  num::Random::Global().Seed(4357);
  num::CRandom::Seed(1);
  const std::time_t before = std::time(nullptr);
  ASSERT_TRUE(app.Start());
  const std::time_t after = std::time(nullptr);
  EXPECT_EQ(num::Random::Global().Next(), 3510405877u);
  const int32_t drawn = num::CRandom::Next();
  bool seededWithTheTime = false;
  for (std::time_t t = before; t <= after; ++t) {
    num::CRandom::Seed(static_cast<uint32_t>(t));
    seededWithTheTime = seededWithTheTime || num::CRandom::Next() == drawn;
  }
  EXPECT_TRUE(seededWithTheTime);
}

TEST_F(LifeCycleTest, AReloadAskedInOneFrameIsAllTheNextFrameDoes) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.Tick());
  ASSERT_TRUE(app.Tick());

  // Frame n asks for the reload from inside its state's tick; the frame
  // runs to its end as usual.
  Record().clear();
  ReloadOnNextTick() = true;
  ASSERT_TRUE(app.Tick());
  EXPECT_EQ(Record(), (Strings{"tick", "render"}));
  EXPECT_TRUE(app.IsReloadRequested());

  // Frame n + 1: the teardown and a new start, nothing else: no state tick
  // or render of either state. The start loads the loading panel, and the UI
  // manager runs the loading callback before every panel load: the reload
  // callback, which draws a loading frame and pumps the messages.
  window_->PushMove(10, 10);
  Record().clear();
  ASSERT_TRUE(app.Tick());
  EXPECT_FALSE(app.IsReloadRequested());
  EXPECT_EQ(Record(), (Strings{"state deleted", "MountArchives", "Input initializes", "PostInit", "InitFonts",
                               "Console initialized", "Camera Destroyed", "InitConsole", "EnterFirstState", "enter"}))
      << "the teardown deletes the old state without its exit; the new start builds a new one";
  platform::WindowEvent pending;
  EXPECT_FALSE(window_->PollEvent(pending)) << "the reload callback pumped the queued event";
  EXPECT_TRUE(app.IsRunning());
  EXPECT_TRUE(lang::StrMan::Instance().HasText("GAME_TITLE")) << "the same language's table is read again";

  // Frame n + 2 runs as usual on the new state.
  Record().clear();
  ASSERT_TRUE(app.Tick());
  EXPECT_EQ(Record(), (Strings{"tick", "render"}));
}

TEST_F(LifeCycleTest, TheTeardownEmptiesTheGameForTheNextStart) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  ui::UIManager& ui = ui::UIManager::Instance();
  ui.AddPanel(new ui::UIWidget("left over"));
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  ASSERT_NE(flow.Find("first"), nullptr);
  ASSERT_NE(app.GetAchievements(), nullptr);
  ASSERT_TRUE(lang::StrMan::Instance().HasText("GAME_TITLE"));

  // A resource loaded by the game, and one that an object outside the
  // teardown still holds.
  struct Plain : res::TZKResourceFile {
    void OnFileLoaded() override { state_ = kReady; }
    void Release() override { state_ = kReleased; }
  };
  res::ResMan& resources = res::ResMan::Instance();
  resources.RegisterExtension("tzk", []() -> res::TZKResourceFile* { return new Plain; });
  std::ofstream("left.tzk") << "left";
  std::ofstream("held.tzk") << "held";
  res::TZKResourceFile* left = resources.Get("left.tzk");
  res::TZKResourceFile* held = resources.Get("held.tzk");
  ASSERT_NE(left, nullptr);
  ASSERT_NE(held, nullptr);
  held->AddUse();

  app.Teardown();
  EXPECT_EQ(resources.GetCount(), 0u) << "the entries are dropped";
  EXPECT_EQ(held->GetState(), res::TZKResourceFile::kReleased);
  res::TZKResourceFile* again = resources.Get("held.tzk");
  ASSERT_NE(again, nullptr) << "the creators stay for the next start";
  EXPECT_NE(again, held);
  held->RemoveUse();
  EXPECT_EQ(app.GetStore(), nullptr);
  EXPECT_EQ(GameRMS::Instance(), nullptr) << "nothing may reach the deleted store";
  EXPECT_EQ(app.GetAchievements(), nullptr);
  EXPECT_EQ(flow.Find("first"), nullptr);
  EXPECT_EQ(ui.GetPanelCount(), 0u);
  EXPECT_FALSE(lang::StrMan::Instance().HasText("GAME_TITLE"));
  EXPECT_TRUE(app.IsRunning()) << "a reload does not stop the game";
}

TEST_F(LifeCycleTest, QuittingDuringPostInitStopsTheStartBeforeFontsAndConsole) {
  TestApp& app = MakeApp();
  app.quitInPostInit = true;
  ASSERT_TRUE(OpenWindow());
  EXPECT_FALSE(app.Start());
  EXPECT_FALSE(app.IsRunning());
  EXPECT_EQ(Record(), (Strings{"MountArchives", "Input initializes", "PostInit"}));
  EXPECT_EQ(app.GetCamera(), nullptr);
}

TEST_F(LifeCycleTest, ARendererThatCannotStartFailsTheStart) {
  Dx9Graphics::SetSystemFactory(nullptr);
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  testing_util::LogCapture log;
  EXPECT_FALSE(app.Start());
  EXPECT_FALSE(app.IsRunning());
  EXPECT_EQ(Graphics::Instance(), nullptr);
  EXPECT_TRUE(log.Contains("DirectX9 failed to initialized!"));
  EXPECT_EQ(CountOf(Record(), "PostInit"), 0u);
}

TEST_F(LifeCycleTest, ACommandLineSizeOpensThatWindowOverTheDesignSize) {
  TestApp& app = MakeApp();
  handler_->SetSize(800, 600);
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  EXPECT_FALSE(app.IsFullscreen());
  EXPECT_EQ(handler_->GetClientWidth(), 800);
  EXPECT_EQ(handler_->GetClientHeight(), 600);
  EXPECT_EQ(handler_->GetBaseWidth(), 1366);
  // The design size stays the virtual screen; the renderer scales it.
  EXPECT_EQ(Graphics::Instance()->screenWidth, 1366);
  EXPECT_EQ(Graphics::Instance()->screenHeight, 768);
}

TEST_F(LifeCycleTest, LoadingStepsDrawAFrameEachUnlessTheGameSwitchesThemOff) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.Tick());  // the first pump brings the window to the front
  auto* device = static_cast<platform::gfx::RecordingDevice*>(Dx9Graphics::CurrentDevice());
  ASSERT_NE(device, nullptr);

  // The start installed the loading step as the UI's loading callback.
  app.SetLoadingTotal(4);
  const uint32_t presents = device->PresentCount();
  dd::DdMan::Instance().AddBox2D({0.1f, 0.1f}, {0.2f, 0.2f}, 0xFFFFFFFFu);
  app.RunUIReloadCallback();
  EXPECT_EQ(app.GetLoadingCount(), 1);
  EXPECT_EQ(device->PresentCount(), presents + 1);
  EXPECT_EQ(dd::DdMan::Instance().Queued(dd::DdMan::kBox), 0) << "the queued debug shapes were drawn";

  // Switched off (as the game does): nothing drawn, nothing counted.
  app.SetLoadingFramesOff(true);
  app.RunUIReloadCallback();
  EXPECT_EQ(app.GetLoadingCount(), 1);
  EXPECT_EQ(device->PresentCount(), presents + 1);

  // A new total starts the count again; a total of 0 keeps the old total.
  app.SetLoadingTotal(0);
  EXPECT_EQ(app.GetLoadingCount(), 0);
  EXPECT_EQ(app.GetLoadingTotal(), 4);
}

TEST_F(LifeCycleTest, ALoadingStepThatSeesTheWindowCloseTellsTheHandlerAndAnswersFalse) {
  struct NotingHandler : WindowHandlerNative {
    using WindowHandlerNative::WindowHandlerNative;
    bool OnAppShutdown() override {
      Record().push_back("OnAppShutdown");
      return true;
    }
  };
  MakeApp<TestApp, NotingHandler>();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app_->Start());
  ASSERT_TRUE(app_->Tick());  // the first pump brings the window to the front

  ASSERT_TRUE(app_->BeginLoadingFrame());
  EXPECT_TRUE(app_->EndLoadingFrame()) << "nothing asked to quit";
  Record().clear();
  // The loading step pumps the messages itself: a close seen there ends it.
  window_->PushSimple(platform::WindowEventType::kClose);
  ASSERT_TRUE(app_->BeginLoadingFrame());
  EXPECT_FALSE(app_->EndLoadingFrame());
  EXPECT_TRUE(app_->IsQuitRequested());
  EXPECT_EQ(Record(), (Strings{"OnAppShutdown"}));
}

TEST_F(LifeCycleTest, AnApplicationThatSavesOutsideTheShutDownIsNotSavedInIt) {
  struct NoSaveApp : TestApp {
    using TestApp::TestApp;
    bool SaveInShutdown() override { return false; }
  };
  auto* handler = new WindowHandlerNative(std::make_unique<platform::ScriptedWindow>());
  NoSaveApp app(handler, "", root_ / "pz2.log");
  engine::Engine root(app);
  root_.Write("config.ini", "Config = {}");
  app.LoadConfig("config.ini");
  ASSERT_NE(app.GetStore(), nullptr);
  ASSERT_TRUE(app.GetStore()->IsLoaded());
  const std::string savePath = app.GetStore()->GetSavePath();
  std::filesystem::remove(savePath);
  ASSERT_TRUE(app.Shutdown());
  EXPECT_FALSE(util::FileExists(savePath)) << "the entry saves such a store itself, right after the frame loop";
}

TEST_F(LifeCycleTest, ModalsCloseWhenTheyFinishAtOnce) {
  struct Modal : GameModal {
    explicit Modal(bool done) { finished = done; }
    bool Open() override {
      Record().push_back("open");
      return true;
    }
    void Close() override { Record().push_back("close"); }
  };
  struct ModalApp : TestApp {
    using TestApp::TestApp;
    GameModal* NewModal(int32_t kind) override { return kind == 0 ? nullptr : new Modal(kind == 2); }
  };
  auto* handler = new WindowHandlerNative(std::make_unique<platform::ScriptedWindow>());
  ModalApp app(handler, "", root_ / "pz2.log");
  engine::Engine root(app);
  EXPECT_FALSE(app.OpenModal(0));
  EXPECT_TRUE(app.OpenModal(1));
  EXPECT_NE(app.GetModal(), nullptr);
  // Opening another closes the open one first; one that finishes at once
  // is closed again before the answer.
  EXPECT_TRUE(app.OpenModal(2));
  EXPECT_EQ(app.GetModal(), nullptr);
  EXPECT_EQ(Record(), (Strings{"open", "close", "open", "close"}));
}

TEST_F(LifeCycleTest, WarningsAreKeptOnceAndShownOneAtATime) {
  TestApp& app = MakeApp();
  app.AddAppWarning(GameApp::kWarningNoSound);
  app.AddAppWarning(GameApp::kWarningLowHardware);
  app.AddAppWarning(GameApp::kWarningNoSound);
  app.AddAppWarning(9);
  app.AddAppWarning(-1);
  EXPECT_EQ(app.GetAppWarnings(), (std::vector<int32_t>{2, 3, 9, -1}));
  EXPECT_EQ(GameApp::AppWarningText(0), "RESOLUTION_TOO_SMALL_TXT");
  EXPECT_EQ(GameApp::AppWarningText(1), "PORTRAIT_MODE_IS_NOT_SUPPORTED_TXT");
  EXPECT_EQ(GameApp::AppWarningText(3), "LOW_HARDWARE_SPEC_TXT");
  EXPECT_EQ(GameApp::AppWarningText(9), "UNKNOWN_APPWARNING_ERROR");
  EXPECT_EQ(GameApp::AppWarningText(-1), "UNKNOWN_APPWARNING_ERROR");

  // Kind 2 is always shown (the stock box); kind 3 and unknown kinds, below
  // 0 as well as above 3, only with a text.
  testing_util::LogCapture log;
  app.ShowAppWarning();
  EXPECT_EQ(log.Count("No valid prompt box created!"), 1u);
  app.ShowAppWarning();
  app.ShowAppWarning();
  app.ShowAppWarning();
  EXPECT_EQ(log.Count("No valid prompt box created!"), 1u) << "no text for kinds 3, 9 and -1: dropped unseen";
  EXPECT_FALSE(app.HasAppWarnings());
}

TEST_F(LifeCycleTest, TheEndOfLoadingTurnsTheStartUpFindingsIntoWarnings) {
  struct WarningApp : TestApp {
    using TestApp::TestApp;
    bool CheckSoundDevice() override { return true; }
    bool DeferAppWarnings() override { return defer; }
    void ForcedFullscreen() { warnForcedFullscreen_ = true; }
    void RefusedPortrait() { warnPortrait_ = true; }
    bool defer = true;
  };
  auto* handler = new WindowHandlerNative(std::make_unique<platform::ScriptedWindow>());
  WarningApp app(handler, "", root_ / "pz2.log");
  engine::Engine root(app);
  root_.Write("config.ini", "Config = {}");
  app.LoadConfig("config.ini");
  ASSERT_NE(app.GetStore(), nullptr);
  app.GetStore()->SetFullscreen(false);

  // Start-up forced full screen (and would also have refused a portrait
  // desktop): the first finding wins, the store remembers full screen; the
  // sound device never started. Deferred: nothing is shown yet.
  app.ForcedFullscreen();
  app.RefusedPortrait();
  testing_util::LogCapture log;
  app.ProcessAppWarnings();
  EXPECT_EQ(app.GetAppWarnings(), (std::vector<int32_t>{GameApp::kWarningResolutionTooSmall, GameApp::kWarningNoSound}));
  EXPECT_TRUE(app.GetStore()->IsFullscreen());
  EXPECT_FALSE(app.IsStartEntered());
  EXPECT_EQ(log.Count("No valid prompt box created!"), 0u);

  // The next end of loading adds the refusal; not deferred, the first
  // warning is shown at once.
  app.defer = false;
  app.ProcessAppWarnings();
  EXPECT_EQ(app.GetAppWarnings(), (std::vector<int32_t>{GameApp::kWarningNoSound, GameApp::kWarningPortrait}));
  EXPECT_FALSE(app.GetStore()->IsFullscreen());
  EXPECT_EQ(log.Count("No valid prompt box created!"), 1u);
}

// A UI state whose panel the test builds, with one widget per name.
class PanelState : public gameflow::UIState {
 public:
  PanelState(camera::AbstractCamera* camera, const std::vector<std::string>& widgets)
      : UIState(camera, "", "", ""), panel_(std::make_unique<ui::UIWidget>("panel")) {
    for (const std::string& w : widgets) panel_->AddChild(std::make_unique<ui::UIWidget>(w));
    panels_.push_back(panel_.get());
  }
  bool Click(const std::string& widget) { return panel_->FindChild(widget)->FireEvent(ui::UIWidget::kEventClick); }

 private:
  std::unique_ptr<ui::UIWidget> panel_;
};

TEST_F(LifeCycleTest, TheDefaultMainMenuBindsItsButtonsAndRegistersTheCredits) {
  struct Settings : GameSettings {
    void OpenSettings() override { Record().push_back("settings"); }
    void OpenProfileSelection() override { Record().push_back("profiles"); }
    void ConfirmQuit() override { Record().push_back("quit?"); }
  };
  struct Trophies : Achievements {
    void Open() override { Record().push_back("achievements"); }
  };
  struct MenuApp : TestApp {
    using TestApp::TestApp;
    GameSettings* NewSettings() override { return new Settings; }
    Achievements* NewAchievements() override { return new Trophies; }
    bool OnQuitButton(int32_t, int32_t) override {
      Record().push_back("quit button");
      return quitHandled;
    }
    bool quitHandled = false;
  };
  auto* handler = new WindowHandlerNative(std::make_unique<platform::ScriptedWindow>());
  MenuApp app(handler, "", root_ / "pz2.log");
  engine::Engine root(app);
  root_.Write("config.ini", "Config = {}");
  app.LoadConfig("config.ini");
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* menu = new PanelState(nullptr, {"HIGHSCORE", "SETTINGS", "CHANGE_USER", "QUIT_GAME", "ACHIEVEMENTS",
                                        "MORE_GAMES"});
  ASSERT_TRUE(flow.RegisterState("MainMenu", menu));

  root_.Write("ui/fade_panel.ui", "Panel = { Name = 'fade_panel', Size = {1, 1}, Color = {0, 0, 0, 0.5} }");

  testing_util::LogCapture log;
  ASSERT_TRUE(app.RegisterMainMenu());
  // The popups' dimmer, closing the top popup on a click.
  gameflow::UIPopupManager& popups = gameflow::UIPopupManager::Instance();
  ASSERT_NE(popups.GetDimmer(), nullptr);
  EXPECT_EQ(popups.GetDimmer()->GetName(), "fade_panel");
  EXPECT_TRUE(popups.DimmerCloses());
  EXPECT_FLOAT_EQ(popups.GetDimmerFadeTime(), script::GetConstantFloat("FADE_EFFECT_DURATION", 0.25f));
  EXPECT_NEAR(popups.GetDimmerColour()[3], 0.5f, 1.0f / 255.0f) << "the panel's colour dims";
  auto* settings = dynamic_cast<GameSettings*>(app.GetSettings());
  ASSERT_NE(settings, nullptr) << "the engine's settings object";
  EXPECT_TRUE(settings->IsInitialised());
  EXPECT_EQ(flow.Find("MainMenu"), menu) << "a main menu registered already is kept";
  ASSERT_NE(dynamic_cast<gameflow::CreditState*>(flow.Find("credits")), nullptr);
  // The credits panel cannot be loaded yet: its return button is missing.
  EXPECT_TRUE(log.Contains("No ui Widget ReturnWidget exists in the panel/state credits"));

  Record().clear();
  for (const char* button : {"SETTINGS", "CHANGE_USER", "QUIT_GAME", "ACHIEVEMENTS", "HIGHSCORE", "MORE_GAMES"})
    EXPECT_TRUE(menu->Click(button)) << button;
  EXPECT_EQ(Record(), (Strings{"settings", "profiles", "quit button", "quit?", "achievements"}));
  // A quit the application handles itself asks nothing.
  Record().clear();
  app.quitHandled = true;
  menu->Click("QUIT_GAME");
  EXPECT_EQ(Record(), (Strings{"quit button"}));
}

TEST_F(LifeCycleTest, ATransitionButtonSwitchesStateAndKeepsItsFirstBinding) {
  gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
  auto* from = new PanelState(nullptr, {"Back"});
  ASSERT_TRUE(flow.RegisterState("from", from));
  ASSERT_TRUE(flow.RegisterState("to", new PanelState(nullptr, {})));
  testing_util::LogCapture log;
  EXPECT_TRUE(from->BindTransitionButton("Back", "to", "", []() { Record().push_back("first"); }));
  EXPECT_FALSE(from->BindTransitionButton("back", "from", "", []() { Record().push_back("second"); }));
  EXPECT_TRUE(log.Contains("There's already a transition state registered for Back"));
  EXPECT_FALSE(from->SetWidgetCallback("Nowhere", ui::UIWidget::kEventClick, []() {}));
  EXPECT_TRUE(log.Contains("No ui Widget Nowhere exists in the panel/state from"));
  Record().clear();
  EXPECT_TRUE(from->Click("Back"));
  EXPECT_EQ(Record(), (Strings{"first"}));
  // Nothing runs yet, so the switch needs no transition and happens at once.
  EXPECT_EQ(flow.GetCurrentStateName(), "to");
}

TEST_F(LifeCycleTest, CheatModeNeedsAStoreAndTheCheatProfile) {
  TestApp& app = MakeApp();
  EXPECT_EQ(app.GetStore(), nullptr);
  EXPECT_FALSE(app.IsCheatMode()) << "no store, no profile: never a cheat";
  root_.Write("config.ini", "Config = { CheatProfileName = \"let_me_win_now\" }");
  app.LoadConfig("config.ini");
  ASSERT_NE(app.GetStore(), nullptr);
  EXPECT_EQ(GameRMS::CheatProfileName(), "let_me_win_now");
  EXPECT_FALSE(app.IsCheatMode());
  ASSERT_TRUE(app.GetStore()->AddProfile("Let_Me_Win_Now and friends", "english", ""));
  EXPECT_TRUE(app.IsCheatMode());
}

// Records every script line the console is given and lets it through to Lua.
bool RecordLine(const std::string& line, void* /*user*/) {
  Record().push_back(line);
  return false;
}

TEST_F(LifeCycleTest, TheStartRunsItsScriptLinesAroundTheGameSteps) {
  struct ReloadingApp : TestApp {
    using TestApp::TestApp;
    bool UseAutoReload() override { return autoReload; }
    bool autoReload = false;
  };
  // Whatever the test's outcome, the console and the hot keys are left as found.
  struct Restore {
    ~Restore() {
      console::Console::Instance().RemoveCommandHandler(this);
      AutoReload::Instance().SetEnabled(true);
    }
  } restore;
  console::Console::Instance().AddCommandHandler(&restore, &RecordLine, nullptr);
  AutoReload& hotKeys = AutoReload::Instance();
  hotKeys.SetEnabled(false);

  ReloadingApp* app = &MakeApp<ReloadingApp>();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app->Start());
  // The store's language reaches the scripts before the cursor starts; the
  // reload line runs once the console is up, before the game's own console.
  EXPECT_EQ(Record(), (Strings{"MountArchives", "OnStartUp()", "SetupLanguage('english');", "Input initializes",
                               "PostInit", "InitFonts", "Console initialized", "ReloadGame()", "InitConsole",
                               "EnterFirstState", "enter"}));
  EXPECT_FALSE(hotKeys.IsEnabled()) << "the hot keys stay off unless the application asks for them";

  // A reload starts again; this time the application wants the hot keys.
  app->autoReload = true;
  app->RequestReload();
  ASSERT_TRUE(app->Tick());
  EXPECT_TRUE(hotKeys.IsEnabled());
}

void Listen(void* user, int32_t event) {
  Record().push_back(static_cast<const char*>(user) + std::string(" told ") + std::to_string(event));
}

TEST_F(LifeCycleTest, ShutDownListenersHearTheBeginningAndTheEnd) {
  TestApp& app = MakeApp();
  ASSERT_TRUE(OpenWindow());
  ASSERT_TRUE(app.Start());
  app.AddShutdownCallback(&EarlyA, true);
  app.AddShutdownCallback(&LateB, false);
  static char first[] = "first";
  static char second[] = "second";
  app.AddShutdownListener(&Listen, first);
  app.AddShutdownListener(&Listen, second);
  Record().clear();
  ASSERT_TRUE(app.Shutdown());
  // Told 2 once the early callbacks ran and before any subsystem goes; told
  // 3 at the very end, after the late callbacks.
  EXPECT_EQ(Record(), (Strings{"early A", "first told 2", "second told 2", "Server connection shutdown", "exit",
                               "state deleted", "Gameflow manager shutdown", "Font manager shutdown", "Console shutdown",
                               "Camera Destroyed", "UI shutdown", "Graphics shutdown", "late B", "first told 3",
                               "second told 3"}));
}

// A handler whose sleep, focus, size and display flags the test sets, and
// which notes every device restore.
class FlagHandler : public WindowHandlerNative {
 public:
  FlagHandler() : WindowHandlerNative(std::make_unique<platform::ScriptedWindow>()) {}
  void Set(bool systemSleep, bool sleeping, bool fullscreen, bool active, bool minimised) {
    systemSleep_ = systemSleep;
    sleeping_ = sleeping;
    SetFullscreenFlag(fullscreen);
    active_ = active;
    minimised_ = minimised;
  }
  bool RestoreDevice() override {
    ++restores;
    return true;
  }
  int restores = 0;
};

TEST_F(LifeCycleTest, RenderGuardsSkipASleepingFrameAndRestoreTheDeviceOnlyWhenItCanBe) {
  auto* handler = new FlagHandler;
  Attach(new TestApp(handler, "", root_ / "pz2.log"));
  struct Case {
    const char* what;
    bool systemSleep, sleeping, fullscreen, active, minimised;
    bool skipped;   // SkipRenderWhileAsleep's answer
    bool restored;  // RecoverAfterFailedRender restored the device
  };
  const Case cases[] = {
      {"an awake window draws even when inactive", false, false, false, false, true, false, true},
      {"a system sleep skips the frame", true, false, false, true, false, true, true},
      {"an active full screen draws", false, false, true, true, false, false, true},
      {"an inactive full screen skips and waits", false, false, true, false, false, true, false},
      {"a minimised full screen skips and waits", false, false, true, true, true, true, false},
      {"a sleeping handler never restores", false, true, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    handler->Set(c.systemSleep, c.sleeping, c.fullscreen, c.active, c.minimised);
    handler->restores = 0;
    const double before = Clock().Now();
    EXPECT_EQ(app_->SkipRenderWhileAsleep(), c.skipped);
    EXPECT_NEAR(Clock().Now() - before, c.skipped ? 0.1 : 0.0, 1e-6) << "a skipped frame sleeps 100 ms";
    const double failed = Clock().Now();
    app_->RecoverAfterFailedRender();
    EXPECT_NEAR(Clock().Now() - failed, 0.1, 1e-6) << "a failed render always waits 100 ms first";
    EXPECT_EQ(handler->restores, c.restored ? 1 : 0);
  }
}

TEST_F(LifeCycleTest, TheVersionTextGoesToEachVersionPanelThatHasOne) {
  TestApp& app = MakeApp();
  ui::UIManager& ui = ui::UIManager::Instance();
  auto* menu = new ui::UIWidget("main_menu");
  ui::UIWidget* menuVersion = menu->AddChild(std::make_unique<ui::UIWidget>("Version"));
  auto* credits = new ui::UIWidget("credits");
  ui::UIWidget* creditsVersion = credits->AddChild(std::make_unique<ui::UIWidget>("version"));
  auto* settings = new ui::UIWidget("settings");
  ui::UIWidget* settingsOther = settings->AddChild(std::make_unique<ui::UIWidget>("Title"));
  auto* other = new ui::UIWidget("ingame");
  ui::UIWidget* otherVersion = other->AddChild(std::make_unique<ui::UIWidget>("Version"));
  for (ui::UIWidget* panel : {menu, credits, settings, other}) ui.AddPanel(panel);

  testing_util::LogCapture log;
  app.SetVersionWidgets(1, 23);
  EXPECT_TRUE(log.Contains("SetVersion"));
  EXPECT_EQ(menuVersion->GetText(), "Build version 1.23");
  EXPECT_EQ(creditsVersion->GetText(), "Build version 1.23") << "the child is found without regard to case";
  EXPECT_EQ(settingsOther->GetText(), "") << "a panel without a version child is passed over";
  EXPECT_EQ(otherVersion->GetText(), "") << "only the three version panels";
}

}  // namespace
}  // namespace app_test
