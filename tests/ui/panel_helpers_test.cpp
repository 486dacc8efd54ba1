// The helpers that work on whole panels: alternative layouts hung under one
// container, message panels that grow with their text, per-language fonts of
// named widgets, panels that slide in and out, and the outlines of widgets
// that particles follow.

#include "common/log_capture.h"
#include "core/utf.h"
#include "ui/ui_autoresize.h"
#include "ui/ui_layouts.h"
#include "ui/ui_localization.h"
#include "ui/ui_skin.h"
#include "ui/widgets/ui_object_edge.h"
#include "ui/widgets/ui_sliding_panel.h"
#include "widget_kinds_fixture.h"

namespace panel_helpers_test {

using ui::UIWidget;
using ui_test::WidgetKindTest;

class HelpersTest : public WidgetKindTest {
 protected:
  // The auto-resize list and the skin set are shared instances that outlive a test. Two tests here
  // add a panel named "Message", and AddPanel refuses a name it already has, so without this
  // clearing the second would fail at its first assertion.
  void TearDown() override {
    ui::UIAutoResize::Instance().Clear();
    ui::UISkin::Instance().Clear();
    WidgetKindTest::TearDown();
  }
};

// ---------------------------------------------------------------- layouts

TEST_F(HelpersTest, LayoutsHangUnderTheirContainerAndOnlyTheCurrentOneShows) {
  // The widgets inside a layout carry the layout's name as a prefix, "help_page_title" for the
  // title of "help_page". FindWidget and SetWidgetText rely on that: a caller passes "title" and
  // gets the one of the current layout.
  WriteFile("ui/help_page.ui", R"(Panel = { Name = "help_page", Size = { 0.5, 0.5 }, Children = {
    { Name = "help_page_title", Size = { 0.5, 0.1 }, Text = "Page" } } })");
  WriteFile("ui/help_index.ui", R"(Panel = { Name = "help_index", Size = { 0.5, 0.5 }, Children = {
    { Name = "help_index_title", Size = { 0.5, 0.1 } } } })");
  UIWidget* host = LoadPanelText("ui/host.ui", R"(Panel = { Name = "Host", Size = { 1, 1 }, Children = {
    { Name = "Pages", Pos = { 0.25, 0.25 }, Size = { 0.5, 0.5 } } } })");
  ASSERT_NE(host, nullptr);
  ui::UILayouts layouts(host, "Pages", true);
  EXPECT_EQ(layouts.GetContainer(), host->FindChild("Pages"));
  // A layout may be named bare, which finds ui/help_page.ui, or by its path with the extension, as
  // on the next line.
  ASSERT_TRUE(layouts.AddLayout("help_page"));
  ASSERT_TRUE(layouts.AddLayout("ui/help_index.ui"));
  EXPECT_TRUE(layouts.AddLayout("help_page")) << "a second add answers the first";
  EXPECT_EQ(layouts.GetLayoutCount(), 2);
  EXPECT_FALSE(layouts.AddLayout("missing"));
  EXPECT_EQ(UI().GetPanelCount(), 1) << "the layouts left the panel list for the container";
  UIWidget* page = layouts.GetContainer()->FindChild("help_page");
  UIWidget* index = layouts.GetContainer()->FindChild("help_index");
  ASSERT_TRUE(page && index);
  EXPECT_TRUE(page->IsVisible()) << "the first layout shows";
  EXPECT_FALSE(index->IsVisible());
  // Visible and current are separate states: the first layout added already shows, yet lookups by
  // short name answer null until SelectLayout has named one.
  EXPECT_EQ(layouts.FindWidget("title"), nullptr) << "none current until one is selected";

  layouts.SelectLayout("help_page", false);
  EXPECT_EQ(layouts.FindWidget("title"), page->FindChild("help_page_title")) << "looked up with the prefix";
  EXPECT_TRUE(layouts.SetWidgetText("title", "Other"));
  // This miss also prepares the check below, because the failed lookup of "nothing" is remembered.
  EXPECT_FALSE(layouts.SetWidgetText("nothing", "x"));
  // A widget added after a failed lookup stays out of reach.
  auto* late = new UIWidget(page, "help_page_nothing");
  page->AddChild(late);
  // The late widget has exactly the name that the prefix and "nothing" make, so a fresh search
  // would find it. Null shows that the answer comes from the earlier miss; add widgets before the
  // first lookup of their name.
  EXPECT_EQ(layouts.FindWidget("nothing"), nullptr);

  layouts.SelectLayout("help_index", false);
  EXPECT_FALSE(page->IsVisible());
  EXPECT_TRUE(index->IsVisible());
  // Hidden directly, without telling the layouts, so that the two selections that follow can be
  // told apart: one that returns early leaves it hidden, a forced one shows it again.
  index->SetVisible(false);
  layouts.SelectLayout("help_index", false);
  EXPECT_FALSE(index->IsVisible()) << "the current layout again: nothing";
  layouts.SelectLayout("help_index", true);
  EXPECT_TRUE(index->IsVisible()) << "forced: the visibility again";
}

