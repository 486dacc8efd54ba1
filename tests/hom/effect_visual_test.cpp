// The effects that show pictures, words, scenes and movies rather than
// particles: how long they run, what their parameters come to, and which
// file they open.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "anim/part2d_cache.h"
#include "anim/part2d_group.h"
#include "anim/part2d_system.h"
#include "common/fake_clock.h"
#include "common/log_capture.h"
#include "core/param_set.h"
#include "core/random.h"
#include "core/screen_metrics.h"
#include "data_fixture.h"
#include "gfx/dx9_graphics.h"
#include "gfx/dx9_surface.h"
#include "gfx/gfx_fixture.h"
#include "hom/data/effect_data.h"
#include "hom/fx/hom_effect_factory.h"
#include "hom/fx/hom_effect_part.h"
#include "hom/fx/hom_effect_visual.h"
#include "platform/gfx/recording_device.h"
#include "res/resman.h"
#include "tools/png_file.h"
#include "ui/ui_sprite.h"
#include "vfx/vfx_shatter.h"

namespace {

// Runs the effects that show a picture, a text, a scene or a movie, along with a burst inside an
// area, through the shared effect manager. Make() builds them from the table written in SetUp(),
// where some rows lack the file or words their type needs; tests supply these as bracketed
// parameters or check how the effect gives up. Time passes by Manager().Tick(), and results are
// read from the effect, its sprite or the log. The renderer records instead of drawing, and the
// shared state is cleared around each test.
class EffectVisualTest : public data_test::TableTest {
 protected:
  // Particles are born only in groups with a picture, so a renderer that
  // records instead of drawing loads one.
  void SetUp() override {
    gfx_test::ResetRendererState();
    platform::SetClock(&clock_);
    Graphics::SetHost(&host_);
    res::ResMan::Instance().Clear();
    DX9Surface::ForgetFormatsRegistered();
    graphics_ = new Dx9Graphics(platform::gfx::CreateRecordingSystem({}));
    Graphics::SetInstance(graphics_);
    graphics_->RegisterImageFormats();
    ASSERT_TRUE(graphics_->Init());
    ASSERT_TRUE(graphics_->OpenDisplay(800, 600, false));
    ui::UISprite::SkipImageLoading = false;
    TableTest::SetUp();
    part2d::Part2DCache::Instance().Flush();
    ASSERT_TRUE(tools::WritePng("p.png", std::vector<uint32_t>(16, 0xFFFFFFFFu), 4, 4));
    num::Random::Global().Seed(99);
    // Still particles of half a second, born every hundredth of a second.
    Write("fx/still.p2d",
          "Part2D = { { Image = 'p.png', MaxC = 64, GenRate = 0.01, Lifespan = { 0.5, 0.5 },"
          " MinSpeed = { 0, 0 }, MaxSpeed = { 0, 0 } } }");
    // 'glow' and 'glow_timed' differ by their Duration alone. 'clip', 'movie' and 'mute' have no
    // File, and 'swell_bare' has nothing to show, so these cover the ways an effect can end during
    // its start.
    Write("infos/effects.lua", R"(Effects = {
      { Name = "glow", Type = "sprite", File = "p.png", Items = "p.png, p.png" },
      { Name = "glow_timed", Type = "sprite", File = "p.png", Duration = 2, Items = "p.png, p.png" },
      { Name = "swell", Type = "fadeimage", File = "p.png", Duration = 2 },
      { Name = "swell_bare", Type = "fadeimage" },
      { Name = "burst", Type = "shatter", File = "p.png", Duration = 1 },
      { Name = "words", Type = "text", File = "Default", Duration = 2 },
      { Name = "mute", Type = "text" },
      { Name = "clip", Type = "video" },
      { Name = "movie", Type = "stream" },
      { Name = "pond", Type = "inside_trigger", File = "fx/still.p2d" },
    })");
  }
  // The effects are cleared while the tables they were made from still exist; the renderer stays
  // until the destructor.
  void TearDown() override {
    Manager().Clear();
    part2d::Part2DCache::Instance().Flush();
    TableTest::TearDown();
  }
  // Runs after TearDown() but before the members go, so the clock and the host are detached from
  // the globals while both still exist.
  ~EffectVisualTest() override {
    res::ResMan::Instance().Clear();
    Graphics::Destroy();
    DX9Surface::ForgetFormatsRegistered();
    Graphics::SetHost(nullptr);
    platform::SetClock(nullptr);
    gfx_test::ResetRendererState();
  }
  // Pictures load from the working folder.
  gfx_test::WorkingFolder folder_;
  platform::FakeClock clock_;
  gfx_test::TestHost host_;
  Dx9Graphics* graphics_ = nullptr;
  static hom::HOMEffectFactory& Manager() { return hom::HOMEffectFactory::Instance(); }
  // The cast to Kind is unchecked, so the caller must name the class that belongs to the row's
  // Type. The area has its centre at (0.25, 0.35).
  template <class Kind = hom::HOMEffect>
  static Kind* Make(const std::string& spec) {
    return static_cast<Kind*>(Manager().CreateByName(spec, {0.2f, 0.3f}, {0.1f, 0.1f}, true, 1, nullptr, nullptr));
  }
  // Made, but finished during its start (the manager drops it next tick).
  static bool FinishedAtOnce(const std::string& spec) {
    // No tick happens between making and reading, so the effect is still in the manager's list and
    // its flag can be read. If nothing was made the answer is false, and an expectation of true
    // fails.
    hom::HOMEffect* effect = Make(spec);
    return effect && effect->finished;
  }
};

