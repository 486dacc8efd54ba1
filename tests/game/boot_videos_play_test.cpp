// The start of the game as a player sees it: the splash pages, the clip
// before the loading screen (skipped by its button), the loading panel
// sliding in from below, the scene of the cottage at dusk after loading
// and then the main menu. And the two video players on their own, in the
// running game: the fade, Skip, a scene that may not be skipped and the
// skip panel loaded once; and the loading screen's progress pump on the
// fake clock.

#include <memory>
#include <string>

#include "audio/audio_manager.h"
#include "core/service_hooks.h"
#include "cutscene/video.h"
#include "game/played_game.h"
#include "game/states/pz2_boot_loader.h"
#include "gfx/theora_stream.h"

namespace {

using played_game::PlayedGame;

class BootPlay : public PlayedGame {
 protected:
  static PZ2LoadingState* Loading() {
    return dynamic_cast<PZ2LoadingState*>(gameflow::GameFlowManager::Instance().Find("loading"));
  }
  // Frames until the test holds, at most n; whether it held.
  bool FramesUntil(int n, const std::function<bool()>& done) {
    for (int i = 0; i < n && !done(); ++i)
      if (!Frame()) return false;
    return done();
  }
  // The skip panels the UI manager holds.
  static int SkipPanels() {
    ui::UIManager& manager = ui::UIManager::Instance();
    int n = 0;
    for (size_t i = 0; i < manager.GetPanelCount(); ++i) n += manager.GetPanel(i)->GetName() == "video_splash" ? 1 : 0;
    return n;
  }
};

TEST_F(BootPlay, TheClipBeforeLoadingIsSkippedByItsButtonAndTheDuskSceneLeadsToTheMenu) {
  keepSplash_ = true;
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Boot());
    PZ2LoadingState* loading = Loading();
    ASSERT_NE(loading, nullptr);
    // The splash pages play first; then the clip has the screen.
    ASSERT_TRUE(FramesUntil(2400, [&] { return loading->GetPlayer() != nullptr; })) << "no video before loading";
    ASSERT_EQ(loading->GetStage(), 1);
    auto* clip = dynamic_cast<PZ2BootLoaderTheora*>(loading->GetPlayer());
    ASSERT_NE(clip, nullptr) << "the Theora clip comes before the keyframed scene of the same name";
    EXPECT_FLOAT_EQ(clip->GetFade().start, 1.0f);
    EXPECT_NEAR(clip->GetPlay().start, 2.0f, 0.05f) << "the clip's own length";
    EXPECT_EQ(loading->FadeInTime(), 0.0f) << "the clip's fade stands for the loading screen's";
    ASSERT_NE(clip->GetSkipPanel(), nullptr);
    EXPECT_TRUE(clip->GetSkipPanel()->IsVisible());
    ASSERT_NE(loading->GetLoadingPanel(), nullptr);
    EXPECT_FALSE(loading->GetLoadingPanel()->IsVisible()) << "the clip has the screen to itself";
    // A second in, the clip plays on.
    Frames(60);
    ASSERT_EQ(loading->GetPlayer(), clip);
    EXPECT_FALSE(clip->IsFinished());
    EXPECT_LT(clip->GetPlay().remaining, 1.2f);
    EXPECT_TRUE(clip->GetFade().IsExpired());
    // The player skips it.
    ui::UIWidget* skip = clip->GetSkipPanel()->FindChild(PZ2BootLoaderState::kSkipButton);
    ASSERT_NE(skip, nullptr);
    Click(skip->GetPosition() + skip->GetSize() * 0.5f, {.after = 0});
    ASSERT_TRUE(FramesUntil(5, [&] { return loading->GetPlayer() == nullptr; })) << "Skip ends the clip";
    EXPECT_GE(loading->GetStage(), 2);
    // The loading screen's container slides in from below and loading waits
    // for it.
    const ui::UIStdSlidingPanel& slide = loading->GetSlide();
    ASSERT_NE(slide.GetWidget(), nullptr);
    EXPECT_EQ(slide.GetWidget()->GetName(), PZ2LoadingState::kContainer);
    EXPECT_EQ(slide.GetState(), ui::UIGenSlidingPanel::kSlidingIn);
    EXPECT_TRUE(loading->GetLoadingPanel()->IsVisible());
    int loadingFrames = 0;
    ASSERT_TRUE(FramesUntil(600, [&] {
      if (loading->GetStage() >= 3) return true;
      ++loadingFrames;
      return false;
    }));
    // The units load within a frame or two of the fake clock; the loading
    // step lasts the slide's time all the same, and the frame that ends it
    // goes on to the finishing step, which slides the container out again.
    EXPECT_GE(static_cast<float>(loadingFrames) * kStep, slide.timer.start - 2.0f * kStep)
        << "loading ends only once the slide is in";
    EXPECT_EQ(slide.GetState(), ui::UIGenSlidingPanel::kSlidingOut);
    // After loading, the container slides out and the dusk scene plays.
    ASSERT_TRUE(FramesUntil(600, [&] { return loading->GetStage() == 6; }));
    auto* scene = dynamic_cast<PZ2BootLoaderVideo*>(loading->GetPlayer());
    ASSERT_NE(scene, nullptr) << "the scene after loading";
    EXPECT_NEAR(scene->GetPlay().start, 2.5f, 0.05f);
    EXPECT_TRUE(scene->GetFade().IsExpired() || scene->GetFade().start == 0.0f) << "no fade after loading";
    ASSERT_TRUE(FramesUntil(120, [&] { return slide.GetState() == ui::UIGenSlidingPanel::kOut; }));
    EXPECT_GT(scene->GetPlay().remaining, 2.4f) << "the scene waits for the slide out";
    ASSERT_TRUE(FramesUntil(30, [&] { return !loading->GetLoadingPanel()->IsVisible(); }));
    // The scene plays to its end, then the menu comes.
    ASSERT_TRUE(FramesUntil(60, [&] { return scene->GetPlay().remaining < 1.5f; }));
    EXPECT_FALSE(InState("main_menu"));
    ASSERT_NO_FATAL_FAILURE(WaitForMenu());
    EXPECT_EQ(Log().find("Couldn't find transition"), std::string::npos) << "the scene leads to the menu itself";
  });
}