// ---------------------------------------------------------------- auto-resize

constexpr const char* kMessage = R"({ Name = "Message", Pos = { 0.2, 0.2 }, Size = { 0.6, 0.6 }, Children = {
  { Name = "Back", Pos = { 0, 0 }, Size = { 0.3, 0.2 }, SkinElement = "%s" },
  { Name = "Words", Pos = { 0.02, 0.02 }, Size = { 0.1, 0.1 }, Localize = false },
  { Name = "Ok", Pos = { 0.1, 0.22 }, Size = { 0.1, 0.05 } } } })";

// Gives only the table in braces, so the caller puts "Panel = " before it. The skin name fills the
// single %s, and an empty name leaves the base without a skin. snprintf cuts at 1024 bytes, so a
// template grown past that would reach the loader as broken Lua.
std::string Message(const char* skin) {
  char text[1024];
  std::snprintf(text, sizeof text, kMessage, skin);
  return text;
}

TEST_F(HelpersTest, AMessagePanelGrowsWithItsTextAndShrinksBack) {
  WriteFile("skins.lua", R"(Skin = { { Name = "Frame", ClampSize = false, MouseOff = "img/frame.png" } })");
  WritePng("img/frame.png", 16, 16, 0xFF808080u);
  ASSERT_TRUE(ui::UISkin::Load(ui::UISkin::Instance(), "skins.lua"));
  UIWidget* panel = LoadPanelText("ui/message.ui", "Panel = " + Message("Frame"));
  ASSERT_NE(panel, nullptr);
  UIWidget* back = panel->FindChild("Back");
  UIWidget* words = panel->FindChild("Words");
  UIWidget* ok = panel->FindChild("Ok");
  ui::UIAutoResize& resize = ui::UIAutoResize::Instance();
  // The calls build on each other: AddPanel makes the entry under the panel's name, Register tells
  // it the base and the text widget, AddWidget adds what must move along, and only then do texts
  // resize anything.
  ASSERT_TRUE(resize.AddPanel(panel, ui::UIAutoResize::kDown));
  // The refused second call must leave the first entry as it was, which is why the mode is still
  // kDown after a call that asked for kLeft.
  EXPECT_FALSE(resize.AddPanel(panel, ui::UIAutoResize::kLeft)) << "once per name";
  EXPECT_EQ(resize.Find("Message")->mode, ui::UIAutoResize::kDown);
  resize.Register(panel, back, words);
  resize.AddWidget(panel, ok);

  resize.SetTextA(panel, "x");
  EXPECT_FLOAT_EQ(back->GetSize().y, 0.2f) << "a text that fits changes nothing";
  EXPECT_FLOAT_EQ(ok->GetRelativePos().y, 0.22f);

  std::string lines;
  for (int i = 0; i < 12; ++i) lines += "line\n";
  resize.SetTextA(panel, lines);
  // The text's height depends on the font, so the growth is measured from the widget and not
  // written as a number; 0.1 is the height of Words in the template. If Words became 0.25 high,
  // the growth would be 0.15, the base 0.35 high and the button at 0.37.
  const float growth = words->GetSize().y - 0.1f;
  EXPECT_GT(growth, 0.0f);
  EXPECT_NEAR(back->GetSize().y, 0.2f + growth, 1e-5f);
  EXPECT_NEAR(ok->GetRelativePos().y, 0.22f + growth, 1e-5f) << "the button moves along";
  EXPECT_FLOAT_EQ(back->GetRelativePos().y, 0.0f) << "growing down keeps the top";

  // The long text is still applied here. Sizes are worked out from the registered ones and not
  // from the present ones, otherwise the base would keep its growth and each further text would
  // add to it.
  resize.SetTextA(panel, "x");
  EXPECT_FLOAT_EQ(back->GetSize().y, 0.2f) << "back to the registered size";
  EXPECT_FLOAT_EQ(ok->GetRelativePos().y, 0.22f);
}