TEST_F(EffectVisualTest, AFadingPictureRunsItsDurationAtLeastAHundredthAndSwellsAsItFades) {
  struct Case {
    const char* spec;
    float duration;
  } cases[] = {
      {"swell", 2.0f},                 // the record's
      {"swell[duration[0.5]]", 0.5f},  // the parameter wins
      {"swell[duration[0]]", 0.01f},   // never below a hundredth
      {"swell[duration[-3]]", 0.01f},
  };
  for (const Case& c : cases) {
    auto* swell = Make<hom::HOMEffectFadeImage>(c.spec);
    ASSERT_NE(swell, nullptr) << c.spec;
    EXPECT_FALSE(swell->finished) << c.spec;
    EXPECT_FLOAT_EQ(swell->GetDuration(), c.duration) << c.spec;
    // Nothing has been ticked yet, and the counter starts from the same duration that
    // GetDuration() reports, also after a zero or a negative one was raised to 0.01.
    EXPECT_FLOAT_EQ(swell->counter.start, c.duration) << c.spec;
  }
  Manager().Clear();
  // A quarter and three quarters of the way: 1.125 and 1.375 times the size,
  // three quarters and a quarter opaque.
  auto* swell = Make<hom::HOMEffectFadeImage>("swell[duration[1.0]]");
  ASSERT_NE(swell, nullptr);
  // The area's side is 0.1 and the size grows by half over the run: 0.1 x (1 + 0.25 / 2) = 0.1125
  // and 0.1 x (1 + 0.75 / 2) = 0.1375. The alphas are 0.75 and 0.25 of 255.
  const float sizes[] = {0.1125f, 0.1375f};
  const uint32_t alphas[] = {191, 63};
  // The second count goes on from the first: 5 ticks make 0.25 s, and 10 more make 0.75 s of the
  // one second.
  const int steps[] = {5, 10};
  for (int k = 0; k < 2; ++k) {
    for (int i = 0; i < steps[k]; ++i) Manager().Tick(0.05f, 0.05f);
    swell->Render({0.0f, 0.0f}, 1.0f);
    EXPECT_NEAR(swell->GetSprite().size.x, sizes[k], 0.0005f) << k;
    // The picture swells about the centre of its area, so its corner moves back by half the size:
    // 0.25 - 0.05625 = 0.19375 at the first step.
    EXPECT_NEAR(swell->GetSprite().pos.x, 0.25f - sizes[k] * 0.5f, 0.0005f) << k;
    // The alpha is the top byte of the colour. The tolerance of 2 leaves room for rounding and for
    // the small error of summed steps.
    EXPECT_NEAR(static_cast<double>(swell->GetSprite().colour >> 24), alphas[k], 2.0) << k;
  }
  // Without picture, widget or item there is nothing to fade.
  testing_util::LogCapture log;
  EXPECT_TRUE(FinishedAtOnce("swell_bare")) << "finished at once and dropped at the first tick";
}

