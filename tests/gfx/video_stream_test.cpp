// Video streams: the clip catalogue, clips decoded into the stream's
// texture (read back from the recording device, and drawn through the real
// OpenGL device), the texture size and extents rules, the end event,
// looping, seeking, pausing, late frames, alpha clips, damaged clips, the
// sound handed to the push streams, and the renderer's hooks.
//
// Clips are made at run time by the clip maker's encoder. Time is driven by
// hand: each step ticks the video manager by a frame time, waits (bounded)
// until the decoder has caught up and updates the stream.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/log_capture.h"
#include "common/temp_dir.h"
#include "gfx/dx9_theora.h"
#include "gfx/image_cache.h"
#include "gfx/video_sound.h"
#include "gfx_fixture.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/texture_loader.h"
#include "platform/video/clip.h"
#include "platform/video/video_manager.h"
#include "res/game_rms.h"
#include "tools/clipmaker/clip_encoder.h"

namespace {

namespace pg = platform::gfx;
using clipmaker::ClipRecipe;

// Long enough for any decoding step on a loaded machine; a hang shows as a
// failed wait instead of a stuck test.
constexpr int kWaitMs = 20000;
// Compression keeps flat colour close; bar edges are not sampled.
constexpr int kTolerance = 24;

// Gives the largest difference over the red, green and blue bytes. The loop stops at shift 16, so
// the alpha byte takes no part: 0xFF102030 against 0x00102838 gives 8, and alpha has to be
// compared separately.
int ColourDistance(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    worst = std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
  return worst;
}

// Fields not set here keep the defaults of ClipRecipe. The tests set alpha, sound and keyframe
// interval on the returned recipe before encoding it. Clips made from it run at 12 frames a
// second, which is why the tests step by 1/12 s.
ClipRecipe Recipe(int w, int h, int frames, clipmaker::Pattern pattern = clipmaker::Pattern::kBars) {
  ClipRecipe recipe;
  recipe.width = w;
  recipe.height = h;
  recipe.frames = frames;
  recipe.pattern = pattern;
  recipe.quality = 63;
  return recipe;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // An ofstream does not make folders, and some tests remove the whole "video" folder between
  // cases, so the parent is made each time. The path needs a folder part.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before a test opens it as a clip.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A failed encoding is recorded as a test failure but does not stop the caller, which goes on with
// whatever bytes there are. headerBytes receives the length of the clip's leading headers, so that
// a test can cut the file right behind them.
std::vector<uint8_t> Encode(const ClipRecipe& recipe, size_t* headerBytes = nullptr) {
  std::vector<uint8_t> bytes;
  std::string error;
  EXPECT_TRUE(clipmaker::EncodeClip(recipe, &bytes, &error, headerBytes)) << error;
  return bytes;
}

void WriteClip(const std::string& path, const ClipRecipe& recipe) { WriteBytes(path, Encode(recipe)); }

// The texture's pixels as 0xAARRGGBB, rows of the texture's width.
std::vector<uint32_t> TexturePixels(const DX9Theora& stream) {
  std::vector<uint32_t> pixels;
  // A stream without a texture gives an empty vector. Callers that index the result must check for
  // that, as ShownFrame does through its size test.
  if (!stream.DeviceTexture()) return pixels;
  pg::SurfacePtr level;
  EXPECT_EQ(stream.DeviceTexture()->GetSurfaceLevel(0, &level), pg::kOk);
  EXPECT_EQ(pg::ReadSurfaceArgb(*level, &pixels, nullptr, nullptr), pg::kOk);
  return pixels;
}

// The picture columns checked: the middle of every bar, and of every matte
// strip of an alpha clip.
std::vector<int> BarCentres(const ClipRecipe& recipe) {
  std::vector<int> columns;
  // For a width of 64 the columns are 4, 12, 20 and so on up to 60, each four pixels away from the
  // edges of its bar.
  for (int bar = 0; bar < 8; ++bar) columns.push_back((2 * bar + 1) * recipe.width / 16);
  return columns;
}

// Fixture for streams running on the recording device. Each test gets an empty working folder for
// its clips, a fresh catalogue and a sound output that counts what is pushed. The catalogue, the
// video manager, the sound output and the game store are reached through static calls, so whatever
// a test leaves in them has to be undone in TearDown.
class VideoStreamTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    folder_ = std::make_unique<gfx_test::WorkingFolder>();
    // The catalogue is shared by the whole process. Without the reset, titles found by an earlier
    // test would still point at files of its folder.
    TheoraStream::ResetStreamCatalogue();
    gfx::SetVideoSoundOutput(&sound_);
  }

  void TearDown() override {
    // The test body's streams are locals and already gone here. The manager goes before the sound
    // output, the folder and the renderer, so that no clip is left working on them.
    TheoraStream::DestroyVideoManager();
    TheoraStream::ResetStreamCatalogue();
    // sound_ is a member of the fixture and dies with it, so the global pointer to it must not
    // outlast the test.
    gfx::SetVideoSoundOutput(nullptr);
    Graphics::SetVideoFactory(nullptr, nullptr);
    // Covers a test that installs a local store and leaves early through a failed ASSERT, before
    // its own reset at the end.
    GameRMS::SetInstance(nullptr);
    folder_.reset();
    RendererTest::TearDown();
  }

  // The result of Load is dropped on purpose of the callers: a stream comes back even when no clip
  // could be opened, and the tests look at HasClip to tell the cases apart.
  static std::unique_ptr<DX9Theora> Load(const std::string& name) {
    auto stream = std::make_unique<DX9Theora>();
    stream->Load(name);
    return stream;
  }

  // Waits until the decoder has done all it can at the present clock.
  static void WaitForDecoder(const TheoraStream& stream) {
    // A stream without a clip has nothing to wait for. A failed ASSERT here leaves this function
    // only, so the test records the failure and carries on.
    if (stream.GetClip()) {
      ASSERT_TRUE(stream.GetClip()->WaitUntilIdle(kWaitMs));
    }
  }

  // One frame of the game: the video manager's tick, then the update.
  static void Step(TheoraStream& stream, float seconds) {
    // The order matters. The tick moves the clock, the wait lets the worker thread decode what the
    // new time asks for, and only then does Update pick a frame. Without the wait the frame shown
    // would depend on how fast the thread happened to run.
    TheoraStream::TickVideoManager(seconds);
    WaitForDecoder(stream);
    stream.Update();
  }