// In this mode the width grows instead of the height, and the base and the text move left by what
// they gain.
TEST_F(HelpersTest, GrowingLeftKeepsTheRightEdgeAndABaseWithoutSkinIsAdvised) {
  UIWidget* panel = LoadPanelText("ui/message.ui", "Panel = " + Message(""));
  ASSERT_NE(panel, nullptr);
  UIWidget* back = panel->FindChild("Back");
  UIWidget* words = panel->FindChild("Words");
  UIWidget* ok = panel->FindChild("Ok");
  ui::UIAutoResize& resize = ui::UIAutoResize::Instance();
  ASSERT_TRUE(resize.AddPanel(panel, ui::UIAutoResize::kLeft));
  // The capture has to exist before Register, since that call writes the advice about the missing
  // skin.
  testing_util::LogCapture log;
  resize.Register(panel, back, words);
  EXPECT_EQ(log.Count("Base for panel Message isn't using a UISkin; autoresize may not look good"), 1u);
  resize.AddWidget(panel, ok);
  resize.SetTextA(panel, "a rather long line of words that does not fit");
  const float growth = words->GetSize().x - 0.1f;
  EXPECT_GT(growth, 0.0f);
  // The base starts at x 0 with width 0.3. With a growth of 0.2 it would lie at -0.2 with width
  // 0.5, and the sum is still 0.3. The text widget keeps its own right edge at 0.12 in the same
  // way.
  EXPECT_NEAR(back->GetRelativePos().x + back->GetSize().x, 0.3f, 1e-5f) << "the right edge stays";
  EXPECT_NEAR(words->GetRelativePos().x + words->GetSize().x, 0.02f + 0.1f, 1e-5f);
  EXPECT_NEAR(ok->GetRelativePos().x, 0.1f + growth, 1e-5f);
}

// ---------------------------------------------------------------- localisation

