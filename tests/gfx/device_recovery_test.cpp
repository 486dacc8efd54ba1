// The renderer's device side on the recording device: opening, lost-device
// detection, the reset loop with its retry counters and the re-creation
// after three failed resets, objects made again afterwards, pixel scale,
// texture memory, gamma and the image factories' name rules.

#include <gtest/gtest.h>

#include <fstream>

#include "gfx_fixture.h"
#include "gfx/dx9_image_cache.h"
#include "gfx/dynamic_image.h"
#include "gfx/image.h"
#include "res/resman.h"
#include "res/vfs.h"

namespace {

using gfx_test::RendererTest;
namespace pg = platform::gfx;

// Stands in for a playing video. It begins with an open clip, so a re-creation of the device has
// something to close and open again, and the two counters show how often each was done.
class VideoStreamDouble : public RegisteredVideoStream {
 public:
  bool HasClip() const override { return open; }
  void CloseClip() override {
    open = false;
    ++closes;
  }
  bool OpenClip() override {
    open = true;
    ++opens;
    return true;
  }
  bool open = true;
  int closes = 0;
  int opens = 0;
};

using DeviceRecoveryTest = RendererTest;

// Opening the display already runs a whole frame: one reset, one clear and one EndScene are on
// record before the test draws anything. Tests that count resets later must therefore compare with
// a number taken beforehand and not with zero.
TEST_F(DeviceRecoveryTest, OpeningCreatesAResetAndClearedFirstFrame) {
  Dx9Graphics& g = Open(800, 600);
  EXPECT_FALSE(g.IsRecovering());
  EXPECT_TRUE(g.CanRender());
  EXPECT_EQ(g.GetVertexProcessing(), Dx9Graphics::kHardware);
  EXPECT_TRUE(g.windowed);
  EXPECT_EQ(g.LastWidth(), 800);
  EXPECT_EQ(g.screenWidth, 800);
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kReset), 1u);
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kClear), 1u);
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kEndScene), 1u);
  // The pool reserves two large render targets.
  ASSERT_NE(g.GetImageCachePool(), nullptr);
  EXPECT_EQ(g.GetImageCachePool()->FreeCaches().size(), 2u);
  EXPECT_EQ(Graphics::FrameCounter() > 0, true);
}

// Each creation mode has its own fault point, so a case chooses where the chain stops. With {1, 1}
// the hardware and the mixed attempt are refused once each and the software device is taken. With
// {0, 0} the first attempt already succeeds.
TEST_F(DeviceRecoveryTest, CreationFallsBackFromHardwareToMixedToSoftware) {
  struct Case {
    int failHardware, failMixed;
    int32_t expected;
  } cases[] = {{0, 0, Dx9Graphics::kHardware}, {1, 0, Dx9Graphics::kMixed}, {1, 1, Dx9Graphics::kSoftware}};
  for (const Case& c : cases) {
    auto system = pg::CreateRecordingSystem();
    if (c.failHardware) system->Faults().FailNext(pg::FaultPoint::kCreateDeviceHardware, 1);
    if (c.failMixed) system->Faults().FailNext(pg::FaultPoint::kCreateDeviceMixed, 1);
    // The multithreaded switch is static and has to be set before the display opens, because the
    // device is created there. It is turned off again at the end of the round so that it does not
    // reach devices opened by other tests.
    Dx9Graphics::SetMultithreadedDevice(true);
    auto* g = new Dx9Graphics(std::move(system));
    Graphics::SetInstance(g);
    ASSERT_TRUE(g->Init());
    ASSERT_TRUE(g->OpenDisplay(800, 600, false));
    EXPECT_EQ(g->GetVertexProcessing(), c.expected);
    EXPECT_EQ(g->softwareVertexProcessing, c.expected == Dx9Graphics::kSoftware);
    auto* rec = static_cast<pg::RecordingSystem*>(g->GetSystem());
    // The recorded attempts are walked as a whole, so the flag is checked on whatever mode was
    // tried and not merely on the device that was kept.
    for (uint32_t flags : rec->CreateDeviceAttempts()) EXPECT_TRUE(flags & pg::kCreateMultithreaded);
    Dx9Graphics::SetMultithreadedDevice(false);
    Graphics::Destroy();
  }
}

