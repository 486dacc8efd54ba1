// The help screen: topics gathered by title, the index clamped, paging with
// and without wrapping (the arrows shown to match), the layouts' places and
// the panel's own widgets, a topic without a layout filled into the layout
// last shown, and an unknown title reopening the page shown last.

#include "ui_screens_fixture.h"

#include "hom/core/hom_sys_opt.h"
#include "hom/data/chapter_data.h"
#include "hom/ui/hom_help_ui.h"
#include "ui/ui_layouts.h"
#include "ui/ui_sprite.h"

namespace ui_screens_test {
namespace {

using hom::HOMHelpUI;

// The panel carries its own text and image as well as the 'Layouts' child, so one panel can show
// topics with and without a layout. The tests look the widgets up by these names, so a name
// changed here must change there too.
const char* kHelpPanel =
    "Panel = { Name = 'help', Pos = { 0.2, 0.1 }, Size = { 0.6, 0.7 }, Children = {\n"
    "  { Name = 'title', Pos = { 0.01, 0.01 }, Size = { 0.5, 0.05 } },\n"
    "  { Name = 'Layouts', Pos = { 0.01, 0.1 }, Size = { 0.5, 0.4 } },\n"
    "  { Name = 'text', Pos = { 0.01, 0.1 }, Size = { 0.3, 0.1 } },\n"
    "  { Name = 'image', Pos = { 0.35, 0.1 }, Size = { 0.1, 0.1 } },\n"
    "  { Name = 'leftarrow', Pos = { 0.01, 0.6 }, Size = { 0.1, 0.05 } },\n"
    "  { Name = 'rightarrow', Pos = { 0.4, 0.6 }, Size = { 0.1, 0.05 } },\n"
    "  { Name = 'close_button', Pos = { 0.2, 0.6 }, Size = { 0.1, 0.05 } },\n"
    "} }\n";

class Policy : public hom::HOMSysOpt {
 public:
  // Each call gives a new object.
  hom::HOMHelpUI* NewHelpUI() override { return new HOMHelpUI; }
};

class HelpScreen : public ScreensTest {
 protected:
  // SkipImageLoading is shared by all sprites, so its old value is kept for TearDown. The tests
  // compare only sprite names, and the pictures they name are never written to disk.
  void SetUp() override {
    ScreensTest::SetUp();
    skipImages_ = ui::UISprite::SkipImageLoading;
    ui::UISprite::SkipImageLoading = true;
    Write("ui/help.ui", kHelpPanel);
    Write("ui/pictured.ui",
          "Panel = { Name = 'pictured', Pos = { 0.21, 0.2 }, Size = { 0.5, 0.4 }, Children = {\n"
          "  { Name = 'text1', Pos = { 0, 0 }, Size = { 0.2, 0.1 } },\n"
          "  { Name = 'image1', Pos = { 0.25, 0 }, Size = { 0.1, 0.1 } },\n"
          "  { Name = 'text2', Pos = { 0, 0.2 }, Size = { 0.2, 0.1 } },\n"
          "} }\n");
    // With no children there is no text1 or image1 to fill, which is the case where a layout is
    // shown but the panel's own widgets must carry the topic.
    Write("ui/bare.ui", "Panel = { Name = 'bare', Pos = { 0.21, 0.2 }, Size = { 0.5, 0.4 }, Children = {} }\n");
  }
  // The help screen goes before the base fixture takes the UI down, and the shared sprite flag is
  // put back last, the reverse of SetUp.
  void TearDown() override {
    HOMHelpUI::Destroy();
    ScreensTest::TearDown();
    ui::UISprite::SkipImageLoading = skipImages_;
  }
  // The argument is the inside of the Lua table, with rows separated by commas. Each call
  // overwrites the file and loads it again. The tests call it before they first ask for the help
  // screen.
  void Table(const std::string& entries) {
    Write("infos/help.lua", "Help = {" + entries + "}");
    hom::HelpData::Instance()->Load();
  }
  // Needs a policy that makes a help screen: the expectation does not stop the test, and the
  // reference is formed either way. The test without a screen therefore calls Instance() itself.
  static HOMHelpUI& Help() {
    HOMHelpUI* help = HOMHelpUI::Instance();
    EXPECT_NE(help, nullptr);
    return *help;
  }
  // False stands for a hidden widget and for a missing one alike.
  static bool Shown(const char* name) {
    ui::UIWidget* w = Widget("help", name);
    return w && w->IsVisible();
  }
  // Searches the layouts only, not the panel's own widgets. "(none)" marks a missing widget or no
  // layouts at all, which keeps it apart from a widget whose text is empty.
  static std::string LayoutText(const char* name) {
    ui::UIWidget* w = Help().GetLayouts() ? Help().GetLayouts()->FindWidget(name) : nullptr;
    return w ? w->GetTextString() : "(none)";
  }
  // An empty result means that the widget exists but has no picture; "(none)" means that there is
  // no such widget.
  static std::string ImageOf(const char* name) {
    ui::UIWidget* w = Widget("help", name);
    return w ? w->GetSprite(ui::UIWidget::kStateNormal).name : "(none)";
  }