  // Which frame of a solid-colour clip (of at most 8 frames' colours) the
  // texture shows, -1 when none matches.
  static int ShownFrame(const DX9Theora& stream, const ClipRecipe& recipe) {
    const std::vector<uint32_t> pixels = TexturePixels(stream);
    // Samples the middle of the picture. A half-size texture holds the picture at half scale, so
    // the middle of a 32 pixel wide clip is column 8 there instead of 16.
    const int x = stream.IsHalfSize() ? recipe.width / 4 : recipe.width / 2;
    const int y = stream.IsHalfSize() ? recipe.height / 4 : recipe.height / 2;
    // Rows are as wide as the texture, which may be wider than the picture. With a texture width
    // of 32, the point (16, 16) is at 16 * 32 + 16 = 528.
    const size_t at = static_cast<size_t>(y) * stream.GetTextureWidth() + x;
    // Also catches the empty vector of a stream without a texture.
    if (at >= pixels.size()) return -1;
    // The first colour within the tolerance wins, so the frames' colours have to differ by more
    // than that. Frames from number 8 on cannot be reported, and tests with longer clips check the
    // early frames.
    for (int f = 0; f < 8; ++f)
      if (ColourDistance(pixels[at], clipmaker::PatternColour(recipe, f, x, y)) <= kTolerance) return f;
    return -1;
  }

  std::unique_ptr<gfx_test::WorkingFolder> folder_;
  gfx::CountingVideoSoundOutput sound_;
};

// --- The catalogue ------------------------------------------------------

TEST_F(VideoStreamTest, LaterClipFoldersOverrideEarlierOnesByTitle) {
  Open();
  // Sizes tell the files apart.
  WriteClip("video/intro.ogv", Recipe(64, 48, 2));
  // The same title lies in all three folders. The expected order of precedence is distro over
  // ce_video over video, whatever order the files were written in.
  WriteClip("ce_video/intro.ogv", Recipe(48, 32, 2));
  WriteClip("distro/intro.ogv", Recipe(32, 32, 2));
  WriteClip("video/logo.ogv", Recipe(16, 16, 2));
  WriteClip("video/middle.ogv", Recipe(16, 16, 2));
  WriteClip("ce_video/middle.ogv", Recipe(16, 16, 2));
  // Clips with the extension .oga are listed under their title just like .ogv ones.
  WriteClip("ce_video/bonus.oga", Recipe(16, 16, 2));
  WriteClip("other/loose.ogv", Recipe(16, 16, 2));

  struct Case {
    const char* name;
    const char* path;  // null: no record
  } cases[] = {
      {"intro", "distro/intro.ogv"},
      {"INTRO", "distro/intro.ogv"},
      // A path to a known title gives the catalogue's file.
      {"video/intro.ogv", "distro/intro.ogv"},
      {"ce_video/intro.ogv", "distro/intro.ogv"},
      {"logo", "video/logo.ogv"},
      {"middle", "ce_video/middle.ogv"},
      {"bonus", "ce_video/bonus.oga"},
      {"", nullptr},
      {"nothing", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StreamInfo* info = TheoraStream::FindStream(c.name);
    if (!c.path) {
      // Neither an empty name nor a bare title that no folder holds may make a record, which the
      // count after the loop confirms.
      EXPECT_EQ(info, nullptr);
      continue;
    }
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->path, c.path);
    EXPECT_TRUE(info->exists);
  }
  // A reference, so the second count further down sees the records added in between.
  StreamCatalogue& catalogue = TheoraStream::GetStreamCatalogue();
  EXPECT_EQ(catalogue.Count(), 4);  // intro, logo, middle, bonus: a bare unknown name adds nothing

  // A path outside the folders is added under its title when asked for;
  // a missing one is remembered as missing.
  StreamInfo* loose = TheoraStream::FindStream("other/loose.ogv");
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->title, "loose");
  // Once added, the clip is found by its bare title too, and it is the same record, not a second
  // one.
  EXPECT_EQ(TheoraStream::FindStream("loose"), loose);
  EXPECT_EQ(TheoraStream::FindStream("other/missing.ogv"), nullptr);
  EXPECT_EQ(TheoraStream::FindStream("missing"), nullptr);
  // The four titles from the folders plus "loose" and "missing". The missing one takes a record
  // although its lookups answer null.
  EXPECT_EQ(catalogue.Count(), 6);

  // Asking for the file in "video/" opens the one in "distro/".
  auto stream = Load("video/intro.ogv");
  EXPECT_TRUE(stream->HasClip());
  EXPECT_EQ(stream->GetName(), "distro/intro.ogv");
  // The three intro files are 64, 48 and 32 wide, so 32 proves that the one from distro was
  // opened.
  EXPECT_EQ(stream->GetWidth(), 32);
  // The lookups above did not count as openings; only the Load did.
  EXPECT_EQ(stream->GetStreamInfo()->openCount, 1);
}

// --- The texture --------------------------------------------------------