// Walks through the two kinds of failure that ResetDevice counts. The first two calls only test
// the cooperative level and log [1/2] and [2/2]. The third goes on to a real reset, which sets the
// wait counter back to 0 and raises the failed-reset counter to 1.
TEST_F(DeviceRecoveryTest, ADeviceThatStaysLostIsWaitedForTwiceThenReset) {
  Dx9Graphics& g = Open();
  testing_util::LogCapture log;
  // One hundred lost answers are far more than the calls below use up, so the device stays lost to
  // the end of the test.
  Device().Faults().LoseDevice(100);
  EXPECT_FALSE(g.BeginScene());
  EXPECT_TRUE(g.IsDeviceLost());
  EXPECT_TRUE(g.IsLostNotReady());
  EXPECT_FALSE(g.CanRender());
  EXPECT_FALSE(g.IsDeviceUsable());

  // Opening has already made one reset, so the number is taken here and the later checks look at
  // the difference.
  const uint32_t resetsBefore = Device().CountCalls(pg::CallKind::kReset);
  // Direct3D 9 refuses a reset while resources of the default pool are alive, so the device
  // objects have to be given up before ResetDevice is called.
  g.ReleaseDeviceObjects();
  EXPECT_FALSE(g.ResetDevice(800, 600, false));
  EXPECT_TRUE(log.Contains("... will retry testing cooperative level again [1/2]"));
  EXPECT_FALSE(g.ResetDevice(800, 600, false));
  EXPECT_TRUE(log.Contains("... will retry testing cooperative level again [2/2]"));
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kReset), resetsBefore);
  // The third call goes on to the reset, which fails while the device is lost.
  EXPECT_FALSE(g.ResetDevice(800, 600, false));
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kReset), resetsBefore + 1);
  EXPECT_EQ(Dx9Graphics::LostRetryCounter(), 0u);
  EXPECT_EQ(Dx9Graphics::FailedResetCounter(), 1u);
  // Each wait slept 100 ms on the program's clock.
  EXPECT_GE(clock_.Now(), 0.3);
}

TEST_F(DeviceRecoveryTest, TwoLostAnswersThenTheResetSucceeds) {
  Dx9Graphics& g = Open();
  // One lost answer for the frame, two for the waits; then the device may be
  // reset.
  Device().Faults().LoseDevice(3);
  // Takes the first of the three lost answers. The next two ResetDevice calls take one each and
  // fail, and the third finds a device that may be reset.
  EXPECT_FALSE(g.BeginScene());
  g.ReleaseDeviceObjects();
  EXPECT_FALSE(g.ResetDevice(800, 600, false));
  EXPECT_FALSE(g.ResetDevice(800, 600, false));
  EXPECT_TRUE(g.ResetDevice(800, 600, false));
  // A successful reset has to clear both the lost flag and the not-ready flag. A complete frame
  // follows, since BeginScene would go on refusing if either kept the device marked as lost.
  EXPECT_FALSE(g.IsDeviceLost());
  EXPECT_FALSE(g.IsLostNotReady());
  EXPECT_TRUE(g.CanRender());
  EXPECT_TRUE(g.BeginScene());
  g.EndScene();
  EXPECT_TRUE(g.Present());
}

// Loss can show up at the end of a frame as well as at its start. BeginScene and EndScene succeed
// here, and the error code from Present alone sets both lost flags.
TEST_F(DeviceRecoveryTest, PresentFailingMarksTheDeviceLost) {
  Dx9Graphics& g = Open();
  Device().Faults().FailNext(pg::FaultPoint::kPresent, 1, pg::kErrDeviceLost);
  ASSERT_TRUE(g.BeginScene());
  g.EndScene();
  EXPECT_FALSE(g.Present());
  EXPECT_TRUE(g.IsDeviceLost());
  EXPECT_TRUE(g.IsLostNotReady());
  EXPECT_FALSE(g.BeginScene());  // a lost device draws no frame
}