TEST_F(HelpersTest, ANamedWidgetTakesTheFontOfTheLanguageAndGetsItsOwnBack) {
  RegisterTestFont("BigFont");  // beside the fixture's SmallFont
  // Of these five entries two remain, the first german one and the french one. The second german
  // entry repeats a name and language already taken, and the last two lack a language or a name.
  WriteFile("fonts/ui_localization.lua", R"(UILocalization = {
    { Name = "Caption", Language = "german", Font = "BigFont", Scale = 0.8 },
    { Name = "Caption", Language = "german", Font = "Ignored", Scale = 0.1 },
    { Name = "Caption", Language = "french", Scale = 0 },
    { Name = "Caption", Font = "NoLanguage" },
    { Language = "german", Font = "NoName" } })");
  ui::UILocalization& table = ui::UILocalization::Instance();
  table.Load();
  ASSERT_NE(table.Find("Caption"), nullptr);
  EXPECT_EQ(table.Find("Caption")->languages.Count(), 2) << "no duplicates, nothing without a language";

  UIWidget* first = LoadPanelText("ui/a.ui", R"(Panel = { Name = "A", Size = { 1, 1 }, Children = {
    { Name = "Caption", Font = "SmallFont", FontScale = 1 } } })")->FindChild("Caption");
  // An entry of the table holds one widget, so this second Caption takes the place of the one in
  // panel A. Its scale of 0.5 differs from the first one's 1, so the checks can tell whose value
  // comes back.
  UIWidget* second = LoadPanelText("ui/b.ui", R"(Panel = { Name = "B", Size = { 1, 1 }, Children = {
    { Name = "Caption", Font = "SmallFont", FontScale = 0.5 } } })")->FindChild("Caption");
  ASSERT_TRUE(first && second);
  table.ApplyLanguage("german");
  EXPECT_EQ(second->GetFontName(), "BigFont") << "the last of the name to load";
  EXPECT_FLOAT_EQ(second->GetTextScale(), 0.8f);
  EXPECT_EQ(first->GetFontName(), "SmallFont");
  // The french entry names no font and has scale 0, and both mean the widget's own value. That is
  // SmallFont at 0.5 as loaded, not the BigFont at 0.8 left by the german entry.
  table.ApplyLanguage("french");
  EXPECT_EQ(second->GetFontName(), "SmallFont") << "its own font back";
  EXPECT_FLOAT_EQ(second->GetTextScale(), 0.5f) << "a scale of 0 keeps its own";

  // Through the UI manager's language change.
  UI().SetLanguage("German");
  // "German" reaches the entry written "german", so case does not matter. English has no entry at
  // all, and the change to it below restores the widget's own font.
  UI().OnLanguageChanged();
  EXPECT_EQ(second->GetFontName(), "BigFont");
  UI().SetLanguage("English");
  UI().OnLanguageChanged();
  EXPECT_EQ(second->GetFontName(), "SmallFont");
  // Deleting the panels must also clear the widget pointer kept in the table, or the next language
  // change would write to a deleted widget.
  UI().DeleteAllPanels();
  table.ApplyLanguage("german");  // the widget is gone: nothing to touch
  EXPECT_EQ(table.Find("Caption")->widget, nullptr);
  // TearDown does not empty the localisation table, so an empty file is loaded over it to keep the
  // Caption entry out of later tests.
  WriteFile("fonts/ui_localization.lua", "UILocalization = {}");
  table.Load();
}

// ---------------------------------------------------------------- sliding panels