TEST_F(EffectVisualTest, AShatterCutsAtLeastTwoWaysAndKeepsItsRangesInOrder) {
  // Counts below two become two. A minimum above its maximum comes down to it: minspeed[0.9] meets
  // the default maximum 0.5 and both are 0.5, and minrot[200] with maxrot[100] gives 100 and 100.
  struct Case {
    const char* params;
    int32_t columns, rows;
    float minSpeed, maxSpeed, minSpin, maxSpin;
    bool rect, fade;
  } cases[] = {
      {"", 4, 4, 0.25f, 0.5f, 30.0f, 180.0f, false, true},
      {"width[1],height[0]", 2, 2, 0.25f, 0.5f, 30.0f, 180.0f, false, true},
      {"minspeed[0.9]", 4, 4, 0.5f, 0.5f, 30.0f, 180.0f, false, true},
      {"minrot[200],maxrot[100],type['rect'],nofade", 4, 4, 0.25f, 0.5f, 100.0f, 100.0f, true, false},
      {"width[6],height[3],type['tri']", 6, 3, 0.25f, 0.5f, 30.0f, 180.0f, false, true},
  };
  for (const Case& c : cases) {
    const hom::HOMEffectShatter::Cut cut = hom::HOMEffectShatter::ReadCut(num::ParamSet(c.params));
    EXPECT_EQ(cut.columns, c.columns) << c.params;
    EXPECT_EQ(cut.rows, c.rows) << c.params;
    EXPECT_FLOAT_EQ(cut.minSpeed, c.minSpeed) << c.params;
    EXPECT_FLOAT_EQ(cut.maxSpeed, c.maxSpeed) << c.params;
    EXPECT_FLOAT_EQ(cut.minSpin, c.minSpin) << c.params;
    EXPECT_FLOAT_EQ(cut.maxSpin, c.maxSpin) << c.params;
    EXPECT_EQ(cut.rect, c.rect) << c.params;
    EXPECT_EQ(cut.fade, c.fade) << c.params;
  }
  // The picture breaks into the shards it was cut into (two triangles a
  // cell) and flies apart; the effect ends with its counter.
  auto* burst = Make<hom::HOMEffectShatter>("burst[width[1],height[3]]");
  ASSERT_NE(burst, nullptr);
  ASSERT_NE(burst->GetShatter(), nullptr);
  EXPECT_TRUE(burst->GetShatter()->IsExploded());
  // The width of 1 is raised to 2, so there are 2 x 3 = 6 cells of two triangles, 12 shards.
  EXPECT_EQ(burst->GetShatter()->Shards().size(), 12u);
  for (int i = 0; i < 9; ++i) Manager().Tick(0.1f, 0.1f);
  EXPECT_TRUE(Manager().Contains(burst)) << "running at 0.9 s";
  for (int i = 0; i < 2; ++i) Manager().Tick(0.1f, 0.1f);
  EXPECT_FALSE(Manager().Contains(burst)) << "gone at 1.1 s";
}

TEST_F(EffectVisualTest, AMovieListPlaysEachOfItsMoviesAboutAThirdOfTheTime) {
  num::Random::Global().Seed(5);
  std::map<std::string, int> picks;
  // The list mixes a comma followed by a blank with a semicolon. The names come back without the
  // blank, or the lookups below would find no entry for 'gulls'.
  for (int i = 0; i < 3000; ++i) ++picks[hom::HOMEffectStream::PickMovie("waves, gulls;rain")];
  ASSERT_EQ(picks.size(), 3u);
  for (const char* movie : {"waves", "gulls", "rain"}) {
    // A fair pick gives about 1000 of 3000, with a standard deviation near 26, so a margin of 100
    // is almost four of them.
    EXPECT_GT(picks[movie], 900) << movie;
    EXPECT_LT(picks[movie], 1100) << movie;
  }
  EXPECT_EQ(hom::HOMEffectStream::PickMovie("one"), "one");
  // Without a movie, or with one that cannot be opened, nothing plays.
  testing_util::LogCapture log;
  EXPECT_TRUE(FinishedAtOnce("movie"));
  EXPECT_TRUE(log.Contains("Error!! Effect movie requires a valid stream file!!"));
  EXPECT_TRUE(FinishedAtOnce("movie[file['nosuchclip']]"));
}

