// The guide's layout registry: layouts loaded into a page panel once,
// elements found or reported, one layout shown at a time, elements filled
// from strings and body lines, and the clicks on link lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/input_mouse.h"
#include "guide_fixture.h"
#include "ui/widgets/ui_list_widget.h"
#include "ui/widgets/ui_scroll_list.h"

namespace guide_test {

namespace {

using guide::GuideBodyText;
using guide::GuideLayoutInfo;
using guide::GuideLayoutRegistry;

// Drives the layout registry directly, with no guide manager in between, so each test decides
// which panel is current and which layouts are added. The base SetUp destroys the registry first,
// so layout counts start at zero.
class GuideLayouts : public GuideTest {
 protected:
  // A page panel with a "layouts" container, made current.
  ui::UIWidget* Page() {
    // Written before LoadPanel, which reads it from the data folder that SetUp made the current
    // directory. Added layouts end up as children of the "layouts" widget.
    Write("ui/page.ui", Panel("page", Widget("layouts") + Widget("next_btn")));
    ui::UIWidget* page = ui::UIManager::Instance().LoadPanel("ui/page.ui");
    EXPECT_NE(page, nullptr);
    // AddLayout and SelectLayout take no panel and work on the current one; adding without one
    // logs a programmer assert.
    Registry().SetCurrentPanel(page);
    return page;
  }
  static GuideLayoutRegistry& Registry() { return GuideLayoutRegistry::Instance(); }
  // Records the lines the body-text event fires.
  void Listen() {
    // The lambda captures nothing, so the fixture travels as the owner pointer and is cast back. A
    // line is recorded as text, ">", kind, ":" and target, for example "Open the door>page:door".
    Registry().BodyTextEvent().Subscribe(this, [](GuideBodyText* line, void* owner, intptr_t) {
      static_cast<GuideLayouts*>(owner)->fired_.push_back(line->text + ">" + line->linkKind + ":" + line->linkTarget);
    });
  }
  void TearDown() override {
    // Done before the base class destroys the registry, so the event keeps no pointer to a fixture
    // that is going away. It also runs after tests that never called Listen.
    Registry().BodyTextEvent().Unsubscribe(this);
    GuideTest::TearDown();
  }
  std::vector<std::string> fired_;
};

TEST_F(GuideLayouts, ALayoutAddedTwiceIsLoadedOnceAndLoggedOnce) {
  ui::UIWidget* page = Page();
  Write("ui/text.ui", Layout("text", false));
  // Capturing starts before the first add, so a count of one shows that only the second add logs.
  testing_util::LogCapture log;
  Registry().AddLayout("text");
  Registry().AddLayout("text");
  EXPECT_EQ(log.Count("Not adding layout text, already exists in panel page !!"), 1u);
  ui::UIWidget* container = page->FindChild("layouts");
  ASSERT_NE(container, nullptr);
  ASSERT_EQ(container->GetChildCount(), 1);
  ui::UIWidget* layout = container->GetChild(0);
  EXPECT_EQ(layout->GetName(), "text");
  EXPECT_FALSE(layout->IsVisible()) << "added hidden";
  EXPECT_EQ(ui::UIManager::Instance().FindPanel("text"), nullptr) << "no longer a panel of its own";
  EXPECT_EQ(Registry().GetLayoutCount(), 1);
  // The lookup ignores case: "TEXT" finds the layout added as "text".
  GuideLayoutInfo* info = Registry().FindLayout(page, "TEXT");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->widget, layout);
  // Title, image, caption and body: Layout writes all four when nothing is skipped.
  EXPECT_EQ(info->widgets.Count(), 4);
}

TEST_F(GuideLayouts, ALayoutWithoutItsCaptionStillShowsTitleImageAndBody) {
  ui::UIWidget* page = Page();
  Write("ui/text.ui", Layout("text", false, {"caption"}));
  testing_util::LogCapture log;
  Registry().AddLayout("text");
  EXPECT_TRUE(log.Contains("Error!! Layout UI text does not contain widget text_caption !!", MSG_ERROR));
  // One error in total means that the other three elements were found.
  EXPECT_EQ(log.Count("Error!! Layout UI"), 1u);
  GuideLayoutInfo* info = Registry().SelectLayout("text");
  ASSERT_NE(info, nullptr);
  Registry().ApplyElement(info, "The hall", "title");
  Registry().ApplyElement(info, "ui_img/hall.png", "image");
  // A value for an element the layout lacks is dropped, and no caption entry appears in the layout
  // because of it.
  Registry().ApplyElement(info, "Never shown", "caption");
  Registry().ApplyElement(info, "one|two", "body");
  EXPECT_EQ(page->FindChild("text_title")->GetTextString(), "The hall");
  EXPECT_EQ(StateImage(page->FindChild("text_image"), 0), "ui_img/hall.png");
  EXPECT_EQ(static_cast<ui::UIListWidget*>(page->FindChild("text_body"))->GetRowCount(), 2);
  EXPECT_EQ(info->Find("caption"), nullptr);
}

TEST_F(GuideLayouts, AnImageElementTakesItsStatesFromTheCommaList) {
  Page();
  Write("ui/text.ui", Layout("text", false));
  Registry().AddLayout("text");
  GuideLayoutInfo* info = Registry().SelectLayout("text");
  ASSERT_NE(info, nullptr);
  ui::UIWidget* image = info->Find("image")->widget;
  // The three results are the widget's states 0, 1 and 2. The first value has a space after its
  // comma and "b.png" is expected without it, so the parts are trimmed.
  struct Case {
    const char* value;
    const char* normal;
    const char* over;
    const char* click;
  } cases[] = {
      {"a.png, b.png", "a.png", "b.png", ""},
      {"a.png,b.png,c.png", "a.png", "b.png", "c.png"},
      {"solo.png", "solo.png", "", ""},
  };
  // The cases share one widget, so their order matters: "solo.png" follows a list of three, and
  // its empty strings show that the over and click images of the earlier value are cleared.
  for (const Case& c : cases) {
    Registry().ApplyElement(info, c.value, "image");
    EXPECT_EQ(StateImage(image, 0), c.normal) << c.value;
    EXPECT_EQ(StateImage(image, 1), c.over) << c.value;
    EXPECT_EQ(StateImage(image, 2), c.click) << c.value;
  }
}

TEST_F(GuideLayouts, AListBodyTakesOneRowPerPartOfItsValue) {
  Page();
  Write("ui/text.ui", Layout("text", false));
  Registry().AddLayout("text");
  GuideLayoutInfo* info = Registry().SelectLayout("text");
  // Checked before the cast below, which is static and would not notice a widget of another kind.
  ASSERT_EQ(Registry().FindElement("body")->kind, guide::GuideElement::kList) << "the body switch is off";
  auto* list = static_cast<ui::UIListWidget*>(info->Find("body")->widget);
  // Gives the list a row to lose: three rows after the next value, not four, show that a new value
  // replaces the old rows.
  Registry().ApplyElement(info, "old", "body");
  Registry().ApplyElement(info, "First : second|third", "body");
  // Both ":" and "|" split the value, giving "First", "second" and "third"; the space before the
  // colon does not reach the cell.
  ASSERT_EQ(list->GetRowCount(), 3);
  EXPECT_EQ(list->GetCell(0, 0)->text, u"First");
  EXPECT_EQ(list->GetCell(2, 0)->text, u"third");
}

TEST_F(GuideLayouts, SelectingShowsOneLayoutAndAnUnknownNameLeavesTheShownOne) {
  ui::UIWidget* page = Page();
  Write("ui/text.ui", Layout("text", false));
  Write("ui/photo.ui", Layout("photo", false));
  Registry().AddLayout("text");
  Registry().AddLayout("photo");
  // The layouts hang under the "layouts" container, so FindChild on the page has to search deeper
  // than its direct children.
  ui::UIWidget* text = page->FindChild("text");
  ui::UIWidget* photo = page->FindChild("photo");
  ASSERT_NE(Registry().SelectLayout("photo"), nullptr);
  EXPECT_TRUE(photo->IsVisible());
  EXPECT_FALSE(text->IsVisible());
  EXPECT_EQ(Registry().SelectLayout("missing"), nullptr);
  EXPECT_TRUE(photo->IsVisible()) << "an unknown layout changes nothing";
  EXPECT_FALSE(text->IsVisible());
  EXPECT_EQ(Registry().SelectLayout(""), nullptr);
  EXPECT_FALSE(photo->IsVisible()) << "an empty name hides them all";
  // Another panel's layouts are not this panel's.
  Registry().SetCurrentPanel(nullptr);
  EXPECT_EQ(Registry().SelectLayout("text"), nullptr);
}

TEST_F(GuideLayouts, BadInsertionsAreReportedAndChangeNothing) {
  testing_util::LogCapture log;
  // Called before Page, while the fresh registry has no current panel.
  Registry().AddLayout("text");
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---", MSG_FATAL)) << "no current panel";
  ui::UIWidget* page = Page();
  // The page's own name would insert the panel into itself, so it is refused before the page loses
  // its place as a panel.
  Registry().AddLayout("page");
  EXPECT_TRUE(log.Contains("Bad circular panel insertion is bad!!", MSG_BADDATA));
  Registry().AddLayout("nosuchfile");
  EXPECT_EQ(Registry().GetLayoutCount(), 0);
  EXPECT_EQ(page->FindChild("layouts")->GetChildCount(), 0);
  EXPECT_NE(ui::UIManager::Instance().FindPanel("page"), nullptr) << "the page stays a panel";
}

TEST_F(GuideLayouts, BodyLinesFillAListAndAClickOnALinkRowFiresTheLine) {
  Page();
  Write("ui/text.ui", Layout("text", false));
  Registry().AddLayout("text");
  GuideLayoutInfo* info = Registry().SelectLayout("text");
  // The bars split this into three lines. The bracket of the second becomes kind "page" and target
  // "door" and is cut from the shown text.
  auto lines = guide::ParseBodyLines("Look around|Open the door[page:door]|Plain");
  Registry().ApplyBodyLines(info, "body", lines);
  auto* list = static_cast<ui::UIListWidget*>(info->Find("body")->widget);
  ASSERT_EQ(list->GetRowCount(), 3);
  EXPECT_EQ(list->GetCellData(0, 0), nullptr) << "a plain line carries nothing";
  // The cell holds the raw pointer of the line, not a copy, so lines must stay alive for as long
  // as the list can be clicked.
  EXPECT_EQ(list->GetCellData(1, 0), lines[1].get());
  Listen();
  list->Relayout(true);
  const float rowHeight = list->GetRowHeight(0);
  for (int row : {0, 1}) {
    // The fired event carries no position, so the pointer is first put in the middle of the row:
    // for row 1 that is 1.5 row heights below the top of the list.
    input::Mouse::Instance().OnMove(list->GetPosition() +
                                    math::Vec2(0.05f, rowHeight * (static_cast<float>(row) + 0.5f)));
    list->FireEvent(ui::UIWidget::kEventLmbRelease);
  }
  // Two clicks and one record: the plain row 0 fires nothing.
  EXPECT_EQ(fired_, std::vector<std::string>{"Open the door>page:door"});
  // The mouse is shared by all tests, so its position is cleared rather than left over this list.
  input::Mouse::Instance().ResetState();

  testing_util::LogCapture log;
  // The title exists in the layout but is neither kind of list, so the lines are refused with an
  // error.
  Registry().ApplyBodyLines(info, "title", lines);
  EXPECT_TRUE(
      log.Contains("Cannot apply body text data to widget title, must be a UIListWidget or UIScrollList!!", MSG_ERROR));
}

TEST_F(GuideLayouts, AScrollListBodyShowsItsLinesAndItsLinkItemsFireWhenPressed) {
  // Set ahead of Page, the test's first use of the registry, so that the body element is of the
  // scroll list kind. The fixture puts the switch back to false.
  guide::BodyUsesScrollList = true;
  Page();
  Write("ui/text.ui", Layout("text", true));
  // This body is a plain list although the switch asks for a scroll list; the mismatch is used at
  // the end of the test.
  Write("ui/photo.ui", Layout("photo", false));
  Registry().AddLayout("text");
  Registry().AddLayout("photo");
  GuideLayoutInfo* info = Registry().SelectLayout("text");
  ASSERT_EQ(Registry().FindElement("body")->kind, guide::GuideElement::kScrollList);
  auto lines = guide::ParseBodyLines("Look around|Open the door[page:door]");
  Registry().ApplyBodyLines(info, "body", lines);
  auto* list = static_cast<ui::UIScrollList*>(info->Find("body")->widget);
  ASSERT_EQ(list->GetItemCount(), 2);
  // As with the list, the item points at the caller's line, so lines has to outlive its use here.
  EXPECT_EQ(list->GetItemData(1), lines[1].get());
  Listen();
  list->Tick(0.05f);
  for (int i = 0; i < 2; ++i) {
    ui::UIWidget* cell = list->GetItemCell(i);
    ASSERT_NE(cell, nullptr) << i;
    EXPECT_EQ(cell->GetTextString(), lines[static_cast<size_t>(i)]->text) << "the shown item takes its line";
  }
  // No pointer is involved here: making an item current is what fires its line. Item 0 is plain
  // and stays silent.
  list->SetCurrentIndex(0);
  list->SetCurrentIndex(1);
  EXPECT_EQ(fired_, std::vector<std::string>{"Open the door>page:door"}) << "only the link fires";

  // A value split into items it makes and deletes itself (":" splits too).
  Registry().ApplyElement(info, "x: y[set]|z", "body");
  // "x", "y[set]" and "z": these items replace the two that came from lines.
  ASSERT_EQ(list->GetItemCount(), 3);
  // The bracket stays with its own part after the split, so item 1 still carries a link kind.
  EXPECT_EQ(static_cast<GuideBodyText*>(list->GetItemData(1))->linkKind, "set");

  // The scroll-list body on a layout whose body is a list.
  testing_util::LogCapture log;
  GuideLayoutInfo* photo = Registry().SelectLayout("photo");
  Registry().ApplyBodyLines(photo, "body", lines);
  EXPECT_TRUE(log.Contains("Warning!! Expected widget photo_body to be a scroll list, but it is not!!", MSG_WARNING));
  // With no scroll list to fill, the value is set whole as the widget's own text.
  Registry().ApplyElement(photo, "as text", "body");
  EXPECT_EQ(photo->Find("body")->widget->GetTextString(), "as text");
}

}  // namespace

}  // namespace guide_test
