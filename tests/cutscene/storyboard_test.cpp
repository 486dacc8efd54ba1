// Subtitles and storyboards on a real story panel: subtitle windows and
// layout, the video storyboard's chain with its fades, automatic advance and
// buttons, the stream storyboard advancing when its clip ends, and steps
// whose media cannot start being passed over.

#include <string>
#include <thread>
#include <vector>

#include "actor_fixture.h"
#include "cutscene/video.h"
#include "gfx/dx9_theora.h"
#include "gfx/theora_stream.h"
#include "tools/clipmaker/clip_encoder.h"
#include "ui/ui_core_fixture.h"

namespace cutscene_test {
namespace {

using cutscene::CutsceneSubtitle;
using cutscene::StreamStoryboard;
using cutscene::VideoStoryboard;

// The tests find these widgets by name, so the names must match the ones the storyboard fills and
// shows. The two text widgets sit inside parents, and the tests check the caption by whether its
// parent is visible.
const char* kPanel = R"(
Panel = { Name = "story", Pos = { 0, 0 }, Size = { 1, 1 }, Children = {
  { Name = "story_frame", Pos = { 0.05, 0.05 }, Size = { 0.9, 0.6 } },
  { Name = "story_title", Pos = { 0.05, 0.0 }, Size = { 0.9, 0.04 } },
  { Name = "story_text_container", Pos = { 0.05, 0.7 }, Size = { 0.9, 0.1 }, Children = {
    { Name = "story_text", Pos = { 0, 0 }, Size = { 0.9, 0.1 } } } },
  { Name = "caption_bg", Pos = { 0.1, 0.85 }, Size = { 0.3, 0.05 }, Children = {
    { Name = "caption_text", Pos = { 0, 0 }, Size = { 0.3, 0.05 } } } },
  { Name = "btn_left", Pos = { 0.3, 0.9 }, Size = { 0.1, 0.05 } },
  { Name = "btn_skip", Pos = { 0.45, 0.9 }, Size = { 0.1, 0.05 } },
  { Name = "btn_right", Pos = { 0.6, 0.9 }, Size = { 0.1, 0.05 } } } })";

// A scene of 16 frames (about half a second).
const char* kScene = R"(
VideoSettings = { NativeWidth = 800, NativeHeight = 600 }
VideoObjects = { { Type = "sprite", Name = "box", Pos = { 0.5, 0.5 }, Vis = "sprite", VisImage = "img/box.png",
                   Timeline = { { Frame = 0, Pos = { 0.25, 0.5 } }, { Frame = 15, Pos = { 0.75, 0.5 } } } } })";

// ID picks the group a line belongs to, and the windows overlap on purpose. \"never\" has an empty
// window, \"lost\" belongs to a group no test adds, and the line without a Name is dropped, which
// leaves six lines for \"tale\". The two \"story_line\" entries give no ID and appear as a
// storyboard's text.
const char* kSubtitles = R"(
Subtitles = {
  { Name = "tale", Text = "first", Start = 0, End = 2, ID = 0 },
  { Name = "tale", Text = "overlap", Start = 1, End = 3, ID = 0, Font = "Big", Scale = 2 },
  { Name = "tale", Text = "second", Start = 2, End = 4, ID = 0 },
  { Name = "tale", Text = "aside", Start = 1, End = 2, ID = 1 },
  { Name = "tale", Text = "never", Start = 5, End = 5, ID = 0 },
  { Name = "tale", Text = "lost", Start = 0, End = 9, ID = 7 },
  { Text = "nameless", Start = 0, End = 9 },
  { Name = "story_line", Text = "early", Start = 0, End = 0.2 },
  { Name = "story_line", Text = "late", Start = 0.2, End = 50 },
})";