TEST_F(EffectVisualTest, AScenesNameGetsItsFolderAndExtensionWhenItHasNone) {
  // A name without a slash gets the folder and a name without the ending gets '.lua', each decided
  // by itself: 'x' gets both, 'scenes/x' the ending alone and 'x.lua' the folder alone.
  struct Case {
    const char* name;
    const char* path;
  } cases[] = {
      {"x", "cutscenes/x.lua"},
      {"scenes/x", "scenes/x.lua"},
      {"x.lua", "cutscenes/x.lua"},
      {"scenes/x.lua", "scenes/x.lua"},
  };
  for (const Case& c : cases) EXPECT_EQ(hom::HOMEffectVideo::ScenePath(c.name), c.path) << c.name;
  testing_util::LogCapture log;
  EXPECT_TRUE(FinishedAtOnce("clip")) << "no file: finished at once";
  EXPECT_TRUE(log.Contains("Error!! Effect clip requires a valid video file!!"));
  // A scene that does not load ends the effect at its first tick.
  auto* missing = Make<hom::HOMEffectVideo>("clip[file['nosuchscene']]");
  // Unlike a missing name, a scene that cannot be loaded does not finish the effect while it is
  // made, so its resolved path can be read before the tick that removes it.
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->GetSceneName(), "cutscenes/nosuchscene.lua");
  Manager().Tick(0.1f, 0.1f);
  EXPECT_FALSE(Manager().Contains(missing));
}

TEST_F(EffectVisualTest, StillPicturesOfASpriteFollowOneAFrameAndATimedSpriteStartsOver) {
  auto* once = Make<hom::HOMEffectSprite>("glow");
  auto* timed = Make<hom::HOMEffectSprite>("glow_timed");
  ASSERT_NE(once, nullptr);
  ASSERT_NE(timed, nullptr);
  EXPECT_TRUE(once->IsUntimed());
  EXPECT_FALSE(timed->IsUntimed());
  // With two pictures the frames are 0 and 1; the tick after the last one shows none, reported as
  // -1, and then the timed sprite begins again at 0. The untimed one ends at that point.
  const int expected[] = {0, 1, -1, 0, 1};
  for (int frame : expected) {
    Manager().Tick(0.01f, 0.01f);
    EXPECT_EQ(timed->GetFrame(), frame);
  }
  // The untimed one ended after its last picture; the timed one runs its
  // counter of a second whatever its Duration.
  EXPECT_FALSE(Manager().Contains(once));
  // Together with the five ticks above this is 95 hundredths of a second. The next ten pass the
  // full second, though the record's Duration is 2.
  for (int i = 0; i < 90; ++i) Manager().Tick(0.01f, 0.01f);
  EXPECT_TRUE(Manager().Contains(timed)) << "running at 0.95 s";
  for (int i = 0; i < 10; ++i) Manager().Tick(0.01f, 0.01f);
  EXPECT_FALSE(Manager().Contains(timed)) << "gone after a second";
}

TEST_F(EffectVisualTest, ATextNeedsAFontAndWordsAndRunsItsDuration) {
  testing_util::LogCapture log;
  // The words come from the bracket and the font from the row's File. This row has no font, so it
  // fails even with words, while 'words' without a bracket has a font but nothing to write.
  EXPECT_TRUE(FinishedAtOnce("mute[HELLO]"));
  EXPECT_TRUE(log.Contains("Effect mute needs to have valid font!!"));
  EXPECT_TRUE(FinishedAtOnce("words"));
  EXPECT_TRUE(log.Contains("Effect words does not have any text to show!!"));
  auto* words = Make<hom::HOMEffectText>("words[HELLO]");
  ASSERT_NE(words, nullptr);
  ASSERT_NE(words->GetText(), nullptr);
  EXPECT_FLOAT_EQ(words->counter.start, 2.0f);
}

TEST_F(EffectVisualTest, ABurstInsideAnAreaWithoutAnItemFillsTheArea) {
  auto* pond = Make<hom::HOMEffectPartInside>("pond");
  ASSERT_NE(pond, nullptr);
  ASSERT_NE(pond->GetSystem(), nullptr);
  const part2d::Part2DGroup* group = pond->GetSystem()->GetGroup(0);
  // The burst fills the file's MaxC of 64 during its start, before any tick, which is why the loop
  // below checks each slot without asking whether it is alive.
  ASSERT_EQ(group->GetLiveCount(), 64);
  for (int32_t i = 0; i < group->GetCapacity(); ++i) {
    const part2d::Particle& p = group->GetParticles()[i];
    EXPECT_GE(p.position.x, 0.2f);
    EXPECT_LE(p.position.x, 0.3f);
    EXPECT_GE(p.position.y, 0.3f);
    EXPECT_LE(p.position.y, 0.4f);
  }
  // Twelve ticks make 0.6 s, just past the half second the particles live.
  for (int i = 0; i < 12; ++i) Manager().Tick(0.05f, 0.05f);
  EXPECT_FALSE(Manager().Contains(pond)) << "gone with its last particle";
}

}  // namespace
