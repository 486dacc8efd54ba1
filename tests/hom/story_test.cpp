// Stories: the kind its name text gives, the next page at most once in
// half a second from the right button (the left one unlimited), a key that
// stops a story only while the game lets it, the overlay that waits for its
// background unless told to start at once and runs its end actions once,
// and the panel's slide in and out.

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "hom/overlay/hom_shadow.h"
#include "hom/progress/hom_story.h"
#include "room_fixture.h"
#include "ui/ui_manager.h"
#include "ui/ui_widget.h"

namespace story_test {

using hom::HOMStory;
using room_test::Journal;

// A story kind that counts what it is told.
struct Counts {
  int next = 0, prev = 0, skip = 0, stop = 0;
  bool finished = false;
  bool showsUI = false;
};
// Global because the story object is made inside the factory and the test never holds it; the
// counts also outlive that object. SetUp assigns a fresh value, so nothing carries over from one
// test to the next.
Counts gCounts;

// Does nothing on its own: every count comes from a call made by HOMStory, and the story is over
// only when the test sets gCounts.finished.
class FakeStory : public hom::HOMStoryObj {
 public:
  using HOMStoryObj::HOMStoryObj;
  void Create() override {}
  void Start(const std::string&) override {}
  void Stop() override { ++gCounts.stop; }
  void Tick(float) override {}
  void Render(const math::Vec2&, float) override {}
  void Skip() override { ++gCounts.skip; }
  void Prev() override { ++gCounts.prev; }
  void Next() override { ++gCounts.next; }
  bool IsFinished() override { return gCounts.finished; }
  bool WasSkipped() override { return false; }
  bool ShowsUI() override { return gCounts.showsUI; }
  bool AutoAdvances() override { return false; }
  std::string GetText() override { return "page"; }
};

// A background whose readiness the test decides.
bool gBackgroundReady = false;
class SlowBackground : public hom::HOMShadowBase {
 public:
  using HOMShadowBase::HOMShadowBase;
  bool IsReady() override { return gBackgroundReady; }
};

class StoryTest : public room_test::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    gCounts = {};
    gBackgroundReady = false;
    ui::UIManager::Instance().Reset();
    // Names the kind, not the story: a spec such as "tale[fake]" reaches this creator through the
    // word in brackets.
    hom::HOMStoryObjFactory::Instance().Register(
        "fake", [](HOMStory& owner) -> hom::HOMStoryObj* { return new FakeStory(owner); });
    hom::HOMShadowFactory::Instance().Add(
        "slowfade", [](hom::HOMOverlay* o) -> hom::HOMShadowBase* { return new SlowBackground(o); }, true, nullptr);
    // Click looks the buttons up by these names, and the slide test reads panel_top and
    // panel_bottom. Renaming a child here breaks those lookups.
    Write("ui/story.ui",
          "Panel = { Name = 'story', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {"
          " { Name = 'story_main_frame', Pos = { 0, 0 }, Size = { 1, 0.7 } },"
          " { Name = 'story_text_container', Pos = { 0, 0.7 }, Size = { 1, 0.1 } },"
          " { Name = 'story_text2', Pos = { 0, 0.8 }, Size = { 1, 0.05 } },"
          " { Name = 'panel_top', Pos = { 0, 0.0 }, Size = { 1, 0.1 } },"
          " { Name = 'panel_bottom', Pos = { 0, 0.9 }, Size = { 1, 0.1 } },"
          " { Name = 'btn_left', Pos = { 0.1, 0.9 }, Size = { 0.1, 0.05 } },"
          " { Name = 'btn_skip', Pos = { 0.3, 0.9 }, Size = { 0.1, 0.05 } },"
          " { Name = 'btn_right', Pos = { 0.5, 0.9 }, Size = { 0.1, 0.05 } } } }\n");
    // The only page in the table. The test that plays "nowhere" relies on that name being absent.
    Write("infos/cutscene.lua", "Storyboard = { { Name = 'intro', Text = 'INTRO', Next = 'END' } }\n");
  }
  void TearDown() override {
    // The story is a singleton that outlives the test, so it is stopped and its object deleted
    // while the "fake" kind is still registered.
    HOMStory::Instance().Stop();
    HOMStory::Instance().DeleteObject();
    // A static flag, put back here too because a failed assertion could leave the key test before
    // it does so itself.
    HOMStory::SkipStoryOnKey = true;
    hom::HOMStoryObjFactory::Instance().Unregister("fake");
    hom::HOMShadowFactory::Instance().Add("slowfade", nullptr, true, nullptr);
    ui::UIManager::Instance().Reset();
    RoomTest::TearDown();
  }
  static HOMStory& Story() { return HOMStory::Instance(); }
  // Fires the click event straight at the widget, so no mouse position or hit test is involved.
  // The ASSERT leaves only this helper; the calling test runs on after a failure.
  static void Click(const char* button) {
    ui::UIWidget* widget = Story().GetPanel() ? Story().GetPanel()->FindChild(button) : nullptr;
    ASSERT_NE(widget, nullptr) << button;
    widget->FireEvent(ui::UIWidget::kEventClick);
  }
};