TEST_F(VideoStreamTest, TextureSizeFollowsTheStrideAndHeightAndHalvesWhenMemoryIsShort) {
  struct Case {
    const char* what;
    int w, h;  // the picture
    bool alpha, lowMemoryFlag, sixteenBit;
    uint32_t textureMemory;
    int texW, texH;
    pg::Format format;
    bool halfSize;
    // The part of the texture the picture covers: 640 / 1024 = 0.625 and 360 / 512 = 0.703125.
    // Half size leaves them as they are, since 320 / 512 is 0.625 too. One row still gets a
    // texture two high, hence v = 0.5.
    float u, v;
  } cases[] = {
      {"640x360 colour", 640, 360, false, false, false, 512u << 20, 1024, 512, pg::Format::kX8R8G8B8, false, 0.625f,
       0.703125f},
      {"640x360 alpha", 640, 360, true, false, false, 512u << 20, 1024, 512, pg::Format::kA8R8G8B8, false, 0.625f,
       0.703125f},
      {"low memory flag", 640, 360, false, true, false, 512u << 20, 512, 256, pg::Format::kX8R8G8B8, true, 0.625f,
       0.703125f},
      {"alpha, low memory flag", 640, 360, true, true, false, 512u << 20, 512, 256, pg::Format::kA8R8G8B8, true,
       0.625f, 0.703125f},
      // 1024 x 512 x 6 bytes are more than the device has free.
      {"little texture memory", 640, 360, false, false, false, 1u << 20, 512, 256, pg::Format::kX8R8G8B8, true,
       0.625f, 0.703125f},
      {"sixteen-bit back buffer", 640, 360, false, true, true, 512u << 20, 1024, 512, pg::Format::kR5G6B5, false,
       0.625f, 0.703125f},
      // The matte needs its alpha byte whatever the back buffer's depth.
      {"alpha, sixteen-bit back buffer", 640, 360, true, false, true, 512u << 20, 1024, 512, pg::Format::kA8R8G8B8,
       false, 0.625f, 0.703125f},
      {"small", 60, 20, false, false, false, 512u << 20, 64, 32, pg::Format::kX8R8G8B8, false, 0.9375f, 0.625f},
      {"one row", 16, 1, false, false, false, 512u << 20, 16, 2, pg::Format::kX8R8G8B8, false, 1.0f, 0.5f},
  };
  Dx9Graphics& g = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClipRecipe recipe = Recipe(c.w, c.h, 1);
    recipe.alpha = c.alpha;
    const std::string name = std::string("video/size.") + (c.alpha ? "oga" : "ogv");
    // The cases share the title "size" under two extensions. Removing the folder and resetting the
    // catalogue keeps a clip of the previous case from being opened instead.
    std::filesystem::remove_all("video");
    WriteClip(name, recipe);
    TheoraStream::ResetStreamCatalogue();
    // The renderer's flags and the free memory must be set before Load, which picks the size and
    // format of the texture. The table expects a sixteen-bit colour texture to stay at full size
    // even with the low memory flag set.
    g.lowTextureMemory = c.lowMemoryFlag;
    g.sixteenBitBackBuffer = c.sixteenBit;
    // For the 1 << 20 case the device reports 1,048,576 bytes free, while 1024 x 512 x 6 is
    // 3,145,728, so the texture is halved without the flag.
    Device().SetAvailableTextureMem(c.textureMemory);
    // Counted before Load, because loading a half-size stream empties this list. In the other
    // cases the number has to be unchanged afterwards.
    const size_t freeCaches = g.GetImageCachePool()->FreeCaches().size();

    auto stream = Load(name);
    ASSERT_TRUE(stream->HasClip());
    ASSERT_TRUE(stream->DeviceTexture());
    pg::SurfaceDesc desc;
    ASSERT_EQ(stream->DeviceTexture()->GetLevelDesc(0, &desc), pg::kOk);
    EXPECT_EQ(desc.width, static_cast<uint32_t>(c.texW));
    EXPECT_EQ(desc.height, static_cast<uint32_t>(c.texH));
    EXPECT_EQ(desc.format, c.format);
    EXPECT_EQ(desc.usage & pg::kUsageDynamic, pg::kUsageDynamic);
    EXPECT_EQ(desc.pool, pg::Pool::kDefault);
    EXPECT_EQ(stream->IsHalfSize(), c.halfSize);
    EXPECT_EQ(stream->IsSixteenBit(), c.format == pg::Format::kR5G6B5);
    EXPECT_FLOAT_EQ(stream->GetUExtent(), c.u);
    EXPECT_FLOAT_EQ(stream->GetVExtent(), c.v);
    // The render-target caches give up their memory before a half-size texture.
    EXPECT_EQ(g.GetImageCachePool()->FreeCaches().size(), c.halfSize ? 0u : freeCaches);
    // The picture's size in screen fractions of 800 x 600.
    EXPECT_FLOAT_EQ(stream->GetSize().x, c.w / 800.0f);
    EXPECT_FLOAT_EQ(stream->GetSize().y, c.h / 600.0f);
    // Made cleared.
    const std::vector<uint32_t> pixels = TexturePixels(*stream);
    // No Update has run yet, so this is the state the texture was made in. The mask leaves out the
    // top byte, which carries no meaning in the formats without alpha.
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xFFFFFFu) == 0; }));
  }
}

// Decodes the first frame in every combination of format and size and compares sampled texels with
// the colours the clip maker says it encoded. The clips are 64 x 48, so the sampled columns sit in
// the middle of bars eight pixels wide.
TEST_F(VideoStreamTest, FramesAreCopiedIntoTheTextureInEveryLayout) {
  struct Case {
    const char* what;
    bool alpha, lowMemory, sixteenBit;
    // Sixteen-bit textures get 8 more because red and blue keep five bits there, which makes
    // neighbouring values 8 apart.
    int tolerance;
  } cases[] = {
      {"colour", false, false, false, kTolerance},
      {"colour, half size", false, true, false, kTolerance},
      {"sixteen-bit", false, false, true, kTolerance + 8},
      {"alpha", true, false, false, kTolerance},
      {"alpha, half size", true, true, false, kTolerance},
  };
  Dx9Graphics& g = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClipRecipe recipe = Recipe(64, 48, 3);
    recipe.alpha = c.alpha;
    const std::string name = std::string("video/layout.") + (c.alpha ? "oga" : "ogv");
    std::filesystem::remove_all("video");
    WriteClip(name, recipe);
    TheoraStream::ResetStreamCatalogue();
    g.lowTextureMemory = c.lowMemory;
    g.sixteenBitBackBuffer = c.sixteenBit;

    auto stream = Load(name);
    ASSERT_TRUE(stream->HasClip());
    // Load makes the texture but copies no picture into it. The stream becomes ready with the
    // Update that uploads the first frame.
    EXPECT_FALSE(stream->IsReady());
    WaitForDecoder(*stream);
    stream->Update();
    ASSERT_TRUE(stream->IsReady());
    EXPECT_TRUE(stream->IsUploaded());
    EXPECT_EQ(stream->GetClip()->DisplayedFrames(), 1);

    const std::vector<uint32_t> pixels = TexturePixels(*stream);
    const int k = stream->IsHalfSize() ? 2 : 1;
    const size_t texW = static_cast<size_t>(stream->GetTextureWidth());
    // For 48 rows these are 1, 24 and 46: close to both edges and the middle, so that a shifted or
    // flipped copy shows up.
    for (int y : {1, recipe.height / 2, recipe.height - 2}) {
      for (int x : BarCentres(recipe)) {
        // Half size keeps every second pixel of every second row.
        const int sx = x / k * k, sy = y / k * k;
        // At half size the point (12, 1) is read from texel (6, 0), which holds the picture's
        // pixel (12, 0). That is why the expected colour is taken at sx, sy and not at x, y.
        const uint32_t got = pixels[static_cast<size_t>(y / k) * texW + static_cast<size_t>(x / k)];
        EXPECT_LE(ColourDistance(got, clipmaker::ExpectedColour(recipe, 0, sx, sy)), c.tolerance)
            << "at (" << x << ", " << y << ") got " << std::hex << got;
        // ColourDistance ignores the top byte, so the matte gets a check of its own.
        if (c.alpha) {
          const int alpha = static_cast<int>(got >> 24);
          EXPECT_LE(std::abs(alpha - clipmaker::MatteAlpha(recipe, sx, sy)), kTolerance)
              << "alpha at (" << x << ", " << y << ")";
        }
      }
    }
  }
}

