/*
 * Tests how a screen mode is chosen, how the design is centred on it and how the game window is
 * opened, with a scripted window and a fake environment in place of a real display. The mode
 * search is fed plain numbers: Begin takes the wanted and the native size, Consider is offered the
 * modes one by one, and Pick gives the winner or a forced size. The start-up choice runs through
 * SetupWindow, with SetupFixture supplying the desktop and FakeSetupEnv answering its questions
 * and recording what it tries to open. Its result struct works both ways: the fullscreen flag
 * carries the saved preference in and the final mode out.
 */
#include "app/window_resolution.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/window_handler_native.h"
#include "common/log_capture.h"
#include "platform/window/scripted_window.h"

namespace {

TEST(AspectClasses, WideAndRegular) {
  struct Case {
    float ratio;
    bool wide;
  };
  // Regular means from 4/3 to 3/2 with both ends included; a ratio outside that band counts as
  // wide, even the narrow 1.25 and 0.75. The ends are tight: 1.3333334f is still regular, while
  // 1.3333f falls just short of 4/3 and is wide.
  const Case cases[] = {{1.5f, false},  {1.3333334f, false}, {1.4f, false},  {1.25f, true},
                        {1366.0f / 768.0f, true}, {1.51f, true}, {0.75f, true}, {1.3333f, true}};
  for (const Case& c : cases) EXPECT_EQ(IsWideAspect(c.ratio), c.wide) << c.ratio;

  struct Desktop {
    int32_t w, h;
    bool wide;
  };
  // Turning a desktop on its side does not change its class: 768x1024 is regular like 1024x768,
  // although the bare ratio 0.75 counts as wide above. 800x480 is expected to be regular in spite
  // of its ratio of about 1.67, and an empty desktop is not wide.
  const Desktop desktops[] = {{1920, 1080, true}, {1440, 960, false}, {1024, 768, false}, {1280, 1024, true},
                              {800, 480, false},  {1080, 1920, true}, {768, 1024, false}, {0, 0, false}};
  for (const Desktop& d : desktops) EXPECT_EQ(IsWideDesktop(d.w, d.h), d.wide) << d.w << "x" << d.h;
}

struct Mode {
  uint32_t w, h;
};

// Selects the scaled comparison and its own filter: landscape and square modes pass at any size,
// portrait ones from 1024 on both sides, so 1080x1920 passes and 768x1024 does not.
class ScaledResolution : public WindowResolution {
 public:
  bool UsesScaledCompare() const override { return true; }
  bool IsModeSupported(uint32_t w, uint32_t h) const override { return w >= h || (w >= 1024 && h >= 1024); }
};

TEST(WindowResolution, PicksTheNearestModeOfTheDesktopsShape) {
  struct Case {
    const char* what;
    bool scaled;
    uint32_t nativeW, nativeH;
    std::vector<Mode> modes;
    uint32_t pickW, pickH;
  };
  // The wanted size is 1366x768 in each row. A mode may be slightly narrower than that, as 1360
  // is, but 1280x720 is too low and 2560x1440 exceeds the desktop. Widths 1360 and 1372 are 6 off
  // in opposite directions, so neither beats the other and the first one offered stays. In the
  // scaled rows both modes have the same 16:9 shape, so their surpluses tie and the lower mode
  // wins in either order.
  const Case cases[] = {
      {"exact", false, 1920, 1080, {{800, 600}, {1280, 720}, {1366, 768}, {1920, 1080}}, 1366, 768},
      {"smallest height surplus", false, 1920, 1080, {{1920, 1080}, {1600, 900}, {1360, 768}}, 1360, 768},
      {"too low and too large refused", false, 1920, 1080, {{1280, 720}, {2560, 1440}, {1600, 900}}, 1600, 900},
      {"opposite surpluses: first stays", false, 1920, 1080, {{1360, 768}, {1372, 768}}, 1360, 768},
      {"opposite surpluses, other order", false, 1920, 1080, {{1372, 768}, {1360, 768}}, 1372, 768},
      {"smaller width surplus wins", false, 1920, 1080, {{1400, 768}, {1370, 768}}, 1370, 768},
      {"regular desktop takes regular modes", false, 1024, 768, {{1280, 768}, {1024, 768}}, 1024, 768},
      {"scaled: lower of equal surpluses", true, 1920, 1080, {{1920, 1080}, {1600, 900}}, 1600, 900},
      {"scaled: lower first stays", true, 1920, 1080, {{1600, 900}, {1920, 1080}}, 1600, 900},
  };
  for (const Case& c : cases) {
    std::unique_ptr<WindowResolution> r =
        c.scaled ? std::make_unique<ScaledResolution>() : std::make_unique<WindowResolution>();
    ASSERT_TRUE(r->Begin(1366, 768, c.nativeW, c.nativeH)) << c.what;
    // The return value is ignored on purpose: in the first row 1920x1080 is still offered after
    // the exact 1366x768 and must not displace it.
    for (const Mode& m : c.modes) r->Consider(m.w, m.h);
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(r->Pick(w, h)) << c.what;
    EXPECT_EQ(w, c.pickW) << c.what;
    EXPECT_EQ(h, c.pickH) << c.what;
  }
}

TEST(WindowResolution, ExactMatchEndsTheSearch) {
  WindowResolution r;
  r.Begin(1920, 1080, 1920, 1080);
  EXPECT_TRUE(r.Consider(1920, 1080));
  EXPECT_TRUE(r.ExactFound());
  EXPECT_TRUE(r.ExactIsNative());
  // Once an exact match is held, even the same mode offered again is turned down.
  EXPECT_FALSE(r.Consider(1920, 1080));
  // A portrait mode on a landscape desktop is never taken.
  WindowResolution p;
  p.Begin(600, 800, 1920, 1080);
  // Size is not the reason for the refusal: 768x1024 covers the wanted 600x800 and fits inside
  // 1920x1080.
  EXPECT_FALSE(p.Consider(768, 1024));
}

TEST(WindowResolution, ForcedResolutionWinsWithItsWarnings) {
  testing_util::LogCapture log;
  WindowResolution r;
  r.Begin(1366, 768, 1920, 1080);
  r.Consider(1366, 768);
  // The search already holds an exact 1366x768, so this shows that a forced size outranks the best
  // mode found. It is returned as given, not cut down to the desktop; being too large costs a
  // warning and nothing more.
  r.SetForced(2560, 1600);
  uint32_t w = 0, h = 0;
  EXPECT_TRUE(r.Pick(w, h));
  EXPECT_EQ(w, 2560u);
  EXPECT_EQ(h, 1600u);
  EXPECT_TRUE(log.Contains("Forced res 2560x1600 is larger than native desktop res 1920x1080", MSG_WARNING));
  log.Clear();
  r.SetForced(768, 1024);
  EXPECT_TRUE(r.Pick(w, h));
  EXPECT_TRUE(log.Contains("Forced res 768x1024 is a different orientation from native desktop res 1920x1080"));

  // Inactive: no best, but a forced size still answers, without warnings.
  WindowResolution off;
  // A native width of 0 leaves nothing to compare with, so Begin fails and the search stays
  // inactive.
  EXPECT_FALSE(off.Begin(1366, 768, 0, 1080));
  EXPECT_FALSE(off.Pick(w, h));
  off.SetForced(640, 480);
  // Cleared just before the call, so that the empty log below speaks for this Pick alone.
  log.Clear();
  EXPECT_TRUE(off.Pick(w, h));
  EXPECT_EQ(w, 640u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(ScreenOffsets, CentreAndCropTheDesign) {
  struct Case {
    int32_t cw, ch, bw, bh;
    float scale;
    int32_t x, y;
  };
  // An offset is half the spare room measured in design units: (client / scale - design) / 2, cut
  // toward zero. At 1920x1200 and 1.40625 the height is 1200 / 1.40625 = 853.33, and (853.33 -
  // 768) / 2 = 42.67 gives 42. A client smaller than the design gives negative offsets: (1280 -
  // 1366) / 2 = -43. A scale of 0 acts as 1, hence (1024 - 1366) / 2 = -171 in the last row.
  const Case cases[] = {
      {1920, 1080, 1366, 768, 1.0f, 277, 156},
      {1920, 1080, 1366, 768, 1.40625f, 0, 0},
      {1366, 768, 1366, 768, 1.0f, 0, 0},
      {1280, 720, 1366, 768, 1.0f, -43, -24},
      {1920, 1200, 1366, 768, 1.40625f, 0, 42},
      {1024, 768, 1366, 768, 0.0f, -171, 0},
  };
  for (const Case& c : cases) {
    const ScreenOffsets o = CenteringOffsets(c.cw, c.ch, c.bw, c.bh, c.scale);
    EXPECT_EQ(o.x, c.x) << c.cw << "x" << c.ch << " at " << c.scale;
    EXPECT_EQ(o.y, c.y) << c.cw << "x" << c.ch << " at " << c.scale;
  }
  testing_util::LogCapture log;
  ComputeScreenOffsets(1280, 720, 1366, 768, 1.0f);
  // The repeated call with the same numbers must add nothing to the log, which is why both
  // messages are counted and not just looked for.
  ComputeScreenOffsets(1280, 720, 1366, 768, 1.0f);
  EXPECT_EQ(log.Count("Small screen detected; performing correction for 1280x720 on a 1366x768 game!!"), 1u);
  EXPECT_EQ(log.Count("Final offsets result: -43, -24"), 1u);

  float l = 0, t = 0, r = 0, b = 0;
  // A negative offset means the design is cropped, so the viewport loses that share on both sides:
  // 43 / 1366 is about 0.031, leaving 0.031 to 0.969 across. Positive offsets crop nothing and
  // give the full 0 to 1.
  ViewportFromOffsets(-43, -24, 1366, 768, l, t, r, b);
  EXPECT_FLOAT_EQ(l, 43.0f / 1366.0f);
  EXPECT_FLOAT_EQ(t, 24.0f / 768.0f);
  EXPECT_FLOAT_EQ(r, 1.0f - 43.0f / 1366.0f);
  ViewportFromOffsets(277, 156, 1366, 768, l, t, r, b);
  EXPECT_EQ(l, 0.0f);
  EXPECT_EQ(b, 1.0f);
}

TEST(FitWindowSize, ShrinksOnlyWhatDoesNotFit) {
  int32_t w = 1366, h = 768;
  float sx = 1, sy = 1;
  // Width and height are changed in place, so later cases set them again. The factors compare the
  // new size with the desktop and not with the old size: 1024 / 1280 = 0.8 and 600 / 1024.
  EXPECT_TRUE(FitWindowSize(w, h, 1280, 1024, sx, sy));
  EXPECT_EQ(w, 1024);
  EXPECT_EQ(h, 600);
  EXPECT_FLOAT_EQ(sx, 0.8f);
  EXPECT_FLOAT_EQ(sy, 600.0f / 1024.0f);
  w = 1024;
  h = 768;
  EXPECT_TRUE(FitWindowSize(w, h, 800, 500, sx, sy));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 500);
  w = 1366;
  h = 768;
  EXPECT_FALSE(FitWindowSize(w, h, 1920, 1080, sx, sy));
  // A zero desktop side, and below it a zero window side, are answered with false.
  EXPECT_FALSE(FitWindowSize(w, h, 0, 1080, sx, sy));
  w = 0;
  EXPECT_FALSE(FitWindowSize(w, h, 640, 480, sx, sy));
}

// The application, renderer and configuration as the start-up choice sees them.
class FakeSetupEnv : public WindowSetupEnv {
 public:
  bool StartFullscreen() override { return startFullscreen; }
  bool AllowFullscreen() override { return allowFullscreen; }
  bool AllowNarrowWindow() override { return allowNarrow; }
  bool LargeTexturesOK() override { return largeTextures; }
  bool PickWideRes(int32_t& w, int32_t& h) override {
    picks.push_back("wide");
    w = wideW;
    h = wideH;
    return true;
  }
  bool Pick43Res(int32_t& w, int32_t& h) override {
    picks.push_back("43");
    w = 1024;
    h = 768;
    return true;
  }
  void ComputeScreenOffsets(bool fullscreen) override { offsetsFor.push_back(fullscreen); }
  // Knows the two forced-size keys and hands back the caller's default for others. With both at 0
  // no size is forced.
  int32_t ConfigInt(const std::string& key, int32_t d) override {
    if (key == "ForceWidth") return forceW;
    if (key == "ForceHeight") return forceH;
    return d;
  }
  // Records the attempt before answering, so a failed open is listed too. Full screen and window
  // have separate switches, which lets a test fail one and not the other.
  bool OpenDisplay(int32_t w, int32_t h, bool fullscreen) override {
    opens.push_back({w, h, fullscreen});
    return fullscreen ? fullscreenOpens : windowedOpens;
  }
  struct Open {
    int32_t w, h;
    bool fullscreen;
    // Lets the tests compare whole lists of attempts, order included.
    bool operator==(const Open&) const = default;
  };
  bool startFullscreen = false, allowFullscreen = true, allowNarrow = false, largeTextures = true;
  bool fullscreenOpens = true, windowedOpens = true;
  int32_t wideW = 1920, wideH = 1080, forceW = 0, forceH = 0;
  std::vector<std::string> picks;
  std::vector<bool> offsetsFor;
  std::vector<Open> opens;
};

struct SetupFixture {
  explicit SetupFixture(int32_t desktopW, int32_t desktopH, int32_t border = 8) {
    auto w = std::make_unique<platform::ScriptedWindow>();
    // The desktop and borders are filled in before the handler exists, so the main window is
    // created against the scripted sizes.
    w->desktop = {desktopW, desktopH, 32};
    w->borderWidth = border;
    w->borderHeight = border * 3;
    // Taken before the move below empties w. It owns nothing and is good only as long as the
    // handler keeps the window.
    window = w.get();
    handler = std::make_unique<WindowHandlerNative>(std::move(w));
    handler->CreateMainWindow("Game", "Game", 0, 0, 1366, 768);
  }
  platform::ScriptedWindow* window;
  std::unique_ptr<WindowHandlerNative> handler;
};

TEST(SetupWindow, AWideDesignOnASmallDesktop) {
  testing_util::LogCapture log;
  {
    // With a narrow window allowed: a 4:3 window of the same height.
    SetupFixture f(1280, 1024);
    FakeSetupEnv env;
    env.allowNarrow = true;
    WindowSetupResult result;
    ASSERT_TRUE(SetupWindow(*f.handler, env, result));
    EXPECT_FALSE(result.fullscreen);
    EXPECT_FALSE(result.warnForcedFullscreen);
    // The height of 768 is kept and the width becomes 768 * 4 / 3 = 1024, which fits the 1280 wide
    // desktop where 1366 does not.
    EXPECT_EQ(env.opens, (std::vector<FakeSetupEnv::Open>{{1024, 768, false}}));
  }
  {
    // Without it: full screen is forced, with the renderer's wide pick.
    SetupFixture f(1280, 1024);
    FakeSetupEnv env;
    env.wideW = 1280;
    env.wideH = 1024;
    WindowSetupResult result;
    ASSERT_TRUE(SetupWindow(*f.handler, env, result));
    EXPECT_TRUE(result.fullscreen);
    EXPECT_TRUE(result.warnForcedFullscreen);
    EXPECT_TRUE(f.handler->IsFullscreen());
    EXPECT_EQ(env.picks, (std::vector<std::string>{"wide"}));
    // Offsets are worked out once, already for full screen, though the result came in asking for a
    // window.
    EXPECT_EQ(env.offsetsFor, (std::vector<bool>{true}));
    EXPECT_EQ(env.opens, (std::vector<FakeSetupEnv::Open>{{1280, 1024, true}}));
    EXPECT_TRUE(log.Contains("Computer unable to support windowed mode, resolution too low! Changing to fullscreen"));
  }
}

TEST(SetupWindow, DecisionTable) {
  testing_util::LogCapture log;
  struct Case {
    const char* what;
    int32_t desktopW, desktopH;
    bool saved, startFs, allowFs, largeTextures;
    const char* cmdline;  // "" for none
    int32_t forceW, forceH;
    bool fullscreen, warnForced, warnPortrait;
    int32_t openW, openH;
  };
  // The rows pin down which setting outranks which. A size from the command line beats the
  // configured one, and either beats a saved full screen. A ban on full screen beats the saved
  // flag, and also a desktop too small for the design: the 1366x768 window then opens on 1024x600
  // anyway. A forced size with one side at 0 is ignored as a whole.
  const Case cases[] = {
      {"fits: window", 1920, 1080, false, false, true, true, "", 0, 0, false, false, false, 1366, 768},
      {"saved full screen", 1920, 1080, true, false, true, true, "", 0, 0, true, false, false, 1920, 1080},
      {"game starts full screen", 1920, 1080, false, true, true, true, "", 0, 0, true, false, false, 1920, 1080},
      {"full screen not allowed", 1920, 1080, true, false, false, true, "", 0, 0, false, false, false, 1366, 768},
      {"too small, full screen not allowed", 1024, 600, false, false, false, true, "", 0, 0, false, false, false,
       1366, 768},
      {"portrait without large textures", 1080, 1920, true, false, true, false, "", 0, 0, false, false, true, 1366,
       768},
      {"command line wins", 1920, 1080, true, false, true, true, "-size 800 600", 1024, 768, false, false, false, 800,
       600},
      {"forced size", 1920, 1080, true, false, true, true, "", 1024, 700, false, false, false, 1024, 700},
      {"forced size needs both", 1920, 1080, false, false, true, true, "", 1024, 0, false, false, false, 1366, 768},
  };
  for (const Case& c : cases) {
    SetupFixture f(c.desktopW, c.desktopH);
    // The text of cmdline is not parsed; when it is not empty, the handler is given 800x600
    // directly, so that row's text and expected size must agree with this call.
    if (c.cmdline[0]) f.handler->SetSize(800, 600);
    FakeSetupEnv env;
    env.startFullscreen = c.startFs;
    env.allowFullscreen = c.allowFs;
    env.largeTextures = c.largeTextures;
    env.forceW = c.forceW;
    env.forceH = c.forceH;
    WindowSetupResult result;
    result.fullscreen = c.saved;
    ASSERT_TRUE(SetupWindow(*f.handler, env, result)) << c.what;
    EXPECT_EQ(result.fullscreen, c.fullscreen) << c.what;
    EXPECT_EQ(result.warnForcedFullscreen, c.warnForced) << c.what;
    EXPECT_EQ(result.warnPortrait, c.warnPortrait) << c.what;
    // Stops the test here if nothing was opened, since the next line reads the first entry.
    ASSERT_EQ(env.opens.size(), 1u) << c.what;
    EXPECT_EQ(env.opens[0], (FakeSetupEnv::Open{c.openW, c.openH, c.fullscreen})) << c.what;
    // A configured size is stored in the handler as if it came from the command line. The row with
    // a real command line is left out, as its width there is 800 and not forceW.
    if (c.forceW > 0 && c.forceH > 0 && !c.cmdline[0]) {
      EXPECT_EQ(f.handler->GetCmdWidth(), c.forceW) << c.what;
    }
  }
}

TEST(SetupWindow, FullScreenThatWillNotOpenFallsBackToTheWindow) {
  testing_util::LogCapture log;
  SetupFixture f(1920, 1080);
  FakeSetupEnv env;
  env.fullscreenOpens = false;
  WindowSetupResult result;
  result.fullscreen = true;
  ASSERT_TRUE(SetupWindow(*f.handler, env, result));
  EXPECT_FALSE(result.fullscreen);
  // The second attempt goes back to the design size, not to the full screen mode that failed.
  EXPECT_EQ(env.opens, (std::vector<FakeSetupEnv::Open>{{1920, 1080, true}, {1366, 768, false}}));
  EXPECT_TRUE(log.Contains("**** UNABLE TO START FULLSCREEN ****", MSG_ERROR));
  EXPECT_TRUE(log.Contains("**** Forcing windowed mode ****", MSG_ERROR));

  // Nothing opens at all: the box (logged, as nothing can show it) and false.
  SetupFixture g(1920, 1080);
  FakeSetupEnv none;
  none.fullscreenOpens = none.windowedOpens = false;
  // The run above turned the flag off, so it is reset and set again; otherwise full screen would
  // not be tried first.
  result = WindowSetupResult();
  result.fullscreen = true;
  log.Clear();
  EXPECT_FALSE(SetupWindow(*g.handler, none, result));
  // One full screen attempt and one windowed attempt, with no further retry.
  EXPECT_EQ(none.opens.size(), 2u);
  EXPECT_TRUE(log.Contains("Failed again. I'm giving up", MSG_ERROR));
  EXPECT_TRUE(log.Contains("Unable to init DX8"));
}

}  // namespace
