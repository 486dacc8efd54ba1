// The video state and its players: the kind in the video's name, the fitting of a movie
// into the video area (cropped or with bands), an unknown kind, skipping
// with and without a story summary, the return to the state it came from,
// the music muted while it plays, a keyframed scene that ends, and one run
// of a clip made by the clip maker's encoder from load to return.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "audio/audio.h"
#include "common/data_root.h"
#include "common/log_capture.h"
#include "core/screen_metrics.h"
#include "gfx/dx9_theora.h"
#include "gfx/gfx_fixture.h"
#include "gfx/theora_stream.h"
#include "hom/audio/hom_audio_manager.h"
#include "hom/data/design_table.h"
#include "hom/fx/hom_fx_answers.h"
#include "hom/fx/hom_story_summary.h"
#include "hom/overlay/hom_popup_manager.h"
#include "hom/overlay/hom_ui_popup.h"
#include "hom/state/hom_video_state.h"
#include "tools/clipmaker/clip_encoder.h"
#include "ui/ui_widget.h"

namespace {

// A player whose end the test decides.
class FakeWrapper : public HOMVideoWrapper {
 public:
  using HOMVideoWrapper::HOMVideoWrapper;
  bool Load(const std::string& name) override { return name != "missing"; }
  void Tick(float dt) override { played += dt; }
  bool IsDone() override { return ended; }
  float GetTime(float* duration, float* fraction) override {
    if (duration) *duration = 2.0f;
    if (fraction) *fraction = played / 2.0f;
    return played;
  }
  static HOMVideoWrapper* Create(HOMVideoState* owner) { return new FakeWrapper(owner); }
  float played = 0.0f;
  bool ended = false;
};

// The video screen the game would derive, with a panel built in code.
class TestVideoState : public HOMVideoState {
 public:
  explicit TestVideoState(bool withArea, const math::Vec2& areaPos = {0.0f, 0.0f},
                          const math::Vec2& areaSize = {1.0f, 1.0f})
      : HOMVideoState(nullptr, "") {
    panel_ = std::make_unique<ui::UIWidget>("video_panel");
    panel_->AddChild(new ui::UIWidget(panel_.get(), "subtitles_text"));
    panel_->AddChild(new ui::UIWidget(panel_.get(), "skip_btn"));
    if (withArea) {
      auto* area = new ui::UIWidget(panel_.get(), "video_area");
      panel_->AddChild(area);
      area->SetAbsPos(areaPos);
      area->SetSize(areaSize);
    }
    panels_.push_back(panel_.get());
    SetName("video_screen");
  }
  ~TestVideoState() override {
    Unload();
    panels_.clear();
  }
  bool IsPopupOpen() override { return popupOpen; }
  FakeWrapper* Fake() { return dynamic_cast<FakeWrapper*>(wrapper.get()); }
  bool popupOpen = false;

 private:
  std::unique_ptr<ui::UIWidget> panel_;
};

class VideoStateTest : public gfx_test::RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    Open(800, 600);
    util::ScreenMetrics::Instance().Update(800, 600);
    hom::DestroyDesignTables();
    VideoWrapperFactory().Register("fake", &FakeWrapper::Create);
    TheoraStream::ResetStreamCatalogue();
    DX9Theora::InstallVideoFactory();
  }
  void TearDown() override {
    VideoWrapperFactory().Remove("fake", true);
    TheoraStream::DestroyVideoManager();
    TheoraStream::ResetStreamCatalogue();
    Graphics::SetVideoFactory(nullptr, nullptr);
    hom::DestroyDesignTables();
    HOMPopupManager::Destroy();
    hom::HOMPopupContainer::Destroy();
    audio::Audio::Instance().MuteMusic(false);
    util::ScreenMetrics::Instance().Reset();
    RendererTest::TearDown();
  }
  // A clip of the encoder under "video/", found by its title.
  void WriteClip(const std::string& title, int w, int h, int frames) {
    clipmaker::ClipRecipe recipe;
    recipe.width = w;
    recipe.height = h;
    recipe.frames = frames;
    recipe.fpsNumerator = 25;
    std::filesystem::create_directories("video");
    std::string error;
    ASSERT_TRUE(clipmaker::WriteClip(recipe, "video/" + title + ".ogv", &error)) << error;
    TheoraStream::ResetStreamCatalogue();
  }
  // The state entered with a video of the fake kind, as the play-video
  // action leaves it.
  void Play(TestVideoState& s, const std::string& name) {
    ASSERT_TRUE(s.ChangeRoom(name + "[fake]"));
    s.nextState = "game_screen";
    ASSERT_TRUE(s.Enter());
  }
  void Summary(const std::string& name) {
    data_.Write("infos/story_summary.lua",
                "StorySummary = { { Name = '" + name + "', Title = 'T', Text = 'It was night.' } }");
  }

  gfx_test::WorkingFolder folder_;
  testing_util::DataRoot data_;
};