// A texture the device refuses leaves a stream that plays on without a
// picture; a refused lock loses that one frame only.
TEST_F(VideoStreamTest, TextureFailuresCostThePictureNotThePlayback) {
  Open();
  const ClipRecipe recipe = Recipe(32, 32, 4, clipmaker::Pattern::kSolid);
  WriteClip("video/refused.ogv", recipe);
  {
    SCOPED_TRACE("texture refused");
    testing_util::LogCapture log;
    // Armed before Load, because that is where the texture is created. The count of 1 lets the
    // second block create its texture normally.
    Device().Faults().FailNext(pg::FaultPoint::kCreateTexture, 1, pg::kErrOutOfVideoMemory);
    auto stream = Load("refused");
    ASSERT_TRUE(stream->HasClip());
    EXPECT_FALSE(stream->DeviceTexture());
    EXPECT_TRUE(log.Contains("Unable to create theora texture : D3DERR_OUTOFVIDEOMEMORY", MSG_ERROR));
    // Streams loop by default, and a looping one would never report that it is done.
    stream->SetLooping(false);
    WaitForDecoder(*stream);
    stream->Update();
    EXPECT_FALSE(stream->IsReady());
    EXPECT_FALSE(stream->IsUploaded());
    EXPECT_EQ(stream->GetClip()->DisplayedFrames(), 1);
    // The four frames need fewer than eight steps. The bound turns a clip that does not end into a
    // failure instead of an endless loop.
    for (int i = 0; i < 8 && !stream->IsDone(); ++i) Step(*stream, 1.0f / 12.0f);
    EXPECT_TRUE(stream->IsDone());
    // All four frames are counted as displayed although no picture could be shown: the clip's
    // clock and queue do not depend on the texture.
    EXPECT_EQ(stream->GetClip()->DisplayedFrames(), 4);
    EXPECT_FALSE(stream->IsReady());
  }
  {
    SCOPED_TRACE("lock refused");
    testing_util::LogCapture log;
    auto stream = Load("refused");
    ASSERT_TRUE(stream->DeviceTexture());
    // Armed after Load, so the refused lock is the one for copying the first frame. It is used up
    // by the Update below, and the later read-back and frame copies work again.
    Device().Faults().FailNext(pg::FaultPoint::kLock, 1);
    WaitForDecoder(*stream);
    stream->Update();
    EXPECT_TRUE(log.Contains("Unable to lock rect!", MSG_WARNING));
    EXPECT_FALSE(stream->IsUploaded());
    EXPECT_FALSE(stream->IsReady());
    const std::vector<uint32_t> pixels = TexturePixels(*stream);  // still as made: cleared
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p & 0xFFFFFFu) == 0; }));
    Step(*stream, 1.0f / 12.0f);
    EXPECT_TRUE(stream->IsReady());
    // Frame 0 is lost for good. The next step shows frame 1 and does not try the old one again.
    EXPECT_EQ(ShownFrame(*stream, recipe), 1);
  }
}

// The same picture through the real OpenGL device: the stream is bound and
// drawn over the screen with its extents, then the back buffer is read.
TEST_F(VideoStreamTest, StreamDrawnThroughOpenGlShowsTheClip) {
  constexpr int kW = 64, kH = 48;
  std::string why;
  // Open() would give the recording device, so this test builds its renderer by hand on the OpenGL
  // system. A machine without a context fails the test; it is not skipped.
  auto system = pg::CreateHeadlessGlSystem(kW, kH, &why);
  if (!system) GTEST_FAIL() << "no OpenGL 3.3 context here (" << why << "); run with SDL_VIDEODRIVER=offscreen";
  // Base size and display both equal the picture's size, so the stream's size is 1 x 1 in screen
  // fractions and each picture pixel lands on one screen pixel.
  host_.baseWidth = kW;
  host_.baseHeight = kH;
  graphics_ = new Dx9Graphics(std::move(system));
  Graphics::SetInstance(graphics_);
  graphics_->RegisterImageFormats();
  ASSERT_TRUE(graphics_->Init());
  ASSERT_TRUE(graphics_->OpenDisplay(kW, kH, false));
  Dx9Graphics& g = *graphics_;

  for (bool alpha : {false, true}) {
    SCOPED_TRACE(alpha ? "alpha" : "colour");
    ClipRecipe recipe = Recipe(kW, kH, 2);
    recipe.alpha = alpha;
    // Titles differ: a path to a known title opens the catalogue's file.
    const std::string name = alpha ? "video/drawn_alpha.oga" : "video/drawn.ogv";
    WriteClip(name, recipe);
    auto stream = Load(name);
    ASSERT_TRUE(stream->HasClip());
    WaitForDecoder(*stream);
    stream->Update();
    ASSERT_TRUE(stream->IsReady());

    // Three different channel values that are not zero, so that the background can be recognised
    // where the matte lets it through.
    constexpr uint32_t kClear = 0xFF204060u;
    ASSERT_TRUE(g.BeginScene());
    g.ResetRenderStates();
    g.Clear(kClear, 0.0f, 0, 1, false, false);
    // With filtering on, a texel could be mixed with its neighbours and the comparison by single
    // pixels would blur.
    g.SetFiltering(false);
    g.SetTexture(0, stream.get());
    ScreenVertex* v = GetScratchVertices();
    // The quad covers the screen but samples the texture just up to the extents. With 0 to 1 the
    // unused border of the texture would be drawn as well.
    BuildScreenQuad({0, 0}, stream->GetSize(), {0, 0}, {stream->GetUExtent(), stream->GetVExtent()}, 0xFFFFFFFFu, v);
    g.DrawArray(v, 6, Graphics::kTriangleList);
    g.EndScene();
    pg::SurfacePtr back;
    // The back buffer is read before Present, as its contents need not survive presenting.
    ASSERT_EQ(g.Device()->GetBackBuffer(&back), pg::kOk);
    std::vector<uint32_t> screen;
    uint32_t sw = 0, sh = 0;
    ASSERT_EQ(pg::ReadSurfaceArgb(*back, &screen, &sw, &sh), pg::kOk);
    ASSERT_EQ(sw, static_cast<uint32_t>(kW));
    EXPECT_TRUE(g.Present());

    for (int y : {1, kH / 2, kH - 2}) {
      for (int x : BarCentres(recipe)) {
        const int sx = x;
        const uint32_t colour = clipmaker::ExpectedColour(recipe, 0, x, y);
        uint32_t want = colour;
        if (alpha) {
          // The expected result of ordinary alpha blending over the clear colour. With a matte of
          // 128, a channel of 200 over 32 gives 100.4 + 15.9 = 116.3; adding 0.5 and truncating
          // rounds it to 116.
          const float a = clipmaker::MatteAlpha(recipe, x, y) / 255.0f;
          want = 0;
          for (int shift = 0; shift <= 16; shift += 8) {
            const float mixed = ((colour >> shift) & 0xFF) * a + ((kClear >> shift) & 0xFF) * (1.0f - a);
            want |= static_cast<uint32_t>(mixed + 0.5f) << shift;
          }
        }
        const uint32_t got = screen[static_cast<size_t>(y) * kW + sx];
        EXPECT_LE(ColourDistance(got, want), kTolerance + 4)
            << "at (" << sx << ", " << y << ") got " << std::hex << got << " want " << want;
      }
    }
  }
}

// --- Playing ------------------------------------------------------------