// The panel, the scene and the subtitles are on disk before a test body starts. Each test adds its
// own storyboard table and must write it before calling Start.
class StoryboardTest : public ui_test::UICoreTest {
 protected:
  void SetUp() override {
    UICoreTest::SetUp();
    RegisterTestFont("Big");
    FontManager::Instance().SetDefaultFont(font_);
    cutscene::VFXEntryCache::Instance().Shutdown();
    WriteFile("img/box.png", vfx_test::PngBytes(8, 8, 0xFFFFFFFFu));
    WriteFile("ui/story.ui", kPanel);
    WriteFile("cutscenes/sb_short.lua", kScene);
    WriteFile("infos/subtitles.lua", kSubtitles);
  }
  void TearDown() override {
    // Scenes and the tables read from infos are held statically. Dropping them lets the next test
    // read the files it writes itself, and it happens before the base class takes the UI down.
    cutscene::VFXEntryCache::Instance().Shutdown();
    cutscene::SubtitleData::Shutdown();
    cutscene::StoryboardDataHolder::Shutdown();
    cutscene::StreamStoryboardDataHolder::Shutdown();
    UICoreTest::TearDown();
  }
  // Widgets are looked up anew at each call, so no pointer is kept between updates. Shown counts a
  // widget that cannot be found as hidden.
  ui::UIWidget* Widget(const char* name) { return UI().FindWidget(name); }
  bool Shown(const char* name) { return Widget(name) && Widget(name)->IsVisible(); }
  // Updates of dt until the time has passed.
  static void Run(cutscene::CutsceneStoryboard& story, float seconds, float dt = 0.05f) {
    // The small tolerance keeps rounding in the sum from adding a step: 0.6 s at 0.05 s gives 12
    // updates. A time that is no multiple of dt is rounded up to the next whole step.
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) story.Update(dt);
  }

  // Keeps the names of the sounds played, in order. A test raises stoppedUpTo to make earlier
  // sounds count as stopped.
  RecordingAudio sound_;
};

TEST_F(StoryboardTest, SubtitleGroupsShowTheirLinesForwardOnlyInTheLinesFonts) {
  testing_util::LogCapture log;
  ui::UIWidget main("main");
  ui::UIWidget side("side");
  // The widget gets a font of its own, so that the test can tell a restored font from the default
  // one.
  main.SetFont("SmallFont");
  CutsceneSubtitle subtitle;
  subtitle.AddGroup(0, &main);
  subtitle.AddGroup(1, &side);
  // A null widget is reported in the log and does not replace the one already in group 1, which
  // still shows \"aside\" below.
  subtitle.AddGroup(1, nullptr);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---", MSG_FATAL));
  subtitle.Start("TALE");
  ASSERT_NE(subtitle.entry, nullptr);
  EXPECT_EQ(subtitle.entry->lines.size(), 6u) << "a line without a name is dropped";
  // The rows run in order on one subtitle object and depend on each other, since what a group
  // shows next depends on what it showed before. Moving a row changes what the later ones must
  // expect.
  struct Case {
    float time;
    const char* main;
    const char* side;
  } cases[] = {
      {0.5f, "first", ""},
      // Two windows of group 0: the earlier line while both hold; group 1
      // is served too.
      {1.5f, "first", "aside"},
      {2.0f, "overlap", ""},
      {2.5f, "overlap", ""},
      {3.5f, "second", ""},
      // A group never goes back to an earlier line until a time without
      // one of its lines clears it.
      {1.5f, "second", "aside"},
      {4.5f, "", ""},
      {5.0f, "", ""},
      {0.5f, "first", ""},
  };
  // A window includes its start but not its end. At 2.0 \"first\" (0 to 2) is over, and
  // \"overlap\" (1 to 3) wins over \"second\" (2 to 4) because it comes earlier in the file. At
  // 5.0 the window from 5 to 5 holds nothing.
  for (const Case& c : cases) {
    subtitle.Update(c.time);
    EXPECT_EQ(subtitle.GetText(0), c.main) << c.time;
    EXPECT_EQ(subtitle.GetText(1), c.side) << c.time;
    EXPECT_EQ(main.GetText(), c.main) << c.time;
  }
  // The last row left \"first\" showing, so 2.0 moves forward to \"overlap\", the one line with
  // its own font and scale.
  subtitle.Update(2.0f);
  EXPECT_EQ(main.GetText(), "overlap");
  EXPECT_EQ(main.GetFontName(), "Big");
  EXPECT_EQ(main.GetTextScale(), 2.0f);
  subtitle.Update(9.0f);
  EXPECT_EQ(main.GetFontName(), "SmallFont") << "a cleared group takes its own font back";
  EXPECT_EQ(main.GetTextScale(), 1.0f);
  // A name without lines clears the entry, and Update must still work with none set.
  subtitle.Start("nothing");
  EXPECT_EQ(subtitle.entry, nullptr);
  subtitle.Update(0.5f);
  EXPECT_EQ(subtitle.GetText(0), "");
}