TEST_F(StoryTest, TheNameTextGivesTheKindAndAnUnknownOrMissingKindPlaysThePageStoryboard) {
  struct Case {
    const char* spec;
    const char* name;
    const char* kind;
    const char* object;
  } cases[] = {
      {"intro", "intro", "", "StoryboardStory"},
      {"intro[video]", "intro", "video", "VideoStoryboard"},
      {"intro[ nonsense ]", "intro", "nonsense", "StoryboardStory"},
  };
  for (const Case& c : cases) {
    Story().Start(c.spec, true);
    ASSERT_TRUE(Story().IsPlaying()) << c.spec;
    EXPECT_EQ(Story().GetStoryName(), c.name);
    EXPECT_EQ(Story().GetStoryKind(), c.kind);
    const auto* object = Story().GetObject();
    ASSERT_NE(object, nullptr) << c.spec;
    // The text of a type name depends on the compiler and may be mangled, hence a search for the
    // class name within it. Neither expected name contains the other, so a match tells the two
    // kinds apart.
    EXPECT_NE(std::string(typeid(*object).name()).find(c.object), std::string::npos) << c.spec;
    // Uses a registered kind, so the start is refused because a story is playing and not because
    // the kind is unknown.
    Story().Start("other[fake]", true);
    EXPECT_EQ(Story().GetStoryName(), c.name) << "a second start while playing changes nothing";
    Story().Stop();
  }
}

TEST_F(StoryTest, TheRightButtonAdvancesOnceInHalfASecondTheLeftAndSkipButtonsAlways) {
  Story().Start("tale[fake]", false);
  ASSERT_NE(Story().GetPanel(), nullptr);
  Click("btn_right");
  EXPECT_EQ(gCounts.next, 0) << "the cooldown starts with the story";
  Story().Tick(0.51f);
  Click("btn_right");
  Click("btn_right");
  EXPECT_EQ(gCounts.next, 1);
  // The click at 0.25 s is refused and must not restart the wait: 0.25 + 0.26 = 0.51 s after the
  // last accepted click, the next one counts. Had the refused click restarted it, only 0.26 s
  // would have passed.
  Story().Tick(0.25f);
  Click("btn_right");
  EXPECT_EQ(gCounts.next, 1);
  Story().Tick(0.26f);
  Click("btn_right");
  EXPECT_EQ(gCounts.next, 2);
  Click("btn_left");
  Click("btn_left");
  EXPECT_EQ(gCounts.prev, 2);
  Click("btn_skip");
  EXPECT_EQ(gCounts.skip, 1);
}

TEST_F(StoryTest, AKeyStopsAStoryOnlyWhileTheGameLetsIt) {
  HOMStory::SkipStoryOnKey = false;
  Story().Start("tale[fake]", true);
  Story().OnKey(27);
  EXPECT_TRUE(Story().IsPlaying());
  HOMStory::SkipStoryOnKey = true;
  Story().OnKey(27);
  EXPECT_FALSE(Story().IsPlaying());
  EXPECT_TRUE(Story().HasEnded());
}

TEST_F(StoryTest, TheOverlayWaitsForItsBackgroundUnlessToldToStartAtOnce) {
  for (bool atOnce : {false, true}) {
    gBackgroundReady = false;
    hom::HOMStoryOverlay overlay(nullptr);
    overlay.startAtOnce = atOnce;
    overlay.Play("tale[fake]", "", "");
    overlay.Open("", "slowfade");
    // Checked before any tick: with startAtOnce the story starts within Open itself.
    EXPECT_EQ(overlay.IsStarted(), atOnce);
    overlay.Tick(0.1f);
    EXPECT_EQ(overlay.IsStarted(), atOnce) << "the background is not ready";
    gBackgroundReady = true;
    overlay.Tick(0.1f);
    EXPECT_TRUE(overlay.IsStarted());
    EXPECT_TRUE(Story().IsPlaying());
    // Closing stops the shared story, which the second pass needs, since a start while one is
    // playing is ignored.
    overlay.Close("");
    EXPECT_FALSE(Story().IsPlaying());
  }
}

TEST_F(StoryTest, TheOverlayRunsItsEndActionsOnceWhenTheStoryIsOver) {
  hom::HOMActionFactory::Instance().Register("NOTE", &room_test::NoteAction::Create, true);
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
  Write("rooms/hall.lua", "Layers = {}");
  Write("infos/actions.lua", "Actions = { { Name = 'finale', Action = 'NOTE', Var1 = 'end' } }");
  room_test::TestRoom hall;
  ASSERT_TRUE(hall.Load("hall"));
  {
    // The overlay holds a pointer to the room, so its scope ends first. The room is ticked only
    // afterwards, which shows that the end actions do not need the overlay to stay alive.
    hom::HOMStoryOverlay overlay(&hall);
    overlay.Play("tale[fake]", "finale", "");
    overlay.Open("", "");
    ASSERT_TRUE(overlay.IsStarted());
    overlay.Tick(0.1f);
    EXPECT_FALSE(overlay.closeRequested);
    gCounts.finished = true;
    overlay.Tick(0.1f);
    EXPECT_TRUE(overlay.closeRequested);
    EXPECT_TRUE(overlay.HaveActionsRun());
    overlay.Close("");
    // A tick after closing, with the story still reporting finished, gives the actions a chance to
    // run twice; the journal below must still hold one entry.
    overlay.Tick(0.1f);
  }
  for (int i = 0; i < 3; ++i) hall.Tick(0.1f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"note end"}));
}