TEST_F(VideoStreamTest, EndEventFiresOnceWithoutLoopingAndOncePerPassWhenLooping) {
  Open();
  const ClipRecipe recipe = Recipe(32, 32, 6, clipmaker::Pattern::kSolid);
  WriteClip("video/short.ogv", recipe);
  for (bool looping : {false, true}) {
    SCOPED_TRACE(looping ? "looping" : "once");
    auto stream = Load("short");
    ASSERT_TRUE(stream->HasClip());
    EXPECT_TRUE(stream->IsLooping());  // the default
    stream->SetLooping(looping);
    int ends = 0;
    // The callback captures nothing and reaches the counter through the owner pointer given at
    // subscription.
    stream->EndEvent().Subscribe(&ends, [](TheoraStream* sender, void* owner, intptr_t) {
      EXPECT_NE(sender, nullptr);
      ++*static_cast<int*>(owner);
    });
    std::vector<int> shown;
    WaitForDecoder(*stream);
    stream->Update();
    // Frame 0 is due at time 0, so it appears with the first Update without any tick.
    shown.push_back(ShownFrame(*stream, recipe));
    // Two and a half passes of frames.
    for (int i = 1; i < 15; ++i) {
      Step(*stream, 1.0f / 12.0f);
      shown.push_back(ShownFrame(*stream, recipe));
    }
    if (looping) {
      // Each pass ends after its sixth frame, and the next update shows
      // frame 0 again.
      EXPECT_EQ(ends, 2);
      EXPECT_FALSE(stream->IsDone());
      const std::vector<int> want = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2};
      EXPECT_EQ(shown, want);
    } else {
      // The clip ends after its sixth frame. The updates that follow must not raise the event
      // again.
      EXPECT_EQ(ends, 1);
      EXPECT_TRUE(stream->IsDone());
      EXPECT_EQ(stream->GetClip()->DisplayedFrames(), 6);
      EXPECT_EQ(shown.back(), 5);  // the last frame stays up
    }
  }
}

TEST_F(VideoStreamTest, PausedClipStandsStillAndResumesWhereItWas) {
  Open();
  const ClipRecipe recipe = Recipe(32, 32, 8, clipmaker::Pattern::kSolid);
  WriteClip("video/pause.ogv", recipe);
  auto stream = Load("pause");
  WaitForDecoder(*stream);
  stream->Update();
  Step(*stream, 1.0f / 12.0f);
  ASSERT_EQ(ShownFrame(*stream, recipe), 1);
  EXPECT_FALSE(stream->IsPaused());
  stream->SetPaused(true);
  EXPECT_TRUE(stream->IsPaused());
  const float time = stream->GetCurrentTime();
  // Five frame times pass for the manager, but the paused clip's clock does not count them.
  for (int i = 0; i < 5; ++i) Step(*stream, 1.0f / 12.0f);
  EXPECT_EQ(ShownFrame(*stream, recipe), 1);
  EXPECT_FLOAT_EQ(stream->GetCurrentTime(), time);
  // Frames 0 and 1; the updates during the pause showed nothing new.
  EXPECT_EQ(stream->GetClip()->DisplayedFrames(), 2);
  stream->SetPaused(false);
  Step(*stream, 1.0f / 12.0f);
  // The clip goes on with the very next frame. Had the paused time been made up for, a later one
  // would be up.
  EXPECT_EQ(ShownFrame(*stream, recipe), 2);
  EXPECT_GT(stream->GetCurrentTime(), time);
}

// Seeks forward, before the start and past the end. In each case the decoder has to be waited for
// before Update, because the frame for the new time is decoded on a worker thread.
TEST_F(VideoStreamTest, SeekShowsTheFrameAtTheTimeAndKeepsAPausedClockPaused) {
  Open();
  const ClipRecipe recipe = Recipe(32, 32, 8, clipmaker::Pattern::kSolid);
  WriteClip("video/seek.ogv", recipe);
  auto stream = Load("seek");
  stream->SetLooping(false);
  WaitForDecoder(*stream);
  stream->Update();
  stream->SetPaused(true);
  EXPECT_TRUE(stream->Seek(0.5f));  // frame 6 at 12 frames a second
  EXPECT_TRUE(stream->IsPaused());
  WaitForDecoder(*stream);
  stream->Update();
  EXPECT_EQ(ShownFrame(*stream, recipe), 6);
  EXPECT_FLOAT_EQ(stream->GetCurrentTime(), 0.5f);
  // Back to the start.
  EXPECT_TRUE(stream->Seek(-3.0f));
  WaitForDecoder(*stream);
  stream->Update();
  EXPECT_EQ(ShownFrame(*stream, recipe), 0);
  // A time before the start is clamped to 0 and does not fail the seek.
  EXPECT_FLOAT_EQ(stream->GetCurrentTime(), 0.0f);

  // A seek past the end is clamped to it: the clip ends.
  stream->SetPaused(false);
  // Subscribed here so that the count covers nothing but the end reached by the last seek.
  int ends = 0;
  stream->EndEvent().Subscribe(&ends, [](TheoraStream*, void* owner, intptr_t) { ++*static_cast<int*>(owner); });
  EXPECT_TRUE(stream->Seek(100.0f));
  for (int i = 0; i < 4 && !stream->IsDone(); ++i) Step(*stream, 1.0f / 12.0f);
  EXPECT_TRUE(stream->IsDone());
  EXPECT_EQ(ends, 1);

  stream->Close();
  // After Close the stream object lives on without a clip, and its calls answer false instead of
  // touching one.
  EXPECT_FALSE(stream->Seek(1.0f));
  EXPECT_FALSE(stream->WaitForFrame(1, 3));
  EXPECT_FALSE(stream->IsPaused());
}

// Steps a clip that stands still by one frame: the call moves the clock to the time of the next
// decoded frame, 1/12 s, and leaves the clip paused. Showing the frame still takes an Update.
TEST_F(VideoStreamTest, WaitForFrameMovesAPausedClipOnToItsNextFrame) {
  Open();
  const ClipRecipe recipe = Recipe(32, 32, 8, clipmaker::Pattern::kSolid);
  WriteClip("video/wait.ogv", recipe);
  auto stream = Load("wait");
  WaitForDecoder(*stream);
  stream->Update();
  stream->SetPaused(true);
  // Makes sure a decoded frame is queued, so that the result below does not hang on the speed of
  // the worker thread.
  ASSERT_TRUE(stream->GetClip()->WaitForFrames(1, kWaitMs));
  EXPECT_TRUE(stream->WaitForFrame(1, 3));
  EXPECT_TRUE(stream->IsPaused());
  EXPECT_NEAR(stream->GetClip()->Time(), 1.0 / 12.0, 1e-6);
  stream->Update();
  EXPECT_EQ(ShownFrame(*stream, recipe), 1);
  // The frame that is due answers at once.
  ASSERT_TRUE(stream->GetClip()->WaitForFrames(1, kWaitMs));
  // From 1/12 to 2/12 s, the exact time of frame 2, so that frame is already due when it is waited
  // for.
  stream->Seek(stream->GetCurrentTime() + 1.0f / 12.0f);
  ASSERT_TRUE(stream->GetClip()->WaitForFrames(1, kWaitMs));
  EXPECT_TRUE(stream->WaitForFrame(1, 1));
}