// \"one\" leads through \"two\" to \"three\", which has no Next and ends the chain, while loop_a
// and loop_b point at each other. No test writes a scene called \"nowhere\", so loop_a has nothing
// to play. The fades are left out in \"one\" and \"three\" to test the default length.
const char* kVideoSteps = R"(
VideoStoryboard = {
  { Name = "one", Next = "two", Video = "sb_short", Text = "PLAIN", Title = "T1", Caption = "cap", NavDelay = 1,
    Sound = "page" },
  { Name = "two", Next = "three", Video = "sb_short", Text = "story_line", FadeIn = 0, FadeOut = 0,
    AutoAdvance = false },
  { Name = "three", Video = "sb_short", Duration = 0.2 },
  { Name = "loop_a", Next = "loop_b", Video = "nowhere" },
  { Name = "loop_b", Next = "loop_a", Video = "sb_short", LoopSound = true, Sound = "hum" },
  { Next = "one" },
})";

TEST_F(StoryboardTest, TheVideoChainFadesAdvancesByItselfAndShowsItsButtons) {
  WriteFile("infos/video_storyboard.lua", kVideoSteps);
  VideoStoryboard story;
  ASSERT_TRUE(story.Start("one"));
  story.ShowPanel(true);
  ASSERT_EQ(story.steps.size(), 3u);
  ASSERT_NE(story.video, nullptr);
  EXPECT_EQ(Widget("story_title")->GetText(), "T1");
  EXPECT_EQ(Widget("story_text")->GetText(), "PLAIN");
  EXPECT_EQ(Widget("caption_text")->GetText(), "cap");
  EXPECT_TRUE(Shown("caption_bg"));
  EXPECT_FALSE(Shown("btn_skip") || Shown("btn_right") || Shown("btn_left")) << "the navigation waits 1 s";
  EXPECT_EQ(sound_.played, std::vector<std::string>{"page"});

  // The fade from black, sampled at two points; the scene holds its first
  // frame meanwhile.
  story.Update(0.1f);
  story.Render(math::Vec2(0.0f, 0.0f), 1.0f);
  // The default fade lasts half a second: 0.1 / 0.5 = 0.2 here, and 0.3 / 0.5 = 0.6 after the next
  // update. The colour is read after Render each time.
  EXPECT_NEAR(story.video->colour.x, 0.2f, 1e-4f);
  story.Update(0.2f);
  story.Render(math::Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_NEAR(story.video->colour.x, 0.6f, 1e-4f);
  EXPECT_EQ(story.video->time, 0.0f);
  // With the 0.3 s above this makes 0.9 s, just short of the step's NavDelay of 1. The next 0.15 s
  // passes it.
  Run(story, 0.6f);
  EXPECT_FALSE(Shown("btn_skip"));
  Run(story, 0.15f);
  EXPECT_TRUE(Shown("btn_skip") && Shown("btn_right"));
  EXPECT_FALSE(Shown("btn_left")) << "no way back from the first step";
  // At the scene's end the fade to black runs, then the next step shows.
  while (!story.video->IsAtEnd()) story.Update(0.05f);
  story.Update(0.1f);
  story.Render(math::Vec2(0.0f, 0.0f), 1.0f);
  const float early = story.video->colour.x;
  story.Update(0.1f);
  story.Render(math::Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_GT(early, story.video->colour.x);
  // 0.1 s of a half-second fade takes away 0.2 of the brightness. The difference is compared
  // because the loop above may stop at a slightly uneven time.
  EXPECT_NEAR(early - story.video->colour.x, 0.2f, 1e-4f);
  EXPECT_GT(story.video->colour.x, 0.0f);
  EXPECT_EQ(story.current, 0);
  // 0.1 + 0.1 + 0.3 completes the half second of fading out. Until then the current step remains
  // the first, even though its scene is over.
  story.Update(0.3f);
  EXPECT_EQ(story.current, 1);
  EXPECT_TRUE(Shown("btn_left"));
  EXPECT_FALSE(Shown("caption_bg"));

  // A step whose text names a subtitle shows its lines as the scene runs;
  // without automatic advance it stays.
  EXPECT_EQ(story.GetCurrentText(), "early");
  // Three seconds go far beyond the 16 frames of the scene, so a step that advanced by itself
  // would have done so by now. \"late\" takes over at 0.2 s and its window outlasts the run.
  Run(story, 3.0f);
  EXPECT_EQ(story.current, 1);
  EXPECT_EQ(story.GetCurrentText(), "late");
  EXPECT_EQ(Widget("story_text")->GetText(), "late");

  // The buttons move on; the last step's duration ends it after its fades.
  ASSERT_TRUE(Widget("btn_right")->HasEventHandler(ui::UIWidget::kEventLmbRelease));
  story.Next();
  EXPECT_EQ(story.current, 2);
  // Half a second of fading in, the Duration of 0.2 and 0.3 of the fade out make 1.0 s, so the
  // step still shows. The whole takes 1.2 s, which the next 0.4 s passes.
  Run(story, 0.5f + 0.2f + 0.3f);
  EXPECT_EQ(story.current, 2);
  Run(story, 0.4f);
  EXPECT_TRUE(story.IsFinished());
  EXPECT_TRUE(story.Next()) << "Next after the end changes nothing";
  EXPECT_TRUE(story.IsFinished());
}

TEST_F(StoryboardTest, LoopsAreCutMissingMediaIsPassedOverAndSkipEnds) {
  testing_util::LogCapture log;
  WriteFile("infos/video_storyboard.lua", kVideoSteps);
  VideoStoryboard story;
  // An unknown name makes Start return false and leaves the story finished, so a caller that waits
  // for the end does not hang.
  EXPECT_FALSE(story.Start("absent"));
  EXPECT_TRUE(log.Contains("Could not start cutscene 'absent' !!", MSG_BADDATA));
  EXPECT_TRUE(story.IsFinished());

  ASSERT_TRUE(story.Start("loop_a"));
  EXPECT_TRUE(log.Contains("SOMEONE MANAGED TO LOOP THE CUTSCENE ON loop_a. CHECK THE DATA.", MSG_BADDATA));
  // The chain is followed until a name comes up again, here loop_a after loop_b, and is cut there
  // with both steps kept.
  ASSERT_EQ(story.steps.size(), 2u);
  // The first step's media does not start: logged, and the next step shows.
  EXPECT_TRUE(log.Contains("Next video isn't valid! : nowhere", MSG_ERROR));
  EXPECT_EQ(story.current, 1);
  EXPECT_TRUE(story.Update(0.05f));
  EXPECT_TRUE(Shown("btn_skip"));
  // A looping sound is played again once its channel stops.
  EXPECT_EQ(sound_.played, std::vector<std::string>{"hum"});
  // While the first sound is still playing, an update must not start it a second time. Marking it
  // as stopped makes the next update play it again.
  story.Update(0.05f);
  EXPECT_EQ(sound_.played.size(), 1u);
  sound_.stoppedUpTo = 1;
  story.Update(0.05f);
  EXPECT_EQ(sound_.played, (std::vector<std::string>{"hum", "hum"}));

  story.Skip();
  EXPECT_TRUE(story.skipped);
  EXPECT_TRUE(story.IsFinished());
}

TEST(StreamStoryboardFit, StreamsCoverTheScreenInOneDirection) {
  util::ScreenMetrics::Instance().Update(1366, 768);
  // On 1366 by 768 the first stream doubles exactly. 600 by 600 is scaled by 1366 / 600, the
  // larger factor, and so reaches past the top and bottom with y about -0.39. 1400 by 500 is
  // already wider than the screen, keeps its pixel size and is centred. With fit set, the shape is
  // ignored and the screen filled.
  struct Case {
    float w, h;
    bool fit;
    float x, y, sx, sy;
  } cases[] = {
      {683, 384, false, 0.0f, 0.0f, 1.0f, 1.0f},
      {600, 600, false, 0.0f, (1.0f - 600.0f * (1366.0f / 600.0f) / 768.0f) / 2.0f, 1.0f,
       600.0f * (1366.0f / 600.0f) / 768.0f},
      {1400, 500, false, (1.0f - 1400.0f / 1366.0f) / 2.0f, (1.0f - 500.0f / 768.0f) / 2.0f, 1400.0f / 1366.0f,
       500.0f / 768.0f},
      {100, 50, true, 0.0f, 0.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    math::Vec2 pos, size;
    StreamStoryboard::Fit(c.w, c.h, c.fit, pos, size);
    EXPECT_NEAR(pos.x, c.x, 1e-5f) << c.w;
    EXPECT_NEAR(pos.y, c.y, 1e-5f) << c.w;
    EXPECT_NEAR(size.x, c.sx, 1e-5f) << c.w;
    EXPECT_NEAR(size.y, c.sy, 1e-5f) << c.w;
  }
  util::ScreenMetrics::Instance().Reset();
}

class StreamStoryboardTest : public StoryboardTest {
 protected:
  void SetUp() override {
    StoryboardTest::SetUp();
    TheoraStream::ResetStreamCatalogue();
    DX9Theora::InstallVideoFactory();
    // Four frames at 25 a second make a clip of 0.16 s, short enough for the tests to play to its
    // end.
    clipmaker::ClipRecipe recipe;
    recipe.width = 32;
    recipe.height = 32;
    recipe.frames = 4;
    recipe.fpsNumerator = 25;
    std::vector<uint8_t> bytes;
    std::string error;
    // A fatal failure here keeps the test body from running, so the tests need not check that the
    // clip exists.
    ASSERT_TRUE(clipmaker::EncodeClip(recipe, &bytes, &error)) << error;
    // Building the string from the iterator range keeps zero bytes, at which a C string would end.
    WriteFile("video/sb_clip.ogv", std::string(bytes.begin(), bytes.end()));
  }
  void TearDown() override {
    // The video manager goes before the factory is taken away, and both before the base class
    // closes down.
    TheoraStream::DestroyVideoManager();
    TheoraStream::ResetStreamCatalogue();
    Graphics::SetVideoFactory(nullptr, nullptr);
    StoryboardTest::TearDown();
  }
};

TEST_F(StreamStoryboardTest, AStreamStepAdvancesWhenItsClipIsDoneAndABrokenOneIsPassedOver) {
  testing_util::LogCapture log;
  WriteFile("infos/stream_storyboard.lua", R"(
StreamStoryboard = {
  { Name = "first", Next = "broken", Video = "video/sb_clip.ogv", Subtitle = "story_line", FadeIn = true,
    FadeTime = 0.1 },
  { Name = "broken", Next = "last", Video = "video/missing.ogv" },
  { Name = "last", Video = "video/sb_clip.ogv", FitToScreen = true },
})");
  StreamStoryboard story;
  ASSERT_TRUE(story.Start("first"));
  ASSERT_NE(story.stream, nullptr);
  EXPECT_EQ(story.GetTypeName(), "stream");
  EXPECT_EQ(story.GetCurrentText(), "early") << "the Subtitle key stands in for the text";
  // 32 by 32 pixels on 800 by 600, scaled by the larger factor (25) to the
  // full width, reaching past the top and bottom, centred.
  vfx_test::ExpectVec(story.size, 1.0f, 32.0f * 25.0f / 600.0f);
  vfx_test::ExpectVec(story.pos, 0.0f, (1.0f - 32.0f * 25.0f / 600.0f) / 2.0f);
  Device().ClearRecord();
  story.Render(math::Vec2(0.0f, 0.0f), 1.0f);
  ASSERT_FALSE(Draws().empty());
  // The top byte of the vertex colour is its alpha. No update has run yet, so the fade of 0.1 s is
  // still at its start.
  EXPECT_EQ(Draws().back().Vertex(0).color >> 24, 0u) << "fading in from nothing";
  // The decoder needs real time to deliver pictures, so each round also sleeps for a moment
  // instead of just adding to the clock. The limit of 400 rounds keeps a clip that does not finish
  // from hanging the test.
  for (int i = 0; i < 400 && story.current == 0; ++i) {
    TheoraStream::TickVideoManager(0.02f);
    story.Update(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // The broken step was passed over with its line.
  EXPECT_TRUE(log.Contains("Next video isn't valid! : video/missing.ogv", MSG_ERROR));
  // The step goes from 0 straight to 2, since the broken step 1 is passed over as soon as its clip
  // fails to start.
  ASSERT_EQ(story.current, 2);
  vfx_test::ExpectVec(story.size, 1.0f, 1.0f);
  for (int i = 0; i < 400 && !story.IsFinished(); ++i) {
    TheoraStream::TickVideoManager(0.02f);
    story.Update(0.02f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(story.IsFinished());
}

}  // namespace
}  // namespace cutscene_test