// The failed resets are counted up to three, and the re-creation is left for the call after that.
// Attempts 1 and 2 leave IsRecreatePending false, attempt 3 sets it and still returns false, and
// the fourth ResetDevice creates a new device and clears the counter.
TEST_F(DeviceRecoveryTest, ThreeFailedResetsRecreateTheDeviceAndTellTheVideoStreams) {
  Dx9Graphics& g = Open();
  VideoStreamDouble video;
  g.RegisterVideoStream(&video);
  // Registering the same stream twice must leave one entry. With two, the re-creation would close
  // and open the clip twice and the counts below would not be 1.
  g.RegisterVideoStream(&video);
  EXPECT_EQ(g.VideoStreams().size(), 1u);
  testing_util::LogCapture log;

  // In Direct3D 9 "not reset" means that the device is ready for a reset now. The calls below
  // therefore reach the reset at once, without the two waits that a device still lost goes
  // through.
  Device().Faults().FailNext(pg::FaultPoint::kPresent, 1, pg::kErrDeviceNotReset);
  EXPECT_FALSE(g.Present());
  Device().Faults().FailNext(pg::FaultPoint::kReset, 3, pg::kErrDriverInternalError);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    g.ReleaseDeviceObjects();
    EXPECT_FALSE(g.ResetDevice(800, 600, false));
    EXPECT_EQ(g.IsRecreatePending(), attempt == 3) << attempt;
  }
  EXPECT_EQ(log.Count("Unable to reset 3D Device.. try again later"), 3u);
  // The device opened at the start is among the attempts already, so the re-creation is recognised
  // by exactly one more. Hardware creation works here and no fallback adds to the number.
  const size_t attemptsBefore = system_->CreateDeviceAttempts().size();
  g.ReleaseDeviceObjects();
  EXPECT_TRUE(g.ResetDevice(800, 600, false));
  EXPECT_EQ(system_->CreateDeviceAttempts().size(), attemptsBefore + 1);
  EXPECT_FALSE(g.IsRecreatePending());
  EXPECT_EQ(Dx9Graphics::FailedResetCounter(), 0u);
  EXPECT_EQ(video.closes, 1);
  EXPECT_EQ(video.opens, 1);
  EXPECT_EQ(g.CountPlayingVideoStreams(), 1);
  // The renderer holds the address of a local object, so the stream has to be unregistered before
  // it goes out of scope.
  g.UnregisterVideoStream(&video);
  EXPECT_TRUE(g.VideoStreams().empty());
}

// The re-creation releases every resource first, those in use as well, so
// that nothing of the old device outlives it.
TEST_F(DeviceRecoveryTest, ARecreationReleasesEveryResource) {
  Dx9Graphics& g = Open();
  gfx_test::WorkingFolder folder;
  // A resource that is ready as soon as its file is loaded and counts its releases. Setting
  // kReleased in Release lets the test check the final state besides the number of calls.
  struct Counting : res::TZKResourceFile {
    void OnFileLoaded() override { state_ = kReady; }
    void Release() override {
      ++releases;
      state_ = kReleased;
    }
    int releases = 0;
  };
  res::ResMan& resources = res::ResMan::Instance();
  // Files ending in "tzk" are now made by this factory, which is what makes the static_cast on the
  // result of Get below valid.
  resources.RegisterExtension("tzk", []() -> res::TZKResourceFile* { return new Counting; });
  std::vector<Counting*> loaded;
  for (const char* name : {"a.tzk", "b.tzk", "c.tzk"}) {
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before Get looks for it.
    std::ofstream(name) << name;
    loaded.push_back(static_cast<Counting*>(resources.Get(name)));
    ASSERT_NE(loaded.back(), nullptr) << name;
  }
  // One of the three resources is held in use. The loop at the end expects it to be released like
  // the two idle ones.
  loaded[1]->AddUse();

  Device().Faults().FailNext(pg::FaultPoint::kPresent, 1, pg::kErrDeviceNotReset);
  EXPECT_FALSE(g.Present());
  Device().Faults().FailNext(pg::FaultPoint::kReset, 3, pg::kErrDriverInternalError);
  for (int attempt = 0; attempt < 3; ++attempt) {
    g.ReleaseDeviceObjects();
    EXPECT_FALSE(g.ResetDevice(800, 600, false));
  }
  ASSERT_TRUE(g.IsRecreatePending());
  // The three rounds above also called ReleaseDeviceObjects, which may have released resources
  // too. Counting from zero here limits the check to the round that re-creates the device.
  for (Counting* r : loaded) r->releases = 0;
  g.ReleaseDeviceObjects();
  ASSERT_TRUE(g.ResetDevice(800, 600, false));
  for (Counting* r : loaded) {
    EXPECT_EQ(r->releases, 1) << r->GetName();
    EXPECT_EQ(r->GetState(), res::TZKResourceFile::kReleased) << r->GetName();
  }
  // Gives back the use taken by AddUse above, so the resource is not left counted as in use after
  // the test.
  loaded[1]->RemoveUse();
}