TEST_F(BootPlay, ThePlayersFadeSkipAndShowTheirSkipPanelOnce) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The clip: its fade lifts over the fade-in time, its first frame waits
    // for the first tick, and Skip in the fade ends both at once.
    {
      PZ2BootLoaderTheora clip;
      ASSERT_TRUE(clip.Start(PZ2LoadingState::kPreloadingClip, 1.0f));
      ASSERT_NE(clip.GetStream(), nullptr);
      EXPECT_TRUE(clip.GetStream()->IsPaused()) << "held until the first tick";
      EXPECT_TRUE(clip.CanSkip());
      clip.Tick(0.25f);
      EXPECT_FALSE(clip.GetStream()->IsPaused());
      EXPECT_NEAR(clip.GetFade().GetProgress(), 0.25f, 1e-4f);
      clip.Tick(0.5f);
      EXPECT_NEAR(clip.GetFade().GetProgress(), 0.75f, 1e-4f);
      clip.ShowSkipPanel(true);
      clip.Skip();
      EXPECT_TRUE(clip.GetFade().IsExpired());
      EXPECT_TRUE(clip.IsFinished());
      EXPECT_FALSE(clip.GetSkipPanel()->IsVisible());
    }
    // A clip played to its end finishes by the clip's end.
    {
      PZ2BootLoaderTheora clip;
      ASSERT_TRUE(clip.Start(PZ2LoadingState::kPreloadingClip, 0.0f));
      EXPECT_TRUE(clip.GetFade().IsExpired() || clip.GetFade().GetProgress() >= 1.0f) << "a fade-in of 0 shows nothing";
      int ticks = 0;
      for (; ticks < 600 && !clip.IsFinished(); ++ticks) {
        TheoraStream::TickVideoManager(1.0f / 30.0f);
        clip.Tick(1.0f / 30.0f);
      }
      EXPECT_TRUE(clip.IsFinished());
      EXPECT_LE(ticks, 75) << "about two seconds";
    }
    // No such file: no player, both counters expired.
    {
      PZ2BootLoaderTheora clip;
      EXPECT_FALSE(clip.Start("distro/no_such_clip.ogv", 1.0f));
      EXPECT_TRUE(clip.IsFinished());
      EXPECT_TRUE(clip.GetFade().IsExpired());
      PZ2BootLoaderVideo scene;
      EXPECT_FALSE(scene.Start(PZ2LoadingState::kPreloadingScene, 0.5f));
      EXPECT_TRUE(scene.IsFinished());
      EXPECT_TRUE(scene.CanSkip()) << "no scene: nothing forbids the skip";
    }
    // The keyframed scene: its length, its own CanSkip, the skip panel
    // loaded once however often it is shown.
    {
      PZ2BootLoaderVideo scene;
      ASSERT_TRUE(scene.Start(PZ2LoadingState::kPostloadingScene, 0.5f));
      EXPECT_NEAR(scene.GetPlay().start, 2.5f, 0.05f);
      EXPECT_TRUE(scene.CanSkip());
      scene.ShowSkipPanel(true);
      scene.ShowSkipPanel(false);
      scene.ShowSkipPanel(true);
      EXPECT_EQ(SkipPanels(), 1) << "the panel file is loaded once";
      EXPECT_TRUE(scene.GetSkipPanel()->IsVisible());
      scene.GetScene()->canSkip = false;
      EXPECT_FALSE(scene.CanSkip());
      scene.GetScene()->canSkip = true;
      int ticks = 0;
      for (; ticks < 600 && !scene.IsFinished(); ++ticks) scene.Tick(1.0f / 30.0f);
      EXPECT_NEAR(ticks, 75, 2) << "the scene's last frame ends it";
      EXPECT_FALSE(scene.GetSkipPanel()->IsVisible()) << "the end takes the skip button away";
    }
    EXPECT_EQ(Log().find("Error loading VFX system"), std::string::npos) << "a missing video is no error";
  });
}