TEST_F(VideoStreamTest, LateFramesAreDroppedAndTheDueOneShown) {
  Open();
  const ClipRecipe recipe = Recipe(32, 32, 12, clipmaker::Pattern::kSolid);
  WriteClip("video/late.ogv", recipe);
  auto stream = Load("late");
  WaitForDecoder(*stream);
  stream->Update();
  ASSERT_EQ(ShownFrame(*stream, recipe), 0);
  // A frame of half a second: frames 1 to 4 are more than 0.1 s late.
  Step(*stream, 0.5f);
  // Frame 4 belongs to 0.333 s and is 0.167 s late, so it is dropped. Frame 5 belongs to 0.417 s
  // and is 0.083 s late, still within the limit, so it is shown although frame 6 is due as well.
  EXPECT_EQ(ShownFrame(*stream, recipe), 5);
  EXPECT_EQ(stream->GetClip()->DroppedFrames(), 4);
  // The clock stays at 0.5 s. An update shows one frame at most, so frame 6 comes with this one.
  Step(*stream, 0.0f);
  EXPECT_EQ(ShownFrame(*stream, recipe), 6);
  // Frames 0, 5 and 6. Dropped frames are counted separately.
  EXPECT_EQ(stream->GetClip()->DisplayedFrames(), 3);
}

// --- Damaged clips --------------------------------------------------------

TEST_F(VideoStreamTest, DamagedClipsLogAndFallBackWithoutHanging) {
  Open();
  size_t headerBytes = 0;
  ClipRecipe recipe = Recipe(32, 32, 12);
  recipe.keyframeInterval = 4;
  const std::vector<uint8_t> good = Encode(recipe, &headerBytes);
  ASSERT_GT(headerBytes, 0u);
  std::vector<uint8_t> noise(2048);
  uint32_t x = 99;
  // A linear congruential generator that wraps at 32 bits. The fixed start value makes the same
  // noise on every run, and the top byte is taken because the low bits of such a generator repeat
  // quickly.
  for (uint8_t& b : noise) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  WriteBytes("video/noise.ogv", noise);
  WriteBytes("video/headers.ogv", std::vector<uint8_t>(good.begin(), good.begin() + headerBytes));
  WriteBytes("video/cut.ogv",
             std::vector<uint8_t>(good.begin(), good.begin() + headerBytes + (good.size() - headerBytes) / 2));
  // A changed copy; the good bytes were already used for the cut files above.
  std::vector<uint8_t> scrambled = good;
  ASSERT_TRUE(clipmaker::ScrambleVideoPage(&scrambled, 0, 4242));
  WriteBytes("video/scrambled.ogv", scrambled);

  // Files that hold no playable clip give a stream without clip.
  for (const char* name : {"noise", "headers"}) {
    SCOPED_TRACE(name);
    testing_util::LogCapture log;
    auto stream = Load(name);
    EXPECT_FALSE(stream->HasClip());
    // Done from the start, so code that waits for the end of a clip is not held up by a file that
    // cannot be opened.
    EXPECT_TRUE(stream->IsDone());
    EXPECT_FALSE(stream->IsReady());
    EXPECT_TRUE(stream->Update());
    EXPECT_TRUE(log.Contains(std::string("Unable to open clip video/") + name + ".ogv", MSG_WARNING));
  }

  {
    SCOPED_TRACE("cut in the middle");
    testing_util::LogCapture log;
    auto stream = Load("cut");
    ASSERT_TRUE(stream->HasClip());
    stream->SetLooping(false);
    int ends = 0;
    stream->EndEvent().Subscribe(&ends, [](TheoraStream*, void* owner, intptr_t) { ++*static_cast<int*>(owner); });
    WaitForDecoder(*stream);
    stream->Update();
    // Half of the data holds fewer than the 12 frames, so 30 steps are ample for reaching the end.
    for (int i = 0; i < 30 && !stream->IsDone(); ++i) Step(*stream, 1.0f / 12.0f);
    EXPECT_TRUE(stream->IsDone());
    EXPECT_EQ(ends, 1);
    // The frames before the cut are still played; those behind it are missing, and the clip ends
    // normally with a single event.
    EXPECT_GT(stream->GetClip()->DisplayedFrames(), 0);
    EXPECT_LT(stream->GetClip()->DisplayedFrames(), 12);
    EXPECT_TRUE(log.Contains("Clip video/cut.ogv: ", MSG_WARNING));
  }

  // A clip whose first frame never comes: given up, once, and never
  // started again although it loops.
  for (bool timeout : {false, true}) {
    SCOPED_TRACE(timeout ? "ten seconds without a first frame" : "ends before its first frame");
    testing_util::LogCapture log;
    auto stream = Load("scrambled");
    ASSERT_TRUE(stream->HasClip());
    int ends = 0;
    stream->EndEvent().Subscribe(&ends, [](TheoraStream*, void* owner, intptr_t) { ++*static_cast<int*>(owner); });
    WaitForDecoder(*stream);
    // Moves the fixture's clock beyond the ten seconds a clip may take to start. The ticks in Step
    // alone add up to less than half a second.
    if (timeout) clock_.Advance(10.5);
    for (int i = 0; i < 5; ++i) Step(*stream, 1.0f / 12.0f);
    EXPECT_TRUE(stream->IsAborted());
    EXPECT_TRUE(stream->IsDone());
    EXPECT_FALSE(stream->IsReady());
    // Five updates ran, yet the event and the log line come once: the first update that gives up
    // marks the stream as aborted.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(log.Count(timeout ? "Waited too long to start, aborting clip video/scrambled.ogv"
                                : "Clip ended before its first frame, aborting clip video/scrambled.ogv"),
              1u);
  }
}

// --- Sound ----------------------------------------------------------------