// With a re-creation pending and a device that answers "not reset", ResetDevice first switches
// vsync on. The call then succeeds, and the present interval of one shows that the setting reached
// the parameters used for the device and not just the renderer's own flag.
TEST_F(DeviceRecoveryTest, NotResetWhileARecreationIsPendingTurnsVsyncOn) {
  Dx9Graphics& g = Open();
  Device().Faults().FailNext(pg::FaultPoint::kPresent, 1, pg::kErrDeviceLost);
  EXPECT_FALSE(g.Present());
  Device().Faults().FailNext(pg::FaultPoint::kReset, 3, pg::kErrDeviceLost);
  // The cooperative level now answers "not reset": each call resets.
  for (int attempt = 0; attempt < 3; ++attempt) g.ResetDevice(800, 600, false);
  ASSERT_TRUE(g.IsRecreatePending());
  EXPECT_FALSE(g.vsync);
  testing_util::LogCapture log;
  EXPECT_TRUE(g.ResetDevice(800, 600, false));
  EXPECT_TRUE(log.Contains("... but have prev reset issues; try enabling vsync first..."));
  EXPECT_TRUE(g.vsync);
  EXPECT_EQ(g.PresentParams().presentationInterval, pg::kPresentIntervalOne);
}

// Follows the path on which nothing is left to try: three failed resets make a re-creation
// pending, and then the creation itself fails. ResetDevice returns false, the host is told to
// destroy the window and the device stays marked as lost.
TEST_F(DeviceRecoveryTest, AFailedRecreationDestroysTheWindow) {
  Dx9Graphics& g = Open();
  Device().Faults().FailNext(pg::FaultPoint::kPresent, 1, pg::kErrDeviceNotReset);
  g.Present();
  Device().Faults().FailNext(pg::FaultPoint::kReset, 3, pg::kErrDriverInternalError);
  for (int i = 0; i < 3; ++i) g.ResetDevice(800, 600, false);
  // Creation belongs to the system and not to the device, so these faults are set on system_. The
  // three modes must fail together, because a single working one would be taken by the fallback
  // and the re-creation would succeed.
  for (auto p : {pg::FaultPoint::kCreateDeviceHardware, pg::FaultPoint::kCreateDeviceMixed,
                 pg::FaultPoint::kCreateDeviceSoftware})
    system_->Faults().FailNext(p, 1);
  testing_util::LogCapture log;
  EXPECT_FALSE(g.ResetDevice(800, 600, false));
  EXPECT_TRUE(log.Contains("Failed to recreate the device!! Force to shutdown"));
  EXPECT_EQ(host_.windowsDestroyed, 1);
  EXPECT_TRUE(g.IsDeviceLost());
}

// Builds one of each kind of object that depends on the device, gives them up, resets, and uses
// them again. The objects themselves survive and lose only their device side, so pointers such as
// cache, dynamic and mask stay usable throughout.
TEST_F(DeviceRecoveryTest, DeviceObjectsAreGivenUpAndMadeAgainOnDemand) {
  Dx9Graphics& g = Open();
  g.GetImageCachePool()->DeleteFree();  // not served by a reserved target
  ImageCache* cache = AllocateImageCache(64, 64, 32, "test", "test", 1);
  ASSERT_NE(cache, nullptr);
  auto* dx = static_cast<DX9ImageCache*>(cache);
  ASSERT_TRUE(cache->BeginRender());
  cache->Clear(0xFF00FF00u);
  cache->EndRender();
  EXPECT_TRUE(cache->hasContent);
  std::unique_ptr<DynamicImage> dynamic(g.NewDynamicImage(16, 16, 32));
  EXPECT_TRUE(dynamic->HasTexture());
  ScreenVertex quad[6];
  BuildScreenQuad({0, 0}, {0.5f, 0.5f}, {0, 0}, {1, 1}, 0xFFFFFFFFu, quad);
  // The vertex buffer sets come into being with a draw, so one is made here to give the release
  // something to remove.
  ASSERT_TRUE(g.BeginScene());
  g.DrawArray(quad, 6, Graphics::kTriangleList);
  g.EndScene();
  EXPECT_FALSE(g.VertexBufferSets().empty());
  AlphaMask* mask = AlphaMaskCache::Instance().AcquireMask(8, 8);

  // The pixels of the cache and the mask are lost with their device objects, which is why
  // hasContent falls to false and the mask turns stale. Owners have to draw them again before use.
  g.ReleaseDeviceObjects();
  EXPECT_FALSE(dx->HasRenderToSurface());
  EXPECT_FALSE(cache->hasContent);
  EXPECT_EQ(cache->width, 64u);  // size and bits stay
  EXPECT_FALSE(dynamic->HasTexture());
  EXPECT_TRUE(g.VertexBufferSets().empty());
  EXPECT_TRUE(g.IndexBufferSets().empty());
  EXPECT_TRUE(mask->stale);
  // Nothing of the default pool is left alive for the reset.
  for (const pg::RecordedResource& r : Device().Resources())
    EXPECT_FALSE(r.alive && r.pool == pg::Pool::kDefault) << "resource " << r.id << " of type "
                                                           << static_cast<int>(r.type) << " is alive";
  EXPECT_EQ(Device().DefaultPoolResourceCount(), 0u);

  ASSERT_TRUE(g.ResetDevice(800, 600, false));
  // The capture starts after the reset, so the line looked for below can come from BeginRender
  // only. It names 64x64, the size the cache kept while it had no target.
  testing_util::LogCapture log;
  ASSERT_TRUE(cache->BeginRender());
  cache->EndRender();
  EXPECT_TRUE(log.Contains("recreating render target 64x64"));
  // The dynamic image is given its texture back by an explicit Restore, whereas the cache gets its
  // target on the next BeginRender and the buffers on the next draw.
  dynamic->Restore();
  EXPECT_TRUE(dynamic->HasTexture());
  ASSERT_TRUE(g.BeginScene());
  g.DrawArray(quad, 6, Graphics::kTriangleList);
  g.EndScene();
  EXPECT_EQ(g.VertexBufferSets().size(), 4u);
  ReleaseImageCache(cache);
  AlphaMaskCache::ReleaseMaskPtr(&mask);
}