TEST_F(VideoStateTest, TheKindInTheNameChoosesThePlayer) {
  TestVideoState s(false);
  // A kind that is not registered fails the load without marking the state failed.
  EXPECT_FALSE(s.ChangeRoom("intro[nope]"));
  EXPECT_FALSE(s.failed);
  EXPECT_EQ(s.wrapper, nullptr);
  // A video that does not load marks it failed, so the next tick ends it.
  EXPECT_FALSE(s.ChangeRoom("intro"));
  EXPECT_TRUE(s.failed);
  EXPECT_TRUE(s.ChangeRoom("intro[fake]"));
  EXPECT_FALSE(s.failed);
  EXPECT_EQ(s.videoName, "intro");
  for (const char* kind : {"default", "theora"}) {
    std::unique_ptr<HOMVideoWrapper> w(VideoWrapperFactory().Create(kind, &s));
    auto* theora = dynamic_cast<HOMTheoraVideoWrapper*>(w.get());
    ASSERT_NE(theora, nullptr) << kind;
    EXPECT_FALSE(theora->ownSize) << kind;
  }
  std::unique_ptr<HOMVideoWrapper> own(VideoWrapperFactory().Create("theora_s", &s));
  ASSERT_NE(dynamic_cast<HOMTheoraVideoWrapper*>(own.get()), nullptr);
  EXPECT_TRUE(static_cast<HOMTheoraVideoWrapper*>(own.get())->ownSize);
  std::unique_ptr<HOMVideoWrapper> scene(VideoWrapperFactory().Create("video", &s));
  EXPECT_NE(dynamic_cast<HOMCutsceneVideoWrapper*>(scene.get()), nullptr);
  // The first load hooked the panel's widgets; this one has no area.
  EXPECT_NE(s.skipButton, nullptr);
  EXPECT_NE(s.subtitlesText, nullptr);
  EXPECT_EQ(s.videoArea, nullptr);
  TestVideoState framed(true);
  framed.HookUI();
  ASSERT_NE(framed.videoArea, nullptr);
  EXPECT_TRUE(framed.videoArea->IsFloating()) << "the area only gives a rectangle";
  EXPECT_FALSE(framed.videoArea->IsVisible());
}

