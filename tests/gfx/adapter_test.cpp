// Identification of the adapter and the display modes: the render-target
// exclusion table, the graphics class, the mode list, the refresh rate and
// the full-screen picks.

#include <gtest/gtest.h>

#include "gfx_fixture.h"

namespace {

using gfx_test::RendererTest;
namespace pg = platform::gfx;

// Describes a capable card with three 32-bit modes at 60 Hz. Tests change single fields of the
// returned copy before opening it, so a result that differs from the default comes from the field
// they touched.
pg::RecordingAdapter Adapter(const std::string& description) {
  pg::RecordingAdapter a;
  a.identifier.description = description;
  a.identifier.driver = "driver";
  a.caps = pg::RecordingCapableCaps();
  // Only the first element names std::pair. The list's element type is deduced from it, and the
  // bare braces after it are converted to that type.
  for (auto [w, h] : {std::pair{1024u, 768u}, {1366u, 768u}, {1920u, 1080u}})
    a.modes.push_back(pg::DisplayMode{w, h, 60, pg::Format::kX8R8G8B8});
  return a;
}

pg::RecordingSystemConfig OneAdapter(const pg::RecordingAdapter& a) {
  pg::RecordingSystemConfig c;
  c.adapters.push_back(a);
  return c;
}

using AdapterTest = RendererTest;

// The last row pairs an unlisted card at ordinal 0 with a listed one at ordinal 1. Ordinal 0 is
// still the one chosen, yet render targets go off, so the table is not matched against the chosen
// adapter alone.
TEST_F(AdapterTest, ListedAdaptersRunWithoutRenderTargets) {
  struct Case {
    std::vector<std::string> descriptions;
    bool disabled;
  } cases[] = {
      {{"Intel(R) 82845G Graphics Controller"}, true},
      {{"intel 82845g/gl/ge/pe/gv"}, true},
      {{"NVIDIA GeForce MX 440"}, true},
      {{"NVIDIA GeForce GTX 1080"}, false},
      {{"Good Card", "Intel 82810 second adapter"}, true},  // every adapter is checked
  };
  for (const Case& c : cases) {
    pg::RecordingSystemConfig config;
    for (const std::string& d : c.descriptions) config.adapters.push_back(Adapter(d));
    // The host object outlives each pass. Without this reset the GTX 1080 row, which expects 0,
    // could still see the 3 left by the MX 440 row before it.
    host_.lastWarning = 0;
    Dx9Graphics& g = Open(800, 600, config);
    EXPECT_EQ(g.renderTargetsDisabled, c.disabled) << c.descriptions[0];
    EXPECT_EQ(g.RenderTargetsEnabled(), !c.disabled);
    // The image cache pool exists only while render targets are enabled, so callers have to expect
    // null here.
    EXPECT_EQ(g.GetImageCachePool() == nullptr, c.disabled);
    EXPECT_EQ(host_.lastWarning, c.disabled ? 3 : 0);
    EXPECT_EQ(g.AdapterOrdinal(), 0);
    Graphics::Destroy();
  }
}

TEST_F(AdapterTest, TheFirstAdapterWithAHardwareDeviceIsChosen) {
  pg::RecordingSystemConfig config;
  config.adapters.push_back(Adapter("no hal"));
  // Ordinal 0 loses its hardware device and ordinals 1 and 2 keep theirs, so the answer 1 shows
  // both that the first is skipped and that the search stops at the first match.
  config.adapters.back().hasHal = false;
  config.adapters.push_back(Adapter("first hal"));
  config.adapters.push_back(Adapter("second hal"));
  Dx9Graphics& g = Open(800, 600, config);
  EXPECT_EQ(g.AdapterOrdinal(), 1);
  EXPECT_NE(g.GetAdapterName().find("first hal"), std::string::npos);
}

// Without hardware transform the class is 0 even with pixel shader 3.0. With it, shader 1.0 gives
// class 1, and 1.1 or 3.0 gives class 3, so the minor version matters.
TEST_F(AdapterTest, GraphicsClassAndLimitsFromTheCapabilities) {
  struct Case {
    bool hwtl;
    uint32_t psMajor, psMinor;
    int32_t cls;
  } cases[] = {{false, 3, 0, 0}, {true, 1, 0, 1}, {true, 1, 1, 3}, {true, 3, 0, 3}};
  for (const Case& c : cases) {
    pg::RecordingAdapter a = Adapter("card");
    a.caps.hwTransformAndLight = c.hwtl;
    a.caps.pixelShaderMajor = c.psMajor;
    a.caps.pixelShaderMinor = c.psMinor;
    // Width and height differ on purpose: equal limits would hide a swap of the two.
    a.caps.maxTextureWidth = 2048;
    a.caps.maxTextureHeight = 1024;
    Dx9Graphics& g = Open(800, 600, OneAdapter(a));
    EXPECT_EQ(g.graphicsClass, c.cls);
    EXPECT_EQ(g.maxTextureWidth, 2048);
    EXPECT_EQ(g.maxTextureHeight, 1024);
    // Without hardware transform only software processing is tried.
    EXPECT_EQ(g.GetVertexProcessing(), c.hwtl ? Dx9Graphics::kHardware : Dx9Graphics::kSoftware);
    Graphics::Destroy();
  }
}

TEST_F(AdapterTest, SquareOnlyAndGammaFlags) {
  pg::RecordingAdapter a = Adapter("card");
  // A largest aspect ratio of 1 leaves only textures as wide as they are high.
  a.caps.maxTextureAspectRatio = 1;
  a.caps.canCalibrateGamma = false;
  Dx9Graphics& g = Open(800, 600, OneAdapter(a));
  EXPECT_TRUE(g.squareTexturesOnly);
  EXPECT_TRUE(g.noGammaCalibration);
}

TEST_F(AdapterTest, ModesBelowTheMinimumOrAt59HertzAreNotListed) {
  pg::RecordingAdapter a = Adapter("card");
  a.modes = {{1280, 800, 59, pg::Format::kX8R8G8B8},
             {1280, 800, 60, pg::Format::kX8R8G8B8},
             {1280, 800, 75, pg::Format::kX8R8G8B8},
             {1600, 900, 70, pg::Format::kX8R8G8B8},
             {1600, 900, 85, pg::Format::kX8R8G8B8},
             {800, 600, 60, pg::Format::kX8R8G8B8},
             {1600, 900, 60, pg::Format::kR5G6B5}};
  Dx9Graphics& g = Open(800, 600, OneAdapter(a));
  // Seven modes go in; 1280 x 800 at 59 Hz and 800 x 600 drop out, which leaves five.
  EXPECT_EQ(g.DisplayModes().size(), 5u);
  // 60 Hz wins where it is offered, even though 75 is there too. At 1600 x 900 in 32 bits only 70
  // and 85 exist, so the higher is taken.
  EXPECT_EQ(g.PickRefreshRate(1280, 800, 32), 60u);
  EXPECT_EQ(g.PickRefreshRate(1600, 900, 32), 85u);
  // The depth is part of the match: the 60 Hz mode of this size exists only in 16 bits.
  EXPECT_EQ(g.PickRefreshRate(1600, 900, 16), 60u);
  // Zero means that no listed mode has this size and depth.
  EXPECT_EQ(g.PickRefreshRate(1024, 768, 32), 0u);
  // One 16-bit mode in the list does not switch the back buffer while 32-bit modes remain.
  EXPECT_FALSE(g.sixteenBitBackBuffer);
}

TEST_F(AdapterTest, SixteenBitBackBufferWithoutThirtyTwoBitModesOrOnASixteenBitDesktop) {
  pg::RecordingAdapter a = Adapter("card");
  a.modes = {{1024, 768, 60, pg::Format::kR5G6B5}};
  Dx9Graphics& g = Open(800, 600, OneAdapter(a));
  EXPECT_TRUE(g.sixteenBitBackBuffer);
  EXPECT_EQ(g.PresentParams().backBufferFormat, pg::Format::kR5G6B5);
  Graphics::Destroy();
  // The second cause on its own: this adapter has 32-bit modes, so only the desktop depth can turn
  // the flag on.
  host_.desktopBits = 16;
  Dx9Graphics& h = Open(800, 600, OneAdapter(Adapter("card")));
  EXPECT_TRUE(h.sixteenBitBackBuffer);
}

// A zero or negative value counts as not set, and then neither dimension is forced: 1024 x 0 gives
// 0 x 0, not 1024 x 0.
TEST_F(AdapterTest, AFixedSizeNeedsBothConfigurationValues) {
  struct Case {
    int32_t width, height, forcedWidth, forcedHeight;
  } cases[] = {{1024, 0, 0, 0}, {0, 768, 0, 0}, {-5, 768, 0, 0}, {1280, 720, 1280, 720}};
  for (const Case& c : cases) {
    host_.fixedWidth = c.width;
    host_.fixedHeight = c.height;
    // Cleared so that each row sees only what its own Open wrote, whatever the order of the rows.
    host_.forcedWidth = host_.forcedHeight = 0;
    Open(800, 600, OneAdapter(Adapter("card")));
    EXPECT_EQ(host_.forcedWidth, c.forcedWidth) << c.width << "x" << c.height;
    EXPECT_EQ(host_.forcedHeight, c.forcedHeight) << c.width << "x" << c.height;
    Graphics::Destroy();
  }
}

TEST_F(AdapterTest, ExactModeForTheVirtualScreen) {
  host_.desktopWide = host_.windowWide = true;
  Dx9Graphics& g = Open(1366, 768, OneAdapter(Adapter("card")));
  EXPECT_EQ(g.ExactModeWidth(), 1366);
  EXPECT_EQ(g.ExactModeHeight(), 768);
  EXPECT_EQ(g.ExactModeDepth(), 32);
  int32_t w = 0, h = 0;
  g.PickWideRes(w, h, true);
  EXPECT_EQ(w, 1366);
  EXPECT_EQ(h, 768);
  EXPECT_TRUE(host_.widePicked);
  // A turned desktop answers the size the other way round.
  host_.portrait = true;
  g.PickWideRes(w, h, true);
  EXPECT_EQ(w, 768);
  EXPECT_EQ(h, 1366);
}

// The adapter does list 1024 x 768, a 4:3 mode, but with false as the last argument the pick is
// still 1920 x 1080.
TEST_F(AdapterTest, PicksFallBackToTheDesktopSize) {
  Dx9Graphics& g = Open(800, 600, OneAdapter(Adapter("card")));
  int32_t w = 0, h = 0;
  g.Pick43Res(w, h, false);
  EXPECT_EQ(w, 1920);
  EXPECT_EQ(h, 1080);
}

TEST_F(AdapterTest, AFailedCapabilityQueryTriesAdapterOneThenStops) {
  auto system = pg::CreateRecordingSystem(OneAdapter(Adapter("card")));
  // The faults are set before the system is moved into the graphics object, as the local pointer
  // is empty afterwards. Two failures use up the first query and the retry.
  system->Faults().FailNext(pg::FaultPoint::kGetDeviceCaps, 2);
  Graphics::SetInstance(new Dx9Graphics(std::move(system)));
  testing_util::LogCapture log;
  EXPECT_FALSE(Graphics::Instance()->Init());
  EXPECT_TRUE(log.Contains("Unable to retrieve graphics card capabilities"));
  EXPECT_TRUE(log.Contains("Can't find a valid adaptor!"));
  // Two failed queries still end in a single fatal stop.
  EXPECT_EQ(host_.fatalStops, 1);
}

TEST_F(AdapterTest, TheReportNamesTheAdapter) {
  // The capture has to exist before Open, because the report is logged while the graphics start.
  testing_util::LogCapture log;
  Dx9Graphics& g = Open(800, 600, OneAdapter(Adapter("Test Card")));
  EXPECT_TRUE(log.Contains("SYSTEM INFORMATION"));
  EXPECT_TRUE(log.Contains(" - supports HW T&L : Yes"));
  EXPECT_TRUE(log.Contains(" - consider graphics card DX9 class."));
  // Searching backwards from position 0 can match only at the start, so this checks the prefix and
  // leaves the version text after it open.
  EXPECT_EQ(g.GetAdapterName().rfind("[Test Card : ] driver [driver Version", 0), 0u);
  EXPECT_FALSE(g.GetSystemInfo().empty());
  EXPECT_TRUE(util::Log::Instance().GetDecorate());
}

}  // namespace
