#pragma once
// The real game in the test process, played as a player plays it: the
// sample data beside the built program, an offscreen SDL window, a fake
// clock, and mouse and keyboard events pushed into SDL's queue, so that they
// go the player's way through the window, the window handler, the mouse and
// keyboard hubs and the UI manager. The start and the shut-down are the
// program entry's. Rasterising in software is nearly all of a drawn frame's
// time, so the game draws on the recording device (nothing drawn, textures
// keep their bytes for the hit tests) unless the test compares pictures and
// asks for real OpenGL.

#include <SDL.h>
#include <gtest/gtest.h>

#include <execinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/input_keyboard.h"
#include "app/input_mouse.h"
#include "base/log.h"
#include "common/temp_dir.h"
#include "core/screen_metrics.h"
#include "core/string_util.h"
#include "core/timer.h"
#include "core/vec.h"
#include "engine/engine.h"
#include "game/app/pz2_app.h"
#include "game/ui/pz2_file_dialog.h"
#include "game/app/pz2_game_rms.h"
#include "game/states/pz2_game_state.h"
#include "game/app/pz2_handler.h"
#include "game/states/pz2_loading_state.h"
#include "game/states/pz2_main_menu_state.h"
#include "game/app/pz2_profile.h"
#include "game/app/pz2_sys_opt.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup_manager.h"
#include "gfx/dx9_graphics.h"
#include "gfx/golden_picture.h"
#include "gfx/theora_stream.h"
#include "gfx/graphics.h"
#include "hom/fx/hom_fx_answers.h"
#include "hom/overlay/hom_overlay.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/play/item/hom_item_cutscene.h"
#include "hom/play/item/hom_item_stream.h"
#include "hom/play/room/hom_room.h"
#include "hom/play/room/hom_room_fx.h"
#include "hom/progress/hom_inventory.h"
#include "hom/progress/hom_story.h"
#include "hom/root/hom_framework.h"
#include "hom/state/hom_game_state.h"
#include "platform/clock.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/software_rasterizer.h"
#include "platform/gfx/recording_device.h"
#include "platform/system/folders.h"
#include "platform/video/clip.h"
#include "platform/window/window.h"
#include "res/data_files_vfs.h"
#include "ui/ui_manager.h"

namespace played_game {

// The golden pictures the plays compare the screen with; one name for every
// play (the plays build in batches, where two file-local ones would clash).
inline const std::filesystem::path kGoldenFolder = std::filesystem::path(PZ_TEST_SOURCE) / "game/golden";

// The room effects that last as long as the room shows them: a water
// surface, a light or darkness following the pointer, drifting snow. They
// are how the room looks, not a scene that ends.
inline bool IsLastingRoomEffect(const hom::HOMRoomFX* effect) {
  for (const char* kind : {"water", "lighting", "lightscene", "alphagrid", "snow"})
    if (util::EqualsNoCase(effect->name, kind)) return true;
  return false;
}

// Whether the room still plays something over itself: a room effect that
// ends by itself (a blur, a zoom, a shake, a fade into a story), or a
// cutscene item (the greeting of the first visit) whose scene is not over.
inline bool IsPlayingScene(hom::HOMRoom* room) {
  if (!room) return false;
  for (const hom::HOMRoomFX* effect : room->GetRoomEffects())
    if (effect && !IsLastingRoomEffect(effect)) return true;
  for (hom::HOMItem* item : room->GetItems().items)
    if (auto* scene = dynamic_cast<hom::HOMItemCutscene*>(item); scene && !scene->cutscene.finished) return true;
  return false;
}

// The frames a click gives the game: with the pointer come to the point,
// before the press, and after the release (the press is held for two). A
// play that clicks on at once, into a running minigame, waits less than one
// that lets a screen settle.
struct ClickWaits {
  int before = 3;
  int after = 30;
};
// The waits of the minigames' plays, clicking piece after piece.
inline constexpr ClickWaits kBriefClick{.before = 2, .after = 3};

class PlayedGame : public ::testing::Test {
 protected:
  // The frame's time step on the fake clock.
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr const char* kGameScreen = "game";