TEST_F(VideoStreamTest, SoundGoesToAPushStreamThatStartsOnlyWhileTheWindowIsActive) {
  Open();
  // 24 frames are two seconds, longer than the 18 frame times that run unpaused on the second
  // stream, so its sound does not end before the last check.
  ClipRecipe recipe = Recipe(32, 32, 24);
  recipe.toneHz = 440.0;
  recipe.audioRate = 22050;
  recipe.audioChannels = 2;
  WriteClip("video/tone.ogv", recipe);

  // Without an audio device no stream is made; the picture plays all the same.
  sound_.deviceReady = false;
  {
    auto stream = Load("tone");
    WaitForDecoder(*stream);
    stream->Update();
    Step(*stream, 1.0f / 12.0f);
    EXPECT_TRUE(stream->IsReady());
    EXPECT_EQ(sound_.StreamCount(), 0);
  }

  sound_.deviceReady = true;
  // Declared before the store, so the folder is removed after the store is gone.
  testing_util::TempDir saves;
  GameRMS store(saves.Path(), "video.rms");
  store.SetSoundVolume(40.0f);
  GameRMS::SetInstance(&store);
  host_.active = false;
  auto stream = Load("tone");
  ASSERT_EQ(sound_.StreamCount(), 1);
  const uint32_t handle = sound_.LastHandle();
  // The record belongs to the counting output and not to the video stream, so it can still be read
  // after Close.
  const gfx::CountedSoundStream* counted = sound_.Stream(handle);
  EXPECT_EQ(counted->frequency, 22050);
  EXPECT_EQ(counted->channels, 2);
  WaitForDecoder(*stream);
  stream->Update();
  for (int i = 0; i < 3; ++i) Step(*stream, 1.0f / 12.0f);
  // Queued, not started.
  EXPECT_GT(counted->bytes, 0u);
  // Two channels of four-byte floats are 8 bytes, so every push has to hold whole stereo frames.
  EXPECT_EQ(counted->bytes % (2 * sizeof(float)), 0u);
  EXPECT_EQ(counted->plays, 0);

  host_.active = true;
  for (int i = 0; i < 3; ++i) Step(*stream, 1.0f / 12.0f);
  EXPECT_GT(counted->plays, 0);
  EXPECT_TRUE(counted->playing);
  // The store keeps the volume in percent: 40 becomes 0.4.
  EXPECT_FLOAT_EQ(counted->volume, 0.4f);

  // A paused clip pushes nothing.
  stream->SetPaused(true);
  const uint64_t before = counted->bytes;
  for (int i = 0; i < 12; ++i) Step(*stream, 1.0f / 12.0f);
  EXPECT_EQ(counted->bytes, before);
  stream->SetPaused(false);
  for (int i = 0; i < 12; ++i) Step(*stream, 1.0f / 12.0f);
  EXPECT_GT(counted->bytes, before);

  stream->Close();
  EXPECT_TRUE(counted->freed);
  // The store is a local, so the global pointer is cleared before it goes out of scope.
  GameRMS::SetInstance(nullptr);
}

// Two fallbacks: without a window handler the sound is queued but not started, as with an inactive
// window, and without a game store the volume is 1.
TEST_F(VideoStreamTest, SoundStartsOnlyWithAWindowHandlerAndFullVolumeWithoutAStore) {
  Open();
  ClipRecipe recipe = Recipe(32, 32, 24);
  recipe.toneHz = 440.0;
  WriteClip("video/tone.ogv", recipe);
  sound_.deviceReady = true;
  ASSERT_EQ(GameRMS::Instance(), nullptr);
  host_.windowHandler = false;  // an application without its window yet
  auto stream = Load("tone");
  ASSERT_EQ(sound_.StreamCount(), 1);
  const gfx::CountedSoundStream* counted = sound_.Stream(sound_.LastHandle());
  WaitForDecoder(*stream);
  stream->Update();
  for (int i = 0; i < 3; ++i) Step(*stream, 1.0f / 12.0f);
  EXPECT_GT(counted->bytes, 0u);
  EXPECT_EQ(counted->plays, 0);

  host_.windowHandler = true;
  for (int i = 0; i < 3; ++i) Step(*stream, 1.0f / 12.0f);
  EXPECT_GT(counted->plays, 0);
  EXPECT_FLOAT_EQ(counted->volume, 1.0f);
}

// Runs without the fixture, so it installs and removes the sound output itself.
TEST(VideoSound, PushesNothingWithoutStreamCountOrChannels) {
  gfx::CountingVideoSoundOutput output;
  gfx::SetVideoSoundOutput(&output);
  const float samples[8] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
  output.deviceReady = true;
  {
    // Zero channels: a push to it has no samples to hand on, whatever count is given.
    BassStreamInterface none(nullptr, 0, 44100);
    none.Push(samples, 4);
    BassStreamInterface stereo(nullptr, 2, 44100);
    stereo.Push(samples, 0);
    stereo.Push(samples, -1);
    stereo.Push(samples, 4);
    ASSERT_NE(output.Stream(stereo.Handle()), nullptr);
    // Only the push of 4 counts: 4 frames x 2 channels x 4 bytes = 32 bytes in one put. The counts
    // 0 and -1 leave no trace.
    EXPECT_EQ(output.Stream(stereo.Handle())->bytes, 4u * 2 * sizeof(float));
    EXPECT_EQ(output.Stream(stereo.Handle())->puts, 1);
    EXPECT_EQ(output.Stream(none.Handle())->puts, 0);
  }
  // A full mixer makes no stream: the sound is dropped.
  output.refuseStreams = true;
  BassStreamInterface refused(nullptr, 2, 44100);
  // A handle of 0 means that there is no stream, and Push has to cope with that.
  EXPECT_EQ(refused.Handle(), 0u);
  refused.Push(samples, 4);
  gfx::SetVideoSoundOutput(nullptr);
}

// --- The renderer's hooks ---------------------------------------------------

TEST_F(VideoStreamTest, StreamLoadedWhileTheDeviceIsLostOpensOnTheFirstUpdateAfter) {
  Dx9Graphics& g = Open();
  const ClipRecipe recipe = Recipe(32, 32, 4, clipmaker::Pattern::kSolid);
  WriteClip("video/later.ogv", recipe);
  Device().Faults().LoseDevice(1);
  // The renderer notices the loss while trying to begin a scene. From then on CanRender is false,
  // which makes Load put the name aside instead of opening the clip.
  EXPECT_FALSE(g.BeginScene());
  ASSERT_FALSE(g.CanRender());

  auto stream = Load("later");
  EXPECT_FALSE(stream->HasClip());
  EXPECT_EQ(stream->GetPendingName(), "later");
  // Update reports success while the device is still lost, and keeps the name for later.
  EXPECT_TRUE(stream->Update());
  EXPECT_FALSE(stream->HasClip());
  // The renderer's image loading keeps such a stream as well.
  DX9Theora::InstallVideoFactory();
  std::unique_ptr<Image> loaded(g.LoadImage("video/later.ogv"));
  ASSERT_NE(loaded, nullptr);
  auto* loadedStream = static_cast<DX9Theora*>(loaded.get());
  EXPECT_EQ(loadedStream->GetPendingName(), "video/later.ogv");

  // Device objects must be released before the reset, since Direct3D 9 refuses to reset a device
  // while default-pool resources exist.
  g.ReleaseDeviceObjects();
  ASSERT_TRUE(g.ResetDevice(800, 600, false));
  ASSERT_TRUE(g.CanRender());
  stream->Update();
  EXPECT_TRUE(stream->HasClip());
  loadedStream->Update();
  EXPECT_TRUE(loadedStream->HasClip());
  // The pending name is the one asked for. Once the clip is open it is cleared, and GetName gives
  // the catalogue's path.
  EXPECT_TRUE(stream->GetPendingName().empty());
  EXPECT_EQ(stream->GetName(), "video/later.ogv");
  WaitForDecoder(*stream);
  stream->Update();
  EXPECT_EQ(ShownFrame(*stream, recipe), 0);

  // An empty name keeps nothing.
  Device().Faults().LoseDevice(1);
  EXPECT_FALSE(g.BeginScene());
  DX9Theora empty;
  EXPECT_FALSE(empty.Load(""));
}