TEST_F(HelpersTest, ASlidingPanelTurnsRoundOnTheSpot) {
  UIWidget* panel = Add(nullptr, "Slide", {0.2f, 0.5f}, {0.4f, 0.3f});
  ui::UIStdSlidingPanel slide;
  slide.SlideIn();
  slide.Tick(0.1f);
  EXPECT_EQ(slide.GetState(), ui::UIGenSlidingPanel::kOut) << "never set up: nothing";
  // Distance 0 means one width for a sideways slide, and the last argument is the time of a full
  // slide in seconds. The present position, x 0.2, becomes the place to slide in to, and the
  // hidden place is 0.2 - 0.4 = -0.2.
  ASSERT_TRUE(slide.Setup(panel, ui::UIStdSlidingPanel::kLeft, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(slide.outPos.x, 0.2f - 0.4f) << "one width to the left";
  EXPECT_FLOAT_EQ(panel->GetPosition().x, 0.2f) << "set up, it stays where it is";
  // A refused Setup leaves the earlier one in force, as the slide that follows still moves the
  // panel.
  EXPECT_FALSE(slide.Setup(nullptr, 0, 0.0f, 0.0f));

  // SlideIn puts the panel at its hidden place at once; the ticks then move it. Three ticks of 0.1
  // in a slide of 1 second cover 0.3 of the way, so x is -0.2 + 0.12 = -0.08.
  slide.SlideIn();
  EXPECT_FLOAT_EQ(panel->GetPosition().x, -0.2f);
  for (int i = 0; i < 3; ++i) slide.Tick(0.1f);
  EXPECT_NEAR(panel->GetPosition().x, -0.2f + 0.4f * 0.3f, 1e-5f);
  slide.SlideOut();
  EXPECT_EQ(slide.GetState(), ui::UIGenSlidingPanel::kSlidingOut);
  // A tick of no time shows the place where the way back begins. A turn that started its clock
  // from zero would make the panel jump to the fully shown place first.
  slide.Tick(0.0f);
  EXPECT_NEAR(panel->GetPosition().x, -0.2f + 0.4f * 0.3f, 1e-5f) << "from the same point";
  for (int i = 0; i < 3; ++i) slide.Tick(0.1f);
  EXPECT_NEAR(panel->GetPosition().x, -0.2f, 1e-4f);
  // The way back takes only as long as the way in had taken. Sums of 0.1f can end a hair short of
  // the total, so one more small tick makes sure that the slide has ended before the state is
  // read.
  slide.Tick(0.01f);
  EXPECT_EQ(slide.GetState(), ui::UIGenSlidingPanel::kOut);

  slide.Finish(true);
  slide.SlideIn();
  EXPECT_EQ(slide.GetState(), ui::UIGenSlidingPanel::kIn) << "already in: nothing";
  // The widget is moved away on purpose. A second Setup with the same widget keeps the shown place
  // of the first, x 0.2, and does not take 0.9 as the new one.
  panel->SetPos({0.9f, 0.9f});
  EXPECT_TRUE(slide.Setup(panel, ui::UIStdSlidingPanel::kUp, 0.1f, 0.0f));
  EXPECT_FLOAT_EQ(panel->GetPosition().x, 0.2f) << "the same widget again: snapped in";
}

TEST_F(HelpersTest, AStandardSlidingPanelHidesOnEachSide) {
  // Distance 0 takes the widget's height for up and down, its width for
  // left and right; a distance above 0 is taken as it is.
  struct Case {
    int32_t side;
    float distance;
    // Where the panel must stand when hidden: its shown position moved towards the side by the
    // distance.
    math::Vec2 out;
  };
  const math::Vec2 at{0.2f, 0.5f};
  // The shown place is (0.2, 0.5) and the size 0.4 x 0.3. Down by one height gives y 0.5 + 0.3 =
  // 0.8, down by a distance of 1 gives 1.5, and the -1 row must act just like 0.
  const Case cases[] = {
      {ui::UIStdSlidingPanel::kUp, 0.0f, {0.2f, 0.5f - 0.3f}},   {ui::UIStdSlidingPanel::kDown, 0.0f, {0.2f, 0.8f}},
      {ui::UIStdSlidingPanel::kLeft, 0.0f, {0.2f - 0.4f, 0.5f}}, {ui::UIStdSlidingPanel::kRight, 0.0f, {0.6f, 0.5f}},
      {ui::UIStdSlidingPanel::kUp, -1.0f, {0.2f, 0.5f - 0.3f}},  {ui::UIStdSlidingPanel::kDown, 1.0f, {0.2f, 1.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "side " << c.side << " distance " << c.distance);
    // The index of the case makes the names Side0 to Side5, so no two panels share one.
    UIWidget* panel = Add(nullptr, "Side" + std::to_string(&c - cases), at, {0.4f, 0.3f});
    ui::UIStdSlidingPanel slide;
    ASSERT_TRUE(slide.Setup(panel, c.side, c.distance, 2.0f));
    EXPECT_NEAR(slide.outPos.x, c.out.x, 1e-5f);
    EXPECT_NEAR(slide.outPos.y, c.out.y, 1e-5f);
    slide.Finish(false);
    EXPECT_EQ(slide.GetState(), ui::UIGenSlidingPanel::kOut);
    slide.SlideIn();
    // A quarter and three quarters of the way in.
    for (float part : {0.25f, 0.75f}) {
      // The slide lasts 2 seconds and ticks add up: 0.5 is a quarter of it, and 1.0 more makes
      // 1.5, three quarters. For the left side x is then -0.2 + 0.4 * 0.25 = -0.1, and later 0.1.
      slide.Tick(part == 0.25f ? 0.5f : 1.0f);
      const math::Vec2 expected = c.out + (at - c.out) * part;
      EXPECT_NEAR(panel->GetPosition().x, expected.x, 1e-4f) << part;
      EXPECT_NEAR(panel->GetPosition().y, expected.y, 1e-4f) << part;
    }
    // Half a second is left, so 0.6 runs past the end; the panel must stop at its shown place and
    // not overshoot it.
    slide.Tick(0.6f);
    EXPECT_EQ(slide.GetState(), ui::UIGenSlidingPanel::kIn);
    EXPECT_NEAR(panel->GetPosition().y, at.y, 1e-5f);
  }
  ui::UIStdSlidingPanel bad;
  EXPECT_FALSE(bad.Setup(Add(nullptr, "Bad", at, {0.4f, 0.3f}), 4, 0.0f, 0.0f)) << "no fifth side";
}

// ---------------------------------------------------------------- object edges

TEST_F(HelpersTest, AWidgetsOutlineFollowsItsVisiblePixels) {
  // A ring: clear in the middle, opaque round it.
  std::vector<uint32_t> ring(32 * 32, 0xFFFFFFFFu);
  // The hole covers pixels 8 to 23 both ways, which leaves a border 8 pixels wide. Zero is a clear
  // pixel, since the alpha is in the top byte.
  for (int y = 8; y < 24; ++y)
    for (int x = 8; x < 24; ++x) ring[static_cast<size_t>(y * 32 + x)] = 0;
  WritePng("img/ring.png", 32, 32, ring);
  UIWidget* panel = Add(nullptr, "P", {0.0f, 0.0f}, {1.0f, 1.0f});
  // The widget is as large as its picture, so one picture pixel falls on one screen pixel. Screen
  // point 102 is picture pixel 2, on the border, and 116 is pixel 16, in the hole.
  UIWidget* w = Add(panel, "Ring", {Px(100, 100).x, Px(100, 100).y}, {Px(32, 32).x, Px(32, 32).y});
  w->SetStateImage(0, "img/ring.png");
  EXPECT_FALSE(w->UsesMask());
  ui::UIObjEdgeWidget shape(w);
  EXPECT_TRUE(w->UsesMask()) << "the masks come on for the outline";
  EXPECT_TRUE(shape.Contains(Px(102, 102)));
  EXPECT_FALSE(shape.Contains(Px(116, 116))) << "the clear middle";
  EXPECT_FALSE(shape.Contains(Px(90, 90)));

  ui::UIObjectEdge edge;
  edge.BuildFromWidget(w, 2.0f / kW, 0.0f, true, 0);
  // Without this the loop below would pass on an outline with no points.
  ASSERT_FALSE(edge.Points().empty());
  // Round the ring, not across its hole.
  for (const math::Vec2& p : edge.Points()) {
    // The outline's points are relative to the widget's corner, so its position is added before
    // they are compared with screen places.
    const math::Vec2 at = w->GetPosition() + p;
    // The hole spans 108 to 124 on the screen. The forbidden box is two pixels smaller on each
    // side, so a point that lies on the hole's rim does not fail the test.
    EXPECT_FALSE(at.x > Px(110, 0).x && at.x < Px(122, 0).x && at.y > Px(0, 110).y && at.y < Px(0, 122).y);
  }
}

}  // namespace panel_helpers_test