// The device is healthy here, so the reset comes from the change to full screen alone and needs no
// lost state and no waiting. The refresh rate is given only for full screen, as Direct3D 9 wants
// zero in a window.
TEST_F(DeviceRecoveryTest, ModeChangeResetsAtOnce) {
  Dx9Graphics& g = Open();
  testing_util::LogCapture log;
  EXPECT_TRUE(g.ResetDevice(1024, 768, true));
  EXPECT_TRUE(log.Contains("Resetting device with mode change, reset needed..."));
  EXPECT_FALSE(g.windowed);
  EXPECT_TRUE(g.IsFullscreen());
  EXPECT_EQ(g.PresentParams().backBufferWidth, 1024u);
  EXPECT_FALSE(g.PresentParams().windowed);
  EXPECT_EQ(g.PresentParams().refreshRate, 60u);
}

TEST_F(DeviceRecoveryTest, PixelScaleFollowsTheBackBufferHeight) {
  struct Case {
    // The base size is the picture as the host lays it out, and w and h are the back buffer. Up to
    // 2 the height alone decides: 1080 / 768 = 1.40625. Beyond 2 the smaller of the two ratios
    // counts, but not less than 2: 2800x1600 asks for 2.083 by height and gets 2.0498 by width.
    int32_t baseW, baseH, w, h;
    float scale;
    // The hint follows the scale: 0 at exactly 1, 1 when the picture is shrunk and 2 when it is
    // enlarged. For 40x30 the height gives 30 / 600 = 0.05, which is raised to 0.1.
    int32_t hint;
  } cases[] = {
      {1024, 768, 1024, 768, 1.0f, 0},
      {1366, 768, 1920, 1080, 1.40625f, 2},
      {1366, 768, 768, 1366, 1.0f, 0},    // portrait keeps 1
      {1366, 768, 683, 384, 0.5f, 1},
      {800, 600, 4000, 3000, 5.0f, 2},    // beyond 2 as far as the window holds the picture
      {1366, 768, 4096, 4096, 4096.0f / 1366.0f, 2},
      {1366, 768, 2800, 1600, 2800.0f / 1366.0f, 2},  // the width holds less than the height asks
      {1366, 768, 2000, 1600, 2.0f, 2},   // a narrow window keeps twice (the sides are cut as below twice)
      {800, 600, 40, 30, 0.1f, 1},        // at least 0.1
  };
  Dx9Graphics& g = Open();
  for (const Case& c : cases) {
    // The base size is read from the host while the back buffer size is applied, so it has to be
    // changed first.
    host_.baseWidth = c.baseW;
    host_.baseHeight = c.baseH;
    g.ApplyBackBufferSize(c.w, c.h);
    EXPECT_FLOAT_EQ(g.pixelScale, c.scale) << c.w << "x" << c.h;
    EXPECT_EQ(g.filterHint, c.hint) << c.w << "x" << c.h;
    // screenWidth and the screen metrics keep the base size whatever the back buffer measures.
    // Layout code works in these units, and the scale makes up the difference.
    EXPECT_EQ(g.screenWidth, c.baseW);
    EXPECT_EQ(util::ScreenMetrics::Instance().height, static_cast<uint32_t>(c.baseH));
  }
}

