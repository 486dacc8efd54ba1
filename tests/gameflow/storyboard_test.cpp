/*
 * Checks how a Storyboard loads its Lua page tables, moves between pages and drives the widgets of
 * the story panel. The fixture writes one UI layout and one three-page script, and the tests load
 * that script or small ones of their own. GoToPage only asks for a page; a later Tick makes the
 * switch, which is why tests follow it with a zero-length Tick before they look at the scene or
 * the widgets. From there the tests feed exact time steps and compare zoom, view, fade alpha and
 * the current page.
 */
#include "gameflow/storyboard.h"

#include <gtest/gtest.h>

#include <string>

#include "common/log_capture.h"
#include "core/strman.h"
#include "core/strman_writer.h"
#include "front_end_fixture.h"
#include "ui/ui_widget.h"

namespace front_end_test {
namespace {

using gameflow::Storyboard;
using gameflow::StoryboardTransition;

class StoryboardTest : public FrontEndTest {
 protected:
  void SetUp() override {
    FrontEndTest::SetUp();
    // The tests find widgets by these names, so renaming one here means changing the lookups too.
    WriteFile("ui/story.ui", R"(
Panel = { Name = "story", Size = { 1, 1 }, Children = {
  { Name = "story_frame", Pos = { 0.1, 0.1 }, Size = { 0.8, 0.6 } },
  { Name = "story_text_container", Pos = { 0.1, 0.75 }, Size = { 0.8, 0.15 }, Children = {
    { Name = "story_text", Pos = { 0, 0 }, Size = { 0.8, 0.1 }, Font = "SmallFont" } } },
  { Name = "story_title", Pos = { 0.1, 0.02 }, Size = { 0.8, 0.05 }, Font = "SmallFont" },
  { Name = "story_controls", Pos = { 0.1, 0.92 }, Size = { 0.8, 0.06 }, Children = {
    { Name = "btn_left" }, { Name = "btn_skip" }, { Name = "btn_right" } } },
} }
)");
    // The pages use these sprite names as BGScene, which makes their scenes plain pictures.
    AddSprites({"pic_a", "pic_b"});
    // The tests depend on these values. Page one has non-positive durations and a fade only on
    // leaving, page two fades in and hides the frame, and page three leaves out its effects to
    // show the default. The trailing string is there to be skipped.
    WriteFile("storyboard/intro.lua", R"(
Storyboard = {
  { Name = "one", BGScene = "pic_a", Text = "STORY_ONE", Title = "TITLE", FromX = 400, FromY = 150, ToX = 400,
    ToY = 150, PanDuration = 0, ScaleDuration = -1, ScaleFrom = 1.0, ScaleTo = 2.0, Next = "two",
    ExitEffect = "fadeout" },
  { Name = "two", BGScene = "pic_a", Text = "STORY_TWO", EnterEffect = "FadeIn", Prev = "one", Next = "three",
    AutoAdvance = 2, PanDuration = 0.5, ScaleDuration = 0.5, ShowUI = false },
  { Name = "three", BGScene = "pic_b", Next = "END", AutoAdvance = 1, PanDuration = 2 },
  "not a page",
}
)");
  }
  ui::UIWidget* W(const char* name) { return UI().FindWidget(name); }
  // The picture the scene shows as its single tile.
  static std::string SceneImage(Storyboard& story) {
    const background::BGTile* tile = story.GetScene().GetTile(0, 0);
    return tile ? tile->imageName : std::string();
  }
};

TEST_F(StoryboardTest, PagesReadInPixelsBecomeScreenFractions) {
  Storyboard story;
  ASSERT_TRUE(story.Load("storyboard/intro.lua"));
  ASSERT_EQ(story.GetPages().size(), 3u) << "non-table entries are skipped";
  EXPECT_FLOAT_EQ(story.GetPages()[0]->from.x, 0.5f) << "400 of 800 pixels";
  // The vertical axis is divided by the screen height: 150 / 600 = 0.25.
  EXPECT_FLOAT_EQ(story.GetPages()[0]->from.y, 0.25f);
  EXPECT_EQ(story.GetPages()[2]->enterEffect, "none");
  // Effect names match whatever their case, so scripts may write "fadeout" or "FadeIn". An unknown
  // name yields no transition object.
  EXPECT_EQ(StoryboardTransition::ParseType("FADEOUT"), StoryboardTransition::kFadeOut);
  EXPECT_EQ(StoryboardTransition::Create("wipe"), nullptr);
  EXPECT_FALSE(story.GoToPage("missing"));
}

TEST_F(StoryboardTest, BrokenFilesAreReported) {
  testing_util::LogCapture log;
  // An empty table and a value that is no table both make Load fail, but with different messages.
  WriteFile("storyboard/empty.lua", "Storyboard = {}");
  WriteFile("storyboard/wrong.lua", "Storyboard = 3");
  Storyboard story;
  EXPECT_FALSE(story.Load("storyboard/empty.lua"));
  EXPECT_TRUE(log.Contains("Storyboard object file empty (storyboard/empty.lua", MSG_ERROR));
  EXPECT_FALSE(story.Load("storyboard/wrong.lua"));
  EXPECT_TRUE(log.Contains("unable to load Storyboard objects from storyboard/wrong.lua", MSG_ERROR));
  EXPECT_FALSE(story.GetScene().HasTiles()) << "no page: the blank picture only (missing here)";
}

TEST_F(StoryboardTest, ZoomPansOverASecondWhenDurationsAreNotPositive) {
  Storyboard story;
  story.Load("storyboard/intro.lua");
  story.Start();
  ASSERT_TRUE(story.GoToPage("one"));
  // Zero seconds let the page change happen without using up zoom time, so the next step of 0.25
  // counts from the start.
  story.Tick(0.0f);
  ASSERT_EQ(story.GetCurrentPage()->name, "one");
  EXPECT_EQ(SceneImage(story), "pic_a");
  story.Tick(0.25f);
  EXPECT_FLOAT_EQ(story.GetZoom().x, 1.25f) << "a quarter of one second";
  // Steps add up: 0.25 + 0.5 = 0.75 of the second, and from 1.0 to 2.0 that gives 1.75.
  story.Tick(0.5f);
  EXPECT_FLOAT_EQ(story.GetZoom().x, 1.75f);
  story.Tick(0.25f);
  EXPECT_FLOAT_EQ(story.GetZoom().x, 2.0f);
  EXPECT_TRUE(W("story_title")->IsVisible());
}

// The view pans from the page's start to its end over the pan's time, each
// axis its own way.
TEST_F(StoryboardTest, ThePanMovesTheViewFromItsStartToItsEnd) {
  // A picture larger than the 800 x 600 screen leaves the view room to move.
  WritePng("img/pic_big.png", 1000, 750, 0xFF3060C0);
  ui::SpriteSet::Instance().AddSprite("pic_big", "img/pic_big.png", 1, 10, false, false, 0, 0, false, 0, false,
                                      false, 0, 0);
  // Equal start and end scales hold the zoom still, so the view changes through the pan alone. In
  // screen fractions x goes from 120 / 800 = 0.15 to 0, and y from 0 to 90 / 600 = 0.15.
  WriteFile("storyboard/pan.lua", R"(
Storyboard = {
  { Name = "pan", BGScene = "pic_big", FromX = 120, FromY = 0, ToX = 0, ToY = 90, PanDuration = 1,
    ScaleFrom = 1.25, ScaleTo = 1.25, Next = "END" },
}
)");
  Storyboard story;
  story.Load("storyboard/pan.lua");
  story.Start();
  ASSERT_TRUE(story.GoToPage("pan"));
  story.Tick(0.0f);
  story.Render();  // the scene learns its scale, which bounds the view
  // The field after is the time added by a step, not the total. The totals are 0.25, 0.75 and 1.25
  // seconds: at 0.25, x is 0.15 * 0.75 = 0.1125 and y is 0.15 * 0.25 = 0.0375. The last step
  // overshoots the one-second pan and must stop at its end.
  const struct {
    float after, x, y;
  } steps[] = {{0.25f, 0.1125f, 0.0375f}, {0.5f, 0.0375f, 0.1125f}, {0.5f, 0.0f, 0.15f}};
  for (const auto& s : steps) {
    story.Tick(s.after);
    EXPECT_NEAR(story.GetScene().view.x, s.x, 1e-5f);
    EXPECT_NEAR(story.GetScene().view.y, s.y, 1e-5f);
  }
}

TEST_F(StoryboardTest, FadesRunOutThenSwitchThenIn) {
  Storyboard story;
  story.Load("storyboard/intro.lua");
  story.GoToPage("one");
  story.Tick(0.0f);
  // Page one's exit effect and page two's enter effect are both set up by this call, before any
  // time passes.
  ASSERT_TRUE(story.GoToPage("two"));
  EXPECT_TRUE(story.GoToPage("three")) << "asked during a fade: ignored";
  EXPECT_EQ(story.GetPendingPage()->name, "two");
  ASSERT_NE(story.GetExitTransition(), nullptr);
  ASSERT_NE(story.GetEnterTransition(), nullptr);
  // A quarter and three quarters of the way to black.
  story.Tick(0.1f);
  EXPECT_EQ(story.GetExitTransition()->Alpha(), 63);
  EXPECT_FALSE(W("story_controls")->IsActive());
  story.Tick(0.2f);
  EXPECT_EQ(story.GetExitTransition()->Alpha(), 191);
  story.Tick(0.11f);
  EXPECT_EQ(story.GetExitTransition(), nullptr);
  EXPECT_EQ(story.GetCurrentPage()->name, "one") << "the switch comes on the next frame";
  story.Tick(0.0f);
  EXPECT_EQ(story.GetCurrentPage()->name, "two");
  EXPECT_EQ(story.GetEnterTransition()->Alpha(), 255) << "the new page starts black";
  EXPECT_TRUE(W("btn_left")->IsVisible()) << "page two has a Prev";
  // The enter fade runs the other way, from 255 down, so a quarter of the way leaves 191.
  story.Tick(0.1f);
  EXPECT_EQ(story.GetEnterTransition()->Alpha(), 191);
  story.Tick(0.2f);
  EXPECT_EQ(story.GetEnterTransition()->Alpha(), 63);
  story.Tick(0.11f);
  EXPECT_EQ(story.GetEnterTransition(), nullptr);
  EXPECT_TRUE(W("story_controls")->IsActive());
  EXPECT_FALSE(W("story_frame")->IsVisible()) << "ShowUI false";
}

TEST_F(StoryboardTest, AutoAdvanceAndTheEnd) {
  Storyboard story;
  story.Load("storyboard/intro.lua");
  story.GoToPage("two");
  story.Tick(0.0f);
  // Long enough to finish the fade, yet shorter than page two's 0.5 second pan, so the page cannot
  // have advanced yet.
  story.Tick(0.41f);  // the enter fade
  EXPECT_TRUE(W("story_controls")->IsActive()) << "AutoAdvance 2 keeps the controls";
  story.Tick(0.5f);
  // Pan and zoom done: without fades the next page comes in the same frame.
  ASSERT_EQ(story.GetCurrentPage()->name, "three");
  EXPECT_FALSE(W("story_controls")->IsActive()) << "AutoAdvance 1 turns the controls off";
  EXPECT_EQ(SceneImage(story), "pic_b");
  // Page three pans for 2 seconds, so the first of these two steps must leave the storyboard
  // running.
  story.Tick(1.0f);
  EXPECT_FALSE(story.IsFinished());
  story.Tick(1.0f);
  EXPECT_TRUE(story.IsFinished()) << "Next of END ends the storyboard";
}

// A page whose scene is a plain picture shows the picture, and nothing is
// looked for under the picture's name as a scene file.
TEST_F(StoryboardTest, APictureSceneIsNeverLookedForAsAScript) {
  // Capturing starts before Load so that messages from loading and from the page change are both
  // seen.
  testing_util::LogCapture log;
  Storyboard story;
  ASSERT_TRUE(story.Load("storyboard/intro.lua"));
  story.GoToPage("three");
  story.Tick(0.0f);
  EXPECT_EQ(SceneImage(story), "pic_b");
  EXPECT_FALSE(log.Contains("storyboard/pic_b")) << "pic_b is no scene file";
}

TEST_F(StoryboardTest, PageTextNamesTheProfileAsTyped) {
  WriteFile("localization/test.bin",
            lang::EncodeStringTable({{u"STORY_ONE", u"Welcome, %PARAM%!"}, {u"STORY_TWO", u"Second page"}}));
  ASSERT_TRUE(lang::StrMan::Instance().Load("localization/test.bin", true));
  // The profile name is also a key in the string table. If it were translated, the text would read
  // "Welcome, Second page!".
  ASSERT_TRUE(Store().AddProfile("STORY_TWO", "", ""));
  Storyboard story;
  story.Load("storyboard/intro.lua");
  story.GoToPage("one");
  story.Tick(0.0f);
  EXPECT_EQ(W("story_text")->GetTextString(), "Welcome, STORY_TWO!");
  EXPECT_TRUE(W("story_text_container")->IsVisible());
  // The string manager is a shared instance, so the table would otherwise outlive this test.
  lang::StrMan::Instance().Unload();
}

}  // namespace
}  // namespace front_end_test