  void SetUp() override {
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(PZ_PROGRAM).parent_path());
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::gfx::KeepSoftwareRasterizerOnDrawingThread();
    platform::SetUserDataFolderOverride(home_.Path());
    platform::SetClock(&clock_);
    clock_.Set(100.0);
    util::Timer::RestartClock();
    PZ2App::ResetPacing();
    input::Mouse::Instance().ResetState();
    input::Keyboard::Instance().ResetState();
    util::ScreenMetrics::Instance().Reset();
  }

  void TearDown() override {
    pz2::PZ2FileDialog::FrameHook() = nullptr;
    Stop();
    platform::gfx::SetWindowFramesDropped(false);
    Dx9Graphics::SetSystemOverride(nullptr);
    platform::SetClock(nullptr);
    util::Timer::RestartClock();
    platform::SetUserDataFolderOverride("");
    std::filesystem::current_path(saved_);
  }

  // A play is paced by the game's frames and states, never by the clock on
  // the wall: on a machine four times slower it takes four times as long.
  // This bound only ends a hung game (stuck in a frame), and lies far above
  // the longest play on a loaded machine of two cores; ctest's own limit
  // for these tests lies above it, so a hang is named as such.
  static constexpr std::chrono::seconds kHangBound{1200};

  // Runs the test's play in a child process of its own: the game's
  // process-wide state (the window system, the hubs, the managers) is
  // made once per program run, as in the real program. The child's failures
  // are printed by it and fail the test here. A play still running at the
  // hang bound is ended and fails, so that it never outlives the test.
  void Play(const std::function<void()>& play) {
    std::fflush(stdout);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // A crash prints the play's stack before it ends, so that a rare one
      // seen only on a loaded machine leaves more than its signal.
      for (const int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, [](int caught) {
          void* frames[64];
          const int count = backtrace(frames, 64);
          const char header[] = "the play crashed; its stack:\n";
          (void)!write(STDERR_FILENO, header, sizeof header - 1);
          backtrace_symbols_fd(frames, count, STDERR_FILENO);
          std::signal(caught, SIG_DFL);
          std::raise(caught);
        });
      play();
      Stop();
      std::fflush(stdout);
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + hangBound_;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "the play was ended at the hang bound of " << hangBound_.count()
                    << " s on the wall clock: the game is stuck (a play is paced by frames, and none needs this "
                       "long)";
      return;
    }
    ASSERT_EQ(ended, pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the play failed (its failures are above"
        << (WIFSIGNALED(status) ? "; it ended on signal " + std::to_string(WTERMSIG(status)) : std::string()) << ")";
  }

  // Starts the game as the program does, in a window of the size, and runs
  // it until the main menu has drawn a frame (the splash pages left out).
  void Start(int32_t width = 683, int32_t height = 384) {
    ASSERT_NO_FATAL_FAILURE(Boot(width, height));
    ASSERT_NO_FATAL_FAILURE(WaitForMenu());
  }

  // Starts the game as the program does, in a window of the size, up to its
  // first state, without running a frame.
  void Boot(int32_t width = 683, int32_t height = 384) {
    SetupLogOutputs();
    vfs::InstallDataFiles();
    // The shell puts OpenGL over the window; the override wins over it.
    if (Draws()) {
      Dx9Graphics::SetSystemOverride(nullptr);
      // Only the frames a test looks at reach the window (see Shot); what
      // the game draws into its own pictures is drawn every frame.
      platform::gfx::SetWindowFramesDropped(!drawsEveryFrame_);
    } else {
      Dx9Graphics::SetSystemOverride([] {
        platform::gfx::RecordingSystemConfig config;
        config.record = false;
        return platform::gfx::CreateRecordingSystem(config);
      });
    }
    PZ2GameRMS::ForgetSaveOutcome();
    handler_ = new PZ2Handler(platform::CreateSdlWindow());
    ASSERT_TRUE(handler_->LockInstance());
    logPath_ = handler_->GetSaveFolder() + "pz2.log";
    PZ2ApplyCommandLine("-size " + std::to_string(width) + " " + std::to_string(height), handler_);
    framework_ = std::make_unique<hom::HOMFramework>();
    policy_ = new PZ2SysOpt;
    policy_->Init();
    PZ2LoadingState::SetSplashPages(keepSplash_);
    // The tutorial's questions would stand in the way of a test that plays
    // something else.
    pz2::PZ2GameState::SetOffersTutorial(offerTutorial_);
    app_ = new PZ2App(handler_, "", logPath_);
    root_ = std::make_unique<engine::Engine>(*app_);
    ASSERT_TRUE(handler_->CreateMainWindow("pz2", "pz2", 0, 0, 1366, 768));
    width_ = width;
    height_ = height;
    // The pointer comes into the window, as a player's does.
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = SDL_WINDOWEVENT_ENTER;
    SDL_PushEvent(&e);
    ASSERT_TRUE(app_->Start());
    running_ = true;
  }

  // Runs the started game until its main menu answers the player, and
  // takes the offered name on a first start.
  void WaitForMenu() {
    // Loading takes a frame for each unit and waits on the loader's threads,
    // which a busy machine slows: only the play's hang bound ends a start
    // that never gets there.
    while (!Settled("main_menu")) ASSERT_TRUE(Frame());
    // The pointer's trail draws at random where the pointer goes: pictures
    // and seeded runs are taken without it, as a test of the trail keeps it.
    if (!keepCursorTrail_) hom::HOMFxHookAnswers::RemoveCursorFX();
    Frames(30);
    // A first start asks for the player's name; the player takes the one
    // offered, unless the test plays the dialog itself.
    if (!keepNameDialog_ && app_->GetStore() && app_->GetStore()->GetProfileCount() == 0) {
      ASSERT_TRUE(Shown("CreateProfile")) << "a first start opens the name dialog";
      ASSERT_NO_FATAL_FAILURE(ClickWidget("CreateProfile", "OKWidget"));
      // The dialog fades out, holding the screen until it is gone.
      for (int i = 0; i < 600 && Shown("CreateProfile"); ++i) ASSERT_TRUE(Frame());
      ASSERT_EQ(app_->GetStore()->GetProfileCount(), 1) << "the offered name made a player";
    }
  }

  // Clicks the centre of a widget of a popup, once the popups are still.
  void ClickWidget(const char* popup, const char* widget) {
    for (int i = 0; i < 600 && gameflow::UIPopupManager::Instance().CountAnimating(true, nullptr) > 0; ++i) Frame();
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(CentreOf(popup, widget, x, y)) << popup << " has no " << widget;
    Click(x, y);
  }

  // Saves and ends the game as closing the window does.
  void Stop() {
    if (!app_) return;
    handler_->DestroyMainWindow();
    if (!app_->SaveInShutdown())
      if (GameRMS* store = app_->GetStore()) store->Save();
    app_->Shutdown();
    delete app_;
    app_ = nullptr;
    root_.reset();
    policy_->Shutdown();
    delete policy_;
    policy_ = nullptr;
    framework_.reset();
    vfs::UninstallDataFiles();
    util::Log::Instance().Close();
    Dx9Graphics::SetSystemOverride(nullptr);
    running_ = false;
  }

  // In the state, with no screen transition running, the menu's panels
  // done with their movers and its sliding panels in: the screen answers
  // the player.
  bool Settled(const char* name) {
    if (!InState(name) || gameflow::GameFlowManager::Instance().GetTransitions().IsRunning()) return false;
    if (auto* menu = dynamic_cast<pz2::PZ2MainMenuState*>(gameflow::GameFlowManager::Instance().GetCurrentState())) {
      for (ui::UIStdSlidingPanel* slide : {&menu->GetTopPanel(), &menu->GetBottomPanel()})
        if (slide->IsReady() && slide->GetState() != ui::UIGenSlidingPanel::kIn) return false;
    }
    ui::UIManager& manager = ui::UIManager::Instance();
    for (size_t i = 0; i < manager.GetPanelCount(); ++i)
      if (manager.GetPanel(i)->IsVisible() && manager.GetPanel(i)->HasMovers()) return false;
    return true;
  }
  bool InState(const char* name) {
    gameflow::GameFlowManager& flow = gameflow::GameFlowManager::Instance();
    auto* state = dynamic_cast<gameflow::UIState*>(flow.GetCurrentState());
    return state && !flow.IsSwitching() && util::EqualsNoCase(flow.GetCurrentStateName(), name) &&
           state->GetFramesDrawn() > 0;
  }

  // The window's close button: the game ends its frames and saves on the
  // way out, as a player's closing does.
  void CloseWindow() {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    for (int i = 0; i < 600 && running_; ++i) Frame();
    ASSERT_FALSE(running_) << "closing the window ends the game";
    Stop();
  }

  // One frame on the fake clock; false once the game has ended.
  bool Frame() {
    clock_.Advance(kStep);
    running_ = running_ && app_->Tick();
    if (running_ && eachFrame_) eachFrame_();
    return running_;
  }
  // When set, looked at after every frame: for what a play must never see
  // for even one frame, across helpers that run frames of their own.
  std::function<void()> eachFrame_;
  void Frames(int n) {
    for (int i = 0; i < n && running_; ++i) Frame();
  }
  // The clip item held still at the time, once it shows the frame there.
  // Its decoder runs on a thread of its own: the frames go on, with a short
  // yield to it, until the clip holds the time and has shown the frame
  // there, which the frame next in its queue, past it, tells (its clock
  // reaches the time before the frame is decoded); only the play's hang
  // bound ends a decoder that never does.
  void HoldClipAt(hom::HOMItemStream* clipItem, float time) {
    ASSERT_NE(clipItem, nullptr);
    clipItem->Paused = true;
    clipItem->SetAnimTime(time);
    const auto holdsTheFrame = [&] {
      if (!clipItem->stream->IsReady() || std::fabs(clipItem->stream->GetCurrentTime() - time) >= 0.05f) return false;
      platform::video::Clip* clip = clipItem->stream->GetClip();
      platform::video::Frame* next = clip ? clip->PeekFrame() : nullptr;
      return next && next->Time() > time + 0.05;
    };
    while (clipItem->stream && !holdsTheFrame()) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
    ASSERT_NE(clipItem->stream, nullptr);
    ASSERT_NEAR(clipItem->stream->GetCurrentTime(), time, 0.05f);
  }

  uint32_t WindowId() const {
    return SDL_GetWindowID(static_cast<SDL_Window*>(handler_->GetWindow().NativeHandle()));
  }
  // The pointer moves to the point of the screen (fractions of the window)
  // and the button is pressed and let go there. Held modifier keys are set
  // just before the press and let go once the frames after the release have
  // run.
  void Click(float x, float y, ClickWaits waits = {}, uint8_t button = SDL_BUTTON_LEFT,
             std::optional<SDL_Keymod> held = std::nullopt) {
    MoveTo(x, y);
    Frames(waits.before);
    if (held) SDL_SetModState(*held);
    Button(SDL_MOUSEBUTTONDOWN, button);
    Frames(2);
    Button(SDL_MOUSEBUTTONUP, button);
    Frames(waits.after);
    if (held) SDL_SetModState(KMOD_NONE);
  }
  void Click(const math::Vec2& at, ClickWaits waits = {}, uint8_t button = SDL_BUTTON_LEFT,
             std::optional<SDL_Keymod> held = std::nullopt) {
    Click(at.x, at.y, waits, button, held);
  }
  // Pressed on the circle of the radius (pixels) round the hub at the angle
  // `from` (degrees, 0 up, counting toward the left), carried round it in
  // steps of 15 degrees to `to` with the button held, and let go there;
  // `beforeRelease` looks at the game while the button is still held.
  void DragRound(const math::Vec2& hub, float radius, float from, float to,
                 const std::function<void()>& beforeRelease = {}) {
    const auto rim = [&](float degrees) {
      const float r = degrees * 3.14159265f / 180.0f;
      return hub + math::Vec2(-std::sin(r) * radius / static_cast<float>(width_),
                              -std::cos(r) * radius / static_cast<float>(height_));
    };
    const math::Vec2 grab = rim(from);
    MoveTo(grab.x, grab.y);
    Frames(3);
    Button(SDL_MOUSEBUTTONDOWN);
    Frames(3);
    for (float degrees = from + 15.0f; degrees <= to; degrees += 15.0f) {
      const math::Vec2 p = rim(degrees);
      MoveTo(p.x, p.y);
    }
    const math::Vec2 end = rim(to);
    MoveTo(end.x, end.y);
    Frames(2);
    if (beforeRelease) beforeRelease();
    Button(SDL_MOUSEBUTTONUP);
    Frames(5);
  }
  // Play on the main menu, as a player clicks it; the game runs until the
  // game screen ("game") answers the player.
  // A new game opens with the arrival pages; unless kept, the player skips
  // them.
  void ClickPlay(bool keepStory = false) {
    for (int i = 0; i < 600 && !Settled("main_menu"); ++i) Frame();
    ui::UIWidget* menu = ui::UIManager::Instance().FindPanel("main_menu");
    ui::UIWidget* play = menu ? menu->FindChild("PLAY_GAME") : nullptr;
    ASSERT_NE(play, nullptr);
    Click(play->GetPosition().x + play->GetSize().x * 0.5f, play->GetPosition().y + play->GetSize().y * 0.5f);
    // A new game asks for the difficulty first: the player keeps the one
    // the profile has (easy on a new player).
    for (int i = 0; i < 60 && !Shown("difficulty") && !InState(kGameScreen); ++i) Frame();
    if (Shown("difficulty")) {
      ASSERT_NO_FATAL_FAILURE(ChooseDifficulty());
    }
    for (int i = 0; i < 1200 && !Settled(kGameScreen); ++i) Frame();
    ASSERT_TRUE(InState(kGameScreen)) << Log();
    if (!keepStory) SkipStory();
  }
  // Until the room takes the player's input and plays no scene (a bounded
  // wait), as after play starts or a room changes.
  void UntilRoomTakesInput() {
    HOMGameState* state = HOMGameState::Current();
    for (int i = 0; i < 1800 && state && (state->GetInputBlock() != 0 || IsPlayingScene(state->GetRoom())); ++i)
      Frame();
  }
  // Play as a developer: a cheat profile with config.ini's
  // "DeveloperEditing = true", in its first room once that has settled.
  void PlayAsDeveloper() {
    ASSERT_NO_FATAL_FAILURE(Start(683, 384));
    ASSERT_TRUE(app_->GetStore()->AddProfile("k7pq3rtwz4 tester", "", ""));
    ASSERT_TRUE(app_->IsCheatMode());
    policy_->SetDeveloperEditing(true);
    ASSERT_TRUE(policy_->IsEditingAllowed());
    ASSERT_NO_FATAL_FAILURE(ClickPlay());
    ASSERT_NE(HOMGameState::Current(), nullptr);
    UntilRoomTakesInput();
    ASSERT_NE(HOMGameState::Current()->GetRoom(), nullptr);
  }
  // In the difficulty popup: the profile's difficulty picked, OK, and the
  // reminder that follows closed.
  void ChooseDifficulty() {
    static const char* const kOptions[] = {"diff_easy", "diff_normal", "diff_hard"};
    const int32_t stored = PZ2GetProfileValue(kValueDifficulty);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("difficulty", kOptions[stored >= 0 && stored <= 2 ? stored : 0]));
    Frames(2);
    ASSERT_NO_FATAL_FAILURE(ClickWidget("difficulty", "btn_ok"));
    for (int i = 0; i < 120 && !Shown(gameflow::UIPopupManager::kPromptName); ++i) Frame();
    ASSERT_TRUE(Shown(gameflow::UIPopupManager::kPromptName)) << "the reminder follows the choice";
    ASSERT_NO_FATAL_FAILURE(ClickWidget(gameflow::UIPopupManager::kPromptName, "btn_ok"));
  }
  bool StoryShows() {
    return HOMPopupManager::Exists() && (HOMPopupManager::Instance().FindOverlay("", hom::HOMOverlay::kTypeStory) ||
                                         HOMPopupManager::Instance().IsOverlayQueued("", hom::HOMOverlay::kTypeStory));
  }
  // Clicks the story's skip button and waits for the story to close.
  void SkipStory() {
    hom::HOMStory& story = hom::HOMStory::Instance();
    // The page's buttons answer once its fade-in is over.
    auto settling = [&] { return !story.IsPlaying() || (story.GetObject() && story.GetObject()->IsInTransition()); };
    for (int i = 0; i < 300 && StoryShows() && settling(); ++i) Frame();
    for (int attempt = 0; attempt < 3 && StoryShows(); ++attempt) {
      ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("story");
      ui::UIWidget* skip = panel ? panel->FindChild("btn_skip") : nullptr;
      ASSERT_NE(skip, nullptr);
      Click(skip->GetPosition().x + skip->GetSize().x * 0.5f, skip->GetPosition().y + skip->GetSize().y * 0.5f);
      for (int i = 0; i < 200 && StoryShows() && !Shown("story_summary"); ++i) Frame();
      // A skipped story offers the story so far; its close button ends it.
      if (Shown("story_summary")) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("story_summary", "close_btn"));
        for (int i = 0; i < 200 && StoryShows(); ++i) Frame();
      }
    }
    ASSERT_FALSE(StoryShows()) << "the story closed";
    ASSERT_NO_FATAL_FAILURE(ClickChapterCardAway());
  }
  hom::HOMOverlay* ChapterCard() {
    if (!HOMPopupManager::Exists()) return nullptr;
    return HOMPopupManager::Instance().FindOverlay("", hom::HOMOverlay::kTypeChapter);
  }
  bool ChapterCardQueued() {
    return HOMPopupManager::Exists() && HOMPopupManager::Instance().IsOverlayQueued("", hom::HOMOverlay::kTypeChapter);
  }
  // The chapter card that follows the chapter's story shows until a click
  // on it, then fades out; a chapter announced by its story alone shows
  // none. Either way the room's greeting is waited out.
  void ClickChapterCardAway() {
    for (int i = 0; i < 120 && ChapterCardQueued() && !ChapterCard(); ++i) Frame();
    ui::UIWidget* card = nullptr;
    for (int i = 0; i < 120 && ChapterCard(); ++i) {
      card = ui::UIManager::Instance().FindPanel("chapter");
      if (card && card->IsVisible()) break;
      Frame();
    }
    const bool cardShows = ChapterCard() && card && card->IsVisible();
    if (cardShows) Click(0.5f, 0.9f);
    for (int i = 0; i < 400 && ChapterCard(); ++i) Frame();
    ASSERT_EQ(ChapterCard(), nullptr) << (cardShows ? "the card faded out after the click" : "the announcement ended");
    // The announcement held the room's scripts: what the room started under
    // it (a greeting) runs now, and the room takes clicks once it is over.
    HOMGameState* state = HOMGameState::Current();
    for (int i = 0; i < 1800 && state && state->GetRoom() && state->GetRoom()->IsBusy(false); ++i) Frame();
  }
  void MoveTo(float x, float y) {
    PointAt(x, y, true);
    Frames(2);
  }
  // The pointer's move queued for the next frame, which an event queued
  // after it follows; unless forced, nothing is sent while the pixel stays
  // the same.
  void PointAt(float x, float y, bool always = false) {
    const auto px = static_cast<int32_t>(x * static_cast<float>(width_));
    const auto py = static_cast<int32_t>(y * static_cast<float>(height_));
    if (!always && px == mouseX_ && py == mouseY_) return;
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = mouseX_ = px;
    e.motion.y = mouseY_ = py;
    SDL_PushEvent(&e);
  }
  void Button(uint32_t type, uint8_t button = SDL_BUTTON_LEFT) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.button.windowID = WindowId();
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = mouseX_;
    e.button.y = mouseY_;
    SDL_PushEvent(&e);
  }
  // A key pressed and let go.
  void Key(SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.windowID = WindowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
    Frames(2);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
    Frames(30);
  }
  // Text typed into the focused box.
  void Type(const std::string& utf8) {
    PushText(utf8);
    Frames(5);
  }

  // A key's press or release, and text, sent without frames of their own:
  // a file dialog runs its frames itself.
  void Push(uint32_t type, SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.windowID = WindowId();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
  }
  void PushText(const std::string& text) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = WindowId();
    std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }
  // The next file dialogs' own frames: the clock runs and the steps come on
  // each dialog's frame numbers (counted from 1 in each dialog); a dialog
  // still open after 1200 frames is cancelled, so that a fault fails the
  // test instead of hanging it. dialogsSeen_ counts the dialogs.
  void DriveDialog(const std::function<void(int frame, pz2::PZ2FileDialog& dialog)>& steps) {
    dialogFrame_ = 0;
    dialogsSeen_ = 0;
    pz2::PZ2FileDialog::FrameHook() = [this, steps] {
      clock_.Advance(kStep);
      pz2::PZ2FileDialog* dialog = pz2::PZ2FileDialog::Current();
      if (!dialog) return;
      if (dialogFrame_ == 0) ++dialogsSeen_;
      if (++dialogFrame_ > 1200) {
        ADD_FAILURE() << "the dialog stayed open";
        dialog->Cancel();
        return;
      }
      steps(dialogFrame_, *dialog);
    };
  }
  void DriveDialog(const std::function<void(int frame)>& steps) {
    DriveDialog([steps](int frame, pz2::PZ2FileDialog&) { steps(frame); });
  }
  // Enter pressed and released at once: a dialog it closes runs no frame
  // more, so a release sent on a later frame would never arrive and the
  // game would go on thinking Enter held.
  void PushEnter() {
    Push(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
    Push(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
  }
  // The next dialog answered by typing the name and Enter.
  void AnswerDialog(const std::string& name) {
    DriveDialog([this, name](int frame) {
      if (frame == 3) PushText(name);
      if (frame == 6) PushEnter();
    });
  }

  // The item is not in the inventory yet, or its picture still flies to
  // its slot (the slot shows it, and gives it to the pointer, on arrival).
  static bool Arriving(const char* item) {
    const hom::InventoryEntry* entry = hom::HOMInventory::Instance()->FindEntry(item);
    return !entry || entry->arriving > 0;
  }
  // Whether the popup of the name is on screen.
  static bool Shown(const char* popup) {
    gameflow::UIPopup* p = gameflow::UIPopupManager::Instance().FindPopup(popup);
    return p && p->panel && p->panel->IsVisible();
  }
  // The screen's centre of a widget of a popup (fractions of the window).
  static bool CentreOf(const char* popup, const char* widget, float& x, float& y) {
    gameflow::UIPopup* p = gameflow::UIPopupManager::Instance().FindPopup(popup);
    ui::UIWidget* w = p ? p->FindWidget(widget) : nullptr;
    if (!w) return false;
    // The window has the design area's shape: no letterbox, so screen
    // fractions are window fractions.
    x = w->GetPosition().x + w->GetSize().x * 0.5f;
    y = w->GetPosition().y + w->GetSize().y * 0.5f;
    return true;
  }

  // The next frame as drawn, 0xAARRGGBB row by row; only a game started
  // with draws_ set draws one.
  gfx_test::Picture Shot() {
    picture_.clear();
    if (!Draws()) {
      ADD_FAILURE() << "a picture of a game that draws nothing: set draws_ before Start";
      return picture_;
    }
    Graphics::Instance()->RequestScreenshot("played", ScreenshotRequest::kKeepPixels, &PlayedGame::TakePixels,
                                            &picture_);
    // Every frame clears and draws the whole window, so the one frame shot
    // is whole though the frames before it reached no window.
    const bool dropped = platform::gfx::WindowFramesDropped();
    platform::gfx::SetWindowFramesDropped(false);
    Frame();
    platform::gfx::SetWindowFramesDropped(dropped);
    return picture_;
  }
  static void TakePixels(ScreenshotRequest& request) {
    auto* out = static_cast<gfx_test::Picture*>(request.userData);
    if (request.pixels.empty() || request.format != 4) return;
    out->resize(static_cast<size_t>(request.width) * request.height);
    std::memcpy(out->data(), request.pixels.data(), out->size() * 4);
  }

  std::string Log() const { return testing_util::TempDir::Read(logPath_); }
  // The log's lines at warning level or above, one a line, but the one
  // warning a machine without a sound device gives: a clean play has none.
  std::string WarningsInLog() const {
    std::string found;
    const std::string log = Log();
    for (size_t at = 0; at < log.size();) {
      size_t end = log.find('\n', at);
      if (end == std::string::npos) end = log.size();
      const std::string_view line(log.data() + at, end - at);
      at = end + 1;
      const bool severe = line.find("[MSG_WARNING]") != line.npos || line.find("[MSG_ERROR]") != line.npos ||
                          line.find("[MSG_FATAL]") != line.npos || line.find("[MSG_BADDATA]") != line.npos;
      if (!severe || line.find("Unable to load BASS sound system") != line.npos) continue;
      found.append(line).push_back('\n');
    }
    return found;
  }

  // Whether the game draws through OpenGL: asked for, or every game while
  // PZ_KEEP_SHOTS keeps the plays' frames to be looked at.
  bool Draws() const { return draws_ || std::getenv("PZ_KEEP_SHOTS"); }

  // Points the game's user folder at a new, empty one for the plays that
  // follow, as the fixture's own folder is for its first: a play that must
  // not meet what an earlier play of the same test saved (its players,
  // their progress and options) starts as a first start does. Called
  // before Play; the folders last as long as the test.
  void UseFreshUserFolder() {
    freshHomes_.push_back(std::make_unique<testing_util::TempDir>());
    platform::SetUserDataFolderOverride(freshHomes_.back()->Path());
  }

  // Plays a copy of the sample game that the test changes: the sample's
  // sources as loose data files beside what the build made for the program
  // (localisation, music, sounds, clips), with no data.arc, so the game reads
  // the copy's files (as its "CE" edition, which saves in a folder of its
  // own). Called before Play; the copy lasts as long as the test.
  void UseSampleCopy() {
    namespace fs = std::filesystem;
    const fs::path program = fs::path(PZ_PROGRAM).parent_path();
    const fs::path copy = sampleCopy_.Path();
    for (const char* folder : {"localization", "music", "sounds", "video", "vo"})
      if (fs::exists(program / folder))
        fs::copy(program / folder, copy / folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(PZ_SOURCE_DATA, copy, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::current_path(copy);
  }
  // Puts the text in place of the first "from" of a data file of the copy;
  // the test fails when the file does not hold it.
  void EditSample(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = testing_util::TempDir::Read(sampleCopy_ / file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
    text.replace(at, from.size(), to);
    sampleCopy_.Write(file, text);
  }

  testing_util::TempDir home_;
  std::vector<std::unique_ptr<testing_util::TempDir>> freshHomes_;
  testing_util::TempDir sampleCopy_;
  std::filesystem::path saved_;
  platform::FakeClock clock_;
  int dialogFrame_ = 0;
  int dialogsSeen_ = 0;
  PZ2Handler* handler_ = nullptr;
  PZ2SysOpt* policy_ = nullptr;
  PZ2App* app_ = nullptr;
  std::unique_ptr<hom::HOMFramework> framework_;
  std::unique_ptr<engine::Engine> root_;
  std::string logPath_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  int32_t mouseX_ = 0;
  int32_t mouseY_ = 0;
  bool running_ = false;
  // Set before Start by a test that plays the first start's name dialog.
  bool keepNameDialog_ = false;
  // Set before Start by a test of the pointer's trail.
  bool keepCursorTrail_ = false;
  // Set before Start by a test that plays the tutorial a new player is offered.
  bool offerTutorial_ = false;
  // Set before Start by a test of the start: the splash pages and the
  // videos around loading play.
  bool keepSplash_ = false;
  // Set before Start by a test that looks at what the screen shows: the game
  // draws through OpenGL, rasterised in software.
  bool draws_ = false;
  // Set before Start, with draws_, by a test whose pictures depend on what
  // earlier frames drew into the window itself.
  bool drawsEveryFrame_ = false;
  // Lowered only by the test of the bound itself.
  std::chrono::seconds hangBound_ = kHangBound;
  gfx_test::Picture picture_;
};

}  // namespace played_game