// Zero bytes reported does not count as low, but a single byte does. 256 MB is the first amount
// that passes, and the warning goes to the host together with the flag.
TEST_F(DeviceRecoveryTest, LowTextureMemoryIsBetween1And255Megabytes) {
  struct Case {
    uint32_t bytes;
    bool low;
  } cases[] = {{200u << 20, true}, {256u << 20, false}, {0, false}, {1, true}};
  for (const Case& c : cases) {
    pg::RecordingSystemConfig config;
    config.textureMemory = c.bytes;
    // The host is shared by the rounds, so a warning left from the case before would hide a
    // missing one or spoil a case that expects none.
    host_.lastWarning = 0;
    Dx9Graphics& g = Open(800, 600, config);
    EXPECT_EQ(g.lowTextureMemory, c.low) << c.bytes;
    EXPECT_EQ(host_.lastWarning, c.low ? 3 : 0);
    Graphics::Destroy();
  }
  // Amounts are rounded up to steps of 16 MB: one byte gives 16, exactly 16 MB stays 16, and one
  // byte more gives 32.
  EXPECT_EQ(MegabytesRoundedUp(1), 16u);
  EXPECT_EQ(MegabytesRoundedUp(16u << 20), 16u);
  EXPECT_EQ(MegabytesRoundedUp((16u << 20) + 1), 32u);
}

TEST_F(DeviceRecoveryTest, GammaRampOnlyInFullScreen) {
  Dx9Graphics& g = Open();
  g.SetGamma(0.9f, 0.9f, 0.9f);
  EXPECT_FLOAT_EQ(g.gammaRed, 0.5f);  // windowed: nothing changes
  EXPECT_EQ(Device().CountCalls(pg::CallKind::kSetGammaRamp), 0u);
  // From here on the display is in full screen, where SetGamma reaches the device. The middle
  // value 0.5 must give the plain ramp, entry i holding i * 256.
  ASSERT_TRUE(g.ResetDevice(1024, 768, true));
  g.SetGamma(0.5f, 0.5f, 0.5f);
  const pg::GammaRamp& identity = Device().LastGammaRamp();
  for (int i = 0; i < 256; ++i) EXPECT_EQ(identity.red[i], i * 256);
  // Values are clamped to 0..1 for each channel on its own, so -0.2 becomes 0 and 3.0 becomes 1.
  // Green stays at 0.5, which shows that one channel does not pull the others along.
  g.SetGamma(-0.2f, 0.5f, 3.0f);
  EXPECT_FLOAT_EQ(g.gammaRed, 0.0f);
  EXPECT_FLOAT_EQ(g.gammaGreen, 0.5f);
  EXPECT_FLOAT_EQ(g.gammaBlue, 1.0f);
  const pg::GammaRamp& ramp = Device().LastGammaRamp();
  EXPECT_EQ(ramp.red[0], 0);
  EXPECT_LT(ramp.red[128], 128 * 256);   // darker middle tones
  EXPECT_GT(ramp.blue[128], 128 * 256);  // brighter middle tones
  EXPECT_EQ(ramp.blue[255], 255 * 256);  // the ends stay
}

// A name must contain a dot before a type is looked up. "png" and "abcpng" have none and log a
// line each, while "notes.txt" has a type that is not known and gives null without a line.
TEST_F(DeviceRecoveryTest, ImageNamesWithoutAKnownTypeGiveNone) {
  Dx9Graphics& g = Open();
  testing_util::LogCapture log;
  EXPECT_EQ(g.LoadImage(""), nullptr);
  EXPECT_TRUE(log.Contains("Trying to load texture, but no file-name given"));
  EXPECT_EQ(g.LoadImage("png"), nullptr);
  EXPECT_EQ(g.LoadImage("abcpng"), nullptr);
  EXPECT_EQ(log.Count("Unable to find the file-type of image file "), 2u);
  log.Clear();
  EXPECT_EQ(g.LoadImage("notes.txt"), nullptr);
  EXPECT_TRUE(log.Lines().empty());
  // Videos come from the video factory.
  static Image videoImage;
  // The factory is a lambda without captures. It can still reach videoImage because that object is
  // static.
  Graphics::SetVideoFactory([](const std::string& name) -> Image* { return name == "a.ogv" ? &videoImage : nullptr; },
                            nullptr);
  EXPECT_EQ(g.LoadImage("a.ogv"), &videoImage);
  // A picture of the same name beside the video does not take its place.
  {
    gfx_test::WorkingFolder folder;
    std::ofstream("a.dds", std::ios::binary) << "DDS ";
    ASSERT_TRUE(vfs::FileSystem::Instance().Exists("a.dds"));
    EXPECT_EQ(g.LoadImage("a.ogv"), &videoImage);
  }
  // The factory is set on the class and not on one renderer, so it would outlast this test if it
  // were not taken away.
  Graphics::SetVideoFactory(nullptr, nullptr);
}