// The loading screen draws while the game registers its content, at most
// every 0.02 s of the clock and with a step of at most 0.1 s.
class PumpProbe : public PZ2LoadingState {
 public:
  using PZ2LoadingState::PZ2LoadingState;
  void Finishing(ui::UIWidget* panel) {
    stage_ = 5;
    loadingPanel_ = panel;
    unitsExpected_ = 10;
  }
  // In the loading stage with every unit loaded.
  void AllLoaded(ui::UIWidget* panel) {
    stage_ = 2;
    loadingPanel_ = panel;
    units_.clear();
    unitIndex_ = 0;
  }
  // In the loading stage with n units to load that only count.
  void UnitsToLoad(int n) {
    stage_ = 2;
    units_.assign(static_cast<size_t>(n), Unit{"sparks", kUnitParticles});
    unitIndex_ = -1;
  }
  // Back in the boot phase, with the loading step's units to list.
  void Booting(int units) {
    stage_ = 1;
    unitsToList = units;
  }
  void EnterStage2() override {
    units_.assign(static_cast<size_t>(unitsToList), Unit{"sparks", kUnitParticles});
    unitIndex_ = -1;
  }
  // The game's registration is counted, not run: the game is registered.
  void OnStageFive() override { ++finishings; }
  // A frame the state draws itself (without a camera it draws nothing).
  void OwnFrame() { PZ2LoadingState::Render(); }
  bool Render() override {
    ++frames;
    if (clock) clock->Advance(drawCost);
    return true;
  }
  int frames = 0;
  int finishings = 0;
  int unitsToList = 0;
  // What a pumped frame costs on the clock.
  platform::FakeClock* clock = nullptr;
  double drawCost = 0.0;
};

TEST_F(BootPlay, TheProgressPumpDrawsAtMostFiftyFramesASecond) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("Loading");
    ASSERT_NE(panel, nullptr);
    PumpProbe probe(nullptr);
    probe.Finishing(panel);
    PZ2LoadingState::ProgressPump(&probe);
    const int first = probe.frames;
    EXPECT_EQ(probe.GetUnitsDone(), 1);
    EXPECT_FLOAT_EQ(probe.GetProgress(), 0.1f);
    clock_.Advance(0.015);
    PZ2LoadingState::ProgressPump(&probe);
    EXPECT_EQ(probe.frames, first) << "within 0.02 s of the last frame";
    clock_.Advance(0.01);
    PZ2LoadingState::ProgressPump(&probe);
    EXPECT_EQ(probe.frames, first + 1);
    EXPECT_EQ(probe.GetUnitsDone(), 3) << "every pump counts";
  });
}

// In software a frame of the loading screen costs about as long as the
// loading between two: the pump waits for 0.02 s of loading after the last
// frame was drawn, pumped or the state's own, not after it began.
TEST_F(BootPlay, TheProgressPumpCountsTheLoadingSinceTheLastFrameWasDrawn) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("Loading");
    ASSERT_NE(panel, nullptr);
    PumpProbe probe(nullptr);
    probe.Finishing(panel);
    probe.clock = &clock_;
    probe.drawCost = 0.015;
    clock_.Advance(0.05);
    PZ2LoadingState::ProgressPump(&probe);
    ASSERT_EQ(probe.frames, 1);
    clock_.Advance(0.01);
    PZ2LoadingState::ProgressPump(&probe);
    EXPECT_EQ(probe.frames, 1) << "0.025 s since the frame began, but only 0.01 s of loading since it was drawn";
    clock_.Advance(0.011);
    PZ2LoadingState::ProgressPump(&probe);
    EXPECT_EQ(probe.frames, 2);
    // The state's own frame counts as one drawn.
    clock_.Advance(0.05);
    probe.OwnFrame();
    clock_.Advance(0.01);
    PZ2LoadingState::ProgressPump(&probe);
    EXPECT_EQ(probe.frames, 2) << "0.01 s after the state's own frame";
    clock_.Advance(0.011);
    PZ2LoadingState::ProgressPump(&probe);
    EXPECT_EQ(probe.frames, 3);
    EXPECT_EQ(probe.GetUnitsDone(), 5) << "every pump counts";
  });
}