// Brings the renderer to the point where it replaces the device, and checks that an open stream
// comes back by itself at the same time, with a texture that belongs to the new device.
TEST_F(VideoStreamTest, DeviceRecreationClosesTheClipsAndReopensThemWhereTheyWere) {
  Dx9Graphics& g = Open();
  const ClipRecipe recipe = Recipe(32, 32, 12, clipmaker::Pattern::kSolid);
  WriteClip("video/again.ogv", recipe);
  auto stream = Load("again");
  ASSERT_EQ(g.VideoStreams().size(), 1u);
  WaitForDecoder(*stream);
  stream->Update();
  // Four steps after frame 0 bring the clip to frame 4 at about 0.333 s, a position that a restart
  // from the beginning could not be mistaken for.
  for (int i = 0; i < 4; ++i) Step(*stream, 1.0f / 12.0f);
  ASSERT_EQ(ShownFrame(*stream, recipe), 4);
  const float time = stream->GetCurrentTime();
  const size_t devicesMade = system_->CreateDeviceAttempts().size();

  // Three failed resets, then the device is made anew.
  Device().Faults().FailNext(pg::FaultPoint::kPresent, 1, pg::kErrDeviceNotReset);
  // The failing Present is what tells the renderer that the device has to be reset.
  EXPECT_FALSE(g.Present());
  Device().Faults().FailNext(pg::FaultPoint::kReset, 3, pg::kErrDriverInternalError);
  for (int attempt = 0; attempt < 3; ++attempt) {
    g.ReleaseDeviceObjects();
    EXPECT_FALSE(g.ResetDevice(800, 600, false));
  }
  g.ReleaseDeviceObjects();
  ASSERT_TRUE(g.ResetDevice(800, 600, false));
  ASSERT_GT(system_->CreateDeviceAttempts().size(), devicesMade);

  // No Update has run since the device was replaced, so it is the renderer that reopened the clip.
  // The open count of 2 shows that it was really closed in between.
  ASSERT_TRUE(stream->HasClip());
  EXPECT_EQ(stream->GetStreamInfo()->openCount, 2);
  EXPECT_NEAR(stream->GetClip()->Time(), time, 1e-5);
  ASSERT_TRUE(stream->DeviceTexture());
  EXPECT_NE(Device().IdOf(stream->DeviceTexture().get()), 0u);  // made on the new device
  WaitForDecoder(*stream);
  stream->Update();
  EXPECT_EQ(ShownFrame(*stream, recipe), 4);
  Step(*stream, 1.0f / 12.0f);
  EXPECT_EQ(ShownFrame(*stream, recipe), 5);
}

// The number of worker threads follows the stream objects, not the open clips: closing a stream
// keeps its worker, destroying it gives the worker back.
TEST_F(VideoStreamTest, SeveralStreamsGetAWorkerEachAndGiveThemBack) {
  Dx9Graphics& g = Open();
  WriteClip("video/one.ogv", Recipe(16, 16, 2));
  WriteClip("video/two.ogv", Recipe(16, 16, 2));
  testing_util::LogCapture log;
  auto first = Load("one");
  EXPECT_TRUE(log.Contains("Theora video manager [", MSG_INIT));
  ASSERT_NE(TheoraStream::GetVideoManager(), nullptr);
  // There is no manager until the first clip is opened; it starts with one worker.
  EXPECT_EQ(TheoraStream::GetVideoManager()->WorkerThreads(), 1);
  auto second = Load("two");
  EXPECT_EQ(TheoraStream::GetVideoManager()->WorkerThreads(), 2);
  EXPECT_TRUE(log.Contains("Increased video worker threads to 2 to handle multiple streams", MSG_COMMENT));
  EXPECT_EQ(g.CountPlayingVideoStreams(), 2);
  first->Close();
  EXPECT_EQ(TheoraStream::GetVideoManager()->WorkerThreads(), 2);
  second.reset();
  EXPECT_EQ(TheoraStream::GetVideoManager()->WorkerThreads(), 1);
  // The closed first stream is still on the renderer's list, because it leaves it when it is
  // destroyed.
  EXPECT_EQ(g.VideoStreams().size(), 1u);
}

TEST_F(VideoStreamTest, RendererMakesStreamsAndDestroysTheVideoManagerFirst) {
  Dx9Graphics& g = Open();
  // The renderer makes video streams through this factory, so it has to be installed before
  // NewVideoStream and LoadImage are used. TearDown removes it.
  DX9Theora::InstallVideoFactory();
  WriteClip("video/made.ogv", Recipe(16, 16, 2));
  std::unique_ptr<Image> missing(g.NewVideoStream("missing"));
  ASSERT_NE(missing, nullptr);  // returned although the load failed
  EXPECT_FALSE(static_cast<DX9Theora*>(missing.get())->HasClip());
  // Loading a picture file that names no clip answers none, as for any
  // other image that fails to load.
  EXPECT_EQ(g.LoadImage("video/missing.ogv"), nullptr);
  EXPECT_EQ(g.LoadImage("other/missing.OGG"), nullptr);
  // Just the stream from NewVideoStream is left. Those made inside the two failed LoadImage calls
  // were destroyed again.
  EXPECT_EQ(g.VideoStreams().size(), 1u);
  std::unique_ptr<Image> made(g.LoadImage("video/made.ogv"));
  ASSERT_NE(made, nullptr);
  auto* stream = static_cast<DX9Theora*>(made.get());
  EXPECT_TRUE(stream->HasClip());
  EXPECT_TRUE(stream->DeviceTexture());

  // The renderer's shutdown closes every clip before the device goes.
  Graphics::Destroy();
  // The object is gone, so the fixture must not reach it again through this pointer.
  graphics_ = nullptr;
  EXPECT_EQ(TheoraStream::GetVideoManager(), nullptr);
  EXPECT_FALSE(stream->HasClip());
  EXPECT_FALSE(stream->DeviceTexture());
  EXPECT_TRUE(stream->IsDone());
  TheoraStream::TickVideoManager(0.1f);  // nothing to tick
  EXPECT_TRUE(stream->Update());
}

}  // namespace