TEST_F(VideoStateTest, AMovieIsFittedIntoTheVideoArea) {
  struct Case {
    const char* what;
    math::Vec2 areaPos, areaSize;
    float clipW, clipH;
    math::Vec2 pos, size, uvPos, uvSize;
  };
  // On the 800 x 600 screen: a 4:3 area is the whole screen; a 16:9 area
  // is the full width and 0.75 of the height.
  const Case cases[] = {
      {"16:9 in 4:3: full width, sides cut", {0.0f, 0.0f}, {1.0f, 1.0f}, 64, 36,
       {0.0f, 0.0f}, {1.0f, 1.0f}, {0.125f, 0.0f}, {0.75f, 1.0f}},
      {"4:3 in 16:9: centred with bands", {0.0f, 0.125f}, {1.0f, 0.75f}, 64, 48,
       {0.125f, 0.125f}, {0.75f, 0.75f}, {0.0f, 0.0f}, {1.0f, 1.0f}},
      {"the same shape fills the area", {0.1f, 0.1f}, {0.5f, 0.5f}, 40, 30,
       {0.1f, 0.1f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    TestVideoState s(true, c.areaPos, c.areaSize);
    s.HookUI();
    HOMTheoraVideoWrapper w(&s, false);
    w.Place(c.clipW, c.clipH, {1.0f, 1.0f});
    EXPECT_NEAR(w.position.x, c.pos.x, 1e-4f) << c.what;
    EXPECT_NEAR(w.position.y, c.pos.y, 1e-4f) << c.what;
    EXPECT_NEAR(w.size.x, c.size.x, 1e-4f) << c.what;
    EXPECT_NEAR(w.size.y, c.size.y, 1e-4f) << c.what;
    EXPECT_NEAR(w.uvPos.x, c.uvPos.x, 1e-4f) << c.what;
    EXPECT_NEAR(w.uvSize.x, c.uvSize.x, 1e-4f) << c.what;
    EXPECT_NEAR(w.uvSize.y, c.uvSize.y, 1e-4f) << c.what;
  }
  // The cut is a share of the clip's part of its texture.
  TestVideoState s(true);
  s.HookUI();
  HOMTheoraVideoWrapper w(&s, false);
  w.Place(64, 36, {0.5f, 0.5f});
  EXPECT_NEAR(w.uvPos.x, 0.0625f, 1e-4f);
  EXPECT_NEAR(w.uvSize.x, 0.375f, 1e-4f);
  // Without an area the movie covers the screen; at its own size it keeps its pixels.
  TestVideoState bare(false);
  HOMTheoraVideoWrapper fit(&bare, false);
  fit.Place(64, 36, {1.0f, 1.0f});
  EXPECT_NEAR(fit.size.x, 1.0f, 1e-6f);
  EXPECT_NEAR(fit.size.y, 1.0f, 1e-6f);
  HOMTheoraVideoWrapper own(&s, true);
  own.Place(200, 150, {1.0f, 1.0f});
  EXPECT_NEAR(own.position.x, 0.0f, 1e-6f);
  EXPECT_NEAR(own.size.x, 0.25f, 1e-6f);
  EXPECT_NEAR(own.size.y, 0.25f, 1e-6f);
}

TEST_F(VideoStateTest, AVideoThatEndsGoesBackToTheStateItCameFromAndGivesTheMusicBack) {
  Summary("intro");
  TestVideoState s(true);
  int finished = 0;
  s.OnStoryFinishedEvent.Subscribe(&finished, [](HOMGameState*, void* n, intptr_t) { ++*static_cast<int*>(n); });
  ASSERT_NO_FATAL_FAILURE(Play(s, "intro"));
  EXPECT_TRUE(hom::HOMAudioManager::Instance().IsMusicMuted());
  s.TickContent(0.5f, false);
  EXPECT_FLOAT_EQ(s.time, 0.5f);
  EXPECT_EQ(s.GetNextState(), "");
  s.Fake()->ended = true;
  s.TickContent(0.1f, false);
  // A video that ends by itself never shows the summary.
  EXPECT_FALSE(s.waitingForSummary);
  EXPECT_TRUE(s.done);
  EXPECT_EQ(s.GetNextState(), "game_screen");
  EXPECT_EQ(s.nextState, "");
  EXPECT_EQ(finished, 1);
  s.TickContent(0.1f, false);
  EXPECT_EQ(finished, 1) << "a finished video stays finished";
  ASSERT_TRUE(s.Exit());
  EXPECT_FALSE(hom::HOMAudioManager::Instance().IsMusicMuted());
  EXPECT_EQ(s.wrapper, nullptr);
  s.OnStoryFinishedEvent.Unsubscribe(&finished);
}

TEST_F(VideoStateTest, ASkipShowsTheStorySummaryAndLeavesWhenItCloses) {
  Summary("intro");
  data_.Write("ui/story_summary.ui",
              "Panel = { Name = 'story_summary', Pos = { 0.2, 0.2 }, Size = { 0.6, 0.6 }, Children = {"
              " { Name = 'title', Pos = { 0, 0 }, Size = { 0.5, 0.1 } },"
              " { Name = 'text', Pos = { 0, 0.2 }, Size = { 0.5, 0.1 } } } }");
  hom::HOMFxAnswers fx;
  hom::HOMFxServices::Install(&fx);
  testing_util::LogCapture log;
  TestVideoState s(true);
  ASSERT_NO_FATAL_FAILURE(Play(s, "intro"));
  s.OnSkip(13);
  EXPECT_FALSE(s.skipRequested) << "only the button's release skips";
  s.OnSkip(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(s.Fake()->skipped);
  s.popupOpen = true;
  s.TickContent(0.1f, false);
  EXPECT_TRUE(s.waitingForSummary);
  hom::HOMPopupContainer::HOMPopupSet* summary = hom::HOMPopupContainer::Instance().Find("story_summary");
  ASSERT_NE(summary, nullptr) << "the summary was asked for";
  EXPECT_TRUE(summary->popup->shown);
  auto* shown = dynamic_cast<hom::HOMStorySummary*>(summary->popup);
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->text, nullptr);
  EXPECT_EQ(shown->text->GetDisplayedText(), u"It was night.");
  s.TickContent(0.1f, false);
  EXPECT_EQ(s.GetNextState(), "") << "it waits while the popup is open";
  s.popupOpen = false;
  s.TickContent(0.1f, false);
  EXPECT_FALSE(s.waitingForSummary);
  EXPECT_EQ(s.GetNextState(), "game_screen");
  s.Exit();
  hom::HOMFxServices::Uninstall(&fx);
}

TEST_F(VideoStateTest, ASkipWithoutASummaryLeavesAtOnce) {
  Summary("other");
  TestVideoState s(true);
  ASSERT_NO_FATAL_FAILURE(Play(s, "intro"));
  s.OnSkip(ui::UIWidget::kEventLmbRelease);
  s.TickContent(0.1f, false);
  EXPECT_FALSE(s.waitingForSummary);
  EXPECT_EQ(s.GetNextState(), "game_screen");
  s.Exit();

  // A skip with nothing loaded ends the state as a failed load does.
  TestVideoState empty(true);
  empty.nextState = "game_screen";
  ASSERT_TRUE(empty.Enter());
  empty.OnSkip(ui::UIWidget::kEventLmbRelease);
  EXPECT_TRUE(empty.failed);
  empty.TickContent(0.1f, false);
  EXPECT_FALSE(empty.failed);
  EXPECT_EQ(empty.GetNextState(), "game_screen");
  empty.Exit();
}

// One run of a real clip at its own size: loaded, decoded and drawn frame by
// frame, ended and left for the state it came from.
TEST_F(VideoStateTest, AClipOfTheClipMakerPlaysToItsEndAtItsOwnSize) {
  ASSERT_NO_FATAL_FAILURE(WriteClip("intro", 80, 60, 6));
  TestVideoState s(true, {0.0f, 0.125f}, {1.0f, 0.75f});
  ASSERT_TRUE(s.ChangeRoom("intro[theora_s]"));
  auto* w = dynamic_cast<HOMTheoraVideoWrapper*>(s.wrapper.get());
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->stream, nullptr);
  EXPECT_FALSE(w->stream->IsLooping());
  EXPECT_NEAR(w->size.x, 0.1f, 1e-5f);
  EXPECT_NEAR(w->size.y, 0.1f, 1e-5f);
  s.nextState = "game_screen";
  ASSERT_TRUE(s.Enter());
  bool drew = false;
  for (int i = 0; i < 1000 && s.GetNextState().empty(); ++i) {
    TheoraStream::TickVideoManager(0.04f);
    s.TickContent(0.04f, false);
    if (s.wrapper) {
      s.RenderScene();
      drew = drew || static_cast<HOMTheoraVideoWrapper*>(s.wrapper.get())->stream->IsReady();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(drew) << "a frame was decoded and drawn";
  EXPECT_EQ(s.GetNextState(), "game_screen");
  EXPECT_GT(s.time, 0.0f);
  s.Exit();
}

}  // namespace