TEST_F(StoryTest, AnOverlayWithNothingToShowClosesAtOnceAndStillRunsItsEndActions) {
  hom::HOMActionFactory::Instance().Register("NOTE", &room_test::NoteAction::Create, true);
  Rooms("{ Name = 'hall', File = 'rooms/hall.lua' }");
  Write("rooms/hall.lua", "Layers = {}");
  Write("infos/actions.lua", "Actions = { { Name = 'finale', Action = 'NOTE', Var1 = 'end' } }");
  room_test::TestRoom hall;
  ASSERT_TRUE(hall.Load("hall"));
  {
    // No page of that name in the story table.
    hom::HOMStoryOverlay overlay(&hall);
    ASSERT_TRUE(overlay.Play("nowhere", "finale", ""));
    overlay.Open("", "");
    ASSERT_TRUE(overlay.IsStarted());
    // The closing may take a few ticks; the bound of ten keeps a failure from looping forever.
    for (int i = 0; i < 10 && !overlay.closeRequested; ++i) overlay.Tick(0.1f);
    EXPECT_TRUE(overlay.closeRequested) << "nothing to show: it asks to close";
    EXPECT_TRUE(overlay.HaveActionsRun());
    overlay.Close("");
    EXPECT_FALSE(Story().IsPlaying());
  }
  for (int i = 0; i < 3; ++i) hall.Tick(0.1f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"note end"})) << "once";
}

TEST_F(StoryTest, ThePanelsPartsSlideInAndOutInHalfASecondAndThePanelHidesAfter) {
  hom::HOMStoryAnimSlideUpDown& slide = hom::HOMStoryAnimSlideUpDown::Instance();
  ui::UIWidget* panel = ui::UIManager::Instance().LoadPanel("ui/story.ui");
  ASSERT_NE(panel, nullptr);
  ui::UIWidget* top = panel->FindChild("panel_top");
  ui::UIWidget* bottom = panel->FindChild("panel_bottom");
  // Both resting places are read before the first slide, which moves the parts away from them.
  const float topHome = top->GetPosition().y;
  const float bottomHome = bottom->GetPosition().y;
  // Frames of a hundredth of a second; a mover lags a frame or two.
  auto advance = [panel](float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none.
    // 0.125 s gives 12.5 + 0.5 = 13 frames.
    for (int i = 0; i < static_cast<int>(seconds * 100.0f + 0.5f); ++i) panel->Tick(0.01f);
  };
  // A part crosses one screen height in 0.5 s, or 0.02 a frame, so this allows two and a half
  // frames of lag.
  constexpr float kFrames = 0.05f;
  slide.SlideIn(panel);
  advance(0.125f);
  // The offset starts at 1 and shrinks by 2 a second: 1 - 2 * 0.125 = 0.75. The top part comes
  // from above, the bottom one from below.
  EXPECT_NEAR(top->GetPosition().y, topHome - 0.75f, kFrames);
  EXPECT_NEAR(bottom->GetPosition().y, bottomHome + 0.75f, kFrames);
  advance(0.25f);
  EXPECT_NEAR(top->GetPosition().y, topHome - 0.25f, kFrames);
  EXPECT_NEAR(bottom->GetPosition().y, bottomHome + 0.25f, kFrames);
  // 13 + 25 + 20 frames make 0.58 s, past the half second, so the part must now rest exactly and
  // the tolerance is tight.
  advance(0.2f);
  EXPECT_NEAR(top->GetPosition().y, topHome, 1e-4f);

  slide.SlideOut(panel);
  advance(0.375f);
  EXPECT_NEAR(top->GetPosition().y, topHome - 0.75f, kFrames);
  EXPECT_TRUE(panel->IsVisible());
  // 38 + 20 frames make 0.58 s: the parts have left but the panel is still visible. Ten more
  // frames pass the 0.6 s mark.
  advance(0.2f);
  EXPECT_TRUE(panel->IsVisible()) << "not before 0.6 s";
  advance(0.1f);
  EXPECT_FALSE(panel->IsVisible()) << "hidden once the 0.6 s have passed";
  panel->SetVisible(true);
  slide.SlideIn(panel);
  advance(0.6f);
  // Were the resting place taken from where the slide out left the part, it would end a screen
  // height too high.
  EXPECT_NEAR(top->GetPosition().y, topHome, 1e-4f) << "a second slide comes back to the same place";
}

}  // namespace story_test