  Policy policy_;
  bool skipImages_ = false;
};

TEST_F(HelpScreen, TopicsGatherByTitleAndTheIndexIsClamped) {
  // Five rows make the topics A at 0, B at 1 and C at 2: the third row joins A, and the fourth has
  // no title to be gathered under.
  Table("{ Title = 'A', Text = 'a1', Image = 'pa.png' }, { Title = 'B', Text = 'b1' }, { Title = 'A', Text = 'a2' },"
        "{ Text = 'untitled' }, { Title = 'C', Text = 'c1' }");
  HOMHelpUI& help = Help();
  ASSERT_EQ(help.GetPageCount(), 3) << "A, B, A and C: three topics; an entry without title none";
  const hom::HelpInfoSet* a = hom::HelpData::Instance()->GetSetAt(0);
  ASSERT_NE(a, nullptr);
  // A has two rows but only one entry in pages: the first row is the topic itself, and pages holds
  // the rows that follow it.
  EXPECT_EQ(a->pages.size(), 1u) << "the second A is A's sub-item";
  help.ShowAt(-5);
  EXPECT_EQ(help.GetCurrentIndex(), 0);
  EXPECT_EQ(TextOf("help", "title"), "A");
  EXPECT_EQ(TextOf("help", "text"), "a1") << "no layouts: the panel's own text";
  EXPECT_EQ(ImageOf("image"), "pa.png");
  Frames(0.5f);
  EXPECT_TRUE(ui::UIManager::Instance().FindPanel("help")->IsVisible());
  // Three topics allow the indices 0 to 2, so 99 becomes 2 just as -5 became 0.
  help.ShowAt(99);
  EXPECT_EQ(help.GetCurrentIndex(), 2);
  EXPECT_EQ(TextOf("help", "title"), "C");

  help.ShowByTitle("B");
  EXPECT_EQ(help.GetCurrentIndex(), 1);
  // The panel is closed and given a second to go away, so that its being visible below can only
  // come from the call with the unknown title. The index is still 1 from B.
  help.Close();
  Frames(1.0f);
  help.ShowByTitle("nothing");
  EXPECT_EQ(help.GetCurrentIndex(), 1) << "an unknown title reopens the current page";
  Frames(0.5f);
  EXPECT_TRUE(ui::UIManager::Instance().FindPanel("help")->IsVisible());
}

TEST_F(HelpScreen, PagingStopsAtTheEndsUnlessItWraps) {
  Table("{ Title = 'A', Text = 'a' }, { Title = 'B', Text = 'b' }, { Title = 'C', Text = 'c' }");
  HOMHelpUI& help = Help();
  help.ShowFirst();
  Frames(0.5f);
  EXPECT_FALSE(Shown("leftarrow"));
  EXPECT_TRUE(Shown("rightarrow"));
  // Called directly because the left arrow is hidden here; the index must hold at 0 even without
  // the arrow's protection.
  help.PrevPage();
  EXPECT_EQ(help.GetCurrentIndex(), 0);
  // Two releases go from 0 to 1 to 2, the last of the three pages.
  Release("help", "rightarrow");
  Release("help", "rightarrow");
  EXPECT_EQ(help.GetCurrentIndex(), 2);
  EXPECT_FALSE(Shown("rightarrow")) << "the last page hides the next arrow";
  EXPECT_TRUE(Shown("leftarrow"));
  help.NextPage();
  EXPECT_EQ(help.GetCurrentIndex(), 2) << "and next does nothing";

  help.SetWraps(true);
  // No page is turned after the wrapping is switched on, so the page is refreshed for the arrows
  // to be worked out again at index 2.
  help.RefreshPage();
  EXPECT_TRUE(Shown("rightarrow"));
  help.NextPage();
  EXPECT_EQ(help.GetCurrentIndex(), 0) << "wrapping forward";
  EXPECT_TRUE(Shown("leftarrow"));
  Release("help", "leftarrow");
  EXPECT_EQ(help.GetCurrentIndex(), 2) << "and back";
  EXPECT_EQ(TextOf("help", "title"), "C");
  Release("help", "close_button");
  Frames(1.0f);
  EXPECT_FALSE(ui::UIManager::Instance().FindPanel("help")->IsVisible());
}

TEST_F(HelpScreen, LayoutPlacesTakeTheTextsAndTheLastShownLayoutServesATopicWithoutOne) {
  // A has two rows, which take the places numbered 1 and 2 of 'pictured'. B and D name no layout,
  // and each follows a topic that does, so each shows what the layout before it leaves behind.
  Table("{ Title = 'A', Text = 'a1', Image = 'pa1', Layout = 'pictured' }, { Title = 'A', Text = 'a2' },"
        "{ Title = 'B', Text = 'b1', Image = 'pb' },"
        "{ Title = 'C', Text = 'c1', Image = 'pc.png', Layout = 'bare' },"
        "{ Title = 'D', Text = 'd1' }");
  HOMHelpUI& help = Help();
  ASSERT_NE(help.GetLayouts(), nullptr) << "the table names layouts";
  help.ShowFirst();
  EXPECT_EQ(LayoutText("text1"), "a1");
  EXPECT_EQ(LayoutText("text2"), "a2") << "the sub-item's place";
  EXPECT_EQ(TextOf("help", "text"), "") << "places found: the panel's own text is emptied";
  EXPECT_EQ(ImageOf("image"), "");

  help.NextPage();
  EXPECT_EQ(help.GetLayouts()->GetCurrent()->name, "pictured") << "B names no layout: the last one stays";
  EXPECT_EQ(LayoutText("text1"), "b1");
  // Still empty, because text1 of the kept layout has taken B's text.
  EXPECT_EQ(TextOf("help", "text"), "");

  help.NextPage();
  EXPECT_EQ(help.GetLayouts()->GetCurrent()->name, "bare");
  EXPECT_EQ(TextOf("help", "text"), "c1") << "a layout without places: the panel's own widgets";
  EXPECT_EQ(ImageOf("image"), "pc.png");
  help.NextPage();
  EXPECT_EQ(TextOf("help", "text"), "d1") << "the bare layout still shown";
}

// A policy object that makes no help screen.
class NoHelp : public hom::HOMSysOpt {
 public:
  hom::HOMHelpUI* NewHelpUI() override { return nullptr; }
};

TEST_F(HelpScreen, WithoutAHelpScreenOfThePolicyThereIsNone) {
  NoHelp none;
  // Any screen made earlier must go first, or Instance() could return it without asking the policy
  // for a new one.
  HOMHelpUI::Destroy();
  EXPECT_EQ(HOMHelpUI::Instance(), nullptr);
}

}  // namespace
}  // namespace ui_screens_test