// 1366x768 is wider than 1280x1024 and is still refused, so width alone does not decide. A turned
// screen is refused even at 1920x1200, which is larger than both sizes that pass.
TEST_F(DeviceRecoveryTest, LargeTexturesNeedALargeDesktopAndNoTurn) {
  struct Case {
    int32_t w, h;
    bool turned;
    bool ok;
  } cases[] = {{1920, 1080, false, true}, {1280, 1024, false, true}, {1366, 768, false, false}, {1920, 1200, true, false}};
  for (const Case& c : cases) {
    host_.desktopWidth = c.w;
    host_.desktopHeight = c.h;
    Dx9Graphics& g = Open();
    g.orientationChanged = c.turned;
    EXPECT_EQ(g.LargeTexturesOK(), c.ok) << c.w << "x" << c.h;
    Graphics::Destroy();
  }
}

// A null system makes Init fail with a log line, and OpenDisplay must then return false as well
// when it is called on the same renderer.
TEST_F(DeviceRecoveryTest, InitFailsWithoutAGraphicsSystem) {
  Graphics::SetInstance(new Dx9Graphics(nullptr));
  testing_util::LogCapture log;
  EXPECT_FALSE(Graphics::Instance()->Init());
  EXPECT_TRUE(log.Contains("Unable to start DX9.. .is it installed ?"));
  EXPECT_FALSE(Graphics::Instance()->OpenDisplay(800, 600, false));
}

}  // namespace

namespace {

// A window handler that, while the display opens, makes the new device
// refuse its first frames and resets as the case asks.
class RefusingHost : public gfx_test::TestHost {
 public:
  // Called while the display opens, when the device exists but has drawn no frame yet. Placements
  // made later return at once, so the faults are set a single time.
  void PlaceWindow(int32_t, int32_t, bool, bool opening, int32_t&, int32_t&) override {
    if (!opening) return;
    // The test has no access to the device while OpenDisplay is still running, so the host takes
    // it from the static accessor.
    pg::FaultInjector& faults = Dx9Graphics::CurrentDevice()->Faults();
    faults.FailNext(pg::FaultPoint::kBeginScene, beginFailures);
    if (resetFailures) faults.FailNext(pg::FaultPoint::kReset, resetFailures);
  }
  uint32_t beginFailures = 0;
  uint32_t resetFailures = 0;
};

// After a refused first frame the reset is tried until one works, eleven times at most, with one
// log line per try. For {1, 10} ten resets fail and the eleventh works, giving 11 lines. For {1,
// 11} the last fails too, and opening ends with a fatal line.
TEST_F(DeviceRecoveryTest, AFirstFrameThatFailsIsResetUpToElevenTimes) {
  struct Case {
    uint32_t beginFailures, resetFailures;
    bool opened;
    size_t resetLines;  // "First BeginScene failed" lines
    bool cleared;       // the first frame was cleared and ended
  } cases[] = {
      {1, 0, true, 1, true},     // one reset, then the frame
      {1, 10, true, 11, true},   // the eleventh reset works
      {2, 0, true, 1, false},    // still no frame: open, but not cleared
      {1, 11, false, 11, false}, // every reset fails
  };
  for (const Case& c : cases) {
    RefusingHost host;
    host.beginFailures = c.beginFailures;
    host.resetFailures = c.resetFailures;
    Graphics::SetHost(&host);
    auto system = pg::CreateRecordingSystem();
    auto* g = new Dx9Graphics(std::move(system));
    Graphics::SetInstance(g);
    ASSERT_TRUE(g->Init());
    testing_util::LogCapture log;
    EXPECT_EQ(g->OpenDisplay(800, 600, false), c.opened) << c.beginFailures << "/" << c.resetFailures;
    EXPECT_EQ(log.Count("First BeginScene failed, try Resetting..."), c.resetLines);
    EXPECT_EQ(log.Contains("Failed to init after resetting device!", MSG_FATAL), !c.opened);
    auto* device = static_cast<pg::RecordingDevice*>(g->Device());
    EXPECT_EQ(device->CountCalls(pg::CallKind::kClear), c.cleared ? 1u : 0u);
    if (c.opened) {
      // A second refused frame leaves the device lost, for the application
      // to restore later.
      EXPECT_EQ(g->IsRecovering(), !c.cleared);
      // The two large targets are reserved either way.
      EXPECT_EQ(g->GetImageCachePool()->FreeCaches().size(), 2u);
    }
    Graphics::Destroy();
    // The refusing host is a local of this round, so the fixture's host is put back before it goes
    // out of scope. The renderer that used it has been destroyed by then.
    Graphics::SetHost(&host_);
  }
}

}  // namespace