// The frame that ends the loading step passes phases 3 and 4, which load
// nothing, on to the finishing step: no frame of the loading screen is
// drawn for them.
TEST_F(BootPlay, NoLoadingFrameIsDrawnForPhasesThatLoadNothing) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("Loading");
    ASSERT_NE(panel, nullptr);
    PumpProbe probe(nullptr);
    probe.AllLoaded(panel);
    probe.EnterStage1();
    probe.GetSlide().Finish(true);
    // Each unit takes 5 ms: four load in a frame, the fourth outlasting it.
    struct Spent {
      platform::FakeClock* clock;
    } spent{&clock_};
    hooks::SetLoadingCallback([](void* s) { static_cast<Spent*>(s)->clock->Advance(0.005); }, &spent);
    probe.Booting(10);
    probe.Tick(1.0f / 60.0f);
    EXPECT_EQ(probe.GetStage(), 2);
    EXPECT_EQ(probe.GetUnitIndex(), -1) << "the frame that enters the loading step";
    int frames = 0;
    while (probe.GetStage() == 2 && frames < 30) {
      probe.Tick(1.0f / 60.0f);
      ++frames;
    }
    hooks::SetLoadingCallback(nullptr, nullptr);
    EXPECT_EQ(frames, 3) << "ten units, four a frame";
    EXPECT_EQ(probe.GetStage(), 6) << "phases 3 and 4 pass in the frame that ends the loading step";
    EXPECT_EQ(probe.finishings, 1);
  });
}

TEST_F(BootPlay, LoadingEndsOnlyOnceTheLoadingScreenHasSlidIn) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    ui::UIWidget* panel = ui::UIManager::Instance().FindPanel("Loading");
    ASSERT_NE(panel, nullptr);
    PumpProbe probe(nullptr);
    probe.AllLoaded(panel);
    probe.EnterStage1();
    ui::UIStdSlidingPanel& slide = probe.GetSlide();
    ASSERT_NE(slide.GetWidget(), nullptr) << "the slide is set up on the container";
    slide.Finish(false);
    slide.SlideIn();
    EXPECT_FALSE(probe.TickUnits(0.0f)) << "still sliding in";
    slide.Finish(true);
    EXPECT_TRUE(probe.TickUnits(0.0f));
  });
}

// Units that take a few milliseconds each load together within a frame's
// time; one that outlasts a frame has a frame drawn after it.
TEST_F(BootPlay, UnitsLoadTogetherUntilTheyOutlastAFrame) {
  Play([&] {
    ASSERT_NO_FATAL_FAILURE(Start());
    PumpProbe probe(nullptr);
    struct Case {
      double seconds;  // each unit's time
      int perStep;     // the units one step loads
    };
    for (const Case c : {Case{0.002, 9}, Case{0.005, 4}, Case{0.02, 1}}) {
      SCOPED_TRACE(c.seconds);
      struct Spent {
        platform::FakeClock* clock;
        double seconds;
      } spent{&clock_, c.seconds};
      // Each unit ends with the loading callback: the unit's time passes there.
      hooks::SetLoadingCallback([](void* s) {
        auto* p = static_cast<Spent*>(s);
        p->clock->Advance(p->seconds);
      }, &spent);
      probe.UnitsToLoad(12);
      EXPECT_FALSE(probe.TickUnits(0.0f));
      EXPECT_EQ(probe.GetUnitIndex() + 1, c.perStep) << "units loaded by the first step";
      int steps = 1;
      bool done = false;
      while (!done && steps < 30) {
        done = probe.TickUnits(0.0f);
        ++steps;
      }
      EXPECT_TRUE(done);
      // Units left after the last full step load with the step that ends
      // the stage; when none are left, a step of its own ends it.
      EXPECT_EQ(steps, (12 + c.perStep - 1) / c.perStep + (12 % c.perStep == 0 ? 1 : 0))
          << "every unit loads, then the stage ends";
    }
    hooks::SetLoadingCallback(nullptr, nullptr);
  });
}

}  // namespace