namespace {

// A frame the device refuses: a failed cooperative-level test or a failed
// BeginScene marks the device lost, with its warning, and draws nothing.
TEST_F(DeviceRecoveryTest, RefusedFramesMarkTheDeviceLost) {
  // Three ways to refuse a frame that all set the lost flag. Only the code for a device still lost
  // sets the not-ready flag as well; "not reset" and a plain BeginScene error leave it false,
  // since a reset may be tried at once.
  struct Case {
    pg::FaultPoint point;
    pg::Result code;
    const char* line;
    bool notReady;
  } cases[] = {
      {pg::FaultPoint::kTestCooperativeLevel, pg::kErrDeviceLost,
       "Failed D3D device TestCooperativeLevel! [D3DERR_DEVICELOST]", true},
      {pg::FaultPoint::kTestCooperativeLevel, pg::kErrDeviceNotReset,
       "Failed D3D device TestCooperativeLevel! [D3DERR_DEVICENOTRESET]", false},
      {pg::FaultPoint::kBeginScene, pg::kErrInvalidCall, "Failed D3D device BeginScene!", false},
  };
  for (const Case& c : cases) {
    Dx9Graphics& g = Open();
    Device().Faults().FailNext(c.point, 1, c.code);
    testing_util::LogCapture log;
    EXPECT_FALSE(g.BeginScene()) << c.line;
    EXPECT_TRUE(log.Contains(c.line, MSG_WARNING)) << c.line;
    EXPECT_TRUE(g.IsDeviceLost()) << c.line;
    EXPECT_EQ(g.IsLostNotReady(), c.notReady) << c.line;
    EXPECT_FALSE(g.IsRendering()) << c.line;
    // The fault was set for one call and is used up, so this second refusal comes from the
    // renderer's own lost flag and not from the device.
    EXPECT_FALSE(g.BeginScene()) << c.line;  // nothing until the device is restored
    Graphics::Destroy();
  }
}

// A screenshot that cannot be taken is logged and dropped: no callback, no
// file, and the next frame takes no shot.
TEST_F(DeviceRecoveryTest, AScreenshotThatCannotBeTakenIsDropped) {
  gfx_test::WorkingFolder folder;
  Dx9Graphics& g = Open();
  // The callback has no captures, so the counter must be static. It is set to 0 separately because
  // a static keeps its value if the test is run again in the same process.
  static int calls = 0;
  calls = 0;
  g.RequestScreenshot("shot", 0, [](ScreenshotRequest&) { ++calls; }, nullptr);
  // The shot needs a temporary surface to copy the frame into, and this makes its creation fail
  // once. The frame itself must go through undisturbed.
  Device().Faults().FailNext(pg::FaultPoint::kCreateSurface, 1);
  testing_util::LogCapture log;
  ASSERT_TRUE(g.BeginScene());
  g.EndScene();
  EXPECT_TRUE(log.Contains("Unable to take screenshot : failed to create temp surface", MSG_WARNING));
  EXPECT_TRUE(log.Contains("DX Error: D3DERR_INVALIDCALL", MSG_WARNING));
  EXPECT_EQ(g.PendingScreenshot(), nullptr);
  EXPECT_EQ(calls, 0);
  // Surface creation works again in this frame. A request that had been kept would now succeed,
  // write shot.png and raise the counter.
  ASSERT_TRUE(g.BeginScene());
  g.EndScene();
  EXPECT_FALSE(std::filesystem::exists("shot.png"));
  EXPECT_EQ(calls, 0);
}

}  // namespace
